#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/cadhost/FileBytes.h"

using namespace cadhost;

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
        ASSERT_TRUE(WriteFileAtomically(path, content, nullptr));
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(ReadWholeFile(path, bytes, &error)) << error.toStdString();
        EXPECT_EQ(bytes, content);
        EXPECT_LE(bytes.capacity(), size + 64);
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
        ASSERT_TRUE(WriteFileAtomically(path, "old", nullptr));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
        // Another owner where the test may give one.
        const bool bOwnerGiven = ::geteuid() == 0 && ::chown(name.constData(), 4321, 4322) == 0;
        QString error;
        EXPECT_EQ(WriteFileAtomically(path, "new", &error), c.replaced);
        EXPECT_EQ(error, c.replaced ? QString() : QStringLiteral("the file is read-only"));
        QByteArray bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes, nullptr));
        EXPECT_EQ(bytes, c.replaced ? QByteArray("new") : QByteArray("old"));
        struct stat status {};
        ASSERT_EQ(::stat(name.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        if (bOwnerGiven) {
            EXPECT_EQ(status.st_uid, 4321u);
            EXPECT_EQ(status.st_gid, 4322u);
        }
    }
    EXPECT_TRUE(FileReadOnly(dir.filePath(QStringLiteral("f444"))));
    EXPECT_FALSE(FileReadOnly(dir.filePath(QStringLiteral("f640"))));
    EXPECT_FALSE(FileReadOnly(dir.filePath(QStringLiteral("absent"))));
    // Nothing but the files is left (no temporary ones).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), std::size(cases));
}
