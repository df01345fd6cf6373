/*
 * Moves title block attributes between the notes of a drawing's sheet formats and a clsAttDoc, and
 * corrects the sheet-number notes. Reading matches the first sheet's notes by name with the
 * attribute catalogue, then fills codes without a note from the drawing's custom properties, and
 * takes the format from measured sheet sizes. Writing replaces the text of catalogued notes with a
 * link to a property, so that the property supplies the value from then on. The sheets are
 * activated along the way, and the last activation picks the sheet the user is left on.
 */
#include <QRegularExpression>

#include <vector>

#include "app/ErrorReason.h"
#include "app/VbText.h"
#include "attributes/AttrCatalog.h"
#include "attributes/CommonMCAD.h"
#include "attributes/clsAttDoc.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

// Three capitals, then a capital or a digit from 1 to 3, so OBOZ fits. Rotated names need a suffix
// appended to this pattern, and two-character litera names such as L2 need kLitera.
const QString kCode = QStringLiteral("[A-Z][A-Z][A-Z][A-Z1-3]");
const QString kLitera = QStringLiteral("L[123]");

// The first catalogue row whose code is the name, or the name less one of
// the suffixes; -1 for none.
int CatalogRowOfNote(const QString& sName, const QStringList& suffixes = {QString()})
{
    // Rows form the outer loop, so the lowest matching row wins whichever suffix matched. Given
    // the suffixes _90 and _180, the name OBOZ_90 finds the row whose code is OBOZ.
    for (int row = 0; row < nAttrCatalogRows; ++row)
        for (const QString& suffix : suffixes)
            if (arrAttrCatalog[acfCode][row] + suffix == sName)
                return row;
    return -1;
}

// The sheet's own view of the drawing's first sheet; nullptr when the first
// view listed is no sheet view.
SwView FirstSheetView(const SwDrawingDoc& oDrawDoc)
{
    const QList<QList<cadhost::View*>> groups = Need(oDrawDoc)->GetViews();
    if (groups.isEmpty() || groups.first().isEmpty())
        return nullptr;
    SwView view = groups.first().first();
    return view->GetType() == cadhost::ViewSheet ? view : nullptr;
}

// The property a note's text links to as a whole ($PRP:"name"); empty when
// the text is not one link.
QString LinkedProperty(const QString& sRaw)
{
    // The anchors demand that the link be the whole text: $PRP:"A" yields A, but the same link
    // followed by a word yields nothing. A link with an empty name also counts as no link.
    static const QRegularExpression link(QStringLiteral("^\\$PRP:\"([^\"]*)\"$"));
    const QRegularExpressionMatch match = link.match(Text::Trim(sRaw));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The litera's cells and the litera as a whole: one of them noted reads it.
bool IsLiteraCode(const QString& sCode)
{
    return sCode == QLatin1String("LITE") || Text::Like(sCode, kLitera);
}

// What the sheet format has no note for, a title block entered before may
// still hold in the drawing's properties (the "Перв. примен." of a first
// sheet without that column): read from there, «Ввод» keeps it rather than
// writing it empty. The sizes are measured, never read.
void AttribsNotNotedFromProps(const SwDrawingDoc& oDrawDoc, clsAttDoc& oAD, const std::vector<bool>& bNoted,
                              int nSheets)
{
    // Worked out before the main loop because a later row can decide it. With a note for L2 alone,
    // the properties of LITE, L1 and L3 are passed over too, so they cannot mix with the litera on
    // the sheet.
    bool bLiteraNoted = false;
    for (int row = 0; row < nAttrCatalogRows; ++row)
        bLiteraNoted = bLiteraNoted || (bNoted[std::size_t(row)] && IsLiteraCode(arrAttrCatalog[acfCode][row]));
    const cadhost::CustomPropertyManager& props = *Need(oDrawDoc->GetCustomPropertyManager(QString()));
    for (int row = 0; row < nAttrCatalogRows; ++row) {
        const QString& sCode = arrAttrCatalog[acfCode][row];
        if (bNoted[std::size_t(row)] || sCode == QLatin1String("FRMT") || (bLiteraNoted && IsLiteraCode(sCode)))
            continue;
        QString raw, value;
        props.Get(arrAttrCatalog[acfDrawingProperty][row], raw, value);
        // A blank property makes no call, so oAD keeps what it held for that code. Trimming serves
        // the test only; the value is handed on as read.
        if (!Text::Trim(value).isEmpty())
            CommonMCAD::AttributeToAD(oAD, sCode, value, nSheets);
    }
}

} // namespace

