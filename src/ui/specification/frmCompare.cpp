// The comparison window's controls, pictures, menus and handlers' wiring,
// its loading, layout and closing.
#include "ui/specification/frmCompare.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "app/Status.h"
#include "app/widgets/FormRegistry.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// All four are twips. The client sizes describe the area below the menu bar, the minimum sizes the
// window as a whole.
constexpr double kCompareClientWidth = 15675;
constexpr double kCompareClientHeight = 8415;
constexpr double kCompareMinWidth = 15800;
constexpr double kCompareMinHeight = 8880;
const QString kComparePanelKey = QStringLiteral("status");

using Twips::Button;
using Twips::Label;
using Twips::Placed;

// Lets each picture be drawn on a 16 by 16 grid whatever its size: at 24 pixels the scale is 1.5,
// so a line at y = 8 lands at 12. The transparent fill comes first because a new pixmap's contents
// are undefined.
QPixmap ComparePicture(int nSize, const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(nSize, nSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(nSize / 16.0, nSize / 16.0);
    paint(p);
    return pixmap;
}

// A table sheet: a coloured heading band over ruled rows.
void CompareTable(QPainter& p, const QColor& head, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    // Half coordinates centre the one-unit pen on whole cells: the frame covers 1 to 2 and 14 to
    // 15 across. The band filled next runs from 2 to 14 and so stays inside it.
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), head);
    p.drawLine(QPointF(5.5, 6), QPointF(5.5, 13));
    for (double y : {8.5, 11.0})
        p.drawLine(QPointF(2, y), QPointF(14, y));
}

void CompareBalloon(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 160), 1.3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 7), 5.5, 5.5);
    // The leader starts about 5.7 from the centre, right at the edge of the circle of radius 5.5,
    // so it does not cross the inside.
    p.drawLine(QPointF(4, 11), QPointF(1.5, 15));
    p.drawLine(QPointF(5.5, 7), QPointF(10.5, 7));
}

// The list's rows and column headers find these pictures by key, so a key changed here has to
// change where it is used too.
void FillCompareImages(ImageList& images)
{
    const QColor ink(60, 60, 60);
    images.Add(QStringLiteral("bomsw0"),
               ComparePicture(16, [&](QPainter& p) { CompareTable(p, QColor(170, 170, 170), QColor(150, 150, 150)); }));
    images.Add(QStringLiteral("bomsw"),
               ComparePicture(16, [&](QPainter& p) { CompareTable(p, QColor(200, 30, 30), ink); }));
    images.Add(QStringLiteral("bomex"),
               ComparePicture(16, [&](QPainter& p) { CompareTable(p, QColor(0, 128, 64), ink); }));
    images.Add(QStringLiteral("balloon"), ComparePicture(16, CompareBalloon));
    images.Add(QStringLiteral("empty"), ComparePicture(16, [](QPainter&) {}));
    images.Add(QStringLiteral("lt"), ComparePicture(16, [&](QPainter& p) {
                   p.setPen(QPen(ink, 1.5));
                   p.drawLine(QPointF(10, 3), QPointF(4, 8));
                   p.drawLine(QPointF(4, 8), QPointF(10, 13));
               }));
}

