#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/FileBytes.h"

// A file is read whole and takes no more memory than its size: a large
// read buffer per file made every document read cost the limit's pages.
TEST(FileBytes, ReadsExactlyTheFilesBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(70000), qsizetype(3 * 1024 * 1024 + 7)}) {
        SCOPED_TRACE(size);
        QByteArray content(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 26);
        const QString path = dir.filePath(QStringLiteral("f%1.bin").arg(size));
        ASSERT_TRUE(FileBytes::WriteAtomically(path, content, nullptr));
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(FileBytes::ReadRegular(path, 4 * 1024 * 1024, bytes, &error)) << error.toStdString();
        EXPECT_EQ(bytes, content);
        EXPECT_LE(bytes.capacity(), size + 64);
    }
}

// A file longer than its size says (the system's own files say 0) is read
// on to its end, still within the bound.
TEST(FileBytes, AFileLongerThanItsSizeIsReadToItsEnd)
{
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(FileBytes::ReadRegular(QStringLiteral("/proc/self/status"), 1024 * 1024, bytes, &error))
        << error.toStdString();
    EXPECT_TRUE(bytes.startsWith("Name:"));
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(FileBytes::ReadRegular(QStringLiteral("/proc/self/status"), 16, bytes, &error));
    EXPECT_EQ(error, QStringLiteral("larger than 0 MiB"));
    EXPECT_TRUE(bytes.isEmpty());
}

// A read that fails is a failure, not the file's end: the process's own
// memory, read from address 0, answers with an error.
TEST(FileBytes, AFailedReadIsNoFileEnd)
{
    QByteArray bytes = "earlier";
    QString error;
    EXPECT_FALSE(FileBytes::ReadRegular(QStringLiteral("/proc/self/mem"), 1024 * 1024, bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(bytes.isEmpty());
}

// A pipe or a device is refused without waiting for a writer or reading on
// without end, and a file one byte over the caller's bound is refused.
TEST(FileBytes, OnlyRegularFilesWithinTheBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr qint64 kBound = 1024 * 1024;
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString atBound = dir.filePath(QStringLiteral("at.bin"));
    const QString overBound = dir.filePath(QStringLiteral("over.bin"));
    ASSERT_TRUE(FileBytes::WriteAtomically(atBound, QByteArray(kBound, 'a'), nullptr));
    ASSERT_TRUE(FileBytes::WriteAtomically(overBound, QByteArray(kBound + 1, 'a'), nullptr));
    const struct {
        QString path;
        bool read;
        const char* message;
    } cases[] = {
        {fifo, false, "not a regular file"},
        {QStringLiteral("/dev/zero"), false, "not a regular file"},
        {dir.path(), false, "not a regular file"},
        {overBound, false, "larger than 1 MiB"},
        {atBound, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes;
        QString error;
        EXPECT_EQ(FileBytes::ReadRegular(c.path, kBound, bytes, &error), c.read);
        EXPECT_EQ(error, QString::fromLatin1(c.message));
        EXPECT_EQ(bytes.size(), c.read ? kBound : 0);
    }
}

// A file is replaced as its owner set it up, or not at all: without the
// owner's write permission nobody replaces it, not even an administrator.
TEST(FileBytes, AReplacedFileKeepsItsModeAndOwnerAndAReadOnlyOneStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        mode_t mode;
        bool replaced;
    } cases[] = {{0644, true},  {0640, true},  {0600, true},  {0660, true}, {0755, true},
                 {0444, false}, {0400, false}, {0555, false}, {0466, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString path = dir.filePath(QStringLiteral("f%1").arg(c.mode, 0, 8));
        ASSERT_TRUE(FileBytes::WriteAtomically(path, "old", nullptr));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
        // Another owner where the test may give one.
        const bool bOwnerGiven = ::geteuid() == 0 && ::chown(name.constData(), 4321, 4322) == 0;
        QString error;
        EXPECT_EQ(FileBytes::WriteAtomically(path, "new", &error), c.replaced);
        EXPECT_EQ(error, c.replaced ? QString() : QStringLiteral("the file is read-only"));
        QByteArray bytes;
        ASSERT_TRUE(FileBytes::ReadRegular(path, 1024, bytes, nullptr));
        EXPECT_EQ(bytes, c.replaced ? QByteArray("new") : QByteArray("old"));
        struct stat status {};
        ASSERT_EQ(::stat(name.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        if (bOwnerGiven) {
            EXPECT_EQ(status.st_uid, 4321u);
            EXPECT_EQ(status.st_gid, 4322u);
        }
    }
    EXPECT_TRUE(FileBytes::FileReadOnly(dir.filePath(QStringLiteral("f444"))));
    EXPECT_FALSE(FileBytes::FileReadOnly(dir.filePath(QStringLiteral("f640"))));
    EXPECT_FALSE(FileBytes::FileReadOnly(dir.filePath(QStringLiteral("absent"))));
    // Nothing but the files is left (no temporary ones).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), std::size(cases));
}
