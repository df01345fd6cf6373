// The frame window's controls, menus, set-up, layout and closing.
#include "ui/frames/frmFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <optional>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "cad/clsTovrin.h"
#include "cad/frames/FrameChoice.h"
#include "ui/ToolMenus.h"
#include "ui/frames/FramePoints.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// What the window manager adds round the window (borders and title bar),
// in points: the layout counts from the outer size, as the window's
// original unit did.
constexpr double kFrameBorderWidth = 4.5;
// Subtracted from the outer height in SetFormSize and Form_Resize, since setFixedSize and child
// positions count without the frame.
constexpr double kFrameCaptionHeight = 18.75;
constexpr double kFrameDesignWidth = 228.75;
constexpr double kFrameDesignHeight = 335.25;
constexpr double kFrameButtonWidth = 53.25;
constexpr double kFrameButtonHeight = 18.5;
// Shared by the two check boxes and the two small buttons beside them, so both columns keep the
// same row pitch in Form_Resize.
constexpr double kFrameBoxHeight = 12.75;
constexpr double kFrameStatusHeight = 15;

// Bold is set either way, so the weight comes from the argument and not from the fallback font.
QFont FrameFont(const QFont& fallback, bool bBold)
{
    QFont font = FormsFont(8.25, fallback);
    font.setBold(bBold);
    return font;
}

// Position 0, 0 is only a start: Form_Resize reads the size back from the label and places it from
// the window's bottom-right corner.
QLabel* FramePicture(QWidget* parent, const char* name, const QString& sCaption, double w, double h,
                     Qt::Alignment align)
{
    auto* label = new QLabel(sCaption, parent);
    label->setObjectName(QLatin1String(name));
    FramePoints::Move(label, 0, 0, w, h);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setAlignment(align);
    label->setFont(FrameFont(parent->font(), true));
    return label;
}

// The size given here matters beyond creation, because Form_Resize reads it back to place the
// control and its neighbours. The widget is returned in its own type, so creation and set-up fit
// in one expression.
template <class W>
W* FrameControl(W* w, const char* name, double width, double height, const QString& sTip = {})
{
    w->setObjectName(QLatin1String(name));
    FramePoints::Move(w, 0, 0, width, height);
    w->setToolTip(sTip);
    return w;
}

QComboBox* FrameList(QWidget* parent, const char* name, double width, const QStringList& items)
{
    auto* combo = FrameControl(new QComboBox(parent), name, width, 15.75);
    combo->addItems(items);
    return combo;
}

// A sheet with its frame and title block, the window's icon.
QIcon FrameIcon()
{
    // A new pixmap holds undefined pixels, so it is cleared before the sheet is drawn.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(QRect(3, 1, 26, 30), Qt::white);
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and height.
    // The 25 × 29 outline therefore runs exactly along the edge of the 26 × 30 white fill.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRect(3, 1, 25, 29));
    p.drawRect(QRect(7, 3, 19, 25));
    p.fillRect(QRect(14, 21, 12, 7), QColor(255, 192, 255));
    // Covers x 14 to 26 and y 21 to 28, so its right and bottom edges fall on those of the inner
    // frame.
    p.drawRect(QRect(14, 21, 12, 7));
    // The painter lets go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pixmap);
}

} // namespace

// The order matters: the controls and menus exist before ConnectCommands and the first layout use
// them, and the size is set before the window is centred by it.
frmFrame::frmFrame(QWidget* parent) : ToolWindow(parent, QStringLiteral("frmFrame"), QStringLiteral(" Вставка рамки"))
{
    // Set before the controls are made, as they take their font from the window.
    setFont(FrameFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), false));
    // With tracking on, moves arrive with no button held, which the ghost preview needs. The
    // filter brings the client area's events to this window's eventFilter.
    m_form->setMouseTracking(true);
    m_form->installEventFilter(this);

    CreatePictures();
    CreateCommands();
    CreateMenus();
    ConnectCommands();

    // Runs Form_Resize, which reads every picture, button and list, the status bar and the menu
    // bar.
    SetFormSize(kFrameDesignWidth, kFrameDesignHeight);
    CentreOnScreen();
}

