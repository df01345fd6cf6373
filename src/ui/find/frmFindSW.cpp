// The find window's frames, bottom row, menus, its sizes, load and count of
// the active drawing's objects, and the commands of its menus.
#include "ui/find/frmFindSW.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "app/widgets/RecentList.h"
#include "cad/clsTovrin.h"
#include "ui/find/FindHistoryCombo.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// The two outer sizes; the client area is what the border, caption and
// menu bar leave of them.
constexpr double kFindSmallWidth = 7680;
// The small height is chosen with the constants below: 6120 - 1020 leaves a client height of 5100,
// and the status bar of 300 then starts at 4800, exactly where the bottom row begins. Changing one
// of them shows part of that row or hides part of the frames.
constexpr double kFindSmallHeight = 6120;
constexpr double kFindLargeWidth = frmFindSW::kLargeWidth;
// Leaves a client height of 6435 with the status bar at 6135, below the bottom row, whose last
// controls end at about 5700.
constexpr double kFindLargeHeight = 7455;
constexpr double kFindBorderWidth = 90;
constexpr double kFindChromeHeight = 1020;
constexpr double kFindStatusHeight = 300;
// Where the folder column and the bottom row begin.
constexpr double kFindPathLeft = 7580;
constexpr double kFindBottomTop = 4800;

using Twips::Placed;

QGroupBox* FindFrame(QWidget* parent, const char* name, const QString& sCaption, double l, double t, double w, double h)
{
    return Placed(new QGroupBox(sCaption, parent), name, l, t, w, h);
}

} // namespace

// The order matters. CreateColumns makes the frames the next steps fill, CreateBottomRow makes the
// status bar that CreateMenus hands on, and the handlers are connected last, so that setting the
// first values sets off nothing. The window is sized before it is centred.
frmFindSW::frmFindSW(QWidget* parent)
    : ToolWindow(parent, QStringLiteral("frmFindSW"), QStringLiteral("Найти и заменить"))
{
    setFont(FormsFont(8.25));

    CreateColumns();
    CreateChoices();
    CreateFolderColumn();
    CreateBottomRow();
    CreateMenus();
    ConnectHandlers();
    ConnectChoices();
    ConnectFolderColumn();
    ConnectRun();

    mnArrCount = FindChoice::Counts(3, FindKindNumbers{});
    SetFormSize(kFindSmallWidth, kFindSmallHeight);
    // The small size is narrower than the bar's menus.
    MenuItems::FitBar(menuBar(), width());
    CentreOnScreen();
}

// Left to Qt, the child form would be deleted by the base class, after this class's members are
// already gone.
frmFindSW::~frmFindSW()
{
    // The drawing list draws from imlFiles while it goes: it goes first.
    delete m_form;
}

void frmFindSW::CreateColumns()
{
    QWidget* f = m_form;
    fraPlace = FindFrame(f, "fraPlace", QStringLiteral("&Активный (текущий) чертеж: "), 60, 0, 3720, 4740);
    fraFind = FindFrame(f, "fraFind", QString(), 3840, 0, 3690, 1440);
    fraParam = FindFrame(f, "fraParam", QStringLiteral("&Параметры поиска: "), 3840, 1470, 3690, 810);
    fraOptions = FindFrame(f, "fraOptions", QStringLiteral("Оп&ции поиска: "), 3840, 2310, 3690, 810);
    // Never enabled: nothing searches references.
    fraFindRefs = FindFrame(f, "fraFindRefs", QStringLiteral("Найти &ссылки"), 3840, 3150, 3690, 810);
    const char* refCaptions[] = {"На пункты ТТ", "На виды", "На базы", "На поверхн."};
    // Two columns by two rows: box 3 gets left 120 + 1800 = 1920 and top 240 + 255 = 495.
    for (int i = 0; i < 4; ++i)
        Twips::Check(fraFindRefs, "chkFindRefs", QString::fromUtf8(refCaptions[i]), 120 + (i % 2) * 1800,
                     240 + (i / 2) * 255, 1740, 255);
    fraFindRefs->setEnabled(false);

    picButtons = Placed(new QWidget(f), "picButtons", 3840, 4020, 3690, 720);
    picButtons->setAutoFillBackground(true);
    SetBackColor(picButtons, Colors::Color(Colors::vbButtonFace));
    // The three start buttons share one object name and are told apart by index: 0 finds, 1
    // replaces, and 2, made in CreateBottomRow, runs the export. Looking one up by name is
    // therefore ambiguous.
    cmdStart[0] = Twips::Button(picButtons, "cmdStart", QStringLiteral("На&йти"), 0, 0, 1170, 375);
    cmdStart[1] = Twips::Button(picButtons, "cmdStart", QStringLiteral("Замен&ить"), 1230, 0, 1170, 375);
    cmdExit = Twips::Button(picButtons, "cmdExit", QStringLiteral("Вы&ход"), 2460, 0, 1170, 375);
    cmdStart[0]->setDefault(true);
    lblReport = Twips::Label(picButtons, "lblReport", QString(), 0, 405, 2400, 315);
    lblReport->setWordWrap(true);
    QFont bold = lblReport->font();
    bold.setBold(true);
    lblReport->setFont(bold);
    // Placed on the form and not in picButtons, so that it stays usable while a count has the
    // groups disabled.
    cmdSkip = Twips::Button(f, "cmdSkip", QStringLiteral("Проп&устить"), 6300, 4440, 1230, 300);
    cmdSkip->hide();
    cmdMore = Twips::Button(f, "cmdMore", QStringLiteral(">>"), 6300, 4440, 1230, 300);

    // The folder column; its filters and list lie over the frame, not in it.
    fraPath = FindFrame(f, "fraPath", QString(), kFindPathLeft, 0, 14610 - kFindPathLeft - 60, 4740);
}

