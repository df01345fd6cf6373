// The specification window's shell: its load, placement, resizing, the
// splitter drag, closing, stay-on-top and the opening of the load window.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/specification/SpecWindowPlacement.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/WinAPIWindows.h"
#include "app/widgets/WindowGuards.h"
#include "app/widgets/WindowPlacement.h"
#include "specification/SpecLists.h"
#include "ui/specification/LimitSliders.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

const QString sLoadForm = QStringLiteral("frmLoad");
const QString sStartState = QStringLiteral("Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");

// An indicator on the toolbar: its text ends in ВКЛЮЧЕНО in green or in
// ОТКЛЮЧЕНО in red.
void Indicator(QLineEdit* box, const QString& sWhat, bool bOn)
{
    box->setText(sWhat + (bOn ? QStringLiteral(" — ВКЛЮЧЕНО") : QStringLiteral(" — ОТКЛЮЧЕНО")));
    // The twips were measured for a narrower font: the box grows to its
    // text (the line edit's margins and cursor besides), so no word is cut.
    constexpr int kIndicatorTextSlack = 8;
    const int nNeeded = box->fontMetrics().horizontalAdvance(box->text()) + kIndicatorTextSlack;
    // The box only grows. A later, shorter text leaves it at the width it has reached.
    if (box->width() < nNeeded)
        box->resize(nNeeded, box->height());
    // Shows the text from its beginning if it is wider than the box.
    box->setCursorPosition(0);
    SetForeColor(box, bOn ? QColor(0, 128, 0) : QColor(192, 0, 0));
}

// An unknown setting gives an empty string, which leaves the menu entry and the tooltip without
// text.
QString AttrToNaimText(const QString& sAttrToNaim)
{
    if (sAttrToNaim == QLatin1String("0"))
        return QStringLiteral("Part Number — в Наименование");
    if (sAttrToNaim == QLatin1String("1"))
        return QStringLiteral("Part Number + Description — в Наименование");
    if (sAttrToNaim == QLatin1String("2"))
        return QStringLiteral("Description — в Наименование");
    return {};
}

} // namespace

void frmSpec::ConnectShell()
{
    setMinimumSize(Twips::ToPixels(SpecPlacement::kWidth), Twips::ToPixels(SpecPlacement::kMinHeight));
    // The filter turns resizes of the client area into Form_Resize and sets the cursor on mouse
    // moves. Mouse tracking is needed for the latter, since Qt otherwise reports moves only while
    // a button is held.
    m_client->installEventFilter(this);
    m_client->setMouseTracking(true);
    fraOccu->setMouseTracking(true);
    fraOccu->installEventFilter(this);
    // A cursor of its own keeps the stop button from inheriting the window's wait cursor during
    // long work.
    cmdStop->setCursor(Qt::ArrowCursor);

    Events::Connect(picSplitter, &PictureBox::MouseDown, this,
                    [this](int button, int, double, double) { picSplitter_MouseDown(button); });
    Events::Connect(picSplitter, &PictureBox::MouseMove, this,
                    [this](int, int, double x, double) { picSplitter_MouseMove(x); });
    Events::Connect(picSplitter, &PictureBox::MouseUp, this,
                    [this](int button, int, double, double) { picSplitter_MouseUp(button); });

    Events::Connect(mnuFileLoad, &QAction::triggered, this, &frmSpec::mnuFileLoad_Click);
    Events::Connect(cmdStop, &QPushButton::clicked, this, &frmSpec::cmdStop_Click);
    Events::Connect(mnuViewEditData, &QAction::triggered, this, &frmSpec::OnEditData);
    Events::Connect(mnuViewEditNames, &QAction::triggered, this, &frmSpec::OnEditNames);
    Events::Connect(mnuAsseAutoSort, &QAction::triggered, this, &frmSpec::OnAutoSort);
    // Compact and detailed run as commands that set their own check marks.
    Events::Connect(mnuViewOccuCond, &QAction::triggered, this, [this](bool bChecked) {
        // Qt has already flipped the mark of a checkable action when triggered arrives, so the
        // flip is undone and the handler starts from the state before the click.
        mnuViewOccuCond->setChecked(!bChecked);
        mnuViewOccuCond_Click();
    });
    Events::Connect(mnuViewOccuDeta, &QAction::triggered, this, [this](bool bChecked) {
        mnuViewOccuDeta->setChecked(!bChecked);
        mnuViewOccuDeta_Click();
    });
    Events::OnClickEach(optViewOccu, [this](int index) { optViewOccu_Click(index); });
    Events::OnClick(chkCodeView, [this] { chkCodeView_Click(); });

    Events::Connect(Timer1, &QTimer::timeout, this, &frmSpec::Timer1_Timer);
}

