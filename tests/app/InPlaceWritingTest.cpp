#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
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

using FileBytes::WriteStep;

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

// Rewrites the file in place as a program that knows nothing of the
// journal does.
bool RewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString Finished(const QString& path, const QString& journal)
{
    return QStringLiteral("Запись файла %1 была прервана; программа завершила её по копии нового содержимого %2.\n")
        .arg(path, journal);
}

QString ChangedSince(const QString& path, const QString& journal)
{
    return QStringLiteral("Запись файла %1 была прервана, а затем файл изменила другая программа: файл оставлен как "
                          "есть, новое содержимое прерванной записи сохранено в %2.\n")
        .arg(path, journal);
}

QString JournalDamaged(const QString& path, const QString& journal)
{
    return QStringLiteral("Запись файла %1 была прервана, а копия её нового содержимого %2 повреждена: файл "
                          "оставлен как есть, копия сохранена.\n")
        .arg(path, journal);
}

// The old bytes are longer than the new ones, so that new bytes over them
// not yet cut to their length show, and both take more than one round of
// the copy into the file (256 KB), so that a kill can cut the copy.
const QByteArray kOld(1000 * 1000, 'o');
const QByteArray kNew(700 * 1000, 'n');
constexpr qsizetype kRound = 256 * 1024;

// A kill of a writing in place: where, and what it leaves at the file's
// name and beside it.
struct Kill {
    const char* what;
    WriteStep step;
    int reach;
    QByteArray atName;
    bool journal;
};

const Kill kKills[] = {
    {"opened", WriteStep::Opened, 1, kOld, false},
    {"written beside", WriteStep::Written, 1, kOld, false},
    {"journal named", WriteStep::Named, 1, kOld, true},
    {"one round copied", WriteStep::Copying, 1, kNew.left(kRound) + kOld.mid(kRound), true},
    {"two rounds copied", WriteStep::Copying, 2, kNew.left(2 * kRound) + kOld.mid(2 * kRound), true},
    {"copied, not cut", WriteStep::Copied, 1, kNew + kOld.mid(kNew.size()), true},
    {"replaced", WriteStep::Replaced, 1, kNew, false},
};

// A folder with the file document.json of the old bytes, its second name
// second.json.
struct TwoNames {
    QTemporaryDir dir;
    QString folder = QFileInfo(dir.path()).canonicalFilePath();
    QString path = folder + QStringLiteral("/document.json");
    QString second = folder + QStringLiteral("/second.json");

    void Lay() const
    {
        QFile::remove(second);
        for (const QString& journal : JournalsBeside(path))
            QFile::remove(journal);
        ASSERT_TRUE(WriteFileBytes(path, kOld));
        ASSERT_TRUE(Link(path, second));
    }
    bool KilledAt(const Kill& kill, int stallMs = 0) const
    {
        return KilledWhileWriting(
            kill.step, QStringLiteral("document.json"), [&] { FileBytes::WriteAtomically(path, kNew, nullptr); },
            kill.reach, stallMs);
    }
};

} // namespace

