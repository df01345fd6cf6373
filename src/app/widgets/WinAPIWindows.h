#pragma once
#include <QString>

class QComboBox;
class QTimer;
class QWidget;

// The operating-system calls that take a window: folder picker, on-top
// state and combo drop-down sizes.
namespace WinAPI {

// The folder the user picks, "" when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& sTitle);
// Puts the window on top of all others or back among them, keeping its
// place and size; shows it. Non-zero on success.
int FormTopMost(QWidget* window, bool bTopMost);

// Drop-down widths, called when the list opens: the widest item text in the
// window's font plus 50 pixels (the combo's width when it has no items).
// A given width (twips, 0 = none) less 3 pixels is the image combo's width
// outright and the combo box's upper limit. Then starts the timer at 30 ms;
// its tick calls the matching height routine.
void ImageComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips);
void ComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips);
// Drop-down heights of an open list of 10 (image combo) or 9 (combo box)
// items or more: 50/3.1 pixels an item, no lower than the screen's bottom.
void ImageComboDropHeight(QWidget* window, QComboBox* combo);
void ComboDropHeight(QWidget* window, QComboBox* combo);

} // namespace WinAPI
