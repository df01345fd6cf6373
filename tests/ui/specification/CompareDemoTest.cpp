#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

#include "CompareWindowUse.h"
#include "WorkbookOnDisk.h"
#include "app/SettingsLoader.h"
#include "cad/BomDrawingFixture.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/View.h"
#include "platform/workbook/Application.h"
#include "specification/LastSpecBook.h"
#include "specification/SpecExcelOutput.h"
#include "ui/specification/LoadWindowFixture.h"
#include "ui/specification/WorkbookOutputSetup.h"
#include "ui/specification/frmCompare.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"

// The demo specification written for editing by the execute dialog, its
// sheet left active, and the assembly drawing active in the CAD
// application; the comparison window then opened by name as the
// miscellaneous-tools window (a stand-in) opens it.
class CompareDemo : public LoadWindowTest {
protected:
    void SetUp() override
    {
        LoadWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        output.SetUpForExecution();
        Forms::Register(QStringLiteral("frmMiscSW"), [] { return new QWidget; });
        OpenDemoExecutions();
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_TRUE(spec && load);
        load->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // For editing, in the project, with the drawing's item numbers.
        auto* poll = new QTimer(spec);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto* dialog = qobject_cast<frmExec*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            for (int i : {0, 1, 7})
                if (!dialog->chkBox[i]->isChecked())
                    dialog->chkBox[i]->click();
            dialog->optAct[0]->click();
            dialog->cmdBtn[0]->click();
        });
        poll->start(10);
        spec->mnuFileExec->trigger();
        ASSERT_TRUE(wb::Application::Running());
        sheet = wb::Application::Running()->ActiveSheet();
        ASSERT_TRUE(sheet);
        spec->hide();
    }
    void TearDown() override
    {
        UnloadForms();
        oExcelApp = nullptr;
        Spec::LastSpecBook() = {};
        output.TearDown();
        LoadWindowTest::TearDown();
    }

    // The program started again: no window, its spreadsheet application
    // holds no workbook, nothing read or written yet.
    void Restart()
    {
        UnloadForms();
        Forms::RegisterForms();
        Forms::Register(QStringLiteral("frmMiscSW"), [] { return new QWidget; });
        if (wb::Application::Running())
            wb::Application::Running()->Quit();
        oExcelApp = nullptr;
        Spec::LastSpecBook() = {};
    }
    // «Загрузить» of the load window the parts-list window opens.
    void Load()
    {
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_TRUE(spec && load);
        QTest::mouseClick(load->cmdLoad, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        spec->hide();
    }
    // Each row of the list: its item and the texts and quantities of both
    // sides.
    static QStringList Compared(const frmCompare& form)
    {
        QStringList rows;
        for (const ListRow& row : form.Rows())
            rows << row.text + u'|' + row.subItems.join(u'|');
        return rows;
    }

    // The items of the drawing's shown balloons.
    QSet<QString> BalloonItems() const
    {
        QSet<QString> items;
        const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(
            tovrin.m_swApp->GetOpenDocumentByName(InProject(kBracketDrawing)));
        for (const QList<cadhost::View*>& views : drawing->GetViews())
            for (const cadhost::View* view : views)
                for (const cadhost::Note* note : view->GetNotes())
                    if (note->IsBomBalloon())
                        items.insert(note->GetBomBalloonText(true));
        return items;
    }
    static QString Count(const frmCompare& form) { return form.lblDiffCount->text().section(u' ', -1); }
    // A row that agrees: its item.
    static QString AgreeingItem(const frmCompare& form)
    {
        for (int i = 1; i <= form.lvCompare->ItemCount(); ++i)
            if (!form.lvCompare->Item(i)->font(0).bold())
                return form.lvCompare->Item(i)->Text();
        return {};
    }
    // The quantity cell of the item's row on the sheet; Nothing when the
    // sheet has no such row.
    wb::Range KoliCell(const QString& sItem) const
    {
        const wb::Range used = sheet->UsedRange();
        for (int r = 1; r <= used.RowsCount(); ++r)
            if (used.Cells(r, 3).Text().value_or("") == sItem)
                return used.Cells(r, 6);
        return {};
    }

    WorkbookOutputSetup output;
    wb::WorksheetPtr sheet;
};

