#pragma once
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include "app/WritingJournal.h"

// A file written in place (one with other names, or a colleague's) is cut
// for a moment: its new bytes go over the old ones. So that neither a
// reader nor a kill ever leaves it so, the writer holds it under a lock
// that readers wait for, and a journal of the writing (WritingJournal.h)
// lies beside it until the file holds the new bytes. The lock dies with its
// writer: a journal found under the lock is a writing nobody finishes but
// the next reader or writer who may write the file, and only where the file
// is exactly as that writing left it; whoever may only read it reads it
// whole. The file is marked with the journal's record, so that every name
// of the file finds it, and only someone who may write the file can have
// recorded it; where the file system keeps no marks, the journal is looked
// for beside the name and taken only from someone who may write the file.
namespace FileBytes {

// An open file, closed when this goes.
struct OpenedFile {
    explicit OpenedFile(int file) : fd(file) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();
    int fd;
};

// A lock over the whole open file, of this opening alone (not the
// process's): F_RDLCK while it is read, F_WRLCK while it is written in
// place. Another process's lock against it (taken so, or as a POSIX record
// lock; not with flock) is waited for, a bounded time; false (errno EBUSY)
// when it is held that long. Where the file system keeps no such locks
// there is none to wait for.
bool LockWholeFile(int fd, short type);

// The extended attribute that marks a file while it is written in place:
// it holds the writing's record. It is none of the file's own attributes.
extern const char kWritingMark[];
enum class Marking { Marked, NoMarks, Failed };
// Marks the open file with the record; Failed (errno set) where the mark
// cannot be given though its file system keeps such marks.
Marking MarkWriting(int fd, const WritingRecord& record);
// Takes the mark from the open file, or else from the file at path.
void UnmarkWriting(int fd, const QByteArray& path);

// A writing in place its writer did not finish, as found on the file or
// beside it.
struct Unfinished {
    WritingRecord record;
    bool bMarked = false; // by the file's mark; else found beside its name
};
// Finds it for the file with that status: open as fd, or at path (links
// followed) where fd is -1. Sure only under the file's lock, which its
// writer holds while it writes.
bool FindUnfinished(int fd, const QByteArray& path, const struct stat& file, Unfinished& found);

// What finishing an unfinished writing came to.
enum class Finishing {
    Finished, // nothing is left to finish: the file is whole (the new
              // bytes, or left as it was where it was changed since, told)
    NoRight,  // this process may not write the file, or not read its
              // journal: nothing changed
    Failed,   // the file could not take the new bytes (the reason given)
};
// Finishes, under the file's lock, the writing of the file at path (links
// followed; its status as looked at): only where the file holds exactly
// the old bytes, or the new ones over the old from the start, and the
// journal is the record's.
Finishing FinishWriting(const QByteArray& path, const struct stat& file, QString* reason);

// Where a reading that may not finish the writing finds the file whole.
enum class WholeIn { File, Journal, Nowhere };
// The file open as fd: in itself (its old or new bytes, or changed since),
// or in the journal's first newSize bytes (the journal open as journal,
// the caller's to close); Nowhere, with the reason, where neither is whole
// and readable.
WholeIn WhereWhole(int fd, const struct stat& file, const Unfinished& found, int& journal, QString* reason);

// Tells the user what the program did to a file on its own, or found: in
// the program's log and on the error output.
void TellAboutFile(const QString& text);

} // namespace FileBytes
