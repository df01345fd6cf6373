// The technical-requirements window's left column, centre and status bar,
// its load and closing.
#include "ui/tt/frmTT.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <optional>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTWindowOptions.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/HintTextBox.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "ui/ProgramIcon.h"
#include "ui/launcher/frmAbout.h"
#include "ui/tt/TTImages.h"
#include "ui/tt/TTWindowControls.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/GraphicalButtons.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

using Twips::Label;
using Twips::Placed;

// The order is fixed: the pictures first, then the controls, and the handlers last, as they
// connect to controls that must exist. The stored settings and the database are read later, by
// Form_Load at the first showing.
frmTT::frmTT(QWidget* parent) : ToolWindow(parent)
{
    // The on-top setting is kept under the window's name.
    setObjectName(QStringLiteral("frmTT"));
    setWindowTitle(QStringLiteral("Технические требования"));
    setFont(FormsFont(8.25));
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("frmTTClient"));
    setCentralWidget(m_form);
    // The resizes of the client widget come to eventFilter through this, and from there to
    // Form_Resize.
    m_form->installEventFilter(this);

    TTImages::FillGroups(ilGroup);
    TTImages::FillItems(ilItems);

    CreateLeftColumn();
    CreateCentre();
    CreateCommandPanel();
    CreateStatusBar();
    CreateMenus();
    CreatePopUpMenu();
    ConnectLayoutHandlers();
    ConnectCommands();
    ConnectOptionHandlers();
    ConnectPointListHandlers();
    ConnectPointEditorHandlers();
    ConnectPointsDBHandlers();
    ConnectDBEditHandlers();
    ConnectDBReplaceHandlers();
    ConnectTreeFindHandlers();
    ConnectRowsHandlers();
    ConnectInsertHandlers();
    ConnectItemsHandlers();
    ConnectStoragesHandlers();
    ConnectFavoritesHandlers();
    ConnectDrawingsHandlers();
}

frmTT::~frmTT()
{
    // The lists and trees draw from ilGroup and ilItems while they go: they
    // go before those members do.
    delete m_form;
}

