#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "BoundedChild.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/FileBytes.h"

using namespace Settings;

TEST_F(SettingsTest, MissingKeyGivesTheCallersDefaultAndValuesRoundTrip)
{
    EXPECT_EQ(GetSetting("FirstItem", "1"), "1");
    EXPECT_EQ(GetSetting("FirstItem"), "");
    Put("Standards", "ГОСТ, ISO");
    Put("PageApprovalNote", "Размножать по особому указанию");
    Put("LogoPath", "");
    EXPECT_EQ(GetSetting("Standards", "GOST,ГОСТ"), "ГОСТ, ISO");
    EXPECT_EQ(GetSetting("PageApprovalNote"), "Размножать по особому указанию");
    // A stored empty text is a value, not a missing key.
    EXPECT_EQ(GetSetting("LogoPath", "x"), "");
    const QByteArray file = ReadFileBytes(StoreFile());
    EXPECT_TRUE(file.contains("[Settings]"));
}

TEST_F(SettingsTest, HandEditedValuesReadExactlyAsTheirText)
{
    ASSERT_TRUE(WriteFileBytes(StoreFile(), "[General]\nStandards=no\n"
                                            "[Settings]\n"
                                            "Standards=GOST,ISO\n"
                                            "FirmCode = ГОСТ, ISO \n"
                                            "ProjIndexName=a ,b;c\n"
                                            "PageApprovalNote=ООО \"Рога\" и копыта\n"
                                            "LogoPath=@Variant(x)\n"
                                            "DocsForWiring=\"СБ, МЭ\"\n"
                                            "UserPath0=C:\\Temp\\Проект\n"
                                            "Twice=1\nTwice=2\n"));
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"Standards", "GOST,ISO"},         {"FirmCode", "ГОСТ, ISO"},
        {"ProjIndexName", "a ,b;c"},       {"PageApprovalNote", "ООО \"Рога\" и копыта"},
        {"LogoPath", "@Variant(x)"},       {"DocsForWiring", "СБ, МЭ"},
        {"UserPath0", "C:\\Temp\\Проект"}, {"Twice", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSetting(c.key), QString::fromUtf8(c.value)) << c.key;
}

TEST_F(SettingsTest, EveryTextComesBackAsItWasSaved)
{
    const QString texts[] = {
        "ГОСТ, ISO", " blanks round ", "a;b=c",  "\"quoted\"", "back\\slash \\n", "two\r\nlines\ttab",
        "@at",       "@@twice",        "x\x01y", "1,2,3",      "x\x01\x61",       "D:\\Проекты, 2024\\",
        "\"",
    };
    int i = 0;
    for (const QString& text : texts)
        Put(QStringLiteral("Key%1").arg(i++), text);
    i = 0;
    for (const QString& text : texts)
        EXPECT_EQ(GetSetting(QStringLiteral("Key%1").arg(i++)), text) << text.toStdString();
}

TEST_F(SettingsTest, UnusableStoreReadsAsEmptyAndRefusesWrites)
{
    // The store's path is a folder: nothing can be read or written there.
    const QString sFolder = dir.path() + "/folder.ini";
    ASSERT_TRUE(QDir().mkpath(sFolder));
    SetStoreFile(sFolder);
    EXPECT_EQ(GetSetting("AddLR", "1"), "1");
    EXPECT_FALSE(SaveSetting("AddLR", "0"));

    // Without an application name there is no per-user file either.
    SetStoreFile(QString());
    sExeName.clear();
    EXPECT_EQ(StoreFile(), "");
    EXPECT_EQ(GetSetting("AddLR", "1"), "1");
    EXPECT_FALSE(SaveSetting("AddLR", "0"));
}

