#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "app/WinAPI.h"

// root/
//   A.SLDDRW  b.slddrw  ~$A.SLDDRW  Folder.SLDDRW/  note.txt
//   sub1/  c.SLDDRW  deep/ d.SLDDRW
//   Sub2/  a.SLDDRW
//   loop -> root (symbolic link)
class FileSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char* f :
             {"A.SLDDRW", "b.slddrw", "~$A.SLDDRW", "note.txt", "sub1/c.SLDDRW", "sub1/deep/d.SLDDRW", "Sub2/a.SLDDRW"})
            ASSERT_TRUE(WriteFileBytes(root + "/" + f, "x"));
        QDir(root).mkdir("Folder.SLDDRW");
        ASSERT_TRUE(QFile::link(root, root + "/loop"));
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(FileSearch, FindFilesToListRows)
{
    QList<ListRow> rows;
    QStringList names;
    WinAPI::FindFilesToList(root, "*.SLDDRW", &rows, true, true, "*", names);
    QStringList keys;
    for (const ListRow& r : rows)
        keys << r.key.mid(root.size());
    // Files of a folder before its subfolders'; the loop is searched no more.
    EXPECT_EQ(keys, (QStringList{"/A.SLDDRW", "/b.slddrw", "/sub1/c.SLDDRW", "/sub1/deep/d.SLDDRW", "/Sub2/a.SLDDRW"}));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(rows[0], (ListRow{root + "/A.SLDDRW", "A.SLDDRW", "SLDDRW", true, "A.SLDDRW"}));
}

