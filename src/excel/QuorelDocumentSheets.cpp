/*
 * Gives the sheets of a workbook their place and name and keeps them in step with the list sheet
 * kSpisok. DocumentIsNew adds an empty sheet under a provisional name; NewWorksheetName later
 * gives it its final name, writes that name with a link into the list and moves the sheet into
 * name order. SheetSpecByOboz goes the other way, from a designation through the list to the
 * sheet. The first two hold bDisableEvents true while they change the workbook and leave it false
 * on return.
 */
#include "excel/clsQuorel.h"

#include <QDir>

#include <string_view>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/VbText.h"
#include "attributes/clsAttDoc.h"
#include "excel/ServiceSheets.h"
#include "platform/workbook/Error.h"

using namespace wb;
using ServiceSheets::kDerevo;
using ServiceSheets::kSpisok;

namespace {

// Both the name given to an added sheet and the one searched for beforehand, so a sheet that was
// never renamed blocks the next call of DocumentIsNew.
const QString kNewSheet = QStringLiteral("Новый");
const QString kNoOboz = QStringLiteral("Ничего");

// These two sheets are neither renamed by NewWorksheetName nor used as the neighbour a sheet is
// placed after.
bool IsServiceSheet(const QString& sName)
{
    return sName == kSpisok || sName == kDerevo;
}

// Ordinal order: code unit by code unit, a beginning before the whole.
bool SortsBefore(const QString& a, const QString& b)
{
    // The lengths are passed along, so a shorter name that begins a longer one sorts first. Digits
    // compare as characters: "10" comes before "2".
    const std::u16string_view va(reinterpret_cast<const char16_t*>(a.utf16()), size_t(a.size()));
    const std::u16string_view vb(reinterpret_cast<const char16_t*>(b.utf16()), size_t(b.size()));
    return va < vb;
}

// The search text that Find takes literally: its wildcards quoted.
QString LiteralFindText(const QString& sText)
{
    QString s;
    for (const QChar c : sText) {
        // The tilde is quoted too, as it is the quoting sign itself: "A*1~" becomes "A~*1~~".
        if (c == u'~' || c == u'*' || c == u'?')
            s += u'~';
        s += c;
    }
    return s;
}

} // namespace

// Returns true with the added sheet in oNewWorkSheet, or false with null there.
bool clsQuorel::DocumentIsNew(const WorksheetPtr& oWorksheet, const QString& sFontName, WorksheetPtr& oNewWorkSheet,
                              bool& bDisableEvents)
{
    bool bResult = false;
    oNewWorkSheet = nullptr;
    try {
        if (!oWorksheet || !oWorksheet->Parent())
            RaiseNotSet();
        const WorkbookPtr oBook = oWorksheet->Parent()->shared_from_this();
        bDisableEvents = true;
        // A workbook that was never saved has no file extension in its name yet, hence the request
        // to save it once.
        if (!IsExcelFileName(oBook->Name())) {
            bDisableEvents = false;
            Commun::MsgWarn(QStringLiteral("Для продолжения сохраните один раз файл"));
            return false;
        }
        // Whatever FindSPISOK does with its flag stays in this local, so bDisableEvents remains
        // true for the steps that follow.
        bool bOwnEvents = false;
        FindSPISOK(oBook, sFontName, bOwnEvents);

        // Writing into a sheet "Новый" left from before would overwrite it.
        if (SheetByName(oBook, kNewSheet)) {
            bDisableEvents = false;
            Commun::MsgWarn(QStringLiteral("Лист c именем \"") + kNewSheet
                            + QStringLiteral("\" должен быть удален или переименован") + kCrLf
                            + QStringLiteral("в книге «%1»; затем выполните спецификацию снова.")
                                  .arg(QDir::toNativeSeparators(oBook->FullName())));
            return false;
        }
        try {
            // With no sheet to stand before and the last one to stand after, the new sheet goes to
            // the end. If only the naming fails, the sheet keeps its default name and still counts
            // as added.
            oNewWorkSheet = oBook->AddWorksheet(nullptr, oBook->Worksheets(oBook->Count()).get());
            oNewWorkSheet->SetName(kNewSheet);
        } catch (const std::exception&) {
        }
        bResult = oNewWorkSheet != nullptr;
    } catch (const std::exception& e) {
        bDisableEvents = false;
        Commun::MsgWarn(QStringLiteral("DocumentIsNew: ") + Commun::ErrorReason(e));
    }
    bDisableEvents = false;
    return bResult;
}

