#pragma once
#include <QByteArray>
#include <QString>

// Reading and writing whole files that someone else may have put in place:
// a file a setting or a document names is read only when it is a regular
// file no larger than a bound fitting its kind. Errors go to an optional
// text.
namespace FileBytes {

struct WritingRecord;

// What tells one state of a file from another: a change by any program
// changes one of these.
struct FileStamp {
    bool bExists = false;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file's stamp; false when it cannot be looked at. A missing file has
// a stamp, without bExists.
bool StampOf(const QString& path, FileStamp& stamp);

// How long before it was read a file must have been changed last for its
// stamp alone to tell a later change: file systems keep times as coarse as
// two seconds, and a change within the same tick may leave the same times.
inline constexpr qint64 kStampSettledNs = 3'000'000'000;
// The system's clock now, in the units of a stamp's times.
qint64 ClockNs();
// Whether the file at path is still as it was read at readAtNs with the
// given stamp, told by its stamp alone: the same stamp now, changed and
// modified last at least kStampSettledNs before the reading. False when
// only its bytes can tell.
bool StampShowsUnchanged(const QString& path, const FileStamp& stamp, qint64 readAtNs);

// The reason of a failed system call as the user reads it: the system's
// own texts are in the language of its locale, not the program's.
QString SystemReason(int error);
// The same after a failed call of Qt's, which leaves the system's error
// behind (errno cleared before the call); one that left none is told by
// sNone.
QString LastSystemReason(const QString& sNone = QStringLiteral("не удалось записать файл"));

// Puts the open file's written bytes on the disk; false (errno set) where
// the disk refused them. A file system that keeps nothing to put there
// (EINVAL, EROFS) refuses nothing.
bool SyncData(int fd);

// A size as a bound is told: in megabytes, kilobytes or bytes.
QString SizeText(qint64 bytes);

// The whole of a regular file of at most maxBytes; false (with the reason)
// when it cannot be opened, is no regular file (a pipe, a device, a folder)
// or is larger. Never waits for a writer to open a pipe; waits while a
// WholeFile writes the file in place, so that it is read old or new. A
// writing in place whose writer is gone is finished from its journal
// (told) where the file is as that writing left it and this process may
// write it; else the file is read whole: its old or new bytes, the new
// ones from the journal, or a file changed since as it is (told). The
// stamp, when asked for, is the file's as it was opened.
bool ReadRegular(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error, FileStamp* stamp = nullptr);
// A file that is there without a write permission for its owner: the
// program does not replace it, whoever runs it.
bool FileReadOnly(const QString& path);
// The file a write of path replaces, in its folder as the system finds it
// (links and ".." in folder names resolved by the system): a symbolic link
// is followed to the file it names, also one that does not exist yet, its
// relative text taken from the real folder the link lies in. A link in a
// folder where anybody may make entries and only their owners remove them
// (sticky, as the system's temporary folder) is followed only where it is
// this user's or the folder owner's, as the system's rule against planted
// links has it, whether the system keeps that rule or not: the path to
// such a link is given, and refusal says why.
QString WriteTarget(const QString& path, QString* refusal = nullptr);
// Why this process may not replace the file at path (a link followed):
// a link it does not follow (WriteTarget), no regular file, read-only
// (FileReadOnly), no right to write the file or its folder, a read-only
// disk; the places named. Empty when it may try.
QString ReplaceRefusal(const QString& path);
// Why nothing could be made in the folder, by the system's error: the
// folder named where it is missing or may not be written.
QString FolderReason(int error, const QString& folder);
// Why nothing can be written into the folder: the system's reason when a
// byte written into a new file there fails (a full disk, no right to
// write); empty when it can be.
QString FolderWriteProblem(const QString& folder);
// Why a lock file beside a file could not be taken: held by another
// process (sHeld) while it is there, else why it cannot be made.
QString LockFailure(const QString& lockPath, const QString& sHeld);

// The steps of a WholeFile's writing, for a test that stops a process at
// one of them. Named: the new bytes are ready to take the file's place (a
// file written in place is about to get them, their copy named beside it).
// Copying: a file written in place holds a part of the new bytes over the
// old ones (reached after each part but the last). Copied: it holds the
// new bytes, not yet cut to their length.
enum class WriteStep { Opened, Written, Named, Copying, Copied, Replaced };
using WriteStepHook = void (*)(WriteStep step, const QString& target);
void SetWriteStepHook(WriteStepHook hook);

// A file written whole or not at all: its bytes go to a temporary file in
// the same folder, which takes the file's place on Commit only when every
// byte reached the disk. A write that fails or falls short (a full disk, a
// file-size limit) keeps the old file and tells the system's reason; not
// committed, nothing is left behind. The temporary name is short, so that
// any name that fits its folder can be replaced, and tells the file it is
// for (TemporaryNames.h): one left by a process killed while it had a name
// is removed by the next writing of that file, while no process holds it.
// A file replaced keeps who may use it: the new file takes its owner,
// group, extended attributes (the access list among them) and mode before
// it takes its place, and the writing is refused, the file kept, where the
// system refuses one of them. A file with other names (hard links), or one
// whose owner or group this process may not give, gets the new bytes in
// place, so that those stay: once they are whole beside it and its room for
// them is reserved, under a lock its readers wait for, while a journal of
// the new and the old bytes lies beside it (InPlaceWriting.h), from which
// the next reading or writing finishes a writing a kill or a failing disk
// cut. One
// ReplaceRefusal refuses stays. A symbolic link has its target written.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool Open(QString* error);
    bool Write(const char* data, qsizetype size, QString* error);
    bool Write(const QByteArray& bytes, QString* error) { return Write(bytes.constData(), bytes.size(), error); }
    bool Commit(QString* error);

private:
    void Drop();
    bool OpenNamed(QString* error);
    // Gives the nameless temporary file a temporary name; false (errno set)
    // where it cannot.
    bool Name();
    bool CommitInPlace(QString* error);
    // Gives the complete journal of a writing in place a name of its own
    // beside the file open as file, each of whose temporary names begins
    // with prefix, and marks the file with its record.
    bool NameJournal(int file, const QByteArray& prefix, WritingRecord& record, QString* error);
    // Links the temporary file to name; 0 or the system's error.
    int LinkNamed(const QByteArray& name);

    QString m_refusal; // why its path is not written (WriteTarget)
    QString m_target;
    QByteArray m_folder;
    QByteArray m_prefix; // the temporary names of this file begin so
    QByteArray m_named;  // the temporary's name, once it has one
    int m_fd = -1;
    bool m_inPlace = false;
    FileStamp m_replaced; // the file the new bytes go into in place
};

// Whether the file at path, with this stamp now, is as a WholeFile of this
// process left it when it wrote it in place (it kept its inode).
bool LeftByWritingInPlace(const QString& path, const FileStamp& stamp);

// The bytes written as one WholeFile.
bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error);

// A name for a file beside path: path with suffix when that name fits the
// folder's limit on a name's length, else with the name cut short before
// the suffix (whole characters) so that it does.
QString SiblingName(const QString& path, const QString& suffix);

} // namespace FileBytes