void frmFindSW::CreateBottomRow()
{
    QWidget* f = m_form;
    const double T = kFindBottomTop + 60;
    // One label and printer box for each sheet size from A0 to A4, 2220 apart: the last pair
    // starts at 60 + 4 * 2220 = 8940.
    for (int i = 0; i < 5; ++i) {
        const double L = 60 + i * 2220;
        lblSize[i] = Twips::Label(f, "lblSize", QStringLiteral("A") + QString::number(i), L, T + 45, 300, 255);
        cboPrinter[i] = Placed(new QComboBox(f), "cboPrinter", L + 330, T, 1830, 315);
    }
    const double T2 = T + 480;
    chkToPdf =
        Twips::Check(f, "chkToPdf", QStringLiteral("PDF"), 60, T2, 900, 315, QStringLiteral("Экспортировать в PDF"));
    chkOpenPDF = Twips::Check(f, "chkOpenPDF", QStringLiteral("Открывать PDF"), 1020, T2, 1800, 315);
    lblPdfCount = Twips::Label(f, "lblPdfCount", QStringLiteral("0"), 2880, T2 + 45, 900, 255);
    chkToPrint = Twips::Check(f, "chkToPrint", QStringLiteral("Печать"), 3840, T2, 1080, 315,
                              QStringLiteral("Выводить на принтер"));
    lblPrintCount = Twips::Label(f, "lblPrintCount", QStringLiteral("0"), 4980, T2 + 45, 900, 255);
    const struct {
        QCheckBox** box;
        QLabel** label;
        const char* boxName;
        const char* labelName;
        const char* caption;
    } exports[] = {{&Check5, &Label4, "Check5", "Label4", "STEP"},
                   {&Check6, &Label5, "Check6", "Label5", "DWG"},
                   {&Check7, &Label6, "Check7", "Label6", "DXF"}};
    // Each pair moves on by 1380, so the boxes stand at 6000, 7380 and 8760.
    double L = 6000;
    for (const auto& e : exports) {
        *e.box = Twips::Check(f, e.boxName, QString::fromLatin1(e.caption), L, T2, 840, 315);
        *e.label = Twips::Label(f, e.labelName, QStringLiteral("0"), L + 870, T2 + 45, 450, 255);
        L += 1380;
    }
    // Shown and never enabled: a run neither prints nor makes these files.
    for (QWidget* w : std::initializer_list<QWidget*>{chkToPrint, Check5, Check6, Check7, Label4, Label5, Label6})
        w->setEnabled(false);
    cmdStopToPDF = Twips::Button(f, "cmdStopToPDF", QStringLiteral("Прерват&ь"), 11160, T2 - 15, 1620, 375);
    cmdStopToPDF->hide();
    cmdStart[2] = Twips::Button(f, "cmdStart", QStringLiteral("В&ыполнить"), 12900, T2 - 15, 1620, 375);
    // Stays off until Form_Load has filled the printers and made the first count.
    cmdStart[2]->setEnabled(false);
    // In a Qt dialog an auto-default button takes over Enter when it gets the focus. Turning this
    // off for the others leaves Enter with the find button.
    for (QPushButton* b : {cmdStart[0], cmdStart[1], cmdStart[2], cmdExit, cmdSkip, cmdMore, cmdStopToPDF})
        b->setAutoDefault(b == cmdStart[0]);

    // Position and width are zero here because SetFormSize sets them for each size of the form.
    Placed(AddStatusBar(f), "sbStatus", 0, 0, 0, kFindStatusHeight);
    // In the small size it covers the bottom row.
    sbStatus->setAutoFillBackground(true);
}

