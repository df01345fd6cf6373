#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/stat.h>

// The journal of a writing in place: a file beside the file written that
// holds its new bytes, its old bytes and a record of both (their sizes and
// digests, the file and the name written through). From the record alone a
// reading tells whether the file holds the old bytes or the new ones
// whole; with the journal, whether it holds the new ones written over the
// old from the start, as a writing cut short leaves it. Anything else is a
// change made since by someone else.
namespace FileBytes {

struct WritingRecord {
    QByteArray name;    // the file's name the writer wrote through
    QByteArray journal; // the journal's name, in the folder of name
    quint64 device = 0;
    quint64 inode = 0;
    qint64 oldSize = 0;
    QByteArray oldDigest;
    qint64 newSize = 0;
    QByteArray newDigest;

    bool operator==(const WritingRecord&) const = default;
    QByteArray JournalPath() const;
    bool Of(const struct stat& file) const { return device == quint64(file.st_dev) && inode == quint64(file.st_ino); }
};

// The beginning of the names of the journals of the file of that inode in
// the folder: the same for every name of the file there.
QByteArray JournalPrefix(const QByteArray& folder, quint64 inode);

QByteArray EncodeRecord(const WritingRecord& record);
// False where the bytes are no record (damaged, or another program's).
bool DecodeRecord(const QByteArray& bytes, WritingRecord& record);

// The digest of the first size bytes of the open file, from offset at;
// empty where they cannot all be read.
QByteArray DigestOf(int fd, qint64 at, qint64 size);

// Copies size bytes of from, starting at fromAt, to to at toAt; the reason
// of a failure. A copy of more than one round calls between() after
// each round but the last.
QString CopyRange(int from, qint64 fromAt, int to, qint64 toAt, qint64 size, const std::function<void()>& between = {});

// Completes the journal, whose first newSize bytes are the new ones: the
// old bytes from the open file after them, then the record (whose digests
// and sizes it fills in); on the disk when it returns. The reason of a
// failure.
QString CompleteJournal(int journal, int file, WritingRecord& record);
// Puts the record with the journal's name changed in place of the one it
// ends with.
QString RenameInJournal(int journal, WritingRecord& record, const QByteArray& name);

// The record the journal ends with, its sizes adding up to the journal's;
// false where it ends with none.
bool JournalRecord(int journal, WritingRecord& record);
// Whether the journal holds the bytes its record names: the record given,
// and both byte runs of their digests.
bool JournalHolds(int journal, const WritingRecord& record);

// What a file holds, measured against a writing's record.
enum class FileState {
    Old,     // the old bytes: the writing had not touched it
    New,     // the new bytes: it was written whole
    Between, // the new bytes written over the old from the start
    Changed, // anything else: changed since by someone else
};
// The state of the open file with that status; Between only from the
// journal (-1: none, and so Changed where neither old nor new).
FileState StateOf(int file, const struct stat& status, const WritingRecord& record, int journal);

// Lets whoever may read the open file read the open journal, and nobody
// else: its group, mode and access list after the file's. Where the system
// takes no access list, the mode gives as much of that as it can.
void ReadableAsFile(int journal, int file, const struct stat& status);

} // namespace FileBytes
