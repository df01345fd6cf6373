/*
 * Runs the find window's searches, replacements and PDF output over small drawings and the demo
 * project, then checks the window, the settings, the message boxes, the documents still open and
 * the files on disk. Most tests write the drawings, open the window on their folder, choose a kind
 * and texts, and click a start button; the run has ended when that click returns, so results are
 * checked on the next lines. Anything that must happen during a run is hung on a timer started
 * before the click. A note is read both from its file and from the open document, because a
 * replacement may reach only one of them.
 */
#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "FileStamps.h"
#include "app/CrLf.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"
#include "ui/find/FindHistoryCombo.h"
#include "ui/find/FindWindowFixture.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"

using namespace cadhost;

// Drawings of one sheet note each, in a folder of their own or open; the
// runs started with the window's buttons.
class FindBatchTest : public FindWindowTest {
protected:
    // The sheet note of a drawing as its file holds it.
    static QString NoteInFile(const QString& path)
    {
        // Reads the file from disk, so a change held only in an open document does not show here.
        // The doc pointer owns the object that drawing points into and must live until the text is
        // returned.
        const std::shared_ptr<ModelDoc> doc = ReadDocumentFile(path, nullptr);
        const auto* drawing = dynamic_cast<const DrawingDoc*>(doc.get());
        // Also taken when nothing was read, since a cast of null gives null. The returned text
        // equals no expected note, so the comparison fails with a readable value instead of a
        // crash.
        if (!drawing)
            return QStringLiteral("(no drawing)");
        return drawing->GetSheet(QStringLiteral("Лист1"))
            ->SheetView()
            ->Notes()
            .Find(QStringLiteral("Заметка1"))
            ->GetText();
    }
    // Tests use the result mostly as a yes or no: null means the drawing is not open.
    SwModelDoc OpenDoc(const QString& path) const { return tovrin.m_swApp->GetOpenDocumentByName(path); }
    QString NoteOfOpen(const QString& path) const
    {
        // Gives the text in memory, saved or not. A drawing that is not open yields an empty
        // string, so a timer can poll this before the run has reached the drawing.
        const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(OpenDoc(path));
        return drawing ? drawing->GetSheet(QStringLiteral("Лист1"))
                             ->SheetView()
                             ->Notes()
                             .Find(QStringLiteral("Заметка1"))
                             ->GetText()
                       : QString();
    }
    // Three drawings A, B and C in the folder "Папка".
    QStringList WriteThree()
    {
        // The order matters: paths counts from 0 and the window's list from 1, so paths[0] is
        // Item(1) and paths[2] is Item(3). Tests untick by item and check by path.
        QStringList paths;
        for (const char* name : {"A.SLDDRW", "B.SLDDRW", "C.SLDDRW"})
            paths << WriteNoteDrawing(QStringLiteral("Папка/") + QString::fromLatin1(name), QStringLiteral("Сталь 20"));
        return paths;
    }
    // Prepares a replacement but does not start it; the test still clicks cmdStart[1]. The kind's
    // box is clicked, not set, so a second call for the same kind would switch it off again.
    void ChooseReplace(frmFindSW* find, FindKind kind, const QString& sFind, const QString& sReplace)
    {
        Click(find->chkFindIn[KindIndex(kind)]);
        TypeInto(find->cbFind[0]->lineEdit(), sFind);
        TypeInto(find->cbFind[1]->lineEdit(), sReplace);
    }
    // Presses the button as soon as the run shows its stop button; what
    // the window lets the user do then.
    struct DuringRun {
        // WhenRunning fills these by position. All are bool, so a field moved or inserted here
        // without the same change there still compiles and puts values under the wrong names.
        bool bBusy = false;
        bool bStartAll = true;
        bool bRefresh = true;
        bool bExports = true;
        bool bSwitches = true;
        bool bTicks = false;
        bool bAllBox = false;
        bool bStop = false;
    };
    // Call it before the click that starts the run: that click returns only when the run is over.
    // The press is made from inside the run, when it lets events through.
    void WhenRunning(frmFindSW* find, std::function<void()> press)
    {
        runTimer.setInterval(0);
        // Drops handlers left by an earlier use of the timer, so that one tick does not call two
        // presses.
        QObject::disconnect(&runTimer, nullptr, nullptr, nullptr);
        QObject::connect(&runTimer, &QTimer::timeout, [this, find, press] {
            // Ticks before the run has begun, or before its stop button shows, do nothing and the
            // timer goes on.
            if (!find->cmdStopToPDF->isVisible() || !find->mbRunning)
                return;
            // Stopped before the press, so the press happens once even if it lets further events
            // through.
            runTimer.stop();
            // The state is taken before the press, which may itself change what is enabled.
            during = {bBusy,
                      find->cmdStart[2]->isEnabled(),
                      find->mnuViewUpdate->isEnabled(),
                      find->mnuPDF->isEnabled() || find->mnuCreateMCAD->menuAction()->isEnabled(),
                      find->mnuProj->isEnabled() || find->mnuMisc->isEnabled(),
                      find->lvFiles->isEnabled(),
                      find->chkCheckAll->isEnabled(),
                      find->cmdStopToPDF->isEnabled()};
            press();
        });
        runTimer.start();
    }

