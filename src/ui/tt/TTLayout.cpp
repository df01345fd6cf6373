// The technical-requirements window's geometry and view state: the layout
// pass, the splitters, the stored positions, the font, view and on-top
// menus and the colours of the active side.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

#include "app/SettingsStore.h"
#include "app/tt/TTWindowPlacement.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/WindowPlacement.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// The tab strip's width at open: the vertical splitter never goes left of
// it, wherever an earlier drag left the column.
constexpr double kTtTabStripWidth = 5595;
// The back colour FocusSideSet gives the lists and boxes of the side that is not being worked on.
const QColor kTtInactiveSide(247, 247, 247);

} // namespace

// Needs the splitters and the menu items to exist already, so the constructor calls it after the
// methods that create them.
void frmTT::ConnectLayoutHandlers()
{
    for (int i = 0; i < 2; ++i) {
        // One handler serves both horizontal splitters. The lambda captures the index by value, as
        // the loop variable is gone by the time the mouse is used.
        Events::Connect(picSplit[i], &PictureBox::MouseDown, this,
                        [this, i](int b, int s, double x, double y) { picSplit_MouseDown(i, b, s, x, y); });
        Events::Connect(picSplit[i], &PictureBox::MouseMove, this,
                        [this, i](int b, int s, double x, double y) { picSplit_MouseMove(i, b, s, x, y); });
        Events::Connect(picSplit[i], &PictureBox::MouseUp, this,
                        [this, i](int b, int s, double x, double y) { picSplit_MouseUp(i, b, s, x, y); });
    }
    Events::Connect(imgSplitVert, &PictureBox::MouseDown, this, &frmTT::imgSplitVert_MouseDown);
    Events::Connect(imgSplitVert, &PictureBox::MouseMove, this, &frmTT::imgSplitVert_MouseMove);
    Events::Connect(imgSplitVert, &PictureBox::MouseUp, this, &frmTT::imgSplitVert_MouseUp);
    // The menu items are numbered from 1, and the number goes straight to the handler.
    for (int i = 1; i <= 3; ++i) {
        Events::Connect(mnuViewFont[i], &QAction::triggered, this, [this, i] { mnuViewFont_Click(i); });
        Events::Connect(mnuViewTT[i], &QAction::triggered, this, [this, i] { mnuViewTT_Click(i); });
    }
}

// The inner sizes are those of the client widget and serve the layout. The outer ones include the
// window's frame and serve the smallest size and the stored position. All are in twips.
double frmTT::InnerWidth() const
{
    return Twips::FromPixels(m_form->width());
}

double frmTT::InnerHeight() const
{
    return Twips::FromPixels(m_form->height());
}

double frmTT::OuterWidth() const
{
    return Twips::FromPixels(frameGeometry().width());
}

double frmTT::OuterHeight() const
{
    return Twips::FromPixels(frameGeometry().height());
}

// Runs on a change of the client area, after a horizontal splitter's drag, after a font change and
// on return from the task bar. It holds the window to its smallest size, places the panes and
// stores the positions.
void frmTT::Form_Resize()
{
    // A minimized window keeps its panes and its stored positions as they were.
    if (isMinimized())
        return;
    if (!isMaximized() && !isFullScreen()
        && (OuterWidth() < TTPlacement::kTtWinWidth || OuterHeight() < TTPlacement::kTtWinHeight)) {
        // The limits are for the outer size but resize() takes the size without the frame, so the
        // frame's share is subtracted. A side already large enough keeps its size.
        const QSize frame = frameGeometry().size() - size();
        resize(Twips::ToPixels(std::max(OuterWidth(), TTPlacement::kTtWinWidth)) - frame.width(),
               Twips::ToPixels(std::max(OuterHeight(), TTPlacement::kTtWinHeight)) - frame.height());
        // The window's own resize lays the panes out at the new size.
        if (OuterWidth() < TTPlacement::kTtWinWidth || OuterHeight() < TTPlacement::kTtWinHeight)
            return;
    }
    // When a pane could not be placed, the positions are not stored.
    if (!PanesPlace())
        return;
    // During the load the stored positions are being applied, and intermediate ones must not
    // overwrite them.
    if (!mbLoad)
        WinPosToRegistry();
}

