#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "app/IHalvinLookups.h"
#include "app/Table2D.h"
#include "app/clsFunc.h"
#include "database/BusyWait.h"
#include "database/RegisterNumbers.h"

class clsAttDoc;
class clsAttrECO;

// The designation database: the one gateway to it, its connection and the
// look-up caches the text functions answer from. Every statement of the program
// is built here, from fixed table and column names and bound values.
//
// Connection protocol: every operation holds a Connection guard while it
// runs statements. The outermost guard opens the connection and closes it
// again on every way out; nested ones share it. No connection stays open
// between commands, but the file found stays known for the program folder.
class clsHalvin : public IHalvinLookups {
public:
    // Column/value pairs that select rows; all must match.
    using KeyValues = QList<QPair<QString, QVariant>>;

    clsHalvin();
    ~clsHalvin() override;
    clsHalvin(const clsHalvin&) = delete;
    clsHalvin& operator=(const clsHalvin&) = delete;

    // --- connection (HalvinConnection.cpp)

    // Holds the connection for the guard's lifetime: the one held already,
    // or one it opens and closes again when it goes (ConnIsExist/ConnEnd).
    class Connection {
    public:
        explicit Connection(clsHalvin& halvin);
        // The out-texts are set only when this guard opens the connection.
        Connection(clsHalvin& halvin, QString& sNaimDB, QString& sFullFileNameDB);
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        // A connection is held.
        explicit operator bool() const { return m_bHeld; }

    private:
        clsHalvin& m_halvin;
        bool m_bConn = false;
        bool m_bHeld = false;
    };

    // While one lives (the program's work for one action of the user), a
    // damaged file or a file that does not open is told once, however many
    // openings the work makes; outside one, once an opening.
    class ToldOnce {
    public:
        ToldOnce();
        ~ToldOnce();
        ToldOnce(const ToldOnce&) = delete;
        ToldOnce& operator=(const ToldOnce&) = delete;

    private:
        friend class clsHalvin;
        static inline int nLiving = 0;
        static inline quint64 nStarted = 0; // outermost ones begun
    };

    // Stores the program folder, sizes the caches and loads them on one
    // connection, the register when it is first needed; without a
    // connection nothing is loaded.
    void ThisAppPath(const QString& newAppPath);
    // Finds the database file from sAppPath and opens it; the file found is
    // kept for later openings. No file: false and no message. A file that
    // does not open: the message and false.
    bool ADODB_ConnectedODBC(const QString& sAppPath, QString& naimDB, QString& sDataSourse);
    // True when a connection is held on return; bConn true only when this
    // call opened it. The out-texts are set only by a new opening, which
    // takes the file found for the program folder while it is there and
    // searches again only when it has gone.
    bool ConnIsExist(bool& bConn, QString& sNaimDB, QString& sFullFileNameDB);
    bool ConnIsExist(bool& bConn);
    // Drops the connection when bConn is true; always false.
    bool ConnEnd(bool& bConn);

    // The change stamp "YYYYMMDDHHMMSS".
    static QString TimeStamp(const QDateTime& t = QDateTime::currentDateTime());

    // --- generic record operations (HalvinRecords.cpp)

