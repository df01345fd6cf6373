/*
 * Checks that one log call writes an entry to two files, a common one and one named after the
 * user, and that the folder depends on the client flags. Paths, names and flags are globals, so
 * the fixture resets them before and after each test and points the program path at a bin folder
 * inside a fresh temporary one. Times are passed in, which lets whole file contents be compared.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Globals.h"
#include "app/Log.h"

class Log : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkdir("bin");
        sAppPath = root.path() + "/bin";
        sExeName = "tovrin";
        sUserName = "petrov";
    }
    void TearDown() override { ResetGlobals(); }

    QString Common(const QString& folder) const { return ReadFileBytes(folder + "/tovrin.log"); }
    QString User(const QString& folder) const { return ReadFileBytes(folder + "/tovrin_petrov.log"); }

    QTemporaryDir root;
    // The one-digit hour shows the padding: the log has " 9:07:05" with a blank, not a zero.
    const QDateTime morning{QDate(2024, 3, 5), QTime(9, 7, 5)};
    const QDateTime evening{QDate(2024, 3, 5), QTime(17, 30, 0)};
};

TEST_F(Log, EntriesInBothFiles)
{
    Commun::LogWriteAt("открыто Товрин 3.05.12", morning);
    // This text begins with neither start word, so its entry is indented by a tab, but in the
    // user's file only.
    Commun::LogWriteAt("введено в осн. надп. АБВГ.123  (лист: Лист1 файл: a.SLDDRW)", evening);
    Commun::LogWriteAt("закрыто Товрин 3.05.12", evening);

    EXPECT_EQ(
        User(sAppPath),
        "05.03.2024  9:07:05  Пользователем petrov  открыто Товрин 3.05.12\n\n"
        "\t05.03.2024 17:30:00  Пользователем petrov  введено в осн. надп. АБВГ.123  (лист: Лист1 файл: a.SLDDRW)\n\n"
        "05.03.2024 17:30:00  Пользователем petrov  закрыто Товрин 3.05.12\n\n");
    EXPECT_EQ(
        Common(sAppPath),
        "05.03.2024  9:07:05  Пользователем petrov  открыто Товрин 3.05.12\n\n"
        "05.03.2024 17:30:00  Пользователем petrov  введено в осн. надп. АБВГ.123  (лист: Лист1 файл: a.SLDDRW)\n\n"
        "05.03.2024 17:30:00  Пользователем petrov  закрыто Товрин 3.05.12\n\n");
}

TEST_F(Log, CommonFileLosesEveryTabAndOuterBlanks)
{
    Commun::LogWriteAt("a\tb  ", evening);
    EXPECT_EQ(User(sAppPath), "\t05.03.2024 17:30:00  Пользователем petrov  a\tb  \n\n");
    EXPECT_EQ(Common(sAppPath), "05.03.2024 17:30:00  Пользователем petrov  ab\n\n");
    // The start words count only at the very start, and only as written.
    EXPECT_TRUE(Commun::LogEntry("Открыто", evening).startsWith('\t'));
    EXPECT_TRUE(Commun::LogEntry(" открыто", evening).startsWith('\t'));
}

TEST_F(Log, ClientFirmsLogBesideTheProgramFolder)
{
    QDir(root.path()).mkdir("DATA");
    bClientDalvo = true;
    Commun::LogWriteAt("x", evening);
    // Only DATA was created above; the tovrinLog folder inside it has to be made by the write
    // itself.
    const QString folder = root.path() + "/DATA/tovrinLog";
    EXPECT_EQ(Commun::LogFolder(), folder);
    EXPECT_EQ(User(folder), "\t05.03.2024 17:30:00  Пользователем petrov  x\n\n");
    EXPECT_FALSE(Common(folder).isEmpty());
    EXPECT_FALSE(QFile::exists(sAppPath + "/tovrin.log"));
}

TEST_F(Log, FailuresAreSilentAndTheOtherFileIsStillTried)
{
    // No DATA folder: the client log folder cannot be made, nothing is written.
    bClientWirsk = true;
    Commun::LogWrite("x");
    EXPECT_FALSE(QDir(root.path() + "/DATA").exists());
    bClientWirsk = false;

    // The common file cannot be opened: the user's file still gets the entry.
    QDir(sAppPath).mkdir("tovrin.log");
    // A folder now bears the common file's name, so opening that for writing fails.
    Commun::LogWriteAt("y", evening);
    EXPECT_EQ(User(sAppPath), "\t05.03.2024 17:30:00  Пользователем petrov  y\n\n");
}