// A writing in place (the file has a second name) killed at any step
// leaves the file at its name as the step left it and, from the step its
// journal is named, the journal beside it. The next act on the file
// decides from what the file holds: a reading through either name or a
// writing through the other one finishes the writing (told), and then the
// file is whole at both names and nothing is left beside it; a file
// another program rewrote since is left as it is, the journal kept and
// told once.
TEST(InPlaceWriting, AKillAtAnyStepIsFinishedOnlyOverWhatTheWritingLeft)
{
    TwoNames files;
    ASSERT_TRUE(files.dir.isValid());
    enum class Next { ReadOther, WriteOther, WriteSame, RewrittenOutside };
    for (const Next next : {Next::ReadOther, Next::WriteOther, Next::WriteSame, Next::RewrittenOutside}) {
        for (const Kill& kill : kKills) {
            SCOPED_TRACE(testing::Message() << kill.what << ", then " << int(next));
            files.Lay();
            ASSERT_TRUE(files.KilledAt(kill));
            EXPECT_EQ(ReadFileBytes(files.second), kill.atName);
            const QStringList journals = JournalsBeside(files.path);
            ASSERT_EQ(journals.size(), kill.journal ? 1 : 0);
            const QString journal = journals.value(0);
            if (kill.journal) {
                EXPECT_EQ(ReadFileBytes(journal).left(kNew.size()), kNew);
            }
            EXPECT_EQ(!Xattr(files.path, "user.tovrin.writing").isEmpty(), kill.journal);

            ErrorOutput told;
            QByteArray expected;
            switch (next) {
            case Next::ReadOther:
                expected = kill.journal ? kNew : kill.atName;
                EXPECT_EQ(ReadThroughProgram(files.second), expected);
                break;
            case Next::WriteOther:
            case Next::WriteSame: {
                expected = "next";
                QString error;
                EXPECT_TRUE(
                    FileBytes::WriteAtomically(next == Next::WriteOther ? files.second : files.path, expected, &error))
                    << error.toStdString();
                break;
            }
            case Next::RewrittenOutside:
                expected = "rewritten outside";
                ASSERT_TRUE(RewriteInPlace(files.second, expected));
                EXPECT_EQ(ReadThroughProgram(files.path), expected);
                break;
            }
            EXPECT_EQ(ReadFileBytes(files.path), expected);
            EXPECT_EQ(ReadFileBytes(files.second), expected);
            const bool bOutside = next == Next::RewrittenOutside;
            EXPECT_EQ(told.Text(), !kill.journal ? QString()
                                   : bOutside    ? ChangedSince(files.path, journal)
                                                 : Finished(files.path, journal));
            EXPECT_TRUE(Xattr(files.path, "user.tovrin.writing").isEmpty());
            EXPECT_EQ(JournalsBeside(files.path), bOutside && kill.journal ? QStringList{journal} : QStringList());
            if (bOutside && kill.journal) {
                EXPECT_EQ(ReadFileBytes(journal).left(kNew.size()), kNew);
                ErrorOutput again;
                EXPECT_EQ(ReadThroughProgram(files.second), expected);
                EXPECT_EQ(again.Text(), QString());
            }
        }
    }
}

// A writing stalled longer than any clock's tick (a slow share) and then
// killed, its file half written, is finished by the next reading.
TEST(InPlaceWriting, AWritingStalledAndThenKilledIsFinished)
{
    TwoNames files;
    ASSERT_TRUE(files.dir.isValid());
    files.Lay();
    const Kill& kill = kKills[4];
    ASSERT_TRUE(files.KilledAt(kill, 2500));
    ASSERT_EQ(ReadFileBytes(files.path), kill.atName);
    ErrorOutput told;
    EXPECT_EQ(ReadThroughProgram(files.second), kNew);
    EXPECT_TRUE(
        told.Text().startsWith(QStringLiteral("Запись файла %1 была прервана; программа завершила её").arg(files.path)))
        << told.Text().toStdString();
    EXPECT_EQ(ReadFileBytes(files.path), kNew);
}

