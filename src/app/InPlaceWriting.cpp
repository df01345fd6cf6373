#include "app/InPlaceWriting.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

#include "app/FileBytes.h"
#include "app/Log.h"
#include "app/TemporaryNames.h"

namespace FileBytes {

namespace {

// A reader waits so long for a writing in place at most, and a writing for
// the readings before it: each holds the lock while it copies a file.
constexpr qint64 kLockWaitNs = 30'000'000'000;

qint64 MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QString Named(const QByteArray& path)
{
    return QFile::decodeName(path);
}

// Where the file system keeps no marks, a journal is taken only from
// someone who may write the file: this user, the administrator or the
// file's owner.
bool TrustedOwner(uid_t owner, const struct stat& file)
{
    return owner == ::geteuid() || owner == 0 || owner == file.st_uid;
}

// The journal at path, where it is one of a writing of the file with that
// status by someone who may write it.
bool JournalAt(const QByteArray& path, const struct stat& file, Unfinished& found)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1
        || !TrustedOwner(status.st_uid, file))
        return false;
    const OpenedFile journal{::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    WritingRecord record;
    struct stat named {};
    if (journal.fd < 0 || !JournalRecord(journal.fd, record) || !record.Of(file)
        || ::stat(record.JournalPath().constData(), &named) != 0 || named.st_dev != status.st_dev
        || named.st_ino != status.st_ino)
        return false;
    found = {record, false};
    return true;
}

// Where the file system keeps no marks: the journal beside the name, under
// the name a writer takes first, or else under one of its own (looked for
// only where something else holds that first name).
bool JournalBeside(const QByteArray& name, const struct stat& file, Unfinished& found)
{
    const QByteArray prefix = JournalPrefix(name.left(name.lastIndexOf('/')), quint64(file.st_ino));
    const QByteArray first = prefix + ".new";
    if (JournalAt(first, file, found))
        return true;
    struct stat status {};
    if (::lstat(first.constData(), &status) != 0)
        return false;
    const QList<QByteArray> names = NamesBeginning(prefix + '-', 6 + 4);
    return std::any_of(names.cbegin(), names.cend(), [&](const QByteArray& journal) {
        return journal.endsWith(".new") && JournalAt(journal, file, found);
    });
}

// The name the open file was opened by (links followed), or else path's
// target.
QByteArray OpenedName(int fd, const QByteArray& path)
{
    if (fd < 0)
        return path;
    QByteArray name(PATH_MAX, Qt::Uninitialized);
    const ssize_t n =
        ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), name.data(), size_t(name.size()));
    if (n > 0 && n < name.size() && name.startsWith('/'))
        return name.left(n);
    return QFile::encodeName(WriteTarget(QFile::decodeName(path)));
}

// A journal that cannot finish the file is kept and told; what led to it
// goes, so that it is told once: the file's mark, or where there is none
// its name among those a reading looks at. Where it lies then.
QByteArray SetAside(const Unfinished& found, int fd, const QByteArray& journal)
{
    if (found.bMarked) {
        UnmarkWriting(fd, {});
        return journal;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray kept = RandomName(journal.chopped(4) + ".kept-");
        if (::link(journal.constData(), kept.constData()) == 0) {
            ::unlink(journal.constData());
            return kept;
        }
        if (errno != EEXIST)
            break;
    }
    return journal;
}

// What is told of a writing that could not be finished, the file left as
// it is; empty where nothing is.
QString LeftAsIs(const QString& file, FileState state, int journalError, bool bWhole, const QString& journal)
{
    if (bWhole)
        return QStringLiteral("Запись файла %1 была прервана, а затем файл изменила другая программа: файл оставлен "
                              "как есть, новое содержимое прерванной записи сохранено в %2.")
            .arg(file, journal);
    if (journalError == ENOENT)
        return state == FileState::Old ? QString()
                                       : QStringLiteral("Запись файла %1 была прервана, а копии её нового содержимого "
                                                        "%2 нет: файл оставлен как есть.")
                                             .arg(file, journal);
    return QStringLiteral("Запись файла %1 была прервана, а копия её нового содержимого %2 повреждена: файл оставлен "
                          "как есть, копия сохранена.")
        .arg(file, journal);
}

// Told once a process: a reading that may not finish the writing finds it
// at every reading.
void TellOnce(const QString& text)
{
    static std::mutex mutex;
    static QSet<QString> told;
    {
        const std::lock_guard lock(mutex);
        if (text.isEmpty() || told.contains(text))
            return;
        told.insert(text);
    }
    TellAboutFile(text);
}

// What a journal of a writing and the file tell of it: whether the file
// holds the old or the new bytes whole or the new over the old, and
// whether the journal, open here, holds what the record names. The journal
// is looked at only where the file is neither old nor new whole, or where
// it is old and the journal is to finish it.
struct Examined {
    explicit Examined(int file, const struct stat& status, const WritingRecord& record, bool bToFinish)
        : journal(::open(record.JournalPath().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)),
          error(journal.fd < 0 ? errno : 0), state(WholeState(file, status, record))
    {
        if (state == FileState::New || (state == FileState::Old && !bToFinish))
            return;
        bWhole = journal.fd >= 0 && JournalHolds(journal.fd, record);
        if (state == FileState::Changed && bWhole && LeftBetween(file, status, record, journal.fd))
            state = FileState::Between;
    }
    OpenedFile journal;
    int error;
    FileState state;
    bool bWhole = false;
};

} // namespace

const char kWritingMark[] = "user.tovrin.writing";

