/*
 * Checks an application object that shares its state with other processes through an instance
 * file. Opening, activating and changing documents or preferences writes to that file, and changes
 * made there by others come in through Sync() or a file watcher. The fixture starts an instance,
 * saves a drawing and a part, attaches, and then counts the events raised when the active document
 * changes. Tests use ReadInstance() to see what another process would see, and the Outside...
 * helpers to act as that process. The instance has to be started before attaching, since Attach()
 * gives null without one.
 */
#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class RunningApplication : public CadInstanceFixture {
protected:
    // The handler is connected once the application is attached and before a document is opened,
    // so activeChanges starts at 0 and counts what the test itself causes.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        drawingPath = SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1"), QStringLiteral("Лист2")});
        partPath = Save(PartDoc(QStringLiteral("P.SLDPRT")), QStringLiteral("P.SLDPRT"));
        app = Application::Attach();
        ASSERT_TRUE(app);
        app->ActiveDocChangeNotify.Connect([this] {
            ++activeChanges;
            return 0;
        });
    }

    // Lists the documents as the file on disk has them, not as the application holds them in
    // memory. A document that was never saved has no path and appears under its title, such as
    // "Draw1".
    QStringList InstanceDocuments() const
    {
        QStringList names;
        for (const auto& entry : ReadInstance().documents)
            names.append(entry.path.isEmpty() ? entry.title : entry.path);
        return names;
    }

    QString drawingPath;
    QString partPath;
    // Shared ownership keeps this application alive even after its instance stops, which the
    // restart test depends on.
    ApplicationPtr app;
    int activeChanges = 0;
};

using AttachTest = CadInstanceFixture;

TEST_F(AttachTest, NothingToAttachToWithoutAnInstance)
{
    EXPECT_EQ(Application::Attach(), nullptr);
    // A failed attach must leave no file behind, or the next attempt would find an instance that
    // nobody started.
    EXPECT_FALSE(QFile::exists(instancePath));
}

TEST_F(RunningApplication, AttachingAgainGivesTheSameApplicationUntilARestart)
{
    EXPECT_EQ(Application::Attach(), app);
    EXPECT_EQ(app->RevisionNumber(), QStringLiteral("31.2.0"));
    StopInstance();
    // The application object still exists, held by app, but without an instance there is nothing
    // to attach to.
    EXPECT_EQ(Application::Attach(), nullptr);
    StartInstance(QStringLiteral("18.0.1"));
    const ApplicationPtr again = Application::Attach();
    ASSERT_TRUE(again);
    // The old application is still held here, so its address cannot have been reused, and
    // differing pointers really mean a new object.
    EXPECT_NE(again, app);
    EXPECT_EQ(again->RevisionNumber(), QStringLiteral("18.0.1"));
    QString base, current, hotFixes;
    again->GetBuildNumbers(base, current, hotFixes);
    // The text follows the revision the instance was started with: 18.0.1 gives the 2010 base
    // build.
    EXPECT_EQ(base, QStringLiteral("SOLIDWORKS 2010 SP0.0"));
}

// Follows the active document through opening, activating and closing, and compares the
// application's answer with the instance file after the steps that change it.
TEST_F(RunningApplication, OpenActivateAndCloseAreWrittenBack)
{
    const ModelDocPtr drawing = app->OpenDoc(drawingPath, DocDrawing, 1, QString());
    ASSERT_TRUE(drawing);
    const ModelDocPtr part = app->OpenDoc(partPath, DocPart, 1, QString());
    ASSERT_TRUE(part);
    EXPECT_EQ(app->OpenDoc(drawingPath, DocDrawing, 1, QString()), drawing); // open already: activated as it is
    EXPECT_EQ(app->ActiveDoc(), drawing);
    EXPECT_EQ(InstanceDocuments(), (QStringList{drawingPath, partPath}));
    EXPECT_EQ(ReadInstance().active, drawingPath);

    EXPECT_EQ(app->ActivateDoc(QStringLiteral("P.SLDPRT")), part); // by title
    EXPECT_EQ(ReadInstance().active, partPath);
    // Closing the active part hands activity back to the drawing that is still open, which counts
    // as a change of the active document too.
    EXPECT_TRUE(app->CloseDoc(partPath));
    EXPECT_EQ(app->ActiveDoc(), drawing);
    EXPECT_EQ(InstanceDocuments(), QStringList{drawingPath});
    EXPECT_FALSE(app->CloseDoc(partPath));
    // The test still holds the closed part. A live pointer is not enough: the document must be on
    // the open list to be closed or activated.
    EXPECT_FALSE(app->CloseDoc(part)); // closed already
    EXPECT_EQ(app->ActivateDoc(part), nullptr);
    EXPECT_EQ(app->ActivateDoc(drawing), drawing);
    // The five changes are: drawing opened, part opened, drawing brought back by opening it again,
    // part activated by title, and drawing active once more when the part closed. Refused calls
    // and activating what is already active add nothing.
    EXPECT_EQ(activeChanges, 5);
}