frmFrame::~frmFrame() = default;

void frmFrame::CreatePictures()
{
    QWidget* f = m_form;
    const Qt::Alignment top = Qt::AlignTop;
    // Siblings stack in the order they are made: the sheet first, the title block over it, the
    // ghost over both.
    lblOrient = FramePicture(f, "lblOrient", QStringLiteral("Портрет"), 70, 100, Qt::AlignHCenter | top);
    lblOrient->setMouseTracking(true);
    lblOrient->installEventFilter(this);
    // Centred in its height, the text stays whole in the low title of the
    // following sheets too.
    lblTitle = FramePicture(f, "lblTitle", QStringLiteral("Лист1"), 70, 20, Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->installEventFilter(this);
    // The ghost, an outline, lies over both pictures, its caption on the
    // line above the chosen picture's; it lets the pointer through to
    // whatever lies under it.
    lblPre = FramePicture(f, "lblPre", QString(), 70, 100, Qt::AlignHCenter | top);
    lblPre->setEnabled(false);
    lblPre->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lying on the chosen picture's edges, its outline keeps them black.
    lblPre->setFrameShape(QFrame::NoFrame);
    lblPre->setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; color: gray; }"));
    PicturesBackColor();
    lblFormat = FrameControl(new QLabel(QStringLiteral("Формат"), f), "lblFormat", 66.75, kFrameBoxHeight);
    lblFormat->setFont(FrameFont(font(), true));

    cboOrient = FrameList(f, "cboOrient", 51.75, {QStringLiteral("Портрет"), QStringLiteral("Альбом")});
    cboSize = FrameList(f, "cboSize", 30.75, FrameChoice::BaseSizes());
    lblMulti = FrameControl(new QLabel(QStringLiteral("X"), f), "lblMulti", 6.75, kFrameBoxHeight);
    cboMulti = FrameList(f, "cboMulti", 30.75, {QStringLiteral("1")});
    // Connected after the lists are filled: adding to an empty combo box selects its first entry,
    // and that selection must not reach the handlers.
    Events::OnClick(cboOrient, [this] { cboOrient_Click(); });
    Events::OnClick(cboSize, [this] { cboSize_Click(); });
    Events::OnClick(cboMulti, [this] { cboMulti_Click(); });
}

void frmFrame::PicturesBackColor()
{
    for (QLabel* picture : {lblOrient, lblTitle}) {
        // A label leaves its background unpainted by default, so the colour would not show without
        // this.
        picture->setAutoFillBackground(true);
        SetBackColor(picture, Colors::Color(Colors::RGB(255, 192, 255)));
    }
}

