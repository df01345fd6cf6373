// The project window's controls, menus and handlers' wiring, its load,
// layout and splitter, the choice of the top assembly and the column
// switches.
#include "ui/project/frmProjSW.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/project/ProjectTreeRules.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/RecentList.h"
#include "app/widgets/WinAPIWindows.h"
#include "cad/clsTovrin.h"
#include "ui/launcher/frmAbout.h"
#include "ui/project/ProjectImages.h"
#include "ui/widgets/CommonDialog.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

using Twips::Placed;

// The low byte is red and the third byte blue, the reverse of the usual web order: 0x00C0FFFF is
// red FF, green FF, blue C0, a light yellow. ProjColor turns such a value into a QColor.
constexpr qint64 kProjLightYellow = 0x00C0FFFF;
constexpr qint64 kProjPink = 0x00FFC0FF;
constexpr qint64 kProjLightGreen = 0x00C0FFC0;

// One row of the list's column table. The order of the rows is the order of the list's columns,
// and chkCol_Click and EmptyListRows find a column's row by its index, so a row moved or inserted
// here shifts the switches' numbers too.
struct ProjColumn {
    const char* key;
    const char* header;
    Qt::Alignment align;
    // In twips, as the column is first created. It can differ from shownWidth: "proj" starts at
    // 1440 but gets 1500 once its switch has been turned off and on again.
    double width;
    // The width a ticked switch gives back; 0 for a column without a switch.
    double shownWidth;
};

// clang-format off
const ProjColumn kProjColumns[] = {
    {"file", "Имя", Qt::AlignLeft, 6000, 0},
    {"occu", "Вхожд.", Qt::AlignHCenter, 1000, 1000},
    {"deps", "Ссылок", Qt::AlignHCenter, 1000, 1000},
    {"date", "Дата", Qt::AlignLeft, 1700, 1700},
    {"registry", "Реестр", Qt::AlignLeft, 1500, 1500},
    {"proj", "Проект", Qt::AlignLeft, 1440, 1500},
    {"libr", "Библиотека", Qt::AlignLeft, 1500, 1500},
    {"path", "Папка", Qt::AlignLeft, 6000, 6000},
    {"newfile", "Новое имя", Qt::AlignLeft, 6000, 6000},
    {"newpath", "Новая папка", Qt::AlignLeft, 6000, 6000},
    {"sort", "", Qt::AlignLeft, 0, 0},
};
// Entry 0 belongs to switch 2, the second column: the file name column has no switch, nor has the
// zero-width "sort" column at the end. Switch 4 thus takes entry 2 here and row 3 of kProjColumns,
// both the date.
const char* const kProjColSwitches[] = {"Вхождений", "Ссылок", "Дата", "Реестр", "Проект",
                                        "Библиотека", "Папка", "Новое имя", "Новая папка"};
// Left edges in twips inside picColumns, entry for entry with the captions above; both arrays need
// the same length.
const double kProjColSwitchLefts[] = {0, 1740, 3000, 3960, 5160, 6480, 8280, 9360, 10980};
// clang-format on

QColor ProjColor(qint64 vb)
{
    return Colors::Color(vb);
}

// The date column as wide as a date and time in the list's font with the
// cell's margins, never narrower than given.
double ColumnWidth(const ProjColumn& c, double dWidth, const QFont& font)
{
    // A width of 0 means a hidden column and must stay 0, or a switched-off date column would come
    // back at the measured width.
    if (qstrcmp(c.key, "date") != 0 || dWidth == 0)
        return dWidth;
    // The sample has as many characters as a full date and time. If it measured 1800 twips in the
    // list's font, the column would get 1920 instead of the table's 1700; a small font leaves the
    // 1700.
    return std::max(dWidth, Twips::TextWidth(font, QStringLiteral("00.00.0000 00:00")) + 120);
}

} // namespace