// Returns true once the first sheet is active and its view lists at least one note, whether or not
// the catalogue knows that note. Exceptions end here as a message and do not reach the caller.
bool clsTovrin::AttribsFromFormat(SwDrawingDoc& oDrawDoc, clsAttDoc& oAD, StatusSink* pnStatus, bool bOnlyKg)
{
    bool result = false;
    bool bFailed = false;
    QString sError;
    try {
        const int nSheets = Need(oDrawDoc)->GetSheetCount();
        const QString sKept = CurrentSheetName(oDrawDoc);
        QString fn;
        DocFullFileName(oDrawDoc, fn);
        oAD.set_aFile(fn);
        WindowSWLock();
        oAD.set_TrueMass(GetComponentMass(bOnlyKg, nullptr, true));
        oAD.set_TrueScal(GetFirstDrawViewScale(oDrawDoc));
        if (const SwView view = FirstSheetView(oDrawDoc)) {
            const QString sName = view->GetName();
            oAD.set_aShee(sName);
            // When the sheet cannot be activated, both its notes and the property fallback are
            // skipped, but the sheet sizes below are still measured.
            if (oDrawDoc->ActivateSheet(sName)) {
                int nCount = 0;
                std::vector<bool> bNoted(nAttrCatalogRows, false);
                for (cadhost::Note* note : view->GetNotes()) {
                    // Row 0 is a valid catalogue row, hence the test against zero rather than for
                    // truth; -1 marks a note that was passed over.
                    if (const int row = AttribFromFormatNote(note, oAD, sName, nCount, nSheets, pnStatus); row >= 0)
                        bNoted[std::size_t(row)] = true;
                    result = true;
                }
                // Runs after the whole note loop because bNoted must be complete: a property may
                // fill only a code that no note supplied.
                if (result)
                    AttribsNotNotedFromProps(oDrawDoc, oAD, bNoted, nSheets);
            }
        }
        StatusText(pnStatus, QStringLiteral("Форматы листов ..."));
        Table2D sizes;
        CommonMCAD::AttributeToAD(oAD, QStringLiteral("FRMT"), SP_DrawingSheetsSizes(oDrawDoc, sizes), 0);
        oDrawDoc->ActivateSheet(sKept);
    } catch (const std::exception& e) {
        // The error is stored rather than shown at once, so the message box appears after the
        // redraw and the unlocking of the window below.
        bFailed = true;
        sError = Commun::ErrorReason(e);
    }
    SwModelDoc active;
    RedrawDoc(active, false);
    StatusText(pnStatus, QString());
    WindowSWUnlock();
    if (bFailed)
        ErrorMessage(QStringLiteral("AttribsFromFormat"), sError);
    return result;
}

// Returns the catalogue row it read, or -1. The caller's nCount grows only for recognised notes
// and feeds the status line.
int clsTovrin::AttribFromFormatNote(cadhost::Note* oNote, clsAttDoc& oAD, const QString& sShName, int& nCount,
                                    int nSheets, StatusSink* pnStatus)
{
    if (!oNote)
        return -1;
    const QString sName = oNote->GetName();
    // Rotated copies ("OBOZ_90") are written, never read.
    if (sName.size() > 4 || !(Text::Like(sName, kCode) || Text::Like(sName, kLitera)))
        return -1;
    // A name can have the right shape and still belong to no row, so the pattern test alone does
    // not make a note an attribute.
    const int row = CatalogRowOfNote(sName);
    if (row < 0)
        return -1;
    ++nCount;
    StatusText(pnStatus, QStringLiteral("Считывание реквизитов из ") + Quoted(sShName) + QStringLiteral(" ...")
                             + QString::number(nCount));
    CommonMCAD::AttributeToAD(oAD, arrAttrCatalog[acfCode][row], oNote->GetText(), nSheets);
    return row;
}

// An empty sCurrShName means every sheet, and a null oDrawDoc means swDrawDoc. On the normal path
// the window lock taken here is still held on return, and the caller releases it, as
// FR_WriteTemplate does; after an exception it is released here.
void clsTovrin::AttribsToFormats(SwDrawingDoc oDrawDoc, const QString& sCurrShName, StatusSink* pnStatus)
{
    StatusText(pnStatus, QStringLiteral("Обновление реквизитов в ") + Quoted(sCurrShName) + QStringLiteral(" ..."));
    try {
        WindowSWLock();
        if (!oDrawDoc)
            oDrawDoc = swDrawDoc;
        const QString sKept = CurrentSheet(oDrawDoc)->GetName();
        for (const QList<cadhost::View*>& views : oDrawDoc->GetViews()) {
            // value(0) gives a null pointer for an empty group, where first() would be invalid.
            SwView view = views.value(0);
            if (!view || view->GetType() != cadhost::ViewSheet)
                continue;
            const QString sName = view->GetName();
            if (!sCurrShName.isEmpty() && sName != sCurrShName)
                continue;
            if (!oDrawDoc->ActivateSheet(sName))
                continue;
            int nCount = 0;
            for (cadhost::Note* note : view->GetNotes())
                AttribNotesUpdate(note, sName, nCount, pnStatus);
        }
        // Ends on the sheet that was asked for, or on the one active before when all sheets were
        // updated.
        oDrawDoc->ActivateSheet(sCurrShName.isEmpty() ? sKept : sCurrShName);
        oDrawDoc->ViewZoomtofit();
        SwModelDoc active;
        RedrawDoc(active, false);
        StatusText(pnStatus, QString());
    } catch (const std::exception& e) {
        SwModelDoc active;
        RedrawDoc(active, false);
        WindowSWUnlock();
        StatusText(pnStatus, QString());
        ErrorMessage(QStringLiteral("AttribsToFormats"), Commun::ErrorReason(e));
    }
}