// The instance file is rewritten when its list or active document changes,
// or a listed document changed; opening a document listed and active already
// leaves it as it is, while another process's change is still kept.
TEST_F(RunningApplication, OpeningTheActiveDocumentAgainLeavesTheInstanceFileAlone)
{
    // The file's time set far back: a rewrite gives it the present one.
    const auto markOld = [&] {
        // The time is set to second 1000, which no write made now can produce. This avoids waiting
        // between writes to see a difference in whole seconds.
        const timeval old[2] = {{1000, 0}, {1000, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(instancePath).constData(), old), 0);
    };
    const auto rewritten = [&] {
        // Uses EXPECT because the lambda returns a value, whereas markOld returns nothing and may
        // use ASSERT.
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(instancePath).constData(), &status), 0);
        return status.st_mtime != 1000;
    };
    const ModelDocPtr drawing = app->OpenDoc(drawingPath, DocDrawing, 0, QString());
    ASSERT_TRUE(drawing);
    markOld();
    EXPECT_EQ(app->OpenDoc(drawingPath, DocDrawing, 0, QString()), drawing);
    EXPECT_EQ(app->ActivateDoc(drawing), drawing);
    EXPECT_FALSE(rewritten());

    // A new document, a document activated and one changed are written.
    const ModelDocPtr part = app->OpenDoc(partPath, DocPart, 0, QString());
    // The file's time needed no resetting before this, since the check above has just shown it to
    // be still the old one.
    EXPECT_TRUE(rewritten());
    EXPECT_EQ(InstanceDocuments(), (QStringList{drawingPath, partPath}));
    EXPECT_EQ(ReadInstance().active, partPath);
    markOld();
    EXPECT_EQ(app->ActivateDoc(drawing), drawing);
    EXPECT_TRUE(rewritten());
    EXPECT_EQ(ReadInstance().active, drawingPath);
    part->CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.1"));
    // The drawing is active already, so by itself this call would write nothing. The changed part
    // makes it write, and the part, second in the list, is marked as modified.
    EXPECT_EQ(app->ActivateDoc(drawing), drawing);
    EXPECT_TRUE(ReadInstance().documents.value(1).modified);

    // Another process made the part active: opening the drawing again
    // brings it back to the front.
    OutsideActivate(partPath);
    EXPECT_EQ(app->OpenDoc(drawingPath, DocDrawing, 0, QString()), drawing);
    EXPECT_EQ(ReadInstance().active, drawingPath);
}

// Another process sees a change and a selection made here without waiting
// for the program's end or its next opening or activation: both are in the
// instance file once the program is idle again.
TEST_F(RunningApplication, ChangesAndSelectionsAreInTheInstanceFileOnceTheProgramIsIdle)
{
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(app->OpenDoc(drawingPath, DocDrawing, 0, QString()));
    ASSERT_TRUE(drawing);
    // Reads the file anew on each call, so the waiting loops below see later writes. An empty list
    // gives a default entry rather than a failure.
    const auto listed = [&] { return ReadInstance().documents.value(0); };
    ASSERT_FALSE(listed().modified);

    ASSERT_TRUE(drawing->GetSheet(QStringLiteral("Лист2"))->SetScale(1, 5));
    // Waiting runs the event loop, and that is what lets the program become idle and write. The 10
    // seconds are an upper limit: the wait ends as soon as the condition holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().modified; }, 10000));
    // While a document has unsaved changes, its content is listed with it, so another process can
    // see the new scale without the document's file. Index 1 is the second sheet, "Лист2".
    const QJsonArray sheets = listed().document.value("sheets").toArray();
    EXPECT_EQ(sheets.at(1).toObject().value("scale").toArray(), (QJsonArray{1, 5}));

    ASSERT_TRUE(drawing->SelectByID(QStringLiteral("Лист1"), QStringLiteral("SHEET")));
    const QList<SelectionKey> selected{{QStringLiteral("Лист1"), QStringLiteral("SHEET"), 0}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().selection == selected; }, 10000));

    // In the middle of a command the state may change again: written once
    // the command is over.
    const auto secondScale = [&] {
        return listed().document.value("sheets").toArray().at(1).toObject().value("scale").toArray();
    };
    ASSERT_TRUE(app->SetCommandInProgress(true));
    ASSERT_TRUE(drawing->GetSheet(QStringLiteral("Лист2"))->SetScale(1, 10));
    // This wait has to run its full second. It gives an early write the chance to happen, so that
    // the old scale found afterwards means the write was really held back.
    QTest::qWait(1000);
    EXPECT_EQ(secondScale(), (QJsonArray{1, 5}));
    ASSERT_TRUE(app->SetCommandInProgress(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return secondScale() == QJsonArray{1, 10}; }, 10000));

    // Saved, the document is listed by its file alone again.
    ASSERT_TRUE(drawing->Save(nullptr));
    EXPECT_FALSE(listed().modified);
    EXPECT_TRUE(listed().document.isEmpty());
}