// The order matters: the window is placed first, then the frame, list and splitter are sized, then
// the grids are set up from the list. The load window opens last, when everything it may return to
// is ready.
void frmSpec::Form_Load()
{
    m_arrDoku = SpecLists::EmptyDoku();
    m_arrKomt = SpecLists::EmptyKomt();
    m_arrNote = SpecLists::EmptyNote();
    // The guard lives until the function returns, so the final opening of the load window also
    // runs under mbLoad.
    FlagGuard loading(mbLoad);

    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Спецификация")));

    // These entries appear only when their program lies in the application's folder.
    mnuEco->setVisible(Commun::FileExists(sAppPath + QStringLiteral("/eco.exe")));
    mnuReg->setVisible(Commun::FileExists(sAppPath + QStringLiteral("/Registrar.exe")));
    mnuData->menuAction()->setVisible(false);
    mnuMCAD->menuAction()->setVisible(false);
    Commun::ToolsMenuByHost(mnuTitle1, mnuScale, nullptr, nullptr, nullptr, mnuFind, mnuMisc, mnuFrame,
                            mnuCreateMCAD->menuAction(), nullptr);

    m_bFormSectShow = false;

    const QString sWindowPosition = Settings::GetSetting(QStringLiteral("WindowPosition"));
    // First reading of the splitter position, against the frame width before the window is placed.
    // It is bounded again below, once the frame has its loaded size.
    mnSpecLeft =
        SpecPlacement::SpecLeftFromText(Settings::GetSetting(QStringLiteral("SpecLeft")), Twips::Width(fraOccu));
    picSplitter->SetBackColor(Colors::Color(Colors::vbButtonFace));
    PlaceAtLoad(sWindowPosition);

    ObozRecogShow();
    AutoSortShow();

    chkHead->hide();
    // The two head fields share the area of txtNaim and overlap by 90 twips. With a height of 1000
    // the first covers 0 to 550 and the second 460 to 1000, so together they end where txtNaim
    // ends.
    const double naimHalf = Twips::Height(txtNaim) / 2;
    Twips::Move(txtHead[0], Twips::Left(txtNaim), Twips::Top(txtNaim), Twips::Width(txtNaim), naimHalf + 50);
    Twips::Move(txtHead[1], Twips::Left(txtNaim), Twips::Top(txtNaim) + naimHalf - 40, Twips::Width(txtNaim),
                naimHalf + 40);
    for (QPlainTextEdit* head : txtHead) {
        head->hide();
        head->clear();
    }
    txtNaim->clear();

    for (QWidget* hidden : std::initializer_list<QWidget*>{chkNaimToPnum, cmdAttrToNaim, cmdFileToNaim})
        hidden->hide();
    mnuOccuAttrToNaim->setVisible(false);
    // The controls are hidden but still kept in step with the settings.
    chkNaimToPnum->setChecked(bNaimToPartNumber);
    Settings::SaveFlag(QStringLiteral("NaimToPartNumber"), bNaimToPartNumber);
    mnuOccuAttrToNaim->setText(AttrToNaimText(cfgAttrToNaim));
    cmdAttrToNaim->setToolTip(AttrToNaimText(cfgAttrToNaim));

    picViewOccu->SetBorder3D(false);
    // A missing setting counts as 1, the second option; any value other than 1 selects the first.
    optViewOccu_Click(
        Settings::GetSetting(QStringLiteral("ViewOccureces"), QStringLiteral("1")) == QLatin1String("1") ? 1 : 0);

    picSp->SetBorder3D(false);
    chkCodeView->setChecked(cfgViewCodes);
    // The plural ending is joined to the configured name, so the name has to be a noun that takes
    // it: "Индекс" gives "индексы".
    const QString sCodes = QStringLiteral("Показывать ") + cfgProjIndexName.toLower() + QStringLiteral("ы исполнений");
    chkCodeView->setText(sCodes);
    chkCodeView->setToolTip(sCodes);
    // With any other value the label keeps the text it has.
    if (cfgVariantSpec == QLatin1String("0"))
        lblVarSp->setText(QStringLiteral("Вариант А"));
    else if (cfgVariantSpec == QLatin1String("1"))
        lblVarSp->setText(QStringLiteral("Вариант Б"));

    using namespace CommunQuorelKelumTovrin;
    LimitSliderPlace(picLimit[0], txtNaim, sLimitForNaimSpec, nullptr);
    LimitSliderPlace(picLimit[1], txtPrim, sLimitForPrimSpecA, txtVarSp);
    // Runs after the slider's placement, because it moves the slider from there to the middle of
    // picVarSp.
    SliderCenterOver(picLimit[1], picVarSp);

    const std::array<QPushButton*, 3> data{cmdDataChange, cmdDataAdd, cmdDataDel};
    // The data buttons take the places of the three apply buttons; only the position is copied,
    // their size remains their own.
    for (int i = 0; i < 3; ++i) {
        Twips::SetLeft(data[i], Twips::Left(cmdApply[i]));
        Twips::SetTop(data[i], Twips::Top(cmdApply[i]));
    }

    // Each height depends on the one before: the frame's comes from the client area and the list's
    // from the frame. SpecGridsSetup later copies the list's height to the grids.
    Twips::SetHeight(fraOccu, Twips::Height(m_client) - Twips::Top(fraOccu));
    Twips::SetHeight(lvOccu, Twips::Height(fraOccu) - Twips::Top(lvOccu));
    // The bound needs the frame's final width, and ControlsSize then lays out the list, splitter
    // and grids at the bounded position.
    mnSpecLeft = SpecPlacement::SpecLeftAtLoad(mnSpecLeft, Twips::Width(fraOccu), Twips::Width(lblSpec));
    ControlsSize(mnSpecLeft);

    for (QLabel* label : {txtOccuFileName, txtOccuDrawFileName, txtTopAsseFileName})
        label->clear();
    for (QLineEdit* box : {txtPartNumber, txtStockNumber, txtDescription})
        box->clear();
    SetForeColor(txtPartNumber, Colors::Color(Colors::vbButtonText));
    fraOccu->setFrameShape(QFrame::NoFrame);

    DataEdit();
    cmdStop->hide();
    sbOccu->SetPanelText(QStringLiteral("state"), sStartState);
    sbOccu->SetPanelText(QStringLiteral("db"), sDBPanelText);
    sbOccu->Panel(QStringLiteral("db"))->setToolTip(sDBPanelTip);
    // Sets the grids' top, width and height but keeps the left edge they got from ControlsSize.
    SpecGridsSetup();
    mnColorSbor = QColor(102, 204, 51);
    mnColorDeta = QColor(246, 248, 52);
    mnColorStan = QColor(200, 73, 255);
    mnColorPrch = QColor(0, 153, 255);
    mnColorMate = QColor(255, 153, 51);
    mnColorOthe = QColor(5, 55, 105);

    mnuFileLoad_Click();
    // The load command has just set this property to true; the opening at start is told apart by
    // setting it back to false. The form may be absent if it could not be created.
    if (QWidget* load = Forms::Find(sLoadForm))
        load->setProperty("LoadFromWinSpec", false);
}