QFrame* ComparePanel(QWidget* parent, const char* name, double l, double t, double w, double h)
{
    auto* panel = Placed(new QFrame(parent), name, l, t, w, h);
    // Without this the panel would not paint the button background role that Form_Load gives it.
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

// Builds the window without reading any data; that waits for the first showing. The order matters:
// the controls take pictures from ilCompare, and the handlers connect to controls and menu actions
// that must already exist.
frmCompare::frmCompare(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Сравнение спецификаций"));
    setFont(FormsFont(8.25));
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("frmCompareClient"));
    setCentralWidget(m_form);
    FillCompareImages(ilCompare);

    CreateControls();
    CreateMenus();
    ConnectHandlers();

    setMinimumSize(Twips::ToPixels(kCompareMinWidth), Twips::ToPixels(kCompareMinHeight));
    // The width comes out as the minimum, since 15675 is less than 15800. The menu bar's height is
    // added because the client height does not include it.
    resize(std::max(minimumWidth(), Twips::ToPixels(kCompareClientWidth)),
           std::max(minimumHeight(), menuBar()->sizeHint().height() + Twips::ToPixels(kCompareClientHeight)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

frmCompare::~frmCompare()
{
    // The lists draw from the window's image lists while they go: they go
    // before those members do.
    delete m_form;
}

void frmCompare::CreateControls()
{
    QWidget* f = m_form;
    imgIcon[0] = Placed(new QLabel(f), "imgIcon(0)", 180, 180, 240, 240);
    imgIcon[0]->setPixmap(ilCompare.Picture(QStringLiteral("bomex")));
    imgIcon[1] = Placed(new QLabel(f), "imgIcon(1)", 120, 480, 360, 360);
    // Drawn at the label's own size of 360 twips instead of being taken from the image list, whose
    // pictures are 16 pixels.
    imgIcon[1]->setPixmap(ComparePicture(
        Twips::ToPixels(360), [](QPainter& p) { CompareTable(p, QColor(200, 30, 30), QColor(60, 60, 60)); }));
    lblDocName[0] = Label(f, "lblDocName(0)", QStringLiteral("Документ Ex"), 480, 120, 15375, 375);
    lblDocName[1] = Label(f, "lblDocName(1)", QStringLiteral("Документ Sw"), 480, 480, 15405, 375);
    lblDiffCount = Label(f, "lblDiffCount", QStringLiteral("Различающихся записей — 0"), 90, 900, 15795, 375);
    // Plain text keeps a document name with markup characters in it from being shown as rich text.
    for (QLabel* label : {lblDocName[0], lblDocName[1], lblDiffCount})
        label->setTextFormat(Qt::PlainText);

    lvCompare = Placed(new ListView(f), "lvCompare", 60, 1440, 15555, 5235);
    lvCompare->SetSmallIcons(&ilCompare);
    lvCompare->SetColumnHeaderIcons(&ilCompare);
    // The columns come from the shared table, in its order. Keys that begin with "koli" are
    // centred, the others are left-aligned.
    for (const Compare::Column& c : Compare::kColumns) {
        const QString sKey = QString::fromLatin1(c.key);
        const bool bKoli = sKey.startsWith(QStringLiteral("koli"));
        lvCompare->AddColumnHeader(sKey, QString::fromUtf8(c.caption), c.width,
                                   bKoli ? Qt::AlignHCenter : Qt::AlignLeft, QString::fromLatin1(c.icon));
    }
    // The rows are ordered by this column's text although it is not shown. It can be looked up
    // only after the loop above has added the columns.
    lvCompare->setColumnHidden(lvCompare->ColumnIndex(QStringLiteral("sort")), true);
    lvCompare->setSelectionMode(QAbstractItemView::SingleSelection);
    // Its pop-up acts on the row pressed, as the system's lists do.
    lvCompare->SetRightPressSelects(true);
    lvCompare->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCompare->setRootIsDecorated(false);
    lvCompare->setAllColumnsShowFocus(true);
    lvCompare->SetSortKey(lvCompare->ColumnIndex(QStringLiteral("sort")));
    lvCompare->SetSorted(true);

    picPrevNext = ComparePanel(f, "picPrevNext", 60, 6780, 9855, 1095);
    cmdDiffPrev = Button(picPrevNext, "cmdDiffPrev", QStringLiteral("&Предыдущее отличие"), 60, 120, 3075, 435);
    cmdDiffNext = Button(picPrevNext, "cmdDiffNext", QStringLiteral("&Следующее отличие"), 60, 600, 3075, 435);
    cmdFindBalloons = Button(picPrevNext, "cmdFindBalloons", QStringLiteral("Проверить простановку\nномеров позиций"),
                             3420, 120, 3015, 915);
    cmdCount = Button(picPrevNext, "cmdCount", QStringLiteral("Количество\nMS Excel <-- SW"), 6720, 120, 3015, 915);
    cmdCount->setEnabled(false);
    picButtons = ComparePanel(f, "picButtons", 10140, 6780, 5415, 1095);
    cmdUpdate = Button(picButtons, "cmdUpdate", QStringLiteral("&Обновить"), 120, 120, 2895, 915);
    cmdExit = Button(picButtons, "cmdExit", QStringLiteral("Закр&ыть"), 3840, 120, 1515, 915);
    // Enter belongs to the update button through a shortcut, so a focused button must not claim
    // it.
    for (QPushButton* b : {cmdDiffPrev, cmdDiffNext, cmdFindBalloons, cmdCount, cmdUpdate, cmdExit})
        b->setAutoDefault(false);

    stBar = new StatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->AddPanel(kComparePanelKey);
    // Form_Resize counts this height when it shares out the space below the list.
    stBar->setFixedHeight(Twips::ToPixels(435));
    setStatusBar(stBar);
}

void frmCompare::CreateMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("&Закрыть"));
    mnuView = menuBar()->addMenu(QStringLiteral("&Вид"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewPrev = mnuView->addAction(QStringLiteral("&Предыдущее отличие"));
    mnuViewPrev->setShortcut(Qt::Key_F1);
    mnuViewNext = mnuView->addAction(QStringLiteral("&Следующее отличие"));
    mnuViewNext->setShortcut(Qt::Key_F2);
    mnuViewSepa = mnuView->addSeparator();
    mnuViewUpdate = mnuView->addAction(QStringLiteral("&Обновить"));
    mnuViewUpdate->setShortcut(Qt::Key_F5);
    // The list's pop-up; never on the menu bar.
    mnuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    const char* copies[] = {"Копировать Ex", "Копировать Sw", "Копировать Ex Sw"};
    // The index here is the one mnuCopy_Click receives, so the order of the captions decides what
    // each item does.
    for (int i = 0; i < 3; ++i)
        mnuCopy[i] = mnuPopUp->addAction(QString::fromUtf8(copies[i]));
    // Slot 0 is the separator and slot 1 the command, which is why only mnuCount[1] is enabled,
    // disabled or connected.
    mnuCount[0] = mnuPopUp->addSeparator();
    mnuCount[1] = mnuPopUp->addAction(QStringLiteral("Количество Excel <-- SW"));
    mnuCount[1]->setEnabled(false);
    for (QAction* a : {mnuFileExit, mnuViewPrev, mnuViewNext, mnuViewSepa, mnuViewUpdate, mnuCopy[0], mnuCopy[1],
                       mnuCopy[2], mnuCount[0], mnuCount[1]})
        a->setShortcutContext(Qt::WindowShortcut);
}

// Buttons and their menu counterparts run the same methods, so a change of behaviour belongs in
// the method and not in one of the connections.
void frmCompare::ConnectHandlers()
{
    Events::Connect(cmdDiffPrev, &QPushButton::clicked, this, [this] { DiffGoTo(-1); });
    Events::Connect(mnuViewPrev, &QAction::triggered, this, [this] { DiffGoTo(-1); });
    Events::Connect(cmdDiffNext, &QPushButton::clicked, this, [this] { DiffGoTo(1); });
    Events::Connect(mnuViewNext, &QAction::triggered, this, [this] { DiffGoTo(1); });
    Events::Connect(cmdUpdate, &QPushButton::clicked, this, [this] { CompareBomWithSpec(true); });
    Events::Connect(mnuViewUpdate, &QAction::triggered, this, [this] { CompareBomWithSpec(true); });
    Events::Connect(cmdFindBalloons, &QPushButton::clicked, this, &frmCompare::cmdFindBalloons_Click);
    Events::Connect(cmdCount, &QPushButton::clicked, this, &frmCompare::cmdCount_Click);
    Events::Connect(mnuCount[1], &QAction::triggered, this, &frmCompare::cmdCount_Click);
    for (int i = 0; i < 3; ++i)
        Events::Connect(mnuCopy[i], &QAction::triggered, this, [this, i] { mnuCopy_Click(i); });
    Events::Connect(cmdExit, &QPushButton::clicked, this, &frmCompare::cmdExit_Click);
    Events::Connect(mnuFileExit, &QAction::triggered, this, &frmCompare::cmdExit_Click);
    // Enter is the update button's, Esc the close button's, wherever the focus is.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, cmdUpdate, &QPushButton::click);
    // The keys go through click, so they do nothing while the button is disabled.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdExit, &QPushButton::click);
    // A plain click prepares the row's commands just as the pop-up does; the result matters only
    // to the pop-up.
    Events::Connect(lvCompare, &ListView::ItemClick, this, [this] { PopUpPrepare(); });
    Events::Connect(lvCompare, &ListView::MouseUp, this, [this](int button) { lvCompare_MouseUp(button); });
    Events::Connect(lvCompare, &ListView::GotFocus, this, &frmCompare::lvCompare_GotFocus);
}

// The window is shown before it loads. The flag is set before Form_Load, so a showing that happens
// during loading does not start a second one. Later showings of the same object keep the list as
// it was.
void frmCompare::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    if (visible && !m_bLoaded) {
        m_bLoaded = true;
        Form_Load();
    }
}

void frmCompare::Form_Load()
{
    for (QFrame* panel : {picPrevNext, picButtons})
        panel->setBackgroundRole(QPalette::Button);
    lblDocName[0]->clear();
    lblDocName[1]->clear();
    Commun::DoEventsCancel();
    // The order has to match Compare::SubItem, because m_col is indexed by it. The lookup comes
    // before the first comparison, which needs these columns to fill the list.
    const char* keys[Compare::SubCount] = {"obnaex", "koliex", "obnasw", "kolisw", "sort"};
    for (int i = 0; i < Compare::SubCount; ++i)
        m_col[i] = lvCompare->SubItemIndex(QString::fromLatin1(keys[i]));
    cmdCount->setText(QStringLiteral("Количество\nMS Excel <-- SW"));
    CompareBomWithSpec(true);
}

void frmCompare::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Fits the list to the window and puts both button panels directly under it. The labels are set
// even when the window is minimized; the list and the panels are not.
void frmCompare::Form_Resize()
{
    // The minimum size holds a normal window at 15800 x 8880 twips.
    const double dWidth = Twips::Width(this);
    // Leaves the same margin on the right as on the left: a window of 15800 and a label at 480
    // give a width of 14840.
    for (QLabel* label : {lblDocName[0], lblDocName[1], lblDiffCount})
        Twips::SetWidth(label, dWidth - 2 * Twips::Left(label));
    if (isMinimized())
        return;
    // The status bar lies outside m_form, so its height is added to get the whole area below the
    // menu bar.
    const double dInnerHeight = Twips::Height(m_form) + Twips::Height(stBar);
    const double dLeft = Twips::Left(lvCompare);
    // With the list at 60 this leaves 60 on the left and 120 on the right.
    Twips::SetWidth(lvCompare, Twips::Width(m_form) - 3 * dLeft);
    // Keeps room for the panels and the status bar plus a tenth: 1.1 * (435 + 1095) = 1683. An
    // inner height of 8415 gives the list 8415 - 1440 - 1683 = 5292, and the panels then end 153
    // above the status bar. The lower bound stops a small window from giving a negative height.
    Twips::SetHeight(lvCompare, std::max(0.0, dInnerHeight - Twips::Top(lvCompare)
                                                  - 1.1 * (Twips::Height(stBar) + Twips::Height(picButtons))));
    const double dBottom = Twips::Top(lvCompare) + Twips::Height(lvCompare);
    // Lines up the right edge of this panel with the right edge of the list; the other panel keeps
    // its left position.
    Twips::SetLeft(picButtons, dLeft + Twips::Width(lvCompare) - Twips::Width(picButtons));
    Twips::SetTop(picButtons, dBottom);
    Twips::SetTop(picPrevNext, dBottom);
}

void frmCompare::cmdExit_Click()
{
    close();
}

// Hides this window before bringing the tools window back. That window is only looked up, not
// loaded, so closing works without it as well.
void frmCompare::closeEvent(QCloseEvent* event)
{
    hide();
    if (QWidget* misc = Forms::Find(QStringLiteral("frmMiscSW")))
        misc->setVisible(true);
    event->accept();
}

// The key must be the one CreateControls added, as callers use the result without a check.
StatusPanel* frmCompare::Panel() const
{
    return stBar->Panel(kComparePanelKey);
}

void frmCompare::lvCompare_MouseUp(int Button)
{
    // Button 2 is the right one. The press has already selected the row, so the commands are
    // prepared for the row under the pointer, and no menu opens when there is nothing to offer.
    if (Button == 2 && PopUpPrepare())
        mnuPopUp->popup(QCursor::pos());
}

// Returning to the list clears the text and picture left in the status panel by an earlier
// command.
void frmCompare::lvCompare_GotFocus()
{
    Panel()->SetText(QString());
    Panel()->ClearPicture();
}
