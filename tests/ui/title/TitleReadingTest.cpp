/*
 * Checks when the title-block window reads the active document and what an entry writes back.
 * Several tests plant a caption, text or colour that a reading or entry would replace, then look
 * whether it survived. Shared globals steer the window: the flag for a closed child window uses up
 * one activation, and the array of executions links the window to the specification. Entry results
 * are compared in the document, the database, the log and the window itself.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "attributes/clsAttDoc.h"
#include "ui/PanelAtMessages.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

class TitleReadingTest : public TitleDocsWindowTest {
protected:
    QString LogText() const { return QString::fromUtf8(ReadFileBytes(sAppPath + QStringLiteral("/tovrin.log"))); }
    // The text of the panel that the commands use for progress; tests plant a word in it to see
    // that it is put back.
    QString Status() const { return form->sbStatus->Panel(1)->Text(); }
};

namespace {

// The specification window as the entry sees it: its caption and the hub
// that rebuilds it.
class SpecStandIn : public QWidget {
    Q_OBJECT
public:
    // Invokable so that it can be called by name through Qt's meta-object, without the caller
    // knowing this class. As Q_OBJECT stands in a source file, the .moc has to be included at the
    // file's end.
    Q_INVOKABLE void FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                                        int lastIndex)
    {
        // Joins the arguments into one comparable text, with true as 1 and false as 0: sorting on,
        // an empty name, the rest off and index 0 give "1||0|0|0".
        calls.append(
            QStringLiteral("%1|%2|%3|%4|%5").arg(bSort).arg(sNaimForSel).arg(bMove).arg(bFillOccu).arg(lastIndex));
    }
    QStringList calls;
};

} // namespace

TEST_F(TitleReadingTest, DemoDrawingReadAndRereadWithTheVersionOnce)
{
    Open(kDrawing);
    frmTitle1* title = Shown();
    const QString sTail = tovrin.SWVersion(QString());
    // With an empty tail the checks that it appears once would prove nothing.
    ASSERT_FALSE(sTail.isEmpty());
    title->Form_Activate();
    const QString sCaption = Commun::ProgramTitleVersion() + QStringLiteral(" - [") + kDrawing + u']' + sTail;
    EXPECT_EQ(title->windowTitle(), sCaption);
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    EXPECT_EQ(title->txtNaim->toPlainText().trimmed(), "Основание");
    EXPECT_FALSE(title->bActivating);

    // Read again with nothing changed, the caption must come out the same and not gain a second
    // version tail.
    title->mnuViewUpdate[1]->trigger();
    EXPECT_EQ(title->windowTitle(), sCaption);
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");

    // Ctrl+L clears the record before reading: a value only in the record
    // (the drawing has no customer's index) goes.
    record.set_aIcus(QStringLiteral("777"));
    title->mnuViewUpdate[1]->trigger();
    // A refresh reads over the record without emptying it, so a value the drawing lacks stays.
    EXPECT_EQ(record.aIcus(), "777");
    title->mnuFileLoad->trigger();
    EXPECT_EQ(record.aIcus(), "");
}

TEST_F(TitleReadingTest, PartActiveRereadKeepsOneVersionText)
{
    Open(kPart);
    frmTitle1* title = Shown();
    // Showing the window activated it: the reading has run once.
    const QString sCaption =
        Commun::CaptionWithVersion(QStringLiteral("Основная надпись")) + tovrin.SWVersion(QString());
    EXPECT_EQ(title->windowTitle(), sCaption);
    // Building the caption from the window's present title would lengthen it at each pass, so the
    // reading is repeated twice more.
    for (int i = 0; i < 2; ++i)
        title->mnuViewUpdate[1]->trigger();
    EXPECT_EQ(title->windowTitle(), sCaption);
}

TEST_F(TitleReadingTest, HiddenWindowAndClosedChildReadNothing)
{
    Open(kDrawing);
    frmTitle1* title = Shown();
    // A reading rewrites the caption, so an "x" that is still there proves that none took place.
    title->setWindowTitle(QStringLiteral("x"));
    // The flag cancels one activation and is lowered by it.
    bChildWindowClosed = true;
    title->Form_Activate();
    EXPECT_EQ(title->windowTitle(), "x");
    EXPECT_FALSE(bChildWindowClosed);
    EXPECT_FALSE(title->bActivating);

    title->hide();
    title->Form_Activate();
    EXPECT_EQ(title->windowTitle(), "x");

    // Visible and with the flag down, the same call reads again, so the two silences above came
    // from their conditions.
    title->show();
    title->Form_Activate();
    EXPECT_TRUE(title->windowTitle().contains(kDrawing));
}

TEST_F(TitleReadingTest, ActivationFromAnotherWindowReadsFromADialogNot)
{
    struct Case {
        Qt::WindowType type;
        bool read;
    } const cases[] = {{Qt::Window, true}, {Qt::Dialog, false}};
    Open(kDrawing);
    frmTitle1* title = Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Local to the pass, so it is destroyed before the next kind of window is tried.
        QWidget other(nullptr, c.type);
        other.show();
        other.activateWindow();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // Marked after the other window has become active, so that only the return to this one is
        // judged.
        title->setWindowTitle(QStringLiteral("x"));
        title->activateWindow();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(title->windowTitle().contains(kDrawing), c.read) << title->windowTitle().toStdString();
    }
}

TEST_F(TitleReadingTest, SupplierBoxAndFileTextFromTheReading)
{
    // A stored "1" alone ticks the box; another number or an empty text leaves it clear.
    struct Case {
        const char* supp;
        bool ticked;
    } const cases[] = {{"1", true}, {"2", false}, {"", false}};
    Open(kDrawing);
    frmTitle1* title = Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supp);
        ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SuppVisible"), QString::fromUtf8(c.supp)));
        title->Form_Activate();
        EXPECT_EQ(title->chkSupp->isChecked(), c.ticked);
        // Setting the box from the reading must not store its state: "2" has to stay "2" although
        // the box shows as clear.
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("SuppVisible")), QString::fromUtf8(c.supp));
    }
    EXPECT_EQ(title->sObozNaimFromFile, "АБВГ.741124.002 Основание");
}

// The supplier box follows the settings file on the window's refresh, also
// when another program wrote it in place since the last reading.
TEST_F(TitleReadingTest, RefreshShowsTheSupplierBoxAnotherProgramStored)
{
    Open(kDrawing);
    frmTitle1* title = Shown();
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SuppVisible"), QStringLiteral("0")));
    title->mnuViewUpdate[1]->trigger();
    // Fatal, as the tick expected at the end means something only if the box was clear before.
    ASSERT_FALSE(title->chkSupp->isChecked());
    // Written past the settings store, as another program would do it, so a value the store
    // remembers would be out of date.
    QFile file(Settings::StoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // If the text were not found, the replacement would do nothing and the file would be written
    // back unchanged.
    ASSERT_TRUE(bytes.contains("SuppVisible=0"));
    bytes.replace("SuppVisible=0", "SuppVisible=1");
    // Reading has left the position at the end, where writing would append. The replacement has
    // the same length, so the old content is covered exactly and no truncation is needed.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Closing flushes the bytes to disk before the window reads them.
    file.close();
    title->mnuViewUpdate[1]->trigger();
    EXPECT_TRUE(title->chkSupp->isChecked());
}

TEST_F(TitleReadingTest, FailureWhileReadingTheDefaultsNamesItsStage)
{
    QString error;
    // The trigger aborts each insert into the table with a known text, which makes storing the
    // defaults fail while reads still work.
    ASSERT_TRUE(Db::RunSql(DbPath(),
                           QStringLiteral("CREATE TRIGGER broken BEFORE INSERT ON SETTS "
                                          "BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"),
                           &error))
        << error.toStdString();
    Open(kDrawing);
    frmTitle1* title = Shown();
    // Showing the window may already have run a failing reading; only the explicit activation is
    // to be counted.
    sink.messages.clear();
    title->Form_Activate();
    ASSERT_EQ(sink.messages.size(), 1);
    const QString sPrompt = sink.LastPrompt();
    // The prompt has three parts: the procedure on its first line, the cause, and the number of
    // the stage reached on its last line.
    EXPECT_TRUE(sPrompt.startsWith(QStringLiteral("Form_Activate:\n"))) << sPrompt.toStdString();
    EXPECT_TRUE(sPrompt.contains(QStringLiteral("disk is full"))) << sPrompt.toStdString();
    EXPECT_TRUE(sPrompt.endsWith(QStringLiteral("\nn = 61"))) << sPrompt.toStdString();
    // The flag has to come down after a failure too, or later edits would be treated as part of a
    // reading.
    EXPECT_FALSE(title->bActivating);
    // The drawing is shown as read all the same.
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    EXPECT_EQ(title->txtNaim->toPlainText().trimmed(), "Основание");
}

TEST_F(TitleReadingTest, EntryIntoTheDemoDrawing)
{
    const SwModelDoc doc = Open(kDrawing);
    frmTitle1* title = Shown();
    title->Form_Activate();
    title->txtNaim->setPlainText(QStringLiteral("Основание опорное"));
    // Coloured by hand as a modified field, so that the white found later shows that the entry
    // removed the mark.
    SetBackColor(title->txtNaim, Colors::Color(TitleColors::kModified));
    // TOVRIN_GRAB=<folder> keeps pictures of the window before and after.
    const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB");
    if (!sGrabs.isEmpty())
        title->grab().save(sGrabs + QStringLiteral("/title-reading-before-input.png"));
    title->sbStatus->Panel(1)->SetText(QStringLiteral("до"));
    title->mnuFileInput->trigger();
    if (!sGrabs.isEmpty())
        title->grab().save(sGrabs + QStringLiteral("/title-reading-after-input.png"));

    EXPECT_EQ(Property(doc, QStringLiteral("TovrinMark")), "1");
    // One entry has to reach three places, the file's property, the note on the sheet and the
    // database row; each is checked separately, because any one of them could be missed.
    EXPECT_EQ(Property(doc, QStringLiteral("Наименование")), "Основание опорное");
    // The document comes back as the general type, and the sheets belong to the drawing type.
    const SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Sheets().At(0)->FormatNotes().Find(QStringLiteral("NAIM"))->GetText(), "Основание опорное");
    EXPECT_EQ(Db::Rows(DbPath(), QStringLiteral("SELECT NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.741124.002'")),
              QStringList{QStringLiteral("Основание опорное")});
    EXPECT_EQ(BackColor(title->txtNaim), Colors::Color(TitleColors::kWhite));
    // The entry may use the panel for its progress but has to put the earlier text back.
    EXPECT_EQ(Status(), "до");
    EXPECT_EQ(title->cmdInput->text(), "&Ввод");
    EXPECT_TRUE(LogText().contains(QStringLiteral("введено в осн. надп. АБВГ.741124.002 Основание опорное  (лист: ")))
        << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral("файл: ") + kDrawing + u')')) << LogText().toStdString();
}

TEST_F(TitleReadingTest, SaveOnEntryUnderTheChangeNumber)
{
    Open(kDrawing);
    frmTitle1* title = Shown();
    title->Form_Activate();
    title->chkSaveFile->setChecked(true);
    // The change number goes into the file name in brackets after the document number, so 2 gives
    // "АБВГ.741124.002(2) Основание".
    title->txtIzme->setText(QStringLiteral("2"));
    title->cmdInput->click();

    const QString sSaved = QStringLiteral("АБВГ.741124.002(2) Основание.SLDDRW");
    EXPECT_TRUE(QFile::exists(PathOf(sSaved)));
    // The window has to follow the new file after the save: caption, record, remembered file text
    // and tooltip all carry the new name.
    EXPECT_EQ(title->windowTitle(),
              Commun::ProgramTitleVersion() + QStringLiteral(" - [") + sSaved + u']' + tovrin.SWVersion(QString()));
    EXPECT_EQ(record.aFile(), sSaved);
    EXPECT_EQ(title->sObozNaimFromFile, "АБВГ.741124.002(2) Основание");
    EXPECT_EQ(title->cmdToObozNaim[0]->toolTip(), "АБВГ.741124.002(2) Основание");
    EXPECT_TRUE(title->cmdToObozNaim[0]->isHidden());
    // The Tag property holds the caption the box must show once the work is over.
    EXPECT_EQ(title->chkSaveFile->text(), title->chkSaveFile->property("Tag").toString());
}

TEST_F(TitleReadingTest, EntryWithAPartActiveWritesAndLogsNothing)
{
    const SwModelDoc doc = Open(kPart);
    frmTitle1* title = Shown();
    title->Form_Activate();
    title->txtNaim->setPlainText(QStringLiteral("Другое"));
    title->sbStatus->Panel(1)->SetText(QStringLiteral("до"));
    // Records the panel's text at the moment of each message, since the progress text is gone by
    // the time the command returns.
    PanelAtMessages seen;
    seen.panel = title->sbStatus->Panel(1);
    title->cmdInputAndPDF->click();
    // Other messages may come as well, so the one about the PDF is searched for; -1 means that it
    // did not come, and the index then selects the panel text taken with it.
    qsizetype nPdf = -1;
    for (qsizetype k = 0; k < seen.messages.size(); ++k)
        if (seen.messages[k].prompt.contains(QStringLiteral("Должен быть активным чертеж")))
            nPdf = k;
    ASSERT_GE(nPdf, 0);
    EXPECT_EQ(seen.panelTexts.value(nPdf), "Чертеж не доступен");
    // Here too the planted text returns, although the command ended in a refusal.
    EXPECT_EQ(Status(), "до");
    EXPECT_EQ(title->cmdInputAndPDF->text(), title->cmdInputAndPDF->property("Tag").toString());
    // With a part active there is no title block to enter into, so neither the log nor the part's
    // property may show the new name.
    EXPECT_FALSE(LogText().contains(QStringLiteral("введено")));
    EXPECT_NE(Property(doc, QStringLiteral("Наименование")), "Другое");
}

TEST_F(TitleReadingTest, SaveBoxStoredOnlyWhileVisible)
{
    frmTitle1* title = Shown();
    title->hide();
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("SaveFileTI"), QStringLiteral("0")));
    // Toggled from whatever state it has, so that a change surely happens; while the window is
    // hidden it must not reach the settings.
    title->chkSaveFile->setChecked(!title->chkSaveFile->isChecked());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SaveFileTI")), "0");
    title->show();
    // Setting a box to the state it already has emits no signal. Clearing it first makes the tick
    // that follows a real change in either case.
    title->chkSaveFile->setChecked(false);
    title->chkSaveFile->setChecked(true);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SaveFileTI")), "1");
}

TEST_F(TitleReadingTest, SpecificationEntryChecksTheExecutions)
{
    const QString kBase = QStringLiteral("АБВГ.301318.001");
    const QString kEmptyMsg = QStringLiteral("Отсутствует обозначение спецификации.\nПожалуйста, введите обозначение.");
    const QString kBlanksMsg = QStringLiteral(
        "Обозначение спецификации не должно содержать пробелы.\nПожалуйста, введите обозначение без пробелов.");
    const QString kIspMsg = QStringLiteral("Номер исполнения не должен превышать минимальный из числа введенных при "
                                           "загрузке\nПожалуйста, введите правильный номер исполнения");
    // A row holds the text typed, the message expected, the field's text afterwards, the base and
    // first execution left in the array, and the number of rebuilds.
    struct Case {
        QString oboz, message, field, base, isp0;
        int fillings;
    } const cases[] = {
        {QString(), kEmptyMsg, QString(), kBase, "00", 0},
        {kBase + " 01", kBlanksMsg, kBase + "01", kBase, "00", 0},
        {kBase + "-02", kIspMsg, kBase + "-02", kBase, "00", 0},
        {kBase, QString(), kBase, kBase, "00", 0},
        // A one-digit suffix is no execution number: the whole text is a new base.
        {kBase + "-1", QString(), kBase + "-1", kBase + "-1", "00", 1},
        {QStringLiteral("АБВГ.301318.009"), QString(), QStringLiteral("АБВГ.301318.009"), "АБВГ.301318.009", "00", 1},
    };
    // Its caption has to mark it as the specification window before the title window is loaded,
    // which is when the flag asserted below is set.
    SpecStandIn spec;
    spec.setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Спецификация")));
    spec.show();
    frmTitle1* title = Shown();
    ASSERT_TRUE(bFromSpecWindow);
    title->SetPROJ(QStringLiteral("КР-12"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oboz.toStdString());
        // Built anew for each row, because an accepted new base is written into the array and
        // would spoil the next row. The columns are executions 00 and 01, so "-02" is above the
        // lowest number loaded and is refused.
        arrVar = Table2D(VarFieldCount, 2);
        for (int k = 0; k < 2; ++k) {
            arrVar(VarBase, k) = kBase;
            arrVar(VarIsp, k) = k == 0 ? QStringLiteral("00") : QStringLiteral("01");
        }
        spec.calls.clear();
        sink.messages.clear();
        title->txtOboz->setText(c.oboz);
        title->txtNaim->setPlainText(QStringLiteral("Кронштейн поворотный"));
        title->cmdInput->click();

        EXPECT_EQ(sink.LastPrompt(), c.message);
        // A refusal may still tidy the field: the blank in "АБВГ.301318.001 01" is taken out,
        // while the base in the array stays as it was.
        EXPECT_EQ(title->txtOboz->text(), c.field);
        EXPECT_EQ(title->cmdInput->text(), "&Ввод");
        EXPECT_EQ(arrVar(VarBase, 0), c.base);
        // A new base has to replace the old one in both columns, or the executions would belong to
        // different specifications.
        EXPECT_EQ(arrVar(VarBase, 1), c.base);
        EXPECT_EQ(arrVar(VarIsp, 0), c.isp0);
        // The specification is rebuilt when the base changes; a refused number or an unchanged
        // base leaves it alone.
        EXPECT_EQ(spec.calls.size(), c.fillings);
        if (c.fillings) {
            EXPECT_EQ(spec.calls.value(0), "1||0|0|0");
            // After a rebuild the specification's caption carries the project, the new base and
            // the name just entered.
            EXPECT_EQ(spec.windowTitle(), Commun::ProgramTitleVersion()
                                              + QStringLiteral(" Спецификация   [Проект — КР-12] [Спецификация — ")
                                              + c.base + QStringLiteral(" Кронштейн поворотный]"));
        }
    }
}

#include "TitleReadingTest.moc"
