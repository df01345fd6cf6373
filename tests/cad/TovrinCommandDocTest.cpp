#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

#include "FileStamps.h"
#include "InstanceTurns.h"
#include "cad/TovrinFixture.h"

// Two drawings open in the running application, «A» active; another
// process makes «B» active or closes «A» while a command runs.
class CommandDocTest : public AttachedTovrinTest {
protected:
    void SetUp() override
    {
        AttachedTovrinTest::SetUp();
        if (HasFatalFailure())
            return;
        pathB = SaveDrawing(QStringLiteral("B.SLDDRW"), {QStringLiteral("Лист1")});
        pathA = SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1"), QStringLiteral("Лист2")});
        for (const QString& path : {pathB, pathA})
            ASSERT_TRUE(tovrin.m_swApp->OpenDoc(path, cadhost::DocDrawing, 0, QString()));
        ASSERT_TRUE(FileStamps::SetBack({pathA, pathB}));
    }
    // What another process does, taken in as the file watcher takes it in.
    void Outside(const std::function<void()>& change)
    {
        change();
        ASSERT_TRUE(tovrin.m_swApp->Sync());
    }
    QString ActivePath()
    {
        const std::optional<clsTovrin::ActiveDrawing> drawing = tovrin.IsDrawDoc(nullptr);
        return drawing ? drawing->ffnDrawDoc : QString();
    }

    // The custom properties of a drawing as the instance file holds it.
    QStringList InInstance(const QString& path)
    {
        for (const cadhost::InstanceState::Entry& entry : ReadInstance().documents) {
            if (entry.path != path)
                continue;
            const cadhost::ModelDocPtr doc =
                entry.modified ? cadhost::DocumentAtPath(entry.document, cadhost::DocDrawing, path, nullptr)
                               : cadhost::ReadDocumentFile(path, nullptr);
            return doc ? doc->CustomProperties().GetNames() : QStringList();
        }
        return {};
    }

    QString pathA;
    QString pathB;
};

// While the command holds «A», everything that asks for the active
// document gets «A», and the save saves «A» alone; once it ends, «B».
TEST_F(CommandDocTest, TheCommandWorksOnTheDrawingActiveAtItsStart)
{
    const QStringList before = FileStamps::Of({pathA, pathB});
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        Outside([&] { OutsideActivate(pathB); });
        ASSERT_EQ(tovrin.m_swApp->ActiveDoc()->GetPathName(), pathB);
        EXPECT_EQ(ActivePath(), pathA);
        EXPECT_EQ(tovrin.ActiveDocIdentity()->sKey, pathA);
        EXPECT_EQ(tovrin.FullFileNameActiveDoc(), pathA);
        // A command run inside keeps the outer one's document.
        EXPECT_TRUE(RunWindowCommand(&tovrin, [&] { EXPECT_EQ(ActivePath(), pathA); }));
        EXPECT_EQ(ActivePath(), pathA);
        tovrin.ActiveDoc()->MarkModified();
        QString fn;
        EXPECT_TRUE(tovrin.SaveActiveDoc(nullptr, fn));
        EXPECT_TRUE(tovrin.CommandDocOpen(QStringLiteral("Ничего не сделано.")));
    }));
    const QStringList after = FileStamps::Of({pathA, pathB});
    EXPECT_NE(after.at(0), before.at(0));
    EXPECT_EQ(after.at(1), before.at(1));
    EXPECT_EQ(ActivePath(), pathB);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// «A» closed meanwhile: the command finds no document, and says so once,
// naming it, with what it leaves undone.
TEST_F(CommandDocTest, ADocumentClosedMeanwhileIsToldOnceAndGivesNothing)
{
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        Outside([&] { OutsideClose(pathA); });
        EXPECT_EQ(tovrin.ActiveDoc(), nullptr);
        EXPECT_FALSE(tovrin.IsDrawDoc(nullptr));
        EXPECT_FALSE(tovrin.CommandDocOpen(QStringLiteral("Лист не удален.")));
        EXPECT_FALSE(tovrin.CommandDocOpen(QStringLiteral("Чертеж не сохранен.")));
    }));
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Документ «A.SLDDRW» закрыт.\nЛист не удален.")});
}