    QTimer runTimer;
    DuringRun during;
};

TEST_F(FindBatchTest, AnEmptyListTakesTheActiveDrawingAndAnEmptyFindKeepsTheHistory)
{
    // Two matches that differ in case: the search for "сталь" below has to count both, giving
    // "Найдено    2".
    const QString path = WriteNoteDrawing(QStringLiteral("Актив/A.SLDDRW"), QStringLiteral("Сталь 20, сталь 3"));
    OpenWritten(QStringLiteral("Актив/A.SLDDRW"));
    // Seeds the history with h0, h1 and h2, so the push can be seen: after the run the new text is
    // in slot 0 and h0 has moved to slot 1.
    for (int i = 0; i < 3; ++i)
        Settings::SaveSetting(QStringLiteral("FindFind") + QString::number(i),
                              QStringLiteral("h") + QString::number(i));
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    Click(find->chkFindIn[KindIndex(FindKind::SheetNote)]);
    TypeInto(find->cbFind[0]->lineEdit(), QStringLiteral("сталь"));
    Click(find->cmdStart[0]);

    // The list was empty before the click; the run put the active drawing in it, ticked, and took
    // the folder from its path.
    ASSERT_EQ(find->lvFiles->ItemCount(), 1);
    ListItem* item = find->lvFiles->Item(1);
    EXPECT_EQ(item->Key(), path);
    EXPECT_EQ(item->Text(), QStringLiteral("A.SLDDRW"));
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(item->SmallIcon(), QStringLiteral("SLDDRW"));
    EXPECT_EQ(find->txtFolder->text(), QFileInfo(path).absolutePath() + u'/');
    EXPECT_EQ(find->lblPrintCount->text(), QStringLiteral("0/1"));
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("0/1"));
    // A find run ends its report after the first line break; the "Заменено" line comes only with
    // the replace button.
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    2\r\n"));
    EXPECT_TRUE(find->sbStatus->Panel(1)->Text().startsWith(QStringLiteral("Выполнялось — ")));
    EXPECT_FALSE(find->sbStatus->Panel(1)->HasPicture());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("FindFind0")), QStringLiteral("сталь"));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("FindFind1")), QStringLiteral("h0"));
    EXPECT_FALSE(find->cmdStopToPDF->isVisible());
    // The run has to leave neither busy flag set and must enable its start buttons again, or the
    // second run below could not start.
    EXPECT_FALSE(bBusy);
    EXPECT_FALSE(find->mbRunning);
    EXPECT_TRUE(find->cmdStart[0]->isEnabled());
    // Open before the run: it stays open.
    EXPECT_TRUE(OpenDoc(path));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // "Выполнить" with no find text leaves the history as it was.
    QStringList history;
    // The default "-" tells a slot that was never written from one holding an empty string, so an
    // empty find text stored by mistake would show.
    for (int i = 0; i < 10; ++i)
        history << Settings::GetSetting(QStringLiteral("FindFind") + QString::number(i), QStringLiteral("-"));
    TypeInto(find->cbFind[0]->lineEdit(), QString());
    Click(find->cmdStart[2]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("FindFind") + QString::number(i), QStringLiteral("-")),
                  history[i])
            << i;
    // The second run works on the list it finds and does not add the active drawing again.
    EXPECT_EQ(find->lvFiles->ItemCount(), 1);
}

