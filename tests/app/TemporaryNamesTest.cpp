#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "BoundedChild.h"
#include "KilledWriting.h"
#include "NamesBeside.h"
#include "SharedFolders.h"
#include "TestSupport.h"
#include "app/FileBytes.h"

// A writer's numbered temporary names beside a file, every one held by an
// entry it may not remove (folders, another user's links and his files in
// a folder where only an entry's owner removes it), refused every save of
// the file with «File exists»: user 65534 still makes the file, replaces
// it and writes it in place (it has a second name), under names of his
// own, and leaves nothing of his beside it. One killed after naming its
// temporary file leaves it, and the next writing of the file in another
// process removes it. Where the name of the copy beside a file written in
// place is held so, the writing is refused naming it.
TEST(TemporaryNames, AWriterNeverRunsOutOfNamesAndNamesWhatBlocksItsCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(SharedFolder(dir, QStringLiteral("sticky"), 01777)).canonicalFilePath();
    const QString path = folder + QStringLiteral("/Сборка.SLDASM");
    const QString second = folder + QStringLiteral("/Вторая.SLDASM");
    for (int slot = 0; slot < 32; ++slot) {
        const QString name = TemporarySlotOf(path, slot);
        if (slot < 10)
            ASSERT_TRUE(QDir().mkdir(name));
        else if (slot < 20)
            ASSERT_TRUE(QFile::link(QStringLiteral("/nowhere"), name));
        else
            ASSERT_TRUE(WriteFileBytes(name, "his leftover"));
        if (!GiveTo(name, 4321, 4321))
            GTEST_SKIP() << "only the administrator may give files other owners";
    }
    const QStringList blockers = Entries(folder);
    const auto write = [](const QString& name, const QByteArray& bytes) {
        QString error;
        EXPECT_TRUE(FileBytes::WriteAtomically(name, bytes, &error)) << error.toStdString();
    };
    ASSERT_TRUE(AsAnotherUser([&] {
        write(path, "made");
        write(path, "replaced");
        EXPECT_EQ(ReadFileBytes(path), "replaced");
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
        write(path, "in place");
        EXPECT_EQ(ReadFileBytes(second), "in place");
        EXPECT_TRUE(QFile::remove(second));
    }));
    QStringList expected = blockers;
    expected.append(QFileInfo(path).fileName());
    expected.sort();
    EXPECT_EQ(Entries(folder), expected);

    ASSERT_TRUE(AsAnotherUser([&] {
        EXPECT_TRUE(KilledWhileWriting(FileBytes::WriteStep::Named, QStringLiteral("Сборка.SLDASM"),
                                       [&] { FileBytes::WriteAtomically(path, "killed", nullptr); }));
    }));
    EXPECT_EQ(ReadFileBytes(path), "in place");
    const QStringList leftovers = Entries(folder).filter(QFileInfo(TemporaryPrefixOf(path)).fileName() + u'x');
    EXPECT_EQ(leftovers.size(), 1);
    ASSERT_TRUE(AsAnotherUser([&] { write(path, "next"); }));
    EXPECT_EQ(ReadFileBytes(path), "next");
    EXPECT_EQ(Entries(folder), expected);

    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    const QString copy = CopyBeside(path);
    ASSERT_TRUE(QDir().mkdir(copy));
    ASSERT_TRUE(GiveTo(copy, 4321, 4321));
    ASSERT_TRUE(AsAnotherUser([&] {
        QString error;
        EXPECT_FALSE(FileBytes::WriteAtomically(path, "blocked", &error));
        EXPECT_EQ(
            error,
            QStringLiteral("на месте копии нового содержимого %1 лежит то, что программа не может убрать").arg(copy));
    }));
    EXPECT_EQ(ReadFileBytes(second), "next");
    expected.append(QFileInfo(copy).fileName());
    expected.append(QFileInfo(second).fileName());
    expected.sort();
    EXPECT_EQ(Entries(folder), expected);
}
