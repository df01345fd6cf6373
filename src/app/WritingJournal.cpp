/*
 * Keeps a journal with which an overwrite of a file in place can be recognised and judged after it
 * broke off. A journal holds the new bytes, then a copy of the old ones, then a tail with a record
 * of names, sizes and digests. CompleteJournal expects a journal of just the new bytes, EndJournal
 * then closes it with the tail, and WriteOver puts the new bytes over the file. JournalRecord and
 * JournalHolds read a journal back, while WholeState and LeftBetween compare a file with it. The
 * functions share no state but the descriptors and the WritingRecord passed between them.
 */
#include "app/WritingJournal.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "app/FileAttributes.h"
#include "app/FileBytes.h"

namespace FileBytes {

namespace {

constexpr qsizetype kRound = 256 * 1024;
const QByteArray kRecordStart = "tovrin-writing 1";
// A journal ends with its record, the record's length (16 hex digits) and
// this.
const QByteArray kJournalEnd = "\ntovrin-journal 1\n";
constexpr qint64 kLengthDigits = 16;
// Bounds the buffer that JournalRecord allocates, as the length comes from the journal's own text.
constexpr qint64 kMaxRecord = 64 * 1024;

// Reads size bytes at at wholly; false where the file holds fewer.
bool ReadAt(int fd, char* into, qint64 size, qint64 at)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        // The end of the file gives 0 and leaves errno as it was, which is why callers clear errno
        // first or put EIO in place of a zero.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool WriteAt(int fd, const char* from, qint64 size, qint64 at)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, from + done, size_t(size - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing sets no errno, so a full disk is named here; callers pass
        // errno straight to SystemReason.
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// How many of the size bytes of a at aAt and b at bAt agree from the start.
qint64 AgreeingStart(int a, qint64 aAt, int b, qint64 bAt, qint64 size)
{
    QByteArray left(kRound, Qt::Uninitialized);
    QByteArray right(kRound, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const qint64 want = std::min<qint64>(kRound, size - at);
        // A round that cannot be read counts as differing from its start, so a failed read can
        // make the result too small but not too large.
        if (!ReadAt(a, left.data(), want, aAt + at) || !ReadAt(b, right.data(), want, bAt + at))
            return at;
        // For ranges of 300000 bytes that first differ at 270000, the first round of 262144
        // agrees, the second stops 7856 bytes in, and the sum 270000 is returned.
        const auto [l, r] = std::mismatch(left.constData(), left.constData() + want, right.constData());
        if (l != left.constData() + want)
            return at + (l - left.constData());
        at += want;
    }
    return size;
}

// Copies size bytes of from, starting at fromAt, to to at toAt; the reason
// of a failure. A copy of more than one round calls between() after each
// round but the last.
QString CopyRange(int from, qint64 fromAt, int to, qint64 toAt, qint64 size, const std::function<void()>& between = {})
{
    QByteArray buffer(kRound, Qt::Uninitialized);
    // Goes strictly from front to back. LeftBetween relies on this order: after a break the target
    // has new bytes up to some point and its former bytes behind it.
    for (qint64 done = 0; done < size;) {
        const qint64 want = std::min<qint64>(kRound, size - done);
        if (!ReadAt(from, buffer.data(), want, fromAt + done))
            return SystemReason(errno != 0 ? errno : EIO);
        if (!WriteAt(to, buffer.constData(), want, toAt + done))
            return SystemReason(errno);
        done += want;
        if (between && done < size)
            between();
    }
    return {};
}

// An access list as the system keeps it (kAccessList).
constexpr quint32 kAclVersion = 2;
enum AclTag : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
// The id of entries that name nobody: owner, owning group, mask and others.
constexpr quint32 kNoId = quint32(-1);
constexpr quint16 kRead = 4;

struct AclEntry {
    quint16 tag;
    quint16 perm;
    quint32 id;
};

// Gives an empty list when the file has no access list or one of another form; ReadableAsFile then
// goes by the mode bits alone.
QList<AclEntry> AccessListOf(int fd)
{
    QByteArray bytes;
    QList<AclEntry> entries;
    if (!ReadAttribute(bytes,
                       [&](char* data, size_t size) { return ::fgetxattr(fd, kAccessList.constData(), data, size); }))
        return entries;
    const qsizetype n = bytes.size();
    // Four bytes of version, then eight for an entry: tag, permissions, id. A list of 28 bytes
    // thus has three entries.
    if (n < 4 || (n - 4) % 8 != 0)
        return entries;
    quint32 version = 0;
    std::memcpy(&version, bytes.constData(), 4);
    if (version != kAclVersion)
        return entries;
    for (qsizetype at = 4; at < n; at += 8) {
        AclEntry entry{};
        std::memcpy(&entry.tag, bytes.constData() + at, 2);
        std::memcpy(&entry.perm, bytes.constData() + at + 2, 2);
        std::memcpy(&entry.id, bytes.constData() + at + 4, 4);
        entries.append(entry);
    }
    return entries;
}

QByteArray AccessListBytes(QList<AclEntry> entries)
{
    // The system wants the entries in the order owner, named users, owning group, named groups,
    // mask, others, which is the order of the tags' numbers.
    std::sort(entries.begin(), entries.end(),
              [](const AclEntry& a, const AclEntry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
    QByteArray bytes(reinterpret_cast<const char*>(&kAclVersion), 4);
    for (const AclEntry& entry : entries) {
        bytes.append(reinterpret_cast<const char*>(&entry.tag), 2);
        bytes.append(reinterpret_cast<const char*>(&entry.perm), 2);
        bytes.append(reinterpret_cast<const char*>(&entry.id), 4);
    }
    return bytes;
}

} // namespace

QByteArray WritingRecord::JournalPath() const
{
    // The slash stays with the folder: "/a/b.txt" with the journal ".~x" gives "/a/.~x".
    const qsizetype slash = name.lastIndexOf('/');
    return name.left(slash + 1) + journal;
}

QByteArray JournalPrefix(const QByteArray& folder, quint64 inode)
{
    return folder + "/.~tovrin-" + QByteArray::number(inode, 16);
}

QByteArray EncodeRecord(const WritingRecord& record)
{
    // Zero bytes part the fields because a path cannot contain one. DecodeRecord counts on this
    // order and on exactly nine fields; a change to either needs another kRecordStart, or older
    // journals would be misread.
    return QList<QByteArray>{kRecordStart,
                             record.name,
                             record.journal,
                             QByteArray::number(record.device, 16),
                             QByteArray::number(record.inode, 16),
                             QByteArray::number(record.oldSize),
                             record.oldDigest.toHex(),
                             QByteArray::number(record.newSize),
                             record.newDigest.toHex()}
        .join('\0');
}

bool DecodeRecord(const QByteArray& bytes, WritingRecord& record)
{
    const QList<QByteArray> fields = bytes.split('\0');
    if (fields.size() != 9 || fields.at(0) != kRecordStart)
        return false;
    bool ok[6] = {};
    // Filled apart from the argument, so the caller's record is unchanged when a field is refused.
    WritingRecord read;
    read.name = fields.at(1);
    read.journal = fields.at(2);
    read.device = fields.at(3).toULongLong(&ok[0], 16);
    read.inode = fields.at(4).toULongLong(&ok[1], 16);
    read.oldSize = fields.at(5).toLongLong(&ok[2]);
    read.oldDigest = QByteArray::fromHex(fields.at(6));
    read.newSize = fields.at(7).toLongLong(&ok[3]);
    read.newDigest = QByteArray::fromHex(fields.at(8));
    // A digest is 32 bytes here, and fromHex skips characters that are not hex, so a damaged one
    // shows by its length. Sizes below zero would spoil the sums in JournalRecord.
    ok[4] = read.oldDigest.size() == 32 && read.newDigest.size() == 32 && read.oldSize >= 0 && read.newSize >= 0;
    // The journal lies beside the name, under a writer's own name.
    ok[5] = read.name.startsWith('/') && !read.journal.isEmpty() && !read.journal.contains('/')
            && read.journal.startsWith(".~tovrin-");
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return false;
    record = read;
    return true;
}

// An empty result means a failed read; even a range of no bytes has a digest of 32 bytes, so the
// two cannot be confused.
QByteArray DigestOf(int fd, qint64 at, qint64 size)
{
    // BLAKE2b: as sure as SHA-256, in a third of its time here.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QByteArray buffer(kRound, Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const qint64 want = std::min<qint64>(kRound, size - done);
        if (!ReadAt(fd, buffer.data(), want, at + done))
            return {};
        hash.addData(QByteArrayView(buffer.constData(), want));
        done += want;
    }
    return hash.result();
}

QString Reserve(int fd, qint64 size)
{
    // The blocks are set aside but the file's length stays, since other functions here take sizes
    // from it. A file system that cannot reserve is no failure; lack of room then shows while
    // writing. A size of 0 is skipped because fallocate refuses it.
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return SystemReason(errno);
    return {};
}

QString WriteOver(int from, int to, qint64 size, const std::function<void()>& between,
                  const std::function<void()>& copied)
{
    if (const QString why = CopyRange(from, 0, to, 0, size, between); !why.isEmpty())
        return why;
    if (copied)
        copied();
    // The cut comes after the copy, so a file that was longer keeps its old end until the new
    // bytes are in place. An error before this point leaves the mixed state that LeftBetween
    // recognises.
    if (::ftruncate(to, off_t(size)) != 0 || !SyncData(to))
        return SystemReason(errno);
    return {};
}

QString CompleteJournal(int journal, int file, WritingRecord& record)
{
    struct stat journalStatus {};
    struct stat fileStatus {};
    if (::fstat(journal, &journalStatus) != 0 || ::fstat(file, &fileStatus) != 0)
        return SystemReason(errno);
    record.device = quint64(fileStatus.st_dev);
    record.inode = quint64(fileStatus.st_ino);
    // The journal's whole length is taken as the new bytes, so a second call on the same journal
    // would count the old bytes among them. The name and the journal's name are left for the
    // caller to fill.
    record.newSize = qint64(journalStatus.st_size);
    record.oldSize = qint64(fileStatus.st_size);
    errno = 0;
    record.newDigest = DigestOf(journal, 0, record.newSize);
    if (record.newDigest.isEmpty())
        return SystemReason(errno != 0 ? errno : EIO);
    if (const QString why = CopyRange(file, 0, journal, record.newSize, record.oldSize); !why.isEmpty())
        return why;
    // Taken from the copy in the journal, not from the file, so the digest describes the bytes
    // that would be put back.
    record.oldDigest = DigestOf(journal, record.newSize, record.oldSize);
    if (record.oldDigest.isEmpty())
        return SystemReason(errno != 0 ? errno : EIO);
    return {};
}

QString EndJournal(int journal, const WritingRecord& record)
{
    const QByteArray encoded = EncodeRecord(record);
    // A record of 300 bytes is followed by "000000000000012c"; the fixed width lets JournalRecord
    // find the length by counting back from the end.
    const QByteArray tail =
        encoded + QByteArray::number(encoded.size(), 16).rightJustified(kLengthDigits, '0') + kJournalEnd;
    const qint64 at = record.newSize + record.oldSize;
    // Cutting first drops whatever lay behind the old bytes, as the tail must end the file.
    // Success is reported after the sync, so the overwrite should wait for it.
    if (::ftruncate(journal, off_t(at)) != 0 || !WriteAt(journal, tail.constData(), tail.size(), at)
        || !SyncData(journal))
        return SystemReason(errno);
    return {};
}

QString ReadNewBytes(int journal, qint64 size, QByteArray& bytes)
{
    bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
    errno = 0;
    if (ReadAt(journal, bytes.data(), size, 0))
        return {};
    bytes.clear();
    return SystemReason(errno != 0 ? errno : EIO);
}

bool JournalRecord(int journal, WritingRecord& record)
{
    struct stat status {};
    const qint64 fixed = kLengthDigits + kJournalEnd.size();
    if (::fstat(journal, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < fixed)
        return false;
    QByteArray end(fixed, Qt::Uninitialized);
    if (!ReadAt(journal, end.data(), fixed, status.st_size - fixed) || !end.endsWith(kJournalEnd))
        return false;
    bool ok = false;
    const qint64 length = end.left(kLengthDigits).toLongLong(&ok, 16);
    // Checked before the buffer is made and before the position is reckoned, which would otherwise
    // fall below zero.
    if (!ok || length <= 0 || length > kMaxRecord || length > status.st_size - fixed)
        return false;
    QByteArray encoded(length, Qt::Uninitialized);
    WritingRecord read;
    // The parts must fill the file exactly: 100 new bytes, 40 old, a record of 300 and 34 fixed
    // bytes make 474, with the record at 140. Each size is held against the file's length first,
    // so that huge values cannot overflow the sum.
    if (!ReadAt(journal, encoded.data(), length, status.st_size - fixed - length) || !DecodeRecord(encoded, read)
        || read.newSize > status.st_size || read.oldSize > status.st_size
        || read.newSize + read.oldSize + length + fixed != status.st_size)
        return false;
    record = read;
    return true;
}

bool JournalHolds(int journal, const WritingRecord& record)
{
    WritingRecord held;
    // Reads both stored contents through, so it costs time with large files; the cheap comparison
    // of the records comes first. A failed read gives an empty digest, which does not match.
    return JournalRecord(journal, held) && held == record && DigestOf(journal, 0, record.newSize) == record.newDigest
           && DigestOf(journal, record.newSize, record.oldSize) == record.oldDigest;
}

FileState WholeState(int file, const struct stat& status, const WritingRecord& record)
{
    const qint64 size = qint64(status.st_size);
    // A length that fits neither content settles the matter without reading the file.
    if (size != record.newSize && size != record.oldSize)
        return FileState::Changed;
    const QByteArray digest = DigestOf(file, 0, size);
    // Where old and new contents are the same, the answer is New. An unreadable file gives an
    // empty digest and ends as Changed.
    if (size == record.newSize && digest == record.newDigest)
        return FileState::New;
    if (size == record.oldSize && digest == record.oldDigest)
        return FileState::Old;
    return FileState::Changed;
}

bool LeftBetween(int file, const struct stat& status, const WritingRecord& record, int journal)
{
    // The new bytes go over the old from the start; the file keeps the old
    // length until it is cut to the new one.
    const qint64 size = qint64(status.st_size);
    const qint64 agreeing = AgreeingStart(file, 0, journal, 0, std::min(size, record.newSize));
    // With 4 old bytes and 10 new ones, a break after 7 leaves a file of 7 that agree: max(4, 7)
    // fits. With 10 old and 6 new, a break after 4 leaves the length at 10.
    if (size != std::max(record.oldSize, agreeing))
        return false;
    const qint64 rest = size - agreeing;
    // Behind the agreeing part the old bytes must follow, compared at the same offset in the
    // journal's old copy. New bytes that happen to equal old ones only move the border, and an
    // empty rest passes.
    return AgreeingStart(file, agreeing, journal, record.newSize + agreeing, rest) == rest;
}

void ReadableAsFile(int journal, int file, const struct stat& status)
{
    // The administrator gives it the file's owner and group; anyone the
    // file's group where he is one of it.
    if (::fchown(journal, status.st_uid, status.st_gid) != 0) {
        // May fail too: the journal then keeps its own group, and the file's group gets a named
        // entry below.
        [[maybe_unused]] const int group = ::fchown(journal, uid_t(-1), status.st_gid);
    }
    struct stat own {};
    if (::fstat(journal, &own) != 0)
        return;
    // Who may read the file: by its mode, or its access list (every entry
    // but its owner's and others' within its mask).
    const QList<AclEntry> list = AccessListOf(file);
    // Without a mask entry nothing is held back. With one, a named user with read and write (6)
    // under a mask of write (2) cannot read: 6 & 2 & 4 is 0.
    quint16 mask = 7;
    for (const AclEntry& entry : list)
        mask = entry.tag == Mask ? entry.perm : mask;
    bool ownerReads = status.st_mode & S_IRUSR;
    bool groupReads = status.st_mode & S_IRGRP;
    const bool othersRead = status.st_mode & S_IROTH;
    QList<AclEntry> named;
    for (const AclEntry& entry : list) {
        // With a list, the mode's group bits show the mask, so the owning group's right is taken
        // from its own entry instead.
        if (entry.tag == UserObj)
            ownerReads = entry.perm & kRead;
        else if (entry.tag == GroupObj)
            groupReads = entry.perm & mask & kRead;
        else if ((entry.tag == User || entry.tag == Group) && (entry.perm & mask & kRead))
            named.append({entry.tag, kRead, entry.id});
    }
    // An owner or group the journal could not be given would lose its reading right, so it is
    // named in the list.
    if (ownerReads && status.st_uid != own.st_uid)
        named.append({User, kRead, quint32(status.st_uid)});
    if (groupReads && status.st_gid != own.st_gid)
        named.append({Group, kRead, quint32(status.st_gid)});
    bool ownGroupReads = groupReads && status.st_gid == own.st_gid;
    QList<AclEntry> entries;
    for (const AclEntry& entry : named) {
        // The journal's owner has read and write by the owner's entry, and its own group is served
        // by the group's entry, so neither is named again.
        if (entry.tag == User && entry.id == own.st_uid)
            continue;
        if (entry.tag == Group && entry.id == own.st_gid) {
            ownGroupReads = true;
            continue;
        }
        if (std::none_of(entries.cbegin(), entries.cend(),
                         [&](const AclEntry& e) { return e.tag == entry.tag && e.id == entry.id; }))
            entries.append(entry);
    }
    const mode_t mode = S_IRUSR | S_IWUSR | (ownGroupReads ? S_IRGRP : 0) | (othersRead ? S_IROTH : 0);
    if (!entries.isEmpty()) {
        // A list with named entries is valid only with these four beside them; the mask limits
        // named users and groups to reading.
        entries.append({UserObj, 6, kNoId});
        entries.append({GroupObj, quint16(ownGroupReads ? kRead : 0), kNoId});
        entries.append({Mask, kRead, kNoId});
        entries.append({Other, quint16(othersRead ? kRead : 0), kNoId});
        const QByteArray bytes = AccessListBytes(entries);
        if (::fsetxattr(journal, kAccessList.constData(), bytes.constData(), size_t(bytes.size()), 0) == 0)
            return;
    }
    // One the folder's default gave it goes.
    ::fremovexattr(journal, kAccessList.constData());
    ::fchmod(journal, mode);
}

} // namespace FileBytes
