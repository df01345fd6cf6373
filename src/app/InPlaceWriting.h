#pragma once
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// A file written in place (one with other names, or a colleague's) is cut
// for a moment: its new bytes go over the old ones. So that neither a
// reader nor a kill ever leaves it so, the writer holds it under a lock
// that readers wait for, and a whole copy of the new bytes lies beside it,
// under a name every reader and writer of the file finds, until the file
// holds them; whoever finds that copy next finishes the writing from it.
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
// place. Another process's lock against it is waited for, a bounded time;
// false (errno EBUSY) when it is held that long. Where the file system
// keeps no such locks there is none to wait for.
bool LockWholeFile(int fd, short type);

// The copy of the new bytes beside the file of that inode whose temporary
// names begin with prefix.
QByteArray CopyBesideName(const QByteArray& prefix, ino_t inode);

// The extended attribute that marks a file while it is written in place:
// it holds the name its writer wrote it through, beside which the copy
// lies, so that a reader or writer through any other name of the file
// finds the copy too. It is none of the file's own attributes.
extern const char kWritingMark[];
// Marks the open file so; false (errno set) where the mark cannot be given
// though its file system keeps such marks.
bool MarkWriting(int fd, const QByteArray& name);
// Takes the mark from the open file, or else from the file at path.
void UnmarkWriting(int fd, const QByteArray& path);

// What lies at the name of the copy beside a file.
enum class CopyBeside {
    None,     // nothing, or something that is no such copy
    Ours,     // a copy the writing may be finished from: this user's, the
              // administrator's or the file's owner's, each of whom may write
              // the file
    Foreign,  // another user's copy
    Outdated, // one the file was written over since (FindCopyBeside takes
              // it away where it may and answers None)
};
// What lies at copy beside the file at name with that status.
CopyBeside CopyBesideOf(const QByteArray& copy, const QByteArray& name, const struct stat& file);

// The copy beside the file with that status that a killed writing left:
// what it is, its name (copy) and the name of the file it lies beside
// (name). The file is the open fd, opened by path, or where fd is -1 the
// file at path, whose links are followed already. A mark whose copy is
// gone is taken away.
CopyBeside FindCopyBeside(int fd, const QByteArray& path, const struct stat& file, QByteArray& name, QByteArray& copy);

// Copies the first size bytes of the copy from over those of the file to;
// the reason of a failure.
QString CopyBytes(int from, int to, off_t size);
// Cuts the file to to size bytes and puts it on the disk; the reason of a
// failure.
QString CutAndSync(int to, off_t size, int copy);
// Sets the copy's modification time ahead of now, before each change of
// the file written from it, so that a file changed later than its copy was
// changed by someone else (CopyBesideOf). Where the copy is not this
// user's, the time stays.
void KeepAhead(int copy);

// What finishing an interrupted writing came to.
enum class Finishing {
    Finished, // the file holds the copy's bytes (or another file took its
              // name meanwhile)
    NoRight,  // this process may not write the file: the copy stays
    Failed,   // the file could not take them (the reason given)
};
// Finishes the writing in place of the file at name (its status as looked
// at) from the copy beside it, under the file's lock, removes the copy and
// tells the user.
Finishing FinishFromCopy(const QByteArray& name, const struct stat& file, const QByteArray& copy, QString* reason);

// Why a file cannot be read whose writing was interrupted, where its copy
// cannot be read either.
QString CopyUnread(const QByteArray& copy, int error);

// Tells the user what the program did to a file on its own: in the
// program's log and on the error output.
void TellAboutFile(const QString& text);

} // namespace FileBytes
