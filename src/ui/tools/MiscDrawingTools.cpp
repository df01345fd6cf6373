// The drawing tab's tools below the renaming frame: layers, the records of
// the selected balloons, the drafting standard, reload, tolerances from a
// list, the sum of dimensions and the specification comparison.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/misc/MiscTolerances.h"
#include "app/misc/MiscWindowRules.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/ViewRows.h"

// Builds the drawing tab's command buttons, tolerance lists and specification records, and passes
// their commands to oTovrin through RunWindowCommand. CreateDrawingTools makes the controls and
// ends by connecting them; PrepareDrawingTools later fills the tolerance lists and restores the
// saved check mark. Setting those values can set off the same handlers as a user's choice, so the
// handlers do nothing while mbFormLoad is set. Tags hold the base captions over which counts and
// running states are shown. Focus on the record list or the tree sets the flags that the open,
// folder and copy commands of index 3 go by.
void frmMiscSW::CreateDrawingTools(QWidget* tab)
{
    using namespace MiscControls;
    // The left column of buttons is 2475 twips wide.
    cmdLayersDelete = Twips::Button(tab, "cmdLayersDelete", QStringLiteral("&Удалить все слои"), 60, 2820, 2475, 375,
                                    QStringLiteral("Удалить из чертежа все слои"));
    // The caption without a count: ShowLayersCount starts from it each time.
    SetTag(cmdLayersDelete, cmdLayersDelete->text());
    // Its caption runs on two lines in the column's width.
    cmdLoadDrafStd = Twips::Button(tab, "cmdLoadDrafStd", QStringLiteral("Загрузить общий\nчертежный стандарт"), 60,
                                   3255, 2475, 555);
    SetBackColor(cmdLoadDrafStd, Qt::white);
    cmdReload = Twips::Button(tab, "cmdReload", QStringLiteral("Перезагрузить черте&ж"), 60, 3870, 2475, 375);
    SetTag(cmdReload, cmdReload->text());
    chkSaveDrawBeforeReload = Twips::Check(tab, "chkSaveDrawBeforeReload", QStringLiteral("Сначала со&хранить"), 60,
                                           4290, 2475, 300, QStringLiteral("Сохранить череж до перезагрузки"));
    // While the document is being saved the caption shows that instead; cmdReload_Click takes the
    // usual one back from this tag.
    SetTag(chkSaveDrawBeforeReload, chkSaveDrawBeforeReload->text());
    SetForeColor(chkSaveDrawBeforeReload, Colors::Color(Colors::vbRed));
    cmdSumDims = Twips::Button(tab, "cmdSumDims", QStringLiteral("Сумма размеров"), 60, 4650, 2475, 375);
    cmdCompare = Twips::Button(tab, "cmdCompare", QStringLiteral("Сравнить спе&цификации"), 60, 5085, 2475, 375,
                               QStringLiteral("Сравнить спецификации в SolodWorks и MS Excel"));
    // In a dialog Qt lets Enter press an auto-default button; with this off, Enter typed in
    // another control does not start one of these commands.
    for (QPushButton* b : {cmdLayersDelete, cmdLoadDrafStd, cmdReload, cmdSumDims, cmdCompare})
        b->setAutoDefault(false);

    fraTolNumerical = Frame(tab, QStringLiteral("fraTolNumerical"), QStringLiteral("Задать допуски числом"), 60, 5580,
                            2475, 1980, false);
    fraTolNumerical->setToolTip(QStringLiteral("Задать числовые значения допусков выделенным размерам"));
    // The table holds the addresses of the member pointers, as the controls do not exist yet; the
    // loop stores each new control through them.
    const struct {
        QLabel** picture;
        const char* pictureName;
        const char* mark;
        QComboBox** list;
        const char* listName;
    } tolerances[] = {{&imgTolPlusMinus, "imgTolPlusMinus", "±", &cboTolPlusMinus, "cboTolPlusMinus"},
                      {&imgTolSimmetric, "imgTolSimmetric", "IT/2", &cboTolSimmetric, "cboTolSimmetric"},
                      {&imgHoleFit, "imgHoleFit", "H", &cboTolHole, "cboTolHole"},
                      {&imgShsftFit, "imgShsftFit", "h", &cboTolShaft, "cboTolShaft"}};
    double t = 300;
    // Rows start at 300 and are 405 apart: 300, 705, 1110 and 1515, which leaves t at 1920 for
    // imgDim. The single entry each list gets is replaced in PrepareDrawingTools.
    for (const auto& tol : tolerances) {
        *tol.picture = Twips::Label(fraTolNumerical, tol.pictureName, QString::fromUtf8(tol.mark), 120, t, 465, 315);
        *tol.list = List(fraTolNumerical, QString::fromLatin1(tol.listName), 630, t, 1725, {QStringLiteral("Нет")});
        t += 405;
    }
    imgDim = Twips::Label(fraTolNumerical, "imgDim", QString(), 120, t, 465, 315);
    imgDim->hide();

    fraItems = Frame(tab, QStringLiteral("fraItems"),
                     QStringLiteral("Записи из спецификации дл&я выделенных номеров позиций"), 2640, 2820, 5590, 4560);
    QWidget* g = fraItems;
    lvItems = Twips::Placed(new ListView(g), "lvItems", 120, 300, 5350, 2200);
    lvItems->SetSmallIcons(&ilMisc);
    // The short columns as wide as their headings need (at most as
    // designed); the designation column takes what they leave (less 60),
    // at least what its heading needs with a three-figure count.
    const struct {
        const char* key;
        const char* caption;
        double width;
        Qt::Alignment align;
    } columns[] = {{"", "", 617, Qt::AlignLeft},
                   {"", "Поз.", 1147, Qt::AlignRight},
                   {"", "Текст", 1411, Qt::AlignHCenter},
                   {"oboz", "Обозначение", 0, Qt::AlignLeft},
                   {"", "Кол.", 1147, Qt::AlignRight}};
    // Collects the width of the columns as really made. The designation column counts as 0 here,
    // because its designed width is 0 and the smaller value is taken.
    double dOthers = 0;
    for (const auto& c : columns) {
        const QString sCaption = QString::fromUtf8(c.caption);
        // A column without a heading has nothing to measure and keeps its designed width.
        const double dWidth = sCaption.isEmpty() ? c.width : std::min(c.width, lvItems->HeadingWidth(sCaption));
        lvItems->AddColumnHeader(QString::fromLatin1(c.key), sCaption, dWidth, c.align);
        dOthers += dWidth;
    }
    const int nOboz = lvItems->ColumnIndex(QStringLiteral("oboz"));
    // If the other columns all keep their designed widths, they take 617 + 1147 + 1411 + 1147 =
    // 4322, which leaves 5350 - 4322 - 60 = 968. The heading's own width is used when it is
    // larger.
    lvItems->SetColumnWidth(nOboz,
                            std::max(5350 - dOthers - 60, lvItems->HeadingWidth(QStringLiteral("Обозначение (000)"))));
    tvItems = Twips::Placed(new TreeView(g), "tvItems", 120, 2560, 5350, 1350);
    tvItems->SetImageList(&ilMisc);
    cmdItemBOMPartNumber = ImageButton(g, QStringLiteral("cmdItemBOMPartNumber"), QStringLiteral("Update"), 120, 3990,
                                       615, 435, QStringLiteral("Показать записи в спецификации"));
    cmdItemBOMPartNumber->setEnabled(false);
    cmdCopy[3] = ImageButton(g, QStringLiteral("cmdCopy"), QStringLiteral("Copy"), 780, 3990, 615, 435,
                             QStringLiteral("Коприровать обозначение в буфер обмена"));
    cmdFolder[3] = ImageButton(g, QStringLiteral("cmdFolder"), QStringLiteral("Folder"), 1440, 3990, 615, 435,
                               QStringLiteral("Папка"));
    cmdOpen[3] = ImageButton(g, QStringLiteral("cmdOpen"), QStringLiteral("Open"), 2100, 3990, 3370, 435,
                             QStringLiteral("Открыть"));
    ConnectDrawingTools();
}

