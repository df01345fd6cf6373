#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "AccessLists.h"
#include "BoundedChild.h"
#include "KilledWriting.h"
#include "SharedFolders.h"
#include "TestSupport.h"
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
    EXPECT_EQ(error, QStringLiteral("файл больше 16 байт"));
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
        {fifo, false, "не обычный файл (папка, канал или устройство)"},
        {QStringLiteral("/dev/zero"), false, "не обычный файл (папка, канал или устройство)"},
        {dir.path(), false, "не обычный файл (папка, канал или устройство)"},
        {overBound, false, "файл больше 1 МБ"},
        {atBound, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes;
        QString error;
        EXPECT_EQ(FileBytes::ReadRegular(c.path, kBound, bytes, &error), c.read);
        EXPECT_EQ(error, QString::fromUtf8(c.message));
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
        EXPECT_EQ(error, c.replaced ? QString() : QStringLiteral("файл только для чтения"));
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

// A user replaces only what the system lets him write, as an opening for
// writing would: a colleague's file in a shared folder stays his, bytes,
// inode and owner, where the folder alone would let it be replaced. A
// link is written through, also one whose file does not exist yet; what
// is no regular file is refused, behind a link too.
TEST(FileBytes, AsAnotherUserOnlyWhatHeMayWriteIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("shared"));
    const QString closed = dir.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(closed));
    const auto at = [&](const QString& name) { return QFile::encodeName(shared + u'/' + name); };
    const auto own = [](const QByteArray& name) { return ::chown(name.constData(), kAnotherUser, kAnotherGroup) == 0; };
    for (const auto& [folder, mode] : {std::pair{dir.path(), 0755}, {shared, 0777}, {closed, 0755}})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
    ASSERT_TRUE(FileBytes::WriteAtomically(shared + QStringLiteral("/colleague.json"), "old", nullptr));
    ASSERT_TRUE(FileBytes::WriteAtomically(shared + QStringLiteral("/colleague-open.json"), "old", nullptr));
    ASSERT_EQ(::chmod(at(QStringLiteral("colleague-open.json")).constData(), 0666), 0);
    ASSERT_TRUE(FileBytes::WriteAtomically(shared + QStringLiteral("/own.json"), "old", nullptr));
    ASSERT_TRUE(own(at(QStringLiteral("own.json"))));
    ASSERT_TRUE(FileBytes::WriteAtomically(shared + QStringLiteral("/linked.json"), "old", nullptr));
    ASSERT_TRUE(own(at(QStringLiteral("linked.json"))));
    ASSERT_EQ(::mkfifo(at(QStringLiteral("pipe.json")).constData(), 0666), 0);
    ASSERT_EQ(::chmod(at(QStringLiteral("pipe.json")).constData(), 0666), 0);
    ASSERT_EQ(::symlink("made-by-link.json", at(QStringLiteral("dangling.json")).constData()), 0);
    ASSERT_EQ(::symlink("linked.json", at(QStringLiteral("to-file.json")).constData()), 0);
    ASSERT_EQ(::symlink("pipe.json", at(QStringLiteral("to-pipe.json")).constData()), 0);
    const QString inClosed = closed + QStringLiteral("/open.json");
    ASSERT_TRUE(FileBytes::WriteAtomically(inClosed, "old", nullptr));
    ASSERT_EQ(::chmod(QFile::encodeName(inClosed).constData(), 0666), 0);

    const QString kNotRegular = QStringLiteral("не обычный файл (папка, канал или устройство)");
    const struct {
        QString path;    // written
        QString written; // the file its bytes go to; empty where refused
        QString error;
    } cases[] = {
        {shared + QStringLiteral("/colleague.json"),
         {},
         QStringLiteral("нет прав на запись в файл ") + shared + QStringLiteral("/colleague.json")},
        {inClosed, {}, QStringLiteral("нет прав на запись в папку ") + closed},
        {shared + QStringLiteral("/pipe.json"), {}, kNotRegular},
        {shared + QStringLiteral("/to-pipe.json"), {}, kNotRegular},
        {shared + QStringLiteral("/own.json"), shared + QStringLiteral("/own.json"), {}},
        {shared + QStringLiteral("/colleague-open.json"), shared + QStringLiteral("/colleague-open.json"), {}},
        {shared + QStringLiteral("/to-file.json"), shared + QStringLiteral("/linked.json"), {}},
        {shared + QStringLiteral("/dangling.json"), shared + QStringLiteral("/made-by-link.json"), {}},
    };
    struct stat before[std::size(cases)]{};
    for (size_t i = 0; i < std::size(cases); ++i)
        ::lstat(QFile::encodeName(cases[i].path).constData(), &before[i]);
    const QStringList sharedBefore =
        QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    const bool ran = AsAnotherUser([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            QString error;
            EXPECT_EQ(FileBytes::WriteAtomically(c.path, "new", &error), c.error.isEmpty());
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(FileBytes::ReplaceRefusal(c.path), c.error.isEmpty() ? QString() : c.error);
        }
    });
    if (!ran)
        GTEST_SKIP() << "only the administrator may run checks as another user";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.path.toStdString());
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(c.path).constData(), &after), 0);
        // The name stays what it was: a link a link, a pipe a pipe.
        EXPECT_EQ(after.st_mode & S_IFMT, before[i].st_mode & S_IFMT);
        if (c.written.isEmpty()) {
            EXPECT_EQ(after.st_ino, before[i].st_ino);
            EXPECT_EQ(after.st_uid, before[i].st_uid);
            if (S_ISREG(after.st_mode)) {
                EXPECT_EQ(ReadFileBytes(c.path), "old");
            }
        } else {
            EXPECT_EQ(ReadFileBytes(c.written), "new");
        }
    }
    // The colleague's open file keeps its mode; the new file made through
    // the link is the only file added, and no temporary one is left.
    struct stat open {};
    ASSERT_EQ(::stat(at(QStringLiteral("colleague-open.json")).constData(), &open), 0);
    EXPECT_EQ(open.st_mode & 07777, 0666u);
    QStringList expected = sharedBefore;
    expected.append(QStringLiteral("made-by-link.json"));
    expected.sort();
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), expected);
    EXPECT_EQ(QDir(closed).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("open.json")});
}