Marking MarkWriting(int fd, const WritingRecord& record)
{
    const QByteArray value = EncodeRecord(record);
    if (::fsetxattr(fd, kWritingMark, value.constData(), size_t(value.size()), 0) == 0)
        return Marking::Marked;
    return errno == ENOTSUP || errno == EOPNOTSUPP ? Marking::NoMarks : Marking::Failed;
}

void UnmarkWriting(int fd, const QByteArray& path)
{
    if (fd >= 0)
        ::fremovexattr(fd, kWritingMark);
    else
        ::removexattr(path.constData(), kWritingMark);
}

OpenedFile::~OpenedFile()
{
    if (fd >= 0)
        ::close(fd);
}

bool LockWholeFile(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    const qint64 start = MonotonicNs();
    long pauseNs = 1'000'000;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return true;
        if (MonotonicNs() - start > kLockWaitNs) {
            errno = EBUSY;
            return false;
        }
        const timespec pause{0, pauseNs};
        ::nanosleep(&pause, nullptr);
        pauseNs = std::min(pauseNs * 2, 50'000'000L);
    }
}

bool FindUnfinished(int fd, const QByteArray& path, const struct stat& file, Unfinished& found)
{
    // On the stack: every reading asks, and nearly every file has none.
    char value[PATH_MAX + 1024];
    const ssize_t n = fd >= 0 ? ::fgetxattr(fd, kWritingMark, value, sizeof value)
                              : ::getxattr(path.constData(), kWritingMark, value, sizeof value);
    if (n >= 0) {
        WritingRecord record;
        if (DecodeRecord(QByteArray(value, n), record) && record.Of(file)) {
            found = {record, true};
            return true;
        }
        // No record of a writing of this file (damaged, or carried over to
        // a copy of it): it leads nowhere.
        UnmarkWriting(fd, path);
        return false;
    }
    if (errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    return JournalBeside(OpenedName(fd, path), file, found);
}

Finishing FinishWriting(const QByteArray& path, const struct stat& file, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return Finishing::Failed;
    };
    const OpenedFile to{::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC)};
    if (to.fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? Finishing::NoRight : fail(SystemReason(errno));
    struct stat status {};
    if (::fstat(to.fd, &status) != 0)
        return fail(SystemReason(errno));
    if (!S_ISREG(status.st_mode) || status.st_dev != file.st_dev || status.st_ino != file.st_ino)
        return Finishing::Finished;
    if (!LockWholeFile(to.fd, F_WRLCK) || ::fstat(to.fd, &status) != 0)
        return fail(SystemReason(errno));
    // Another process may have finished it while this one waited.
    Unfinished found;
    if (!FindUnfinished(to.fd, path, status, found))
        return Finishing::Finished;
    const WritingRecord& record = found.record;
    const QByteArray journalPath = record.JournalPath();
    Examined examined(to.fd, status, record, true);
    if (examined.error == EACCES || examined.error == EPERM)
        return Finishing::NoRight;
    if (examined.state == FileState::New) {
        // Written whole; only the journal and the mark were left.
        WritingRecord held;
        if (examined.journal.fd >= 0 && JournalRecord(examined.journal.fd, held) && held == record)
            ::unlink(journalPath.constData());
        UnmarkWriting(to.fd, {});
        return Finishing::Finished;
    }
    if (examined.bWhole && examined.state != FileState::Changed) {
        QString why = Reserve(to.fd, record.newSize);
        if (why.isEmpty())
            why = WriteOver(examined.journal.fd, to.fd, record.newSize);
        if (!why.isEmpty())
            return fail(QStringLiteral("запись файла была прервана, а дописать его по копии нового содержимого %1 не "
                                       "удалось: %2")
                            .arg(Named(journalPath), why));
        ::unlink(journalPath.constData());
        UnmarkWriting(to.fd, {});
        TellAboutFile(QStringLiteral("Запись файла %1 была прервана; программа завершила её по копии нового "
                                     "содержимого %2.")
                          .arg(Named(record.name), Named(journalPath)));
        return Finishing::Finished;
    }
    const QByteArray kept = examined.error == ENOENT ? journalPath : SetAside(found, to.fd, journalPath);
    if (examined.error == ENOENT)
        UnmarkWriting(to.fd, {});
    if (const QString text = LeftAsIs(Named(record.name), examined.state, examined.error, examined.bWhole, Named(kept));
        !text.isEmpty())
        TellAboutFile(text);
    return Finishing::Finished;
}

WholeIn WhereWhole(int fd, const struct stat& file, const Unfinished& found, int& journal, QString* reason)
{
    const WritingRecord& record = found.record;
    const QByteArray journalPath = record.JournalPath();
    Examined examined(fd, file, record, false);
    if (examined.state == FileState::Old || examined.state == FileState::New)
        return WholeIn::File;
    if (examined.state == FileState::Between) {
        TellOnce(QStringLiteral("Запись файла %1 была прервана, а дописать его нет прав: прочитано его новое "
                                "содержимое из копии %2.")
                     .arg(Named(record.name), Named(journalPath)));
        journal = std::exchange(examined.journal.fd, -1);
        return WholeIn::Journal;
    }
    if (examined.error != 0 && examined.error != ENOENT) {
        if (reason)
            *reason = QStringLiteral("запись файла была прервана, а копия его нового содержимого %1 не читается: %2; "
                                     "дописать файл может тот, кто вправе его изменять, открыв его программой")
                          .arg(Named(journalPath), SystemReason(examined.error));
        return WholeIn::Nowhere;
    }
    TellOnce(LeftAsIs(Named(record.name), examined.state, examined.error, examined.bWhole, Named(journalPath)));
    return WholeIn::File;
}

void TellAboutFile(const QString& text)
{
    Commun::LogWrite(text);
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace FileBytes
