#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/Table2D.h"

// The designation database: the one gateway to it, its connection and the
// look-up caches the text rules answer from. Every statement of the program
// is built here, from fixed table and column names and bound values.
//
// Connection protocol: every operation calls ConnIsExist with a bConn of its
// own before its first statement and ConnEnd(bConn) on every way out; only
// the caller that opened the connection (bConn true) closes it, so nested
// callers share one connection.
class clsHalvin {
public:
    // Column/value pairs that select rows; all must match.
    using KeyValues = QList<QPair<QString, QVariant>>;

    clsHalvin();
    ~clsHalvin();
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
};