// A file replaced keeps who may use it, as getfacl shows it: the named
// users and groups of its access list, its mask in the group bits, its
// owner, group and mode, and its other extended attributes, whether the
// administrator or its owner saves it. A file with no access list gets
// none from its folder's default. The new file took the old one's place
// whole (another inode).
TEST(FileBytes, AReplacedFileKeepsWhoMayUseIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = SharedFolder(dir, QStringLiteral("shared"), 0777);
    if (!SetFacl({QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("u:4321:r"), folder}))
        GTEST_SKIP() << "no access lists here (setfacl from the package acl, a file system that keeps them)";
    const struct {
        const char* name;
        mode_t mode;
        const char* entries; // none: the list removed
    } files[] = {
        {"Деталь.SLDPRT", 0600, "u:65534:rw,u:4321:r"},
        {"Деталь.STEP", 0640, "g:4322:rw,m::r"},
        {"Чертеж.SLDDRW", 0644, nullptr},
    };
    for (const bool bAsOwner : {false, true}) {
        SCOPED_TRACE(bAsOwner ? "saved by its owner" : "saved by the administrator");
        const uid_t owner = bAsOwner ? kAnotherUser : 4321;
        const gid_t group = bAsOwner ? kAnotherGroup : 4322;
        QStringList acls;
        QList<FileFacts> facts;
        for (const auto& f : files) {
            const QString path = folder + u'/' + QString::fromUtf8(f.name);
            ASSERT_TRUE(WriteFileBytes(path, "old"));
            ASSERT_TRUE(GiveTo(path, owner, group));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), f.mode), 0);
            ASSERT_TRUE(SetFacl({QStringLiteral("-b"), path}));
            if (f.entries) {
                ASSERT_TRUE(SetFacl({QStringLiteral("-m"), QString::fromUtf8(f.entries), path}));
            }
            ASSERT_TRUE(SetXattr(path, "user.tovrin.check", "Проверено"));
            acls.append(Facl(path));
            facts.append(FactsOf(path));
        }
        const auto save = [&] {
            for (const auto& f : files) {
                QString error;
                EXPECT_TRUE(FileBytes::WriteAtomically(folder + u'/' + QString::fromUtf8(f.name), "new", &error))
                    << f.name << ": " << error.toStdString();
            }
        };
        if (!bAsOwner)
            save();
        else if (!AsAnotherUser(save))
            continue;
        for (qsizetype i = 0; i < qsizetype(std::size(files)); ++i) {
            const QString path = folder + u'/' + QString::fromUtf8(files[i].name);
            SCOPED_TRACE(files[i].name);
            EXPECT_EQ(ReadFileBytes(path), "new");
            EXPECT_EQ(Facl(path), acls[i]);
            FileFacts now = FactsOf(path);
            EXPECT_NE(now.inode, facts[i].inode);
            now.inode = facts[i].inode;
            EXPECT_EQ(now, facts[i]);
            EXPECT_EQ(QString::fromUtf8(Xattr(path, "user.tovrin.check")), QStringLiteral("Проверено"));
        }
        EXPECT_EQ(Entries(folder).size(), qsizetype(std::size(files)));
    }
}

