// The miscellaneous-tools window's shell: tabs, frames, status bar and
// menus, the load, the tab change and its sinks, activation and closing.
#include "ui/tools/frmMiscSW.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <exception>
#include <optional>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/SpecTextHelpers.h"
#include "app/Status.h"
#include "app/misc/MiscWindowRules.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "cad/clsTovrin.h"
#include "ui/events/CadEventSinks.h"
#include "ui/tools/MiscImages.h"
#include "ui/widgets/ComboBoxList.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// The outer size once loaded; the client area is what the border, caption
// and menu bar leave of it.
constexpr double kMiscFormWidth = 8500;
constexpr double kMiscFormHeight = 9900;
// Border and caption are taken from the outer size: 8500 - 90 leaves a client area 8410 twips
// wide, 9900 - 1020 one 8880 high.
constexpr double kMiscBorderWidth = 90;
constexpr double kMiscChromeHeight = 1020;
constexpr double kMiscStatusHeight = 300;
constexpr double kMiscTabLeft = 60;
constexpr double kMiscTabTop = 60;
constexpr double kMiscTabHeight = 360;

using Twips::Placed;

} // namespace

frmMiscSW::frmMiscSW(QWidget* parent) : ToolWindow(parent, QStringLiteral("frmMiscSW"), QStringLiteral("Разное"))
{
    setFont(FormsFont(8.25));
    MiscImages::FillMisc(ilMisc);

    // The shell comes first because its frames are the parents handed to the calls below, and
    // CreateMenus needs the status bar made there. ConnectShell comes last, as it wires the
    // refresh item that CreateMenus stores.
    CreateShell();
    CreateRenaming(fraTab[0]);
    CreateRoughness(fraTab[0]);
    CreateDrawingTools(fraTab[0]);
    CreateVirtualComponents(fraTab[1]);
    CreateComponentNames(fraTab[1]);
    CreateContainers(fraTab[2]);
    CreateSketch(fraTab[3]);
    CreateMenus();
    ConnectShell();

    const double dClientWidth = kMiscFormWidth - kMiscBorderWidth;
    const double dClientHeight = kMiscFormHeight - kMiscChromeHeight;
    // CreateShell gave the bar no width; here it gets the full client width and its place at the
    // bottom, 8880 - 300 = 8580.
    Twips::Move(sbStatus, 0, dClientHeight - kMiscStatusHeight, dClientWidth, kMiscStatusHeight);
    FixClientSize(dClientWidth, dClientHeight);
    CentreOnScreen();
}

// Members are destroyed before the base classes, and Qt deletes child widgets only in a base
// destructor. Left to that order, the lists would outlive ilMisc.
frmMiscSW::~frmMiscSW()
{
    // The lists draw from ilMisc while they go: they go before it does.
    delete m_form;
}

void frmMiscSW::CreateShell()
{
    QWidget* f = m_form;
    const double dClientWidth = kMiscFormWidth - kMiscBorderWidth;
    tabMisc =
        Placed(new TabStrip(f), "tabMisc", kMiscTabLeft, kMiscTabTop, dClientWidth - 2 * kMiscTabLeft, kMiscTabHeight);
    // The strip keeps working from this window's own list, which the constructor fills beforehand;
    // the tabs below name their pictures by key in it.
    tabMisc->SetImageList(&ilMisc);
    const struct {
        const char* caption;
        const char* key;
        const char* tip;
        const char* image;
    } tabs[] = {{"&Чертеж", "draw", "Активный чертеж", "SLDDRW"},
                {"С&борка", "asse", "Активная сборка", "SLDASM"},
                {"&Контейнеры", "cont", "Активный документ (деталь, сборка, чертеж)", ""},
                {"&Эскиз", "sketch", "Активная модель", "SKETCH"}};
    // The order of the table is the order of fraTab: tabMisc_Click shows the frame whose index is
    // the tab's number less one. A tab moved here has to be moved there and in the MiscRules tab
    // numbers too.
    for (const auto& t : tabs) {
        const int tab = tabMisc->AddTab(QString::fromUtf8(t.caption), QString::fromLatin1(t.image));
        tabMisc->SetTabKey(tab, QString::fromLatin1(t.key));
        tabMisc->SetTabToolTip(tab, QString::fromUtf8(t.tip));
    }
    const char* frameCaptions[] = {"Чертеж", "Сборка", "Контейнеры", "Эскиз"};
    for (int i = 0; i < 4; ++i) {
        // All four frames lie on top of each other at 0, 0 until Form_Load moves them below the
        // strip; their width matches the strip's, 8410 - 120 = 8290.
        fraTab[i] = Placed(new QFrame(f), "fraTab", 0, 0, dClientWidth - 2 * kMiscTabLeft, 8040);
        fraTab[i]->setAccessibleName(QString::fromUtf8(frameCaptions[i]));
        fraTab[i]->setFrameShape(QFrame::NoFrame);
        fraTab[i]->setAutoFillBackground(true);
    }

    cmdExit = Twips::Button(f, "cmdExit", QStringLiteral("Вы&ход"), 0, 8460, 1215, 375);
    // Its left edge, 8410 + 60 = 8470, lies beyond the client area, so the button exists but is
    // out of sight.
    cmdMore =
        Twips::Button(f, "cmdMore", QStringLiteral("&>>"), dClientWidth + 60, 8460, 615, 375, QStringLiteral("Больше"));
    Command1 = Twips::Button(f, "Command1", QStringLiteral("Сортировать в дереве"), 0, 8460, 2115, 375);
    Command1->hide();
    for (QPushButton* b : {cmdExit, cmdMore, Command1})
        b->setAutoDefault(false);

    Placed(AddStatusBar(f), "sbStatus", 0, 0, 0, kMiscStatusHeight);
    sbStatus->SetSimple(true);
}

