#include "app/SettingsStore.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <ctime>

#include "app/Commun.h"
#include "app/FileBytes.h"
#include "app/Globals.h"

namespace Settings {

namespace {

QString& StoreFileOverride()
{
    static QString sPath;
    return sPath;
}

const QString sSection = QStringLiteral("Settings");

// A settings file with the keys other programs leave in it stays well under
// this; a larger one is not taken for the store.
constexpr qint64 kMaxStoreBytes = 64 * 1024 * 1024;
// Two changes of a file this close together may get the same time stamp
// (the coarsest clock a file system stamps with).
constexpr qint64 kStampGrainNs = 100'000'000;

// The value of a digit in the base, -1 for none.
int DigitValue(QChar c, int base)
{
    const int d = c.isDigit() && c.unicode() < 128             ? c.unicode() - '0'
                  : c.toLower() >= u'a' && c.toLower() <= u'f' ? c.toLower().unicode() - 'a' + 10
                                                               : -1;
    return d < base ? d : -1;
}

// A closing quote is the store's own unless a backslash escapes it: an odd
// run of backslashes before it.
bool QuotedByTheStore(const QString& sText)
{
    if (sText.size() < 2 || !sText.startsWith(u'"') || !sText.endsWith(u'"'))
        return false;
    qsizetype nBackslashes = 0;
    for (qsizetype i = sText.size() - 2; i > 0 && sText[i] == u'\\'; --i)
        ++nBackslashes;
    return nBackslashes % 2 == 0;
}

// A value's text undoing only what the store itself writes: quotes round the
// whole text, backslash escapes and a doubled leading "@". What was typed by
// hand otherwise stays as it is, commas and the blanks beside them included.
QString UnescapedValue(QString sText)
{
    if (QuotedByTheStore(sText))
        sText = sText.mid(1, sText.size() - 2);
    static const QString sNamed = QStringLiteral("abfnrtv\\\"");
    static const QString sMeant = QStringLiteral("\a\b\f\n\r\t\v\\\"");
    QString sValue;
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar next = i + 1 < sText.size() ? sText[i + 1] : QChar();
        if (sText[i] != u'\\' || next.isNull()) {
            sValue += sText[i];
        } else if (const qsizetype k = sNamed.indexOf(next); k >= 0) {
            sValue += sMeant[k];
            ++i;
        } else {
            // A character code: hexadecimal after "x", else octal.
            const int base = next == u'x' ? 16 : 8;
            qsizetype j = base == 16 ? i + 2 : i + 1;
            const qsizetype first = j;
            uint code = 0;
            for (; j < sText.size() && DigitValue(sText[j], base) >= 0 && code <= 0xFFF; ++j)
                code = code * base + DigitValue(sText[j], base);
            if (j == first) {
                sValue += sText[i];
                continue;
            }
            sValue += QChar(char16_t(code));
            i = j - 1;
        }
    }
    if (sValue.startsWith(QLatin1String("@@")))
        sValue.remove(0, 1);
    return sValue;
}

// A value as the store writes it, the way the INI files of Qt's settings
// class write a text, so that either reads it back: control characters,
// quotes and backslashes escaped, quotes round a text with ";", "," or "="
// or blanks at an end, a leading "@" doubled.
QString EscapedValue(const QString& sValue)
{
    static const QString sMeant = QStringLiteral("\a\b\f\n\r\t\v");
    static const QString sNamed = QStringLiteral("abfnrtv");
    const auto hexCode = [](QChar c) { return QStringLiteral("\\x") + QString::number(c.unicode(), 16); };
    QString sText;
    bool bQuotes = false;
    // After a character code a hexadecimal digit would read as part of it.
    bool bCodeBefore = false;
    for (const QChar c : sValue.startsWith(u'@') ? u'@' + sValue : sValue) {
        if (c == u';' || c == u',' || c == u'=')
            bQuotes = true;
        if (bCodeBefore && DigitValue(c, 16) >= 0) {
            sText += hexCode(c);
            continue;
        }
        bCodeBefore = false;
        if (c == u'\0') {
            sText += QStringLiteral("\\0");
            bCodeBefore = true;
        } else if (const qsizetype k = sMeant.indexOf(c); k >= 0) {
            sText += u'\\';
            sText += sNamed[k];
        } else if (c == u'"' || c == u'\\') {
            sText += u'\\';
            sText += c;
        } else if (c.unicode() <= 0x1F) {
            sText += hexCode(c);
            bCodeBefore = true;
        } else {
            sText += c;
        }
    }
    if (bQuotes || sText.startsWith(u' ') || sText.endsWith(u' '))
        sText = u'"' + sText + u'"';
    return sText;
}

// The file as its lines, with where the section's keys stand. Lines the
// store does not write stay as they are, other programs' keys and comments
// included.
class StoreLines {
public:
    void Parse(const QByteArray& bytes)
    {
        *this = StoreLines();
        if (bytes.isEmpty())
            return;
        m_lines = QString::fromUtf8(bytes).split(u'\n');
        bool bInSection = false;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const QString t = m_lines[i].trimmed();
            if (t.startsWith(u'[') && t.endsWith(u']')) {
                bInSection = QStringView(t).mid(1, t.size() - 2) == sSection;
                if (bInSection)
                    m_insertAt = i + 1;
                continue;
            }
            if (!bInSection || t.isEmpty())
                continue;
            m_insertAt = i + 1;
            // Of a key written twice the last line counts.
            if (const qsizetype eq = t.indexOf(u'='); eq >= 0)
                m_keyLine.insert(QStringView(t).left(eq).trimmed().toString(), i);
        }
    }

