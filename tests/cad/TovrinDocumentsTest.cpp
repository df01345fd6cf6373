/*
 * Checks how clsTovrin opens, finds, activates, reloads and closes documents, how it tells a
 * document type from a file name, and how it switches one preference. The fixture saves a drawing
 * and an assembly to disk, starts an instance and connects to it, leaving both files closed. Tests
 * then act through tovrin and look at the outcome through app, a copy of the application handle
 * tovrin holds. Failure tests also check that redraw locks and the cursor are given back and that
 * the sink got the right message.
 */
#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"

using namespace cadhost;

class DocumentsTest : public TovrinTest {
protected:
    void SetUp() override
    {
        TovrinTest::SetUp();
        StartInstance();
        drawingPath = SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1")});
        AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
        assembly.Configurations().Add(QStringLiteral("По умолчанию"));
        // The reload test depends on this second configuration: the assembly opens in the first
        // one unless told otherwise, so coming back in -01 shows that the choice was carried over.
        assembly.Configurations().Add(QStringLiteral("-01"));
        // The blanks around both property values are deliberate: GetDocByFullName has to return
        // them trimmed.
        assembly.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("  АБВГ.001 "));
        assembly.CustomProperties().Add(QStringLiteral("Наименование"), PropertyTypeText, QStringLiteral("Узел "));
        assemblyPath = Save(assembly, QStringLiteral("S.SLDASM"));
        // The connection has to succeed before m_swApp is copied. A fatal failure in SetUp keeps
        // gtest from running the test body, so the tests can use app without checking it.
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
        app = tovrin.m_swApp;
    }

    QString drawingPath;
    QString assemblyPath;
    SwApplication app;
};

TEST(TovrinDocTypes, DocTypeByExtension)
{
    // Only the last extension of the file name counts, in either case. A bare ".sldprt" is still a
    // part, while a folder named like a drawing or a further ".bak" gives 0.
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"/a/b.SLDPRT", 1}, {"/a/b.sldasm", 2}, {"/a/b.SlDdRw", 3}, {"b.SLDDRW.bak", 0}, {"/a/b.SLDDRT", 0}, {"", 0},
        {"/a.SLDDRW/b", 0}, {".sldprt", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsTovrin::DocTypeByExtension(QString::fromLatin1(c.name)), c.type) << c.name;
}

TEST_F(DocumentsTest, DrawDocIsOpen)
{
    // The flag tells the state before the call: true when the drawing had to be opened, false when
    // it was open and only had to be activated.
    bool wasClosed = false;
    EXPECT_TRUE(tovrin.DrawDocIsOpen(drawingPath, wasClosed, 1));
    EXPECT_TRUE(wasClosed);
    // The assembly takes over as the active document, so the next call has to bring the drawing
    // back to the front without opening it twice.
    app->OpenDoc(assemblyPath, DocAssembly, 0, QString());

    EXPECT_TRUE(tovrin.DrawDocIsOpen(drawingPath, wasClosed, 1));
    EXPECT_FALSE(wasClosed);
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawingPath);
    EXPECT_EQ(app->GetDocumentCount(), 2);

    // A missing file gives false, and the flag still reads as closed.
    EXPECT_FALSE(tovrin.DrawDocIsOpen(PathOf(QStringLiteral("Нет.SLDDRW")), wasClosed, 1));
    EXPECT_TRUE(wasClosed);

    tovrin.CloseActiveDoc();
    EXPECT_EQ(app->GetDocumentCount(), 1);
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), assemblyPath);

    // This object has not been connected to the instance, so the call has to fail even though the
    // drawing file exists.
    clsTovrin detached;
    wasClosed = true;
    EXPECT_FALSE(detached.DrawDocIsOpen(drawingPath, wasClosed, 1));
    EXPECT_TRUE(wasClosed);
}

TEST_F(DocumentsTest, OpenDocument)
{
    // An empty path is ignored and opens nothing.
    tovrin.OpenDocument(QString(), 0, QString());
    EXPECT_EQ(app->GetDocumentCount(), 0);

    // With 192 the document comes up lightweight, with 1 in the call further down it does not.
    tovrin.OpenDocument(assemblyPath, 192, QStringLiteral("-01"));
    const SwModelDoc doc = app->ActiveDoc();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->Lightweight());
    EXPECT_EQ(doc->GetActiveView()->FrameState(), 1);
    EXPECT_EQ(doc->Configurations().GetActiveConfiguration()->Name(), QStringLiteral("-01"));

    tovrin.OpenDocument(drawingPath, 1, QString());
    EXPECT_FALSE(app->ActiveDoc()->Lightweight());
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawingPath);

    // A failing open is skipped without a message.
    InjectFailure(QStringLiteral("Application.OpenDoc"), FailMode::Raise);
    tovrin.OpenDocument(PathOf(QStringLiteral("P.SLDPRT")), 1, QString());
    EXPECT_EQ(app->GetDocumentCount(), 2);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DocumentsTest, GetDocByFullName)
{
    // The last argument says whether a closed file may be opened. With false the result is a null
    // document with empty fields, and nothing is loaded.
    const clsTovrin::DocumentFound none = tovrin.GetDocByFullName(assemblyPath, 1, false);
    EXPECT_EQ(none.oDoc, nullptr);
    EXPECT_FALSE(none.bWasOpen);
    EXPECT_TRUE(none.sConfiguration.isEmpty());
    EXPECT_TRUE(none.sOboz.isEmpty());
    EXPECT_EQ(app->GetDocumentCount(), 0);

    const clsTovrin::DocumentFound opened = tovrin.GetDocByFullName(assemblyPath, 1, true);
    ASSERT_TRUE(opened.oDoc);
    EXPECT_FALSE(opened.bWasOpen);
    EXPECT_EQ(opened.sConfiguration, QStringLiteral("По умолчанию"));
    EXPECT_EQ(opened.sOboz, QStringLiteral("АБВГ.001"));
    EXPECT_EQ(opened.sNaim, QStringLiteral("Узел"));

    // For an open document false is enough, and the result must hold the same object, not a second
    // copy.
    const clsTovrin::DocumentFound again = tovrin.GetDocByFullName(assemblyPath, 1, false);
    EXPECT_EQ(again.oDoc, opened.oDoc);
    EXPECT_TRUE(again.bWasOpen);

    // A drawing has no configuration: returned as it is.
    const clsTovrin::DocumentFound drawing = tovrin.GetDocByFullName(drawingPath, 1, true);
    EXPECT_TRUE(drawing.oDoc);
    EXPECT_TRUE(drawing.sConfiguration.isEmpty());
    EXPECT_TRUE(drawing.sOboz.isEmpty());
}