// A file whose extended attribute the new file may not take is kept as it
// was, and the writing says which: here one only the administrator may
// give, on a file its owner saves.
TEST(FileBytes, AFileThatWouldLoseAnAttributeIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = SharedFolder(dir, QStringLiteral("shared"), 0777);
    const QString path = folder + QStringLiteral("/Деталь.SLDPRT");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    if (!GiveTo(path, kAnotherUser, kAnotherGroup))
        GTEST_SKIP() << "only the administrator may give a file another owner";
    // A file capability (revision 2): no capability, none inherited.
    QByteArray capability(20, '\0');
    capability[3] = 0x02;
    ASSERT_TRUE(SetXattr(path, "security.capability", capability));
    const FileFacts before = FactsOf(path);
    const bool ran = AsAnotherUser([&] {
        QString error;
        EXPECT_FALSE(FileBytes::WriteAtomically(path, "new", &error));
        EXPECT_EQ(error, QStringLiteral("файл потерял бы расширенный атрибут «security.capability»: нет доступа"));
    });
    if (!ran)
        GTEST_SKIP() << "only the administrator may run checks as another user";
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(FactsOf(path), before);
    EXPECT_EQ(Xattr(path, "security.capability"), capability);
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("Деталь.SLDPRT")});
}

// What only the administrator may give a file survives only his save: the
// set-user and set-group bits of a program file, which the system takes
// from a file anyone else writes, and an attribute of the trusted class,
// which nobody else sees, so that a file another user replaces loses it
// (one written in place, keeping its inode, keeps it).
TEST(FileBytes, WhatOnlyTheAdministratorGivesSurvivesOnlyHisSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = SharedFolder(dir, QStringLiteral("shared"), 0777);
    const QString path = folder + QStringLiteral("/program");
    const QString second = folder + QStringLiteral("/second");
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give files these";
    const struct {
        const char* who;
        bool bAdministrator;
        bool bInPlace;
        mode_t mode;        // afterwards
        QByteArray trusted; // afterwards
    } cases[] = {
        {"the administrator, replaced", true, false, 06755, "x"},
        {"the administrator, in place", true, true, 06755, "x"},
        {"its owner, replaced", false, false, 0755, ""},
        {"its owner, in place", false, true, 0755, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        QFile::remove(path);
        QFile::remove(second);
        ASSERT_TRUE(WriteFileBytes(path, "old"));
        ASSERT_TRUE(GiveTo(path, kAnotherUser, kAnotherGroup));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 06755), 0);
        if (!SetXattr(path, "trusted.tovrin.check", "x"))
            GTEST_SKIP() << "no trusted attributes here";
        if (c.bInPlace) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
        }
        const auto save = [&] {
            QString error;
            EXPECT_TRUE(FileBytes::WriteAtomically(path, "new", &error)) << error.toStdString();
        };
        if (c.bAdministrator)
            save();
        else
            ASSERT_TRUE(AsAnotherUser(save));
        EXPECT_EQ(ReadFileBytes(path), "new");
        EXPECT_EQ(FactsOf(path).mode, c.mode);
        EXPECT_EQ(Xattr(path, "trusted.tovrin.check"), c.trusted);
    }
}