// Controls made later lie above earlier ones in Qt, so the order of creation here is also the
// order of overlap.
void frmTT::CreateLeftColumn()
{
    QWidget* f = m_form;
    // The splitter's handle lies under the lists, as the layout has it.
    imgSplitVert = Placed(new PictureBox(f), "imgSplitVert", 5520, 300, 60, 7935);
    imgSplitVert->setCursor(Qt::SplitHCursor);

    lblOstrelDoc =
        Label(f, "lblOstrelDoc", QStringLiteral("ОстрелДок — электронный документооборот конструкторской документации"),
              1493, 0, 11655, 255);
    lblOstrelDoc->setAlignment(Qt::AlignCenter);
    SetForeColor(lblOstrelDoc, QColor(128, 128, 128));

    // The width equals kTtTabStripWidth, the vertical splitter's left limit; the two must change
    // together.
    TabStrip1 = Placed(new TabStrip(f), "TabStrip1", 0, 240, 5595, 525);
    struct Tab {
        const char* caption;
        const char* tip;
    };
    // The order is binding: TabStrip1_Click pairs tab numbers 1 to 5 with its list of panes, and
    // the number is stored as the last tab.
    static const Tab kTtTabs[] = {
        {"Гр&уппы", "Группы ТТ по ГОСТ"},
        {"За&готовки", "Заготовки пользователя"},
        {"Из &чертежей", "ТТ, введенные ранее в чертежи программой"},
        {"&Типовые", "Типовые технические требования"},
        {"Сп&циф.", "Спцификация"},
    };
    for (const Tab& t : kTtTabs) {
        const int tab = TabStrip1->AddTab(QString::fromUtf8(t.caption));
        TabStrip1->SetTabToolTip(tab, QString::fromUtf8(t.tip));
    }

    txtFind = Placed(new QLineEdit(f), "txtFind", 0, 720, 5475, 345);
    TTControls::ShowHint(txtFind, QStringLiteral("Найти"));
    // Made after txtFind because it lies on its right end: 5160 + 315 is the box's width of 5475.
    cmdClear = Twips::Button(f, "cmdClear", QStringLiteral("X"), 5160, 780, 315, 255);
    tmrFind = new QTimer(this);
    tmrFind->setObjectName(QStringLiteral("tmrFind"));
    tmrFind->setInterval(Commun::nHintSearchPauseMs);

    // Addresses of the members, so that the loop can set each pointer. The trees and the item list
    // share one place, and a single one of them shows at a time.
    const std::array<TreeView**, 4> trees{&tvGroupsDB, &tvStorage, &tvDrawing, &tvFavorDB};
    const std::array<const char*, 4> treeNames{"tvGroupsDB", "tvStorage", "tvDrawing", "tvFavorDB"};
    for (size_t i = 0; i < trees.size(); ++i) {
        *trees[i] = Placed(new TreeView(f), treeNames[i], 0, 1140, 5595, 7515);
        (*trees[i])->SetImageList(&ilGroup);
    }
    lvItems = Placed(new ListView(f), "lvItems", 0, 1140, 5595, 7515);
    lvItems->SetSmallIcons(&ilItems);
    lvItems->SetColumnHeaderIcons(&ilItems);
    lvItems->AddColumnHeader(QStringLiteral("pozi"), QStringLiteral("Поз."), 600);
    lvItems->AddColumnHeader(QStringLiteral("obna"), QStringLiteral("Обозначение"), 3840);
    lvItems->AddColumnHeader(QStringLiteral("koli"), QStringLiteral("Кол."), 600, Qt::AlignHCenter);
    // A width of zero keeps this column out of sight.
    lvItems->AddColumnHeader(QStringLiteral("sort"), QString(), 0);
    lvItems->SetColumnTag(lvItems->ColumnIndex(QStringLiteral("obna")), QStringLiteral("Обозначение"));
    // The first tab's pane shows.
    for (QWidget* pane : std::initializer_list<QWidget*>{tvStorage, tvDrawing, tvFavorDB, lvItems})
        pane->hide();

    picSplitVert = Placed(new PictureBox(f), "picSplitVert", 5580, 300, 60, 7860);
    picSplitVert->SetBackColor(QColor(128, 128, 128));
    // Shows only while the vertical splitter is dragged.
    picSplitVert->hide();
}