// The order matters: the status bar fixes the lower edge, picCmd the right one, then the splitters
// are limited, and the panes between them come last. It stops with false at the first checked step
// that fails, leaving the later panes where they were.
bool frmTT::PanesPlace()
{
    using namespace Twips;
    const double innerWidth = InnerWidth();
    const double innerHeight = InnerHeight();
    const double statusHeight = Height(sbStatus);
    if (!Move(sbStatus, 0, innerHeight - statusHeight, innerWidth, statusHeight))
        return false;
    SetLeft(lblOstrelDoc, (OuterWidth() - Width(lblOstrelDoc)) / 2);
    Move(picSplitVert, Left(imgSplitVert), Top(imgSplitVert), Width(imgSplitVert), Height(imgSplitVert));
    // The search box starts at the left edge, so the splitter's left is also its width.
    if (!SetWidth(txtFind, Left(imgSplitVert)))
        return false;
    const double tabWidth = Width(TabStrip1);
    // All five panes are sized, though one tab shows one of them, so that switching tabs needs no
    // layout.
    for (QWidget* pane : std::initializer_list<QWidget*>{tvGroupsDB, tvStorage, tvDrawing, tvFavorDB, lvItems})
        if (!SetWidth(pane, tabWidth) || !SetHeight(pane, innerHeight - Top(pane) - statusHeight))
            return false;
    SetLeft(picCmd, innerWidth - Width(picCmd));
    if (!SetHeight(picCmd, innerHeight - Top(picCmd) - statusHeight))
        return false;

    // The centre runs from the left edge of txtPoint to picCmd. Moving txtPoint is therefore what
    // moves the whole centre.
    const double L = Left(txtPoint);
    const double W = Left(picCmd) - L;
    // Keeps at least 1110 twips for the database list. With a height of 10000, a status bar of
    // 315, a chooser of 330 and a splitter of 60, the splitter may go down to 8185; the list then
    // starts at 8245 and is 1110 high.
    const double lowerBound = innerHeight - statusHeight - Height(icGroupsDB) - 1110 - Height(picSplit[1]);
    if (Top(picSplit[1]) > lowerBound)
        SetTop(picSplit[1], lowerBound);
    // Worked out after the lower splitter has its final place, so that 1495 twips stay between the
    // two. With the lower one at 8185 the upper one stops at 6630.
    const double upperBound = Top(picSplit[1]) - 1495 - Height(picSplit[0]);
    if (Top(picSplit[0]) > upperBound)
        SetTop(picSplit[0], upperBound);
    if (!SetWidth(lblTT, W))
        return false;
    if (!Move(lvPointsTT, L, Top(lvPointsTT), W, Top(picSplit[0]) - Top(lvPointsTT)))
        return false;
    // The text column takes what the other two leave, less 255 twips. With W at 5565 and columns
    // of 495 and 570 it gets 4245.
    lvPointsTT->SetColumnWidth(2, W - lvPointsTT->ColumnWidth(0) - lvPointsTT->ColumnWidth(1) - 255);

    const double U = Top(picSplit[0]) + Height(picSplit[0]);
    Move(picSplit[0], L, Top(picSplit[0]), W, Height(picSplit[0]));
    if (!Move(txtPoint, L, U, W, Top(picSplit[1]) - U - 10))
        return false;
    // Lies along the editor's lower edge, so the editor must have its new height first.
    Move(picSymbols, L, U + Height(txtPoint) - Height(picSymbols), W, Height(picSymbols));
    SetTop(picDB, U + 50);
    // fraDB and picSetts are placed relative to picCmd, so its top is subtracted from the height
    // measured in the window.
    SetTop(fraDB, U - Top(picCmd));

    const double D = Top(picSplit[1]) + Height(picSplit[1]);
    Move(picSplit[1], L, Top(picSplit[1]), W, Height(picSplit[1]));
    if (!Move(lvPointsDB, L, D, W, innerHeight - D - Height(icGroupsDB) - statusHeight))
        return false;
    // The description's heading whole, its leading spaces too, in a narrow
    // window.
    const double dDescr =
        std::max(0.22 * W, TextWidth(lvPointsDB->header()->font(), lvPointsDB->ColumnCaption(2)) + 180);
    // The text column gives way when the heading needs more room; 3 % of the width stays free.
    // With W at 5565 and the description at 0.22 of it, 1224, the text gets about 4174.
    lvPointsDB->SetColumnWidth(0, 0.97 * W - dDescr);
    // The group column stays hidden.
    lvPointsDB->SetColumnWidth(1, 0);
    lvPointsDB->SetColumnWidth(2, dDescr);
    SetTop(picSetts, D - Top(picCmd));
    picSetts->SetBorder3D(false);
    const double belowList = Top(lvPointsDB) + Height(lvPointsDB);
    SetTop(icGroupsDB, belowList);
    SetLeft(chkReplace, Left(lvPointsDB) + Width(lvPointsDB) - Width(chkReplace));
    SetTop(chkReplace, Top(icGroupsDB) + 0.3 * (Height(icGroupsDB) - Height(chkReplace)));
    // The chooser ends half a check box's width before the check box, so the check box is placed
    // first.
    if (!SetWidth(icGroupsDB, Left(chkReplace) - Left(icGroupsDB) - Width(chkReplace) / 2))
        return false;
    return Move(lblPointsCount, Left(lvPointsDB) + 30, belowList + 50, Width(lblPointsCount), Height(icGroupsDB));
}

