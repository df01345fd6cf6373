/*
 * Writes a document's attributes into its row of the register sheet and then shows two of them, by
 * formula, in row 1 of the document's own sheet. Two tables drive the writing: kDirect for columns
 * that must exist, kAppended for columns that are made when missing. For both, the text goes into
 * the cell and the record's current value then becomes its first value. The column numbers are
 * shared through oSpisColumns, so a column made here is known to later calls.
 */
#include "excel/clsQuorel.h"

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "attributes/clsAttDoc.h"
#include "excel/ServiceSheets.h"
#include "platform/workbook/Error.h"

using namespace wb;

namespace {

using ServiceSheets::kDerevo;
using ServiceSheets::kSpisok;

// How a value is put into its cell.
enum class Shape {
    AsIs,
    LineFeeds, // CR LF becomes LF
    // CR LF ends as LF here as well, but a lone CR disappears, whereas LineFeeds leaves it in
    // place.
    NoCarriageReturn,
    Approved, // "Утвержден", LF, the designation; empty stays empty
};

// One attribute of the register row: its column, the text written, the
// member its first value is set from, and that first-value setter.
struct SpisAttr {
    SpisField field;
    // The two getters differ for Naim and Firm alone, where the cell receives another form of the
    // value than the one set as first value.
    QString (clsAttDoc::*written)() const;
    QString (clsAttDoc::*current)() const;
    void (clsAttDoc::*setFirst)(const QString&);
    Shape shape = Shape::AsIs;
};

// The setter's name is pasted together, so aProj needs a set_aProjFirst in clsAttDoc; a member
// without such a setter has to be listed in full.
#define TOVRIN_SPIS_ATTR(f, m)                                                                                         \
    {                                                                                                                  \
        &SpisColumns::f, &clsAttDoc::m, &clsAttDoc::m, &clsAttDoc::set_##m##First                                      \
    }

// Written straight into their cells, in this order: the column must exist.
const SpisAttr kDirect[] = {
    TOVRIN_SPIS_ATTR(Proj, aProj),
    TOVRIN_SPIS_ATTR(Perv, aPerv),
    TOVRIN_SPIS_ATTR(Izme, aIzme),
    TOVRIN_SPIS_ATTR(Izml, aIzml),
    TOVRIN_SPIS_ATTR(Ndoc, aNdoc),
    TOVRIN_SPIS_ATTR(Izmd, aIzmd),
    TOVRIN_SPIS_ATTR(Desi, aDesi),
    TOVRIN_SPIS_ATTR(Chec, aChec),
    TOVRIN_SPIS_ATTR(Addb, aAddb),
    TOVRIN_SPIS_ATTR(Addf, aAddf),
    TOVRIN_SPIS_ATTR(Ncon, aNcon),
    TOVRIN_SPIS_ATTR(Appr, aAppr),
    TOVRIN_SPIS_ATTR(Desd, aDesd),
    TOVRIN_SPIS_ATTR(Ched, aChed),
    TOVRIN_SPIS_ATTR(Addd, aAddd),
    TOVRIN_SPIS_ATTR(Ncod, aNcod),
    TOVRIN_SPIS_ATTR(Appd, aAppd),
    TOVRIN_SPIS_ATTR(Oboz, aOboz),
    {&SpisColumns::Naim, &clsAttDoc::aNaimMultiLine, &clsAttDoc::aNaim, &clsAttDoc::set_aNaimFirst, Shape::LineFeeds},
    TOVRIN_SPIS_ATTR(Lite, aLite),
    {&SpisColumns::Firm, &clsAttDoc::aFirmForDB, &clsAttDoc::aFirm, &clsAttDoc::set_aFirmFirst},
    TOVRIN_SPIS_ATTR(Spra, aSpra),
    TOVRIN_SPIS_ATTR(Alit, aAlit),
    TOVRIN_SPIS_ATTR(Adoc, aAdoc),
    TOVRIN_SPIS_ATTR(Icus, aIcus),
    TOVRIN_SPIS_ATTR(Inpo, aInpo),
    TOVRIN_SPIS_ATTR(Inpd, aInpd),
    TOVRIN_SPIS_ATTR(Invz, aInvz),
    TOVRIN_SPIS_ATTR(Indu, aIndu),
    TOVRIN_SPIS_ATTR(Indd, aIndd),
};

// Makes six entries by pasting the digits 0 to 5 to both names: Stamp gives Stamp0 with
// set_Stamp0First, and so on up to Stamp5.
#define TOVRIN_SPIS_ATTR6(f, m, shape)                                                                                 \
    {&SpisColumns::f##0, &clsAttDoc::m##0, &clsAttDoc::m##0, &clsAttDoc::set_##m##0First, shape},                      \
        {&SpisColumns::f##1, &clsAttDoc::m##1, &clsAttDoc::m##1, &clsAttDoc::set_##m##1First, shape},                  \
        {&SpisColumns::f##2, &clsAttDoc::m##2, &clsAttDoc::m##2, &clsAttDoc::set_##m##2First, shape},                  \
        {&SpisColumns::f##3, &clsAttDoc::m##3, &clsAttDoc::m##3, &clsAttDoc::set_##m##3First, shape},                  \
        {&SpisColumns::f##4, &clsAttDoc::m##4, &clsAttDoc::m##4, &clsAttDoc::set_##m##4First, shape},                  \
    {                                                                                                                  \
        &SpisColumns::f##5, &clsAttDoc::m##5, &clsAttDoc::m##5, &clsAttDoc::set_##m##5First, shape                     \
    }

// Written through AttribToSpis, in this order: a missing column is made.
const SpisAttr kAppended[] = {
    {&SpisColumns::ObozLU, &clsAttDoc::ObozLU, &clsAttDoc::ObozLU, &clsAttDoc::set_ObozLUFirst, Shape::Approved},
    TOVRIN_SPIS_ATTR(TitYes, TitYes),
    TOVRIN_SPIS_ATTR(TitDepa, TitDepa),
    TOVRIN_SPIS_ATTR(TitCode, TitCode),
    TOVRIN_SPIS_ATTR(TitMark, TitMark),
    TOVRIN_SPIS_ATTR(TitYear, TitYear),
    TOVRIN_SPIS_ATTR6(Stamp, Stamp, Shape::AsIs),
    TOVRIN_SPIS_ATTR6(Post, Post, Shape::NoCarriageReturn),
    TOVRIN_SPIS_ATTR6(Postf, Postf, Shape::AsIs),
    TOVRIN_SPIS_ATTR6(Postd, Postd, Shape::AsIs),
    TOVRIN_SPIS_ATTR(Page, aPage),
    TOVRIN_SPIS_ATTR(Pags, aPags),
    TOVRIN_SPIS_ATTR(Atop, aAtop),
};

#undef TOVRIN_SPIS_ATTR6
#undef TOVRIN_SPIS_ATTR

QString Written(const clsAttDoc& oAD, const SpisAttr& a)
{
    QString s = (oAD.*a.written)();
    switch (a.shape) {
    case Shape::AsIs: break;
    case Shape::LineFeeds: s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); break;
    case Shape::NoCarriageReturn: s.remove(u'\r'); break;
    case Shape::Approved:
        // AttribsFromSPIS takes this word and the line feed out again when it reads the column, so
        // the two have to change together.
        if (!s.isEmpty())
            s = QStringLiteral("Утвержден\n") + s;
        break;
    }
    return s;
}

// Screen updating off for the guard's lifetime, then as it was.
class ScreenUpdatingOff {
public:
    // The old state is read in the initialiser list, before the body switches updating off.
    // Without an application the guard does nothing.
    explicit ScreenUpdatingOff(Application* app) : m_app(app), m_was(app && app->ScreenUpdating())
    {
        if (m_app)
            m_app->SetScreenUpdating(false);
    }
    ~ScreenUpdatingOff()
    {
        // An exception leaving a destructor would end the program, so a failed restore is
        // swallowed.
        try {
            if (m_app)
                m_app->SetScreenUpdating(m_was);
        } catch (const std::exception&) {
        }
    }
    // A copy would restore the state a second time, and possibly too early.
    ScreenUpdatingOff(const ScreenUpdatingOff&) = delete;
    ScreenUpdatingOff& operator=(const ScreenUpdatingOff&) = delete;

private:
    Application* m_app;
    bool m_was;
};

} // namespace

void clsQuorel::AttribsToSPIS(const WorksheetPtr& oSheetDoc, clsAttDoc& oAD, const QString& sFontName,
                              bool& bDisableEvents)
{
    if (!oSheetDoc)
        return;
    // Set before the first cell is touched; each way out below, the catch included, sets it back
    // to false.
    bDisableEvents = true;
    try {
        WorksheetPtr oSheet = oSheetDoc;
        const Range oRow = RowWithAttribs(oSheet, oSpisColumns, true, true, bDisableEvents);
        if (oRow.IsNothing()) {
            bDisableEvents = false;
            return;
        }
        const WorkbookPtr oBook = oSheetDoc->Parent()->shared_from_this();
        const QString sSheet = oSheetDoc->Name();
        SpisColumns& cols = oSpisColumns;
        // A required column that is missing raises with its caption and ends the run in the catch
        // below; cells written before that keep their new values.
        auto column = [&](SpisField f) { return SpisColumnOrRaise(cols.*f, SpisColumnTable::CaptionOf(f)); };

        oRow.Cells(1, column(&SpisColumns::File)).SetValue(SpisFileName(oBook->Name()));

        Range oSheetCell = oRow.Cells(1, column(&SpisColumns::Sheet));
        oSheetCell.AddHyperlink(QString(), SheetSubAddress(sSheet), QString(), sSheet);
        // Column A has no neighbour to take the font from.
        if (oSheetCell.Column() > 1) {
            // Done after the link is added, as Excel gives a new link cell its own link style,
            // font included.
            const FontRef left = oSheetCell.Offset(0, -1).Font();
            FontRef font = oSheetCell.Font();
            font.SetName(left.Name().value());
            font.SetSize(left.Size().value());
            font.SetItalic(left.Italic().value());
        }

        for (const SpisAttr& a : kDirect) {
            // The first value is set only once the cell has taken the text, so a failed write
            // leaves that attribute's first value as it was.
            oRow.Cells(1, column(a.field)).SetValue(Written(oAD, a));
            (oAD.*a.setFirst)((oAD.*a.current)());
        }
        for (const SpisAttr& a : kAppended) {
            // The column number goes in by reference: where it is 0, AttribToSpis stores the new
            // column in it. A failure is reported there, and the loop goes on with the next
            // attribute.
            AttribToSpis(oRow, cols.*a.field, SpisColumnTable::CaptionOf(a.field), Written(oAD, a));
            (oAD.*a.setFirst)((oAD.*a.current)());
        }

        // The heading cells fit what their formulas show, so they come
        // after the row is written.
        {
            ScreenUpdatingOff screen(oSheetDoc->App());
            const QString sObozFormula = SpisCellRef(oRow.Row(), column(&SpisColumns::Oboz));
            const QString sNaimFormula = SpisCellRef(oRow.Row(), column(&SpisColumns::Naim));

            Range row1 = oSheetDoc->Rows(1);
            const FindOptions whole{std::nullopt, xlValues, xlWhole};
            Range oCell = row1.Find(kDerevo, whole);
            // Without a cell holding the kDerevo text, the place right of the kSpisok cell is
            // used; with neither in row 1 no heading is written.
            if (oCell.IsNothing()) {
                oCell = row1.Find(kSpisok, whole);
                if (!oCell.IsNothing())
                    oCell = oCell.Offset(0, 1);
            }
            if (!oCell.IsNothing()) {
                const bool bTree = SheetByName(oBook, kDerevo) != nullptr;
                if (bTree)
                    HyperlinkToSheet(oCell, sFontName, QString(), SheetSubAddress(kDerevo), kDerevo);
                // The link to the tree sheet takes one cell and moves the formulas on. With oCell
                // at C1 they go to D1 and E1 when that sheet exists, otherwise to C1 and D1.
                const int n = oCell.Column() + (bTree ? 1 : 0);
                Range pair = oSheetDoc->Cells(1, n).Resize(1, 2);
                // Comes before the formulas, since Excel keeps a formula entered in a cell of text
                // format as plain text.
                pair.SetNumberFormat(QStringLiteral("General"));
                pair.SetVerticalAlignment(xlCenter);
                pair.SetHorizontalAlignment(xlLeft);
                pair.Font().SetBold(true);
                pair.SetValues(ValueArray::Row({sObozFormula, sNaimFormula}));
                oSheetDoc->Columns(n).AutoFit();
                Range name = oSheetDoc->Cells(1, n + 1);
                // Looking for a line feed is enough because the name was written with its CR LF
                // reduced to LF. Wrapping is set before AutoFit so that the width is fitted to the
                // separate lines.
                name.SetWrapText(name.Text().value_or(QString()).contains(u'\n'));
                oSheetDoc->Columns(n + 1).AutoFit();
            }
        }

        FontRef rowFont = oRow.Font();
        rowFont.SetName(sFontName);
        rowFont.SetSize(FontSizeByFontName(sFontName, 14, 12, 15, 12));
        rowFont.SetItalic(false);
        // Fitted after the font is set, because the widths depend on its name and size.
        oRow.Sheet()->UsedRange().EntireColumn().AutoFit();
        bDisableEvents = false;
    } catch (const std::exception& e) {
        bDisableEvents = false;
        Commun::MsgWarn(QStringLiteral("AttribsToSPIS:\r\n") + Commun::ErrorReason(e));
    }
}

void clsQuorel::AttribToSpis(const Range& oAttribsRow, qint32& nCol, const QString& sColName, const QString& sAttrVal)
{
    try {
        const WorksheetPtr oSheet = oAttribsRow.Sheet();
        if (!oSheet)
            RaiseNotSet();
        // Zero stands for a column the header lacks. With 40 columns filled the new one is 41, and
        // the caption written below makes it count as filled, so the next missing attribute gets
        // 42.
        if (nCol == 0)
            nCol = FilledExtent(*oSheet).column + 1;
        Range head = oSheet->Cells(1, nCol);
        head.Font().SetBold(true);
        head.SetInteriorColorIndex(36);
        head.SetValue(sColName);
        Range cell = oAttribsRow.Cells(1, nCol);
        // The format is set ahead of the value, so that the digits are entered under a number
        // format.
        if (sColName == u"НомЗаглЛиста" || sColName == u"КолЛистовДокумента")
            cell.SetNumberFormat(QStringLiteral("0"));
        cell.SetValue(sAttrVal);
        cell.SetHorizontalAlignment(xlCenter);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("AttribToSpis:\r\n\r\n") + Commun::ErrorReason(e));
    }
}

QString clsQuorel::SheetSubAddress(const QString& sSheet)
{
    // Quotes around the name let it hold blanks, and a quote within it is doubled: Д'1 becomes
    // 'Д''1'!A1. The copy is needed because replace changes the string it is called on.
    return u'\'' + QString(sSheet).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'!A1");
}