// The order of the calls matters. The image list is filled before CreateSelection takes the folder
// picture from it, the status bar is made in CreateListAndTree before CreateMenus hands its panel
// to the exports, and ConnectHandlers comes last because it uses the pointers the others set.
// Saved settings are not applied here but in Form_Load.
frmProjSW::frmProjSW(QWidget* parent) : ToolWindow(parent), cdSelect(std::make_unique<CommonDialog>(this))
{
    // The on-top setting is kept under the window's name.
    setObjectName(QStringLiteral("frmProjSW"));
    setWindowTitle(QStringLiteral("Проект"));
    setFont(FirstInstalledFont({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                               QFontDatabase::systemFont(QFontDatabase::GeneralFont), 12));
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("frmProjSWClient"));
    setCentralWidget(m_form);
    ProjectImages::Fill(ilCopyProj);

    CreateSelection();
    CreateFilters();
    CreateListAndTree();
    CreateMenus();
    ConnectHandlers();
    resize(Twips::ToPixels(ProjTree::kProjMinWidth), Twips::ToPixels(ProjTree::kProjMinHeight));
}

frmProjSW::~frmProjSW()
{
    // The lists draw from the window's image lists while they go: they go
    // before those members do.
    delete m_form;
}

// Builds the top part of the window: the two sources of the top assembly, the project folder, the
// load button, the preview button and the search box. The four numbers of each control are left,
// top, width and height in twips; Form_Resize later stretches some of them to the window's width.
void frmProjSW::CreateSelection()
{
    QWidget* f = m_form;
    optSelect[0] = Placed(new QRadioButton(QStringLiteral("А&ктивный документ:"), f), "optSelect0", 120, 60, 2775, 315);
    txtActTopAsseFFN = Placed(new QLineEdit(f), "txtActTopAsseFFN", 3060, 60, 4995, 300);
    txtActTopAsseFFN->setReadOnly(true);
    txtActTopAsseFFN->setFrame(false);
    optSelect[1] =
        Placed(new QRadioButton(QStringLiteral("Вы&бранный документ:"), f), "optSelect1", 120, 420, 2955, 315);
    // A group of their own: left to their parent, the two would count the
    // filter frame's options among theirs, and a click on the chosen one
    // would clear it.
    auto* selection = new QButtonGroup(this);
    for (QRadioButton* option : optSelect)
        selection->addButton(option);
    cboSelTopAsseFFN = Placed(new QComboBox(f), "cboSelTopAsseFFN", 3000, 360, 3615, 420);
    cmdSelect =
        Twips::Button(f, "cmdSelect", QStringLiteral("..."), 6660, 360, 555, 420, QStringLiteral("Выбор сборки   F4"));
    imgProjDir = Twips::Label(f, "imgProjDir", QString(), 2460, 720, 480, 480);
    imgProjDir->setPixmap(ilCopyProj.Picture(QStringLiteral("folder")));
    lblProjDir = Twips::Label(f, "lblProjDir", QStringLiteral("Папка проекта:"), 420, 840, 2115, 315);
    txtDirProj = Placed(new QLineEdit(f), "txtDirProj", 3000, 780, 6915, 345);
    txtDirProj->setReadOnly(true);
    for (QLineEdit* box : {txtActTopAsseFFN, txtDirProj})
        SetBackColor(box, ProjColor(Colors::vbButtonFace));
    cmdLoadUpdate = Twips::Button(f, "cmdLoadUpdate", QStringLiteral("Загрузит&ь"), 60, 1260, 1395, 3555);
    cmdLoadUpdate->setAutoFillBackground(true);
    cmdLoadUpdate->setDefault(true);
    SetBackColor(cmdLoadUpdate, ProjColor(kProjPink));

    CreateNewProjFrame();
    const QString sPreviewTag = QStringLiteral("Показать изображение");
    cmdPreview = Placed(new QToolButton(f), "cmdPreview", 16860, 1260, 4555, 3555);
    cmdPreview->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cmdPreview->setProperty("Tag", sPreviewTag);
    cmdPreview->setText(sPreviewTag);
    cmdPreview->setToolTip(sPreviewTag);
    txtFind = Placed(new QLineEdit(f), "txtFind", 60, 4860, 3015, 360);
    // Made after txtFind because the button lies on top of it: the box spans 60 to 3075 twips and
    // the button 2750 to 3065. Among siblings the later one is drawn above and gets the clicks.
    cmdFindClear =
        Twips::Button(f, "cmdFindClear", QStringLiteral("X"), 2750, 4890, 315, 300, QStringLiteral("Очистить"));
    tmrFind = new QTimer(this);
    tmrFind->setObjectName(QStringLiteral("tmrFind"));
    // One timeout for each start. Starting it again while it runs counts the interval anew, so
    // starts in quick succession end in a single timeout.
    tmrFind->setSingleShot(true);
}