// The copy, folder and open buttons of index 3 are connected in ConnectContainers; connecting them
// here as well would run each command twice.
void frmMiscSW::ConnectDrawingTools()
{
    Events::Connect(cmdLayersDelete, &QPushButton::clicked, this, &frmMiscSW::cmdLayersDelete_Click);
    // The two flags are set together, so at most one is true. Losing the focus does not clear
    // them: pressing a button of the frame still acts on the list or tree used last.
    Events::Connect(lvItems, &ListView::GotFocus, this, [this] {
        mbLvItemsActive = true;
        mbTvItemsActive = false;
    });
    Events::Connect(tvItems, &TreeView::GotFocus, this, [this] {
        mbLvItemsActive = false;
        mbTvItemsActive = true;
    });
    Events::Connect(lvItems, &ListView::DblClick, this, [this] { cmdOpen_Click(3); });
    Events::Connect(tvItems, &TreeView::DblClick, this, [this] { cmdOpen_Click(3); });
    Events::Connect(cmdLoadDrafStd, &QPushButton::clicked, this, &frmMiscSW::cmdLoadDrafStd_Click);
    Events::Connect(cmdReload, &QPushButton::clicked, this, &frmMiscSW::cmdReload_Click);
    Events::OnClick(chkSaveDrawBeforeReload, [this] { chkSaveDrawBeforeReload_Click(); });
    // The entries of the first two lists are turned into the tolerance text first; those of the
    // two fit lists are passed on as they are.
    Events::OnClick(cboTolPlusMinus,
                    [this] { TolChosen(MiscRules::TolPlusMinusText(cboTolPlusMinus->currentText())); });
    Events::OnClick(cboTolSimmetric,
                    [this] { TolChosen(MiscRules::TolSimmetricText(cboTolSimmetric->currentText())); });
    Events::OnClick(cboTolHole, [this] { TolChosen(cboTolHole->currentText()); });
    Events::OnClick(cboTolShaft, [this] { TolChosen(cboTolShaft->currentText()); });
    Events::Connect(cmdSumDims, &QPushButton::clicked, this, &frmMiscSW::cmdSumDims_Click);
    Events::Connect(cmdCompare, &QPushButton::clicked, this, &frmMiscSW::cmdCompare_Click);
}