    // Rows matching all given column/value pairs (the second and third
    // optional); -1 without a value or on failure. With exactly one row of
    // DOCUMS, MATES, PRCHS or NAIMS its id goes to *rid.
    int RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1, const QString& fld2 = QString(),
                     const QString& vlu2 = QString(), const QString& fld3 = QString(), const QString& vlu3 = QString(),
                     int* rid = nullptr);
    // Rows deleted; -1 on failure.
    int RecordIsDelete(const QString& tbl, const QString& fld, int rid);
    int RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal);
    // Rows whose sFld equals sVlu; -1 on failure.
    int RecordIsExist(const QString& sTbl, const QString& sFld, const QString& sVlu);
    bool RecordsIsExist(const QString& sTbl);
    // The non-null values of fld: distinct and in ascending order, or all of
    // them ordered by sFieldOrderBy; optionally only rows whose sWhereFld
    // equals sWhereVal. One empty text when nothing is found.
    QStringList ExtractFromField(const QString& tbl, const QString& fld, const QString& sFieldOrderBy = QString(),
                                 const QString& sWhereFld = QString(), const QString& sWhereVal = QString());
    // Adds sVal as a new row of one column when no row holds it; rows
    // inserted (0 or 1).
    int AttrToDB(const QString& sTbl, const QString& sFld, const QString& sVal);
    // Sets fld to val in the rows whose colWhere equals rid (sValWhere empty)
    // or sValWhere; rows updated, 0 on failure.
    int FieldUpdate(const QString& tbl, const QString& fld, const QString& val, const QString& colWhere, int rid,
                    const QString& sValWhere = QString());
    // The same for the rows matching all key pairs.
    int FieldUpdate(const QString& tbl, const QString& fld, const QString& val, const KeyValues& keys);
    // Id (fldID) of the first row whose fld equals txt; -1 when none.
    int IDFromDB(const QString& tbl, const QString& fldID, const QString& fld, const QString& txt);

    // --- structure (HalvinStructure.cpp)

    bool TableIsExist(const QString& tbl);
    // With sTypeData a missing column is added with that type.
    bool ColumnIsExist(const QString& tbl, const QString& fld, const QString& sTypeData = QString());
    bool ColumnAdd(const QString& tbl, const QString& fld);
    // sFields: "NAME TYPE" definitions joined by ","; sPrimaryKey: names.
    bool CreateTable(const QString& tbl, const QString& sFields, const QString& sPrimaryKey);

    // --- technical-requirement points and storages (HalvinTT.cpp)
    // Tables are t(column, row). Points are the TTS rows above the reserved
    // ids 1 to 11; a storage is a column ST00..ST39 holding each point's place.

    // Group number and caption of the rows that define a group, by number.
    Table2D TTGroups();
    // Id, text, group, explanation of the points whose group starts with
    // sGroup (all points for an empty one), by text.
    Table2D TTPointsFromDB(const QString& sGroup);
    // Id, text, group of the points of storage iNumStor in their places; one
    // empty row for an empty storage.
    Table2D TTStorageFromDB(int iNumStor);
    // Id, text, group of the typical points; one empty row when there are none.
    Table2D TTFavoritesFromDB();
    // Key "STnn", name and an empty text per storage name; one empty row
    // when there are none.
    Table2D TTStorageNameFromDB();
    // Key and TT of every drawing that has TT, by classification code of its
    // designation, by name and by material; one empty row each when none.
    void TTFromDOCUS(Table2D& arrPointsByOboz, Table2D& arrPointsByNaim, Table2D& arrPointsByMate);
    // Adds (rid 0), changes (rid above 11) or with an empty text deletes a
    // point; rows touched, -1 when nothing was run. A new point whose text
    // is stored already is not added; its id goes to rid when rid was 0.
    int TTPointInToDB(const QString& sPointDB, int& rid, const QString& sGroup, const QString& sDescr);
    // Moves the points of column 1 into the groups of column 2, up to the
    // first empty text, all in one transaction; a row whose column 0 holds
    // a number moves the point of that TT_ID, else the points of its text.
    // Rows changed.
    int TTPointsGroupChange(const Table2D& arrPoints);
    // iIndex 0 makes the point typical, any other takes it out; rows changed.
    int TTFavoriteChange(const QString& sPointDB, int iIndex);
    // Empties storage nNumStor and places the texts in their order; rows
    // placed. An empty first text just empties it. *pnLeftOut, when given,
    // takes the count of texts no point holds (on success only).
    int TTSaveStorageInToDB(const QStringList& arrTextTT, int nNumStor, int* pnLeftOut = nullptr);
    // Renames the storage with key sStorKey ("ST05"); rows changed.
    int TTStorageNameUpdate(const QString& sStorKey, const QString& sStorName);
    // Stores a drawing's TT in its row (same change number, or none), adding
    // a row when it has none; rows touched, 0 when nothing was stored.
    int TTToDOCUS(const QString& sOboz, const QString& sNaim, const QString& sIzme, const QString& sTT);

    // --- change notices (HalvinEco.cpp)

    // The open notice with the greatest change number of the designation:
    // its designation, three blanks and the number; empty when none.
    QString LastEcoIzme(const QString& sOboz);
    // The five-part notice designation (no further parts, no suffixes).
    static QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                              const QString& sYY);
    // True when the greatest change number of the designation over the
    // notices in ECO_ATTR lies above 999 or below 0.
    bool ECO_ObozIsAnn(const QString& sOboz);
    // Notice designations by notice id: open ones (bForEdit; with sUser only
    // those whose authors or administrators list the login), issued ones
    // (bForView), or else the last notice at 0. Ids without a notice are
    // absent (value() gives an empty text); 0 is always present.
    QMap<qint64, QString> ECO_EcoList(const clsAttrECO& oAttEco, bool bForEdit, bool bForView, const QString& sUser);
    // The designations of a notice, by designation; one empty element for none.
    QStringList ECO_ListObozByEcoID(int nEcoID);
    // Takes the designation out of the notice; rows deleted, -1 without a
    // connection. After a deletion nLastIzme gets its last change elsewhere.
    int ECO_ContentDelete(int nEcoID, const QString& sOboz, int& nLastIzme);
    // Puts the designation into the notice with the next change number
    // (nIzme); 1 when inserted, -1 when refused or not possible. A
    // designation stands in one open notice at most.
    int ECO_ContentInsert(int nEcoID, const clsAttrECO& oAttEco, const QString& sOboz, int& nIzme, const QString& sCmpu,
                          const QString& sUser);
    // True when the designation stands in an open notice: its id to nEcoID,
    // its designation to sEco.
    bool ECO_ObozIsEdit(const clsAttrECO& oAttEco, const QString& sOboz, QString& sEco, int& nEcoID);

    // --- line-break masks (HalvinMasks.cpp)
    // Column kinds: SP, SP_PRMA, SP_PRMB, PE, VP, VP_CD, VP_SU.

    // Stores where str breaks, under its width-pattern key, in column fldBR
    // of the table and the cache. 1 when stored; -1 without a connection;
    // -1 or 0 after the failure message.
    int MaskToDB(const QString& str, const QString& fldBR);
    // str laid out by the cached mask of its key for column fld; str as it
    // is when there is none. Runs no query.
    QString StringWithBreak2(const QString& str, const QString& fld) const;
    // The same with the mask as the table holds it now.
    QString StringWithBreak(const QString& str, const QString& fldBR);

    // --- multi-line texts (HalvinTexts.cpp)

    // The stored text of the first row whose fld1 equals txt, with the
    // breaks listed in fld2 put back; txt when there is none. rid gets the
    // row's id (column fld1 + "_ID") when a row is found.
    QString TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2, const QString& txt,
                                int& rid);
    // Adds (rid 0), renames (rid > 0) or, for an empty text, deletes (by
    // rid) one pick-list entry with its breaks in fldCrLf; stores the layout
    // as an "SP" mask too. Rows changed (1 is success); -1 without a
    // connection or on failure.
    int RecordInToDB(const QString& sTbl, const QString& fldText, const QString& fldCrLf, const QString& sMultiLine,
                     int rid);
    // Keeps sNumCrLf beside the one-line form of sTxt with the change stamp.
    // Rows changed; -1 for a blank text, without a connection or on failure.
    int TextInToDB(const QString& sTbl, const QString& sFld, const QString& sFldCrLf, const QString& sTxt,
                   const QString& sNumCrLf, const QString& sCmpu, const QString& sUser);

    // --- register of designations (HalvinRegistry.cpp)

    // 3 not of the form, -1 register not loaded, 0 not in the register,
    // 1 in it without developer or date, 2 registered.
    int ObozIsRegistered(const QString& sOboz, const QString& sNaim, QString& sNaimFromRegistry, QString& sProj);
    // For each row, field 1 gets a new designation of the code of the one in
    // field 0, from the register as it is held (read when first needed and
    // again after this object changed it), so that its cost does not grow
    // with the register: the one field 1 holds while its
    // number is free, else the number after the code's highest (rows of one
    // code take successive numbers). Only registered numbers from 1 to 999
    // count: other texts in the register's number are passed over, each
    // told once. A code with no such number leaves field 1 as it was; a
    // code with every three-digit number taken gives none, and is in the
    // answer. bRead, when given, is false where the register could not be
    // read (told): no row got a designation then.
    QStringList GetNewOboz(Table2D& arrOboz, bool* bRead = nullptr);
    // The name the new designation of row nRow is registered with.
    using NaimOfOboz = std::function<QString(qsizetype nRow, const QString& sNewOboz)>;
    // Makes what the new designation of row nRow is for; true when it made
    // anything.
    using MakeUnderOboz = std::function<bool(qsizetype nRow, const QString& sNewOboz)>;
    // As GetNewOboz, reserving from the register as it is in the database
    // now: the rows' designations are written to the
    // register, with their names and the project index sInde, in one
    // transaction, and only then is make asked for each, so that nothing is
    // ever made under a designation the register does not hold. A row under
    // which nothing was made is taken out of the register again, and its
    // field 1 is left as it was; the others' field 1 takes the designation.
    // fullCodes gets the codes with every number taken. False when the
    // register could not be written (reported): nothing is reserved and
    // make is not asked then.
    bool ReserveNewOboz(Table2D& arrOboz, const QString& sInde, const NaimOfOboz& naim, const MakeUnderOboz& make,
                        QStringList& fullCodes);
    // Designations with names of a group ("Комплексы", "Сборочные единицы",
    // "Детали", "Комплекты"; empty for all): rows (field, row) as below.
    enum ObozNaimField : qsizetype {
        ObozNaimId = 0, // id of the name in NAIMS
        ObozNaimOboz,   // designation
        ObozNaimNaim,   // name
        ObozNaimLaid,   // name laid out, lines joined with CR LF
        ObozNaimEmpty,  // always empty
        ObozNaimFieldCount
    };
    void ExtractObozNaim(Table2D& arrList, const QString& sSect, QString& sProj, bool bFromDocus);
    void ExtractObozNaimFromDocus(Table2D& arrList, const QString& sSect);
    // Stores designation/name pairs in DOCUS and the register; the count of
    // DOCUS rows updated.
    enum DocPairField : qsizetype { DocPairOboz = 0, DocPairNaim, DocPairFieldCount };
    int DocsToDB(const Table2D& arrDocs, const QString& sCmpu, const QString& sUser);
    bool NaimToRegistry(const QString& sOboz, const QString& sNaim);
    // Writes nothing.
    bool ObozToRegistry(const QString& sOboz, const QString& sNaim, const QString& sIndPj, const QString& sLastName);

    // --- item names, standard documents, products (HalvinItems.cpp)

    // Fields of the caches of NAIMS, DOCUMS and PRODUCTS; each is keyed by
    // its first field.
    enum NaimsField : qsizetype { NaimsNaim = 0, NaimsPlural, NaimsSectVP, NaimsFieldCount };
    enum DocumsField : qsizetype { DocumsDocum = 0, DocumsSectVP, DocumsCodeVP, DocumsSuppVP, DocumsFieldCount };
    enum ProductsField : qsizetype {
        ProductsProduct = 0,
        ProductsCode,
        ProductsSample,
        ProductsSect,
        ProductsSupp,
        ProductsTech,
        ProductsFieldCount
    };
    void ExtractFromNAIMS();
    void ExtractFromDOCUMS();
    void ExtractFromPRODUCTS();
    // Stores the one value given (the others are "•") for the document or
    // product sDocum; true when a row was updated or inserted.
    bool SectCodeSuppTechToDB(const QString& sDocum, const QString& sSectVP, const QString& sCodeVP,
                              const QString& sSuppPur, const QString& sSuppDse, const QString& sTechDse);
    // Add (old text empty) or rename; rows changed, -1 when nothing ran.
    int DocumToDB(const QString& sDocum, const QString& sDocumOld);
    int NameToDB(const QString& sNameSingular, const QString& sNamePlural, const QString& sNameSingularOld);
    QString GetProductSupp(const QString& sProduct) const;
    QString GetProductTech(const QString& sProduct) const;

    // --- item-name rules (HalvinNameRules.cpp); memory only

    // The plural of a singular name, or the name itself.
    QString OneToMany(const QString& strOne) const;
    // A plural at the start of the text becomes its singular.
    void PluralToSingular(QString& sString) const;
    // The longest leading run of words that is a known singular, as stored.
    QString NameFromNaim(const QString& sNaim, QString& sSectVP) const;
    // The longest known document the line holds, blanks not counting.
    QString DocumFromLine(const QString& sLine, QString& sSectVP, QString& sCodeVP, QString& sSuppVP) const;
    static QString QuoteCorrection(const QString& sStr);
    QString DocumFromNaim(QString& sNaim, QString& sSubtitle, QString& sZagotDlya) override;
    // The document by fixed rules ("ГОСТ ...", "... ТУ", "фирма ...", a
    // quoted tail); empty when no rule finds one.
    QString DocumByNaim(QString& sNaim, const QStringList& arrStd, QString& sZagotDlya) const;
    QString AbbrStanPlusName(const QString& sNaim, const QStringList& arrStd) const;

    // --- document types (HalvinDocTypes.cpp)
    // The table form is t(field, row): 0 id, 4 code, 5 name, 6 name with its
    // line breaks, 7 sheet format, 9 group, 10 order number, 11 weight.

    // The ESKD types with a name, in order; one empty row when there are none.
    Table2D DocTypeFromDB();
    // Column fld of the types the flags select (drawings, specifications,
    // ESKD text documents, SPDS, or all), in order; a name that several
    // types carry gets three blanks and its code. One empty text for none.
    QStringList DocTypeFromDB(const QString& fld, bool bForCAD, bool bForSpec, bool bForWordESKD, bool bforWordSPDS);
    // Orders rows l..h of a table form by weight (see HalvinDocTypes.h).
    static void SortTDocByWeight(Table2D& arrTDoc, qsizetype l, qsizetype h);
    // Gives type sID the order number sNumb; with either empty, sorts the
    // table by weight and renumbers every type from 000. Rows changed.
    int DocTypeShift(const QString& sID, const QString& sNumb, Table2D& arrTDocDB);
    // Type sIdA takes order number sNumbA and type sIdB sNumbB in one
    // transaction: true when each changed one row, otherwise neither changes.
    bool DocTypeSwapNumbers(const QString& sIdA, const QString& sNumbA, const QString& sIdB, const QString& sNumbB);
    // The code of a type name; sCdoc when several types carry the name.
    QString DocumCodeByDocumType(const QString& sTdoc, const QString& sCdoc);
    // The name of the first type with the code (of SPDS when bSPDS).
    QString DocumTypeByDocumCode(const QString& sCdoc, bool bSPDS);

    // --- people, administrators, messages, projects, drawing words (HalvinPeople.cpp)

    // Surnames of the workers, distinct and in order; one empty text for none.
    QStringList ExtractWorkers();
    // Text to find and its abbreviation: per word the stored pair and its
    // lower-case forms after a blank and after a break (fields
    // `HalvinTT::DrawWordField`). One empty row for none.
    Table2D ExtractDrawWords();
    // The litera of the project's current revision and its approval into
    // LiteProj and AlitProj of the record.
    void LiteFromDB(clsAttDoc& oAD, const QString& sPj);
    // Logins flagged in the administrator column sAdminField, by login. Read
    // and none flagged: one empty text and bRead true. Not read (no
    // connection, a column that is not an administrator column or is missing
    // in the file): no element and bRead false; nobody counts as an
    // administrator then.
    QStringList AdminsFromDB(const QString& sAdminField, bool& bRead);
    // Makes exactly the given logins administrators (adding the logins USERS
    // lacks) in one step, and returns the list as the database holds it.
    // Only an administrator (sUserName, checked in the database; anybody
    // while none is flagged) may do it: otherwise nothing changes, a message
    // says why and the list stays as it is. No element on failure.
    QStringList AdminsToDB(const QStringList& arrAdmins, const QString& sAdminField, const QString& sCmpu,
                           const QString& sUser);
    // Rows inserted / deleted.
    int AppMessageToDB(const QString& sAppName, const QString& sAppMess, const QString& sCmpu, const QString& sUser);
    int AppMessageDelDB(const QString& sAppName, const QString& sCmpu, const QString& sUser);
    // Reads login, surname and department of every user into the table the
    // next two answer from, and returns it; no row when there is none.
    Table2D LoginAndSurname();
    // sLogin with the user's login replaced by the surname; the department
    // into sGroupName. sLogin as it is for an unknown login.
    QString LoginToSurname(const QString& sLogin, QString& sGroupName) const;
    QString SurnameToLogin(const QString& sSurname) const;

    // --- materials and purchased items (HalvinMaterials.cpp)
    // Pick-list tables are t(column, row): 0 id, 1 material group, 2 text,
    // 3 text with its line breaks, 4 unit.

    static QString FREQUENT_MATES();
    static QString INFREQUENT_MATES();
    static QString ASSIGNED_MATES();
    static QString LAST_ALL_MATES();
    // Three header lines naming the other lists, then the materials: those
    // carrying the CAD material sMateMCAD (no flag set), the frequent or the
    // infrequent ones by name, or all rows by time of use (bLast).
    QStringList FrequentMatesFromDB(const QString& tbl, const QString& fld, bool bFrequent, bool bInfrequent,
                                    bool bLast, const QString& sMateMCAD);
    // Marks the material frequent or not, adding it when no row holds it;
    // rows changed by the last statement.
    int FrequentMateToDB(const QString& sTbl, const QString& sFld, const QString& sVal, bool bFrequent);
    // The CAD material of a material, its density into sPartDens.
    QString MateMCADByObozMate(const QString& sMate, QString& sPartDens);
    // The materials carrying the CAD material; one empty text for none, no
    // element without a connection.
    QStringList MateObozByMateAI(const QString& sMateAI);
    // Rebuilds arrRec: standard items (bStan), other purchased items, or the
    // materials of group sMateGr (all for an empty one). One empty row for none.
    enum ItemListField : qsizetype {
        ItemId = 0,   // the row's id
        ItemGroup,    // material group; empty for items
        ItemNaim,     // text on one line
        ItemNaimLaid, // text laid out, lines joined with CR LF
        ItemUnit,     // unit of a material; empty for items
        ItemFieldCount
    };
    void StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf, Table2D& arrRec,
                            const QStringList& arrStd, bool bStan, const QString& sMateGr);
    // The order of standard items (see HalvinMaterials.h).
    void SortByStan(Table2D& arrStan, const QStringList& arrStd) const;
    void SortByStandard(Table2D& arrStan, const QStringList& arrStd, qsizetype ub1, qsizetype l, qsizetype h) const;
    void SortByNaimBeforeStandart(Table2D& arrStan, const QStringList& arrStd, qsizetype ub1, qsizetype l,
                                  qsizetype h) const;
    // Adds the items and materials (laid out with CR LF) that are not
    // stored yet; how many entries are stored afterwards.
    int PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate);
    // Stores the record's CAD material and density with its material; rows
    // changed, -1 when either is empty or without a connection.
    int MateMCADToDB(clsAttDoc& attDoc);