// Restores what Form_Unload stored. The rectangle stays in twips while it is parsed and fitted to
// the screen with the window's minimum size, and becomes pixels only at the end.
void frmSpec::PlaceAtLoad(const QString& sWindowPosition)
{
    const QSizeF screen = WindowPlacement::ScreenSize(this);
    const SpecPlacement::Rect stored =
        SpecPlacement::PlacementFromText(sWindowPosition, screen.width(), screen.height());
    const QRectF place = WindowPlacement::OnItsScreen(QRectF(stored.left, stored.top, stored.width, stored.height),
                                                      this, {SpecPlacement::kWidth, SpecPlacement::kMinHeight});
    move(Twips::ToPixels(place.left()), Twips::ToPixels(place.top()));
    resize(Twips::ToPixels(place.width()), Twips::ToPixels(place.height()));
}

// The filter only observes: the events go on to the base class and are not consumed here.
bool frmSpec::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    else if (event->type() == QEvent::MouseMove && (watched == m_client || watched == fraOccu))
        setCursor(mnMousePointer == 11 ? Qt::WaitCursor : Qt::ArrowCursor);
    return QMainWindow::eventFilter(watched, event);
}

// First keeps the list's share of the frame, then, if a grid is visible, gives the list exactly
// what that grid leaves. The labels, tabs, move buttons and splitter are placed last from the
// final list width.
void frmSpec::Form_Resize()
{
    // A minimized window has no useful size, and laying out for it would spoil the proportion
    // between list and frame.
    if (isMinimized())
        return;
    // The client area follows the window; the minimum size is the window's own.
    WindowUpdateLock lock(this);
    tbOccu->resize(m_client->width(), tbOccu->height());
    // Must be taken before the frame gets its new width. A list ending at 4000 in a frame of 16000
    // gives 0.25, so a frame of 20000 puts its right edge at 5000.
    const double r = (Twips::Left(lvOccu) + Twips::Width(lvOccu)) / Twips::Width(fraOccu);
    Twips::SetHeight(fraOccu, Twips::Height(m_client) - Twips::Top(fraOccu));
    Twips::SetWidth(fraOccu, Twips::Width(m_client));
    const double frameWidth = Twips::Width(fraOccu);
    const double listHeight = Twips::Height(fraOccu) - Twips::Top(lvOccu);
    for (QWidget* w : std::initializer_list<QWidget*>{lvOccu, fgSpec[0], fgSpec[1]})
        Twips::SetHeight(w, listHeight);
    // The button is placed in window coordinates, so the client area's top is added to the frame's
    // bottom. It is raised so that nothing covers it.
    Twips::Move(cmdStop, 15, Twips::Top(m_client) + Twips::Top(fraOccu) + Twips::Height(fraOccu) + 50,
                Twips::Width(cmdStop), Twips::Height(cmdStop));
    cmdStop->raise();
    Twips::SetWidth(lvOccu, r * frameWidth - Twips::Left(lvOccu));
    // In data editing the first column fills the list, and the grids and splitter keep their
    // places.
    if (mbDataEdit) {
        lvOccu->SetColumnWidth(0, Twips::Width(lvOccu));
        return;
    }
    const double splitterWidth = Twips::Width(picSplitter);
    Twips::SetLeft(fgSpec[0], Twips::Width(lvOccu) + splitterWidth);
    Twips::SetLeft(fgSpec[1], Twips::Left(fgSpec[0]));
    // Visibility is asked relative to this window, because isVisible would be false for both grids
    // while the window itself is hidden.
    FlexGrid* V = fgSpec[0]->isVisibleTo(this) ? fgSpec[0] : fgSpec[1]->isVisibleTo(this) ? fgSpec[1] : nullptr;
    if (V) {
        // The grid ends at the frame's right edge at every size: the list
        // takes what the grid leaves, down to the splitter's own bound.
        const double listWidth = std::max(frameWidth - Twips::Width(V) - splitterWidth, SplitterLowerBound());
        Twips::SetWidth(lvOccu, listWidth);
        Twips::SetLeft(V, listWidth + splitterWidth);
        // The other grid follows, since the label and picSp below take their left edge from grid A
        // even when grid B is shown.
        Twips::SetLeft(V == fgSpec[0] ? fgSpec[1] : fgSpec[0], Twips::Left(V));
    }
    Twips::Move(lblOccu, Twips::Left(lvOccu), Twips::Top(lblOccu), Twips::Width(lvOccu), Twips::Height(lblOccu));
    Twips::SetLeft(lblSpec, Twips::Left(fgSpec[0]));
    Twips::SetWidth(tsVars, Twips::Width(lvOccu) - Twips::Left(tsVars) - Twips::Width(cmdMove[0]));
    Twips::Move(picSp, Twips::Left(fgSpec[0]), Twips::Top(picSp), Twips::Width(fgSpec[1]), Twips::Height(picSp));
    Twips::SetLeft(cmdMove[0], Twips::Left(lvOccu) + Twips::Width(lvOccu) - Twips::Width(cmdMove[0]));
    Twips::SetLeft(cmdMove[1], Twips::Left(cmdMove[0]));
    Twips::Move(picSplitter, Twips::Left(lvOccu) + Twips::Width(lvOccu), Twips::Top(lvOccu), splitterWidth,
                Twips::Height(lvOccu));
}