TEST_F(FindBatchTest, WithNoDrawingAndAnEmptyListARunCountsNothingAndExitEmptiesTheCount)
{
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    // Messages from opening the window are dropped, so the check below speaks only of the run.
    sink.messages.clear();
    Click(find->chkSelFoundText);
    Click(find->cmdStart[2]);
    EXPECT_EQ(find->lvFiles->ItemCount(), 0);
    EXPECT_TRUE(find->txtFolder->text().isEmpty());
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("0/0"));
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    0\r\n"));
    // Found text marked red: the count shows red too.
    EXPECT_EQ(ForeColor(find->lblReport), QColor(255, 0, 0));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    Click(find->cmdExit);
    // The labels are read through the old pointer after the exit, so the window object must
    // outlive the click even though Forms::Find no longer returns it.
    EXPECT_TRUE(find->lblReport->text().isEmpty());
    EXPECT_TRUE(find->sbStatus->Panel(1)->Text().isEmpty());
    EXPECT_EQ(Forms::Find(QStringLiteral("frmFindSW")), nullptr);
}

TEST_F(FindBatchTest, APdfRunMakesThePdfsTagsThemAndSearchesNothing)
{
    const QStringList paths = WriteThree();
    OpenWritten(QStringLiteral("Папка/B.SLDDRW"));
    frmFindSW* find = OpenedOnFolder(QFileInfo(paths[0]).absolutePath());
    ASSERT_TRUE(find);
    ASSERT_EQ(find->lvFiles->ItemCount(), 3);
    ClickCheck(find->lvFiles, find->lvFiles->Item(3));
    // Texts that would match every drawing are filled in on purpose: with the PDF box ticked the
    // replace button must leave them unused.
    ChooseReplace(find, FindKind::SheetNote, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"));
    Click(find->chkToPdf);
    // The status bar shows each PDF with its state as the run passes it.
    QStringList shown;
    // The handler uses runTimer directly and holds references to locals, so the timer is stopped
    // right after the click. A text seen on several ticks in a row is stored once, which leaves
    // one entry for each PDF.
    QObject::connect(&runTimer, &QTimer::timeout, [&] {
        const QString sText = find->sbStatus->Panel(1)->Text();
        if (sText.endsWith(QStringLiteral(".pdf")) && (shown.isEmpty() || shown.last() != sText))
            shown << sText;
    });
    runTimer.setInterval(0);
    runTimer.start();
    Click(find->cmdStart[1]);
    runTimer.stop();

    for (int i = 1; i <= 2; ++i) {
        ListItem* item = find->lvFiles->Item(i);
        EXPECT_EQ(item->SmallIcon(), QStringLiteral("MakedPDF")) << i;
        EXPECT_TRUE(item->Tag().endsWith(QStringLiteral(".pdf"))) << i;
        EXPECT_TRUE(QFile::exists(item->Tag())) << item->Tag().toStdString();
    }
    EXPECT_EQ(find->lvFiles->Item(3)->SmallIcon(), QStringLiteral("SLDDRW"));
    EXPECT_TRUE(find->lvFiles->Item(3)->Tag().isEmpty());
    // Two made out of two ticked; the unticked third drawing is not in the total.
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("2/2"));
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    0\r\nЗаменено  0"));
    // Both the paths and their order are compared: the run goes down the list.
    EXPECT_EQ(shown, (QStringList{find->lvFiles->Item(1)->Tag(), find->lvFiles->Item(2)->Tag()}));
    // Nothing replaced; what the run opened it closed, B was open before.
    for (const QString& path : paths)
        EXPECT_EQ(NoteInFile(path), QStringLiteral("Сталь 20"));
    EXPECT_FALSE(OpenDoc(paths[0]));
    EXPECT_TRUE(OpenDoc(paths[1]));
    EXPECT_FALSE(OpenDoc(paths[2]));

    // The list keeps the PDF: a click shows it with its state.
    ListItem* first = find->lvFiles->Item(1);
    QTest::mouseClick(find->lvFiles->viewport(), Qt::LeftButton, {}, find->lvFiles->visualItemRect(first).center());
    EXPECT_EQ(find->sbStatus->Panel(1)->Text(), first->Tag());
    // Equal cache keys mean the two pictures share the same data, so this proves the panel shows
    // that very icon without comparing pixels.
    EXPECT_EQ(find->sbStatus->Panel(1)->Picture().cacheKey(),
              find->imlFiles.Picture(QStringLiteral("MakedPDF")).cacheKey());
    Grab(find, QStringLiteral("find-pdf-run.png"));
}