// A file with other names (hard links), or one another user owns, gets the
// new bytes in place: every name shows them, and inode, owner, group, mode
// and access list stay. So for the administrator's file linked into
// another folder; as another user, for a colleague's file he may write
// through its access list only, a colleague's 0666 file in a folder where
// only a file's owner may remove or rename it (1777), and his own file
// with a second name.
TEST(FileBytes, AFileWithOtherNamesOrAnotherOwnerGetsTheBytesInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = SharedFolder(dir, QStringLiteral("shared"), 0777);
    const QString sticky = SharedFolder(dir, QStringLiteral("sticky"), 01777);
    const QString other = SharedFolder(dir, QStringLiteral("other"), 0777);
    const auto make = [](const QString& path, uid_t owner, mode_t mode, const QString& secondName = {}) {
        EXPECT_TRUE(WriteFileBytes(path, "old"));
        EXPECT_TRUE(GiveTo(path, owner, owner));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (!secondName.isEmpty()) {
            EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(secondName).constData()), 0);
        }
    };
    const QString linked = shared + QStringLiteral("/Деталь.STEP");
    const QString linkedElsewhere = other + QStringLiteral("/Деталь.STEP");
    make(linked, 0, 0644, linkedElsewhere);
    const QString throughList = shared + QStringLiteral("/Общая.SLDPRT");
    make(throughList, 0, 0600);
    const bool bLists = SetFacl({QStringLiteral("-m"), QStringLiteral("u:65534:rw"), throughList});
    const QString colleagues = sticky + QStringLiteral("/Коллеги.SLDDRW");
    make(colleagues, 0, 0666);
    const QString own = shared + QStringLiteral("/Своя.SLDASM");
    const QString ownElsewhere = other + QStringLiteral("/Своя.SLDASM");
    make(own, kAnotherUser, 0640, ownElsewhere);
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give files other owners";

    const auto saveAndCheck = [&](const QStringList& names, bool bAsAnotherUser) {
        const FileFacts before = FactsOf(names[0]);
        const QString acl = Facl(names[0]);
        const auto save = [&] {
            QString error;
            EXPECT_TRUE(FileBytes::WriteAtomically(names[0], "new", &error)) << error.toStdString();
        };
        if (bAsAnotherUser)
            ASSERT_TRUE(AsAnotherUser(save));
        else
            save();
        EXPECT_EQ(FactsOf(names[0]), before);
        EXPECT_EQ(Facl(names[0]), acl);
        for (const QString& name : names)
            EXPECT_EQ(ReadFileBytes(name), "new") << name.toStdString();
    };
    saveAndCheck({linked, linkedElsewhere}, false);
    if (bLists)
        saveAndCheck({throughList}, true);
    saveAndCheck({colleagues}, true);
    saveAndCheck({own, ownElsewhere}, true);
    EXPECT_EQ(FactsOf(colleagues).owner, 0u);
    EXPECT_EQ(Entries(shared).size(), 3);
    EXPECT_EQ(Entries(sticky).size(), 1);
    EXPECT_EQ(Entries(other).size(), 2);
}