// The list may not become narrower than the left edge of the tabs plus the first tab, so one tab
// stays reachable. Without tabs there is no width to ask for and the left edge alone counts.
double frmSpec::SplitterLowerBound() const
{
    return Twips::Left(tsVars) + (tsVars->TabCount() > 0 ? tsVars->TabWidth(1) : 0);
}

// Only button 1 starts a drag; MouseUp ends it for the same button.
void frmSpec::picSplitter_MouseDown(int button)
{
    if (button == 1)
        mbSplitterMove = true;
}

// During the drag only the splitter moves. The list and grids wait for MouseUp, which spares a
// full layout at every move.
void frmSpec::picSplitter_MouseMove(double x)
{
    if (!mbSplitterMove)
        return;
    picSplitter->SetBackColor(QColor(64, 64, 64));
    SpecPlacement::SplitterRoom room;
    room.frameWidth = Twips::Width(fraOccu);
    room.gridAWidth = Twips::Width(fgSpec[0]);
    // Both grids' widths and visibility are passed, so the position can be bounded for the grid on
    // display.
    room.gridAVisible = fgSpec[0]->isVisibleTo(this);
    room.gridBWidth = Twips::Width(fgSpec[1]);
    room.gridBVisible = fgSpec[1]->isVisibleTo(this);
    room.splitterWidth = Twips::Width(picSplitter);
    room.titleWidth = Twips::Width(lblSpec);
    room.lowerBound = SplitterLowerBound();
    // x counts from the splitter's own left edge, and 0.4 of its width is taken off so the pointer
    // stays near its middle. At left 5000, x = 100 and width 60 this proposes 5000 + 100 - 24 =
    // 5076.
    const double proposed = Twips::Left(picSplitter) + x - 0.4 * room.splitterWidth;
    Twips::SetLeft(picSplitter, SpecPlacement::SplitterDragPosition(proposed, room));
}