// TOVRIN_GRAB names a PNG file for the window as opened (after the balloon
// check it goes beside it, "-balloons" added).
TEST_F(CompareDemo, TheWrittenSpecificationAgainstTheAssemblyDrawing)
{
    frmCompare* form = CompareWindow::Open();
    ASSERT_NE(form, nullptr);
    QWidget* misc = Forms::Find(QStringLiteral("frmMiscSW"));
    EXPECT_EQ(form->lblDocName[0]->text(), sheet->Name());
    EXPECT_TRUE(form->lblDocName[1]->text().startsWith(QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный  ")))
        << form->lblDocName[1]->text().toStdString();

    EXPECT_EQ(sheet->Name(), QStringLiteral("АБВГ.301318.001"));
    // A row for every item of either side; the count is that of the red rows.
    std::set<QString> items, rows;
    for (const Table2D* side : {&form->arrSpecEx, &form->arrBomSW})
        for (qsizetype r = 0; r < side->RowCount(); ++r)
            if (!side->Value(1, r).isEmpty())
                items.insert(side->Value(1, r));
    for (int i = 1; i <= form->lvCompare->ItemCount(); ++i)
        rows.insert(form->lvCompare->Item(i)->Text());
    EXPECT_GE(items.size(), 4u);
    EXPECT_EQ(rows, items);
    const QStringList red = CompareWindow::Red(*form);
    EXPECT_EQ(Count(*form), QString::number(red.size())) << red.join(u',').toStdString();
    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
        form->grab().save(sShot);

    // A quantity changed in the sheet turns its row red; the CAD quantity
    // written back puts it right.
    const QString sItem = AgreeingItem(*form);
    ASSERT_FALSE(sItem.isEmpty());
    wb::Range koli = KoliCell(sItem);
    ASSERT_FALSE(koli.IsNothing()) << sItem.toStdString();
    koli.SetValue(wb::Value(99));
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Count(*form), QString::number(red.size() + 1));
    EXPECT_TRUE(CompareWindow::Red(*form).contains(sItem));
    CompareWindow::ClickRow(*form, sItem);
    ASSERT_TRUE(form->cmdCount->isEnabled());
    QTest::mouseClick(form->cmdCount, Qt::LeftButton);
    EXPECT_EQ(Count(*form), QString::number(red.size()));
    EXPECT_EQ(CompareWindow::Red(*form), red);

    // The balloon check marks the items that have balloons.
    const QSet<QString> balloons = BalloonItems();
    EXPECT_FALSE(balloons.isEmpty());
    QTest::mouseClick(form->cmdFindBalloons, Qt::LeftButton);
    for (int i = 1; i <= form->lvCompare->ItemCount(); ++i) {
        const ListItem* item = form->lvCompare->Item(i);
        EXPECT_EQ(item->SmallIcon(), balloons.contains(item->Text()) ? "balloon" : "empty")
            << item->Text().toStdString();
    }
    if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-balloons"));
        form->grab().save(sShot);
    }
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    EXPECT_TRUE(misc->isVisible());
}

