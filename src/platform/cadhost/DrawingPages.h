#pragma once
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace cadhost {

class Sheet;

// How the pages of sheets are turned: each as its sheet is shaped, or all
// as a page set-up says (1 portrait, 2 landscape).
enum PageOrientation : int { OrientationOfSheet = 0, OrientationPortrait = 1, OrientationLandscape = 2 };

// Paints what a sheet shows (DrawSheet), scaled to pixelsPerMm, its
// lower-left corner at the bottom left of the painter's area; its texts are
// painted as they are drawn, never all held at once.
void PaintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMm);

// A page for each sheet at the sheet's size, on a device nothing paints on
// yet (a PDF writer or a printer).
void PaintSheets(QPagedPaintDevice& device, const QList<const Sheet*>& sheets, int orientation);

// The sheets as a PDF file, written to a temporary file and renamed into
// place; false (with the reason) when there are none or it cannot be written.
bool WriteSheetsPdf(const QList<const Sheet*>& sheets, const QString& title, const QString& path, int orientation,
                    QString* error);

} // namespace cadhost