void frmSpec::picSplitter_MouseUp(int button)
{
    if (button != 1)
        return;
    mbSplitterMove = false;
    picSplitter->SetBackColor(Colors::Color(Colors::vbButtonFace));
    // The splitter already stands at its bounded position, so its left edge is the X for the whole
    // layout.
    ControlsSize(Twips::Left(picSplitter));
}

// Closing is not refused here; the state is saved before the event is accepted.
void frmSpec::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// Stores the placement and the splitter for the next Form_Load and takes the sections and load
// windows down with this one.
void frmSpec::Form_Unload()
{
    // The sections window hands its tables back while this window is here.
    Forms::Unload(Forms::Find(QStringLiteral("frmSect")));
    const QSizeF screen = WindowPlacement::ScreenSize(this);
    using SpecPlacement::State;
    // Minimized is tested first because Qt can report a minimized window as maximized too.
    const State state = isMinimized() ? State::Minimized : isMaximized() ? State::Maximized : State::Normal;
    // x and y include the window frame while width and height do not. PlaceAtLoad restores them
    // with move and resize, which use the same measures, so the window does not creep between
    // sessions.
    const SpecPlacement::Rect window{double(Twips::FromPixels(x())), double(Twips::FromPixels(y())),
                                     double(Twips::FromPixels(width())), double(Twips::FromPixels(height()))};
    const SpecPlacement::Closing stored =
        SpecPlacement::ClosingValues(state, window, Twips::Left(picSplitter), screen.width(), screen.height());
    Settings::SaveSetting(QStringLiteral("WindowPosition"), SpecPlacement::PlacementText(stored.place));
    Settings::SaveSetting(QStringLiteral("SpecLeft"), SpecPlacement::NumberText(stored.splitter));
    if (QWidget* load = Forms::Find(sLoadForm))
        Forms::Unload(load);
}