// «A» changed by another process while the command runs, before the
// command changed it, is read anew: it is still the command's document,
// not closed (before, the command took it for closed and stopped).
TEST_F(CommandDocTest, ADocumentReadAnewMeanwhileIsStillTheCommandsOwn)
{
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        const SwModelDoc before = tovrin.ActiveDoc();
        ASSERT_TRUE(before);
        Outside([&] {
            OutsideChange(pathA, [](cadhost::ModelDoc& doc) {
                doc.CustomProperties().Add(QStringLiteral("Разработал"), cadhost::PropertyTypeText,
                                           QStringLiteral("Петров"));
            });
        });
        const SwModelDoc now = tovrin.ActiveDoc();
        ASSERT_TRUE(now);
        EXPECT_NE(now, before);
        EXPECT_EQ(now->GetPathName(), pathA);
        EXPECT_EQ(now->CustomProperties().GetNames(), QStringList{QStringLiteral("Разработал")});
        EXPECT_TRUE(tovrin.CommandDocOpen(QStringLiteral("Лист не удален.")));
    }));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// A command works in one turn of its own: as it starts, what this process
// changed before is handed over and what another process changed is taken
// in; while it runs no other process has the instance; what it changes is
// handed over as it ends, not once the program is idle.
TEST_F(CommandDocTest, ACommandWorksInOneTurnOfItsOwn)
{
    if (InstanceHolder::AskedAsChild())
        return;
    tovrin.m_swApp->GetOpenDocumentByName(pathB)->CustomProperties().Add(
        QStringLiteral("before"), cadhost::PropertyTypeText, QStringLiteral("1"));
    OutsideChange(pathA, [](cadhost::ModelDoc& doc) {
        doc.CustomProperties().Add(QStringLiteral("outside"), cadhost::PropertyTypeText, QStringLiteral("1"));
    });
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        EXPECT_EQ(InstanceHolder::AnotherProcessAsks(instancePath),
                  "refused " + std::to_string(QCoreApplication::applicationPid()));
        EXPECT_EQ(InInstance(pathB), QStringList{QStringLiteral("before")});
        ASSERT_TRUE(tovrin.ActiveDoc());
        EXPECT_EQ(tovrin.ActiveDoc()->CustomProperties().GetNames(), QStringList{QStringLiteral("outside")});
        tovrin.ActiveDoc()->CustomProperties().Add(QStringLiteral("command"), cadhost::PropertyTypeText,
                                                   QStringLiteral("1"));
    }));
    EXPECT_EQ(InInstance(pathA), (QStringList{QStringLiteral("outside"), QStringLiteral("command")}));
    EXPECT_EQ(InstanceHolder::AnotherProcessAsks(instancePath), "had");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Another process holds the turn, stopped: a command that does not get it