// Meant to run while mbFormLoad is set; otherwise, filling the lists could be taken for a user's
// choice and send a tolerance to the drawing.
void frmMiscSW::PrepareDrawingTools()
{
    // With nothing stored the default "1" ticks the box; a stored value other than "1" clears it.
    chkSaveDrawBeforeReload->setChecked(
        Settings::GetSetting(QStringLiteral("SaveDrawingBeforeReload"), QStringLiteral("1")) == u"1");
    const std::pair<QComboBox*, QStringList> lists[] = {{cboTolPlusMinus, MiscRules::TolPlusMinusEntries()},
                                                        {cboTolSimmetric, MiscRules::TolSimmetricEntries()},
                                                        {cboTolHole, MiscRules::TolFitEntries(u'H')},
                                                        {cboTolShaft, MiscRules::TolFitEntries(u'h')}};
    for (const auto& [list, entries] : lists) {
        // Drops the entry given at creation, and keeps a second call from doubling the entries.
        list->clear();
        list->addItems(entries);
        list->setCurrentIndex(0);
    }
}

// The count is added to the tag, not to the text shown, so repeated calls do not pile up counts: 5
// layers and then 2 end in "(2)" alone. With no layers the button is disabled.
void frmMiscSW::ShowLayersCount(int nLayers)
{
    cmdLayersDelete->setEnabled(nLayers > 0);
    cmdLayersDelete->setText(TagOf(cmdLayersDelete) + QStringLiteral(" (") + QString::number(nLayers) + u')');
}

void frmMiscSW::cmdLayersDelete_Click()
{
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        // The number returned by the call goes straight to the button, which is disabled at 0 or
        // when there is no oTovrin.
        ShowLayersCount(oTovrin ? oTovrin->LayersCount(true) : 0);
    });
}

