#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/IHalvinLookups.h"
#include "app/Table2D.h"
#include "app/clsFunc.h"

class clsAttDoc;

// The designation database: the one gateway to it, its connection and the
// look-up caches the text rules answer from. Every statement of the program
// is built here, from fixed table and column names and bound values.
//
// Connection protocol: every operation calls ConnIsExist with a bConn of its
// own before its first statement and ConnEnd(bConn) on every way out; only
// the caller that opened the connection (bConn true) closes it, so nested
// callers share one connection.
class clsHalvin : public IHalvinLookups {
public:
    // Column/value pairs that select rows; all must match.
    using KeyValues = QList<QPair<QString, QVariant>>;

    clsHalvin();
    ~clsHalvin() override;
    clsHalvin(const clsHalvin&) = delete;
    clsHalvin& operator=(const clsHalvin&) = delete;

    // --- connection (HalvinConnection.cpp)

    // Stores the program folder, sizes the caches and loads them on one
    // connection; without a connection nothing is loaded.
    void ThisAppPath(const QString& newAppPath);
    // Finds the database file from sAppPath and opens it. No file: false and
    // no message. A file that does not open: the message and false.
    bool ADODB_ConnectedODBC(const QString& sAppPath, QString& naimDB, QString& sDataSourse);
    // True when a connection is held on return; bConn true only when this
    // call opened it. The out-texts are set only by a new opening.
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
    int RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1,
                     const QString& fld2 = QString(), const QString& vlu2 = QString(),
                     const QString& fld3 = QString(), const QString& vlu3 = QString(),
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
    QStringList ExtractFromField(const QString& tbl, const QString& fld,
                                 const QString& sFieldOrderBy = QString(),
                                 const QString& sWhereFld = QString(),
                                 const QString& sWhereVal = QString());
    // Adds sVal as a new row of one column when no row holds it; rows
    // inserted (0 or 1).
    int AttrToDB(const QString& sTbl, const QString& sFld, const QString& sVal);
    // Sets fld to val in the rows whose colWhere equals rid (sValWhere empty)
    // or sValWhere; rows updated, 0 on failure.
    int FieldUpdate(const QString& tbl, const QString& fld, const QString& val,
                    const QString& colWhere, int rid, const QString& sValWhere = QString());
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
    QString TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2,
                                const QString& txt, int& rid);
    // Adds (rid 0), renames (rid > 0) or, for an empty text, deletes (by
    // rid) one pick-list entry with its breaks in fldCrLf; stores the layout
    // as an "SP" mask too. Rows changed (1 is success); -1 without a
    // connection or on failure.
    int RecordInToDB(const QString& sTbl, const QString& fldText, const QString& fldCrLf,
                     const QString& sMultiLine, int rid);
    // Keeps sNumCrLf beside the one-line form of sTxt with the change stamp.
    // Rows changed; -1 for a blank text, without a connection or on failure.
    int TextInToDB(const QString& sTbl, const QString& sFld, const QString& sFldCrLf,
                   const QString& sTxt, const QString& sNumCrLf, const QString& sCmpu,
                   const QString& sUser);

    // --- register of designations (HalvinRegistry.cpp)

    // 3 not of the form, -1 register not loaded, 0 not in the register,
    // 1 in it without developer or date, 2 registered.
    int ObozIsRegistered(const QString& sOboz, const QString& sNaim, QString& sNaimFromRegistry,
                         QString& sProj);
    // For each row, field 1 gets the next free number of the code of the
    // designation in field 0; the numbers are reserved in the register.
    void GetNewOboz(Table2D& arrOboz);
    // Designations with names of a group ("Комплексы", "Сборочные единицы",
    // "Детали", "Комплекты"; empty for all): rows (field, row) of the id of
    // the name in NAIMS, designation, name, name laid out, empty.
    void ExtractObozNaim(Table2D& arrList, const QString& sSect, QString& sProj, bool bFromDocus);
    void ExtractObozNaimFromDocus(Table2D& arrList, const QString& sSect);
    // Stores designation/name pairs (field 0, 1) in DOCUS and the register;
    // the count of DOCUS rows updated.
    int DocsToDB(const Table2D& arrDocs, const QString& sCmpu, const QString& sUser);
    bool NaimToRegistry(const QString& sOboz, const QString& sNaim);
    // Writes nothing.
    bool ObozToRegistry(const QString& sOboz, const QString& sNaim, const QString& sIndPj,
                        const QString& sLastName);

    // --- item names, standard documents, products (HalvinItems.cpp)

    void ExtractFromNAIMS();
    void ExtractFromDOCUMS();
    void ExtractFromPRODUCTS();
    // Stores the one value given (the others are "•") for the document or
    // product sDocum; true when a row was updated or inserted.
    bool SectCodeSuppTechToDB(const QString& sDocum, const QString& sSectVP, const QString& sCodeVP,
                              const QString& sSuppPur, const QString& sSuppDse,
                              const QString& sTechDse);
    // Add (old text empty) or rename; rows changed, -1 when nothing ran.
    int DocumToDB(const QString& sDocum, const QString& sDocumOld);
    int NameToDB(const QString& sNameSingular, const QString& sNamePlural,
                 const QString& sNameSingularOld);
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
    QString DocumFromLine(const QString& sLine, QString& sSectVP, QString& sCodeVP,
                          QString& sSuppVP) const;
    static QString QuoteCorrection(const QString& sStr);
    QString DocumFromNaim(QString& sNaim, QString& sSubtitle, QString& sZagotDlya) override;
    // The document by fixed rules ("ГОСТ ...", "... ТУ", "фирма ...", a
    // quoted tail); empty when no rule finds one.
    QString DocumByNaim(QString& sNaim, const QStringList& arrStd, QString& sZagotDlya) const;
    QString AbbrStanPlusName(const QString& sNaim, const QStringList& arrStd) const;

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

    // The two kinds of error box.
    static void ReportPlain(const QString& sPrompt);
    static void ReportCommon(const QString& sPrompt);

    // File search.
    static QString EntryIn(const QString& sFolder, const QString& sName, bool bFoldersToo);
    bool OpenFile(const QString& sDataSourse);
    void DropConnection();

    // --- line-break masks
    void MaskArray();

    // --- multi-line texts
    // Ids (sIdColumn, "rowid" for tables without one) of the rows whose
    // sColumn equals sValue, in ascending order.
    bool RowIdsOf(const QString& sTable, const QString& sIdColumn, const QString& sColumn,
                  const QString& sValue, QList<qint64>& ids);
    // Keeps the first of the rows ids, setting the column/value pairs, and
    // deletes the others; nAffected gets the rows the update changed.
    bool UpdateFirstDeleteOthers(const QString& sTable, const QString& sIdColumn,
                                 const QList<qint64>& ids, const KeyValues& sets, int& nAffected);

    // --- register of designations
    void RegistretedOboz();
    bool RegistryLoaded() const;

    // --- item names
    // Row of arrNaims whose plural, with a blank, starts the text and is
    // the longest of its run; -1 when none.
    int ManyFromNaim(const QString& sText) const;
    QString NaimFromSubtitle(QString sSub, const QString& sName, const QString& sDoc) const;
    void LoadCache(const QString& sName, const QString& sql, Table2D& cache, bool bCommonReport);

    clsFunc oFuncDB;

    QString sFileDB;
    QString sDirDB;
    QSqlDatabase oConnDB;
    QString sPathDB;
    QString sThisAppPath;
    Table2D arrUsers;
    Table2D arrMasks;
    Table2D arrRegistry;
    Table2D arrNaims;
    Table2D arrDocums;
    Table2D arrProducts;

    QString sConnName;       // Qt SQL connection name, unique to this object
    QString sErrDescription; // of the last failed statement
    int nTransDepth = 0;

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
    // Designation and primary use (fields 0 and 1) per row of DOCUS holding
    // both, ordered by designation; each row gives the entry of the highest
    // change among the rows of its designation from it on. One empty row
    // closes the table; no rows at all on failure.
    Table2D PrimaryUsed();
    // Mass and scale of the document's row; untouched when there is none.
    void MassScalFromDB(clsAttDoc& attDoc, QString& sMass, QString& sScal);

    // --- per-computer defaults (HalvinDefaults.cpp)

    // Fills the empty attributes from the computer's SETTS row; creates the
    // row (CMPU alone) when the computer has none.
    void AttribsGetByDefault(clsAttDoc& oAD, const QString& sCmpu);
    // Sets one of the 24 default columns of the computer's row; rows
    // changed, -1 on failure.
    int AttribSetByDefault(const QString& sFld, const QString& sVal, const QString& sCmpu);

private:
    // Rows updated; 0 without a connection or on failure.
    int DocuAttribsUpdate(clsAttDoc& oAD, int rid, const QString& sCmpu, const QString& sUser);
    // " WHERE ..." selecting the document's rows; false when the record
    // names no document.
    static bool DocuWhere(const clsAttDoc& attDoc, QString& sWhere, QVariantList& values);
};