// A journal that does not hold what the file's mark records (a byte of it
// damaged, cut, emptied, another file's journal put in its place, or
// removed) is never written over the file: the file is read and left as
// it is, the journal kept, told once.
TEST(InPlaceWriting, ADamagedOrForeignJournalIsNeverWrittenOverTheFile)
{
    TwoNames files;
    ASSERT_TRUE(files.dir.isValid());
    const QString other = files.folder + QStringLiteral("/other.json");
    enum class Damage { Byte, Cut, Emptied, Foreign, Removed };
    for (const Damage damage : {Damage::Byte, Damage::Cut, Damage::Emptied, Damage::Foreign, Damage::Removed}) {
        for (const Kill& kill : {kKills[2], kKills[5]}) {
            SCOPED_TRACE(testing::Message() << int(damage) << ", " << kill.what);
            files.Lay();
            ASSERT_TRUE(files.KilledAt(kill));
            const QString journal = JournalsBeside(files.path).value(0);
            QByteArray bytes = ReadFileBytes(journal);
            switch (damage) {
            case Damage::Byte: bytes[100] = 'x'; break;
            case Damage::Cut: bytes.truncate(bytes.size() / 2); break;
            case Damage::Emptied: bytes.clear(); break;
            case Damage::Foreign: {
                // The journal of a writing of another file, killed as well.
                ASSERT_TRUE(WriteFileBytes(other, kOld));
                const QString otherSecond = other + QStringLiteral(".2");
                QFile::remove(otherSecond);
                ASSERT_TRUE(Link(other, otherSecond));
                ASSERT_TRUE(KilledWhileWriting(WriteStep::Named, QStringLiteral("other.json"),
                                               [&] { FileBytes::WriteAtomically(other, "planted", nullptr); }));
                QStringList journals = JournalsBeside(other);
                journals.removeAll(journal);
                const QString planted = journals.value(0);
                bytes = ReadFileBytes(planted);
                ASSERT_TRUE(QFile::remove(planted));
                break;
            }
            case Damage::Removed: break;
            }
            if (damage == Damage::Removed)
                ASSERT_TRUE(QFile::remove(journal));
            else
                ASSERT_TRUE(WriteFileBytes(journal, bytes));

            ErrorOutput told;
            EXPECT_EQ(ReadThroughProgram(files.second), kill.atName);
            EXPECT_EQ(ReadFileBytes(files.path), kill.atName);
            const bool bOld = kill.step == WriteStep::Named;
            EXPECT_EQ(told.Text(), damage != Damage::Removed ? JournalDamaged(files.path, journal)
                                   : bOld                    ? QString()
                                          : QStringLiteral("Запись файла %1 была прервана, а копии её нового "
                                                           "содержимого %2 нет: файл оставлен как есть.\n")
                                                .arg(files.path, journal));
            EXPECT_EQ(QFileInfo::exists(journal), damage != Damage::Removed);
            ErrorOutput again;
            EXPECT_EQ(ReadThroughProgram(files.path), kill.atName);
            EXPECT_EQ(again.Text(), QString());
            QFile::remove(other);
            QFile::remove(other + QStringLiteral(".2"));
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

// A colleague's file that user 65534 may write and user 4322 only read,
// by its mode (65534 of its group) or by its access list, its writing in
// place by 65534 killed
// at each step: 4322 reads it whole (the old bytes, or the new ones from
// the journal, told once), and the file's owner, who may write it, then
// finishes the writing.
TEST(InPlaceWriting, WhoeverMayReadTheFileReadsItWholeAfterAKill)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give files other owners";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(SharedFolder(dir, QStringLiteral("shared"), 01777)).canonicalFilePath();
    const QString path = folder + QStringLiteral("/Чертеж.SLDDRW");
    constexpr uid_t kOwner = 4321;
    constexpr uid_t kReader = 4322;
    const struct {
        const char* what;
        mode_t mode;
        QStringList acl;    // setfacl -m entries
        gid_t writersGroup; // the group 65534 writes as
    } shares[] = {
        {"by its mode", 0664, {}, kOwner},
        {"by its access list",
         0600,
         {QStringLiteral("u:%1:rw").arg(kAnotherUser), QStringLiteral("u:%1:r").arg(kReader)},
         kAnotherGroup},
    };
    for (const auto& share : shares) {
        for (const Kill& kill : {kKills[2], kKills[3], kKills[5]}) {
            SCOPED_TRACE(testing::Message() << share.what << ", " << kill.what);
            for (const QString& journal : JournalsBeside(path))
                QFile::remove(journal);
            QFile::remove(path);
            ASSERT_TRUE(WriteFileBytes(path, kOld));
            ASSERT_TRUE(GiveTo(path, kOwner, kOwner));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), share.mode), 0);
            if (!share.acl.isEmpty() && !SetFacl({QStringLiteral("-m"), share.acl.join(u','), path}))
                GTEST_SKIP() << "no access lists here";
            ASSERT_TRUE(AsAnotherUser(
                [&] {
                    EXPECT_TRUE(KilledWhileWriting(
                        kill.step, QStringLiteral(".SLDDRW"), [&] { FileBytes::WriteAtomically(path, kNew, nullptr); },
                        kill.reach));
                },
                kAnotherUser, share.writersGroup));
            ASSERT_EQ(ReadFileBytes(path), kill.atName);
            const QString journal = JournalsBeside(path).value(0);
            const bool bOld = kill.step == WriteStep::Named;
            ErrorOutput told;
            ASSERT_TRUE(AsAnotherUser(
                [&] {
                    for (int reading = 0; reading < 2; ++reading) {
                        QString error;
                        EXPECT_EQ(ReadThroughProgram(path, &error), bOld ? kOld : kNew) << error.toStdString();
                    }
                },
                kReader, kReader));
            EXPECT_EQ(told.Text(), bOld ? QString()
                                        : QStringLiteral("Запись файла %1 была прервана, а дописать его нет прав: "
                                                         "прочитано его новое содержимое из копии %2.\n")
                                              .arg(path, journal));
            EXPECT_EQ(ReadFileBytes(path), kill.atName);
            ASSERT_TRUE(AsAnotherUser([&] { EXPECT_EQ(ReadThroughProgram(path), kNew); }, kOwner, kOwner));
            EXPECT_EQ(ReadFileBytes(path), kNew);
            EXPECT_TRUE(Xattr(path, "user.tovrin.writing").isEmpty());
            // Only its writer removes his journal from a folder where only
            // an entry's owner may.
            EXPECT_EQ(JournalsBeside(path), QStringList{journal});
        }
    }
}

