#include "app/TemporaryNames.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBytes {

namespace {

constexpr int kSlots = 32;
// Names of its own a writer tries once every numbered one is taken: a
// random name is taken only by chance.
constexpr int kOwnNames = 16;
// The mark after the prefix of a name of a writer's own.
constexpr char kOwnMark = 'x';

QByteArray SlotName(const QByteArray& prefix, int slot)
{
    return prefix + QByteArray::number(slot).rightJustified(2, '0');
}

// Removes the temporary file at name where it is a regular file no process
// holds. Whether something stays there.
bool RemoveUnheld(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    struct stat held {};
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
                         && StillNamed(fd, name) && ::unlink(name.constData()) == 0;
    ::close(fd);
    return !removed;
}

// The names of a writer's own are found by listing the folder, which is
// done only where they are made (every numbered name taken) and once a
// process for each file, so that writing stays bounded in a large folder.
void RemoveOwnNameLeftovers(const QByteArray& prefix)
{
    static std::mutex mutex;
    static QSet<QByteArray> listed;
    {
        const std::lock_guard lock(mutex);
        if (listed.contains(prefix))
            return;
        listed.insert(prefix);
    }
    for (const QByteArray& name : NamesBeginning(prefix + kOwnMark, 6))
        RemoveUnheld(name);
}

} // namespace

QList<QByteArray> NamesBeginning(const QByteArray& prefix, qsizetype more)
{
    const qsizetype slash = prefix.lastIndexOf('/');
    const QByteArray folder = prefix.left(slash);
    const QByteArray start = prefix.mid(slash + 1);
    QList<QByteArray> found;
    DIR* dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(start) && name.size() == start.size() + more)
            found.append(folder + '/' + name);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

QByteArray TemporaryPrefix(const QByteArray& folder, const QByteArray& name)
{
    return folder + "/.~tovrin-" + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8) + '-';
}

QByteArray RandomName(const QByteArray& prefix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = prefix;
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

QByteArray TakeTemporaryName(const QByteArray& prefix, const std::function<int(const QByteArray& name)>& make)
{
    for (int i = 0; i < kSlots + kOwnNames; ++i) {
        const QByteArray name = i < kSlots ? SlotName(prefix, i) : RandomName(prefix + kOwnMark);
        const int error = make(name);
        if (error == 0)
            return name;
        if (error != EEXIST) {
            errno = error;
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

bool LockTemporary(int fd)
{
    return ::flock(fd, LOCK_EX) == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
}

bool StillNamed(int fd, const QByteArray& name)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
           && held.st_ino == named.st_ino;
}

void RemoveLeftovers(const QByteArray& prefix)
{
    int taken = 0;
    for (int slot = 0; slot < kSlots; ++slot)
        taken += RemoveUnheld(SlotName(prefix, slot)) ? 1 : 0;
    if (taken == kSlots)
        RemoveOwnNameLeftovers(prefix);
}

} // namespace FileBytes