// Must follow CreateBottomRow, because the exports get a panel of the status bar.
void frmFindSW::CreateMenus()
{
    using MenuItems::Item;
    using MenuItems::Menu;
    // The refresh item is made inside this callback, and ConnectHandlers later needs mnuViewUpdate
    // to be set.
    AddMenuBar({.sExit = QStringLiteral("Выход"),
                .viewItemsAfter = [this](QMenu* view) { mnuViewUpdate = AddRefreshItem(view, "mnuViewUpdate"); }});
    AddToolSwitches(ToolMenus::Tool::Find, "Ра&зное");
    AddExports(QStringLiteral("&PDF"), sbStatus->Panel(1));
    // The drawing list's pop-up; it is not a menu of the bar to the user.
    popFoles = Menu(menuBar(), "popFoles", QStringLiteral("popFoles"));
    popFilesChecked[0] = Item(popFoles, "popFilesChecked", QStringLiteral("Отметить обозначения &из буфера обмена"));
    popFilesChecked[1] = Item(popFoles, "popFilesChecked", QStringLiteral("Отметить обозначения &не из буфера обмена"));
    // Hiding the menu's action keeps it off the bar, while the menu itself can still be opened
    // over the list.
    popFoles->menuAction()->setVisible(false);
}

void frmFindSW::ConnectHandlers()
{
    Events::Connect(mnuViewUpdate, &QAction::triggered, this, &frmFindSW::mnuViewUpdate_Click);
    Events::Connect(cmdMore, &QPushButton::clicked, this, &frmFindSW::cmdMore_Click);
    Events::Connect(cmdSkip, &QPushButton::clicked, this, &frmFindSW::cmdSkip_Click);
}

// Takes the outer size in twips, sets the client area to what border and chrome leave, and moves
// the window so that it grows or shrinks about its centre. The first call finds a width of 0 and
// does not move the window; the constructor centres it afterwards.
void frmFindSW::SetFormSize(double dWidth, double dHeight)
{
    const bool bPlaced = m_dFormWidth > 0;
    const QSize oldSize(Twips::ToPixels(m_dFormWidth), Twips::ToPixels(m_dFormHeight));
    const QSize newSize(Twips::ToPixels(dWidth), Twips::ToPixels(dHeight));
    // Worked out before the resize, since it needs the place of the window at its old size.
    const QPoint at = FindChoice::CentredTopLeft(frameGeometry().topLeft(), oldSize, newSize);
    m_dFormWidth = dWidth;
    m_dFormHeight = dHeight;
    const double dClientHeight = dHeight - kFindChromeHeight;
    Twips::Move(sbStatus, 0, dClientHeight - kFindStatusHeight, dWidth - kFindBorderWidth, kFindStatusHeight);
    // Raised so that in the small size it lies over the bottom row, whose controls stay visible
    // underneath.
    sbStatus->raise();
    FixClientSize(dWidth - kFindBorderWidth, dClientHeight);
    if (bPlaced)
        move(at);
}

void frmFindSW::SetStatus(const QString& sText)
{
    sbStatus->Panel(1)->SetText(sText);
}

void frmFindSW::Form_Load()
{
    // While the flag is set, CountObjects does not look for a sheet choice made earlier and starts
    // from the first one.
    const FlagGuard loading(mbLoading);
    SetFormSize(kFindSmallWidth, kFindSmallHeight);
    // The width is taken from the list as it really is in pixels and turned back into twips; the
    // 80 taken off are the same margin as at creation.
    lvFiles->SetColumnWidth(0, Twips::FromPixels(lvFiles->width()) - 80);
    QCoreApplication::processEvents();
    FillPrinters();
    CommunQuorelKelumTovrin::RecentListLoad(cbFind[0], QStringLiteral("FindFind"));
    CommunQuorelKelumTovrin::RecentListLoad(cbFind[1], QStringLiteral("FindReplace"));
    mnuViewWtop_Click();
    CountObjects();
    cmdStart[2]->setEnabled(true);
    cmdSkip->hide();
}