void frmTT::CreateCentre()
{
    QWidget* f = m_form;
    // A long slot or group name ends cut in "…" rather than at the edge.
    lblTT = Placed(new ElidedLabel(QStringLiteral("Технические требования :"), f), "lblTT", 5700, 360, 5505, 405);
    // A copy of the heading, since the label's own text gets replaced, as by the waiting text in
    // Form_Load.
    lblTT->setProperty("Tag", lblTT->text());
    // Its back colour tells that the list differs from the drawing.
    lblTT->setAutoFillBackground(true);
    QFont bold = lblTT->font();
    bold.setPointSizeF(12);
    bold.setBold(true);
    lblTT->setFont(bold);

    txtPointsTT = Placed(new MultiLineTextBox(f), "txtPointsTT", 5640, 720, 2655, 2835);
    txtPointsTT->setReadOnly(true);
    txtPointsTT->hide();
    lvPointsTT = Placed(new ListView(f), "lvPointsTT", 8340, 720, 2865, 2895);
    lvPointsTT->SetSmallIcons(&ilGroup);
    // The group's icon and the change mark "!" side by side.
    lvPointsTT->AddColumnHeader(QStringLiteral("mark"), QString(), 495);
    lvPointsTT->AddColumnHeader(QStringLiteral("numb"), QStringLiteral("№"), 570, Qt::AlignHCenter);
    lvPointsTT->AddColumnHeader(QStringLiteral("text"), QStringLiteral("Пункт"), 1785);
    // The caption's mnemonic takes the user to the list.
    lblTT->setBuddy(lvPointsTT);

    txtPoint = Placed(new MultiLineTextBox(f), "txtPoint", 5640, 3600, 5565, 1350);
    txtPoint->setToolTip(QStringLiteral("Поле для просмотра и редактирования одного пункта ТТ"));
    txtPoint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPoint->setPlainText(QStringLiteral("   Пункт технических требований\n"));
    txtPoint->setFont(FormsFont(10));
    // Made after the editor so that it lies over the editor's upper left corner; PanesPlace keeps
    // it there.
    picDB = Placed(new PictureBox(f), "picDB", 5640, 3660, 240, 240);
    picDB->SetPicture(TTImages::ButtonPicture(QStringLiteral("database")));

    picSymbols = Placed(new PictureBox(f), "picSymbols", 5700, 4500, 5430, 375);
    // Each row carries the address of the member that is to hold its button.
    struct Symbol {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* tip;
    };
    const Symbol symbols[] = {
        {&cmdDiameter, "cmdDiameter", "⌀", "Вставить зачок диаметра"},
        {&cmdDegree, "cmdDegree", "°", "Вставить значок градуса"},
        {&cmdPlusMinus, "cmdPlusMinus", "±", "Вставить плюс-минус"},
        {&cmdEmDash, "cmdEmDash", "—", "Вставить длинное тире"},
        {&cmdDegreeCelsius, "cmdDegreeCelsius", "°C", "Вставить значок градуса Цельсия"},
        {&cmdSuperscript, "cmdSuperscript", "x²", "Выделенный текст перевести в надстрочный"},
        {&cmdSubscript, "cmdSubscript", "x₂", "Выделенный текст перевести в подстрочный"},
    };
    double x = 60;
    // The buttons take no focus, so a click leaves the cursor and the selection in the text being
    // edited, which the superscript and subscript buttons work on.
    for (const Symbol& s : symbols) {
        *s.button =
            Twips::Button(picSymbols, s.name, QString::fromUtf8(s.caption), x, 30, 315, 315, QString::fromUtf8(s.tip));
        (*s.button)->setFocusPolicy(Qt::NoFocus);
        // A button of 315 and a gap of 30. The seven stand from 60 to 2130 and end at 2445, well
        // inside the panel.
        x += 345;
    }

    // These places last only until the load, which sets the stored ones.
    for (int i = 0; i < 2; ++i) {
        picSplit[i] = Placed(new PictureBox(f), TTControls::Indexed("picSplit", i), i == 0 ? 5760 : 5700,
                             i == 0 ? 3600 : 4920, 5715, 60);
        picSplit[i]->setCursor(Qt::SplitVCursor);
    }

    lvPointsDB = Placed(new ListView(f), "lvPointsDB", 5640, 4920, 5565, 3435);
    lvPointsDB->SetSmallIcons(&ilGroup);
    lvPointsDB->SetMultiSelect(true);
    const QString sDatabase = QStringLiteral("    База данных");
    lvPointsDB->AddColumnHeader(QStringLiteral("text"), sDatabase, 4170);
    // Carries the point's group without showing it; PanesPlace also holds its width at zero.
    lvPointsDB->AddColumnHeader(QStringLiteral("group"), QString(), 0);
    lvPointsDB->AddColumnHeader(QStringLiteral("descr"), QStringLiteral("     Пояснение"), 1230);
    lvPointsDB->SetColumnTag(0, sDatabase);

    icGroupsDB = Placed(new ImageCombo(f), "icGroupsDB", 6240, 8340, 4575, 330);
    icGroupsDB->SetImageList(&ilGroup);
    icGroupsDB->setEnabled(false);
    chkReplace = Placed(new GraphicalCheckBox(f), "chkReplace", 10860, 8340, 330, 330);
    chkReplace->setToolTip(QStringLiteral("Переместить пункты в базе данных"));
    chkReplace->setIcon(TTImages::ButtonPicture(QStringLiteral("move")));
    lblPointsCount = Label(f, "lblPointsCount", QStringLiteral("0/0"), 5580, 8400, 570, 195);
}