TEST_F(DocumentsTest, ReloadKeepsTheActiveConfiguration)
{
    tovrin.OpenDocument(assemblyPath, 0, QStringLiteral("-01"));
    const SwModelDoc before = app->ActiveDoc();
    ASSERT_TRUE(tovrin.ReloadActiveDoc());
    const SwModelDoc after = app->ActiveDoc();
    ASSERT_TRUE(after);
    // A different object under the same path shows that the document was really closed and read
    // again.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->GetPathName(), assemblyPath);
    EXPECT_EQ(after->Configurations().GetActiveConfiguration()->Name(), QStringLiteral("-01"));
    EXPECT_EQ(app->GetDocumentCount(), 1);
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DocumentsTest, CloseAndReloadActOnTheActiveDocumentNotOnItsTitle)
{
    // Two drawings of one file name in two folders: the later one is active.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a")) && QDir(dir.path()).mkpath(QStringLiteral("b")));
    const QString first = SaveDrawing(QStringLiteral("a/A.SLDDRW"), {QStringLiteral("Лист1")});
    const QString second = SaveDrawing(QStringLiteral("b/A.SLDDRW"), {QStringLiteral("Лист1")});
    tovrin.OpenDocument(first, 0, QString());
    tovrin.OpenDocument(second, 0, QString());
    // Both drawings have the file name A.SLDDRW, so only the full path tells which one is active.
    ASSERT_EQ(app->ActiveDoc()->GetPathName(), second);

    // Reload closes and opens again. If it went by title it could close the first drawing instead,
    // so both must still be there afterwards with the second active.
    ASSERT_TRUE(tovrin.ReloadActiveDoc());
    ASSERT_EQ(app->GetDocumentCount(), 2);
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), second);
    EXPECT_NE(app->GetOpenDocumentByName(first), nullptr);

    tovrin.CloseActiveDoc();
    ASSERT_EQ(app->GetDocumentCount(), 1);
    EXPECT_EQ(app->GetDocuments().value(0)->GetPathName(), first);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DocumentsTest, ReloadOfANeverSavedDocumentDoesNothing)
{
    // A new document has no path to open it from again, so reload must give up before closing it,
    // or its content would be lost.
    app->NewDocument(DocDrawing);
    EXPECT_FALSE(tovrin.ReloadActiveDoc());
    EXPECT_EQ(app->GetDocumentCount(), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DocumentsTest, ReloadFailureIsReportedAndGivesEverythingBack)
{
    tovrin.OpenDocument(drawingPath, 0, QString());
    // The failure is set up only after the drawing is open, because OpenDocument goes through the
    // same call. It therefore strikes when reload tries to open the file again.
    InjectFailure(QStringLiteral("Application.OpenDoc"), FailMode::Raise, -1, QStringLiteral("Файл занят"));
    EXPECT_FALSE(tovrin.ReloadActiveDoc());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("ReloadActiveDoc:") + kCrLf2 + QStringLiteral("Файл занят") + kCrLf2
                                     + QStringLiteral("   Версия SOLIDWORKS: SOLIDWORKS 2023 SP2.0"));
    // Locks and cursor have to be released on the failure path as well, or the user would be left
    // with a frozen window and a busy cursor.
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DocumentsTest, UpdateComponentNamesPreference)
{
    // Both methods answer 0 for off, 1 for on and 2 when there is no connection. The setter
    // returns the state it has reached.
    EXPECT_EQ(tovrin.GetExtRefUpdateCompNames(), 0);
    EXPECT_EQ(tovrin.SetExtRefUpdateCompNames(true), 1);
    // Read from the instance itself, to show that the setting arrived there and was not just
    // echoed back.
    EXPECT_TRUE(ReadInstance().toggles.value(18));
    EXPECT_EQ(tovrin.SetExtRefUpdateCompNames(false), 0);

    StopInstance();
    EXPECT_EQ(tovrin.SetExtRefUpdateCompNames(true), 2);
    EXPECT_EQ(tovrin.GetExtRefUpdateCompNames(), 2);
    // One message for each of the two calls made after the stop; the earlier ones raised none.
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не удалось подключиться к SOLIDWORKS"));
}