// Clears the old counts, counts the active drawing's objects and shows the result for the chosen
// sheets. The frames are disabled throughout and enabled again at the end, whether the count
// finished, was skipped or found no drawing.
void frmFindSW::CountObjects()
{
    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Найти и заменить")));
    fraPath->setFlat(true);
    SetBackColor(picButtons, Colors::Color(Colors::vbButtonFace));
    ControlsEnabled(false);
    lblCurr->clear();
    lblAll->clear();
    lblAll->setToolTip(QString());
    // The captions go back to their plain text first, so a skipped count leaves no old numbers
    // behind.
    for (QCheckBox* kind : chkFindIn)
        kind->setText(kind->property("Tag").toString());
    for (FindKindNumbers& column : mnArrCount)
        column.fill(0);

    int nStart = 0;
    bool bCounted = false;
    {
        QString ffn;
        const bool bIsDrawDoc = oTovrin && oTovrin->IsDrawDoc(nullptr);
        // Without an active drawing bCounted stays false, so the sheet labels remain empty.
        if (!bIsDrawDoc) {
            Commun::MsgWarn(QStringLiteral("Должен быть активным чертеж"));
        } else {
            // Cleared before the button is shown, or a skip of the previous count would make this
            // one look skipped as well.
            mbSkip = false;
            cmdSkip->show();
            show();
            Commun::BusyCursor busy;
            SetStatus(QStringLiteral("Поиск объектов ..."));
            nStart = int(Commun::TimerSeconds());
            // The menu is not among the groups disabled above, so its refresh item could start a
            // second count inside this one; mnuViewUpdate_Click tests this flag to prevent that.
            m_bCounting = true;
            bCounted = oTovrin->FT_FindCount(ffn, mnArrCount, mnShCount, mnActShNumb, sbStatus->Panel(1), mbSkip);
            m_bCounting = false;
        }
    }
    // A skipped count is treated like a failed one: its partial numbers are not shown.
    if (bCounted && !mbSkip) {
        lblCurr->setText(QString::number(mnActShNumb));
        QStringList sheets;
        // Sheets are numbered from 1, so a count of 3 gives "1, 2, 3". The tooltip repeats the
        // text because the label may be too narrow for it.
        for (int s = 1; s <= mnShCount; ++s)
            sheets << QString::number(s);
        lblAll->setText(sheets.join(QStringLiteral(", ")));
        lblAll->setToolTip(lblAll->text());
        int nChosen = -1;
        // Stops at the first checked button. During loading it does not look, and nChosen stays
        // -1.
        for (int i = 0; i < 3 && nChosen < 0 && !mbLoading; ++i)
            if (optSheets[i]->isChecked())
                nChosen = i;
        // Checking a button that is already checked changes nothing and so sends no signal. The
        // handler is therefore called directly in that case, and the button is only set when it
        // was clear.
        if (nChosen >= 0)
            optSheets_Click(nChosen);
        else if (optSheets[0]->isChecked())
            optSheets_Click(0);
        else
            optSheets[0]->setChecked(true);
        cbFind_Change(0);
    }
    cmdSkip->hide();
    if (mbLoading)
        mnuViewWtop_Click();
    ControlsEnabled(true);
    SetStatus(QStringLiteral("Выполнялось — ") + Commun::ElapsedTimeText(nStart));
}

void frmFindSW::ControlsEnabled(bool bEnabled)
{
    // The bottom row, the folder list and its filters lie outside these groups and are not
    // touched.
    for (QWidget* group : std::initializer_list<QWidget*>{fraPath, fraFind, fraPlace, fraParam, fraOptions, picButtons})
        group->setEnabled(bEnabled);
}

void frmFindSW::cmdMore_Click()
{
    // The button's caption is the only record of which size is in use, so it has to change
    // together with the size.
    if (cmdMore->text() == QStringLiteral(">>")) {
        SetFormSize(kFindLargeWidth, kFindLargeHeight);
        cmdMore->setText(QStringLiteral("<<"));
    } else {
        SetFormSize(kFindSmallWidth, kFindSmallHeight);
        cmdMore->setText(QStringLiteral(">>"));
    }
}

void frmFindSW::cmdSkip_Click()
{
    // Only raises the flag; CountObjects reads it after the count and does the tidying up.
    mbSkip = true;
}

void frmFindSW::mnuViewUpdate_Click()
{
    if (!m_bCounting)
        CountObjects();
}