void frmTT::CreateStatusBar()
{
    const QString sKeys = QStringLiteral("Клавиши Enter - вставить (добавить) пункт в ТТ, Space (Пробел) - заменить "
                                         "пункт в ТТ, Delete - удалить пункт из ТТ");
    sbStatus = Placed(new StatusBar(m_form), "sbStatus", 0, 10440, 14640, 315);
    sbStatus->setSizeGripEnabled(false);
    // The order of the panels counts: Form_Load reaches the last one by its number, 3.
    StatusPanel* state = sbStatus->AddPanel(QStringLiteral("state"));
    state->SetText(sKeys);
    // The whole text can still be read here when a narrow window cuts the panel.
    state->setToolTip(sKeys);
    sbStatus->AddPanel(QStringLiteral("rows"), 1500);
    sbStatus->AddPanel(QStringLiteral("db"), 3600);
}

// The first showing goes to Form_Load, which shows the window itself when it is ready. Later
// calls, and a hiding before the first showing, pass straight through.
void frmTT::setVisible(bool visible)
{
    if (visible && !m_bLoaded) {
        // Set before the load, since Form_Load processes events and a second request to show must
        // not start it again.
        m_bLoaded = true;
        Form_Load();
        return;
    }
    QMainWindow::setVisible(visible);
}

// Works in two stages. Settings, position, tab, font and groups are set while the window is
// hidden; then it is shown, and the slower lists and the drawing are read with a waiting text in
// the heading.
void frmTT::Form_Load()
{
    // Form_Resize, TabStrip1_Click and mnuViewFont_Click look at this flag and do not store what
    // is only being restored.
    const FlagGuard loading(mbLoad);
    setWindowIcon(ProgramIcon());
    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Технические требования")));
    mnuPopUp->menuAction()->setVisible(false);
    const bool bRights = TTEditRights();
    mnuTextPlace->setEnabled(bRights);
    FavoritesMenuEnabled(bRights);
    lblFindCount->clear();
    WinPosSetFromRegistry();

    const int nTab = TTOptions::LastTab(Settings::GetSetting(QStringLiteral("TTLastTab"), QStringLiteral("1")));
    // With the stored tab already selected there is no change to report, so the handler is called
    // directly to show the right pane.
    if (TabStrip1->SelectedItem() == nTab)
        TabStrip1_Click();
    else
        TabStrip1->SetSelectedItem(nTab);
    // 8, 10 and 12 points are the font items 1 to 3.
    mnuViewFont_Click(TTOptions::FontSize(Settings::GetSetting(QStringLiteral("TtWinFontSize"))) / 2 - 3);
    // Taken after the font item has set the size, so that only the slant changes here.
    QFont editor = txtPoint->font();
    editor.setItalic(cfgFontItalic);
    txtPoint->setFont(editor);
    txtDescrDB->clear();
    for (PictureBox* split : picSplit)
        split->SetBackColor(Colors::Color(Colors::vbButtonFace));

    // Everything the window reads from the database it reads on one
    // opening: a damaged or unreadable file is told once.
    std::optional<clsHalvin::Connection> database;
    // Without a database object there is no connection, and the window still opens.
    if (oHalvin)
        database.emplace(*oHalvin);
    if (!GroupsFill())
        Commun::MsgWarn(QStringLiteral("Нет связи с базой данных технических требований"));
    // The root is there even when GroupsFill fails, as it is added before anything is read.
    TreeNode* root = tvGroupsDB->Node(QStringLiteral("_0"));
    tvGroupsDB->SetSelectedNode(root);
    tvGroupsDB_NodeClick(root);
    OptionsFromSettings();
    // Put in before the window shows, so that it is on the screen during the reading below.
    lblTT->setText(QStringLiteral("ОЖИДАЕМ..."));
    mnuViewWtop_Click();

    QMainWindow::setVisible(true);
    activateWindow();
    // The stored rectangle is the outer one: given again with the frame.
    OuterRectSet();
    const Commun::BusyCursor busy;
    // Lets the window paint itself before the long reading starts.
    QApplication::processEvents();
    // Without a database the table has its fields and no rows, so its shape is the same either
    // way.
    arrDrawWords = oHalvin ? oHalvin->ExtractDrawWords() : Table2D(HalvinTT::DrawWordFieldCount, 0);
    BomItemsListFill();
    TreeStoragesFill();
    TreeDrawingsFill();
    TreeFavoritesFill();
    // The shared connection is given up once the lists are filled; the drawing is read without it.
    database.reset();
    QString sDrawing;
    TTReadFromDrawing(arrRefPoints, true, sDrawing);
    ShowDrawingInCaption(sDrawing);
    PointMoveUpdate();
    StatusPanel* db = sbStatus->Panel(3);
    db->SetText(sDBPanelText);
    db->setToolTip(sDBPanelTip);
}