void frmFrame::CreateCommands()
{
    QWidget* f = m_form;
    const auto button = [f](const char* name, const QString& sCaption, const QString& sTip) {
        auto* b = FrameControl(new QPushButton(sCaption, f), name, kFrameButtonWidth, kFrameButtonHeight, sTip);
        b->setAutoDefault(false);
        return b;
    };
    // Made from left to right as Form_Resize places them, so the Tab key follows the row.
    cmdDel = button("cmdDel", QStringLiteral("&Удалить"), QStringLiteral("Удалить лист   Ctrl+D"));
    cmdAdd = button("cmdAdd", QStringLiteral("&Добавить"), QStringLiteral("Добавить лист с рамкой   Ctrl+Ins"));
    cmdInsert =
        button("cmdInsert", QStringLiteral("В&ставить"), QStringLiteral("Вставить (заменить) рамку на листе   Ctrl+I"));
    cmdExit = button("cmdExit", QStringLiteral("В&ыход"), QStringLiteral("Закрыть диалоговое окно   Alt+f4"));
    // A push button's default flag answers Enter only in a dialog. In this main window the Enter
    // shortcuts below do that work.
    cmdInsert->setDefault(true);

    const QString sSaveCaption = QStringLiteral("&Сохранить по вставке");
    chkSaveFile = FrameControl(new QCheckBox(sSaveCaption, f), "chkSaveFile", 108.75, kFrameBoxHeight,
                               QStringLiteral("Сохранять по вставке"));
    // The bare caption is kept apart from the shown text, which changes while a drawing is being
    // saved.
    chkSaveFile->setProperty("Tag", sSaveCaption);
    chkUpdateAllFormats =
        FrameControl(new QCheckBox(QStringLiteral("&На всех листах"), f), "chkUpdateAllFormats", 108.75,
                     kFrameBoxHeight, QStringLiteral("Обновить форматы на всех листах чертежа"));
    const QString sLayersCaption = QStringLiteral("&Удалить все слои");
    cmdLayersDelete = FrameControl(new QPushButton(sLayersCaption, f), "cmdLayersDelete", 105.75, kFrameBoxHeight,
                                   QStringLiteral("Удалить из чертежа все слои"));
    // The shown caption carries the number of layers; the bare one stays here.
    cmdLayersDelete->setProperty("Tag", sLayersCaption);
    cmdLoadDrafStd = FrameControl(new QPushButton(QStringLiteral("Загрузить общ. черт. стд"), f), "cmdLoadDrafStd",
                                  105.75, kFrameBoxHeight, QStringLiteral("Загрузить чертежный стандарт Товрин"));
    SetBackColor(cmdLoadDrafStd, Qt::white);
    for (QPushButton* b : {cmdLayersDelete, cmdLoadDrafStd})
        b->setAutoDefault(false);

    // Only the height lasts: Form_Resize stretches the line to the window's current width.
    fraSepa = FrameControl(new QFrame(f), "fraSepa", kFrameDesignWidth, 3.75);
    fraSepa->setFrameShape(QFrame::HLine);
    fraSepa->setFrameShadow(QFrame::Sunken);

    // Comes before CreateMenus, which hands a panel of this bar to the exports.
    FrameControl(AddStatusBar(f), "sbStatus", kFrameDesignWidth, kFrameStatusHeight);

    // "В&ыход" is the window's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Going through click() keeps Escape idle while the button is disabled.
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);
    // "В&ставить" is its default button: Enter clicks it, or the button
    // that has the focus.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        Events::Connect(enter, &QShortcut::activated, this, [this] {
            // The cast gives null both with no focus and with the focus on a list or check box,
            // and then the insert button is clicked. A disabled button ignores click(), so Enter
            // cannot start a command that is switched off.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            (focused ? focused : cmdInsert)->click();
        });
    }
}