private:
    friend class DbFixture;

    // Largest value of the column; -1 for an empty table or on failure.
    // New keys are this plus one, taken inside TransBegin/TransCommit.
    int MaxCounterValue(const QString& table, const QString& column);

    // A field of the current row as text; empty for Null or on any error.
    static QString FieldValue(const QSqlQuery& rs, const QString& field);
    static QString FieldValue(const QSqlQuery& rs, int nField);

    // A forward-only query on the held connection.
    QSqlQuery Recordset() const;
    // Prepares and runs sql with the values bound in order; on failure the
    // description is left in sErrDescription.
    bool Execute(QSqlQuery& q, const QString& sql, const QVariantList& values = {});
    // Keeps the description of a failed statement; a damaged file is told
    // the first time a statement meets it (see ToldOnce). Always false.
    bool Failed(const QSqlError& e);
    // Steps to the next row of a read while ok; at the end false, and a read
    // that ended on a failure (a damaged page) turns ok false as Failed does,
    // rather than pass for the last row.
    bool NextRow(QSqlQuery& rs, bool& ok);
    // The last failure was the file's damage.
    bool FailedOnDamage() const;
    // The last failure was a write to a file the user may only read.
    bool FailedOnReadOnly() const;
    // The database file found, as the user knows it.
    QString FileShown() const;
    // The failure the prompt tells is the damage, or a cause, already told.
    bool ToldAlready(const QString& sPrompt);
    // Tells a damaged file or a failed opening unless it was told already.
    void TellOnce(const QString& sPrompt);
    // First field of the first row (invalid when there is no row).
    bool ScalarOf(const QString& sql, const QVariantList& values, QVariant& value);
    // Runs a change; nAffected gets the rows changed.
    bool ChangeRows(const QString& sql, const QVariantList& values, int& nAffected);

    // Catalogue names; false with sErrDescription set for an unknown name.
    bool TableName(const QString& tbl, QString& sTable);
    bool ColumnName(const QString& sTable, const QString& fld, QString& sColumn);
    // " WHERE a = ? AND b = ?" for the pairs, values appended.
    bool WhereOf(const QString& sTable, const KeyValues& keys, QString& sWhere, QVariantList& values);
    // Deletes the rows of tbl whose fld holds key; the count, or -1.
    int DeleteWhere(const QString& sProcName, const QString& tbl, const QString& fld, const QVariant& key);

    // An immediate transaction (nested calls become savepoints), so that a
    // value read and the change based on it are one step for every computer
    // sharing the file. TransEnd commits when bCommit, else rolls back.
    bool TransBegin();
    bool TransEnd(bool bCommit);

    // The two kinds of error box. A failure of a damaged file is not told
    // again: the damage was told when it was met; nor is a cause told
    // already in the work for the same action of the user (see ToldOnce),
    // or a write to a read-only database told already in the run. While
    // a caller gathers them (GatheredFailures), the failures go to it.
    void ReportPlain(const QString& sPrompt);
    void ReportCommon(const QString& sPrompt);
    // Tells the failure unless it was told already; false when it was.
    bool TellFailure(const QString& sPrompt, bool bWarn);
    using Report = void (clsHalvin::*)(const QString& sPrompt);

    // Runs op on the connection held or on one of its own, closed again
    // after op; a failed op is then reported (unless report is null) as
    // sPrompt followed by the error description. False without a connection
    // or when op fails.
    bool OnConnection(const QString& sPrompt, const std::function<bool()>& op, Report report = &clsHalvin::ReportPlain);

    bool OpenFile(const QString& sDataSourse);
    void DropConnection();
    // The search found no database file in the folders searched; a folder
    // bearing a database file's name in one of them is told. Always false.
    bool NoFileBesideFolders(const QStringList& searched);

    // --- reading rows (HalvinRowsInto.cpp)

    // Runs a query and appends each row's first t.FieldCount() fields, as
    // FieldValue reads them, to t.
    bool RowsInto(const QString& sql, const QVariantList& values, Table2D& t);
    // Field 0 of every row; one empty text when there are no rows.
    static QStringList FirstFieldOrOneEmpty(const Table2D& rows);

    // --- change notices (HalvinEco.cpp)

    // The change number after the designation's greatest one (1 to 999) in
    // the other notices; -1 when it has none.
    int ECO_NextIzme(int nEcoID, const QString& sOboz);
    int ECO_LastIzme(int nEcoID, const QString& sOboz);

    // --- line-break masks
    void MaskArray();

    // --- multi-line texts
    // Ids (sIdColumn, "rowid" for tables without one) of the rows whose
    // sColumn equals sValue, in ascending order.
    bool RowIdsOf(const QString& sTable, const QString& sIdColumn, const QString& sColumn, const QString& sValue,
                  QList<qint64>& ids);
    // Keeps the first of the rows ids, setting the column/value pairs, and
    // deletes the others; nAffected gets the rows the update changed.
    bool UpdateFirstDeleteOthers(const QString& sTable, const QString& sIdColumn, const QList<qint64>& ids,
                                 const KeyValues& sets, int& nAffected);

    // --- register of designations
    void RegistretedOboz();
    // GetNewOboz, and with naim given the register writing of
    // ReserveNewOboz: regIds gets each written row's REG_ID by its row.
    // False when the register could not be read or written (told); a
    // register that is not there or holds no row is no failure.
    bool NewOboz(Table2D& arrOboz, const QString& sInde, const NaimOfOboz& naim, QHash<qsizetype, qint64>& regIds,
                 QStringList& fullCodes);
    // What the register holds now under the classification codes (digits),
    // whatever the organisation code, read in one statement for up to 500
    // codes.
    bool RegisteredNumbers(const QStringList& codes, RegisterNumbers& numbers);
    // Tells the designations of strays not told before.
    void ReportStrayNumbers(const QStringList& strays);
    // The register cache, read when first needed after the database object
    // was set up or the register changed, and again in the next action of
    // the user after a reading failed: every reader goes through here.
    const Table2D& Registry();
    bool RegistryLoaded();

    // --- item names
    // Row of arrNaims whose plural, with a blank, starts the text and is
    // the longest of its run; -1 when none.
    int ManyFromNaim(const QString& sText) const;
    QString NaimFromSubtitle(QString sSub, const QString& sName, const QString& sDoc) const;
    void LoadCache(const QString& sName, const QString& sql, Table2D& cache, bool bCommonReport);
    // Adds (sOld empty) or renames one entry of sTable: sets are the columns
    // written, the first one also the text the row is found by (sOld when
    // renaming). Reloads the cache when one row changed; rows changed, -1
    // when nothing ran or on failure.
    int EntryToDB(const QString& sPrompt, const QString& sTable, const QString& sIdColumn, const KeyValues& sets,
                  const QString& sOld, void (clsHalvin::*reload)(), Report report);

    clsFunc oFuncDB;

    QString sFileDB;
    QString sDirDB;
    // The database file the last search found, and the program folder it
    // was found for.
    QString sFoundFile;
    QString sFoundFor;
    QSqlDatabase oConnDB;
    BusyWait oBusyWait;
    QString sPathDB;
    QString sThisAppPath;
    Table2D arrUsers;
    Table2D arrMasks;
    Table2D arrRegistry;
    // The first row of arrRegistry of each full designation, letter case
    // folded: a look-up costs the same in a register of any size.
    QHash<QString, int> registryRowOf;
    // The registration numbers of each code of the rows read into
    // arrRegistry, and of its rows with no organisation code or number.
    RegisterNumbers registryNumbers;
    bool bRegistryDue = false;          // arrRegistry is to be read before its next use
    bool bRegistryFailed = false;       // its last reading failed: arrRegistry holds nothing read
    quint64 nRegistryFailedIn = 0;      // the ToldOnce it failed in
    bool bUnstoredDefaultsTold = false; // a row of defaults the database could not keep was told
    QSet<QString> strayNumbersTold;
    Table2D arrNaims;
    Table2D arrDocums;
    Table2D arrProducts;

    QString sConnName;       // Qt SQL connection name, unique to this object
    QString sErrDescription; // of the last failed statement
    int nTransDepth = 0;
    QStringList arrFoldersTold;       // folders told to stand where the database file would
    int nGuards = 0;                  // Connection guards alive
    QStringList arrFileTold;          // damage and failed openings told, see ToldOnce
    quint64 nFileToldIn = 0;          // the ToldOnce they were told in
    QStringList arrCausesTold;        // the causes of failures told in the ToldOnce ...
    quint64 nCausesToldIn = 0;        // ... of this one
    bool bReadOnlyTold = false;       // a write to a read-only database was told in this run
    QStringList* pGathered = nullptr; // failures kept to be told at once by their caller

    // ==== document rows and per-computer defaults ====================