// Clears the tree, the chooser and the points before it tries to read. A false result therefore
// leaves the root alone in the tree, an empty disabled chooser and no points, never remains of an
// earlier fill.
bool frmTT::GroupsFill()
{
    tvGroupsDB->ClearNodes();
    tvGroupsDB->AddNode(QString(), QStringLiteral("_0"), QStringLiteral("Все"), QStringLiteral("tt"))
        ->SetExpanded(true);
    icGroupsDB->ClearItems();
    icGroupsDB->setEnabled(false);
    arrPointsDB = Table2D(HalvinTT::PointFieldCount, 0);
    if (!oHalvin)
        return false;
    // The groups and the points come from one connection.
    const clsHalvin::Connection conn(*oHalvin);
    if (!conn)
        return false;
    // Whether a group has sub-groups is known only when all nodes are in the tree, so the chooser
    // is filled in a second pass. A group for which no node came back is passed over.
    QList<TreeNode*> groups;
    for (const TTOptions::GroupNode& g : TTOptions::GroupNodes(oHalvin->TTGroups()))
        if (TreeNode* node = tvGroupsDB->AddNode(g.sParentKey, g.sKey, g.sName, TTPoints::IconByGroup(g.sCode)))
            groups.append(node);
    // Only groups without sub-groups hold points: the chooser offers them by
    // their path below the root.
    for (const TreeNode* node : std::as_const(groups)) {
        if (node->Children() > 0)
            continue;
        // The path starts with the root's name: "Все\A\B" becomes "A\B". With no separator indexOf
        // gives -1, and the whole path is kept.
        const QString sPath = node->FullPath();
        icGroupsDB->AddKeyedItem(node->Key(), sPath.mid(sPath.indexOf(u'\\') + 1), node->Image());
    }
    arrPointsDB = oHalvin->TTPointsFromDB(QString());
    return true;
}

// Reads again the tree of drawings and the current drawing. The groups and points of the database
// stay as loaded.
void frmTT::mnuViewRefresh_Click()
{
    const FlagGuard refreshing(bRefreshing);
    QString sTitle;
    {
        // The inner block ends the busy cursor before the caption changes.
        const Commun::BusyCursor busy;
        QApplication::processEvents();
        TreeDrawingsFill();
        TTReadFromDrawing(arrRefPoints, true, sTitle);
    }
    ShowDrawingInCaption(sTitle);
}