// On a file system that keeps no marks on files (ramfs): a journal is
// looked for beside the name. A killed writing is finished by the next
// reading, or by a save through another name in the same folder; a save
// through a name in another folder after a kill is kept, the journal set
// aside and told once; another user's file at the journal's
// first name steers the journal to a name of its own, where the reading
// still finds it; and a journal of a user who may not write the file is
// not taken.
TEST(InPlaceWriting, WithoutMarksTheJournalIsFoundBesideTheName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator mounts disks";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/ramfs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const bool ran = InMountsOfItsOwn([&] {
        if (::mount("ramfs", QFile::encodeName(folder).constData(), "ramfs", 0, "mode=1777") != 0) {
            ADD_FAILURE() << "ramfs cannot be mounted";
            return;
        }
        const QString path = folder + QStringLiteral("/document.json");
        const QString second = folder + QStringLiteral("/second.json");
        const auto lay = [&] {
            for (const QString& name : Entries(folder))
                QFile::remove(folder + u'/' + name);
            ASSERT_TRUE(WriteFileBytes(path, kOld));
            ASSERT_TRUE(Link(path, second));
        };
        const auto kill = [&](const Kill& at) {
            return KilledWhileWriting(
                at.step, QStringLiteral("document.json"), [&] { FileBytes::WriteAtomically(path, kNew, nullptr); },
                at.reach);
        };
        ASSERT_FALSE(SetXattr(path, "user.tovrin.writing", "x")) << "ramfs keeps marks";

        lay();
        ASSERT_TRUE(kill(kKills[3]));
        EXPECT_EQ(JournalsBeside(path), QStringList{FirstJournalNameOf(path)});
        EXPECT_EQ(ReadThroughProgram(path), kNew);
        EXPECT_EQ(Entries(folder), (QStringList{QStringLiteral("document.json"), QStringLiteral("second.json")}));

        // A save through the other name after the kill: where that name
        // lies in the same folder, it finds the journal and finishes the
        // writing first; in another folder it does not, and its save is
        // kept.
        lay();
        ASSERT_TRUE(kill(kKills[2]));
        {
            ErrorOutput told;
            ASSERT_TRUE(FileBytes::WriteAtomically(second, "later", nullptr));
            EXPECT_EQ(told.Text(), Finished(path, FirstJournalNameOf(path)));
        }
        EXPECT_EQ(ReadThroughProgram(path), "later");
        EXPECT_EQ(JournalsBeside(path), QStringList());
        lay();
        const QString elsewhere = folder + QStringLiteral("/elsewhere/second.json");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
        ASSERT_TRUE(Link(path, elsewhere));
        ASSERT_TRUE(kill(kKills[2]));
        ASSERT_TRUE(FileBytes::WriteAtomically(elsewhere, "later", nullptr));
        {
            ErrorOutput told;
            EXPECT_EQ(ReadThroughProgram(path), "later");
            const QStringList kept = JournalsBeside(path);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_TRUE(kept[0].contains(QStringLiteral(".kept-"))) << kept[0].toStdString();
            EXPECT_EQ(told.Text(), ChangedSince(path, kept.value(0)));
            ErrorOutput again;
            EXPECT_EQ(ReadThroughProgram(path), "later");
            EXPECT_EQ(again.Text(), QString());
        }
        ASSERT_TRUE(QDir(QFileInfo(elsewhere).absolutePath()).removeRecursively());

        // Another user's entry at the first name of the journal.
        lay();
        const QString first = FirstJournalNameOf(path);
        ASSERT_TRUE(QDir().mkdir(first));
        ASSERT_TRUE(GiveTo(first, 4321, 4321));
        ASSERT_TRUE(kill(kKills[5]));
        EXPECT_EQ(JournalsBeside(path).size(), 1);
        EXPECT_EQ(ReadThroughProgram(second), kNew);
        EXPECT_EQ(JournalsBeside(path), QStringList());
        EXPECT_TRUE(QFileInfo(first).isDir());
        ASSERT_TRUE(QDir().rmdir(first));

        // The journal of a user who may not write the file.
        lay();
        ASSERT_TRUE(kill(kKills[5]));
        const QString journal = JournalsBeside(path).value(0);
        ASSERT_TRUE(GiveTo(journal, 4321, 4321));
        EXPECT_EQ(ReadThroughProgram(second), kKills[5].atName);
        EXPECT_TRUE(QFileInfo::exists(journal));
    });
    if (!ran)
        GTEST_SKIP() << "no mounts of its own here";
}