TEST_F(FindBatchTest, ReplaceSavesWhatItOpenedKeepsWhatWasOpenAndPassesTheUnticked)
{
    const QStringList paths = WriteThree();
    OpenWritten(QStringLiteral("Папка/B.SLDDRW"));
    frmFindSW* find = OpenedOnFolder(QFileInfo(paths[0]).absolutePath());
    ASSERT_TRUE(find);
    // Takes C out of the run. Its note matches too, so the count of 2 below shows that it was
    // passed over.
    ClickCheck(find->lvFiles, find->lvFiles->Item(3));
    ChooseReplace(find, FindKind::SheetNote, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"));
    Click(find->chkShowReport);
    Click(find->cmdStart[1]);

    // A: opened by the run, saved with the new text and closed.
    EXPECT_EQ(NoteInFile(paths[0]), QStringLiteral("Сталь 45"));
    EXPECT_FALSE(OpenDoc(paths[0]));
    // B: open before the run, changed and not saved.
    ASSERT_TRUE(OpenDoc(paths[1]));
    EXPECT_EQ(NoteOfOpen(paths[1]), QStringLiteral("Сталь 45"));
    EXPECT_EQ(NoteInFile(paths[1]), QStringLiteral("Сталь 20"));
    EXPECT_TRUE(OpenDoc(paths[1])->GetSaveFlag());
    // C: unticked, neither opened nor changed.
    EXPECT_FALSE(OpenDoc(paths[2]));
    EXPECT_EQ(NoteInFile(paths[2]), QStringLiteral("Сталь 20"));

    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    2\r\nЗаменено  2"));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("FindReplace0")), QStringLiteral("Сталь 45"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].caption, QStringLiteral("Найдено и заменено"));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly);
    const QStringList lines = sink.messages[0].prompt.split(kCrLf);
    // Without unsaved drawings the report has 23 lines, indexed 0 to 22. The tests read rows by
    // index, so a row added to the report shifts these numbers.
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], QStringLiteral("Найти: \t\tСталь 20"));
    EXPECT_EQ(lines[6], QStringLiteral("Все листы: "));
    // A kind that was not chosen shows dashes; one that was searched shows numbers, even when they
    // are zero.
    EXPECT_EQ(lines[8], QStringLiteral("    Свойства черт.\t      -\t      -"));
    EXPECT_EQ(lines[11], QStringLiteral("    Заметки - листы\t      2\t      2"));
    EXPECT_EQ(lines[20], QStringLiteral("В с е г о :  \t      2\t      2"));
    // The time differs from run to run, so only the start of the line is compared.
    EXPECT_TRUE(lines[22].startsWith(QStringLiteral("Время поиска:\t      ")));
}

// A drawing whose file cannot be written (a folder that cannot be written,
// an immutable file) is closed without its replacements, which are not
// counted, and the report names it.
TEST_F(FindBatchTest, ADrawingThatCannotBeSavedIsClosedUnchangedAndNamed)
{
    const QStringList paths = WriteThree();
    frmFindSW* find = OpenedOnFolder(QFileInfo(paths[0]).absolutePath());
    ASSERT_TRUE(find);
    // Leaves A as the only ticked drawing, so each count below is about the one whose save fails.
    ClickCheck(find->lvFiles, find->lvFiles->Item(2));
    ClickCheck(find->lvFiles, find->lvFiles->Item(3));
    ChooseReplace(find, FindKind::SheetNote, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"));
    Click(find->chkShowReport);
    // Makes saving fail with this text, which the report must repeat in brackets after the path.
    InjectFailure(QStringLiteral("ModelDoc.Save"), FailMode::Raise, -1, QStringLiteral("Отказано в доступе"));
    sink.messages.clear();
    Click(find->cmdStart[1]);
    EXPECT_FALSE(OpenDoc(paths[0]));
    EXPECT_EQ(NoteInFile(paths[0]), QStringLiteral("Сталь 20"));
    EXPECT_EQ(find->lvFiles->Item(1)->SmallIcon(), QStringLiteral("SLDDRW"));
    // The match still counts as found, but the replacement is taken back: 1 found, 0 replaced.
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    1\r\nЗаменено  0"));
    ASSERT_EQ(sink.messages.size(), 1);
    const QStringList lines = sink.messages[0].prompt.split(kCrLf);
    // The usual 23 lines, then an empty one and one line for the drawing that was not saved.
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[11], QStringLiteral("    Заметки - листы\t      1\t      0"));
    EXPECT_EQ(lines[20], QStringLiteral("В с е г о :  \t      1\t      0"));
    EXPECT_EQ(lines[23], QString());
    EXPECT_EQ(lines[24],
              QStringLiteral("Не сохранен, замены отменены: ") + paths[0] + QStringLiteral(" (Отказано в доступе)"));
}