// The caption reads name and version, then the drawing's title in brackets, then the CAD program's
// version when there is a connection object for it.
void frmTT::ShowDrawingInCaption(const QString& sTitle)
{
    QString sCaption =
        Commun::CaptionWithVersion(QStringLiteral("Технические требования")) + QStringLiteral("  [") + sTitle + u']';
    if (oTovrin)
        sCaption += oTovrin->SWVersion(QString());
    setWindowTitle(sCaption);
}

// Both menus have the same two favourites commands, so they are switched together.
void frmTT::FavoritesMenuEnabled(bool bEnabled)
{
    for (int i = 0; i < 2; ++i) {
        mnuTextFavorites[i]->setEnabled(bEnabled);
        mnuPointFavor[i]->setEnabled(bEnabled);
    }
}

bool frmTT::TTEditRights() const
{
    return TTOptions::EditRights(bClientSorvek, Settings::GetSetting(QStringLiteral("TTEditLogins")), sUserName);
}

void frmTT::TabStrip1_Click()
{
    const int nTab = TabStrip1->SelectedItem();
    // Must stand in the order of the tabs: the pane at index 0 belongs to tab 1.
    const std::array<QWidget*, 5> panes{tvGroupsDB, tvStorage, tvDrawing, tvFavorDB, lvItems};
    for (size_t i = 0; i < panes.size(); ++i)
        panes[i]->setVisible(int(i) + 1 == nTab);
    // The typical points are found in the whole database.
    constexpr int kTypicalPointsTab = 4;
    if (nTab == kTypicalPointsTab) {
        // GroupsFill adds the root before the groups, which makes it the first node.
        TreeNode* root = tvGroupsDB->Node(1);
        tvGroupsDB->SetSelectedNode(root);
        tvGroupsDB_NodeClick(root);
    }
    // The tab restored during the load is not written back.
    if (!mbLoad)
        Settings::SaveSetting(QStringLiteral("TTLastTab"), QString::number(nTab));
}

void frmTT::cmdExit_Click()
{
    Forms::Unload(this);
}

void frmTT::cmdTitle_Click()
{
    Commun::FormSwitch(QStringLiteral("frmTitle1"), this);
}

void frmTT::mnuHelpAbout_Click()
{
    // Each click makes a new window, which deletes itself when closed.
    auto* about = new frmAbout(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
}

// Moving the window stores nothing by itself, so its last position is saved here.
void frmTT::Form_QueryUnload()
{
    WinPosToRegistry();
}

void frmTT::Form_Unload()
{
    // A window that is already hidden leaves frmEnd alone.
    if (isVisible())
        Forms::Unload(Forms::Find(QStringLiteral("frmEnd")));
}

void frmTT::closeEvent(QCloseEvent* event)
{
    // The window manager's and a posted close come through no connection.
    Events::Trapped([&] {
        // The position is saved first, while the window still has its place on the screen.
        Form_QueryUnload();
        event->accept();
        Form_Unload();
    });
}

bool frmTT::eventFilter(QObject* watched, QEvent* event)
{
    // The key filters come first, and the second is asked only when the first lets the event pass.
    // True ends the event here, so the control never sees that key.
    if (PointListKeyFiltered(watched, event) || PointsDBKeyFiltered(watched, event))
        return true;
    // The client widget's resize is used rather than the window's, because the layout reads the
    // client's size, which is new by now. The event still goes on to the base class.
    if (watched == m_form && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

// The frame's margins become known some time after the showing; each move and resize is a chance
// to notice it and correct the size once.
void frmTT::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    OuterRectOnceFramed();
}

void frmTT::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    OuterRectOnceFramed();
}

void frmTT::changeEvent(QEvent* event)
{
    // The base class handles the change first. Form_Resize does nothing while the window is
    // minimized, so the layout is caught up on the way back.
    QMainWindow::changeEvent(event);
    // Coming back from the task bar keeps the size, so no resize says so.
    if (event->type() == QEvent::WindowStateChange
        && static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized))
        Form_Resize();
}