// A disk that has room for the new bytes beside a file written in place
// but not for the file to grow by them leaves the old bytes, where copying
// them in would have cut it. (A kill at any step: InPlaceWritingTest.)
TEST(FileBytes, AWritingInPlaceWithoutRoomLeavesTheFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString disk = dir.filePath(QStringLiteral("disk"));
    const bool ran = InMountsOfItsOwn([&] {
        ASSERT_TRUE(MountSmallDisk(disk, "size=256k"));
        const QString small = disk + QStringLiteral("/document.json");
        const QString smallSecond = disk + QStringLiteral("/second.json");
        const QByteArray old(40 * 1024, 'o');
        ASSERT_TRUE(WriteFileBytes(small, old));
        ASSERT_EQ(::link(QFile::encodeName(small).constData(), QFile::encodeName(smallSecond).constData()), 0);
        QString error;
        // The new and the old bytes beside it (170 KB) fit, 90 KB more for
        // the file do not.
        EXPECT_FALSE(FileBytes::WriteAtomically(small, QByteArray(130 * 1024, 'n'), &error));
        EXPECT_EQ(error, QStringLiteral("на диске нет места"));
        EXPECT_EQ(ReadFileBytes(small), old);
        EXPECT_EQ(Entries(disk), (QStringList{QStringLiteral("document.json"), QStringLiteral("second.json")}));
        const QByteArray fits(70 * 1024, 'n');
        EXPECT_TRUE(FileBytes::WriteAtomically(small, fits, &error)) << error.toStdString();
        EXPECT_EQ(ReadFileBytes(smallSecond), fits);
    });
    if (!ran)
        GTEST_SKIP() << "the system lets this process mount no disk";
}

// A link is followed as the system follows it. A folder that is a link to
// another disk, holding the file as a link relative to its own real folder
// ("../Деталь.STEP"), has the file written on that disk, where a temporary
// file made by the text of the path crossed disks; ".." in a path is taken
// by the system. The right to write is asked of the real folder.
TEST(FileBytes, ALinkIsFollowedAsTheSystemFollowsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = SharedFolder(dir, QStringLiteral("КР-12"), 0777);
    const QString disk = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/disk");
    const bool ran = InMountsOfItsOwn([&] {
        ASSERT_TRUE(MountSmallDisk(disk, "size=1m"));
        ASSERT_EQ(::chmod(QFile::encodeName(disk).constData(), 0755), 0);
        const QString real = disk + QStringLiteral("/real");
        const QString sub = real + QStringLiteral("/sub");
        ASSERT_TRUE(QDir().mkpath(sub));
        const QString step = real + QStringLiteral("/Деталь.STEP");
        ASSERT_TRUE(WriteFileBytes(step, "old"));
        const auto link = [](const QString& target, const QString& name) {
            return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
        };
        ASSERT_TRUE(link(sub, project + QStringLiteral("/STEP")));
        ASSERT_TRUE(link(QStringLiteral("../Деталь.STEP"), sub + QStringLiteral("/Деталь.STEP")));
        ASSERT_TRUE(link(QStringLiteral("../Новая.STEP"), sub + QStringLiteral("/Новая.STEP")));
        const struct {
            QString path;
            QString written;
        } cases[] = {
            {project + QStringLiteral("/STEP/Деталь.STEP"), step},
            {project + QStringLiteral("/STEP/Новая.STEP"), real + QStringLiteral("/Новая.STEP")},
            {project + QStringLiteral("/STEP/../Деталь.STEP"), step},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            EXPECT_EQ(FileBytes::WriteTarget(c.path), c.written);
            ASSERT_TRUE(FileBytes::WriteAtomically(step, "old", nullptr));
            QString error;
            EXPECT_TRUE(FileBytes::WriteAtomically(c.path, "new", &error)) << error.toStdString();
            EXPECT_EQ(ReadFileBytes(c.written), "new");
        }
        EXPECT_EQ(Entries(project), QStringList{QStringLiteral("STEP")});
        EXPECT_TRUE(QFileInfo(project + QStringLiteral("/STEP")).isSymLink());
        EXPECT_EQ(Entries(real),
                  (QStringList{QStringLiteral("sub"), QStringLiteral("Деталь.STEP"), QStringLiteral("Новая.STEP")}));
        EXPECT_EQ(Entries(sub), (QStringList{QStringLiteral("Деталь.STEP"), QStringLiteral("Новая.STEP")}));
        EXPECT_TRUE(QFileInfo(sub + QStringLiteral("/Деталь.STEP")).isSymLink());

        // Another user may write the link's folder and the file, not the
        // real folder: told so, the file kept; once he may, written.
        ASSERT_EQ(::chmod(QFile::encodeName(step).constData(), 0666), 0);
        ASSERT_TRUE(AsAnotherUser([&] {
            QString error;
            EXPECT_FALSE(FileBytes::WriteAtomically(cases[0].path, "his", &error));
            EXPECT_EQ(error, QStringLiteral("нет прав на запись в папку ") + real);
        }));
        EXPECT_EQ(ReadFileBytes(step), "new");
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0777), 0);
        ASSERT_TRUE(AsAnotherUser([&] {
            QString error;
            EXPECT_TRUE(FileBytes::WriteAtomically(cases[0].path, "his", &error)) << error.toStdString();
        }));
        EXPECT_EQ(ReadFileBytes(step), "his");
    });
    if (!ran)
        GTEST_SKIP() << "the system lets this process mount no disk";
}