// Builds the column switches, the list, the splitter with its drag bar, the tree and the status
// bar. Both views draw from ilCopyProj and keep a pointer to it, so the image list must outlive
// them.
void frmProjSW::CreateListAndTree()
{
    QWidget* f = m_form;
    picColumns = Placed(new QWidget(f), "picColumns", 3180, 4860, 12795, 375);
    // The switch numbers are one-based column numbers, so chkCol[i] governs the list's column i -
    // 1. Entries 0 and 1 get no check box here.
    for (int i = 2; i <= 10; ++i) {
        const QByteArray name = "chkCol" + QByteArray::number(i);
        chkCol[i] = Twips::Check(picColumns, name.constData(), QString::fromUtf8(kProjColSwitches[i - 2]),
                                 kProjColSwitchLefts[i - 2], 60, 1700, 255);
        // Ticked before ConnectHandlers has run, so no handler answers and nothing is written to
        // the settings.
        chkCol[i]->setChecked(true);
    }
    lvItems = Placed(new ListView(f), "lvItems", 60, 5220, 9135, 2475);
    for (const ProjColumn& c : kProjColumns)
        lvItems->AddColumnHeader(QString::fromLatin1(c.key), QString::fromUtf8(c.header),
                                 ColumnWidth(c, c.width, lvItems->font()), c.align);
    // The tag keeps the caption the column started with, apart from the header text itself;
    // EmptyListRows passes on both.
    for (int i = 0; i < lvItems->ColumnHeadersCount(); ++i)
        lvItems->SetColumnTag(i, lvItems->ColumnCaption(i));
    lvItems->SetSmallIcons(&ilCopyProj);
    lvItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The strip that is grabbed. Its mouse events reach eventFilter, which turns them into the
    // three imgSplitter handlers; the strip itself stays in place during a drag, and picSplitter,
    // the grey bar below, follows the mouse.
    imgSplitter = Placed(new QWidget(f), "imgSplitter", 9300, 5220, 105, 2280);
    imgSplitter->setCursor(Qt::SizeHorCursor);
    imgSplitter->installEventFilter(this);
    tvTree = Placed(new TreeView(f), "tvTree", 9540, 5220, 7305, 2535);
    tvTree->SetImageList(&ilCopyProj);
    picSplitter = Placed(new QWidget(f), "picSplitter", 0, 5220, 105, 2280);
    picSplitter->setAutoFillBackground(true);
    SetBackColor(picSplitter, QColor(128, 128, 128));
    picSplitter->hide();
    sbStatus = new StatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->AddPanel(QStringLiteral("status"));
    setStatusBar(sbStatus);
}