void frmMiscSW::CreateMenus()
{
    AddMenuBar({.sExit = QStringLiteral("В&ыход   Alt+F4"), .viewItemsAfter = [this](QMenu* view) {
                    // The item has to be stored during this call, since ConnectShell connects
                    // mnuViewRefresh right after the menus are made.
                    mnuViewRefresh = AddRefreshItem(view, "mnuViewRefresh", &mnuViewSepa);
                }});
    AddToolSwitches(ToolMenus::Tool::Misc);
    AddExports(QStringLiteral("P&DF"), sbStatus->Panel(1));
}

void frmMiscSW::ConnectShell()
{
    Events::Connect(tabMisc, &TabStrip::Click, this, &frmMiscSW::tabMisc_Click);
    Events::Connect(mnuViewRefresh, &QAction::triggered, this, &frmMiscSW::mnuViewRefresh_Click);
    Events::Connect(cmdExit, &QPushButton::clicked, this, &frmMiscSW::mnuFileExit_Click);
}

// Runs at the first load and again for each refresh, so every step must bear repeating on controls
// that are already filled. While mbFormLoad is set, tabMisc_Click returns at once.
void frmMiscSW::Form_Load()
{
    // Cleared on every way out; the steps after the load run without it.
    std::optional<FlagGuard> loading(std::in_place, mbFormLoad);
    // 17000 twips is far to the right of the 8410 wide client area; the button stays usable for
    // the Escape key.
    Twips::SetLeft(cmdExit, 2 * kMiscFormWidth);
    QString sCaption = Commun::CaptionWithVersion(QStringLiteral("Разное"));
    if (oTovrin)
        sCaption += oTovrin->SWVersion(QString());
    setWindowTitle(sCaption);
    for (QFrame* frame : fraTab) {
        // The frames start where the strip ends, 60 + 360 = 420, and all stay hidden until
        // tabMisc_Click picks one.
        Twips::Move(frame, Twips::Left(tabMisc), Twips::Top(tabMisc) + Twips::Height(tabMisc), Twips::Width(frame),
                    Twips::Height(frame));
        frame->hide();
        SetBackColor(frame, Colors::Color(Colors::vbButtonFace));
    }
    // Only the views are ticked when nothing is stored yet; any stored text other than "1" leaves
    // a box unticked.
    chkRenViews->setChecked(Settings::GetSetting(QStringLiteral("RenameViews"), QStringLiteral("1")) == u"1");
    chkRenDatumTags->setChecked(Settings::GetSetting(QStringLiteral("RenameDatumTags"), QStringLiteral("0")) == u"1");
    chkRenSurfaces->setChecked(Settings::GetSetting(QStringLiteral("RenameSurFaces"), QStringLiteral("0")) == u"1");
    chkRenDims->setChecked(Settings::GetSetting(QStringLiteral("RenameDimensions"), QStringLiteral("0")) == u"1");
    LoadVirtualComponents();
    PrepareDrawingTools();
    // Must stay ahead of loading.reset(): only under the load flag does this handler read the sign
    // into the frame.
    cmdInsertSFSymbol_Click();
    // Clears the status text as well, so it goes before the progress text is set.
    ResetCountCaptions();
    SetStatus(QStringLiteral("Проверки ..."));
    // Qt signals only a real change of index, so with the unit already at 0 the update has to be
    // called directly.
    if (cboVirtualPartsUnit->currentIndex() == 0)
        UpdateVirtQty();
    else
        cboVirtualPartsUnit->setCurrentIndex(0);
    RenameButtonCaption();
    LoadComponentNames();
    Commun::TopMostMenu(this, mnuView, mnuViewWtop, true);
    show();
    // Lets the window paint before the database is read. An activation handled here during the
    // first load finds mbIsLoaded false and does not read the drawing.
    QApplication::processEvents();
    LoadStanPrchMate();
    FillStanPrchMateDB(1, 1, QString());

    // The document kind is handed over as two questions rather than answers; both answer false
    // when oTovrin is null.
    const int nTab = MiscRules::TabAtLoad(
        Settings::GetSetting(QStringLiteral("TabLast"), QStringLiteral("1")),
        [] { return oTovrin && oTovrin->IsDrawDoc(nullptr); }, [] { return oTovrin && oTovrin->IsAsseDoc(nullptr); });
    // Ended by hand before the tab is chosen, otherwise tabMisc_Click would return without showing
    // a frame.
    loading.reset();
    // The strip shows a tab from its creation: choosing that one again
    // raises nothing, so its steps are run here.
    if (tabMisc->SelectedItem() == nTab)
        tabMisc_Click();
    else
        tabMisc->SetSelectedItem(nTab);
    // Set after the tab's steps: if the drawing tab was shown, its path is already recorded, so
    // the Form_Activate below does not read the same drawing twice.
    mbIsLoaded = true;
    FillFontNames();
    // The window shown by the load is the active one.
    Form_Activate();
}