public:
    // --- document rows (HalvinDocuments.cpp)
    // A document's row: the DOCUS row of its designation, or of its project
    // index and CAD file name when it has no designation.

    // Feeds the value lists from the record, then inserts or updates its
    // row. True when exactly one row was written.
    bool AttribsToDB(clsAttDoc& attDoc, const QString& sCmpu, const QString& sUser);
    // 1 the row exists (rid set; extra rows of the same document are deleted
    // first, the oldest row is kept); 0 none; -1 without a connection, or
    // without a designation and a project index with a CAD file name. After
    // a failure past the count, the count.
    int DocumIsExist(clsAttDoc& attDoc, int& rid);
    // Rows inserted (1); -1 without a connection or on failure.
    int DocuAttribsInsert(clsAttDoc& oAD, const QString& sCmpu, const QString& sUser);
    // Fills the record from its row. "Excel": the row of the designation
    // with the record's change or none, -1. "FileAI": only when exactly one
    // row answers, 1; otherwise 0 and the record is untouched.
    int AttribsFromDOCUS(clsAttDoc& attDoc, const QString& sQueryType);
    // Designation and primary use per row of DOCUS holding both, ordered by
    // designation; each row gives the entry of the highest change among the
    // rows of its designation from it on. One empty row closes the table; no
    // rows at all on failure.
    enum PrimaryUsedField : qsizetype { PrimaryUsedOboz = 0, PrimaryUsedPerv, PrimaryUsedFieldCount };
    Table2D PrimaryUsed();
    // Mass and scale of the document's row; untouched when there is none.
    void MassScalFromDB(clsAttDoc& attDoc, QString& sMass, QString& sScal);

    // --- per-computer defaults (HalvinDefaults.cpp)

    // Fills the empty attributes from the computer's SETTS row; creates the
    // row (CMPU alone) when the computer has none. A database that may only
    // be read keeps no new row: the record goes on with the defaults a new
    // row holds (none), and the user is told so once. Any other failing
    // insert or read is shown as "AttribsGetByDefault: " and its description
    // or, given sError, left there for the caller's own report ("" when none).
    void AttribsGetByDefault(clsAttDoc& oAD, const QString& sCmpu, QString* sError = nullptr);
    // Sets one of the 24 default columns of the computer's row; rows
    // changed, -1 on failure.
    int AttribSetByDefault(const QString& sFld, const QString& sVal, const QString& sCmpu);
    // Every default of the computer as stored, the technical control
    // whatever the designation, each into its attribute: what the editing
    // of the defaults shows. The row is made as AttribsGetByDefault makes it.
    void AttribsGetStoredDefaults(clsAttDoc& oAD, const QString& sCmpu);

private:
    // The computer's defaults into the record: into its empty attributes by
    // the reading's rules, or every one as stored.
    void DefaultsInto(clsAttDoc& oAD, const QString& sCmpu, bool bAsStored, QString* sError);
    // Rows updated; 0 without a connection or on failure.
    int DocuAttribsUpdate(clsAttDoc& oAD, int rid, const QString& sCmpu, const QString& sUser);
    // " WHERE ..." selecting the document's rows; false when the record
    // names no document.
    static bool DocuWhere(const clsAttDoc& attDoc, QString& sWhere, QVariantList& values);
};
