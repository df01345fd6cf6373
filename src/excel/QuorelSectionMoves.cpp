// Sections that must open a page of the formed document: installation
// sections with the page written at their document, and the variable data.
#include "excel/clsQuorel.h"

#include "app/ErrorReason.h"
#include "app/VbText.h"
#include "excel/DocumentKinds.h"
#include "excel/QuorelGuards.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Error.h"

using namespace wb;

namespace {

// The height CountContentRows looks for: it stops at the first row that differs from 26 points by
// more than 0.6, so filler rows of another height would end its count of the first page.
constexpr double kContentRowHeight = 26;

const QString kUstaPo = QStringLiteral("Устанавливают по ");
const QString kUstaElectro = QStringLiteral("Устанавливают при электромонтаже");
// Serves both as the text written before the page number and as the prefix by which a reference
// from an earlier run is recognised and replaced.
const QString kPageRef = QStringLiteral("См. лист ");

// The designation an installation caption refers to: the document named
// after "Устанавливают по ", matched as written, or any circuit diagram for
// "Устанавливают при электромонтаже". Other captions keep the one before.
class DocumentPattern {
public:
    // Removing the phrase leaves the designation: "Устанавливают по X.1" gives "X.1", compared
    // whole and without regard to case. The electrical caption gives a wildcard instead, met by a
    // text that ends in Э3 after a space or a digit, such as "X.1 Э3".
    void TakeFrom(const QString& sCaption)
    {
        if (sCaption.contains(kUstaPo)) {
            m_text = Text::Trim(QString(sCaption).remove(kUstaPo));
            m_bLike = false;
        } else if (sCaption.contains(kUstaElectro)) {
            m_text = QStringLiteral("*[ 0-9]Э3");
            m_bLike = true;
        }
    }
    bool Matches(const QString& sOboz) const
    {
        // Until a caption has been taken m_text is empty and equals only an empty designation,
        // which the scan skips beforehand.
        return m_bLike ? Text::LikeNoCase(sOboz, m_text) : sOboz.toUpper() == m_text.toUpper();
    }

private:
    QString m_text;
    bool m_bLike = false;
};

bool RowIsEmpty(Worksheet& ws, qint32 row)
{
    // A row without one common text, as Excel reports when its cells differ, counts as filled, so
    // it is never deleted as a gap.
    const std::optional<QString> text = ws.Rows(row).Text();
    return text && text->isEmpty();
}

} // namespace

qint32 clsQuorel::ContentFirstRow(qint32 ContentRows1, qint32 ContentRows2, qint32 Rmin)
{
    // The page lengths identify the kind of sheet: 8 and 17 fit SPB, whose content starts right
    // after its head rows. The first match wins, and lengths that fit no editing sheet fall back
    // to the row after Rmin.
    for (const DocumentKind& kind : DocumentKinds())
        for (const qint32 nCode : kind.arrEditCodes) {
            qint32 rowFirst = 0, rowPageEnd1 = 0, nPageRows = 0;
            if (EditPageRows(nCode, rowFirst, rowPageEnd1, nPageRows) && rowPageEnd1 - rowFirst + 1 == ContentRows1
                && nPageRows == ContentRows2)
                return qMax(rowFirst, Rmin + 1);
        }
    return Rmin + 1;
}

// Makes the section at row r open a page and returns that page's number; r comes back as the
// section's new row. With content from row 2 and pages of 22 and 29 rows, pages begin at rows 24
// and 53. A section at row 30 is 6 rows into page 2, so 23 rows go in, r becomes 53 and the result
// is (53 - 24) / 29 + 2 = 3.
qint32 clsQuorel::CarryOverOnNewPage(const WorksheetPtr& oWorksheet, qint32& r, qint32 ContentRows1,
                                     qint32 ContentRows2, qint32 Rmin)
{
    if (!oWorksheet || !oWorksheet->App())
        RaiseNotSet();
    // ContentRows2 is a divisor below, so zero has to be refused before any row is touched.
    if (ContentRows2 < 1)
        Raise(ErrInvalidArgument, Commun::kErrInvalidCall);
    Worksheet& ws = *oWorksheet;
    AlertsOffGuard alerts(*ws.App());
    const qint32 rowFirst = ContentFirstRow(ContentRows1, ContentRows2, Rmin);
    const qint32 rowPage2 = rowFirst + ContentRows1;

    // The old gap above the section goes first, so filler from an earlier run does not pile up.
    // The bound at rowFirst keeps the head rows out of the deletion.
    qint32 s = r;
    while (s > rowFirst && RowIsEmpty(ws, s - 1))
        --s;
    if (s < r)
        ws.Rows(QStringLiteral("%1:%2").arg(s).arg(r - 1)).Delete(xlShiftUp);

    qint32 nInsert = 0;
    // A section with nothing before it stays on the first page and only gets one empty row above
    // it.
    if (s == rowFirst)
        nInsert = 1;
    else if (s < rowPage2)
        nInsert = rowPage2 - s;
    else if (const qint32 nOffset = (s - rowPage2) % ContentRows2; nOffset != 0)
        nInsert = ContentRows2 - nOffset;
    if (nInsert > 0) {
        Range rows = ws.Rows(QStringLiteral("%1:%2").arg(s).arg(s + nInsert - 1));
        rows.Insert(xlShiftDown);
        rows.SetRowHeight(kContentRowHeight);
        rows.SetOrientation(0);
    }
    r = s + nInsert;
    return r < rowPage2 ? 1 : (r - rowPage2) / ContentRows2 + 2;
}