void frmProjSW::CreateMenus()
{
    using MenuItems::Item;
    using MenuItems::Menu;
    // The lambdas add this window's own entries to the menu bar and set the action members as they
    // do so. ConnectHandlers uses those members, so it has to come after this.
    AddMenuBar({.sExit = QStringLiteral("&Выход     Alt+F4"),
                .sSettings = QStringLiteral("Настро&йка"),
                .sAbout = QStringLiteral("О программе"),
                .exitName = "mnuFileExit1",
                .fileItems =
                    [this](QMenu* file) {
                        mnuFileSelect =
                            Item(file, "mnuFileSelect", QStringLiteral("Выбрат&ь..."), QKeySequence(Qt::Key_F4));
                        mnuViewLoad = Item(file, "mnuViewLoad", QStringLiteral("&Загрузить"), QKeySequence(Qt::Key_F5));
                    },
                .viewItemsAfter =
                    [this](QMenu* view) {
                        mnuViewCheckBoxes[0] = MenuItems::Separator(view, "mnuViewCheckBoxes0");
                        mnuViewCheckBoxes[1] = Item(view, "mnuViewCheckBoxes1", QStringLiteral("Поля &выбора"));
                        mnuViewCheckBoxes[1]->setCheckable(true);
                    },
                .menus =
                    [this](QMenuBar* bar) {
                        mnuAct = Menu(bar, "mnuAct", QStringLiteral("&Действия"));
                        mnuActCheckRef = Item(mnuAct, "mnuActCheckRef", QStringLiteral("Проверка сс&ылок..."));
                        mnuActCopyToolbox = Item(mnuAct, "mnuActCopyToolbox",
                                                 QStringLiteral("&Копировать детали Toolbox с заменой ссылок..."));
                        mnuActRefCorrect = Item(mnuAct, "mnuActRefCorrect", QStringLiteral("Испрвить& ссылки"));
                    }});
    AddToolSwitches(ToolMenus::Tool::Proj);
    AddExports(QStringLiteral("P&DF"), sbStatus->Panel(1));
    QMenuBar* bar = menuBar();
    // The two context menus are created inside the menu bar, which would show them as ordinary
    // menus; Form_Load hides their bar entries.
    PopUpList = Menu(bar, "PopUpList", QStringLiteral("PopUpList"));
    PopUpTree = Menu(bar, "PopUpTree", QStringLiteral("PopUpTree"));
    CreatePopUpMenus();
}

// Connects the controls to their handlers and needs all of them to exist. Some commands have two
// ways in: the F4 menu item and the "..." button share mnuFileSelect_Click.
void frmProjSW::ConnectHandlers()
{
    Events::Connect(mnuFileSelect, &QAction::triggered, this, &frmProjSW::mnuFileSelect_Click);
    Events::Connect(cmdSelect, &QPushButton::clicked, this, &frmProjSW::mnuFileSelect_Click);
    Events::Connect(mnuViewLoad, &QAction::triggered, this, &frmProjSW::LoadProjectTree);
    Events::Connect(cmdLoadUpdate, &QPushButton::clicked, this, &frmProjSW::cmdLoadUpdate_Click);
    Events::Connect(mnuViewCheckBoxes[1], &QAction::triggered, this, [this] { mnuViewCheckBoxes_Click(1); });
    Events::Connect(mnuActCheckRef, &QAction::triggered, this, &frmProjSW::mnuActCheckRef_Click);
    Events::Connect(cmdNewTopAssePath, &QPushButton::clicked, this, &frmProjSW::cmdNewTopAssePath_Click);
    Events::Connect(cmdCopy, &QPushButton::clicked, this, &frmProjSW::cmdCopy_Click);
    Events::OnChange(txtNewTopAssePath, [this] { txtNewTopAssePath_Change(); });
    Events::OnClickEach(optSelect, [this](int i) { optSelect_Click(i); });
    Events::OnClick(cboSelTopAsseFFN, [this] { cboSelTopAsseFFN_Click(); });
    Events::OnChange(txtDirProj, [this] { txtDirProj_Change(); });
    Events::OnClickEach(chkCol, [this](int i) { chkCol_Click(i); });
    Events::OnClickEach(optDepends, [this](int i) { optDepends_Click(i); });
    Events::OnClick(chkProj, [this] { chkProj_Click(); });
    Events::OnClick(chkEmpty, [this] { chkEmpty_Click(); });
    Events::OnClick(chkDraw, [this] { chkDraw_Click(); });
    Events::OnClick(chkDrawBefore, [this] { chkDrawBefore_Click(); });
    Events::OnClick(chkNodraw, [this] { chkNodraw_Click(); });
    // The five boxes share one handler, which is told by the pointer which of them was clicked.
    for (QCheckBox* box : {chkLibr, chkToolbox, chkVirt, chkImport, chkOther})
        Events::OnClick(box, [this, box] { chkOutside_Click(box); });
    ConnectCommands();
}