// Folders are searched in name order, letter case ignored: the root,
// Folder.SLDDRW, sub1, sub1/deep, Sub2 (the loop is the root again).
TEST_F(FileSearch, FindFilesToListStopsAtItsBoundOrWhenAsked)
{
    const auto keysOf = [this](const QList<ListRow>& rows) {
        QStringList keys;
        for (const ListRow& r : rows)
            keys << r.key.mid(root.size());
        return keys;
    };
    const struct {
        int nMaxFolders;
        int nStopAt; // the folder after which the stop test answers true, 0 never
        WinAPI::SearchEnd end;
        QStringList keys;
    } cases[] = {
        {3, 0, WinAPI::SearchEnd::Bounded, {"/A.SLDDRW", "/b.slddrw", "/sub1/c.SLDDRW"}},
        {5,
         0,
         WinAPI::SearchEnd::Complete,
         {"/A.SLDDRW", "/b.slddrw", "/sub1/c.SLDDRW", "/sub1/deep/d.SLDDRW", "/Sub2/a.SLDDRW"}},
        {0, 1, WinAPI::SearchEnd::Stopped, {"/A.SLDDRW", "/b.slddrw"}},
        {0, 3, WinAPI::SearchEnd::Stopped, {"/A.SLDDRW", "/b.slddrw", "/sub1/c.SLDDRW"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMaxFolders * 10 + c.nStopAt);
        int nAsked = 0;
        WinAPI::SearchLimits limits;
        limits.nMaxFolders = c.nMaxFolders;
        if (c.nStopAt > 0)
            limits.stopped = [&] { return ++nAsked == c.nStopAt; };
        QList<ListRow> rows;
        QStringList names;
        EXPECT_EQ(WinAPI::FindFilesToList(root, "*.SLDDRW", &rows, true, true, "*", names, limits), c.end);
        EXPECT_EQ(keysOf(rows), c.keys);
    }
}

TEST_F(FileSearch, FindFilesToListNamesAndMasks)
{
    QStringList names;
    WinAPI::FindFilesToList(root + "/", "*.slddrw", nullptr, false, false, "*", names);
    EXPECT_EQ(names, (QStringList{"A.SLDDRW", "b.slddrw", "Folder.SLDDRW"}));

    names.clear();
    WinAPI::FindFilesToList(root, "*", nullptr, true, false, "[AB]*", names);
    EXPECT_EQ(names, (QStringList{"A.SLDDRW", "b.slddrw"}));

    // The mask meets upper-case names: lower-case letters in it match none.
    names.clear();
    WinAPI::FindFilesToList(root, "*", nullptr, true, false, "b*", names);
    EXPECT_TRUE(names.isEmpty());

    names.clear();
    WinAPI::FindFilesToList(root + "/none", "*", nullptr, false, true, "*", names);
    EXPECT_TRUE(names.isEmpty());
}

// A search bounded by entries looks at no more than it allows, however
// large the tree below, and says so; a bound larger than the tree finds all.
TEST_F(FileSearch, FindFilesToListStopsAtItsEntryBound)
{
    WinAPI::SearchLimits limits;
    limits.nMaxEntries = 4;
    QStringList names;
    EXPECT_EQ(WinAPI::FindFilesToList(root, "*.SLDDRW", nullptr, true, true, "*", names, limits),
              WinAPI::SearchEnd::Bounded);
    EXPECT_TRUE(names.isEmpty()) << names.join(u' ').toStdString();

    limits.nMaxEntries = 1000;
    EXPECT_EQ(WinAPI::FindFilesToList(root, "*.SLDDRW", nullptr, true, true, "*", names, limits),
              WinAPI::SearchEnd::Complete);
    EXPECT_EQ(names, (QStringList{"A.SLDDRW", "b.slddrw", "c.SLDDRW", "d.SLDDRW", "a.SLDDRW"}));
}

TEST_F(FileSearch, FindFilesToArray)
{
    QString folder = root;
    QStringList paths{"stale"};
    WinAPI::FindFilesToArray(folder, "*.SLDDRW", true, paths);
    EXPECT_EQ(folder, root + "/");
    QStringList rel;
    for (const QString& p : paths)
        rel << p.mid(root.size());
    // Unlike the list search this one keeps "~$" names.
    EXPECT_EQ(rel, (QStringList{"/A.SLDDRW", "/b.slddrw", "/~$A.SLDDRW", "/sub1/c.SLDDRW", "/sub1/deep/d.SLDDRW",
                                "/Sub2/a.SLDDRW"}));

    WinAPI::FindFilesToArray(folder, "*.SLDDRW", false, paths);
    EXPECT_EQ(paths.size(), 3);

    WinAPI::FindFilesToArray(folder, "*.xlsx", true, paths);
    EXPECT_EQ(paths, QStringList{""});
}

TEST_F(FileSearch, FindFilesToArrayExactName)
{
    QString folder = root;
    QStringList paths;
    // Found in the first subfolder that has it; the later ones are not searched.
    ASSERT_TRUE(WriteFileBytes(root + "/Sub2/deep/d.SLDDRW", "x"));
    WinAPI::FindFilesToArray(folder, "D.SLDDRW", true, paths);
    EXPECT_EQ(paths, QStringList{root + "/sub1/deep/d.SLDDRW"});

    // A folder of that name in the starting folder ends the search.
    ASSERT_TRUE(WriteFileBytes(root + "/sub1/Folder.SLDDRW", "x"));
    WinAPI::FindFilesToArray(folder, "Folder.SLDDRW", true, paths);
    EXPECT_EQ(paths, QStringList{""});
}

// A search through folders keeps inside the folder it began in and off the
// system's own file systems, whose links lead into every process's
// folders: a link inside is followed once, a link out of it never, and a
// folder of /proc, /sys or /dev is not searched even when the search begins
// there.
TEST_F(FileSearch, TheSearchKeepsInsideItsFolderAndOffTheSystemsOwnFileSystems)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(WriteFileBytes(outside.path() + "/e.SLDDRW", "x"));
    ASSERT_TRUE(QFile::link(outside.path(), root + "/Aout"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), root + "/Aproc"));
    ASSERT_TRUE(QFile::link(root + "/sub1/deep", root + "/Adeep"));
    const struct Case {
        QString folder;
        const char* pattern;
        QStringList found;
    } cases[] = {
        {root, "e.SLDDRW", {""}},
        {root, "status", {""}},
        {root,
         "*.SLDDRW",
         {root + "/A.SLDDRW", root + "/b.slddrw", root + "/~$A.SLDDRW", root + "/Adeep/d.SLDDRW",
          root + "/sub1/c.SLDDRW", root + "/Sub2/a.SLDDRW"}},
        {root + "/Aproc", "status", {""}},
        {QStringLiteral("/proc/self"), "status", {""}},
        {QStringLiteral("/proc"), "cmdline", {""}},
        {QStringLiteral("/sys/kernel"), "*", {""}},
        {QStringLiteral("/dev"), "null", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString() + " " + c.pattern);
        QString folder = c.folder;
        QStringList paths;
        WinAPI::FindFilesToArray(folder, c.pattern, true, paths);
        EXPECT_EQ(paths, c.found);
    }
    QList<ListRow> rows;
    QStringList names;
    WinAPI::FindFilesToList(root, "e.SLDDRW", &rows, true, true, "*", names);
    EXPECT_TRUE(rows.isEmpty());
    WinAPI::FindFilesToList(QStringLiteral("/proc/self"), "status", nullptr, true, true, "*", names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(WinAPI, NamesAndFolders)
{
    QString user;
    const QString computer = WinAPI::ComputerUserName(user);
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_FALSE(user.isEmpty());
    EXPECT_FALSE(user.contains(QChar(0)));
    EXPECT_TRUE(WinAPI::TempPath().endsWith('/'));
    EXPECT_TRUE(QDir(WinAPI::TempPath()).exists());
    EXPECT_TRUE(QDir(WinAPI::WindowsDirectory()).exists());
    EXPECT_TRUE(WinAPI::WindowsVersion().contains("(build:"));
}

// The temporary folder is the user's own: TMPDIR where it is set, else a
// folder under the system's that no other user may enter, never one that
// someone else put at its name.
TEST(WinAPI, TheTemporaryFolderIsTheUsersOwn)
{
    QTemporaryDir set;
    {
        TempFolderOverride tmpdir(set.path());
        EXPECT_EQ(WinAPI::TempPath(), set.path() + u'/');
    }
    {
        TempFolderOverride tmpdir{QString()};
        const QString sOwn = QDir::tempPath() + QStringLiteral("/tovrin-%1/").arg(::geteuid());
        EXPECT_EQ(WinAPI::TempPath(), sOwn);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(sOwn).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u);
    }

    // What may stand at the name in a folder every user writes.
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QString sName = shared.filePath(QStringLiteral("tovrin-%1").arg(::geteuid()));
    QTemporaryDir elsewhere;
    const struct {
        const char* what;
        std::function<bool()> put; // false where this user cannot set it up
        bool bTaken;               // the name is not the user's folder
    } cases[] = {
        {"nothing", [] { return true; }, false},
        {"his folder open to others",
         [&] { return QDir().mkdir(sName) && ::chmod(QFile::encodeName(sName).constData(), 0777) == 0; }, false},
        {"another user's folder",
         [&] {
             return ::geteuid() == 0 && QDir().mkdir(sName)
                    && ::chown(QFile::encodeName(sName).constData(), 65534, 65534) == 0;
         },
         true},
        {"a link to a folder of his", [&] { return QFile::link(elsewhere.path(), sName); }, true},
        {"a file", [&] { return WriteFileBytes(sName, "x"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(sName);
        QDir(sName).removeRecursively();
        if (!c.put())
            continue;
        const QString sFolder = WinAPI::UserFolderIn(shared.path());
        EXPECT_EQ(sFolder != sName, c.bTaken) << sFolder.toStdString();
        EXPECT_EQ(QFileInfo(sFolder).dir().path(), shared.path());
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(sFolder).constData(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, ::geteuid());
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        EXPECT_EQ(WinAPI::UserFolderIn(shared.path()), sFolder) << "the same folder for the process";
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
}
