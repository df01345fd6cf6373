#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>

#include "app/Commun.h"
#include "app/DirSearch.h"
#include "app/Numbers.h"
#include "database/BusyWait.h"
#include "database/HalvinSchema.h"
#include "database/SqlFunctions.h"
#include "database/clsHalvin.h"

namespace {

// A locked file is waited for by BusyWait, once per opening.
const char* const kConnectOptions = "QSQLITE_OPEN_URI";

// How many folders above the program folder may hold the DATA folder.
constexpr int kDataLevels = 4;

// What a statement meets in a file whose pages do not read as a database:
// a damaged page, or a file that is none from its start.
const QString kDamaged = QStringLiteral("файл базы данных поврежден");
const QString kNoDatabase = QStringLiteral("файл не является базой данных или поврежден");
// What a write meets in a file the user may only read.
const QString kReadOnly = QStringLiteral("база данных доступна только для чтения");

int PrimaryCode(const QSqlError& e)
{
    bool bNumber = false;
    const int code = e.nativeErrorCode().toInt(&bNumber) & 0xFF;
    return bNumber ? code : SQLITE_OK;
}

// What went wrong, in the user's words; SQLite's own text follows in
// quotes for whoever is asked to help.
QString Describe(const QSqlError& e)
{
    static const QLatin1StringView kNoTable("no such table: "), kNoColumn("no such column: "),
        kNoColumnNamed(" has no column named ");
    const QString sOwn = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const auto told = [&](const QString& sReason) {
        return sReason + QStringLiteral(" («") + sOwn + QStringLiteral("»)");
    };
    switch (PrimaryCode(e)) {
    case SQLITE_CORRUPT: return kDamaged;
    case SQLITE_NOTADB: return kNoDatabase;
    case SQLITE_ERROR:
        // The missing name is all there is to tell, as for a name outside the schema.
        if (sOwn.startsWith(kNoTable))
            return HalvinSchema::NoTable(sOwn.mid(kNoTable.size()));
        if (sOwn.startsWith(kNoColumn))
            return HalvinSchema::NoColumn(sOwn.mid(kNoColumn.size()));
        if (const qsizetype at = sOwn.indexOf(kNoColumnNamed); at >= 0)
            return HalvinSchema::NoColumn(sOwn.mid(at + kNoColumnNamed.size()));
        return told(QStringLiteral("ошибка запроса к базе данных"));
    case SQLITE_PERM:
    case SQLITE_AUTH: return told(QStringLiteral("нет доступа к базе данных"));
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT: return told(QStringLiteral("действие с базой данных прервано"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return told(QStringLiteral("база данных занята другой программой"));
    case SQLITE_NOMEM: return told(QStringLiteral("не хватает памяти"));
    // The whole cause: the database's own words would add only English.
    case SQLITE_READONLY: return kReadOnly;
    case SQLITE_IOERR: return told(QStringLiteral("ошибка чтения или записи файла базы данных"));
    case SQLITE_FULL: return told(QStringLiteral("на диске нет места для базы данных"));
    case SQLITE_CANTOPEN: return told(QStringLiteral("файл базы данных не открывается"));
    case SQLITE_PROTOCOL: return told(QStringLiteral("не удалось заблокировать файл базы данных"));
    case SQLITE_SCHEMA: return told(QStringLiteral("структура базы данных изменилась во время работы"));
    case SQLITE_TOOBIG: return told(QStringLiteral("запись слишком велика для базы данных"));
    case SQLITE_CONSTRAINT: return told(QStringLiteral("изменение отклонено правилами базы данных"));
    case SQLITE_MISMATCH: return told(QStringLiteral("значение не того типа для базы данных"));
    case SQLITE_NOLFS: return told(QStringLiteral("файл базы данных слишком велик для этой системы"));
    default: return told(QStringLiteral("ошибка базы данных"));
    }
}

QString NewConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("halvin-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// SQLite reads the file lazily: a file that is no database fails here. An
// empty or foreign database is refused before any statement could write to
// it. Empty when the file holds the program's tables.
QString TablesProblem(const QSqlDatabase& db)
{
    QSqlQuery probe(db);
    if (probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"))) {
        while (probe.next())
            if (!HalvinSchema::Table(probe.value(0).toString()).isEmpty())
                return QString();
        // A damaged schema page may end the list part way.
        if (!probe.lastError().isValid())
            return QStringLiteral("в файле нет таблиц базы данных обозначений");
    }
    return Describe(probe.lastError());
}

// A file or its folder that gives no one the right to write is read-only
// by its owner's choice: it is opened so, and root, whom the file system
// lets write anyway, keeps to it as every other user must.
bool MarkedReadOnly(const QString& sPath)
{
    constexpr QFileDevice::Permissions kWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileInfo file(sPath);
    return !(file.permissions() & kWrite) || !(QFileInfo(file.absolutePath()).permissions() & kWrite);
}

sqlite3* HandleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

} // namespace

clsHalvin::clsHalvin() : sConnName(NewConnectionName()) {}

clsHalvin::~clsHalvin()
{
    DropConnection();
}

void clsHalvin::ThisAppPath(const QString& newAppPath)
{
    sThisAppPath = newAppPath;
    arrMasks = Table2D(8, 8001);
    arrNaims = Table2D(NaimsFieldCount, 10001);
    arrDocums = Table2D(DocumsFieldCount, 10001);
    arrProducts = Table2D(ProductsFieldCount, 10001);

    // Read when first needed: a large register would hold up the start-up,
    // and a database that does not open now may open then.
    bRegistryDue = true;
    const Connection conn(*this);
    if (!conn)
        return;
    // The caches load on this one connection, in this order.
    MaskArray();
    ExtractFromNAIMS();
    ExtractFromDOCUMS();
    ExtractFromPRODUCTS();
}

bool clsHalvin::ADODB_ConnectedODBC(const QString& sAppPath, QString& naimDB, QString& sDataSourse)
{
    naimDB.clear();
    DropConnection();
    sFoundFor.clear();
    sFoundFile.clear();

    QString sApp = sAppPath;
    if (sApp.size() > 1 && (sApp.endsWith(u'/') || sApp.endsWith(QDir::separator())))
        sApp.chop(1);

    // The nearest DATA entry among the folders above; the path keeps its
    // ".." steps and the name as listed.
    QString sPath = sApp + u'/';
    sDirDB.clear();
    for (int level = 1; level <= kDataLevels; ++level) {
        sPath += QStringLiteral("../");
        sDirDB = DirSearch::Find(sPath, QStringLiteral("DATA"), DirSearch::FilesAndFolders).value(0);
        if (!sDirDB.isEmpty()) {
            sPath += sDirDB + u'/';
            break;
        }
    }

    // A file in the program folder wins over any DATA folder.
    sFileDB = DirSearch::Find(sApp, QStringLiteral("BAZA.db"), DirSearch::Files).value(0);
    if (sFileDB.isEmpty())
        sFileDB = DirSearch::Find(sApp, QStringLiteral("DATABASE.db"), DirSearch::Files).value(0);
    if (!sFileDB.isEmpty()) {
        sPath = sApp + u'/';
    } else {
        if (sDirDB.isEmpty())
            return NoFileBesideFolders({sApp});
        sFileDB = DirSearch::Find(sPath, QStringLiteral("DATABASE.db"), DirSearch::Files).value(0);
        if (sFileDB.isEmpty())
            sFileDB = DirSearch::Find(sPath, QStringLiteral("BAZA.db"), DirSearch::Files).value(0);
        if (sFileDB.isEmpty())
            return NoFileBesideFolders({sApp, sPath});
    }

    sPathDB = sPath;
    sDataSourse = QDir::toNativeSeparators(sPath + sFileDB);
    if (!QFileInfo(sDataSourse).isFile())
        return false;
    if (!OpenFile(sDataSourse))
        return false;
    naimDB = sFileDB;
    sFoundFor = sAppPath;
    sFoundFile = sDataSourse;
    return true;
}

bool clsHalvin::NoFileBesideFolders(const QStringList& searched)
{
    // A folder under a database file's name is no database: where no file
    // was found, the user is told of it, once for each such folder.
    for (const QString& sFolder : searched)
        for (const QString& sName : {QStringLiteral("BAZA.db"), QStringLiteral("DATABASE.db")})
            for (const QString& sFound : DirSearch::Find(sFolder, sName, DirSearch::Folders)) {
                const QString sShown = QDir::toNativeSeparators(QDir::cleanPath(sFolder + u'/' + sFound));
                if (arrFoldersTold.contains(sShown))
                    continue;
                arrFoldersTold.append(sShown);
                ReportPlain(QStringLiteral("База данных не найдена: «%1» — папка, а не файл базы данных").arg(sShown));
            }
    return false;
}

clsHalvin::ToldOnce::ToldOnce()
{
    if (nLiving++ == 0)
        ++nStarted;
}

clsHalvin::ToldOnce::~ToldOnce()
{
    --nLiving;
}

bool clsHalvin::OpenFile(const QString& sDataSourse)
{
    if (ToldOnce::nLiving == 0 || nFileToldIn != ToldOnce::nStarted)
        arrFileTold.clear();
    nFileToldIn = ToldOnce::nStarted;
    oConnDB = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sConnName);
    oConnDB.setConnectOptions(QString::fromLatin1(kConnectOptions));
    // mode=rw: an existing file only, never a new one.
    QUrl url = QUrl::fromLocalFile(QFileInfo(sDataSourse).absoluteFilePath());
    url.setQuery(MarkedReadOnly(sDataSourse) ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    oConnDB.setDatabaseName(url.toString(QUrl::FullyEncoded));

    QString sError;
    if (!oConnDB.open()) {
        sError = Describe(oConnDB.lastError());
    } else {
        oBusyWait.Attach(HandleOf(oConnDB));
        if (!SqlFunctions::Register(HandleOf(oConnDB)))
            sError = QStringLiteral("текстовые функции базы данных не подключены");
        else
            sError = TablesProblem(oConnDB);
    }
    if (sError.isEmpty())
        return true;
    DropConnection();
    // Whatever kept it shut, the user is told which file it was.
    TellOnce(QStringLiteral("ADODB_ConnectedODBC: ") + sError + QStringLiteral(": ") + sDataSourse);
    return false;
}

void clsHalvin::DropConnection()
{
    nTransDepth = 0;
    if (!oConnDB.isValid())
        return;
    oConnDB.close();
    oConnDB = QSqlDatabase();
    QSqlDatabase::removeDatabase(sConnName);
}

bool clsHalvin::ConnIsExist(bool& bConn, QString& sNaimDB, QString& sFullFileNameDB)
{
    bConn = false;
    if (oConnDB.isOpen())
        return true;
    // The file found for this program folder is opened again while it is
    // there; the folders are searched again only when it has gone.
    if (!sFoundFile.isEmpty() && sFoundFor == sThisAppPath && QFileInfo(sFoundFile).isFile()) {
        DropConnection();
        bConn = OpenFile(sFoundFile);
        if (bConn) {
            sNaimDB = sFileDB;
            sFullFileNameDB = sFoundFile;
        }
        return bConn;
    }
    bConn = ADODB_ConnectedODBC(sThisAppPath, sNaimDB, sFullFileNameDB);
    return bConn;
}

bool clsHalvin::ConnIsExist(bool& bConn)
{
    QString sNaimDB;
    QString sFullFileNameDB;
    return ConnIsExist(bConn, sNaimDB, sFullFileNameDB);
}

bool clsHalvin::ConnEnd(bool& bConn)
{
    if (bConn)
        DropConnection();
    bConn = false;
    return false;
}

// Inside a guard that found no connection none is sought again: a file that
// does not open is told once for the guard's work.
clsHalvin::Connection::Connection(clsHalvin& halvin) : m_halvin(halvin)
{
    if (m_halvin.nGuards == 0 || m_halvin.oConnDB.isOpen())
        m_bHeld = m_halvin.ConnIsExist(m_bConn);
    ++m_halvin.nGuards;
}

clsHalvin::Connection::Connection(clsHalvin& halvin, QString& sNaimDB, QString& sFullFileNameDB) : m_halvin(halvin)
{
    if (m_halvin.nGuards == 0 || m_halvin.oConnDB.isOpen())
        m_bHeld = m_halvin.ConnIsExist(m_bConn, sNaimDB, sFullFileNameDB);
    ++m_halvin.nGuards;
}

clsHalvin::Connection::~Connection()
{
    --m_halvin.nGuards;
    m_halvin.ConnEnd(m_bConn);
}

bool clsHalvin::OnConnection(const QString& sPrompt, const std::function<bool()>& op, Report report)
{
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return false;
        ok = op();
    }
    if (!ok && report)
        (this->*report)(sPrompt + sErrDescription);
    return ok;
}

QString clsHalvin::TimeStamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString clsHalvin::FieldValue(const QSqlQuery& rs, const QString& field)
{
    const int n = rs.record().indexOf(field);
    return n < 0 ? QString() : FieldValue(rs, n);
}

QString clsHalvin::FieldValue(const QSqlQuery& rs, int nField)
{
    // Read from the current row alone: a field past the row's end is null.
    if (!rs.isValid() || nField < 0 || rs.isNull(nField))
        return QString();
    const QVariant v = rs.value(nField);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return Numbers::NumberText(v.toDouble());
    return v.toString();
}

QSqlQuery clsHalvin::Recordset() const
{
    QSqlQuery q(oConnDB);
    q.setForwardOnly(true);
    return q;
}

bool clsHalvin::Execute(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    if (!q.prepare(sql))
        return Failed(q.lastError());
    for (QVariant v : values) {
        // Qt binds a null QString as Null; an empty text is stored as such.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QVariant(QStringLiteral(""));
        q.addBindValue(v);
    }
    if (!q.exec())
        return Failed(q.lastError());
    return true;
}

bool clsHalvin::Failed(const QSqlError& e)
{
    sErrDescription = Describe(e);
    // Every statement that meets the damage fails alike: the user hears of
    // it once, and each caller goes on with what it read.
    if (FailedOnDamage())
        TellOnce(QStringLiteral("Файл базы данных поврежден: %1\r\n"
                                "Записи из поврежденной части не прочитаны и не изменены. "
                                "Восстановите файл из резервной копии.")
                     .arg(FileShown()));
    return false;
}

bool clsHalvin::NextRow(QSqlQuery& rs, bool& ok)
{
    if (!ok)
        return false;
    if (rs.next())
        return true;
    if (rs.lastError().isValid())
        ok = Failed(rs.lastError());
    return false;
}

bool clsHalvin::FailedOnDamage() const
{
    return sErrDescription == kDamaged || sErrDescription == kNoDatabase;
}

bool clsHalvin::FailedOnReadOnly() const
{
    return sErrDescription.startsWith(kReadOnly);
}

QString clsHalvin::FileShown() const
{
    return QDir::toNativeSeparators(QDir::cleanPath(sFoundFile));
}

bool clsHalvin::ScalarOf(const QString& sql, const QVariantList& values, QVariant& value)
{
    QSqlQuery q = Recordset();
    if (!Execute(q, sql, values))
        return false;
    value = q.next() ? q.value(0) : QVariant();
    return true;
}

bool clsHalvin::ChangeRows(const QString& sql, const QVariantList& values, int& nAffected)
{
    QSqlQuery q = Recordset();
    if (!Execute(q, sql, values))
        return false;
    nAffected = q.numRowsAffected();
    return true;
}

bool clsHalvin::TableName(const QString& tbl, QString& sTable)
{
    sTable = HalvinSchema::Table(tbl);
    if (!sTable.isEmpty())
        return true;
    sErrDescription = HalvinSchema::NoTable(tbl);
    return false;
}

bool clsHalvin::ColumnName(const QString& sTable, const QString& fld, QString& sColumn)
{
    sColumn = HalvinSchema::Column(sTable, fld);
    if (!sColumn.isEmpty())
        return true;
    sErrDescription = HalvinSchema::NoColumn(fld);
    return false;
}

bool clsHalvin::WhereOf(const QString& sTable, const KeyValues& keys, QString& sWhere, QVariantList& values)
{
    if (keys.isEmpty()) {
        sErrDescription = QStringLiteral("не задано условие отбора записей");
        return false;
    }
    sWhere.clear();
    for (const auto& [fld, value] : keys) {
        QString sColumn;
        if (!ColumnName(sTable, fld, sColumn))
            return false;
        sWhere += (sWhere.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
                  + HalvinSchema::Quoted(sColumn) + QStringLiteral(" = ?");
        values.append(value);
    }
    return true;
}

bool clsHalvin::TransBegin()
{
    QSqlQuery q = Recordset();
    const QString sql =
        nTransDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE;") : QStringLiteral("SAVEPOINT halvin%1;").arg(nTransDepth);
    if (!Execute(q, sql))
        return false;
    ++nTransDepth;
    return true;
}

bool clsHalvin::TransEnd(bool bCommit)
{
    if (nTransDepth == 0)
        return false;
    --nTransDepth;
    QSqlQuery q = Recordset();
    if (nTransDepth == 0) {
        if (bCommit && Execute(q, QStringLiteral("COMMIT;")))
            return true;
        const QString sError = sErrDescription;
        Execute(q, QStringLiteral("ROLLBACK;"));
        sErrDescription = sError;
        return false;
    }
    const QString sSavepoint = QStringLiteral("halvin%1").arg(nTransDepth);
    if (!bCommit)
        Execute(q, QStringLiteral("ROLLBACK TO ") + sSavepoint + u';');
    return Execute(q, QStringLiteral("RELEASE ") + sSavepoint + u';') && bCommit;
}

bool clsHalvin::ToldAlready(const QString& sPrompt)
{
    if (sErrDescription.isEmpty() || !sPrompt.contains(sErrDescription))
        return false;
    if (FailedOnDamage())
        return !arrFileTold.isEmpty();
    if (ToldOnce::nLiving == 0 || nCausesToldIn != ToldOnce::nStarted)
        arrCausesTold.clear();
    nCausesToldIn = ToldOnce::nStarted;
    return arrCausesTold.contains(sErrDescription) || (FailedOnReadOnly() && bReadOnlyTold);
}

void clsHalvin::TellOnce(const QString& sPrompt)
{
    if (arrFileTold.contains(sPrompt))
        return;
    arrFileTold.append(sPrompt);
    Commun::MsgPlain(sPrompt, vbOKOnly);
}

bool clsHalvin::TellFailure(const QString& sPrompt, bool bWarn)
{
    if (ToldAlready(sPrompt))
        return false;
    // The same cause met again in the same work is the same failure.
    if (!sErrDescription.isEmpty() && sPrompt.contains(sErrDescription)) {
        arrCausesTold.append(sErrDescription);
        bReadOnlyTold = bReadOnlyTold || FailedOnReadOnly();
    }
    if (pGathered)
        pGathered->append(sPrompt);
    else if (bWarn)
        Commun::MsgWarn(sPrompt, vbOKOnly);
    else
        Commun::MsgPlain(sPrompt, vbOKOnly);
    return true;
}

void clsHalvin::ReportPlain(const QString& sPrompt)
{
    TellFailure(sPrompt, false);
}

void clsHalvin::ReportCommon(const QString& sPrompt)
{
    TellFailure(sPrompt, true);
}