    bool Find(const QString& sKey, QString& sValue) const
    {
        const auto it = m_keyLine.constFind(sKey);
        if (it == m_keyLine.constEnd())
            return false;
        const QString t = m_lines[*it].trimmed();
        sValue = UnescapedValue(t.mid(t.indexOf(u'=') + 1).trimmed());
        return true;
    }

    // A key's line written again in its place; a new key goes after the
    // last line of the section, a new section at the end of the file.
    void Set(const QString& sKey, const QString& sValue)
    {
        const QString sLine = sKey + u'=' + EscapedValue(sValue);
        if (const auto it = m_keyLine.constFind(sKey); it != m_keyLine.constEnd()) {
            m_lines[*it] = sLine;
            return;
        }
        if (m_insertAt < 0) {
            if (!m_lines.isEmpty() && m_lines.last().isEmpty())
                m_lines.removeLast();
            if (!m_lines.isEmpty())
                m_lines.append(QString());
            m_lines.append(u'[' + sSection + u']');
            m_insertAt = m_lines.size();
            m_lines.append(QString());
        }
        m_lines.insert(m_insertAt, sLine);
        m_keyLine.insert(sKey, m_insertAt);
        ++m_insertAt;
    }

    QByteArray Bytes() const { return m_lines.join(u'\n').toUtf8(); }

private:
    QStringList m_lines;
    QHash<QString, qsizetype> m_keyLine;
    qsizetype m_insertAt = -1;
};

qint64 NowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The store as last read or written, for the one file it was read from.
// Used from the program's one thread.
struct StoreCache {
    QString sFile;
    FileBytes::FileStamp stamp;
    // The stamp would change with any later change of the file.
    bool bTrusted = false;
    // Read (a missing file reads as empty); an unreadable one is never
    // written over.
    bool bReadable = false;
    StoreLines lines;
};

StoreCache& Cache()
{
    static StoreCache cache;
    return cache;
}

// Why a store that is there cannot be read.
QString UnreadableWhy(const QString& sFile, const FileBytes::FileStamp& stamp)
{
    const QFileInfo file(sFile);
    return file.isDir()                      ? QStringLiteral("это папка, а не файл")
           : file.exists() && !file.isFile() ? QStringLiteral("это не обычный файл")
           : stamp.bExists && stamp.size > kMaxStoreBytes
               ? QStringLiteral("файл больше %1 МБ").arg(kMaxStoreBytes / (1024 * 1024))
               : QStringLiteral("файл не читается");
}

// A store that is there and cannot be read is never written over: every
// setting reads as its default and every change is lost. Said once a
// process for each such file.
void ReportUnreadable(const QString& sFile, const FileBytes::FileStamp& stamp)
{
    static QSet<QString> reported;
    if (reported.contains(sFile))
        return;
    reported.insert(sFile);
    Commun::MsgWarn(QStringLiteral("Файл настроек «%1» не читается: %2.\r\n"
                                   "Используются значения по умолчанию, изменения настроек не сохраняются.")
                        .arg(QDir::toNativeSeparators(sFile), UnreadableWhy(sFile, stamp)),
                    vbOKOnly);
}

// A store that cannot be written (a full disk, a read-only file) keeps what
// it held: said once a process for each such file.
void ReportUnwritable(const QString& sFile, const QString& sWhy)
{
    static QSet<QString> reported;
    if (reported.contains(sFile))
        return;
    reported.insert(sFile);
    Commun::MsgWarn(QStringLiteral("Файл настроек «%1» не записан: %2.\r\nИзменения настроек не сохраняются.")
                        .arg(QDir::toNativeSeparators(sFile), sWhy),
                    vbOKOnly);
}

// The cache brought up to the file as it stands: read again only when the
// file has changed since, by this process or another; false when it cannot
// be read (told once, unless the caller tells it).
bool Current(const QString& sFile, bool bTell = true)
{
    StoreCache& cache = Cache();
    FileBytes::FileStamp stamp;
    const bool bLooked = FileBytes::StampOf(sFile, stamp);
    if (bLooked && cache.bTrusted && cache.sFile == sFile && cache.stamp == stamp)
        return cache.bReadable;
    const qint64 started = NowNs();
    QByteArray bytes;
    cache.sFile = sFile;
    cache.stamp = stamp;
    cache.bReadable = bLooked && (!stamp.bExists || FileBytes::ReadRegular(sFile, kMaxStoreBytes, bytes, nullptr));
    cache.lines.Parse(bytes);
    // A file changed just before the reading could change again under the
    // same time stamp: it is read again until its stamp is older.
    FileBytes::FileStamp after;
    cache.bTrusted = bLooked && FileBytes::StampOf(sFile, after) && after == stamp
                     && (!stamp.bExists || stamp.modifiedNs < started - kStampGrainNs);
    if (!cache.bReadable && bTell)
        ReportUnreadable(sFile, stamp);
    return cache.bReadable;
}

