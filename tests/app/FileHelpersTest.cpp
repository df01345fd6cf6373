/*
 * Runs the Commun file helpers on real files in a temporary folder. A test lays its files through
 * P(), calls a helper and compares the result with what is then on disk, and the FileFreeForWrite
 * tests also compare the messages caught by a RecordingMessageSink that is created before the
 * call. Those tests need a file that refuses writing or a second user, and skip themselves where
 * the process can have neither.
 */
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BoundedChild.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "app/FileHelpers.h"

// gtest builds a new fixture for each test, so names laid by one test are not seen by another. The
// assertion in SetUp keeps the body from running without a folder.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString P(const QString& name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

namespace {

// Makes a file that cannot be written: read-only, and for root (who writes
// read-only files) immutable. Undone at the end of the scope.
class LockedFile {
public:
    explicit LockedFile(const QString& path) : path_(path)
    {
        // The mode alone stops an ordinary user. Root still opens the file after this, and only
        // then is the immutable flag tried.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        if (Writable() && SetImmutable(true))
            immutable_ = true;
        // Probed again instead of relying on the ioctl's result: on a file system without the flag
        // root can still write, locked() is false and the test skips.
        locked_ = !Writable();
    }
    ~LockedFile()
    {
        // The flag has to go before the mode, since an immutable file refuses chmod, and also
        // refuses the deletion by which QTemporaryDir cleans up.
        if (immutable_)
            SetImmutable(false);
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bool locked() const { return locked_; }

private:
    bool Writable() const
    {
        // ReadWrite does not truncate, so the probe leaves the content that the test compares
        // later.
        QFile f(path_);
        return f.open(QIODevice::ReadWrite);
    }
    bool SetImmutable(bool on) const
    {
        // Read-only is enough for these ioctls, and an immutable file could not be opened for
        // writing to clear its flag.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Changes one bit of the flags just read and keeps the others. Had the reading failed, ok
        // is false and nothing is set.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    QString path_;
    bool immutable_ = false;
    bool locked_ = false;
};

} // namespace

TEST_F(FileHelpers, ExistenceTestsIgnoreCaseAndFindHiddenFiles)
{
    WriteFileBytes(P("Деталь.SLDPRT"), "x");
    WriteFileBytes(P(".hidden"), "x");
    QDir(dir.path()).mkdir("Sub");

    // Starts with a stale value, so a call that leaves it alone would show. What comes back is the
    // name as it is on disk, not as it was asked for.
    QString found = "old";
    EXPECT_TRUE(Commun::FileExists(P("деталь.sldprt"), &found));
    EXPECT_EQ(found, "Деталь.SLDPRT");
    EXPECT_TRUE(Commun::FileExists(P(".hidden")));
    EXPECT_TRUE(Commun::FileExists(P("*.sldprt"), &found));
    EXPECT_EQ(found, "Деталь.SLDPRT");
    // A folder is no file, and the miss empties found. The empty path below differs: it leaves
    // found as it was.
    EXPECT_FALSE(Commun::FileExists(P("Sub"), &found));
    EXPECT_EQ(found, "");
    found = "kept";
    EXPECT_FALSE(Commun::FileExists("", &found));
    EXPECT_EQ(found, "kept");

    EXPECT_TRUE(Commun::FolderExists(P("sub"), &found));
    EXPECT_EQ(found, "Sub");
    EXPECT_TRUE(Commun::FolderExists(P("Деталь.SLDPRT"))); // a plain file counts too
    EXPECT_TRUE(Commun::FolderExists(dir.path() + "/"));
    EXPECT_FALSE(Commun::FolderExists(P("none"), &found));
    EXPECT_EQ(found, "");
    EXPECT_FALSE(Commun::FolderExists(""));

    EXPECT_EQ(Commun::PathExistsCode(P("SUB")), 0);
    EXPECT_EQ(Commun::PathExistsCode(P("Деталь.sldprt")), 0);
    EXPECT_EQ(Commun::PathExistsCode(P("none")), 255);
}

TEST_F(FileHelpers, DeleteCreateAndRead)
{
    WriteFileBytes(P("a.TXT"), "x");
    // The name is matched without regard to case, and a file that is not there counts as deleted.
    EXPECT_TRUE(Commun::FileDelete(P("A.txt")));
    EXPECT_FALSE(QFile::exists(P("a.TXT")));
    EXPECT_TRUE(Commun::FileDelete(P("none")));

    WriteFileBytes(P("b.txt"), "content");
    EXPECT_TRUE(Commun::FileCreateEmpty(P("b.txt")));
    EXPECT_EQ(QFileInfo(P("b.txt")).size(), 0);
    EXPECT_FALSE(Commun::FileCreateEmpty(P("no/such/folder/c.txt")));

    WriteFileBytes(P("u16.txt"), QByteArray("\xFF\xFE\x1F\x04\x40\x04", 6)); // "Пр" with its mark
    WriteFileBytes(P("u16plain.txt"), QByteArray("\x1F\x04\x40\x04", 4));
    WriteFileBytes(P("u8.txt"), "\xEF\xBB\xBFПр");
    bool ok = false;
    // The bound of 6 is exactly the file's size with its mark, so a file that just fits is read.
    // The next test gives the same file a bound of 5 and gets nothing.
    EXPECT_EQ(Commun::TextFileRead(P("u16.txt"), 6, &ok), "Пр");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Commun::TextFileRead(P("u16plain.txt"), 100), "Пр");
    EXPECT_EQ(Commun::TextFileRead(P("u8.txt"), 100), "Пр");
    EXPECT_EQ(Commun::TextFileRead(P("none"), 100, &ok), "");
    EXPECT_FALSE(ok);
}

// A text file named from outside is read without waiting for a pipe's
// writer, and only up to the caller's bound.
TEST_F(FileHelpers, TextFileReadTakesNoPipeAndNothingOverItsBound)
{
    if (!InBoundedChild(30000))
        return;
    ASSERT_EQ(::mkfifo(QFile::encodeName(P("pipe.txt")).constData(), 0600), 0);
    WriteFileBytes(P("u16.txt"), QByteArray("\xFF\xFE\x1F\x04\x40\x04", 6));
    // The device reports no size and never ends, so a check of the size alone would not stop it.
    // The six-byte file is refused whole, not cut to 5.
    for (const QString& path : {P("pipe.txt"), QStringLiteral("/dev/zero"), P("u16.txt")}) {
        bool ok = true;
        EXPECT_EQ(Commun::TextFileRead(path, 5, &ok), "") << path.toStdString();
        EXPECT_FALSE(ok) << path.toStdString();
    }
}

TEST_F(FileHelpers, IsPictureFile)
{
    for (const char* name : {"logo.jpg", "logo.JPG", "a.b.png", "x.tiff", "y.rle"})
        WriteFileBytes(P(name), "x");
    // "pn" and "e" are only parts of png and rle, so a search for the extension inside a list of
    // them would fail here.
    for (const char* name : {"a.e", "a.pn", "README", "a.sldprt"})
        WriteFileBytes(P(name), "x");
    for (const char* name : {"logo.jpg", "logo.JPG", "a.b.png", "x.tiff", "y.rle"})
        EXPECT_TRUE(Commun::IsPictureFile(P(name))) << name;
    // missing.png was never written: the right extension without a file is not enough. The empty
    // name is passed as an empty string because P("") would give the folder.
    for (const char* name : {"a.e", "a.pn", "README", "a.sldprt", "missing.png", ""})
        EXPECT_FALSE(Commun::IsPictureFile(name[0] ? P(name) : QString())) << name;
}

TEST_F(FileHelpers, FoldersToListViewListsEverySubfolderInOrder)
{
    for (const char* name : {"Насос", "arm", "Zeta", ".git"})
        QDir(dir.path()).mkdir(name);
    WriteFileBytes(P("b-readme.txt"), "x"); // a file between the folders ends nothing
    const QString folder = dir.path() + "/";
    const QList<ListRow> rows = Commun::FoldersToListView(folder);
    QStringList texts;
    for (const ListRow& r : rows)
        texts << r.text;
    // Case is ignored (by character code Zeta would come before arm), Cyrillic follows Latin, and
    // the hidden .git is left out.
    EXPECT_EQ(texts, (QStringList{"arm", "Zeta", "Насос"}));
    EXPECT_EQ(rows[0].key, folder + "arm");
    EXPECT_EQ(rows[0].smallIcon, "folder_col");
}

TEST_F(FileHelpers, FreeForWriteNewPathTouchesNothing)
{
    RecordingMessageSink sink;
    WriteFileBytes(P("out.pdf.txt"), "user's notes");
    EXPECT_EQ(Commun::FileFreeForWrite(P("out.pdf")), P("out.pdf"));
    EXPECT_EQ(ReadFileBytes(P("out.pdf.txt")), "user's notes");
    // Hidden files are listed too, so a probe file left behind would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf.txt"});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FileHelpers, FreeForWriteInUnwritableFolderReports)
{
    RecordingMessageSink sink;
    const QString path = P("missing/out.pdf");
    EXPECT_EQ(Commun::FileFreeForWrite(path), "");
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Не могу записать файл" + CRLF + path + CRLF + "нет папки " + P("missing"));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
}

TEST_F(FileHelpers, FreeForWriteKeepsOldFileUntilTheNewOneIsInPlace)
{
    RecordingMessageSink sink;
    const QString path = P("out.pdf");
    WriteFileBytes(path, "old");
    ASSERT_EQ(Commun::FileFreeForWrite(path), path);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});