// Brings the window from its built state to the saved one, then sizes, centres and shows it.
// Handlers are called directly where setting a control would not be enough to run them, so the
// views, colours and folder box agree with the restored options.
void frmProjSW::Form_Load()
{
    // optSelect_Click, chkCol_Click and mnuViewCheckBoxes_Click save their setting only while
    // mbLoading is clear. Without the flag, restoring a value would write it straight back.
    const FlagGuard loading(mbLoading);
    // The copy under new designations is offered where the setting asks for it.
    const bool bNewProj = Settings::GetSetting(QStringLiteral("NewProjVisible"), QStringLiteral("0")) == "1";
    fraNewProj->setVisible(bNewProj);
    // At the frame's left edge, hidden under the frame while that shows.
    cmdPreview->move(fraNewProj->x(), cmdPreview->y());
    cmdPreview->stackUnder(fraNewProj);
    fraNewProj->setAutoFillBackground(true);
    txtNewTopAssePath->setText(Settings::GetSetting(QStringLiteral("NewTopAssePath")));
    QString sCaption = Commun::CaptionWithVersion(QStringLiteral("Проект"));
    if (oTovrin)
        sCaption += oTovrin->SWVersion(QString());
    setWindowTitle(sCaption);
    PopUpTree->menuAction()->setVisible(false);
    PopUpList->menuAction()->setVisible(false);
    // Must come before optSelect_Click below, which reads the combo box's text to fill the project
    // folder and colour the load button.
    CommunQuorelKelumTovrin::RecentListLoad(cboSelTopAsseFFN, QStringLiteral("SelTopAsseFFN"));
    msSelTopAsseFFN = cboSelTopAsseFFN->count() > 0 ? cboSelTopAsseFFN->itemText(0) : QString();
    // The option buttons' handlers are called here rather than from their
    // signals: a failing CAD call must not unwind through Qt's own frames,
    // which are built without exception cleanups.
    const auto select = [](QRadioButton* button) {
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    };
    // Only a stored "0" picks the active document. A missing value, or one such as "7", gives 1,
    // so the index always fits the two options.
    const int iSelect = Settings::GetSetting(QStringLiteral("LastSelectIndex"), QStringLiteral("1")) == "0" ? 0 : 1;
    select(optSelect[iSelect]);
    // The button has to be checked before this call: LoadButtonUpdate, reached from there, looks
    // at the option buttons and not at the index.
    optSelect_Click(iSelect);
    const int iDepends = Settings::GetSetting(QStringLiteral("LastDependsIndex"), QStringLiteral("1")) == "0" ? 0 : 1;
    select(optDepends[iDepends]);
    optDepends_Click(iDepends);
    // The call turns the item over rather than setting it. It starts unticked, so one call
    // switches the check boxes on; a second call would switch them off again.
    if (Settings::GetSetting(QStringLiteral("DependsCheckboxes"), QStringLiteral("0")) != "0")
        mnuViewCheckBoxes_Click(1);
    // Qt makes a check box three-state when it is given this state, so no separate call is needed
    // for that.
    chkProj->setCheckState(Qt::PartiallyChecked);
    const bool bDraw = Settings::GetSetting(QStringLiteral("DependsDraw"), QStringLiteral("1")) != "0";
    // setChecked emits nothing when the state stays the same. In that case the handler is called
    // by hand, before the line below that changes nothing.
    if (chkDraw->isChecked() == bDraw)
        chkDraw_Click();
    chkDraw->setChecked(bDraw);
    DependsFromSettings();
    chkLibr->setToolTip(Settings::GetSetting(QStringLiteral("LibrFolder")));
    chkAdvancedSearch->setToolTip(Settings::GetSetting(QStringLiteral("ProjectsFolder")));
    for (int i = 2; i <= 8; ++i)
        chkCol[i]->setChecked(
            Settings::GetSetting(QStringLiteral("ListColumnVisible") + QString::number(i), QStringLiteral("1")) == "1");
    SetBackColor(picColumns, ProjColor(Colors::vbButtonFace));
    txtFind_LostFocus();
    resize(Twips::ToPixels(ProjTree::kProjMinWidth), Twips::ToPixels(ProjTree::kProjMinHeight));
    // Centred in the area left free by task bars. The window stays where it is if there is no
    // primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // The constructor already gave the window this size, so the resize above need not bring a
    // resize event at this point; the layout is done directly.
    Form_Resize();
    mnuViewWtop_Click();
    show();
    QCoreApplication::processEvents();
}