TEST_F(SettingsTest, PerUserFileIsNamedAfterTheExecutable)
{
    SetStoreFile(QString());
    sExeName = "tovrin_store_test";
    EXPECT_EQ(StoreFile(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tovrin_store_test.conf");
}

TEST_F(SettingsTest, WindowOnTopKeyAndRecentListKeys)
{
    EXPECT_FALSE(WindowTopMost("frmTitle1"));
    ASSERT_TRUE(SaveWindowTopMost("frmTitle1", true));
    EXPECT_EQ(GetSetting("frmTitle1"), "LoadTopMost");
    EXPECT_TRUE(WindowTopMost("frmTitle1"));
    EXPECT_FALSE(WindowTopMost("frmFrame"));
    ASSERT_TRUE(SaveWindowTopMost("frmTitle1", false));
    EXPECT_EQ(GetSetting("frmTitle1", "x"), "");
    EXPECT_FALSE(WindowTopMost("frmTitle1"));

    EXPECT_EQ(RecentListKey(sRecentFindFind, 0), "FindFind0");
    EXPECT_EQ(RecentListKey(sRecentSelTopAsseFFN, nRecentListSize - 1), "SelTopAsseFFN9");
    EXPECT_EQ(RecentListKey(sRecentMiscReplace, 3), "MiscReplace3");
}

// Reads in between are served from what was read, yet a change another
// program makes shows at the next read, however it was made.
TEST_F(SettingsTest, AnotherProgramsChangeShowsAtTheNextRead)
{
    const QString sFile = StoreFile();
    Put("A", "1");
    EXPECT_EQ(GetSetting("A"), "1");
    const struct {
        const char* name;
        std::function<void()> change;
        const char* value;
    } changes[] = {
        {"written over in place, same length",
         [&] {
             QFile file(sFile);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_EQ(file.write("[Settings]\nA=2\n"), 15);
         },
         "2"},
        {"replaced", [&] { ASSERT_TRUE(FileBytes::WriteAtomically(sFile, "[Settings]\nA=3\n", nullptr)); }, "3"},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(sFile)); }, "none"},
        {"made again", [&] { ASSERT_TRUE(WriteFileBytes(sFile, "[Settings]\nA=5\n")); }, "5"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(GetSetting("A", "none"), c.value);
        EXPECT_EQ(GetSetting("A", "none"), c.value);
    }
}

// A write puts its own line in and leaves every other line as it was: a
// key's line is written again in its place, a new key goes after the last
// line of the section, a new section to the end of the file.
TEST_F(SettingsTest, AWriteChangesOnlyTheLineOfItsKey)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Settings]\nA=\"a, b\"\n"},
        {"[General]\njunk=1", "[General]\njunk=1\n\n[Settings]\nA=\"a, b\"\n"},
        {"[Settings]\nA=0\nA=5\n", "[Settings]\nA=0\nA=\"a, b\"\n"},
        {"; left by another tool\n[Settings]\nB = x, y \n\n[Other]\nA=x\n",
         "; left by another tool\n[Settings]\nB = x, y \nA=\"a, b\"\n\n[Other]\nA=x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_TRUE(WriteFileBytes(StoreFile(), c.before));
        Put("A", "a, b");
        EXPECT_EQ(ReadFileBytes(StoreFile()), QByteArray(c.after));
        EXPECT_EQ(GetSetting("A"), "a, b");
    }
    EXPECT_EQ(GetSetting("B"), "x, y");
}

// A write takes in what another program wrote after the store was read.
TEST_F(SettingsTest, AWriteKeepsWhatAnotherProgramWroteSinceTheRead)
{
    Put("A", "1");
    Put("B", "1");
    ASSERT_EQ(GetSetting("A"), "1");
    ASSERT_TRUE(FileBytes::WriteAtomically(StoreFile(), "[General]\njunk=1\n\n[Settings]\nA=1\nB=2\nC=3\n", nullptr));
    Put("A", "4");
    EXPECT_EQ(ReadFileBytes(StoreFile()), "[General]\njunk=1\n\n[Settings]\nA=4\nB=2\nC=3\n");
    QSettings qt(StoreFile(), QSettings::IniFormat);
    EXPECT_EQ(qt.value("Settings/A").toString(), "4");
    EXPECT_EQ(qt.value("Settings/C").toString(), "3");
    EXPECT_EQ(qt.value("junk").toString(), "1");
}