// One pass down the sheet carries three things: the pattern of the document wanted, the row where
// it was last seen (limit, 0 for none) and the last used row. An error ends the pass with a
// message, and rows already moved stay moved.
void clsQuorel::MovingSectionsOnNewPage(const WorksheetPtr& oWorksheet, const QString& sColOboz, const QString& sPeda,
                                        qint32 ContentRows1, qint32 ContentRows2, qint32 Rmin, const QString& sUsta,
                                        const QString& sColPrim)
{
    try {
        if (!oWorksheet)
            RaiseNotSet();
        Worksheet& ws = *oWorksheet;
        const Range column = ws.Columns(sColOboz);
        const int colOboz = column.Column();
        const int colPrim = ws.Columns(sColPrim).Column();
        FindOptions find;
        find.lookAt = xlPart;
        Range caption = column.Find(sUsta, find);
        // Only this first search falls back to the whole sheet; later captions are sought in the
        // designation column alone.
        if (caption.IsNothing())
            caption = ws.AllCells().Find(sUsta, find);
        DocumentPattern pattern;
        if (!caption.IsNothing())
            pattern.TakeFrom(CellText(caption.Value(), false));

        // The rows are looked at once, from the top: a caption's document
        // is found only below the caption before it. The last used row is
        // read again only after rows have moved.
        qint32 limit = 0;
        qint32 lastRow = ws.UsedArea().bottom;
        for (qint32 i = 2; i <= lastRow; ++i) {
            const QString sValue = TextAt(ws, i, colOboz);
            if (sValue.isEmpty())
                continue;
            if (pattern.Matches(sValue)) {
                limit = i;
                continue;
            }
            // Every text contains the empty string, so without the first test an empty sPeda would
            // move every remaining row.
            if (!sPeda.isEmpty() && sValue.contains(sPeda)) {
                // The call sets i to the section's new row, and the loop goes on below it. With
                // the old row the scan would reach the same section again and move it again.
                CarryOverOnNewPage(oWorksheet, i, ContentRows1, ContentRows2, Rmin);
                lastRow = ws.UsedArea().bottom;
                continue;
            }
            if (!sValue.contains(sUsta))
                continue;

            Range cells = ws.RangeBetween(ws.Cells(i, colOboz), ws.Cells(i, colOboz + 1));
            cells.Font().SetUnderline(xlUnderlineStyleSingle);
            cells.Font().SetColorIndex(xlColorIndexAutomatic);
            cells.SetHorizontalAlignment(xlCenter);
            cells.Merge();
            // The reference goes over one already there, else into the
            // first empty note from the document's row down.
            qint32 j = limit;
            if (limit > 0) {
                QString sPrim;
                while (!(sPrim = CellText(ws.Cells(j, colPrim).Value(), true)).isEmpty()
                       && !sPrim.startsWith(kPageRef, Qt::CaseInsensitive))
                    ++j;
                // An empty note further down may belong to another entry, so the reference gets a
                // row of its own. With the document at row 10 and notes filled in 10 and 11, a row
                // is inserted at 12 and a caption at row 15 becomes row 16, hence the step of i.
                if (sPrim.isEmpty() && j > limit) {
                    ws.Rows(j).Insert(xlShiftDown);
                    if (j <= i)
                        ++i;
                }
            }
            // A note row below the caption moves with it.
            const qint32 iCaption = i;
            const qint32 nPage = CarryOverOnNewPage(oWorksheet, i, ContentRows1, ContentRows2, Rmin);
            if (j > iCaption)
                j += i - iCaption;
            // Written only after the move, because the page number is not known earlier.
            if (limit > 0)
                ws.Cells(j, colPrim).SetValue(kPageRef + QString::number(nPage));
            limit = 0;
            FindOptions next = find;
            // The search starts from the caption's row after the move; from a row above it, the
            // same caption would be found again.
            next.after = CellRef{i, colOboz};
            caption = column.Find(sUsta, next);
            if (!caption.IsNothing())
                pattern.TakeFrom(CellText(caption.Value(), false));
            lastRow = ws.UsedArea().bottom;
        }
    } catch (const std::exception& e) {
        QuorelMsg(QStringLiteral("MovingSectionsOnNewPage: ") + Commun::ErrorReason(e));
    }
}
