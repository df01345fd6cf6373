// The scale window's controls, menus and handlers' wiring, its load and the
// commands of its menus.
#include "ui/scale/frmScaleSW.h"

#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/scale/ScaleChoice.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/UserManual.h"
#include "cad/clsTovrin.h"
#include "ui/scale/ScaleImages.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// The client area of a window 13065 x 7110 twips outside.
constexpr double kScaleClientWidth = 12975;
// The status bar starts at 6165 and is 285 high, so it ends exactly at 6450; the numbers must
// change together.
constexpr double kScaleClientHeight = 6450;
// The colours of the two lists also reach the ratio boxes and the standard list, because
// ModeColors copies the back colour of the list in use.
constexpr qint64 kSheetsBackColor = 0x00FFFFC0;
constexpr qint64 kViewsBackColor = 0x00C0FFFF;

using Twips::Placed;

QFont ScaleFont(const QFont& fallback, double dPoints, bool bBold)
{
    QFont font = FormsFont(dPoints, fallback);
    // Set in both cases, so a bold fallback font does not make plain text bold.
    font.setBold(bBold);
    return font;
}

// A ratio box: locked, centred, bold; the bars and the code write it.
QLineEdit* RatioBox(QWidget* parent, const char* name, const QString& sText, double l, double w)
{
    auto* box = Placed(new QLineEdit(sText, parent), name, l, 0, w, 375);
    // Read-only stops typing but not setText, so the change handlers still run when ShowRatio or
    // BarChange writes.
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(ScaleFont(parent->font(), 9.75, true));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// A bar under a ratio box: the upper arrow raises the term.
VScrollBar* RatioBar(QWidget* parent, const char* name, double l)
{
    auto* bar = Placed(new VScrollBar(parent), name, l, 420, 330, 2340);
    // Min takes the greater limit and Max the smaller: Min is the upper end of the bar, so moving
    // up raises the value.
    bar->SetMin(ScaleChoice::kBarMax);
    bar->SetMax(ScaleChoice::kBarMin);
    // Set before ConnectHandlers has run, so this does not reach BarChange, which needs both bars
    // and boxes.
    bar->SetValue(1);
    bar->SetSmallChange(1);
    bar->SetLargeChange(1);
    return bar;
}

} // namespace

frmScaleSW::frmScaleSW(QWidget* parent) : ToolWindow(parent, QStringLiteral("frmScaleSW"), QStringLiteral("Масштаб"))
{
    setWindowIcon(ScaleImages::WindowIcon());
    // Set before the controls are made, since they inherit it and ScaleFont takes font() as its
    // fallback.
    setFont(ScaleFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), 8.25, false));
    ScaleImages::FillViews(ilViews);

    // The order matters: CreateLists makes the status bar whose panel CreateMenus hands to the
    // exports, and ConnectHandlers needs the controls and the update action to exist. Wired last,
    // the handlers do not run for the starting values.
    CreateLists();
    CreateScaleFrame();
    CreateMenus();
    ConnectHandlers();

    FixClientSize(kScaleClientWidth, kScaleClientHeight);
    CentreOnScreen();
}

frmScaleSW::~frmScaleSW()
{
    // The lists draw from the window's image lists while they go: they go
    // before those members do.
    delete m_form;
}