// List, tree and count are emptied before the command starts, so records of an earlier selection
// do not stay on show if it finds none.
void frmMiscSW::cmdItemBOMPartNumber_Click()
{
    if (mbFormLoad)
        return;
    const auto showCount = [this](int nRows) {
        lvItems->SetColumnCaption(lvItems->ColumnIndex(QStringLiteral("oboz")),
                                  QStringLiteral("Обозначение (%1)").arg(nRows));
    };
    lvItems->ClearItems();
    showCount(0);
    tvItems->ClearNodes();
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        // Comes before the update lock, so that the emptied list and tree can be painted while the
        // records are being read.
        QApplication::processEvents();
        const WindowUpdateLock lock(this);
        QList<ListRow> rows;
        TreeRows nodes;
        // The call fills rows and nodes, which are plain data; the controls take them over
        // afterwards in one go.
        const int nRows = oTovrin ? oTovrin->GetItemsBOMPartNumber(rows, nodes) : 0;
        ViewRows::AddListRows(lvItems, rows);
        ViewRows::AddTreeRows(tvItems, nodes);
        // The tab is brought forward when there are records to show; an empty result leaves the
        // user on the current tab.
        if (nRows > 0 && tabMisc->SelectedItem() != MiscRules::kTabDraw)
            tabMisc->SetSelectedItem(MiscRules::kTabDraw);
        // Shows the number the call returned: 12 gives "Обозначение (12)". CreateDrawingTools made
        // the column wide enough for three figures.
        showCount(nRows);
    });
}

void frmMiscSW::cmdLoadDrafStd_Click()
{
    if (oTovrin)
        RunWindowCommand(oTovrin, [&] { oTovrin->LoadDrafStd(cfgDrafStdFolder, false); });
}

// Saves first if the box is ticked, then reloads. Both steps run inside one command, so the early
// return after a failed save leaves just the lambda, and the reload is skipped.
void frmMiscSW::cmdReload_Click()
{
    if (!oTovrin)
        return;
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        if (chkSaveDrawBeforeReload->isChecked()) {
            chkSaveDrawBeforeReload->setText(QStringLiteral("С О Х Р А Н Е Н И Е"));
            // Paints at once: an ordinary update would wait for the event loop, which does not run
            // again until the save has returned.
            chkSaveDrawBeforeReload->repaint();
            QString fn;
            const bool bSaved = oTovrin->SaveActiveDoc(nullptr, fn);
            // Put back before the result is tested, so the caption is right again after a failed
            // save too.
            chkSaveDrawBeforeReload->setText(TagOf(chkSaveDrawBeforeReload));
            // A reload after a failed save would lose the unsaved work.
            if (!bSaved)
                return;
        }
        cmdReload->setText(QStringLiteral("З А Г Р У З К А"));
        cmdReload->repaint();
        oTovrin->ReloadActiveDoc();
        cmdReload->setText(TagOf(cmdReload));
    });
}

// Stores "1" or "0", the form PrepareDrawingTools compares with. While the form loads, the tick
// comes from the setting itself and is not written back.
void frmMiscSW::chkSaveDrawBeforeReload_Click()
{
    if (!mbFormLoad)
        Settings::SaveSetting(QStringLiteral("SaveDrawingBeforeReload"),
                              chkSaveDrawBeforeReload->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The way in for the four lists: it holds back choices made by filling them, while SetTolerance
// itself has no such check.
void frmMiscSW::TolChosen(const QString& sTol)
{
    if (!mbFormLoad)
        SetTolerance(sTol);
}

// The text goes to oTovrin as it is, so it must already be in the form SetTolNumerical takes; the
// handlers of the first two lists convert theirs beforehand.
void frmMiscSW::SetTolerance(const QString& sTol)
{
    if (oTovrin)
        RunWindowCommand(oTovrin, [&] { oTovrin->SetTolNumerical(sTol); });
}

void frmMiscSW::cmdSumDims_Click()
{
    if (!oTovrin)
        return;
    RunWindowCommand(oTovrin, [&] {
        Commun::BusyCursor busy;
        QApplication::processEvents();
        // The command is handed the status bar's text sink and returns nothing used here, so
        // whatever it reports goes through that sink.
        oTovrin->SumDims(sbStatus->SimpleTextSink());
    });
}

void frmMiscSW::cmdCompare_Click()
{
    // The comparison window shows this one again when it closes.
    hide();
    // The window is asked for by its registered name, so this code needs no header of its class.
    if (QWidget* compare = Forms::Load(QStringLiteral("frmCompare")))
        compare->show();
}