void frmFrame::CreateMenus()
{
    using MenuItems::Item;
    AddMenuBar({.sExit = QStringLiteral("В&ыход"),
                .fileItems =
                    [this](QMenu* file) {
                        mnuFileInsert = Item(file, "mnuFileInsert", QStringLiteral("&Вставить (заменить) рамку"),
                                             QKeySequence(Qt::CTRL | Qt::Key_I));
                        mnuFileAdd = Item(file, "mnuFileAdd", QStringLiteral("&Добавить лист с рамкой"),
                                          QKeySequence(Qt::CTRL | Qt::Key_Insert));
                        // The setShortcuts call below replaces the whole list, so Delete has to be
                        // named in it again.
                        mnuFileDelete =
                            Item(file, "mnuFileDelete", QStringLiteral("&Удалить лист"), QKeySequence(Qt::Key_Delete));
                        // The delete button's tip names Ctrl+D: it deletes too.
                        mnuFileDelete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_D)});
                        mnuFileSepa = MenuItems::Separator(file, "mnuFileSepa");
                    },
                .viewItemsAfter =
                    [this](QMenu* view) { mnuViewRefresh = AddRefreshItem(view, "mnuViewRefresh", &mnuViewSepa); }});

    mnuMcad = MenuItems::Menu(menuBar(), "mnuMcad", QStringLiteral("&MCAD"));
    AddToolSwitches(ToolMenus::Tool::Frame, nullptr, mnuMcad);
    mnuSyms = Item(mnuMcad, "mnuSyms", QStringLiteral("С&имволы"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuRen = Item(mnuMcad, "mnuRen", QStringLiteral("&Надписи"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The miscellaneous tools come last, after the window's own two.
    mnuMcad->addAction(mnuMisc);
    // The array copies the action pointers as they are now, so it must stay below the calls that
    // create the items.
    const std::pair<QAction*, QKeyCombination> shortcuts[] = {
        {mnuProj, Qt::CTRL | Qt::Key_P}, {mnuTitle, Qt::CTRL | Qt::Key_M}, {mnuSpec, Qt::CTRL | Qt::Key_S},
        {mnuTT, Qt::CTRL | Qt::Key_T},   {mnuScale, Qt::CTRL | Qt::Key_Z}, {mnuFind, Qt::CTRL | Qt::Key_F},
        {mnuMisc, Qt::CTRL | Qt::Key_H}};
    for (const auto& [item, key] : shortcuts)
        item->setShortcut(QKeySequence(key));
    AddExports(QStringLiteral("&PDF"), sbStatus->Panel(1));
}

void frmFrame::Form_Load()
{
    // Cleared on every way out; the steps after the load run without it.
    std::optional<FlagGuard> loading(std::in_place, bFormLoading);
    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Вставка рамки")));
    mnuMcad->setTitle(Commun::HostMenuCaption());
    mnuMcad->menuAction()->setVisible(true);
    // The arguments are all actions and are told apart by position alone: a swapped pair would
    // still compile.
    Commun::ToolsMenuByHost(mnuTitle, mnuScale, mnuSpec, mnuSyms, mnuRen, mnuFind, mnuMisc, mnuTT,
                            mnuCreateMCAD->menuAction(), mnuProj);
    cmdAdd->setVisible(true);
    setWindowIcon(FrameIcon());
    PicturesBackColor();

    // With no CAD object the count is 0, which leaves the delete-layers button disabled.
    ShowLayersCount(oTovrin ? oTovrin->LayersCount(false) : 0);
    cmdLoadDrafStd->setToolTip(DrafStdTip());
    // Appended to the caption set above, so the two steps cannot change places.
    if (oTovrin)
        setWindowTitle(windowTitle() + oTovrin->SWVersion(QString()));
    chkSaveFile->setChecked(cfgSaveFileFR);
    Commun::TopMostMenu(this, mnuView, mnuViewWtop, bFormLoading);
    // The flag drops before the deferred activation. A show during the load only set
    // m_bActivateAfterLoad; Form_Activate now runs once for it, outside the loading state.
    loading.reset();
    if (m_bActivateAfterLoad) {
        m_bActivateAfterLoad = false;
        Form_Activate();
    }
}

// Takes the outer size and fixes the window without its frame: 228.75 × 335.25 becomes 224.25 ×
// 316.5 points. The outer size is stored first because Form_Resize works from it.
void frmFrame::SetFormSize(double dWidth, double dHeight)
{
    m_dFormWidth = dWidth;
    m_dFormHeight = dHeight;
    setFixedSize(FramePoints::ToPixels(dWidth - kFrameBorderWidth),
                 FramePoints::ToPixels(dHeight - kFrameCaptionHeight));
    Form_Resize();
}

void frmFrame::CentreOnScreen()
{
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const double dLeft = (FramePoints::FromPixels(area.width()) - m_dFormWidth) / 2;
    const double dTop = (FramePoints::FromPixels(area.height()) - m_dFormHeight) / 2;
    // The screen's own origin is added, so the window is centred on its screen even when that one
    // does not start at 0, 0. On a screen 1440 points wide the design width gives a left offset of
    // 605.625.
    const QPoint at(area.left() + FramePoints::ToPixels(dLeft), area.top() + FramePoints::ToPixels(dTop));
    // A window not yet on the screen has no frame to count from: its
    // native window is placed by the frame, which the window manager adds.
    if (QWindow* window = windowHandle(); window && !window->isExposed())
        window->setFramePosition(at);
    else
        move(at);
}

double frmFrame::FormLeft() const
{
    // frameGeometry counts the borders and title bar, matching the outer size kept in m_dFormWidth
    // and m_dFormHeight.
    return FramePoints::FromPixels(frameGeometry().left());
}

double frmFrame::FormTop() const
{
    return FramePoints::FromPixels(frameGeometry().top());
}

void frmFrame::Form_Resize()
{
    using namespace FramePoints;
    const double W = m_dFormWidth;
    const double H = m_dFormHeight;
    // The three share one bottom-right corner, whatever their sizes. At the design size that is
    // 218.75, 215.25, so the 70 × 100 sheet starts at 148.75, 115.25.
    for (QLabel* picture : {lblOrient, lblPre, lblTitle})
        MoveTo(picture, W - Width(picture) - 10, H - Height(picture) - 120);
    MoveTo(lblFormat, W - Width(lblFormat) - 10, H - Height(lblFormat) - 107);

    // The row is built from right to left, each button read from the one just moved, so the order
    // must stay. At the design size B is 239.75 and the left edges are 165.5, 112.25, 59 and 5.75.
    const double E = Width(cmdExit);
    const double B = H - Height(cmdExit) - 77;
    MoveTo(cmdExit, W - E - 10, B);
    MoveTo(cmdInsert, Left(cmdExit) - E, B);
    MoveTo(cmdAdd, Left(cmdInsert) - E, B);
    MoveTo(cmdDel, Left(cmdAdd) - E, B);
    // The options hang under the button row, at 258.25 and 271 for the design size. The small
    // buttons copy the tops of the check boxes, which therefore move first.
    MoveTo(chkSaveFile, Left(cmdInsert), B + Height(cmdInsert));
    MoveTo(chkUpdateAllFormats, Left(cmdInsert), Top(chkSaveFile) + Height(chkSaveFile));
    MoveTo(cmdLayersDelete, Left(cmdDel), Top(chkSaveFile));
    MoveTo(cmdLoadDrafStd, Left(cmdDel), Top(chkUpdateAllFormats));

    // The lists start on the left edges of the delete and add buttons, so they are placed after
    // the row. The multiples follow the size list end to end.
    MoveTo(cboOrient, Left(cmdDel), Top(lblFormat));
    MoveTo(cboSize, Left(cmdAdd), Top(lblFormat));
    MoveTo(lblMulti, Left(cboSize) + Width(cboSize), Top(lblFormat) + 3);
    MoveTo(cboMulti, Left(lblMulti) + Width(lblMulti), Top(lblFormat));
    Move(fraSepa, 0, H - 105, W, Height(fraSepa));

    // The status bar lies along the bottom of the client area.
    const double dClientHeight = H - kFrameCaptionHeight - FromPixels(menuBar()->sizeHint().height());
    // The height above uses the menu bar's size hint, which is available before the window has
    // been shown and laid out.
    Move(sbStatus, 0, dClientHeight - Height(sbStatus), W - kFrameBorderWidth, Height(sbStatus));
}

void frmFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not read the drawing again.
    if (event->spontaneous() || m_bOnTopChanging)
        return;
    if (bFormLoading)
        m_bActivateAfterLoad = true;
    else
        Form_Activate();
}

void frmFrame::closeEvent(QCloseEvent* event)
{
    // A closing window still counts as visible here, so this tells the user's close from the
    // unloading of a hidden window. Closing frmEnd in turn closes the other windows and signals
    // the program's end, unless one of them stays open.
    if (isVisible())
        Forms::Unload(Forms::Find(QStringLiteral("frmEnd")));
    event->accept();
}