void frmScaleSW::CreateLists()
{
    // The controls hang on m_form, so deleting it in the destructor takes the lists away while
    // ilViews still exists.
    QWidget* f = m_form;
    // This text stands until ListsFromScales writes the drawing's name, since Form_Load shows the
    // window before the table is read.
    txtDrawName = Placed(new QLineEdit(QStringLiteral("ОЖИДАЕМ..."), f), "txtDrawName", 120, 60, 12735, 300);
    txtDrawName->setFrame(false);
    txtDrawName->setReadOnly(true);
    txtDrawName->setAlignment(Qt::AlignCenter);
    txtDrawName->setFont(ScaleFont(font(), 8.25, true));
    SetBackColor(txtDrawName, Colors::Color(Colors::vbButtonFace));

    struct Column {
        const char* key;
        const char* caption;
        double width;
        Qt::Alignment align;
    };
    // Both lists differ only in name, place, colour and columns; top, height, icons and selection
    // rules are shared here.
    const auto makeList = [f, this](const char* name, double l, double w, qint64 back,
                                    std::initializer_list<Column> columns) {
        auto* list = Placed(new ListView(f), name, l, 420, w, 5220);
        for (const Column& c : columns)
            list->AddColumnHeader(QString::fromLatin1(c.key), QString::fromLatin1(c.caption), c.width, c.align);
        // The list gets the address of the member, so ilViews must outlive it.
        list->SetSmallIcons(&ilViews);
        list->SetBackColor(Colors::Color(back));
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        // A starting state for lvViews, which lvSheets_ItemClick changes through SetMultiSelect
        // with each sheet chosen.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    };
    // The visible columns take 1600 + 1400 = 3000 of the 3300 twips. Num and Den have no width and
    // only carry the terms for the handlers.
    lvSheets = makeList("lvSheets", 120, 3300, kSheetsBackColor,
                        {{"SheetName", "Sheet", 1600, Qt::AlignLeft},
                         {"SheetScale", "Scale", 1400, Qt::AlignHCenter},
                         {"Num", "Num", 0, Qt::AlignLeft},
                         {"Den", "Den", 0, Qt::AlignLeft}});
    // The visible columns take 3420 + 650 + 1100 = 5170 of the 5460 twips. SheetName is hidden
    // here but read by SelectedViews, which passes it on with each view.
    lvViews = makeList("lvViews", 3540, 5460, kViewsBackColor,
                       {{"ViewName", "View", 3420, Qt::AlignLeft},
                        {"ViewLabel", "Label", 650, Qt::AlignLeft},
                        {"ViewScale", "Scale", 1100, Qt::AlignLeft},
                        {"Num", "Num", 0, Qt::AlignLeft},
                        {"Den", "Den", 0, Qt::AlignLeft},
                        {"SheetName", "Sheet", 0, Qt::AlignLeft}});

    cmdUpdate = Twips::Button(f, "cmdUpdate", QStringLiteral("О&бновить   F5"), 120, 5760, 1815, 375);
    cmdAplay = Twips::Button(f, "cmdAplay", QStringLiteral("&Принять"), 11040, 5760, 1815, 375);
    // Drawn in its own colour, which tells a ratio waiting to be applied.
    cmdAplay->setAutoFillBackground(true);
    // In a dialog Enter can press an auto-default button, which here would start a refresh or an
    // apply unasked.
    for (QPushButton* b : {cmdUpdate, cmdAplay})
        b->setAutoDefault(false);
    Placed(AddStatusBar(f), "sbStatus", 0, 6165, kScaleClientWidth, 285);
}

void frmScaleSW::CreateScaleFrame()
{
    fraScale = Placed(new QGroupBox(QStringLiteral("Выбор масштаба"), m_form), "fraScale", 9120, 360, 3735, 5280);
    QWidget* g = fraScale;
    lstBaseScale = Placed(new QListWidget(g), "lstBaseScale", 120, 300, 1335, 3960);
    lstBaseScale->setFont(ScaleFont(font(), 8.25, true));
    lstBaseScale->setToolTip(QStringLiteral("Основные масштабы"));
    lstBaseScale->addItems(ScaleChoice::StandardScales());
    // Empty means that a selection comes from the user; RatioShown sets "1" around its own and
    // puts the empty text back.
    lstBaseScale->setProperty("Tag", QString());

    lblName = Twips::Label(g, "lblName", QString(), 1560, 300, 2055, 1035);
    lblName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // SetName puts each sheet or view on a line of its own, and long names wrap within the width.
    lblName->setWordWrap(true);

    picCustomScale = Placed(new QWidget(g), "picCustomScale", 1560, 1380, 2055, 2820);
    // The three boxes meet edge to edge: 0 + 795, 795 + 465 and 1260 + 795, which ends at 2055,
    // the width of picCustomScale.
    txtNum = RatioBox(picCustomScale, "txtNum", QStringLiteral("1"), 0, 795);
    txtColon = RatioBox(picCustomScale, "txtColon", QStringLiteral(":"), 795, 465);
    txtColon->setFrame(false);
    SetBackColor(txtColon, Colors::Color(Colors::vbButtonFace));
    txtDen = RatioBox(picCustomScale, "txtDen", QStringLiteral("1"), 1260, 795);
    // Each bar is centred under its box: (795 - 330) / 2 gives 232, and 1260 + 232 gives 1492 for
    // the second.
    scrNum = RatioBar(picCustomScale, "scrNum", 232);
    scrDen = RatioBar(picCustomScale, "scrDen", 1492);

    // Agrees with the "1" and "1" the boxes start with; the first RatioShown replaces it with the
    // brackets of the mode.
    lblScale = Twips::Label(g, "lblScale", QStringLiteral("(1 : 1)"), 120, 4320, 3495, 615);
    lblScale->setAlignment(Qt::AlignCenter);
    lblScale->setFont(ScaleFont(font(), 24, true));
}

void frmScaleSW::CreateMenus()
{
    AddMenuBar({.sExit = QStringLiteral("&Выход     Alt+F4"),
                .sOnTop = QStringLiteral("Повер&х всех окон"),
                .sOptions = QStringLiteral("П&араметры..."),
                .sManual = QStringLiteral("&Руководоство пользователя"),
                .sAbout = QStringLiteral("О &программе ..."),
                .viewItemsAfter = [this](QMenu* view) {
                    // ConnectHandlers uses mnuViewUpdate right after CreateMenus, so this callback
                    // has to have run by then.
                    mnuViewUpdate = AddRefreshItem(view, "mnuViewUpdate", &mnuViewSepa);
                }});
    AddToolSwitches(ToolMenus::Tool::Scale, "Ра&зное");
    // sbStatus comes from CreateLists, which must therefore run first.
    AddExports(QStringLiteral("&PDF"), sbStatus->Panel(1));
}

void frmScaleSW::ConnectHandlers()
{
    Events::Connect(mnuViewUpdate, &QAction::triggered, this, &frmScaleSW::mnuViewUpdate_Click);

    Events::Connect(lvSheets, &ListView::ItemClick, this, &frmScaleSW::lvSheets_ItemClick);
    Events::Connect(lvViews, &ListView::ItemClick, this, &frmScaleSW::lvViews_ItemClick);
    // A row the code selects runs it too; the code's own selection is kept
    // out by the list's tag.
    Events::Connect(lstBaseScale, &QListWidget::itemSelectionChanged, this, &frmScaleSW::lstBaseScale_Click);
    Events::Connect(lstBaseScale, &QListWidget::itemDoubleClicked, this, &frmScaleSW::lstBaseScale_DblClick);
    Events::Connect(scrNum, &VScrollBar::Change, this, &frmScaleSW::scrNum_Change);
    Events::Connect(scrDen, &VScrollBar::Change, this, &frmScaleSW::scrDen_Change);
    // The user cannot type in the boxes, so these handlers answer to texts set by the code.
    Events::OnChange(txtNum, [this] { txtNum_Change(); });
    Events::OnChange(txtDen, [this] { txtDen_Change(); });
    Events::Connect(cmdUpdate, &QPushButton::clicked, this, &frmScaleSW::cmdUpdate_Click);
    Events::Connect(cmdAplay, &QPushButton::clicked, this, &frmScaleSW::cmdAplay_Click);
}

void frmScaleSW::Form_Load()
{
    // IsLoading reports true until this method returns, so also during the first GetScales.
    const FlagGuard loading(bFormLoading);
    QString sCaption = Commun::CaptionWithVersion(QStringLiteral("Масштаб"));
    if (oTovrin)
        sCaption += oTovrin->SWVersion(QString());
    setWindowTitle(sCaption);
    mnuViewWtop_Click();
    // Shown before the table is read, so the window is already visible while the drawing is
    // queried or a message appears.
    show();
    GetScales(QString());
}

void frmScaleSW::mnuViewUpdate_Click()
{
    GetScales(QString());
}