void frmProjSW::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Lays out the window for its current size: the list, splitter and tree share the lower row, and
// the boxes at the top stretch to the right edge. It runs from each resize event and once from
// Form_Load.
void frmProjSW::Form_Resize()
{
    // A resize can arrive while the constructor has not yet made the list, and a minimized window
    // has no size worth laying out.
    if (!lvItems || isMinimized())
        return;
    if (!isMaximized()) {
        const int minW = Twips::ToPixels(ProjTree::kProjMinWidth);
        const int minH = Twips::ToPixels(ProjTree::kProjMinHeight);
        if (width() < minW || height() < minH) {
            // Only the side that is too small grows: with a minimum of 900 by 600 pixels, 800 by
            // 700 becomes 900 by 700. The layout is left to the resize event this causes, which
            // calls the method again.
            resize(std::max(width(), minW), std::max(height(), minH));
            return;
        }
    }
    const double dInnerW = Twips::Width(m_form);
    const double dInnerH = Twips::Height(m_form);
    const double dListLeft = Twips::Left(lvItems);
    const double dListTop = Twips::Top(lvItems);
    // Works from the widths the three controls have now, so it must be called before the first of
    // them is moved.
    const ProjTree::SplitRow row = ProjTree::ResizedRow(dInnerW, dListLeft, Twips::Width(lvItems),
                                                        Twips::Width(imgSplitter), Twips::Width(tvTree));
    // The status bar lies outside the client area here.
    const double dHeight = std::max(0.0, dInnerH - dListTop);
    Twips::Move(lvItems, dListLeft, dListTop, row.listWidth, dHeight);
    Twips::Move(tvTree, row.treeLeft, Twips::Top(tvTree), row.treeWidth, dHeight);
    Twips::Move(imgSplitter, row.splitterLeft, dListTop, Twips::Width(imgSplitter), dHeight);
    Twips::SetWidth(txtActTopAsseFFN, dInnerW - Twips::Left(txtActTopAsseFFN));
    const double dLoadLeft = Twips::Left(cmdLoadUpdate);
    // Leaves room for the "..." button and two margins as wide as the load button's left edge.
    // With an inner width of 12000, the box at 3000, a button of 555 and a margin of 60, the box
    // gets 8325 and ends at 11325; the button then starts at 11385 and ends 60 short of the edge.
    Twips::SetWidth(cboSelTopAsseFFN,
                    dInnerW - Twips::Left(cboSelTopAsseFFN) - Twips::Width(cmdSelect) - 2 * dLoadLeft);
    Twips::SetLeft(cmdSelect, dInnerW - Twips::Width(cmdSelect) - dLoadLeft);
    // Both boxes start at 3000 twips, so equal widths line up their right ends. The combo box must
    // have its new width by now.
    Twips::SetWidth(txtDirProj, Twips::Width(cboSelTopAsseFFN));
}

bool frmProjSW::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFind && event->type() == QEvent::FocusIn)
        txtFind_GotFocus();
    // A box that loses the focus while it is destroyed is no longer a line edit.
    else if (watched == txtFind && event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched))
        txtFind_LostFocus();
    // The two help labels act like buttons: the click counts when the left button is released
    // inside the label, and dragging off it before release cancels. The release is swallowed in
    // either case.
    if ((watched == lblHelpRefCorrect || watched == lblHelpToolbox) && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = static_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
            Events::Trapped([&] {
                if (label == lblHelpRefCorrect)
                    lblHelpRefCorrect_Click();
                else
                    lblHelpToolbox_Click();
            });
        return true;
    }
    if (watched == imgSplitter) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: imgSplitter_MouseDown(); return true;
        case QEvent::MouseMove:
            // The position is in pixels relative to the strip, which does not move while dragged,
            // so x is the whole distance from its left edge so far and is negative to the left.
            imgSplitter_MouseMove(static_cast<QMouseEvent*>(event)->position().x() * Twips::kPerPixel);
            return true;
        case QEvent::MouseButtonRelease: imgSplitter_MouseUp(); return true;
        default: break;
        }
    }
    // Focus events of the search box come through here too, so the box still handles them itself.
    return QMainWindow::eventFilter(watched, event);
}

