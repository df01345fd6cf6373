#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "AccessLists.h"
#include "BoundedChild.h"
#include "ErrorOutput.h"
#include "KilledWriting.h"
#include "NamesBeside.h"
#include "SharedFolders.h"
#include "TestSupport.h"
#include "app/FileBytes.h"

namespace {

// The file's bytes as the program reads them.
QByteArray ReadThroughProgram(const QString& path, QString* error = nullptr)
{
    QByteArray bytes;
    return FileBytes::ReadRegular(path, 64 * 1024 * 1024, bytes, error) ? bytes : QByteArray("(not read)");
}

bool Link(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

// A writing in place (the file has a second name) killed at any step
// leaves the file whole at its name, or a whole copy of the new bytes
// beside it; the old file is longer than the new, so that new bytes over
// it that were not cut to their length show. The next reading, through
// either name, or the next writing, through the other name, finishes the
// writing from the copy first (a reading tells so); then the file is whole
// at both names and nothing is left beside it. A writing through the other
// name left the file's state to a later reading through the first one,
// which the copy would have put back.
TEST(InPlaceWriting, AKillAtAnyStepLeavesTheFileOrItsCopyWholeAndTheNextActFinishesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString path = folder + QStringLiteral("/document.json");
    const QString second = folder + QStringLiteral("/second.json");
    const QByteArray old(300 * 1024, 'o');
    const QByteArray fresh(100 * 1024, 'n');
    const QByteArray cut = fresh + old.mid(fresh.size());
    const struct {
        FileBytes::WriteStep step;
        QByteArray atName; // at the file's name after the kill
        bool copy;         // a copy of the new bytes beside it
    } cases[] = {
        {FileBytes::WriteStep::Opened, old, false},     {FileBytes::WriteStep::Written, old, false},
        {FileBytes::WriteStep::Named, old, true},       {FileBytes::WriteStep::Copied, cut, true},
        {FileBytes::WriteStep::Replaced, fresh, false},
    };
    for (const bool bNextWrites : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.step) << (bNextWrites ? ", then written" : ", then read"));
            QFile::remove(second);
            ASSERT_TRUE(WriteFileBytes(path, old));
            ASSERT_TRUE(Link(path, second));
            const QString copy = CopyBeside(path);
            ASSERT_TRUE(KilledWhileWriting(c.step, QStringLiteral("document.json"),
                                           [&] { FileBytes::WriteAtomically(path, fresh, nullptr); }));
            EXPECT_EQ(ReadFileBytes(second), c.atName);
            QStringList expected{QStringLiteral("document.json"), QStringLiteral("second.json")};
            if (c.copy) {
                EXPECT_EQ(ReadFileBytes(copy), fresh);
                expected.prepend(QFileInfo(copy).fileName());
            }
            EXPECT_EQ(Entries(folder), expected);

            ErrorOutput told;
            if (bNextWrites) {
                QString error;
                EXPECT_TRUE(FileBytes::WriteAtomically(second, "next", &error)) << error.toStdString();
                EXPECT_EQ(ReadThroughProgram(path), "next");
            } else {
                const QByteArray whole = c.copy ? fresh : c.atName;
                EXPECT_EQ(ReadThroughProgram(second), whole);
                EXPECT_EQ(ReadFileBytes(path), whole);
            }
            EXPECT_EQ(told.Text(),
                      c.copy ? QStringLiteral("Запись файла %1 была прервана; программа завершила её по копии нового "
                                              "содержимого %2.\n")
                                   .arg(path, copy)
                             : QString());
            EXPECT_EQ(Entries(folder), (QStringList{QStringLiteral("document.json"), QStringLiteral("second.json")}));
            EXPECT_TRUE(Xattr(path, "user.tovrin.writing").isEmpty());
        }
    }
}

// A reading while the file is written in place, its new bytes in but not
// yet cut to their length, waits for the writing and reads the file whole,
// through either of its names.
TEST(InPlaceWriting, AReadingWaitsForAWritingInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("instance.json"));
    const QString second = dir.filePath(QStringLiteral("second.json"));
    const QByteArray old(300 * 1024, 'o');
    const QByteArray fresh(100 * 1024, 'n');
    for (const QString& read : {path, second}) {
        SCOPED_TRACE(read.toStdString());
        QFile::remove(second);
        ASSERT_TRUE(WriteFileBytes(path, old));
        ASSERT_TRUE(Link(path, second));
        PausedWriting writing(FileBytes::WriteStep::Copied, QStringLiteral("instance.json"), 300,
                              [&] { FileBytes::WriteAtomically(path, fresh, nullptr); });
        ASSERT_TRUE(writing.Stopped());
        EXPECT_EQ(ReadThroughProgram(read), fresh);
        EXPECT_TRUE(writing.Ended());
    }
}

