/*
 * Puts links to sheets into cells and gives each linked cell the font of a neighbour.
 * HyperlinkToSheet serves a single head cell or block. SetHyperlinksOboz looks for the
 * designations' column in the first used row, then hands each filled cell below it to
 * SetHyperlinkOboz once for each sheet whose name begins with the designation's base.
 */
#include "excel/clsQuorel.h"

#include "app/Commun.h"
#include "app/ErrorReason.h"

using namespace wb;

void clsQuorel::HyperlinkToSheet(Range oRange, const QString& sFontName, const QString& sAddress,
                                 const QString& sSubAddress, const QString& sText)
{
    oRange.EntireColumn().SetColumnWidth(8);
    // This size stands only if the left neighbour's font cannot be read below.
    oRange.Font().SetSize(FontSizeByFontName(sFontName, 14, 12, 16, 12));
    oRange.SetVerticalAlignment(xlCenter);
    if (oRange.Count() > 1)
        oRange.Merge();
    // After a merge the top left cell stands for the whole block, so the link goes there.
    Range first = oRange.Cells(1, 1);
    first.AddHyperlink(sAddress, sSubAddress, QString(), sText);
    // The link takes the font of its left neighbour; column A has none.
    try {
        const FontRef left = first.Offset(0, -1).Font();
        FontRef font = first.Font();
        font.SetName(left.Name().value());
        font.SetSize(left.Size().value());
        font.SetItalic(left.Italic().value());
    } catch (const std::exception&) {
    }
    oRange.SetValue(sText);
}

void clsQuorel::SetHyperlinksOboz(const WorksheetPtr& oSheet)
{
    if (!oSheet || !oSheet->Parent())
        RaiseNotSet();
    const Range used = oSheet->UsedRange();
    const ValueArray head = used.Rows(1).Values();

    int colOboz = 0;
    bool bNaim = false;
    // The scan ends once both captions are found, so with them in columns 2 and 3 a second
    // Обозначение further right is not looked at.
    for (int j = 1; j <= head.Columns() && !(colOboz && bNaim); ++j) {
        const QString sHead = CellText(head.at(1, j), true);
        if (sHead == u"Обозначение")
            colOboz = j;
        else if (sHead == u"Наименование")
            bNaim = true;
    }
    if (!colOboz)
        return;

    QStringList arrSheets;
    for (const WorksheetPtr& s : oSheet->Parent()->AllWorksheets())
        arrSheets.append(s->Name());
    // Only the designations' column is read past the captions.
    const ValueArray values = used.Columns(colOboz).Values();
    // Row and column count from the corner of the used range, not from A1, so cells are reached
    // through used. Row 1 holds the captions.
    for (int i = 2; i <= values.Rows(); ++i) {
        const QString sOboz = CellText(values.at(i, 1), true);
        if (sOboz.isEmpty())
            continue;
        const QString sBase = BaseOboz(sOboz);
        for (const QString& sName : arrSheets)
            if (sName.startsWith(sBase))
                SetHyperlinkOboz(used.Cells(i, colOboz), QString(), u'\'' + sName + QStringLiteral("'!A1"), sOboz);
    }
}

void clsQuorel::SetHyperlinkOboz(Range oCell, const QString& sAddress, const QString& sSubAddress, const QString& sText)
{
    try {
        // Adding a link gives the cell the hyperlink look, so the font is set after it.
        oCell.Cells(1, 1).AddHyperlink(sAddress, sSubAddress, QString(), sText);
        const FontRef right = oCell.Offset(0, 1).Font();
        const double dSize = right.Size().value();
        const QString sName = right.Name().value();
        const bool bItalic = right.Italic().value();
        FontRef font = oCell.Font();
        font.SetName(sName);
        font.SetSize(dSize);
        font.SetItalic(bItalic);
        font.SetUnderline(xlUnderlineStyleNone);
        font.SetColorIndex(11);
        font.SetTintAndShade(0);
        oCell.SetVerticalAlignment(xlBottom);
    } catch (const std::exception& e) {
        // Caught for each cell, so the scan goes on with the next one.
        Commun::MsgWarn(QStringLiteral("SetHyperlinkOboz:\r\n\r\n") + Commun::ErrorReason(e));
    }
}