// Stores the outer rectangle with the maximized state and both splitters. The vertical splitter is
// not among the settings.
void frmTT::WinPosToRegistry()
{
    Settings::SaveSetting(QStringLiteral("TtSplitUpperY"), TTPlacement::SplitText(Twips::Top(picSplit[0])));
    Settings::SaveSetting(QStringLiteral("TtSplitUnderY"), TTPlacement::SplitText(Twips::Top(picSplit[1])));
    const QRect outer = frameGeometry();
    const QSizeF screen = WindowPlacement::ScreenSize(this);
    const QRectF window(Twips::FromPixels(outer.x()), Twips::FromPixels(outer.y()), OuterWidth(), OuterHeight());
    Settings::SaveSetting(QStringLiteral("TtWinPos"),
                          TTPlacement::WinPosText(window, isMaximized(), screen.width(), screen.height()));
}

// The splitters are set as stored, without regard to the window's height; PanesPlace limits them
// at the next layout. The rectangle is kept in m_openRect because it may have to be applied again.
void frmTT::WinPosSetFromRegistry()
{
    const QSizeF screen = WindowPlacement::ScreenSize(this);
    const TTPlacement::Positions p = TTPlacement::FromStored(
        Settings::GetSetting(QStringLiteral("TtSplitUpperY")), Settings::GetSetting(QStringLiteral("TtSplitUnderY")),
        Settings::GetSetting(QStringLiteral("TtWinPos")), screen.width(), screen.height());
    Twips::SetTop(picSplit[0], p.upper);
    Twips::SetTop(picSplit[1], p.under);
    m_openRect = WindowPlacement::OnItsScreen(p.window, this, {TTPlacement::kTtWinWidth, TTPlacement::kTtWinHeight});
    OuterRectSet();
}

// move() places the frame's corner but resize() takes the size inside the frame, so the margins
// are subtracted. Before the window has a frame they are all zero and the window comes out too
// large by the frame; m_bFramePending notes that.
void frmTT::OuterRectSet()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Set before move() and resize(), since their events lead to OuterRectOnceFramed. With the
    // margins known the flag is already false there, and the correction does not start itself
    // again.
    m_bFramePending = frame.isNull();
    move(Twips::ToPixels(m_openRect.left()), Twips::ToPixels(m_openRect.top()));
    resize(Twips::ToPixels(m_openRect.width()) - frame.left() - frame.right(),
           Twips::ToPixels(m_openRect.height()) - frame.top() - frame.bottom());
}

// Repeats OuterRectSet once the margins are known. A maximized, minimized or full-screen window is
// left alone.
void frmTT::OuterRectOnceFramed()
{
    if (m_bFramePending && windowState() == Qt::WindowNoState && windowHandle()
        && !windowHandle()->frameMargins().isNull())
        OuterRectSet();
}

void frmTT::picSplit_MouseDown(int /*Index*/, int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // Only the left button starts a drag.
    if (Button == 1)
        bSplitDrag = true;
}

void frmTT::picSplit_MouseMove(int Index, int /*Button*/, int /*Shift*/, double /*X*/, double Y)
{
    // The mouse may also move over the splitter with no drag begun.
    if (!bSplitDrag)
        return;
    using namespace Twips;
    PictureBox* split = picSplit[Index];
    split->SetBackColor(QColor(64, 64, 64));
    // Y is measured within the splitter, which moves along. At a top of 3600, a height of 60 and Y
    // of 200 it goes to 3776, so the pointer stays a little above its middle.
    const double candidate = Top(split) + Y - 0.4 * Height(split);
    // Each splitter is limited by the panes above and below it, and the upper one also by the
    // lower one's present place. The panes themselves wait for the button's release.
    const double lower = Index == 0 ? Top(lvPointsTT) + Height(split) + 2840 : Top(txtPoint) + Height(split) + 1495;
    const double upper =
        Index == 0 ? Top(picSplit[1]) - 1495 - Height(split) : Top(lvPointsDB) + Height(lvPointsDB) - 1110;
    SetTop(split, TTPlacement::DragLimited(candidate, lower, upper));
}