// Leaves notes that already start with a property link alone, so a second run changes nothing in
// them. Other catalogued notes lose their own text to the link.
void clsTovrin::AttribNotesUpdate(cadhost::Note* oNote, const QString& sShName, int& nCount, StatusSink* pnStatus)
{
    if (!oNote || Text::Like(oNote->GetTextRaw(), QStringLiteral("$PRP*")))
        return;
    const QString sName = oNote->GetName();
    const QString k90 = QStringLiteral("_90"), k180 = QStringLiteral("_180");
    // Rotation suffixes are accepted for four-character codes only; a name such as L1_90 is passed
    // over.
    if (!(Text::Like(sName, kCode) || Text::Like(sName, kLitera) || Text::Like(sName, kCode + k90)
          || Text::Like(sName, kCode + k180)))
        return;
    const int row = CatalogRowOfNote(sName, {QString(), k90, k180});
    if (row < 0)
        return;
    ++nCount;
    StatusText(pnStatus, QStringLiteral("Обновление реквизитов в ") + Quoted(sShName) + QStringLiteral(" ...")
                             + QString::number(nCount));
    // A rotated copy gets the same link as its upright note, since both resolve to one row. The
    // property name comes from a different catalogue column than the one AttribsNotNotedFromProps
    // reads.
    oNote->SetText(QStringLiteral("$PRP:") + Quoted(arrAttrCatalog[acfUserDrawingProperty][row]));
}

void clsTovrin::CorrectionPagesCount(SwDrawingDoc& oDrawDoc, StatusSink* pnStatus)
{
    StatusText(pnStatus, QStringLiteral("Коррекция количества листов ") + QStringLiteral("..."));
    try {
        const QString n = QString::number(Need(oDrawDoc)->GetSheetCount());
        const QString sKept = CurrentSheetName(oDrawDoc);
        SwView view = nullptr;
        // Searches all groups for the first sheet view, whereas FirstSheetView gives up after the
        // first group.
        for (const QList<cadhost::View*>& views : oDrawDoc->GetViews()) {
            if (!views.isEmpty() && views.first()->GetType() == cadhost::ViewSheet) {
                view = views.first();
                break;
            }
        }
        if (view && oDrawDoc->ActivateSheet(view->GetName())) {
            // The notes are addressed by name and format name together, so the format of the sheet
            // just activated is needed first.
            const QString f = CurrentSheet(oDrawDoc)->GetSheetFormatName();
            const SwModelDoc doc = oDrawDoc;
            // A single sheet carries no number of its own: with one sheet PAGE is emptied and PAGS
            // gets 1, with three sheets PAGE gets 1 and PAGS gets 3.
            if (cadhost::Note* note = FormatNoteByName(doc, QStringLiteral("PAGE"), f))
                PageNoteSet(oDrawDoc, note, n == QLatin1String("1") ? QString() : QStringLiteral("1"));
            if (cadhost::Note* note = FormatNoteByName(doc, QStringLiteral("PAGS"), f))
                PageNoteSet(oDrawDoc, note, n);
        }
        oDrawDoc->ActivateSheet(sKept);
        SwModelDoc active;
        RedrawDoc(active, false);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("CorrectionPagesCount"), Commun::ErrorReason(e));
    }
    StatusText(pnStatus, QString());
}

// Writes into the note itself when its text is no whole link, otherwise into the property behind
// it, so the link survives.
void clsTovrin::PageNoteSet(const SwDrawingDoc& oDrawDoc, cadhost::Note* oNote, const QString& sText)
{
    const QString sProperty = LinkedProperty(oNote->GetTextRaw());
    if (sProperty.isEmpty()) {
        oNote->SetText(sText);
        return;
    }
    // A linked note stays linked: its property takes the number, unless that
    // is a link itself (the sheet count's is).
    cadhost::CustomPropertyManager& props = *Need(oDrawDoc->GetCustomPropertyManager(QString()));
    QString sRaw, sValue;
    props.Get(sProperty, sRaw, sValue);
    // The raw value is tested because the evaluated one would no longer show that the property is
    // a link.
    if (Text::Like(Text::Trim(sRaw), QStringLiteral("$PRP*")))
        return;
    props.AddWithOption(sProperty, cadhost::PropertyTypeText, sText, cadhost::AddReplaceValue);
}

// Finds the note by selecting it, for example as PAGE@format, so the document's current selection
// changes. Returns nullptr when nothing was selected or the object is not a note.
cadhost::Note* clsTovrin::FormatNoteByName(const SwModelDoc& oModelDoc, const QString& sNoteName,
                                           const QString& sFormatName)
{
    if (!Need(oModelDoc)->SelectByID(sNoteName + QStringLiteral("@") + sFormatName, QStringLiteral("NOTE")))
        return nullptr;
    cadhost::SelectionManager* selection = Need(oModelDoc->GetSelectionManager());
    if (selection->GetSelectedObjectCount() == 0)
        return nullptr;
    return dynamic_cast<cadhost::Note*>(selection->GetSelectedObject(1));
}