// A value is written as Qt's settings class writes it, so that files either
// of them wrote read the same.
TEST_F(SettingsTest, ValuesAreWrittenAsQtsSettingsClassWritesThem)
{
    const QString texts[] = {
        "ГОСТ, ISO", " blanks round ", "a;b=c",     "\"quoted\"",          "back\\slash \\n", "two\r\nlines\ttab",
        "@at",       "x\x01y",         "x\x01\x61", "D:\\Проекты, 2024\\", "del\x7f",         "",
        "plain",
    };
    const QString sQtFile = dir.path() + "/qt.ini";
    {
        QSettings qt(sQtFile, QSettings::IniFormat);
        for (qsizetype i = 0; i < std::ssize(texts); ++i)
            qt.setValue(QStringLiteral("Settings/Key%1").arg(i), texts[i]);
    }
    for (qsizetype i = 0; i < std::ssize(texts); ++i)
        Put(QStringLiteral("Key%1").arg(i), texts[i]);
    const QStringList ours = QString::fromUtf8(ReadFileBytes(StoreFile())).split(u'\n');
    const QStringList theirs = QString::fromUtf8(ReadFileBytes(sQtFile)).split(u'\n');
    for (qsizetype i = 0; i < std::ssize(texts); ++i) {
        const QString sKey = QStringLiteral("Key%1=").arg(i);
        const auto line = [&](const QStringList& lines) {
            for (const QString& sLine : lines)
                if (sLine.startsWith(sKey))
                    return sLine;
            return QStringLiteral("<none>");
        };
        EXPECT_EQ(line(ours), line(theirs)) << texts[i].toStdString();
    }
}

// A store that is a folder, a pipe or larger than any settings file is read
// as empty, without waiting for a writer or reading it all, never written
// over, and told once, with why, however often it is read and written.
// A store that is read and cannot be written (read-only for its owner, or
// a disk that fills up) keeps what it holds; the write is refused and told
// once a process with the file and the cause, where it failed in silence.
TEST_F(SettingsTest, AStoreThatCannotBeWrittenIsToldOnceAndKept)
{
    if (!InBoundedChild(30000))
        return;
    const QString sReadOnly = dir.path() + "/readonly.ini";
    const QString sFull = dir.path() + "/full.ini";
    for (const QString& sFile : {sReadOnly, sFull})
        ASSERT_TRUE(FileBytes::WriteAtomically(sFile, "[Settings]\nAddLR=0\n", nullptr));
    ASSERT_EQ(::chmod(QFile::encodeName(sReadOnly).constData(), 0444), 0);
    LimitFileSizes(256); // room for the lock file, not for the value
    const struct {
        QString sFile;
        const char* why;
    } cases[] = {{sReadOnly, "файл только для чтения"}, {sFull, "файл слишком велик"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sFile.toStdString());
        RecordingMessageSink sink;
        SetStoreFile(c.sFile);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(SaveSetting("Standards", QString(300, u'Ж')));
            EXPECT_EQ(GetSetting("AddLR", "1"), "0");
        }
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(),
                  QStringLiteral("Файл настроек «%1» не записан: %2.\r\nИзменения настроек не сохраняются.")
                      .arg(c.sFile, QString::fromUtf8(c.why)));
        QString sWhy;
        EXPECT_FALSE(SaveSettings({{"Standards", QString(300, u'Ж')}}, &sWhy));
        EXPECT_EQ(sWhy, QString::fromUtf8(c.why));
        EXPECT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(ReadFileBytes(c.sFile), "[Settings]\nAddLR=0\n");
    }
}

