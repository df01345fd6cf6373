/*
 * Paints small icons with QPainter and adds them to an image list under text keys. Fill builds its
 * keys by joining kind, category and mark, while FillCheckRef uses a fixed set of names. Code that
 * shows a picture asks for it by the same key, so a changed suffix here must be changed there too.
 */
#include "ui/project/ProjectImages.h"

#include <QPainter>
#include <QString>

#include "ui/widgets/ImageList.h"

namespace {

constexpr int kProjIconSize = 16;

struct ProjCategory {
    const char* suffix;
    QColor fill;
};

// A file's sheet with its kind's letter, tinted by category; "adap" adds a
// loop arrow, "del" a red cross, "before" an amber corner.
QPixmap ProjFileIcon(QChar letter, const QColor& fill, bool bBefore, bool bDel, bool bAdap)
{
    QPixmap picture(kProjIconSize, kProjIconSize);
    // A new pixmap has undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(fill);
    p.drawRect(2, 1, 11, 13);
    // Painted before the letter, which therefore stays readable over the corner.
    if (bBefore) {
        p.setBrush(QColor(255, 176, 0));
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(13, 1), QPoint(13, 6)}));
    }
    QFont font;
    // A size in pixels keeps the letter inside the 16-pixel picture whatever the screen's dpi.
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(2, 2, 11, 12), Qt::AlignCenter, QString(letter));
    if (bAdap) {
        p.setPen(QPen(QColor(0, 96, 192), 1.5));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: the arc
        // runs from 30 to 330 degrees and leaves a 60-degree gap at the right.
        p.drawArc(QRect(8, 8, 7, 7), 30 * 16, 300 * 16);
    }
    // The cross comes last, so it lies over everything else in the lower right corner.
    if (bDel) {
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.drawLine(9, 9, 15, 15);
        p.drawLine(15, 9, 9, 15);
    }
    return picture;
}

QPixmap ProjFolderIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(QColor(128, 96, 0), 1));
    p.setBrush(QColor(255, 208, 96));
    p.drawRect(2, 6, 12, 5);
    // The body is drawn after the tab and covers its lower edge, so the two read as one folder.
    p.drawRect(2, 9, 27, 19);
    return picture;
}

// A small folder, its front leaf tilted open for the folder being searched.
QPixmap CheckRefFolderIcon(bool bOpen)
{
    return PaintedPicture(kProjIconSize, kProjIconSize, [bOpen](QPainter& p) {
        p.setPen(QPen(QColor(128, 96, 0), 1));
        p.setBrush(QColor(255, 208, 96));
        p.drawRect(1, 3, 6, 3);
        p.drawRect(1, 5, 13, 9);
        if (bOpen) {
            // The lighter leaf slants over the closed folder's body, which stays visible behind
            // it.
            p.setBrush(QColor(255, 232, 160));
            p.drawPolygon(QPolygon({QPoint(4, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
        }
    });
}

// A check box, ticked or empty.
QPixmap CheckRefBoxIcon(bool bTicked)
{
    return PaintedPicture(kProjIconSize, kProjIconSize, [bTicked](QPainter& p) {
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
        if (bTicked) {
            p.setPen(QPen(QColor(0, 128, 0), 2));
            p.drawPolyline(QPolygon({QPoint(4, 7), QPoint(7, 10), QPoint(12, 4)}));
        }
    });
}

} // namespace

namespace ProjectImages {

void Fill(ImageList& ilCopyProj)
{
    // The empty suffix gives the bare keys such as "sldasm". Categories may share a fill: "libr"
    // and "librimport" look alike but need separate keys.
    const ProjCategory categories[] = {
        {"", QColor(255, 255, 255)},
        {"nodraw", QColor(224, 224, 224)},
        {"libr", QColor(176, 240, 176)},
        {"toolbox", QColor(176, 208, 255)},
        {"virt", QColor(224, 208, 255)},
        {"import", QColor(255, 224, 192)},
        {"other", QColor(176, 224, 255)},
        {"librimport", QColor(176, 240, 176)},
        {"otherimport", QColor(176, 224, 255)},
    };
    const struct {
        const char* kind;
        QChar letter;
    } kinds[] = {{"sldasm", QLatin1Char('A')}, {"sldprt", QLatin1Char('P')}, {"nosw", QLatin1Char('?')}};
    // Adds 3 kinds x 9 categories x 2 = 54 pictures. For example "sldprt", "toolbox" and "adap"
    // join into "sldprttoolboxadap".
    for (const auto& k : kinds)
        for (const ProjCategory& c : categories)
            for (const bool bAdap : {false, true}) {
                const QString sKey = QString::fromLatin1(k.kind) + QString::fromLatin1(c.suffix)
                                     + (bAdap ? QStringLiteral("adap") : QString());
                ilCopyProj.Add(sKey, ProjFileIcon(k.letter, c.fill, false, false, bAdap));
            }
    // Gives the four drawing keys "slddrw", "slddrwdel", "slddrwbefore" and "slddrwbeforedel";
    // "before" always precedes "del".
    for (const bool bBefore : {false, true})
        for (const bool bDel : {false, true})
            ilCopyProj.Add(QStringLiteral("slddrw") + (bBefore ? QStringLiteral("before") : QString())
                               + (bDel ? QStringLiteral("del") : QString()),
                           ProjFileIcon(QLatin1Char('D'), QColor(255, 255, 224), bBefore, bDel, false));
    ilCopyProj.Add(QStringLiteral("folder"), ProjFolderIcon());
}

void FillCheckRef(ImageList& ilCont)
{
    const QColor white(255, 255, 255);
    // The three file kinds have upper-case keys in this list, unlike the lower-case ones in Fill.
    ilCont.Add(QStringLiteral("SLDDRW"), ProjFileIcon(QLatin1Char('D'), QColor(255, 255, 224), false, false, false));
    ilCont.Add(QStringLiteral("SLDASM"), ProjFileIcon(QLatin1Char('A'), white, false, false, false));
    ilCont.Add(QStringLiteral("SLDPRT"), ProjFileIcon(QLatin1Char('P'), white, false, false, false));
    ilCont.Add(QStringLiteral("nosw"), ProjFileIcon(QLatin1Char('?'), QColor(224, 224, 224), false, false, false));
    ilCont.Add(QStringLiteral("checked"), CheckRefBoxIcon(true));
    ilCont.Add(QStringLiteral("unchecked"), CheckRefBoxIcon(false));
    ilCont.Add(QStringLiteral("folder_col"), CheckRefFolderIcon(false));
    ilCont.Add(QStringLiteral("folder_exp"), CheckRefFolderIcon(true));
}

} // namespace ProjectImages