void frmMiscSW::Form_Activate()
{
    // Both captions are rebuilt at each activation, so settings changed in the meantime show up
    // without a reload.
    lblRenOrder->setText(MiscRules::RenOrderCaption(cfgViewRenameOrder));
    lblStdLabels->setText(MiscRules::StdLabelsCaption(CommunQuorelKelumTovrin::ViewLetters()));
    // Another drawing made active meanwhile, outside too, is shown once: a
    // failed read is not asked again at each activation.
    if (mbIsLoaded && SelectedTabKey() == QLatin1String("draw") && ActiveDocPath() != msDrawingShown)
        DrawingTabShown();
}

QString frmMiscSW::SelectedTabKey() const
{
    return tabMisc->TabKey(tabMisc->SelectedItem());
}

void frmMiscSW::tabMisc_Click()
{
    if (mbFormLoad)
        return;
    {
        Commun::BusyCursor busy;
        QApplication::processEvents();
        ResetCountCaptions();
        // Read after the pending events, which may have moved the selection.
        const int nTab = tabMisc->SelectedItem();
        // Both sinks let go of their document first; the drawing or assembly steps then attach
        // their own. On the containers and sketch tabs both stay detached.
        oEventDrawSW.Init(nullptr);
        oEventAsseSW.Init(nullptr);
        SetStatus(QString());
        if (nTab == MiscRules::kTabDraw)
            DrawingTabShown();
        else if (nTab == MiscRules::kTabAsse)
            AssemblyTabShown();
        else if (nTab == MiscRules::kTabCont)
            cmdUpdate_Click();
        // Tab numbers start at 1 and frames at 0, so tab 3 shows fraTab[2]. The frame appears only
        // after its steps have run.
        for (int i = 0; i < int(fraTab.size()); ++i)
            fraTab[i]->setVisible(i == nTab - 1);
        QApplication::processEvents();
        if (!mbFormLoad)
            Settings::SaveSetting(QStringLiteral("TabLast"), QString::number(nTab));
    }
}