// A drawing its owner made read-only is not replaced, whoever runs the
// program: its file and mode stay, it is not left open changed, and the
// run counts and names it as not saved. The others keep their modes.
TEST_F(FindBatchTest, AReadOnlyDrawingKeepsItsFileAndModeAndIsNamed)
{
    const QStringList paths = WriteThree();
    // A gets no write bit at all, while B gets group write, so the test sees both a refusal and a
    // saved file whose mode must survive.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions groupWrites = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(paths[0], readOnly));
    ASSERT_TRUE(QFile::setPermissions(paths[1], groupWrites));
    // The whole file is kept, since comparing the note alone would miss a rewrite with the same
    // text.
    const QByteArray before = ReadFileBytes(paths[0]);
    frmFindSW* find = OpenedOnFolder(QFileInfo(paths[0]).absolutePath());
    ASSERT_TRUE(find);
    ChooseReplace(find, FindKind::SheetNote, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"));
    Click(find->chkShowReport);
    sink.messages.clear();
    Click(find->cmdStart[1]);

    EXPECT_EQ(ReadFileBytes(paths[0]), before);
    // The mask keeps the owner, group and other bits and drops Qt's "user" bits, 0x0700, which
    // tell what the current user may do and so depend on who runs the test. What remains for A is
    // 0x4044.
    EXPECT_EQ(QFile::permissions(paths[0]) & 0x7077, readOnly);
    EXPECT_FALSE(OpenDoc(paths[0]));
    EXPECT_EQ(NoteInFile(paths[1]), QStringLiteral("Сталь 45"));
    EXPECT_EQ(QFile::permissions(paths[1]) & 0x7077, groupWrites);
    EXPECT_EQ(NoteInFile(paths[2]), QStringLiteral("Сталь 45"));
    // All three notes match, but only B and C are saved, hence 3 found and 2 replaced.
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    3\r\nЗаменено  2"));
    Grab(find, QStringLiteral("find-read-only-run.png"));
    ASSERT_EQ(sink.messages.size(), 1);
    const QStringList lines = sink.messages[0].prompt.split(kCrLf);
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[20], QStringLiteral("В с е г о :  \t      3\t      2"));
    EXPECT_EQ(lines[24], QStringLiteral("Не сохранен, замены отменены: ") + paths[0]
                             + QStringLiteral(" (файл только для чтения)"));
    ASSERT_TRUE(QFile::setPermissions(paths[0], QFile::ReadOwner | QFile::WriteOwner));
}

// A drawing gone before the run reaches it is named, without the report
// too.
TEST_F(FindBatchTest, ADrawingDeletedDuringTheRunIsNamed)
{
    const QStringList paths = WriteThree();
    frmFindSW* find = OpenedOnFolder(QFileInfo(paths[0]).absolutePath());
    ASSERT_TRUE(find);
    ChooseReplace(find, FindKind::SheetNote, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"));
    sink.messages.clear();
    // B is second in the list, so removing it when the run first shows its stop button comes
    // before its turn. The other two must still be done.
    WhenRunning(find, [&paths] { QFile::remove(paths[1]); });
    Click(find->cmdStart[1]);
    EXPECT_EQ(NoteInFile(paths[0]), QStringLiteral("Сталь 45"));
    EXPECT_EQ(NoteInFile(paths[2]), QStringLiteral("Сталь 45"));
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    2\r\nЗаменено  2"));
    // The report box was not ticked, so this single message is there only for the drawing that did
    // not open.
    ASSERT_EQ(sink.messages.size(), 1);
    // In VB this constant is 48, two bits, so the masked value is compared with the whole of it; a
    // test for nonzero would accept vbCritical, 16, as well.
    EXPECT_EQ(sink.messages[0].style & vbExclamation, vbExclamation);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("Не открыт: ") + paths[1] + QStringLiteral(" (")))
        << sink.messages[0].prompt.toStdString();
}