// Starts a drag by laying the grey bar over the strip at the list's height and raising it above
// the list and tree. The views keep their widths until the button is released.
void frmProjSW::imgSplitter_MouseDown()
{
    Twips::Move(picSplitter, Twips::Left(imgSplitter), Twips::Top(lvItems), Twips::Width(imgSplitter),
                Twips::Height(lvItems));
    picSplitter->show();
    picSplitter->raise();
    mbSplitterDrag = true;
}

void frmProjSW::imgSplitter_MouseMove(double x)
{
    if (!mbSplitterDrag)
        return;
    // With the strip at 9300 and x at -600 the bar is asked to go to 8700; DragLimited then has
    // the last word, given the window's width.
    Twips::SetLeft(picSplitter, ProjTree::DragLimited(Twips::Left(imgSplitter) + x, Twips::Width(this)));
}

void frmProjSW::imgSplitter_MouseUp()
{
    // Read before the bar goes back to 0 below, since the bar is the only record of where the drag
    // ended.
    double dPosition = Twips::Left(picSplitter);
    SplitterMove(dPosition);
    picSplitter->hide();
    Twips::SetLeft(picSplitter, 0);
    mbSplitterDrag = false;
}

// Switches between the active document (0) and the chosen one (1). The active document's name is
// fetched and shown in both cases; the index decides which box is enabled and which path gives the
// project folder. Without a CAD connection object the name is empty, and its box stays grey even
// when chosen.
void frmProjSW::optSelect_Click(int index)
{
    const QString ffn = oTovrin ? oTovrin->FullFileNameActiveDoc() : QString();
    const bool bActive = index == 0;
    txtActTopAsseFFN->setEnabled(bActive);
    SetBackColor(txtActTopAsseFFN,
                 ProjColor(bActive && !ffn.isEmpty() ? kProjLightYellow : qint64(Colors::vbButtonFace)));
    txtActTopAsseFFN->setText(ffn);
    txtActTopAsseFFN->setToolTip(ffn);
    cboSelTopAsseFFN->setEnabled(!bActive);
    SetBackColor(cboSelTopAsseFFN, ProjColor(bActive ? qint64(Colors::vbButtonFace) : kProjLightYellow));
    txtDirProj->setText(ProjTree::FolderOf(bActive ? ffn : cboSelTopAsseFFN->currentText()));
    LoadButtonUpdate();
    if (!mbLoading)
        Settings::SaveSetting(QStringLiteral("LastSelectIndex"), QString::number(index));
}

// Choosing an entry updates the folder and the load button only; the tree is left as it is until
// the user loads it.
void frmProjSW::cboSelTopAsseFFN_Click()
{
    msSelTopAsseFFN = cboSelTopAsseFFN->currentText();
    txtDirProj->setText(ProjTree::FolderOf(msSelTopAsseFFN));
    LoadButtonUpdate();
}

void frmProjSW::mnuFileSelect_Click()
{
    QString sFolder = Settings::GetSetting(QStringLiteral("ProjectsFolder"));
    // A projects folder that no longer exists is passed to the dialog as an empty string.
    if (!Commun::FolderExists(sFolder))
        sFolder.clear();
    const QString ffn = cdSelect->ChooseFile(QStringLiteral("Выбор сборки"),
                                             QStringLiteral("SolidWorks Assemblies (*.SLDASM)|*.SLDASM"), sFolder);
    // Leaving the dialog without a file changes nothing, neither the recent list nor the option.
    if (ffn.isEmpty())
        return;
    msSelTopAsseFFN = ffn;
    txtDirProj->setText(ProjTree::FolderOf(ffn));
    // LoadButtonUpdate compares the combo box's text, so the new file is put into the list before
    // the button is refreshed.
    CommunQuorelKelumTovrin::RecentListAdd(cboSelTopAsseFFN, ffn, false, QStringLiteral("SelTopAsseFFN"));
    SetForeColor(cboSelTopAsseFFN,
                 Commun::FileExists(ffn) ? ProjColor(Colors::vbWindowText) : ProjColor(Colors::RGB(255, 0, 0)));
    // Checking an option that is already checked emits no signal, so here the button is refreshed
    // directly.
    if (optSelect[1]->isChecked())
        LoadButtonUpdate();
    optSelect[1]->setChecked(true);
    LoadProjectTree();
}