TEST_F(RunningApplication, OpenRefusesMissingFilesAndOtherTypes)
{
    EXPECT_EQ(app->OpenDoc(PathOf(QStringLiteral("None.SLDDRW")), DocDrawing, 0, QString()), nullptr);
    EXPECT_FALSE(app->LastError().isEmpty());
    // The file exists and can be read, but it is a drawing asked for as a part. Like the missing
    // file, it leaves no document listed and raises no event.
    EXPECT_EQ(app->OpenDoc(drawingPath, DocPart, 0, QString()), nullptr);
    EXPECT_EQ(app->GetDocumentCount(), 0);
    EXPECT_EQ(activeChanges, 0);
}

TEST_F(RunningApplication, NewDocumentIsNeverSavedAndKeptInTheInstance)
{
    const ModelDocPtr drawing = app->NewDocument(DocDrawing);
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(drawing->GetPathName().isEmpty());
    EXPECT_EQ(drawing->GetTitle(), QStringLiteral("Draw1"));
    // Without a path, the title stands for the document in the instance file, so it also serves as
    // the active entry.
    EXPECT_EQ(ReadInstance().active, QStringLiteral("Draw1"));
    EXPECT_EQ(ReadInstance().documents.value(0).type, DocDrawing);

    ASSERT_TRUE(drawing->SaveAs(PathOf(QStringLiteral("New.SLDDRW"))));
    // Saving under a path replaces the entry "Draw1" by that path. Two entries for one document
    // would make it look open twice.
    EXPECT_EQ(InstanceDocuments(), QStringList{PathOf(QStringLiteral("New.SLDDRW"))});
    // Its own renaming is no change by another process: the document stays
    // the one open, and saves again.
    EXPECT_EQ(app->ActiveDoc(), drawing);
    drawing->CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.001"));
    QString error;
    EXPECT_TRUE(drawing->Save(&error)) << error.toStdString();
    EXPECT_EQ(app->ActiveDoc(), drawing);
}

TEST_F(RunningApplication, AnOpenDocumentIsFoundByItsPathOrItsTitle)
{
    const ModelDocPtr part = app->OpenDoc(partPath, DocPart, 0, QString());
    const ModelDocPtr drawing = app->NewDocument(DocDrawing);
    ASSERT_TRUE(part && drawing);
    // A bare title matches either document, and a path must match as a whole. "sub/P.SLDPRT" is
    // not found by its file name alone, and the unsaved drawing is not found by its title put
    // behind a folder.
    const struct {
        QString name;
        ModelDocPtr found;
    } cases[] = {
        {partPath, part},
        {QStringLiteral("P.SLDPRT"), part},
        {QStringLiteral("Draw1"), drawing},
        {PathOf(QStringLiteral("sub/P.SLDPRT")), nullptr},
        {PathOf(QStringLiteral("Draw1")), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app->GetOpenDocumentByName(c.name), c.found) << c.name.toStdString();
}

TEST_F(RunningApplication, ChangesFromOutsideAreTakenInAndRaiseTheEvent)
{
    app->OpenDoc(partPath, DocPart, 0, QString());
    // Opening the part has raised an event of its own, so the count starts again from the change
    // made outside.
    activeChanges = 0;
    OutsideOpen(drawingPath);
    ASSERT_TRUE(app->Sync());
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawingPath);
    EXPECT_EQ(app->GetDocumentCount(), 2);
    EXPECT_EQ(activeChanges, 1);
    ASSERT_TRUE(app->Sync()); // nothing new
    // A second Sync() finds the same state and must stay silent, or listeners would react again to
    // a change they have handled.
    EXPECT_EQ(activeChanges, 1);

    // The file watcher brings it in by itself.
    OutsideActivate(partPath);
    // Nobody calls Sync() here. The wait runs the event loop, through which the watcher's notice
    // arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeChanges == 2; }, 10000));
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), partPath);
}