// A process killed at any step of a writing leaves the file whole at its
// name, the old one or the new one. One killed after naming its temporary
// file leaves that file, which the next writing of the same file removes,
// while a temporary file some process still holds stays.
TEST(FileBytes, AKillAtAnyStepLeavesTheFileWholeAndNoLeftoverStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("document.json"));
    const struct {
        FileBytes::WriteStep step;
        const char* left; // at the name after the kill
        int leftovers;    // temporary files left
    } cases[] = {
        {FileBytes::WriteStep::Opened, "old", 0},
        {FileBytes::WriteStep::Written, "old", 0},
        {FileBytes::WriteStep::Named, "old", 1},
        {FileBytes::WriteStep::Replaced, "new", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        ASSERT_TRUE(FileBytes::WriteAtomically(path, "old", nullptr));
        ASSERT_TRUE(KilledWhileWriting(c.step, QStringLiteral(".json"),
                                       [&] { FileBytes::WriteAtomically(path, "new", nullptr); }));
        EXPECT_EQ(ReadFileBytes(path), c.left);
        const QStringList leftovers = Entries(dir.path()).filter(QStringLiteral(".~tovrin-"));
        ASSERT_EQ(leftovers.size(), c.leftovers);
        if (leftovers.isEmpty())
            continue;
        // Another writer's file of the same name, held, and a leftover of
        // another file's writing.
        const QString held = dir.filePath(leftovers[0].chopped(2) + QStringLiteral("07"));
        ASSERT_TRUE(WriteFileBytes(held, "being written"));
        QFile holder(held);
        ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
        ASSERT_EQ(::flock(holder.handle(), LOCK_EX), 0);
        ASSERT_TRUE(KilledWhileWriting(FileBytes::WriteStep::Named, QStringLiteral(".json"), [&] {
            FileBytes::WriteAtomically(dir.filePath(QStringLiteral("other.json")), "x", nullptr);
        }));
        const QStringList others = Entries(dir.path()).filter(QStringLiteral(".~tovrin-"));
        ASSERT_EQ(others.size(), 3);

        ASSERT_TRUE(FileBytes::WriteAtomically(path, "next", nullptr));
        EXPECT_EQ(ReadFileBytes(path), "next");
        QStringList expected = others;
        expected.removeAll(leftovers[0]);
        EXPECT_EQ(Entries(dir.path()).filter(QStringLiteral(".~tovrin-")), expected);
        holder.close();
        for (const QString& name : expected)
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
    }
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("document.json")});
}