// within the limit says so, naming the holder, and does nothing; one whose
// wait the user gives up does nothing without a word. Let go, the next
// command has its turn.
TEST_F(CommandDocTest, ACommandWithoutItsTurnDoesNothing)
{
    if (InstanceHolder::HeldAsChild())
        return;
    tovrin.m_swApp->GetOpenDocumentByName(pathA)->CustomProperties().Add(
        QStringLiteral("before"), cadhost::PropertyTypeText, QStringLiteral("1"));
    const QByteArray before = ReadFileBytes(instancePath);
    InstanceHolder holder(instancePath);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    qputenv("TOVRIN_CAD_TURN_WAIT", "0.2");
    bool bRan = false;
    EXPECT_FALSE(RunWindowCommand(&tovrin, [&] { bRan = true; }));
    EXPECT_FALSE(bRan);
    qunsetenv("TOVRIN_CAD_TURN_WAIT");
    ASSERT_EQ(sink.messages.size(), 1);
    const QString sHolder = QStringLiteral("процесс %1 (tovrin_tests_cad --gtest_filter=").arg(holder.Pid());
    EXPECT_TRUE(
        sink.LastPrompt().startsWith(QStringLiteral("SOLIDWORKS занят другим процессом дольше 0,2 с: ") + sHolder))
        << sink.LastPrompt().toStdString();
    EXPECT_TRUE(sink.LastPrompt().endsWith(QStringLiteral(".\nКоманда не выполнена.")))
        << sink.LastPrompt().toStdString();
    sink.messages.clear();
    {
        const WaitsShown views([](const QString&) { return false; });
        EXPECT_FALSE(RunWindowCommand(&tovrin, [&] { bRan = true; }));
        EXPECT_FALSE(bRan);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(ReadFileBytes(instancePath), before);
    holder.Continue();
    holder.LetGo();
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] { bRan = true; }));
    EXPECT_TRUE(bRan);
    EXPECT_EQ(InInstance(pathA), QStringList{QStringLiteral("before")});
}

// The process that holds the turn makes «B» active before it lets go: the
// command started on «A», the drawing shown as the user started it, and
// works on «A» once it has its turn.
TEST_F(CommandDocTest, ACommandKeepsTheDrawingActiveAsItAskedForItsTurn)
{
    if (InstanceHolder::HeldAsChild())
        return;
    InstanceHolder holder(instancePath);
    ASSERT_TRUE(holder.Held());
    bool bActivated = false;
    const WaitsShown views([&](const QString&) {
        if (!std::exchange(bActivated, true)) {
            OutsideActivate(pathB);
            holder.LetGo();
        }
        return true;
    });
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        ASSERT_TRUE(bActivated);
        ASSERT_EQ(tovrin.m_swApp->ActiveDoc()->GetPathName(), pathB);
        EXPECT_EQ(ActivePath(), pathA);
        EXPECT_TRUE(tovrin.CommandDocOpen(QStringLiteral("Лист не удален.")));
    }));
    EXPECT_EQ(ActivePath(), pathB);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// A drawing the command makes becomes its document; a command that starts
// with none active gets none from a drawing made active outside.
TEST_F(CommandDocTest, ANewDrawingOfTheCommandIsItsDocument)
{
    ASSERT_TRUE(tovrin.m_swApp->CloseDoc(pathA));
    ASSERT_TRUE(tovrin.m_swApp->CloseDoc(pathB));
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        Outside([&] { OutsideOpen(pathB); });
        EXPECT_EQ(tovrin.ActiveDoc(), nullptr);
        sAppPath = PathOf(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(sAppPath + QStringLiteral("/TovrinDocumentTemplates")));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/Drawing.drwdot")),
                                sAppPath + QStringLiteral("/TovrinDocumentTemplates/Drawing.drwdot")));
        ASSERT_TRUE(tovrin.AddDrawDoc(nullptr));
        Outside([&] { OutsideActivate(pathB); });
        const SwModelDoc made = tovrin.ActiveDoc();
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->GetPathName().isEmpty());
        EXPECT_NE(made, tovrin.m_swApp->ActiveDoc());
    }));
}

// What waits for the commands' end runs once the outermost has ended, from
// the event loop; without a command, at once.
TEST_F(CommandDocTest, WhatWaitsForTheCommandRunsAfterTheOutermostEnds)
{
    QStringList ran;
    tovrin.AfterCommands([&] { ran << QStringLiteral("now"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("now")});
    EXPECT_TRUE(RunWindowCommand(&tovrin, [&] {
        EXPECT_TRUE(RunWindowCommand(&tovrin, [&] { tovrin.AfterCommands([&] { ran << QStringLiteral("after"); }); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(tovrin.CommandRunning());
        EXPECT_EQ(ran.size(), 1);
    }));
    EXPECT_FALSE(tovrin.CommandRunning());
    EXPECT_EQ(ran.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran.last(), QStringLiteral("after"));
}
