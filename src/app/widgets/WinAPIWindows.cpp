/*
 * Wraps window chores in Qt calls: picking a folder, keeping a window on top, and sizing the
 * drop-down lists of combos. The list sizing runs in two steps: a width routine sets the view's
 * minimum width and starts the caller's timer, and the height routine, run on the tick, resizes
 * the list's popup, which must be on screen by then. The public combo routines differ only in the
 * flag or the item threshold they pass on.
 */
#include "app/widgets/WinAPIWindows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "app/Numbers.h"
#include "app/Twips.h"

namespace WinAPI {

namespace {

// The drop-down routines' timer: the height is set on its first tick, after
// the list has been shown.
constexpr int kDropTimerMs = 30;

// With a widest text of 120 pixels w is 170; a limit of 300 leaves a combo box at 170 but makes an
// image combo 300, and a limit of 100 makes both 100.
void DropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips, bool bImageCombo)
{
    if (!combo)
        return;
    double w = combo->width();
    if (combo->count() > 0) {
        const QFontMetrics fm = window ? window->fontMetrics() : combo->fontMetrics();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        w = widest + 50;
    }
    if (dWidthTwips > 0) {
        const double limit = dWidthTwips / Twips::kPerPixel - 3;
        w = bImageCombo ? limit : std::min(w, limit);
    }
    // Only a minimum is set, so the view may still come out wider.
    combo->view()->setMinimumWidth(static_cast<int>(Numbers::RoundHalfEven(w)));
    if (timer) {
        timer->setInterval(kDropTimerMs);
        timer->start();
    }
}

void DropHeight(QWidget* window, QComboBox* combo, int nMinItems)
{
    if (!combo || combo->count() < nMinItems)
        return;
    QWidget* list = combo->view()->window();
    // A view that has no popup of its own reports the combo's window here; going on would resize
    // that whole window.
    if (!list || list == combo->window() || !list->isVisible())
        return;
    QWidget* top = window && window->isAncestorOf(combo) ? window : combo->window();
    // Measured from the window's top edge down, in pixels; containers such as
    // the title-block window's frame are inside the mapping.
    const int comboTop = combo->mapTo(top, QPoint(0, 0)).y();
    const QRect screen = (combo->screen() ? combo->screen() : top->screen())->geometry();
    // Keeps 3.1 combo heights free between the combo's top and the list's lowest allowed end. The
    // result can be negative near the bottom edge, hence the floor of 0 when the height is
    // applied.
    const double room = Numbers::RoundHalfEven((screen.y() + screen.height())
                                               - (3.1 * combo->height() + comboTop + top->frameGeometry().top()));
    // 10 items give 500 / 3.1 = 161.29, so 161 pixels.
    double h = Numbers::RoundHalfEven(combo->count() * 50 / 3.1);
    if (h > room)
        h = room;
    list->setGeometry(list->x(), list->y(), list->width(), std::max(0, static_cast<int>(h)));
    list->update();
}

} // namespace

QString BrowseForFolder(QWidget* owner, const QString& sTitle)
{
    return QFileDialog::getExistingDirectory(owner, sTitle, QString(), QFileDialog::ShowDirsOnly);
}

int FormTopMost(QWidget* window, bool bTopMost)
{
    if (!window)
        return 0;
    // Both are read before the flag changes, since the change hides the window and may move it.
    const bool bWasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    // Changing a window flag hides the window; it comes back where it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, bTopMost);
    if (bWasVisible)
        window->setGeometry(geometry);
    // Shown even if it was hidden before; only the geometry is restored conditionally.
    window->show();
    return 1;
}

void ImageComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips)
{
    DropWidth(window, combo, timer, dWidthTwips, true);
}

void ComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips)
{
    DropWidth(window, combo, timer, dWidthTwips, false);
}

void ImageComboDropHeight(QWidget* window, QComboBox* combo)
{
    DropHeight(window, combo, 10);
}

void ComboDropHeight(QWidget* window, QComboBox* combo)
{
    DropHeight(window, combo, 9);
}

} // namespace WinAPI