TEST_F(RunningApplication, DocumentsClosedFromOutsideLeaveWhereverTheyAreListed)
{
    const QString other = Save(PartDoc(QStringLiteral("Q.SLDPRT")), QStringLiteral("Q.SLDPRT"));
    for (const QString& path : {drawingPath, partPath, other})
        ASSERT_TRUE(app->OpenDoc(path, DocTypeOfFile(path), 0, QString()));
    // Holding the drawing shows that it leaves the list because it was closed and not because its
    // object is gone.
    const ModelDocPtr drawing = app->GetOpenDocumentByName(drawingPath);
    OutsideClose(drawingPath);
    ASSERT_TRUE(app->Sync());
    EXPECT_EQ(app->GetDocumentCount(), 2);
    EXPECT_EQ(app->GetOpenDocumentByName(drawingPath), nullptr);
    // Two documents are closed before a single Sync(), one of them the active one. With nothing
    // left to take its place, the active document becomes null.
    OutsideClose(partPath);
    OutsideClose(other);
    ASSERT_TRUE(app->Sync());
    EXPECT_EQ(app->GetDocumentCount(), 0);
    EXPECT_EQ(app->ActiveDoc(), nullptr);
}

TEST_F(RunningApplication, ADocumentWhoseFileCannotBeReadNowStaysListed)
{
    OutsideOpen(drawingPath);
    ASSERT_TRUE(QFile::rename(drawingPath, drawingPath + QStringLiteral(".away")));
    ASSERT_TRUE(app->Sync());
    // The unreadable drawing does not count as open, yet Sync() succeeds: one bad entry must not
    // block the rest of the state.
    EXPECT_EQ(app->GetDocumentCount(), 0);
    ASSERT_TRUE(app->OpenDoc(partPath, DocPart, 0, QString()));
    // Opening the part rewrites the instance file. The entry that could not be read has to be
    // carried over, or this process would close another one's document for it.
    EXPECT_EQ(InstanceDocuments(), (QStringList{drawingPath, partPath}));

    // Readable again, it is taken in with the next change.
    ASSERT_TRUE(QFile::rename(drawingPath + QStringLiteral(".away"), drawingPath));
    OutsideActivate(drawingPath);
    ASSERT_TRUE(app->Sync());
    ASSERT_TRUE(app->ActiveDoc());
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawingPath);
    EXPECT_EQ(app->GetDocumentCount(), 2);
}

TEST_F(RunningApplication, AStoppedInstanceIsNeverCreatedAgain)
{
    StopInstance();
    // Sync() reports the missing instance. The calls after it would normally write the file, and
    // their results do not matter here, only that the file is not brought back.
    EXPECT_FALSE(app->Sync());
    app->OpenDoc(partPath, DocPart, 0, QString());
    app->SetUserPreferenceToggle(18, true);
    EXPECT_FALSE(QFile::exists(instancePath));
}

TEST_F(RunningApplication, PreferencesAndDependencies)
{
    app->SetUserPreferenceToggle(18, true);
    app->SetUserPreferenceIntegerValue(7, 42);
    app->SetUserPreferenceStringValue(3, QStringLiteral("путь"));
    // Toggles, integers and strings are kept in separate maps under their numbers and are in the
    // file as soon as the calls return. A toggle that was not set reads as false.
    const InstanceState state = ReadInstance();
    EXPECT_TRUE(state.toggles.value(18));
    EXPECT_EQ(state.integers.value(7), 42);
    EXPECT_EQ(state.strings.value(3), QStringLiteral("путь"));
    EXPECT_FALSE(app->GetUserPreferenceToggle(19));

    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("S.SLDASM")),
                               R"({"format": "tovrin-cad-document", "components": [
                                   {"name": "A-1", "file": "A.SLDPRT"}, {"name": "B-1", "file": "B.SLDPRT"},
                                   {"name": "A-2", "file": "A.SLDPRT"}]})"));
    // The assembly names three components but two files: A.SLDPRT is used twice and listed once,
    // at its first place. Names are completed with the assembly's folder, and nothing is opened
    // for it, as the count of 0 below shows.
    EXPECT_EQ(app->GetDocumentDependencies(PathOf(QStringLiteral("S.SLDASM"))),
              (QStringList{PathOf(QStringLiteral("A.SLDPRT")), PathOf(QStringLiteral("B.SLDPRT"))}));
    EXPECT_EQ(app->GetDocumentCount(), 0);
}

TEST_F(RunningApplication, RedrawLockIsCounted)
{
    Frame* frame = app->GetFrame();
    frame->LockRedraw();
    frame->LockRedraw();
    EXPECT_EQ(frame->RedrawLockCount(), 2);
    frame->UnlockRedraw();
    frame->UnlockRedraw();
    // One unlock more than there were locks. The count stops at 0, since at -1 the next single
    // lock would bring it to 0 and lock nothing.
    frame->UnlockRedraw();
    EXPECT_EQ(frame->RedrawLockCount(), 0);
}