// With sOboz "X.01" and sIzme "2" the sheet becomes "X.01(2)"; with an empty sOboz it becomes
// kNoOboz and sIzme is ignored.
void clsQuorel::NewWorksheetName(const WorksheetPtr& oSheetSpec, clsAttDoc& oAD, const QString& sOboz,
                                 const QString& sIzme, bool bExcelDocIsNew, const QString& sFontName,
                                 bool& bDisableEvents)
{
    try {
        if (!oSheetSpec || !oSheetSpec->Parent() || IsServiceSheet(oSheetSpec->Name())) {
            bDisableEvents = false;
            return;
        }
        // Looked up while the sheet still bears its old name; the new one is written into this
        // cell further down.
        Range oCell = SpisSheetCell(oSheetSpec, bDisableEvents);
        // An existing document that is not in the list is left alone. A new one goes on without a
        // cell: it is renamed and moved, but nothing is written to the list.
        if (!bExcelDocIsNew && oCell.IsNothing()) {
            bDisableEvents = false;
            return;
        }

        QString sName = sOboz.isEmpty() ? kNoOboz : sOboz;
        if (!sOboz.isEmpty() && !sIzme.isEmpty())
            sName += u'(' + sIzme + u')';
        Workbook& oBook = *oSheetSpec->Parent();
        // An empty answer means the name is accepted. Asking before SetName leaves the sheet and
        // the list untouched on a refusal.
        if (const QString sRefused = oBook.CheckSheetName(sName, oSheetSpec.get()); !sRefused.isEmpty()) {
            bDisableEvents = false;
            QuorelMsg(QStringLiteral("NewWorksheetName: ") + sRefused);
            return;
        }

        oSheetSpec->SetName(sName);
        if (!sOboz.isEmpty()) {
            oAD.set_aShee(sName);
        } else {
            // Placed behind the list first, then behind kDerevo if that sheet exists.
            oSheetSpec->Move(nullptr, oBook.Worksheets(kSpisok).get());
            if (const WorksheetPtr oTree = oBook.FindWorksheet(kDerevo))
                oSheetSpec->Move(nullptr, oTree.get());
        }

        bDisableEvents = true;
        if (!oCell.IsNothing()) {
            oCell.SetValue(sName);
            // The empty address makes it a link within the workbook. The font follows the link so
            // that it wins over any look the link brings, and AutoFit comes last because the width
            // depends on the font.
            oCell.AddHyperlink(QString(), SheetSubAddress(sName), QString(), sName);
            const QString sFont = sFontName.isEmpty() ? QStringLiteral("Arial") : sFontName;
            FontRef font = oCell.Font();
            font.SetName(sFont);
            font.SetSize(FontSizeByFontName(sFont, 14, 12, 15, 12));
            font.SetItalic(bCurFontItalic);
            oCell.EntireColumn().AutoFit();
        }
        bDisableEvents = false;

        MoveIntoNameOrder(*oSheetSpec);
    } catch (const std::exception&) {
        // The name may already have changed; the caller goes on without it.
    }
    bDisableEvents = false;
}

// Null stands for every way of not finding: no list, no row, an empty sheet cell, a missing sheet
// or an error on the way.
WorksheetPtr clsQuorel::SheetSpecByOboz(const WorkbookPtr& oBookPj, const QString& sOboz, const QString& sFontName)
{
    try {
        bool bOwnEvents = false;
        const WorksheetPtr oSpis = FindSPISOK(oBookPj, sFontName, bOwnEvents);
        if (!oSpis)
            return nullptr;
        const ValueArray head = oSpis->Cells(1, 1).Resize(1, FilledExtent(*oSpis).column).Values2();
        const SpisColumns cols = SpisColumnsByCaption(head, {&SpisColumns::Sheet, &SpisColumns::Oboz});

        // From row 2 down, the caption last; the options are set every time
        // because the application keeps those of the last search.
        const Range oColumn = oSpis->Columns(cols.Oboz);
        const FindOptions whole{std::nullopt, xlValues, xlWhole};
        Range oFound = oColumn.Find(LiteralFindText(sOboz), whole);
        // The full designation has precedence; its base form is tried only when there is one and
        // the full form is not in the column.
        if (oFound.IsNothing()) {
            if (const QString sBase = BaseOboz(sOboz); !sBase.isEmpty())
                oFound = oColumn.Find(LiteralFindText(sBase), whole);
        }
        if (oFound.IsNothing())
            return nullptr;
        const QString sSheet = oSpis->Cells(oFound.Row(), cols.Sheet).Text().value_or(QString());
        return sSheet.isEmpty() ? nullptr : oBookPj->FindWorksheet(sSheet);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool clsQuorel::IsExcelFileName(const QString& sBookName)
{
    // "Plan.XLSM" and "Plan.xls" pass, "Plan" and "Plan.csv" do not.
    return Text::LikeAny(sBookName, {u"*.[xX][lL][sS][bBmMxX]", u"*.[xX][lL][sS]"});
}

// Column numbers start at 1, so 0 means not found yet. The leftmost column with a caption wins,
// and a wanted caption that is missing raises an error.
SpisColumns clsQuorel::SpisColumnsByCaption(const ValueArray& spis, std::initializer_list<SpisField> wanted)
{
    SpisColumns cols;
    for (int c = 1; c <= spis.Columns(); ++c)
        for (const SpisField f : wanted)
            if (!(cols.*f) && CellText(spis.at(1, c), false) == SpisColumnTable::CaptionOf(f))
                cols.*f = c;
    for (const SpisField f : wanted)
        SpisColumnOrRaise(cols.*f, SpisColumnTable::CaptionOf(f));
    return cols;
}

// Puts the sheet behind the first sheet that sorts before it and whose successor sorts after it:
// with A, C, E, B the sheet B goes behind A. If no such place exists, it stays where it is.
void clsQuorel::MoveIntoNameOrder(Worksheet& oSheet)
{
    const QString sName = oSheet.Name();
    const QList<WorksheetPtr> sheets = oSheet.Parent()->AllWorksheets();
    const qsizetype n = sheets.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (IsServiceSheet(sheets[i]->Name()) || !SortsBefore(sheets[i]->Name(), sName))
            continue;
        // The next sheet is compared whatever it is, this one included.
        if (i == n - 1 || SortsBefore(sName, sheets[i + 1]->Name())) {
            // Returning at once matters, as the list was taken before the move and no longer gives
            // the order after it.
            oSheet.Move(nullptr, sheets[i].get());
            return;
        }
    }
}
