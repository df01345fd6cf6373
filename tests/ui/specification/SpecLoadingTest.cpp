/*
 * Runs the specification window's load against the demo drawing and checks what it leaves behind:
 * tabs, tables, component list, caption and messages. The fixture has already read the executions
 * into arrVar and set up the window, so a test changes arrVar, a setting or the active document
 * first and then calls LoadData(false). The load works on the arrVar and arrOccu globals, and the
 * widgets are compared with them. Two tests hook Timer2, which fires while the reading lets events
 * run, to act in the middle of a load.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "SpecLoadingFixture.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/PathHelpers.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/ModelFileOboz.h"
#include "excel/clsQuorel.h"
#include "platform/cadhost/CadError.h"
#include "specification/SpecFirstDokuRow.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"

namespace {

const QString kBase = QStringLiteral("АБВГ.301318.001");
const QString kName = kBase + QStringLiteral(" Кронштейн поворотный]");

} // namespace

TEST_F(SpecLoading, TheDemoDrawingFillsTheWindowWithBothExecutions)
{
    ASSERT_EQ(arrVar.RowCount(), 2);
    EXPECT_EQ(arrVar(VarCode, 0), kBase);
    EXPECT_EQ(arrVar(VarCode, 1), kBase + "-01");
    EXPECT_EQ(arrVar(VarProj, 0), "КР-12");

    form->LoadData(false);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_TRUE(form->isVisible());
    // Each entry joins a tab's caption and its picture key, so "headsbor" on the chosen first tab
    // and "headsbordis" on the other are checked together with the codes.
    EXPECT_EQ(Captions(), QStringList({kBase + "|headsbor", kBase + "-01|headsbordis"}));
    EXPECT_TRUE(form->cmdApply[2]->isEnabled());
    EXPECT_TRUE(form->mnuOccuApplyIsp->isEnabled());
    // No workbook read: the caption names the assembly as loaded.
    EXPECT_EQ(form->windowTitle(),
              CaptionStart() + QStringLiteral("КР-12] [Спецификация — ") + kName + tovrin.SWVersion(""));

    const clsOccu& top = *arrOccu[0];
    EXPECT_FALSE(top.DrawSize.isEmpty());
    EXPECT_EQ(form->arrDoku().Row(0), QStringList({"2", "", kBase, "00", "СБ", "Сборочный чертеж", "Сборочный чертеж",
                                                   top.DrawSize, top.DrawPrim, "1", "001", "1,1"}));
    for (qsizetype v = 0; v < 2; ++v)
        for (qsizetype f : {VarDrawPath, VarDrawOboz, VarDrawSize})
            EXPECT_FALSE(arrVar(f, v).isEmpty()) << v << " " << f;

    int nRows = 0;
    for (int r = 1; r < form->fgSpec[0]->Rows(); ++r)
        nRows += form->fgSpec[0]->TextMatrix(r, 4).isEmpty() ? 0 : 1;
    EXPECT_GE(nRows, 8);
    ASSERT_GT(form->lvOccu->ItemCount(), 3);
    EXPECT_EQ(form->tsVars->SelectedItem(), 1);
    // List items are numbered from 1, and an item's tool tip holds its record's index in arrOccu.
    // With tab 1 chosen, each listed record must belong to execution "00".
    for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
        EXPECT_EQ(arrOccu[form->lvOccu->Item(i)->ToolTipText().toInt()]->VarNumb, "00") << i;
    EXPECT_EQ(form->txtTopAsseFileName->text(), Commun::FileNameOfPath(arrVar(VarAssePath, 0)));
    EXPECT_FALSE(form->cmdStop->isVisible());
    EXPECT_TRUE(form->mnuView->isEnabled());
    EXPECT_EQ(form->mnMousePointer, 0);

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        // The caption written above the window: the offscreen window has no
        // title bar.
        QApplication::processEvents();
        const QPixmap window = form->grab();
        QImage shot(window.width(), window.height() + 28, QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawText(QRect(6, 0, window.width() - 12, 28), Qt::AlignVCenter, form->windowTitle());
        painter.drawPixmap(0, 28, window);
        painter.end();
        shot.save(sShot);
    }
}

// A load that looks for the book beside the drawing and finds none says
// so; the caption still names the assembly with its name as loaded.
TEST_F(SpecLoading, ALoadFindingNoBookBesideTheDrawingKeepsTheNameInTheCaption)
{
    clsQuorel quorel;
    // The global borrows a local object, so it is set back to null straight after the load;
    // otherwise it would dangle once the test returns.
    oQuorel = &quorel;
    cfgSpecByDrawing = true;
    form->LoadData(false);
    oQuorel = nullptr;
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Спецификация в папке с чертежом не обнаружена")});
    EXPECT_EQ(form->windowTitle(),
              CaptionStart() + QStringLiteral("КР-12] [Спецификация — ") + kName + tovrin.SWVersion(""));
}

TEST_F(SpecLoading, APartLeavesTheWindowAsItWas)
{
    Open(QStringLiteral("АБВГ.713161.004 Втулка.SLDPRT"));
    // A tab put in beforehand shows whether the load touched the tabs: a refused document must
    // leave it there, still without a picture.
    form->tsVars->AddTab(QStringLiteral("прежняя"));
    form->LoadData(false);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Это не сборочная единица и не ее чертеж");
    EXPECT_EQ(sink.messages[0].style, vbExclamation);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitleVersion());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Captions(), QStringList({"прежняя|"}));
}

TEST_F(SpecLoading, OneExecutionWithoutProjectGivesOneTabAndACaptionCutAtTheProject)
{
    arrVar.Resize(VarFieldCount, 1);
    arrVar(VarProj, 0).clear();
    form->LoadData(false);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Captions(), QStringList({kBase + "|headsbor"}));
    EXPECT_FALSE(form->cmdApply[2]->isEnabled());
    EXPECT_FALSE(form->mnuOccuApplyIsp->isEnabled());
    // With an empty project the caption goes straight from the "[Проект — " opening to the
    // "[Спецификация — " part, with neither a project name nor its closing bracket between them.
    EXPECT_EQ(form->windowTitle(), CaptionStart() + QStringLiteral("[Спецификация — ") + kName + tovrin.SWVersion(""));

    // "&Обновить" and its toolbar button load again.
    form->tsVars->ClearTabs();
    // The tabs were cleared just before, so finding the tab again proves that the command ran a
    // load and not that the old tab stayed.
    form->mnuViewRefresh->trigger();
    EXPECT_EQ(Captions(), QStringList({kBase + "|headsbor"}));
    form->tsVars->ClearTabs();
    form->tbOccu->Button(QStringLiteral("refresh"))->trigger();
    EXPECT_EQ(Captions(), QStringList({kBase + "|headsbor"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecLoading, AStopDuringTheSecondExecutionEmptiesTheTables)
{
    // The hand-off's timer runs at the reading's next let-events.
    form->Timer2->setInterval(0);
    // mnVarIndex counts from 0, so the stop is pressed in the second execution, when the first has
    // already been read; the tables must still end empty, with no half-read result kept.
    QObject::connect(form->Timer2, &QTimer::timeout, form.get(), [this] {
        if (form->mnVarIndex == 1)
            form->cmdStop->click();
    });
    form->LoadData(false);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Остановлено пользователем");
    EXPECT_EQ(sink.messages[0].style, vbExclamation);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());
    EXPECT_FALSE(bCancel);
    // After a stop arrVar is one blank row and arrOccu one blank record, not empty arrays, so
    // index 0 stays usable. The two tabs remain while the list is cleared.
    EXPECT_EQ(arrVar, Table2D(VarFieldCount, 1));
    ASSERT_EQ(arrOccu.size(), 1);
    EXPECT_TRUE(arrOccu[0]->LineNew.isEmpty());
    EXPECT_EQ(form->sbOccu->Panel(QStringLiteral("state"))->Text(),
              "Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");
    EXPECT_FALSE(form->cmdStop->isVisible());
    EXPECT_EQ(form->tsVars->TabCount(), 2);
    EXPECT_EQ(form->lvOccu->ItemCount(), 0);
}

TEST_F(SpecLoading, TheTopAssemblyShownDuringTheReadingIsNotPicturedAgain)
{
    // One execution; the hand-off shows its assembly at the reading's first
    // let-events. Pictures after the first one fail, so the box ends blank
    // when the filling took the picture again.
    arrVar.Resize(VarFieldCount, 1);
    form->Timer2->setInterval(0);
    QString sShownByTheReading;
    QObject::connect(form->Timer2, &QTimer::timeout, form.get(),
                     [this, &sShownByTheReading] { sShownByTheReading = form->picTopAsse->toolTip(); });
    cadhost::InjectFailure(QStringLiteral("ModelDoc.SaveBMP"), cadhost::FailMode::Fail, -1,
                           QStringLiteral("Automation error"), 1);
    form->LoadData(false);
    cadhost::ClearFailures();
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // Proves that the assembly was already shown during the reading. Without this, the test would
    // also pass if the filling took the first picture, since the first one is allowed to succeed.
    EXPECT_EQ(sShownByTheReading, arrVar(VarAssePath, 0));
    EXPECT_EQ(form->picTopAsse->toolTip(), arrVar(VarAssePath, 0));
    EXPECT_FALSE(form->picTopAsse->Picture().isNull());
    EXPECT_EQ(form->txtTopAsseFileName->text(), Commun::FileNameOfPath(arrVar(VarAssePath, 0)));
}

TEST(SpecFirstDokuRowOfDrawing, TheDrawingFileNameGivesTheExecution)
{
    struct Case {
        const char* path;
        const char* isp;
    };
    const Case cases[] = {
        {"/p/КР-12/АБВГ.301318.001-01 СБ Кронштейн поворотный.SLDDRW", "01"},
        {"/p/КР-12/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW", "00"},
        {"", "00"},
    };
    // The "-01" after the base designation gives "01"; a name without it, and an empty path, give
    // "00". Each case starts from an empty table, so no earlier case's row is left at index 0.
    for (const Case& c : cases) {
        QString sIsp;
        CommonMCAD::ObozIspFromModelName(c.path, sIsp);
        Table2D doku = SpecLists::EmptyDoku();
        Spec::FirstDokuRow(doku, kBase, sIsp, "A3", "");
        EXPECT_EQ(doku(SpecLists::DokuBaseIsp, 0), c.isp) << c.path;
    }
}

TEST_F(SpecLoading, AfterTheLoadTheToolbarOpensTheSpecificationsOwnTitleBlockModally)
{
    form->LoadData(false);
    ASSERT_GT(form->lvOccu->ItemCount(), 0);
    // Puts the window on top of others, so that the flag can be seen dropped while the title block
    // is open and set again afterwards.
    form->mnuViewWtop_Click();
    Forms::Register(QStringLiteral("frmTitle1"), [] { return new frmTitle1; });

    // The flags start as the opposite of what is expected, so the checks fail if the watcher never
    // meets a visible title block.
    struct {
        QString proj, dirProj;
        bool bModal = false, bSpecMode = false, bBusy = false, bSpecOnTop = true;
    } seen;
    QTimer watch;
    // The button's call is expected to stay inside the modal title block until it closes, so the
    // state is sampled from a timer served by that inner event loop. Ticks that come before the
    // block is created or shown are ignored.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* title = qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
        if (!title || !title->isVisible())
            return;
        watch.stop();
        seen = {title->PROJ(),
                title->dirProj(),
                title->windowModality() == Qt::ApplicationModal,
                bFromSpecWindow,
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor,
                bool(form->windowFlags() & Qt::WindowStaysOnTopHint)};
        title->close();
    });
    watch.start(10);
    form->tbOccu_ButtonClick(QStringLiteral("title"));

    EXPECT_EQ(seen.proj, "КР-12");
    EXPECT_EQ(seen.dirProj, form->dirPj());
    EXPECT_TRUE(seen.bModal);
    EXPECT_TRUE(seen.bSpecMode);
    EXPECT_TRUE(seen.bBusy);
    EXPECT_FALSE(seen.bSpecOnTop);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    Forms::ClearRegistrations();

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        // The window with its specification menu open.
        QApplication::processEvents();
        QMenuBar* bar = form->menuBar();
        form->mnuDocu->popup(bar->mapToGlobal(bar->actionGeometry(form->mnuDocu->menuAction()).bottomLeft()));
        QApplication::processEvents();
        // An open menu is a window of its own and is absent from the form's grab, so it is grabbed
        // separately and placed in the form's coordinates. The union enlarges the picture where
        // the menu hangs over the lower edge.
        const QRect menuRect(form->mapFromGlobal(form->mnuDocu->pos()), form->mnuDocu->size());
        QPixmap shot(form->rect().united(menuRect).size());
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, form->grab());
        painter.drawPixmap(menuRect.topLeft(), form->mnuDocu->grab());
        painter.end();
        shot.save(sShot);
        form->mnuDocu->close();
    }
}