// What lies at the name of the copy beside a file whose writing in place
// was cut, read by user 65534: his own copy finishes the writing; where he
// may not write the file he reads his copy instead, told once; the file's
// owner's copy finishes it too (the owner may write it); another user's
// copy is not taken, the reading refused naming it; a copy made before the
// file (of another file that had its inode number), a folder or a link
// there are no copy: the file is read as it is. A copy older than the
// file's last change (someone wrote the file since) is done with: it goes,
// and the file is read as it is.
TEST(InPlaceWriting, OnlyACopyOfSomeoneWhoMayWriteTheFileFinishesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(SharedFolder(dir, QStringLiteral("shared"), 0777)).canonicalFilePath();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give files other owners";
    enum class Put { OwnCopy, CopyBeforeTheFile, FileWrittenSince, Folder, Link };
    const struct {
        const char* what;
        uid_t fileOwner;
        mode_t fileMode;
        Put put;
        uid_t copyOwner;
        QByteArray read; // empty: refused
        QByteArray left; // at the name afterwards
        bool copyStays;
    } cases[] = {
        {"his own copy", kAnotherUser, 0644, Put::OwnCopy, kAnotherUser, "new", "new", false},
        {"his own copy, the file read-only for him", kAnotherUser, 0444, Put::OwnCopy, kAnotherUser, "new", "cut",
         true},
        {"the file owner's copy", 4321, 0666, Put::OwnCopy, 4321, "new", "new", false},
        {"another user's copy", kAnotherUser, 0644, Put::OwnCopy, 4321, "", "cut", true},
        {"a copy made before the file", kAnotherUser, 0644, Put::CopyBeforeTheFile, kAnotherUser, "cut", "cut", true},
        {"his copy, the file written since", kAnotherUser, 0644, Put::FileWrittenSince, kAnotherUser, "cut", "cut",
         false},
        {"a folder", kAnotherUser, 0644, Put::Folder, kAnotherUser, "cut", "cut", true},
        {"a link to a file", kAnotherUser, 0644, Put::Link, kAnotherUser, "cut", "cut", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + QStringLiteral("/Деталь.SLDPRT");
        const QString early = folder + QStringLiteral("/early");
        if (c.put == Put::CopyBeforeTheFile) {
            ASSERT_TRUE(WriteFileBytes(early, "new"));
            usleep(20000);
        }
        QFile::remove(path);
        ASSERT_TRUE(WriteFileBytes(path, "cut"));
        if (!SetXattr(path, "user.tovrin.writing", QFile::encodeName(path)))
            GTEST_SKIP() << "no extended attributes here";
        const QString copy = CopyBeside(path);
        switch (c.put) {
        case Put::OwnCopy: ASSERT_TRUE(WriteFileBytes(copy, "new")); break;
        case Put::CopyBeforeTheFile: ASSERT_TRUE(QFile::rename(early, copy)); break;
        case Put::FileWrittenSince: {
            ASSERT_TRUE(WriteFileBytes(copy, "new"));
            const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 60, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0), 0);
            break;
        }
        case Put::Folder: ASSERT_TRUE(QDir().mkdir(copy)); break;
        case Put::Link: ASSERT_TRUE(QFile::link(path, copy)); break;
        }
        ASSERT_TRUE(GiveTo(path, c.fileOwner, c.fileOwner));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        ASSERT_TRUE(GiveTo(copy, c.copyOwner, c.copyOwner));
        ErrorOutput told;
        ASSERT_TRUE(AsAnotherUser([&] {
            for (int reading = 0; reading < 2; ++reading) {
                QString error;
                EXPECT_EQ(ReadThroughProgram(path, &error), c.read.isEmpty() ? "(not read)" : c.read);
                EXPECT_EQ(error, c.read.isEmpty() ? QStringLiteral("запись файла была прервана, а копию его нового "
                                                                   "содержимого %1 оставил другой пользователь")
                                                        .arg(copy)
                                                  : QString());
            }
        }));
        const QString text = told.Text();
        EXPECT_EQ(ReadFileBytes(path), c.left);
        EXPECT_EQ(QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(), c.copyStays);
        // The mark that leads to the copy goes with it.
        EXPECT_EQ(!Xattr(path, "user.tovrin.writing").isEmpty(), c.copyStays);
        if (c.put == Put::OwnCopy && c.read == "new") {
            EXPECT_EQ(text.count(u'\n'), 1) << text.toStdString();
            EXPECT_TRUE(text.contains(copy)) << text.toStdString();
        } else {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        }
        QFile::remove(copy);
        QDir(copy).removeRecursively();
    }
}