// Another program changes a quantity in the saved specification and writes
// a note beside it: «Обновить» compares the file, and the quantity written
// back from the window is in the file, beside the other program's note.
// TOVRIN_GRAB names a PNG file; the window after «Обновить» goes beside it,
// "-file" added.
TEST_F(CompareDemo, TheFileAnotherProgramChangedIsComparedAndAWrittenQuantityReachesIt)
{
    frmCompare* form = CompareWindow::Open();
    ASSERT_NE(form, nullptr);
    const QString path = sheet->Parent()->FullName();
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    const QStringList red = CompareWindow::Red(*form);
    const QString sItem = AgreeingItem(*form);
    const wb::Range koli = KoliCell(sItem);
    ASSERT_FALSE(koli.IsNothing()) << sItem.toStdString();
    const QString sKoli = koli.Text().value_or("");
    const QString sName = sheet->Name();
    const int row = koli.Row(), column = koli.Column();
    ChangeOnDisk(path, sName, row, column, wb::Value(99));
    ChangeOnDisk(path, sName, row, column + 1, wb::Value(QStringLiteral("изм. в другой программе")));

    // What the comparison says, not the loading.
    sink.messages.clear();
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(Compare::Unmarked(form->lvCompare->FindItem(sItem)->SubItem(2)), "99");
    EXPECT_TRUE(CompareWindow::Red(*form).contains(sItem));
    CompareWindow::ClickRow(*form, sItem);
    if (QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        sShot.insert(sShot.lastIndexOf(u'.'), QStringLiteral("-file"));
        form->grab().save(sShot);
    }
    ASSERT_TRUE(form->cmdCount->isEnabled());
    QTest::mouseClick(form->cmdCount, Qt::LeftButton);
    EXPECT_EQ(CompareWindow::Red(*form), red);
    EXPECT_EQ(CellOnDisk(path, sName, row, column), sKoli);
    EXPECT_EQ(CellOnDisk(path, sName, row, column + 1), "изм. в другой программе");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// After a restart the program's spreadsheet application holds no workbook:
// the comparison opens the specification workbook «Загрузить» read and
// compares it as it compared the workbook «Выполнить» left open.
TEST_F(CompareDemo, AfterARestartTheWorkbookTheLoadReadIsCompared)
{
    frmCompare* form = CompareWindow::Open();
    ASSERT_NE(form, nullptr);
    const QStringList compared = Compared(*form);
    const QStringList red = CompareWindow::Red(*form);
    const QString path = sheet->Parent()->FullName();
    const QString sName = sheet->Name();
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();

    Restart();
    Load();
    // The load read the workbook and left no application running.
    EXPECT_EQ(wb::Application::Running(), nullptr);
    sink.messages.clear();
    form = CompareWindow::Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(form->lblDocName[0]->text(), sName);
    EXPECT_EQ(Compared(*form), compared);
    EXPECT_EQ(CompareWindow::Red(*form), red);
    EXPECT_GE(form->arrSpecEx.RowCount(), 4);
    ASSERT_TRUE(wb::Application::Running());
    EXPECT_EQ(wb::Application::Running()->ActiveWorkbook()->FullName(), path);

    // A quantity written back reaches that workbook's file.
    const QString sItem = AgreeingItem(*form);
    sheet = wb::Application::Running()->ActiveSheet();
    const wb::Range koli = KoliCell(sItem);
    ASSERT_FALSE(koli.IsNothing()) << sItem.toStdString();
    const QString sKoli = koli.Text().value_or("");
    const int row = koli.Row(), column = koli.Column();
    ChangeOnDisk(path, sName, row, column, wb::Value(99));
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    CompareWindow::ClickRow(*form, sItem);
    ASSERT_TRUE(form->cmdCount->isEnabled());
    QTest::mouseClick(form->cmdCount, Qt::LeftButton);
    EXPECT_EQ(CellOnDisk(path, sName, row, column), sKoli);
    EXPECT_EQ(CompareWindow::Red(*form), red);
}

// After a restart with no specification workbook to open, the comparison
// says so and shows no row, rather than every CAD row as a difference.
TEST_F(CompareDemo, AfterARestartWithoutAWorkbookNothingIsCompared)
{
    const QString path = sheet->Parent()->FullName();
    // Under a name no search for a workbook finds.
    const QString aside = QFileInfo(path).dir().filePath(QStringLiteral("в стороне.bin"));
    const struct {
        const char* what;
        bool bReadThenGone; // else no workbook to read at the load
        const char* message;
    } cases[] = {
        {"the load found no workbook", false, "Не обнаружена книга спецификации"},
        {"the workbook read has gone", true, "Книга спецификации не найдена"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The workbook goes before the load or after it.
        const int nLoadStep = c.bReadThenGone ? 0 : 1;
        for (int step = 0; step < 2; ++step) {
            if (step == nLoadStep)
                Load();
            else
                ASSERT_TRUE(QFile::rename(path, aside));
        }
        sink.messages.clear();
        frmCompare* form = CompareWindow::Open();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'\n').toStdString();
        EXPECT_TRUE(sink.LastPrompt().startsWith(QString::fromUtf8(c.message))) << sink.LastPrompt().toStdString();
        EXPECT_EQ(form->lvCompare->ItemCount(), 0);
        EXPECT_TRUE(form->lblDiffCount->text().isEmpty());
        EXPECT_TRUE(form->lblDocName[0]->text().isEmpty());
        EXPECT_EQ(wb::Application::Running(), nullptr);
        // «Обновить» once the workbook is back compares it.
        ASSERT_TRUE(QFile::rename(aside, path));
        QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
        EXPECT_EQ(form->lvCompare->ItemCount() > 0, c.bReadThenGone);
    }
}