// Without the system's folder of a process's open files, through which a
// nameless file gets its name, a writing uses a named temporary file, and
// a file is written as anywhere else.
TEST(FileBytes, WithoutTheFolderOfOpenFilesAFileIsStillWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("document.json"));
    ASSERT_TRUE(FileBytes::WriteAtomically(path, "old", nullptr));
    constexpr int kCannotHide = 77;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        // A mount of its own, changed in this process alone.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0)
            ::_exit(kCannotHide);
        QString error;
        const bool written = FileBytes::WriteAtomically(path, "new", &error);
        if (!written)
            std::printf("%s\n", error.toUtf8().constData());
        std::fflush(stdout);
        ::_exit(written && !QFileInfo::exists(QStringLiteral("/proc/self/fd")) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotHide)
        GTEST_SKIP() << "the system lets this process hide no folder";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("document.json")});
}

// A file read long after its last change is known unchanged by its stamp;
// any change since (of the same size, with its modification time put back,
// or the same bytes put in its place), a reading too soon after a change or
// a modification time ahead of the reading leaves only its bytes to tell.
TEST(FileBytes, AStampShowsAFileUnchangedOnlyWhenSettledBeforeItsReading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr qint64 kSecond = 1'000'000'000;
    const auto setModified = [](const QString& path, qint64 ns) {
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / kSecond), long(ns % kSecond)}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    const struct {
        const char* name;
        std::function<bool(const QString&, const FileBytes::FileStamp&)> change;
        qint64 readAfter; // how long after now the file counts as read
        bool shown;
    } cases[] = {
        {"unchanged", [](const QString&, const FileBytes::FileStamp&) { return true; },
         FileBytes::kStampSettledNs + kSecond, true},
        {"read just after its change", [](const QString&, const FileBytes::FileStamp&) { return true; }, 0, false},
        {"rewritten in place",
         [](const QString& path, const FileBytes::FileStamp&) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("abcd") == 4;
         },
         FileBytes::kStampSettledNs + kSecond, false},
        {"rewritten with its time put back",
         [&](const QString& path, const FileBytes::FileStamp& stamp) {
             QFile file(path);
             if (!file.open(QIODevice::WriteOnly) || file.write("abcd") != 4)
                 return false;
             file.close();
             return setModified(path, stamp.modifiedNs);
         },
         FileBytes::kStampSettledNs + kSecond, false},
        {"the same bytes put in its place",
         [](const QString& path, const FileBytes::FileStamp&) {
             return FileBytes::WriteAtomically(path, "1234", nullptr);
         },
         FileBytes::kStampSettledNs + kSecond, false},
        {"removed", [](const QString& path, const FileBytes::FileStamp&) { return QFile::remove(path); },
         FileBytes::kStampSettledNs + kSecond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(FileBytes::WriteAtomically(path, "1234", nullptr));
        QByteArray bytes;
        FileBytes::FileStamp stamp;
        const qint64 readAt = FileBytes::ClockNs() + c.readAfter;
        ASSERT_TRUE(FileBytes::ReadRegular(path, 1024, bytes, nullptr, &stamp));
        // Past the system's tick: a change within it may leave the same times.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(c.change(path, stamp));
        EXPECT_EQ(FileBytes::StampShowsUnchanged(path, stamp, readAt), c.shown);
    }
    // Modified, by its time, after it was read: its times cannot vouch.
    const QString ahead = dir.filePath(QStringLiteral("ahead"));
    ASSERT_TRUE(FileBytes::WriteAtomically(ahead, "1234", nullptr));
    const qint64 readAt = FileBytes::ClockNs() + FileBytes::kStampSettledNs + kSecond;
    ASSERT_TRUE(setModified(ahead, readAt + kSecond));
    QByteArray bytes;
    FileBytes::FileStamp stamp;
    ASSERT_TRUE(FileBytes::ReadRegular(ahead, 1024, bytes, nullptr, &stamp));
    EXPECT_FALSE(FileBytes::StampShowsUnchanged(ahead, stamp, readAt));
}