void frmMiscSW::DrawingTabShown()
{
    // Recorded before any return or failing read, which is what keeps Form_Activate from trying
    // the same document again.
    msDrawingShown = ActiveDocPath();
    if (!oTovrin)
        return;
    bool bOnlyRead = true;
    SetShNames(oTovrin->REN_RenameSheets(bOnlyRead));
    ShowLayersCount(oTovrin->LayersCount(false));
    if (!swApp)
        return;
    const cadhost::ModelDocPtr oActive = swApp->ActiveDoc();
    if (!oActive)
        return;
    // Only a drawing is handed to the sink, while the records below are read whatever the
    // document's type.
    if (oActive->GetType() == cadhost::DocDrawing)
        oEventDrawSW.Init(oActive);
    cmdItemBOMPartNumber_Click();
}

QString frmMiscSW::ActiveDocPath()
{
    const cadhost::ModelDocPtr oActive = swApp ? swApp->ActiveDoc() : nullptr;
    // With no CAD program or no document the path is empty, so closing the last drawing also
    // counts as a change in Form_Activate.
    return oActive ? oActive->GetPathName() : QString();
}

void frmMiscSW::AssemblyTabShown()
{
    if (!oTovrin)
        return;
    // A preference that cannot be read shows greyed, as one not reachable.
    int nPreference = 2;
    try {
        nPreference = oTovrin->GetExtRefUpdateCompNames();
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("tabMisc_Click: ") + Commun::ErrorReason(e));
    }
    // Only 1 and 0 are definite answers; any other value, including the starting 2 kept after a
    // failed read, gives the partial state.
    chkUpdateCompNames->setCheckState(nPreference == 1   ? Qt::Checked
                                      : nPreference == 0 ? Qt::Unchecked
                                                         : Qt::PartiallyChecked);
    if (!swApp)
        return;
    const cadhost::ModelDocPtr oActive = swApp->ActiveDoc();
    if (!oActive)
        return;
    // The sink takes the assembly interface, hence the cast once the type is known.
    if (oActive->GetType() == cadhost::DocAssembly)
        oEventAsseSW.Init(std::dynamic_pointer_cast<cadhost::AssemblyDoc>(oActive));
    cmdVirtCompData_Click();
    int nCompCount = 0;
    ComboBoxList applyTo(cboApplyTo, [this] { ResetCountCaptions(); });
    // A count that was not read is not shown.
    try {
        oTovrin->GetConfiguratiosNames(applyTo, true, QString(), nCompCount);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("tabMisc_Click: ") + Commun::ErrorReason(e));
        return;
    }
    // Written last, because ResetCountCaptions, also handed to the list above, empties the status
    // text. Twelve components read «Компонентов: 12.».
    SetStatus(QStringLiteral("Компонентов: ") + QString::number(nCompCount) + u'.');
}

void frmMiscSW::ResetCountCaptions()
{
    // A run writes its counts into these captions; the tag keeps the plain text to return to.
    for (QCheckBox* box : {chkResolved, chkLightWeight, chkSuppressed})
        box->setText(TagOf(box));
    SetStatus(QString());
}

void frmMiscSW::SetStatus(const QString& sText)
{
    sbStatus->SetSimpleText(sText);
}

void frmMiscSW::mnuViewRefresh_Click()
{
    Form_Load();
}

void frmMiscSW::mnuSettOpt_Click()
{
    // The base handler runs first, so the tip is built from the folder setting as it stands after
    // the options.
    ToolWindow::mnuSettOpt_Click();
    if (oTovrin)
        cmdLoadDrafStd->setToolTip(
            oTovrin->FullFileNameByFullDirName(cfgDrafStdFolder, oTovrin->CONST_WITH_DRAF_STD_FOLDER(), false));
}

bool frmMiscSW::event(QEvent* event)
{
    // Read again on the user's return, after the command he left running.
    if (event->type() == QEvent::WindowActivate)
        ReadWhenNoCommand(
            mbActivateDue, [this] { Form_Activate(); }, this);
    return ToolWindow::event(event);
}

void frmMiscSW::keyPressEvent(QKeyEvent* event)
{
    // The exit button is out of sight and still the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so Escape takes the same route as the menu's exit; the return
        // keeps the key from being handled a second time.
        cmdExit->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMiscSW::closeEvent(QCloseEvent* event)
{
    // Cleared before the base handles the closing: from here IsLoading answers true and a late
    // activation no longer reads the drawing. The next Form_Load sets it again.
    mbIsLoaded = false;
    QMainWindow::closeEvent(event);
}