// The lock beside the store ("<file>.lock", the one Qt's settings class
// takes as well), held while a write reads the file and puts the new one in
// place: writers in other processes each change what the others wrote. A
// live writer holds it for a moment and is waited for, up to a bound; a
// lock whose holder is gone is taken at once.
class StoreLock {
public:
    static inline const QString kSuffix = QStringLiteral(".lock");

    explicit StoreLock(const QString& sFile) : m_sPath(sFile + kSuffix), m_lock(m_sPath)
    {
        const QDeadlineTimer deadline(kLockWaitMs);
        while (!m_lock.tryLock(kLockRetryMs)) {
            if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
                return;
            if (NamesNoHolder())
                m_lock.removeStaleLockFile();
        }
    }
    bool Taken() const { return m_lock.isLocked(); }

private:
    static constexpr int kLockWaitMs = 10000;
    static constexpr int kLockRetryMs = 20;
    // A lock file younger than this may be one a live writer has just made
    // and not yet locked.
    static constexpr qint64 kYoungLockMs = 1000;

    // A writer killed between making the lock file and writing its name in
    // it leaves a file naming no holder, which Qt's lock takes for a live
    // holder's for half a minute. Such a file is removed at once: Qt's
    // removal of a stale lock file asks the system whether a process still
    // holds it, so a live writer's file stays. (A holder named in the file
    // that is gone Qt's lock takes over by itself.)
    bool NamesNoHolder() const
    {
        qint64 pid = 0;
        QString sHost;
        QString sApp;
        if (m_lock.getLockInfo(&pid, &sHost, &sApp))
            return false;
        const QDateTime made = QFileInfo(m_sPath).lastModified();
        return made.isValid() && made.msecsTo(QDateTime::currentDateTime()) > kYoungLockMs;
    }

    QString m_sPath;
    QLockFile m_lock;
};

} // namespace

void SetStoreFile(const QString& sPath)
{
    StoreFileOverride() = sPath;
}

QString StoreFile()
{
    if (!StoreFileOverride().isEmpty())
        return StoreFileOverride();
    if (sExeName.isEmpty())
        return QString();
    // Organisation left empty: the file is named after the executable alone.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + sExeName
           + QStringLiteral(".conf");
}

QString GetSetting(const QString& sKey, const QString& sDefault)
{
    QString sValue;
    const QString sFile = StoreFile();
    if (sFile.isEmpty() || !Current(sFile) || !Cache().lines.Find(sKey, sValue))
        return sDefault;
    return sValue;
}

bool SaveSettings(const QList<std::pair<QString, QString>>& entries, QString* error)
{
    const QString sFile = StoreFile();
    if (sFile.isEmpty())
        return false;
    const auto fail = [&](const QString& sWhy) {
        if (error)
            *error = sWhy;
        else
            ReportUnwritable(sFile, sWhy);
        return false;
    };
    errno = 0;
    if (!QDir().mkpath(QFileInfo(sFile).absolutePath()))
        return fail(FileBytes::LastSystemReason(QStringLiteral("папка не создана")));
    const StoreLock lock(sFile);
    // A lock that cannot be made (a full disk) is no busy store.
    if (!lock.Taken())
        return fail(FileBytes::LockFailure(sFile + StoreLock::kSuffix, QStringLiteral("файл занят другим процессом")));
    // A store that cannot be read is not written over; a caller that asked
    // why is told it, and tells it in its own message.
    if (!Current(sFile, !error)) {
        if (error)
            *error = UnreadableWhy(sFile, Cache().stamp);
        return false;
    }
    StoreCache& cache = Cache();
    StoreLines lines = cache.lines;
    for (const auto& [sKey, sValue] : entries)
        lines.Set(sKey, sValue);
    QString sWhy;
    if (!FileBytes::WriteAtomically(sFile, lines.Bytes(), &sWhy))
        return fail(sWhy);
    // Written under the lock: the stamp is of this writing; another
    // writer's replacement of the file changes it.
    cache.lines = std::move(lines);
    cache.bTrusted = FileBytes::StampOf(sFile, cache.stamp);
    return true;
}

bool SaveSetting(const QString& sKey, const QString& sValue)
{
    return SaveSettings({{sKey, sValue}});
}

bool SaveFlag(const QString& sKey, bool bOn)
{
    return SaveSetting(sKey, bOn ? QStringLiteral("1") : QStringLiteral("0"));
}

bool WindowTopMost(const QString& sFormName)
{
    return GetSetting(sFormName) == sTopMostValue;
}

bool SaveWindowTopMost(const QString& sFormName, bool bTopMost)
{
    return SaveSetting(sFormName, bTopMost ? QString(sTopMostValue) : QString());
}

QString RecentListKey(const QString& sPrefix, int nIndex)
{
    return sPrefix + QString::number(nIndex);
}

} // namespace Settings
