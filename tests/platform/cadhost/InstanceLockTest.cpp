#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "InstanceTurns.h"
#include "NotALockFile.h"
#include "platform/cadhost/InstanceLock.h"

using namespace cadhost;

namespace {

// How the lock file names this test program's process holding the turn.
QString HolderNamed(qint64 pid)
{
    return QStringLiteral("процесс %1 (%2 --gtest_filter=")
        .arg(pid)
        .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace

class InstanceLockTest : public CadInstanceFixture {
protected:
    void TearDown() override
    {
        qunsetenv("TOVRIN_CAD_TURN_WAIT");
        CadInstanceFixture::TearDown();
    }
};

// The same instance named through a linked folder or a path of its own is
// one turn of this process: had again at once (before, a linked folder
// waited on the process itself and failed), and held until the last of its
// holders ends, whichever ends first (before, the first holder took the
// lock with it while the others counted it held).
TEST_F(InstanceLockTest, AProcessHoldsItsTurnOnceWhateverPathNamesTheInstanceTillItsLastHolderEnds)
{
    if (InstanceHolder::AskedAsChild())
        return;
    StartInstance();
    const QString linked = dir.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(QFileInfo(instancePath).absolutePath(), linked));
    auto first = std::make_unique<InstanceLock>(instancePath);
    ASSERT_TRUE(first->Locked());
    auto throughLink = std::make_unique<InstanceLock>(linked + QStringLiteral("/instance.json"));
    EXPECT_TRUE(throughLink->Locked());
    auto throughParent = std::make_unique<InstanceLock>(linked + QStringLiteral("/../run/instance.json"));
    EXPECT_TRUE(throughParent->Locked());
    first.reset();
    EXPECT_EQ(InstanceHolder::AnotherProcessAsks(instancePath),
              "refused " + std::to_string(QCoreApplication::applicationPid()));
    throughLink.reset();
    EXPECT_EQ(InstanceHolder::AnotherProcessAsks(linked + QStringLiteral("/instance.json")),
              "refused " + std::to_string(QCoreApplication::applicationPid()));
    throughParent.reset();
    EXPECT_EQ(InstanceHolder::AnotherProcessAsks(instancePath), "had");
    EXPECT_FALSE(QFile::exists(instancePath + QStringLiteral(".lock")));
}

// Another process holds the turn, stopped: this process waits, its view
// shown with the holder named, for as long as the holder lives, and is
// handed the turn the moment the holder lets it go; a holder that dies
// hands it on as well.
TEST_F(InstanceLockTest, AWaitLastsWhileTheHolderLivesAndEndsWhenItLetsGoOrDies)
{
    if (InstanceHolder::HeldAsChild())
        return;
    StartInstance();
    for (const bool bDies : {false, true}) {
        SCOPED_TRACE(bDies ? "the holder dies" : "the holder lets go");
        InstanceHolder holder(instancePath);
        ASSERT_TRUE(holder.Held());
        holder.Stop();
        const qint64 pid = holder.Pid();
        QStringList shown;
        const WaitsShown views([&](const QString& sHolder) {
            shown << sHolder;
            // Some calls in, the holder goes on and ends its turn.
            if (shown.size() == 10) {
                if (bDies) {
                    holder.Kill();
                } else {
                    holder.Continue();
                    holder.LetGo();
                }
            }
            return true;
        });
        const InstanceLock lock(instancePath);
        EXPECT_TRUE(lock.Locked()) << lock.Refusal().toStdString();
        ASSERT_GE(shown.size(), 10);
        EXPECT_TRUE(shown.first().startsWith(HolderNamed(pid))) << shown.first().toStdString();
        // The lock file now names this process.
        EXPECT_TRUE(ReadFileBytes(instancePath + QStringLiteral(".lock"))
                        .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }
}

// While another process holds the turn: a wait past the limit, a wait the
// view gives up, and a change asked for while this process waits already
// (a window's idle writing inside a command's wait) are refused, naming
// the holder; nothing is written. Let go, the turn is had at once.
TEST_F(InstanceLockTest, AWaitRefusedNamesTheHolderAndWritesNothing)
{
    if (InstanceHolder::HeldAsChild())
        return;
    StartInstance();
    const QByteArray before = ReadFileBytes(instancePath);
    InstanceHolder holder(instancePath);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    const QString sHolder = HolderNamed(holder.Pid());

    qputenv("TOVRIN_CAD_TURN_WAIT", "0.2");
    {
        const InstanceLock lock(instancePath);
        EXPECT_EQ(lock.Result(), InstanceLock::Outcome::PastLimit);
        EXPECT_EQ(lock.Holder().pid, holder.Pid());
        EXPECT_TRUE(
            lock.Refusal().startsWith(QStringLiteral("SOLIDWORKS занят другим процессом дольше 0,2 с: ") + sHolder))
            << lock.Refusal().toStdString();
    }
    InstanceState state;
    QByteArray bytes;
    QString error;
    const auto change = [](InstanceState& s) { return s.integers.insert(1, 2) != s.integers.end(); };
    EXPECT_EQ(UpdateInstanceFile(instancePath, change, state, bytes, &error), InstanceUpdate::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("SOLIDWORKS занят другим процессом дольше 0,2 с: ") + sHolder))
        << error.toStdString();
    EXPECT_EQ(ReadFileBytes(instancePath), before);

    qunsetenv("TOVRIN_CAD_TURN_WAIT");
    {
        int nCalls = 0;
        QString sNested;
        const WaitsShown views([&](const QString&) {
            if (++nCalls == 1) {
                const InstanceLock nested(instancePath);
                EXPECT_EQ(nested.Result(), InstanceLock::Outcome::Waiting);
                sNested = nested.Refusal();
            }
            return nCalls < 3;
        });
        const InstanceLock lock(instancePath);
        EXPECT_EQ(lock.Result(), InstanceLock::Outcome::GivenUp);
        EXPECT_EQ(nCalls, 3);
        EXPECT_TRUE(lock.Refusal().startsWith(
            QStringLiteral("ожидание SOLIDWORKS прервано, он занят другим процессом: ") + sHolder))
            << lock.Refusal().toStdString();
        EXPECT_TRUE(sNested.startsWith(
            QStringLiteral("SOLIDWORKS занят другим процессом, программа ждет своей очереди: ") + sHolder))
            << sNested.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(instancePath), before);

    holder.Continue();
    holder.LetGo();
    EXPECT_TRUE(InstanceLock(instancePath).Locked());
}

// The limit is bounded, whatever the variable gives: one too long for the
// clock (1e10 s, 1e300 s, infinity) is a year, and the wait lasts; it
// ended at once, told as a wait «дольше -9,22337e+15 с». One below zero, not
// a number or no number at all is the default. The refusal tells the wait
// that was had, without an exponent.
TEST_F(InstanceLockTest, ALimitIsBoundedAndTheRefusalTellsTheWaitThatWasHad)
{
    if (InstanceHolder::HeldAsChild())
        return;
    constexpr qint64 kYear = 365LL * 24 * 60 * 60 * 1000;
    const struct {
        const char* value; // null: not set
        qint64 limitMs;
        const char* seconds;
    } cases[] = {
        {nullptr, 120000, "120"},
        {"300", 300000, "300"},
        {"0.2", 200, "0.2"},
        {"0", 0, "0"},
        {"-0", 0, "0"},
        {"1e-300", 0, "0"},
        {"120.0004", 120000, "120"},
        {" 7.5 ", 7500, "7.5"},
        {"31536000", kYear, "31536000"},
        {"1e10", kYear, "31536000"},
        {"1e300", kYear, "31536000"},
        {"inf", kYear, "31536000"},
        {"+INF", kYear, "31536000"},
        {"-1", 120000, "120"},
        {"-inf", 120000, "120"},
        {"nan", 120000, "120"},
        {"abc", 120000, "120"},
        {"", 120000, "120"},
        {"12 с", 120000, "120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        if (c.value)
            qputenv("TOVRIN_CAD_TURN_WAIT", c.value);
        else
            qunsetenv("TOVRIN_CAD_TURN_WAIT");
        EXPECT_EQ(TurnWaitLimitMs(), c.limitMs);
        EXPECT_EQ(TurnWaitSeconds(TurnWaitLimitMs()), QString::fromLatin1(c.seconds));
    }

    StartInstance();
    InstanceHolder holder(instancePath);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    for (const char* value : {"1e10", "1e300", "inf"}) {
        SCOPED_TRACE(value);
        qputenv("TOVRIN_CAD_TURN_WAIT", value);
        QElapsedTimer waited;
        waited.start();
        const WaitsShown views([&](const QString&) { return waited.elapsed() < 300; });
        const InstanceLock lock(instancePath);
        EXPECT_EQ(lock.Result(), InstanceLock::Outcome::GivenUp);
        EXPECT_GE(waited.elapsed(), 300);
        EXPECT_EQ(lock.WaitLimitMs(), kYear);
    }
    qputenv("TOVRIN_CAD_TURN_WAIT", "1e-300");
    const InstanceLock lock(instancePath);
    EXPECT_EQ(lock.Result(), InstanceLock::Outcome::PastLimit);
    EXPECT_TRUE(lock.Refusal().startsWith(QStringLiteral("SOLIDWORKS занят другим процессом дольше 0 с: ")))
        << lock.Refusal().toStdString();
    holder.Continue();
    holder.LetGo();
}

// A change of a window's process reaches the instance when the program is
// idle; while another process holds the turn it waits for none (no view of
// a wait comes up unasked) and is handed over once the holder lets go.
TEST_F(InstanceLockTest, AnIdleWriteBackWaitsForNoTurnAndIsHandedOverOnceTheHolderLetsGo)
{
    if (InstanceHolder::HeldAsChild())
        return;
    StartInstance();
    const QString drawing = SaveDrawing(QStringLiteral("D.SLDDRW"), {QStringLiteral("Лист1")});
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    ModelDocPtr doc = app->OpenDoc(drawing, DocDrawing, 0, QString());
    ASSERT_TRUE(doc);
    ASSERT_TRUE(app->WriteBack());
    InstanceHolder holder(instancePath);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    int nViews = 0;
    const WaitsShown views([&](const QString&) {
        ++nViews;
        return true;
    });
    doc->CustomProperties().Add(QStringLiteral("здесь"), PropertyTypeText, QStringLiteral("1"));
    const auto inInstance = [&] {
        const InstanceState::Entry entry = ReadInstance().documents.value(0);
        const ModelDocPtr listed =
            entry.modified ? DocumentAtPath(entry.document, DocDrawing, drawing, nullptr) : nullptr;
        return listed && listed->CustomProperties().GetNames().contains(QStringLiteral("здесь"));
    };
    // Several idle passes while the holder is stopped.
    QTest::qWait(1000);
    EXPECT_FALSE(inInstance());
    EXPECT_EQ(nViews, 0);
    holder.Continue();
    holder.LetGo();
    EXPECT_TRUE(QTest::qWaitFor(inInstance, 10000));
    EXPECT_EQ(nViews, 0);
}

// A second name of the instance file (a hard link, here in another folder)
// took a lock file of its own, so that a run through it worked at once
// while a stopped holder had the turn through the first name. Whichever
// name each of them goes through, the later one waits for the holder as
// long as it lives, naming it, or is refused past the limit, and has the
// turn once the holder lets go.
TEST_F(InstanceLockTest, EveryNameOfTheInstanceFileWaitsForOneTurn)
{
    if (InstanceHolder::HeldAsChild() || InstanceHolder::AskedAsChild())
        return;
    StartInstance();
    const QString second = dir.filePath(QStringLiteral("elsewhere/instance.json"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_EQ(::link(QFile::encodeName(instancePath).constData(), QFile::encodeName(second).constData()), 0);
    const struct {
        const char* how;
        QString holding;
        QString asking;
    } cases[] = {
        {"held through the first name, asked through the second", instancePath, second},
        {"held through the second name, asked through the first", second, instancePath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        InstanceHolder holder(c.holding);
        ASSERT_TRUE(holder.Held());
        holder.Stop();
        const QString sHolder = HolderNamed(holder.Pid());
        qputenv("TOVRIN_CAD_TURN_WAIT", "0.2");
        {
            const InstanceLock lock(c.asking);
            EXPECT_EQ(lock.Result(), InstanceLock::Outcome::PastLimit);
            EXPECT_TRUE(
                lock.Refusal().startsWith(QStringLiteral("SOLIDWORKS занят другим процессом дольше 0,2 с: ") + sHolder))
                << lock.Refusal().toStdString();
        }
        EXPECT_EQ(InstanceHolder::AnotherProcessAsks(c.asking), "refused " + std::to_string(holder.Pid()));
        qunsetenv("TOVRIN_CAD_TURN_WAIT");
        QStringList shown;
        const WaitsShown views([&](const QString& sShown) {
            shown << sShown;
            if (shown.size() == 10) {
                holder.Continue();
                holder.LetGo();
            }
            return true;
        });
        const InstanceLock lock(c.asking);
        EXPECT_TRUE(lock.Locked()) << lock.Refusal().toStdString();
        ASSERT_GE(shown.size(), 10);
        EXPECT_TRUE(shown.first().startsWith(sHolder)) << shown.first().toStdString();
    }
}

// In its turn a process changes an instance file of two names through
// either of them: the file is written in place, keeping its names, and the
// writing waits for nothing the turn itself holds.
TEST_F(InstanceLockTest, AHolderChangesAFileOfTwoNamesThroughEither)
{
    if (!InBoundedChild(60000))
        return;
    StartInstance();
    const QString second = dir.filePath(QStringLiteral("elsewhere/instance.json"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_EQ(::link(QFile::encodeName(instancePath).constData(), QFile::encodeName(second).constData()), 0);
    const InstanceLock lock(instancePath);
    ASSERT_TRUE(lock.Locked());
    int n = 0;
    for (const QString& path : {instancePath, second}) {
        InstanceState state;
        QByteArray bytes;
        QString error;
        const auto change = [&](InstanceState& s) { return s.integers.insert(++n, n) != s.integers.end(); };
        EXPECT_EQ(UpdateInstanceFile(path, change, state, bytes, &error), InstanceUpdate::Written)
            << error.toStdString();
    }
    EXPECT_EQ(ReadInstance().integers.value(2), 2);
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(instancePath));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
}

// A path through a linked folder and ".." names the file the system finds
// there (in the parent of the folder the link leads to), not the one its
// text names once cleaned, where there is none: the instance is attached to
// through it, and its turn is the one the plain path takes.
TEST_F(InstanceLockTest, APathThroughALinkedFolderAndItsParentReachesTheFileTheSystemFinds)
{
    if (InstanceHolder::AskedAsChild())
        return;
    StartInstance();
    const QString inner = QFileInfo(instancePath).absolutePath() + QStringLiteral("/inner");
    ASSERT_TRUE(QDir().mkpath(inner));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFile::link(inner, dir.filePath(QStringLiteral("elsewhere/link"))));
    const QString throughLink = dir.filePath(QStringLiteral("elsewhere/link/../instance.json"));
    const ApplicationPtr app = Application::Attach(throughLink);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->InstancePath(), instancePath);
    const InstanceLock lock(throughLink);
    ASSERT_TRUE(lock.Locked()) << lock.Refusal().toStdString();
    EXPECT_EQ(InstanceHolder::AnotherProcessAsks(instancePath),
              "refused " + std::to_string(QCoreApplication::applicationPid()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere/instance.json.lock"))));
}

// Whatever lies at the lock file's name but a lock file of its own is
// refused naming the lock file and why, and left as it was: a link's
// target neither cut nor made, a file of the user's with a second name
// there kept whole (every turn cut it and wrote its holder into it). The
// change asked for is not made.
TEST_F(InstanceLockTest, WhatIsNoLockFileOfItsOwnAtItsNameIsRefusedNamingIt)
{
    StartInstance();
    const QByteArray before = ReadFileBytes(instancePath);
    const QString lockPath = instancePath + QStringLiteral(".lock");
    const LockFileNeighbours neighbours(lockPath, dir.path());
    for (const NotALockFile& c : kNotALockFile) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(neighbours.Lay(c));
        const QString sRefusal = QStringLiteral("файл очереди %1: %2").arg(lockPath, QString::fromUtf8(c.why));
        {
            const InstanceLock lock(instancePath);
            EXPECT_EQ(lock.Result(), InstanceLock::Outcome::Unmade);
            EXPECT_EQ(lock.Refusal(), sRefusal);
        }
        InstanceState state;
        QByteArray bytes;
        QString error;
        const auto change = [](InstanceState& s) { return s.integers.insert(1, 2) != s.integers.end(); };
        EXPECT_EQ(UpdateInstanceFile(instancePath, change, state, bytes, &error), InstanceUpdate::Failed);
        EXPECT_EQ(error, sRefusal);
        EXPECT_TRUE(neighbours.LeftAsTheyWere());
        EXPECT_EQ(ReadFileBytes(instancePath), before);
        neighbours.Clear();
    }
}

// A lock file this process may not open for writing: an immutable or
// append-only one (refused to the administrator too, and told with the
// attribute to remove), another user's that it may not read either, and
// none in a folder it may not write: each refused naming the lock file.
// Another user's lock file that it may read locks all the same.
TEST_F(InstanceLockTest, ALockFileThatMayNotBeOpenedIsRefusedNamingIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator makes files immutable and acts as another user";
    StartInstance();
    const QString lockPath = instancePath + QStringLiteral(".lock");
    const QByteArray lockName = QFile::encodeName(lockPath);
    ASSERT_TRUE(WriteFileBytes(lockPath, "1\nthe one before\n"));
    const struct {
        const char* attribute;
        const char* why;
    } attributes[] = {
        {"i", "файл неизменяемый (атрибут «i»): снимите атрибут командой «chattr -i» (это может только администратор)"},
        {"a", "файл только для дописывания (атрибут «a»): снимите атрибут командой «chattr -a» (это может только "
              "администратор)"},
    };
    for (const auto& a : attributes) {
        SCOPED_TRACE(a.attribute);
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {u'+' + QString::fromLatin1(a.attribute), lockPath});
        if (chattr.waitForFinished(10000) && chattr.exitCode() == 0) {
            const InstanceLock lock(instancePath);
            EXPECT_EQ(lock.Refusal(), QStringLiteral("файл очереди %1: %2").arg(lockPath, QString::fromUtf8(a.why)));
            chattr.start(QStringLiteral("chattr"), {u'-' + QString::fromLatin1(a.attribute), lockPath});
            ASSERT_TRUE(chattr.waitForFinished(10000) && chattr.exitCode() == 0);
        } else {
            ADD_FAILURE() << "chattr (the package e2fsprogs) does not work here";
        }
    }

    // The other user reaches the instance, and may read it but not write
    // its folder.
    for (const QString& folder : {dir.path(), QFileInfo(instancePath).absolutePath()})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString sFolder = QFileInfo(instancePath).absolutePath();
    const struct {
        const char* what;
        mode_t mode; // of the administrator's lock file; 0: none there
        QString refusal;
    } cases[] = {
        {"a lock file he may not read", 0600, QStringLiteral("файл очереди %1: нет доступа").arg(lockPath)},
        {"no lock file, in a folder he may not write", 0,
         QStringLiteral("файл очереди %1: нет прав на запись в папку %2").arg(lockPath, sFolder)},
        {"a lock file he may read", 0644, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(lockName.constData());
        if (c.mode != 0) {
            ASSERT_TRUE(WriteFileBytes(lockPath, ""));
            ASSERT_EQ(::chmod(lockName.constData(), c.mode), 0);
        }
        ASSERT_TRUE(AsAnotherUser([&] { EXPECT_EQ(InstanceLock(instancePath).Refusal(), c.refusal); }));
    }
}