void frmProjSW::txtDirProj_Change()
{
    txtDirProj->setToolTip(txtDirProj->text());
    cmdRefCorrect->setToolTip(txtDirProj->text());
}

// Shows on the load button what a click would do: grey for no path, green "update" when the tree
// already holds this assembly, pink "load" otherwise. It depends on the checked option, both path
// boxes and the tree, and has to be called after any of them changes.
void frmProjSW::LoadButtonUpdate()
{
    const QString sPath = optSelect[0]->isChecked() ? txtActTopAsseFFN->text() : cboSelTopAsseFFN->currentText();
    QString sCaption = QStringLiteral("Загрузит&ь");
    qint64 back = kProjPink;
    if (sPath.isEmpty()) {
        // Tested first, so an empty path never reaches the comparison with the tree.
        back = Colors::vbButtonFace;
    } else if (const TreeNode* first = tvTree->Node(1);
               first && first->Key().compare(sPath, Qt::CaseInsensitive) == 0) {
        // The first node's key is compared as a full file name, ignoring case, so C:/P/Top.SLDASM
        // and c:/p/top.sldasm count as the same assembly. An empty tree has no first node and
        // leaves the button pink.
        sCaption = QStringLiteral("Обновит&ь");
        back = kProjLightGreen;
    }
    cmdLoadUpdate->setText(sCaption);
    SetBackColor(cmdLoadUpdate, ProjColor(back));
}

void frmProjSW::mnuViewCheckBoxes_Click(int index)
{
    // Index 0 is the separator above the item and has nothing to switch.
    if (index != 1)
        return;
    QAction* item = mnuViewCheckBoxes[1];
    // A triggered checkable action has turned already; a call from code turns it here.
    if (sender() != item)
        item->setChecked(!item->isChecked());
    lvItems->SetCheckboxes(item->isChecked());
    tvTree->SetCheckboxes(item->isChecked());
    if (!mbLoading)
        Settings::SaveFlag(QStringLiteral("DependsCheckboxes"), item->isChecked());
}

// Hides a column by giving it width 0, so it keeps its place and index. Switching it on takes
// shownWidth from the table, not the width the user may have dragged it to.
void frmProjSW::chkCol_Click(int index)
{
    const bool bShown = chkCol[index]->isChecked();
    // From the one-based switch number to the zero-based table: switch 4 is row 3, the date. Index
    // 0 must not come here, as it would read before the table.
    const ProjColumn& column = kProjColumns[index - 1];
    lvItems->SetColumnWidth(index - 1, bShown ? ColumnWidth(column, column.shownWidth, lvItems->font()) : 0);
    if (!mbLoading)
        Settings::SaveFlag(QStringLiteral("ListColumnVisible") + QString::number(index), bShown);
}

void frmProjSW::mnuActCheckRef_Click()
{
    hide();
    if (QWidget* check = Forms::Load(QStringLiteral("frmCheckRef")))
        check->show();
}

void frmProjSW::mnuHelpAbout_Click()
{
    frmAbout::ShowOver(this, false);
}

// Gives a row set without rows but with the list's columns. One index serves both the list and
// kProjColumns, which holds because CreateListAndTree adds the headers in table order; a header
// added elsewhere would read past the table's end.
ListRows frmProjSW::EmptyListRows() const
{
    QList<ListColumn> columns;
    for (int i = 0; i < lvItems->ColumnHeadersCount(); ++i)
        columns.append({QString::fromLatin1(kProjColumns[i].key), lvItems->ColumnCaption(i), lvItems->ColumnTag(i)});
    return ListRows(columns);
}