// A drawing made active in the CAD application while the run works on one
// it opened is neither saved nor closed: the one opened is.
TEST_F(FindBatchTest, ADrawingMadeActiveDuringTheRunIsNeitherSavedNorClosed)
{
    const QStringList paths = WriteThree();
    // Lies outside the listed folder but holds the same text, so a run that acted on the active
    // document instead of its own would visibly change it.
    const QString other = WriteNoteDrawing(QStringLiteral("D.SLDDRW"), QStringLiteral("Сталь 20"));
    OpenWritten(QStringLiteral("D.SLDDRW"));
    ASSERT_TRUE(FileStamps::SetBack({other}));
    // Taken after the stamps are set back and before the run, as the state the file must still
    // have at the end.
    const QStringList otherBefore = FileStamps::Of({other});
    frmFindSW* find = OpenedOnFolder(QFileInfo(paths[0]).absolutePath());
    ASSERT_TRUE(find);
    ChooseReplace(find, FindKind::SheetNote, QStringLiteral("Сталь 20"), QStringLiteral("Сталь 45"));
    sink.messages.clear();
    // Once the first drawing has its new text, before it is saved.
    QTimer outside;
    outside.setInterval(0);
    QObject::connect(&outside, &QTimer::timeout, [&] {
        // While A is not open yet the text is empty, so this waits through those ticks too.
        if (NoteOfOpen(paths[0]) != QStringLiteral("Сталь 45"))
            return;
        // Stopped first, so the outside change is made once even if the calls below let events
        // through.
        outside.stop();
        OutsideActivate(other);
        EXPECT_TRUE(tovrin.m_swApp->Sync());
    });
    outside.start();
    Click(find->cmdStart[1]);
    // Shows that the switch really took place; had the moment been missed, the checks below would
    // pass without testing anything.
    EXPECT_FALSE(outside.isActive());
    for (const QString& path : paths) {
        EXPECT_EQ(NoteInFile(path), QStringLiteral("Сталь 45")) << path.toStdString();
        EXPECT_FALSE(OpenDoc(path)) << path.toStdString();
    }
    ASSERT_TRUE(OpenDoc(other));
    EXPECT_EQ(NoteOfOpen(other), QStringLiteral("Сталь 20"));
    EXPECT_EQ(FileStamps::Of({other}), otherBefore);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The demo project from the launcher: its folder listed, «Сталь» found in
// every kind, then «Сталь 20» replaced in the axle drawing.
TEST_F(FindWindowDemoTest, TheDemoFolderSearchedAndTheAxleSteelReplaced)
{
    ASSERT_TRUE(OpenDemoDrawing());
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    ASSERT_TRUE(launcher);
    launcher->show();
    launcher->mnuFind->trigger();
    // The launcher's menu opens the window itself, so the test looks it up by name instead of
    // creating it.
    auto* find = qobject_cast<frmFindSW*>(Forms::Find(QStringLiteral("frmFindSW")));
    ASSERT_TRUE(find);
    Click(find->cmdMore);
    Click(find->chkFindFiles);
    const QString sFolder = QFileInfo(PathOf(kDemoDrawing)).absolutePath();
    // Must be set before the folder button is clicked, because that click does not return until
    // the dialog is closed.
    WhenModal([sFolder](QWidget* modal) {
        auto* picker = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(picker);
        picker->setDirectory(sFolder);
        // QFileDialog makes accept() protected while QDialog has it public. The cast allows the
        // call, and as the method is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(picker)->accept();
    });
    Click(find->cmdFolder);
    const QString sAxle = QStringLiteral("АБВГ.715432.003 Ось.SLDDRW");
    EXPECT_EQ(Listed(find), (QStringList{kDemoDrawing, sAxle, QStringLiteral("АБВГ.741124.002 Основание.SLDDRW")}));

    Click(find->chkFindIn[KindIndex(FindKind::Property)]);
    Click(find->chkFindIn[KindIndex(FindKind::Block)]);
    Click(find->chkAll);
    Click(find->chkShowReport);
    TypeInto(find->cbFind[0]->lineEdit(), QStringLiteral("Сталь"));
    Click(find->cmdStart[0]);
    ASSERT_FALSE(sink.messages.isEmpty());
    const QString sReport = sink.messages.last().prompt;
    EXPECT_EQ(sink.messages.last().caption, QStringLiteral("Найдено и заменено"));
    // The material of the axle and of the base; the axle's TT names it.
    const QStringList lines = sReport.split(kCrLf);
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[8], QStringLiteral("    Свойства черт.\t      2\t      0"));
    EXPECT_EQ(lines[11], QStringLiteral("    Заметки - листы\t      1\t      0"));
    // Zeros and not dashes: dimensions were searched and held no match. The total is 2 from
    // properties and 1 from sheet notes, making 3.
    EXPECT_EQ(lines[13], QStringLiteral("    Размеры     \t      0\t      0"));
    EXPECT_EQ(lines[20], QStringLiteral("В с е г о :  \t      3\t      0"));
    EXPECT_EQ(find->lblReport->text(), QStringLiteral("Найдено    3\r\n"));

    // Only the axle drawing, the steel replaced in its property and in the
    // notes showing it.
    QGuiApplication::clipboard()->setText(QStringLiteral("АБВГ.715432.003"));
    find->popFilesChecked[0]->trigger();
    EXPECT_EQ(Listed(find, true), QStringList{sAxle});
    TypeInto(find->cbFind[0]->lineEdit(), QStringLiteral("Сталь 20"));
    TypeInto(find->cbFind[1]->lineEdit(), QStringLiteral("Сталь 45"));
    // A second click on the same box, which turns the report off for the replacement run.
    Click(find->chkShowReport);
    Click(find->cmdStart[1]);
    // Takes what follows the first line break, so "Заменено  1" is compared and the number found
    // is left open.
    EXPECT_EQ(find->lblReport->text().section(kCrLf, 1), QStringLiteral("Заменено  1"))
        << find->lblReport->text().toStdString();
    Grab(find, QStringLiteral("find-demo-after-run.png"));
    const std::shared_ptr<ModelDoc> axle = ReadDocumentFile(PathOf(sAxle), nullptr);
    ASSERT_TRUE(axle);
    QString sRaw;
    QString sMaterial;
    // Read from the saved file. One replacement in this property is counted, yet both notes
    // checked below have the new steel, as they show the property's value.
    axle->GetCustomPropertyManager(QString())->Get(QStringLiteral("Материал"), sRaw, sMaterial);
    EXPECT_EQ(sMaterial, QStringLiteral("Сталь 45 ГОСТ 1050-2013"));
    const auto* drawing = dynamic_cast<const DrawingDoc*>(axle.get());
    ASSERT_TRUE(drawing);
    const Sheet* sheet = drawing->GetSheet(QStringLiteral("Лист1"));
    EXPECT_EQ(sheet->FormatNotes().Find(QStringLiteral("MATE"))->GetText(), QStringLiteral("Сталь 45 ГОСТ 1050-2013"));
    EXPECT_TRUE(sheet->SheetView()
                    ->Notes()
                    .Find(QStringLiteral("TT1"))
                    ->GetText()
                    .endsWith(QStringLiteral("Материал: Сталь 45 ГОСТ 1050-2013")));
    // The run opened this drawing itself, so it has to close it after saving.
    EXPECT_FALSE(tovrin.m_swApp->GetOpenDocumentByName(PathOf(sAxle)));
    // Its views still name the part from the drawing's folder.
    const QJsonArray views = QJsonDocument::fromJson(ReadFileBytes(PathOf(sAxle)))
                                 .object()
                                 .value("sheets")
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value("views")
                                 .toArray();
    // A missing key anywhere in the chain gives an empty array, and the loop below would then pass
    // without checking a single view.
    ASSERT_FALSE(views.isEmpty());
    for (const QJsonValue& view : views)
        EXPECT_EQ(view.toObject().value("model").toString(), QStringLiteral("АБВГ.715432.003 Ось.SLDPRT"));
}