// A disk that fills up takes a part of the bytes and then refuses the rest
// (a file-size limit does the same): the old file stays as it was, the
// system's reason is told and no temporary file is left. The same file
// written whole in pieces, or whole at once, within the limit replaces it.
TEST(FileBytes, AWriteThatFallsShortKeepsTheOldFile)
{
    constexpr qint64 kLimit = 16 * 1024;
    if (!InBoundedChild(60000, kLimit))
        return;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("document.json"));
    ASSERT_TRUE(FileBytes::WriteAtomically(path, "old", nullptr));
    const QByteArray large(kLimit + 1, 'x');
    QString error;
    EXPECT_FALSE(FileBytes::WriteAtomically(path, large, &error));
    EXPECT_EQ(error, QStringLiteral("файл слишком велик"));
    {
        FileBytes::WholeFile file(path);
        ASSERT_TRUE(file.Open(&error));
        EXPECT_TRUE(file.Write(large.left(kLimit / 2), &error));
        EXPECT_FALSE(file.Write(large.left(kLimit / 2 + 1), &error));
        EXPECT_EQ(error, QStringLiteral("файл слишком велик"));
        EXPECT_FALSE(file.Commit(&error));
    }
    {
        // Dropped without a commit.
        FileBytes::WholeFile file(path);
        ASSERT_TRUE(file.Open(&error));
        EXPECT_TRUE(file.Write("unfinished", &error));
    }
    QByteArray bytes;
    ASSERT_TRUE(FileBytes::ReadRegular(path, kLimit * 2, bytes, nullptr));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"document.json"});

    {
        FileBytes::WholeFile file(path);
        ASSERT_TRUE(file.Open(&error));
        EXPECT_TRUE(file.Write(large.left(kLimit / 2), &error));
        EXPECT_TRUE(file.Write(large.left(kLimit / 2), &error));
        EXPECT_TRUE(file.Commit(&error)) << error.toStdString();
    }
    ASSERT_TRUE(FileBytes::ReadRegular(path, kLimit * 2, bytes, nullptr));
    EXPECT_EQ(bytes, large.left(kLimit));
    EXPECT_TRUE(FileBytes::WriteAtomically(path, "new", &error));
    ASSERT_TRUE(FileBytes::ReadRegular(path, kLimit * 2, bytes, nullptr));
    EXPECT_EQ(bytes, "new");
}

// A name as long as the folder takes (255 bytes) is replaced again and
// again: what is written beside it never needs a longer one.
TEST(FileBytes, ALongNameIsReplacedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QString(125, QChar(0x0416)) + QStringLiteral(".pdf1"); // 250 + 5 bytes
    ASSERT_EQ(QFile::encodeName(name).size(), 255);
    const QString path = dir.filePath(name);
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        QString error;
        ASSERT_TRUE(FileBytes::WriteAtomically(path, content, &error)) << error.toStdString();
        QByteArray bytes;
        ASSERT_TRUE(FileBytes::ReadRegular(path, 1024, bytes, nullptr));
        EXPECT_EQ(bytes, content);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    // Names beside it: the suffix kept, the name cut by whole letters.
    const QString beside = FileBytes::SiblingName(path, QStringLiteral(".bak"));
    EXPECT_TRUE(beside.endsWith(QStringLiteral(".bak")));
    EXPECT_LE(QFile::encodeName(QFileInfo(beside).fileName()).size(), 255);
    EXPECT_TRUE(path.startsWith(beside.chopped(4)));
    EXPECT_TRUE(FileBytes::WriteAtomically(beside, "beside", nullptr));
    EXPECT_EQ(FileBytes::SiblingName(dir.filePath(QStringLiteral("short.pdf")), QStringLiteral(".bak")),
              dir.filePath(QStringLiteral("short.pdf.bak")));
}
