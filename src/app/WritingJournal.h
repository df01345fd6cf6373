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

// Room for size bytes in the open file before the first of them goes in,
// so that a full disk or quota leaves its bytes as they are; the reason of
// a failure. A file system that reserves nothing has nothing to do.
QString Reserve(int fd, qint64 size);
// The size bytes at the start of from written over the start of the open
// file to, which is then cut to them and put on the disk; the reason of a
// failure. A copy of more than one round calls between() after each round
// but the last, copied() once all are in and the file is not cut yet.
QString WriteOver(int from, int to, qint64 size, const std::function<void()>& between = {},
                  const std::function<void()>& copied = {});

// Puts after the journal's first bytes, the new ones, the old bytes from
// the open file, and fills in the record's file, sizes and digests; the
// record itself is written by EndJournal. The reason of a failure.
QString CompleteJournal(int journal, int file, WritingRecord& record);
// Ends the complete journal with the record (in place of one it ended
// with), on the disk when it returns; the reason of a failure.
QString EndJournal(int journal, const WritingRecord& record);
// The journal's new bytes, its first size; the reason of a failure.
QString ReadNewBytes(int journal, qint64 size, QByteArray& bytes);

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
// Whether the open file with that status holds the old or the new bytes
// whole, as the record's digests tell; Changed for anything else.
FileState WholeState(int file, const struct stat& status, const WritingRecord& record);
// Whether it holds the new bytes written over the old from the start, as
// the journal, which holds what the record names, tells.
bool LeftBetween(int file, const struct stat& status, const WritingRecord& record, int journal);

// Lets whoever may read the open file read the open journal, and nobody
// else: its group, mode and access list after the file's. Where the system
// takes no access list, the mode gives as much of that as it can.
void ReadableAsFile(int journal, int file, const struct stat& status);

} // namespace FileBytes