    // An export that fails half way leaves the old file as it was.
    {
        // Without commit() QSaveFile drops its temporary file at the end of the scope, as in an
        // export that fails.
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FileHelpers, FreeForWriteOfLockedFileAsksRetryOrCancel)
{
    const QString path = P("out.pdf");
    WriteFileBytes(path, "old");
    LockedFile lock(path);
    if (!lock.locked())
        GTEST_SKIP() << "cannot make an unwritable file here";

    RecordingMessageSink sink;
    // Retry must test the file again. It is still locked, so a second message comes, and Cancel
    // then ends with an empty path.
    sink.answers = {vbRetry, vbCancel};
    EXPECT_EQ(Commun::FileFreeForWrite(path), "");
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].prompt, "Не могу записать файл" + CRLF + path + CRLF + "файл только для чтения" + CRLF
                                           + CRLF + "Если файл открыт Вами или другим пользователем," + CRLF
                                           + "сначала закройте его" + CRLF + CRLF
                                           + "Или снимите выделение в окне ОстрелДок");
    EXPECT_EQ(sink.messages[0].style, vbRetryCancel + vbExclamation);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

// As a user who may not write a colleague's PDF in a shared folder, or the
// folder of a PDF he may write: one message, which names the file or the
// folder at fault, and no question to close a file no one holds.
TEST_F(FileHelpers, FreeForWriteAsAnotherUserNamesTheFileOrFolderAtFault)
{
    const QString shared = P("shared");
    const QString closed = P("closed");
    // In the first case the folder takes new entries but the file is closed to others; in the
    // second it is the other way round.
    const struct {
        QString path;
        QString cause;
    } cases[] = {
        {shared + "/colleague.pdf", "нет прав на запись в файл " + shared + "/colleague.pdf"},
        {closed + "/open.pdf", "нет прав на запись в папку " + closed},
    };
    // The temporary folder itself comes first, as QTemporaryDir makes it for its owner alone and
    // the other user could not pass through it. chmod sets the modes exactly, whatever the umask.
    for (const auto& [folder, mode] : {std::pair{dir.path(), 0755}, {shared, 0777}, {closed, 0755}}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
    }
    ASSERT_TRUE(WriteFileBytes(cases[0].path, "colleague's"));
    ASSERT_TRUE(WriteFileBytes(cases[1].path, "his own"));
    ASSERT_EQ(::chmod(QFile::encodeName(cases[1].path).constData(), 0666), 0);
    const bool ran = AsAnotherUser([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            RecordingMessageSink sink;
            // More answers than needed: a helper that asked to retry would go on and be caught by
            // the count of messages.
            sink.answers = {vbRetry, vbRetry, vbCancel};
            EXPECT_EQ(Commun::FileFreeForWrite(c.path), "");
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.messages[0].prompt, "Не могу записать файл" + CRLF + c.path + CRLF + c.cause);
            EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
        }
    });
    if (!ran)
        GTEST_SKIP() << "only the administrator may run checks as another user";
    EXPECT_EQ(ReadFileBytes(cases[0].path), "colleague's");
    EXPECT_EQ(ReadFileBytes(cases[1].path), "his own");
}
