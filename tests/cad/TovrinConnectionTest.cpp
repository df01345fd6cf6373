/*
 * Checks how tovrin attaches to a running application and what depends on that link: version text,
 * the command switch, the redraw lock, redrawing and releasing handles. The running application is
 * represented by a file at instancePath, which StartInstance and StopInstance provide and take
 * away. IsSWOpen has to succeed before most of the other calls do anything useful, and errors come
 * out as messages in the sink rather than as exceptions. Tests compare those messages word for
 * word, including the version tail that appears only while attached.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "cad/TovrinFixture.h"

using namespace cadhost;

TEST_F(TovrinTest, ConstructionDoesNotConnect)
{
    EXPECT_EQ(tovrin.sBuffer, QString(512, QLatin1Char(' ')));
    EXPECT_EQ(tovrin.m_swApp, nullptr);
    EXPECT_EQ(tovrin.dSWVersion, 0);
    EXPECT_EQ(tovrin.CONST_WITH_DRAF_STD_FOLDER(), QStringLiteral("с общим чертежным стандартом"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TovrinTest, NoInstanceShowsTheConnectionMessageOnceWithoutVersion)
{
    EXPECT_FALSE(tovrin.IsSWOpen(false, &panel));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Не удалось подключиться к SOLIDWORKS"));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
    // The progress text is cleared on the failure path too, so the last entry is empty.
    EXPECT_EQ(panel.texts, (QStringList{QStringLiteral("Подключение к SolidWorks ..."), QString()}));
    EXPECT_EQ(tovrin.swApp(), nullptr);
    EXPECT_FALSE(QFile::exists(instancePath)); // never started
}

TEST_F(TovrinTest, AttachFollowsARestartAndRefreshesTheVersion)
{
    StartInstance(QStringLiteral("31.2.0"));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    EXPECT_DOUBLE_EQ(tovrin.dSWVersion, 31.2);
    // Kept across the restart to compare with the handle obtained afterwards; a stale link would
    // still be equal to it.
    const SwApplication first = tovrin.swApp();
    ASSERT_TRUE(first);

    StopInstance();
    StartInstance(QStringLiteral("18.1.0"));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    EXPECT_NE(tovrin.m_swApp, first);
    EXPECT_DOUBLE_EQ(tovrin.dSWVersion, 18.1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TovrinTest, AttachingAgainKeepsTheDocumentsOfTheRunningApplication)
{
    StartInstance();
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    // This document has not been saved to a file, so it is found again below only if the second
    // IsSWOpen keeps the existing application object instead of building a new one.
    const SwModelDoc part = tovrin.m_swApp->NewDocument(cadhost::DocPart);
    ASSERT_TRUE(part);
    part->MarkModified();
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), part);
}

TEST_F(TovrinTest, VersionTextBelowAndFrom19_5)
{
    EXPECT_EQ(tovrin.SWVersion(QString()), QString());
    // From 19.5 on, the text gives a year, which in these cases is the first number plus 1992 (19
    // gives 2011, 31 gives 2023), and a service pack made of the other two numbers. Just below
    // that, 19.4.9 is shown as the raw revision.
    const struct {
        const char* revision;
        const char* text;
    } cases[] = {
        {"19.4.9", "SOLIDWORKS Revision Number 19.4.9"},
        {"19.5.0", "   Версия SOLIDWORKS: SOLIDWORKS 2011 SP5.0"},
        {"31.2.0", "   Версия SOLIDWORKS: SOLIDWORKS 2023 SP2.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision);
        StopInstance();
        StartInstance(QString::fromLatin1(c.revision));
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
        EXPECT_EQ(tovrin.SWVersion(QString()), QString::fromUtf8(c.text));
        // The argument is put in front of the text, which lets a message append the version as its
        // own paragraph.
        EXPECT_EQ(tovrin.SWVersion(kCrLf2), kCrLf2 + QString::fromUtf8(c.text));
    }
}

TEST_F(TovrinTest, CommandInProgressFrom14_2Only)
{
    // Starts as true so that a call that does nothing can be told from one that stores the
    // previous state, which is false.
    bool bOld = true;
    tovrin.SetCommandInProgress(true, bOld); // not attached
    EXPECT_TRUE(bOld);

    StartInstance(QStringLiteral("14.1.0"));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    tovrin.SetCommandInProgress(true, bOld);
    EXPECT_TRUE(bOld);
    // Version 14.1 is attached but too old: neither bOld nor the application's switch may change.
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());

    StopInstance();
    StartInstance(QStringLiteral("14.2.0"));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    tovrin.SetCommandInProgress(true, bOld);
    EXPECT_FALSE(bOld);
    EXPECT_TRUE(tovrin.m_swApp->GetCommandInProgress());
}

TEST_F(TovrinTest, GuardsGiveTheLockAndTheSwitchBackOnAnError)
{
    StartInstance();
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    try {
        // Both guards undo their work in their destructors. When the exception leaves the block,
        // they are destroyed in reverse order, so the lock goes before the switch.
        const SWCommandInProgress command(tovrin);
        const SWRedrawLock lock(tovrin);
        EXPECT_TRUE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_EQ(RedrawLocks(), 1);
        throw CadError(QStringLiteral("сбой"));
    } catch (const CadError&) {
    }
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
    EXPECT_EQ(RedrawLocks(), 0);
}

TEST_F(TovrinTest, LockFailureIsReportedWithTheVersionTail)
{
    StartInstance();
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    // The window handle is needed to take the lock, so with this failure no lock may be counted
    // and the error is turned into a message.
    InjectFailure(QStringLiteral("Frame.GetHWnd"), FailMode::Raise, -1, QStringLiteral("Окно недоступно"));
    tovrin.WindowSWLock();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("WindowSWLock:") + kCrLf2 + QStringLiteral("Окно недоступно") + kCrLf2
                                     + QStringLiteral("   Версия SOLIDWORKS: SOLIDWORKS 2023 SP2.0"));
    EXPECT_EQ(sink.messages[0].style, vbExclamation);
    EXPECT_EQ(RedrawLocks(), 0);
}

TEST_F(TovrinTest, MessageWhileNotAttachedEndsWithTheDescription)
{
    // Without a link there is no version to quote, so the message stops after the cause.
    tovrin.WindowSWLock();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("WindowSWLock:") + kCrLf2 + QStringLiteral("Нет связи с SOLIDWORKS"));
    tovrin.WindowSWUnlock(); // cannot fail
    EXPECT_EQ(sink.messages.size(), 1);
}

TEST_F(TovrinTest, RedrawDoc)
{
    StartInstance();
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    SwModelDoc doc;
    // The document is passed by reference: an empty one is filled with the active document, as the
    // second half shows, and stays empty when nothing is open.
    tovrin.RedrawDoc(doc, true); // no document: nothing
    EXPECT_EQ(doc, nullptr);
    EXPECT_TRUE(sink.messages.isEmpty());

    const QString path = SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1")});
    doc = tovrin.m_swApp->OpenDoc(path, DocDrawing, 0, QString());
    // Gives the redraw a selection to clear; without it the zero count below would prove nothing.
    doc->SelectByID(QStringLiteral("Лист1"), QStringLiteral("SHEET"));
    SwModelDoc active;
    tovrin.RedrawDoc(active, false);
    EXPECT_EQ(active, doc);
    EXPECT_EQ(doc->GetSelectionManager()->GetSelectedObjectCount(), 0);
    EXPECT_EQ(doc->RedrawCount(), 1);
    EXPECT_EQ(doc->RebuildCount(), 1);
}

TEST_F(TovrinTest, ReleaseObjects)
{
    StartInstance();
    // No IsSWOpen call comes first, so swApp has to attach by itself.
    SwApplication app = tovrin.swApp();
    SwDrawingDoc drawing = std::dynamic_pointer_cast<DrawingDoc>(app->NewDocument(DocDrawing));
    SwSheet sheet = drawing->AddSheet(QStringLiteral("Лист1"));
    tovrin.ReleaseObjects(app, drawing, sheet);
    EXPECT_EQ(app, nullptr);
    EXPECT_EQ(drawing, nullptr);
    EXPECT_EQ(sheet, nullptr);
}

// An instance file there but unreadable (empty, cut short, garbage, a folder
// in its place) is no running application that is missing: the message
// names the file and the cause.
TEST_F(TovrinTest, AnUnreadableInstanceFileIsNamedWithItsCause)
{
    StartInstance();
    // Taken while the instance runs, so that the case cut short holds the first half of a genuine
    // file.
    const QByteArray good = ReadFileBytes(instancePath);
    StopInstance();
    const struct {
        const char* name;
        // Qt tells a null array from an empty one: "" gives an empty file, while QByteArray() is
        // null and selects the folder branch.
        QByteArray bytes; // none: a folder in the file's place
        const char* cause;
    } cases[] = {
        {"empty", "", "файл пуст"},
        {"cut short", good.left(good.size() / 2), "файл поврежден (ошибка в байте "},
        {"garbage", QByteArray(300, '\xA5'), "файл поврежден (ошибка в байте "},
        {"another JSON", "{\"format\": \"другой\"}", "не файл запущенного SOLIDWORKS"},
        {"a folder", QByteArray(), "не обычный файл (папка, канал или устройство)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes.isNull())
            ASSERT_TRUE(QDir().mkpath(instancePath));
        else
            ASSERT_TRUE(WriteFileBytes(instancePath, c.bytes));
        sink.messages.clear();
        // A new object for each case, so no link or state is carried over from the previous one.
        TovrinProbe fresh;
        EXPECT_FALSE(fresh.IsSWOpen(false, nullptr));
        ASSERT_EQ(sink.messages.size(), 1);
        // Only the beginning is compared, because the damaged cases go on with the byte position
        // of the error.
        EXPECT_TRUE(sink.LastPrompt().startsWith(
            QStringLiteral("Не удалось подключиться к SOLIDWORKS\r\n\r\nФайл запущенного SOLIDWORKS не читается: ")
            + QDir::toNativeSeparators(instancePath) + QStringLiteral(" — ") + QString::fromUtf8(c.cause)))
            << sink.LastPrompt().toStdString();
        // The path must be free again for the next case, and a folder left there would keep a file
        // from being written.
        if (c.bytes.isNull())
            ASSERT_TRUE(QDir(instancePath).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(instancePath));
    }
}
