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
// process removes it. A name the journal of a writing in place could take,
// held so, stops no writing in place.
TEST(TemporaryNames, AWriterNeverRunsOutOfNamesNorIsStoppedByWhatHoldsThem)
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

    // A name a journal of a writing in place could take, held by another
    // user: the writing goes on under another, and one killed is finished.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    const QString first = FirstJournalNameOf(path);
    ASSERT_TRUE(QDir().mkdir(first));
    ASSERT_TRUE(GiveTo(first, 4321, 4321));
    ASSERT_TRUE(AsAnotherUser([&] {
        write(path, "in place again");
        EXPECT_TRUE(KilledWhileWriting(FileBytes::WriteStep::Copied, QStringLiteral("Сборка.SLDASM"),
                                       [&] { FileBytes::WriteAtomically(path, "killed", nullptr); }));
        QByteArray bytes;
        EXPECT_TRUE(FileBytes::ReadRegular(second, 1024, bytes, nullptr));
        EXPECT_EQ(bytes, "killed");
    }));
    EXPECT_EQ(ReadFileBytes(path), "killed");
    expected.append(QFileInfo(first).fileName());
    expected.append(QFileInfo(second).fileName());
    expected.sort();
    EXPECT_EQ(Entries(folder), expected);
}