void frmTT::picSplit_MouseUp(int Index, int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    if (Button != 1)
        return;
    bSplitDrag = false;
    picSplit[Index]->SetBackColor(Colors::Color(Colors::vbButtonFace));
    // Lays the panes out at the new boundary and, outside the load, stores it.
    Form_Resize();
}

void frmTT::imgSplitVert_MouseDown(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    using namespace Twips;
    // The handle stays where it is, under the lists; this separate bar is raised above them and
    // shows where the boundary would go.
    Move(picSplitVert, Left(imgSplitVert), Top(txtFind), Width(imgSplitVert),
         InnerHeight() - Top(imgSplitVert) - Height(sbStatus));
    picSplitVert->show();
    picSplitVert->raise();
    bSplitDrag = true;
}

void frmTT::imgSplitVert_MouseMove(int /*Button*/, int /*Shift*/, double X, double /*Y*/)
{
    if (!bSplitDrag)
        return;
    using namespace Twips;
    // The handle does not move during the drag, so X is always counted from the same place.
    const double candidate = Left(imgSplitVert) + X;
    // The boundary stays between the tab strip's opening width and half of the window.
    SetLeft(picSplitVert, TTPlacement::DragLimited(candidate, Left(TabStrip1) + kTtTabStripWidth, OuterWidth() / 2));
}

void frmTT::imgSplitVert_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/)
{
    using namespace Twips;
    // Read before the bar is sent back to the left edge, or the distance would be lost.
    const double shift = Left(picSplitVert) - Left(imgSplitVert);
    picSplitVert->hide();
    SetLeft(picSplitVert, 0);
    bSplitDrag = false;
    // A click without a move changes nothing.
    if (shift == 0)
        return;
    // The boundary moves: the left column takes the new width, what the
    // centre hangs on its left edge follows, and the layout places the rest.
    SetWidth(TabStrip1, Width(TabStrip1) + shift);
    // The splitters and the two point lists are not named here, because PanesPlace takes their
    // left edge from txtPoint. A shift of 300 moves txtPoint from 5640 to 5940 and makes the
    // centre 300 narrower.
    for (QWidget* w :
         std::initializer_list<QWidget*>{imgSplitVert, cmdClear, txtPoint, txtPointsTT, lblTT, picDB, icGroupsDB})
        SetLeft(w, Left(w) + shift);
    PanesPlace();
}

void frmTT::mnuViewFont_Click(int Index)
{
    // Items 1, 2 and 3 give 8, 10 and 12 points.
    const int nSize = 8 + 2 * (Index - 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtFind, tvGroupsDB, tvStorage, tvDrawing, tvFavorDB, lvItems, txtPointsTT,
                                         lvPointsTT, lvPointsDB, txtDescrDB, lblPointsCount, icGroupsDB}) {
        // Changing a copy of the control's own font keeps its family and weight.
        QFont font = w->font();
        font.setPointSize(nSize);
        w->setFont(font);
    }
    // The editor is two points larger than the lists: 10, 12 or 14.
    QFont editor = txtPoint->font();
    editor.setPointSize(nSize + 2);
    txtPoint->setFont(editor);
    for (int i = 1; i <= 3; ++i)
        mnuViewFont[i]->setChecked(i == Index);
    if (!mbLoad)
        Settings::SaveSetting(QStringLiteral("TtWinFontSize"), QString::number(nSize));
    // The description column is measured with the header's font, so the panes are laid out again.
    Form_Resize();
}

void frmTT::mnuViewTT_Click(int Index)
{
    // Exactly the chosen item stays checked, as in a group of option buttons.
    for (int i = 1; i <= 3; ++i)
        mnuViewTT[i]->setChecked(i == Index);
}

// Keeps the two flags opposite, so one side is active at a time, and shows it by the back colours.
void frmTT::FocusSideSet(bool bTT)
{
    bFocusTT = bTT;
    bFocusDB = !bTT;
    const QColor window = Colors::Color(Colors::vbWindowBackground);
    lvPointsTT->SetBackColor(bFocusTT ? window : kTtInactiveSide);
    // A highlight of the points that refer to an item ends here.
    lvPointsTT->SetMultiSelect(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lvPointsDB, txtFindDB, txtReplaceDB, txtDescrDB, icGroupsDB})
        SetBackColor(w, bFocusDB ? window : kTtInactiveSide);
}