// Triggering the action flips its check mark and runs its handlers, so two calls bring back the
// first state.
void frmSpec::mnuViewWtop_Click()
{
    mnuViewWtop->trigger();
}

QAction* frmSpec::OnTopButton() const
{
    return tbOccu->Button(QStringLiteral("wtop"));
}

// Takes this window off the top while the other one is shown, so it cannot cover it. The earlier
// state returns when show returns, which for a modal window means after it is closed.
void frmSpec::ShowOtherWindow(const std::function<void()>& show)
{
    // Remembered before the switch: the command is a toggle, and without this a window that was
    // not on top would end up there.
    const bool bOnTop = mnuViewWtop->isChecked();
    if (bOnTop)
        mnuViewWtop_Click();
    // The scope guard also restores the state if show throws.
    const auto back = qScopeGuard([this, bOnTop] {
        if (bOnTop)
            mnuViewWtop_Click();
    });
    show();
}

// One tick is enough, so the timer stops itself after setting the drop-down height.
void frmSpec::Timer1_Timer()
{
    WinAPI::ImageComboDropHeight(this, imcNaim);
    Timer1->stop();
}

void frmSpec::mnuFileLoad_Click()
{
    // Data editing is left first, so the load does not begin in that mode.
    if (mnuViewEditData->isChecked())
        mnuViewEditData_Click();
    // The sections window's copies belong to the specification loaded now.
    Forms::Unload(Forms::Find(QStringLiteral("frmSect")));
    QWidget* load = Commun::LoadForm(sLoadForm);
    // Checked before hide, so a form that could not be created leaves this window on the screen.
    if (!load)
        return;
    load->setProperty("LoadFromWinSpec", true);
    // No event runs between the two: with no window on the screen the end
    // watchdog would end the program under this command. The load window
    // lets pending events run once it shows.
    hide();
    load->show();
}

void frmSpec::cmdStop_Click()
{
    // Only raises the flag; the click itself interrupts nothing.
    bCancel = true;
}

void frmSpec::ObozRecogShow()
{
    Indicator(txtObozRecog, QStringLiteral("Распознавание обозначений"), cfgObozRecognition);
}

// Brings the menu mark, toolbar button, indicator and move commands in line with cfgAutosorting.
// Setting a check mark from code does not emit triggered, so OnAutoSort is not run again.
void frmSpec::AutoSortShow()
{
    mnuAsseAutoSort->setChecked(cfgAutosorting);
    tbOccu->Button(QStringLiteral("autosort"))->setChecked(cfgAutosorting);
    Indicator(txtAutoSort, QStringLiteral("Автосортировка записей"), cfgAutosorting);
    // Records can be moved by hand only with automatic sorting off and outside data editing. As
    // mbDataEdit counts too, a change of that mode needs this method again.
    const bool bMove = !cfgAutosorting && !mbDataEdit;
    for (QPushButton* move : cmdMove)
        move->setEnabled(bMove);
    mnuOccuUp->setEnabled(bMove);
    mnuOccuDown->setEnabled(bMove);
}