// On a disk with no byte left the store's lock file cannot be made: a
// change of a setting is told lost with that cause, where it was lost
// without a word, and the store keeps what it held.
TEST_F(SettingsTest, AChangeOnADiskWithNoByteLeftIsToldWithItsCause)
{
    if (!InBoundedChild(30000))
        return;
    const NoRoomLeft disk(dir.path() + "/disk");
    const QString sFile = dir.path() + "/disk/tovrin.conf";
    ASSERT_TRUE(FileBytes::WriteAtomically(sFile, "[Settings]\nSaveByEnter=1\n", nullptr));
    SetStoreFile(sFile);
    disk.Fill();
    RecordingMessageSink sink;
    EXPECT_FALSE(SaveFlag("SaveByEnter", false));
    EXPECT_FALSE(SaveFlag("SaveByEnter", false));
    EXPECT_EQ(sink.Prompts(),
              QStringList{QStringLiteral("Файл настроек «%1» не записан: %2.\r\nИзменения настроек не сохраняются.")
                              .arg(sFile, disk.Reason())});
    QString sWhy;
    EXPECT_FALSE(SaveSettings({{"SaveByEnter", "0"}}, &sWhy));
    EXPECT_EQ(sWhy, disk.Reason());
    EXPECT_EQ(GetSetting("SaveByEnter"), "1");
    EXPECT_FALSE(QFileInfo::exists(sFile + ".lock"));
}

TEST_F(SettingsTest, StoreThatIsNoSettingsFileIsToldOnceNeitherWaitedForNorWrittenOver)
{
    if (!InBoundedChild(30000))
        return;
    const QString sFolder = dir.path() + "/folder.ini";
    ASSERT_TRUE(QDir().mkpath(sFolder));
    const QString sPipe = dir.path() + "/pipe.ini";
    ASSERT_EQ(::mkfifo(QFile::encodeName(sPipe).constData(), 0600), 0);
    const QString sLarge = dir.path() + "/large.ini";
    constexpr qint64 kLarge = 64 * 1024 * 1024 + 1;
    {
        QFile file(sLarge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("[Settings]\nAddLR=0\n") > 0);
        ASSERT_TRUE(file.resize(kLarge)); // sparse: nothing more is written
    }
    const struct {
        QString sFile;
        const char* why;
    } cases[] = {{sFolder, "это папка, а не файл"}, {sPipe, "это не обычный файл"}, {sLarge, "файл больше 64 МБ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sFile.toStdString());
        RecordingMessageSink sink;
        SetStoreFile(c.sFile);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(GetSetting("AddLR", "1"), "1");
            EXPECT_FALSE(SaveSetting("AddLR", "1"));
        }
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Файл настроек «%1» не читается: %2.\r\nИспользуются значения по "
                                                    "умолчанию, изменения настроек не сохраняются.")
                                         .arg(c.sFile, QString::fromUtf8(c.why)));
    }
    EXPECT_TRUE(QDir(sFolder).isEmpty());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(sPipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(QFileInfo(sLarge).size(), kLarge);
}

namespace {

// An empty lock file beside the store, as a writer killed before it wrote
// its name in it leaves one, made secondsAgo.
void LeaveEmptyLock(const QString& sLock, int secondsAgo)
{
    ASSERT_TRUE(WriteFileBytes(sLock, QByteArray()));
    QFile lock(sLock);
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

} // namespace

// The next write takes the lock of a writer that died at once, not after
// half a minute with the window frozen.
TEST_F(SettingsTest, ALockWhoseHolderIsGoneIsTakenAtOnce)
{
    if (!InBoundedChild(15000))
        return;
    const QString sLock = StoreFile() + ".lock";
    LeaveEmptyLock(sLock, 2);
    Put("AddLR", "0");
    EXPECT_EQ(GetSetting("AddLR"), "0");
    EXPECT_FALSE(QFileInfo::exists(sLock));
}

// A lock file that names no holder yet but that a live writer holds is
// waited for, not taken.
TEST_F(SettingsTest, ALockALiveWriterHoldsIsWaitedFor)
{
    const QString sLock = StoreFile() + ".lock";
    LeaveEmptyLock(sLock, 3600);
    const int fd = ::open(QFile::encodeName(sLock).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    std::atomic<bool> bReleased = false;
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        bReleased = true;
        ::close(fd);
    });
    const bool bSaved = SaveSetting("AddLR", "0");
    EXPECT_TRUE(bReleased);
    holder.join();
    EXPECT_TRUE(bSaved);
    EXPECT_EQ(GetSetting("AddLR"), "0");
}
