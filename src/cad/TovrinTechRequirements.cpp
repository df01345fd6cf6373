/*
 * Moves the TT text of a drawing between lists of points and up to three notes standing side by
 * side as columns. Reading looks in the custom properties first, then at the selection, then for
 * notes by name on the sheets and in their formats. Writing splits the points into columns,
 * renames the old notes, inserts the new ones and deletes the old only when the new ones all
 * stand. Both directions use the same reference points and the same text rise, so a change to one
 * must be made in the other. The active sheet and the selection are shared state that the steps
 * move, which makes their order matter. Apart from this, TT_FindReferences collects the point
 * numbers that the drawing's texts refer to.
 */
#include <algorithm>
#include <iterator>
#include <optional>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/QuickSort.h"
#include "app/VbText.h"
#include "app/tt/TTText.h"
#include "attributes/AttrCatalog.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DrawingType.h"
#include "platform/cadhost/Note.h"

using namespace cad;

namespace {

// The index ties these arrays together: note k has its reference point in kFromRight[k] and
// kRefY[k], and its offsets in dOffsets_mm[2k] and dOffsets_mm[2k + 1]. The same names serve as
// custom property names.
const std::array<QString, 3> kNoteNames{QStringLiteral("TT1"), QStringLiteral("TT2"), QStringLiteral("TT3")};
// Reference points of the notes: metres left of the sheet's right edge, and up.
const std::array<double, 3> kFromRight{0.19, 0.375, 0.56};
const std::array<double, 3> kRefY{0.075, 0.01, 0.01};
// Part 1's room from its reference point to the frame, in millimetres: the
// title block's width; the CAD application breaks a line 1 mm before the
// frame.
constexpr double kTTRoom_mm = 185 - 1;

// The sheet format is edited for the guard's lifetime.
class FormatEditing {
public:
    FormatEditing(clsTovrin& tovrin, SwDrawingDoc drawing) : m_tovrin(tovrin), m_drawing(std::move(drawing))
    {
        // If this raises, the object was never built and the destructor does not run, so EditSheet
        // is not called for an editing that did not begin.
        m_tovrin.EditSheetFormat(m_drawing);
    }
    ~FormatEditing()
    {
        // A destructor must not let an exception out, least of all while another one is already on
        // its way, so a failure here is swallowed.
        Step([&] { m_tovrin.EditSheet(m_drawing); });
    }
    FormatEditing(const FormatEditing&) = delete;
    FormatEditing& operator=(const FormatEditing&) = delete;

private:
    clsTovrin& m_tovrin;
    SwDrawingDoc m_drawing;
};

// A note stays hidden while it is positioned and formatted.
class HiddenNote {
public:
    // Raises when the note has no annotation; the destructor then does not run.
    explicit HiddenNote(cadhost::Note* note) : m_note(note) { Need(m_note->GetAnnotation())->SetVisible(kHidden); }
    ~HiddenNote()
    {
        Step([&] { Need(m_note->GetAnnotation())->SetVisible(cadhost::kAnnotationShown); });
    }
    HiddenNote(const HiddenNote&) = delete;
    HiddenNote& operator=(const HiddenNote&) = delete;

private:
    static constexpr int kHidden = 3;
    cadhost::Note* m_note;
};

// Gives null when the selected object is not a note, and raises when there is no document or
// selection manager. Callers therefore wrap it in a Step and test for null.
cadhost::Note* FirstSelectedNote(const SwModelDoc& oDoc)
{
    return dynamic_cast<cadhost::Note*>(Need(Need(oDoc)->GetSelectionManager())->GetSelectedObject(1));
}

// Deletes the notes, editing the sheet format for those of a format.
void DeleteNotes(clsTovrin& tovrin, const SwDrawingDoc& oDrawDoc, const QList<cadhost::Note*>& notes, bool bInFormat)
{
    if (notes.isEmpty())
        return;
    // Declared outside the Step so that the format stays open for editing until the deletion below
    // is done.
    std::optional<FormatEditing> editing;
    if (bInFormat)
        Step([&] { editing.emplace(tovrin, oDrawDoc); });
    // Both calls share one Step: if the selection fails, DeleteSelection is skipped and cannot
    // delete whatever else was selected.
    Step([&] {
        oDrawDoc->MultiSelect(QList<cadhost::CadObject*>(notes.cbegin(), notes.cend()), false, nullptr);
        oDrawDoc->DeleteSelection();
    });
}

// What stands after the first ">" followed by the blanks, when the text has
// a tag before a point number ("*?>   #?*").
QString AfterTag(const QString& sText, const QString& sBlanks)
{
    if (!Text::Like(sText, QStringLiteral("*?>   #?*")))
        return sText;
    // Only the text up to and including ">" goes; the blanks stay, since they mark the start of a
    // point. "<b>   1. Text" becomes "   1. Text".
    return sText.mid(sText.indexOf(u'>' + sBlanks) + 1);
}

// How far above its place a TT note's text point stands: the text grows
// upward from the place, (2 × lines − 1) character heights.
double TextRise(const QString& sText, double dHeight)
{
    // Only kCrLf breaks count as lines here, not those the CAD application makes itself. Three
    // lines of 0.005 m characters give (2 × 3 − 1) × 0.005 = 0.025 m.
    const auto nLines = static_cast<double>(sText.count(kCrLf) + 1);
    return (2 * nLines - 1) * dHeight;
}

// The non-empty texts of the three notes as one, a row after another.
QString RowsOfNotes(const std::array<QString, 3>& sTexts)
{
    QStringList texts(sTexts.cbegin(), sTexts.cend());
    // An empty column would otherwise leave an empty row in the joined text.
    texts.removeAll(QString());
    return texts.join(kCrLf);
}

// The text with every `from` replaced by `to`.
QString Replaced(QString sText, const QString& from, const QString& to)
{
    return sText.replace(from, to);
}

} // namespace

// Returns true when at least one of the three columns has shown text. Finding none gives false
// without a message, while an exception gives false and an error message.
bool clsTovrin::TT_Read(QStringList& arrDispTT, QStringList& arrLinkTT, bool bCheckDimAster, int& iRowsCount1,
                        int& iRowsCount2, int& iRowsCount3, TTOffsets& dOffsets_mm, StatusSink* pnStatus,
                        QString& sPlaceTT, QString& fnTT)
{
    Q_UNUSED(bCheckDimAster);
    // Both lists start with one empty string, so an early return hands back a list of one empty
    // entry and not an empty list.
    arrDispTT = QStringList{QString()};
    arrLinkTT = QStringList{QString()};
    if (!IsSWOpen(false, pnStatus))
        return false;
    SwModelDoc oDoc;
    Step([&] { oDoc = ActiveDoc(); });
    if (!oDoc)
        return false;
    const SwDrawingDoc oDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(oDoc);
    if (!oDrawDoc) {
        Commun::MsgWarn(QStringLiteral("Должен быть активным чертеж") + UnreadActiveDoc() + SWVersion(kTwoLines),
                        vbOKOnly);
        return false;
    }
    bool result = false;
    QString sError;
    // The error is only noted in the catch and reported at the end, after the command guard is
    // gone, the drawing is redrawn and the status text is cleared.
    bool bFailed = false;
    {
        const SWCommandInProgress inProgress(*this);
        try {
            fnTT = oDrawDoc->GetTitle();
            StatusText(pnStatus, QStringLiteral("Поиск ТТ ..."));
            dOffsets_mm = {};
            const FoundTT found = TT_FindTT(oDrawDoc);
            const std::array<QString, 3>& sShown = found.sShown;
            const std::array<QString, 3>& sTyped = found.sTyped;
            dOffsets_mm = found.dOffsets_mm;
            sPlaceTT = found.sPlace;
            int* rows[] = {&iRowsCount1, &iRowsCount2, &iRowsCount3};
            // A column without text leaves its counter as the caller passed it.
            for (size_t k = 0; k < sShown.size(); ++k)
                if (!sShown[k].isEmpty())
                    *rows[k] = CommonMCAD::TTItemsCount(sShown[k]);
            int nDims = 0, a1c = 0, a2c = 0, a3c = 0, a4c = 0;
            if (cfgAstericsControlTT) {
                StatusText(pnStatus, QStringLiteral("Поиск размеров **** ..."));
                nDims = TT_DimensionsCount(oDrawDoc, a1c, a2c, a3c, a4c, pnStatus);
            }
            // Rows broken to the paper's width are a point's one row again.
            const CommonMCAD::TTPaper paper = TT_Paper(dOffsets_mm[0]);
            // The shown and the typed texts pass through the same steps with the same paper. The
            // first list carries the values as displayed, the second the raw text behind them.
            arrDispTT = CommonMCAD::TTItemsFromText(CommonMCAD::TTRowsJoined(RowsOfNotes(sShown), paper), {}, {});
            arrLinkTT = CommonMCAD::TTItemsFromText(CommonMCAD::TTRowsJoined(RowsOfNotes(sTyped), paper), {}, {});
            if (cfgAstericsControlTT)
                CommonMCAD::TTDimMarksCheck(arrDispTT, nDims, a1c, a2c, a3c, a4c);
            result = std::any_of(sShown.cbegin(), sShown.cend(), [](const QString& s) { return !s.isEmpty(); });
        } catch (const std::exception& e) {
            bFailed = true;
            sError = Commun::ErrorReason(e);
            result = false;
        }
        SwModelDoc redrawn = oDrawDoc;
        RedrawDoc(redrawn, false);
    }
    StatusText(pnStatus, QString());
    if (bFailed)
        ErrorMessage(QStringLiteral("TT_Read"), sError);
    return result;
}

// Returns a function measuring a row's drawn width together with the room that row has. The offset
// moves the note right, towards the frame, so it takes room away: 20 mm leaves 184 − 20 = 164 mm,
// while a negative offset leaves the full 184. The function holds the document pointer by value
// and so stays usable after the return; the pointer is null when there is no application.
CommonMCAD::TTPaper clsTovrin::TT_Paper(double dXoffset1_mm)
{
    SwModelDoc oDoc;
    if (m_swApp)
        Step([&] { oDoc = ActiveDoc(); });
    const double dHeight_mm = cadhost::kNoteHeight * 1000;
    return {[oDoc, dHeight_mm](const QString& sRow) {
                return cadhost::DrawnWidth(cadhost::ShownNoteText(sRow, oDoc.get(), nullptr), dHeight_mm);
            },
            kTTRoom_mm - std::max(0.0, dXoffset1_mm)};
}

// Fills the texts, the offsets and the place: "2" for custom properties, "1" for a note in the
// sheet format, "0" for a note on the sheet. The place stays empty when nothing was found or the
// text came from the selection.
clsTovrin::FoundTT clsTovrin::TT_FindTT(const SwDrawingDoc& oDrawDoc)
{
    FoundTT found;
    std::array<QString, 3>& sShown = found.sShown;
    std::array<QString, 3>& sTyped = found.sTyped;
    TTOffsets& dOffsets_mm = found.dOffsets_mm;
    cadhost::Sheet* sheet = CurrentSheet(oDrawDoc);
    const QString sStartSheet = sheet->GetName();
    double W = 0, H = 0;
    sheet->GetSize(W, H);

    cadhost::CustomPropertyManager* props = Need(oDrawDoc->GetCustomPropertyManager(QString()));
    if (props->Count() > 0) {
        for (size_t k = 0; k < kNoteNames.size(); ++k)
            props->Get(kNoteNames[k], sTyped[k], sShown[k]);
        // One property with more than blanks is enough to take all three from the properties; the
        // notes are then not looked at.
        if (std::any_of(sShown.cbegin(), sShown.cend(), [](const QString& s) { return !Text::Trim(s).isEmpty(); })) {
            found.sPlace = QStringLiteral("2");
            return found;
        }
        // A selected note ends the loop below early, and the columns not reached would otherwise
        // keep the blank property texts.
        sShown = {};
        sTyped = {};
    }

    std::array<QString, 3> sPlaces;
    std::array<QString, 3> sSheets;
    bool bFromSelection = false;
    for (size_t k = 0; k < kNoteNames.size() && !bFromSelection; ++k) {
        sShown[k] = TT_GetNoteTextTT(oDrawDoc, kNoteNames[k], W, kFromRight[k], kRefY[k], dOffsets_mm[2 * k],
                                     dOffsets_mm[2 * k + 1], sPlaces[k], sTyped[k], bFromSelection);
        // The search leaves the sheet where it found the note active, and the next column's search
        // moves on from there, so the sheet name has to be taken now.
        if (!sPlaces[k].isEmpty())
            sSheets[k] = CurrentSheetName(oDrawDoc);
    }

    sTyped[2] = AfterTag(sTyped[2], QStringLiteral("  "));
    for (QString& typed : sTyped)
        typed = AfterTag(typed, QStringLiteral("   "));

    // The first column with a place decides both the place and the sheet. Without one the starting
    // sheet is activated again, which undoes the switching done by the search.
    QString sFoundSheet = sStartSheet;
    for (size_t k = 0; k < sPlaces.size(); ++k) {
        if (!sPlaces[k].isEmpty()) {
            sFoundSheet = sSheets[k];
            found.sPlace = sPlaces[k];
            break;
        }
    }
    oDrawDoc->ActivateSheet(sFoundSheet);
    return found;
}

// Returns the shown text of one column's note, and through the references its raw text, offsets
// and place. A single selected note or view takes precedence; otherwise the sheets are searched in
// order, and in each the sheet's own note comes before the one in its format.
QString clsTovrin::TT_GetNoteTextTT(const SwDrawingDoc& oDrawDoc, const QString& sNoteName, double W,
                                    double dFromRight_m, double dRefY_m, double& dX_mm, double& dY_mm, QString& sPlace,
                                    QString& sTyped, bool& bFromSelection)
{
    QString sShown;
    sTyped.clear();
    sPlace.clear();
    dX_mm = 0;
    dY_mm = 0;
    bFromSelection = false;
    const SwModelDoc oDoc = oDrawDoc;
    cadhost::Note* note = nullptr;

    Step([&] {
        cadhost::SelectionManager* selection = Need(oDoc->GetSelectionManager());
        if (selection->GetSelectedObjectCount() != 1)
            return;
        const int type = selection->GetSelectedObjectType(1);
        if (type == cadhost::SelNotes) {
            note = dynamic_cast<cadhost::Note*>(selection->GetSelectedObject(1));
            bFromSelection = true;
        } else if (type == cadhost::SelDrawingViews) {
            const auto* view = dynamic_cast<cadhost::View*>(selection->GetSelectedObject(1));
            // Set even when the view turns out to have no such note: selecting a view limits the
            // reading to it, so the result is then empty and the sheets are not searched.
            bFromSelection = true;
            if (view && SelectByName(oDoc, sNoteName + u'@' + view->GetName(), QStringLiteral("NOTE"), 0, 0, 0))
                note = FirstSelectedNote(oDoc);
        }
    });

    // Declared outside the branch so that the lock lasts until the method returns and not only for
    // the search.
    std::optional<SWRedrawLock> lock;
    if (!bFromSelection) {
        lock.emplace(*this);
        SwModelDoc redrawn = oDoc;
        RedrawDoc(redrawn, false);
        QStringList sheets;
        Step([&] { sheets = oDrawDoc->GetSheetNames(); });
        for (const QString& sSheet : sheets) {
            Step([&] { oDrawDoc->ActivateSheet(sSheet); });
            // Notes are addressed as name@container, for example TT1@Sheet1, and the container is
            // first the sheet and then its format.
            if (SelectByName(oDoc, sNoteName + u'@' + sSheet, QStringLiteral("NOTE"), 0, 0, 0)) {
                sPlace = QStringLiteral("0");
            } else {
                QString sFormat;
                Step([&] { sFormat = Need(oDrawDoc->GetSheet(sSheet))->GetSheetFormatName(); });
                if (!SelectByName(oDoc, sNoteName + u'@' + sFormat, QStringLiteral("NOTE"), 0, 0, 0))
                    continue;
                sPlace = QStringLiteral("1");
            }
            Step([&] { note = FirstSelectedNote(oDoc); });
            if (note)
                break;
            // What was selected is not a note, so the place is withdrawn and the search goes on
            // with the next sheet.
            sPlace.clear();
        }
    }

    if (note) {
        QString sName;
        double x = 0, y = 0, h = 0;
        // Each property is read in a Step of its own, so one that fails keeps its default and the
        // others are still read.
        Step([&] { sName = note->GetName(); });
        Step([&] { sShown = note->GetText(); });
        Step([&] { sTyped = note->GetTextRaw(); });
        Step([&] {
            x = note->X();
            y = note->Y();
        });
        Step([&] { h = note->GetHeight(); });
        // A name ending in TT1, TT2 or TT3 marks a TT note. Its leading PARA tag is the one
        // TT_InsertNoteTT puts before the text, and it is taken off so that a later write does not
        // add a second.
        if (Text::Like(sName, QStringLiteral("*TT[123]"))) {
            if (Text::LikeNoCase(sTyped, QStringLiteral("<PARA *")))
                sTyped = sTyped.mid(sTyped.indexOf(u'>') + 1);
        } else {
            // Every line of another note reads as a point of its own.
            sShown = QStringLiteral("   ") + Replaced(Text::Trim(sShown), kCrLf, kCrLf + QStringLiteral("   "));
            // The raw text of such a note is dropped, so both lists get the same displayed text.
            sTyped = sShown;
        }
        sShown = Replaced(Replaced(sShown, QStringLiteral("\r\r"), QStringLiteral("\r")), kCrLf + kCrLf, kCrLf);
        sTyped = Replaced(Replaced(sTyped, QStringLiteral("\r\r"), kCrLf), kCrLf + kCrLf, kCrLf);
        // The reverse of the position computed in TT_InsertNotesTT. With W = 0.42 and the first
        // column's 0.19, a note at x = 0.25 gives (0.25 − 0.23) × 1000 = 20 mm. A note left of its
        // reference point reads as 0.
        dX_mm = std::max(0.0, (x - (W - dFromRight_m)) * 1000);
        // Measured from the note's place, below its text point as a write puts it.
        dY_mm = std::max(0.0, (y - TextRise(sTyped, h) - dRefY_m) * 1000);
    }
    SwModelDoc redrawn = oDoc;
    RedrawDoc(redrawn, false);
    return sShown;
}

// Returns true only when at least one note was made and none failed. The three output texts are
// drawing properties read after such a success; in the other cases they come back empty.
bool clsTovrin::TT_Insert(const QStringList& arrTextTT, int nRowsCount1, int nRowsCount2, int& nRowsCount3,
                          const TTOffsets& dOffsets_mm, ReadableStatusSink* pnStatus, const QString& sPlaceTT,
                          QString& sOboz, QString& sNaim, QString& sIzme, bool bFirstSheetActivate)
{
    sOboz.clear();
    sNaim.clear();
    sIzme.clear();
    SwDrawingDoc oDrawDoc;
    Step([&] { oDrawDoc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(ActiveDoc()); });
    if (!oDrawDoc) {
        Commun::MsgWarn(QStringLiteral("Чертеж не доступен") + SWVersion(kTwoLines), vbOKOnly);
        return false;
    }
    // The caller's status text is kept here and put back once the insertion is over.
    const QString sPanelText = pnStatus ? pnStatus->Text() : QString();
    bool result = false;
    {
        const SWCommandInProgress inProgress(*this);
        const SWRedrawLock lock(*this);
        StatusText(pnStatus, QStringLiteral("Вставка ТТ ..."));
        std::array<QString, 3> sTexts;
        // The paper is built from the first column's offset just as TT_Read builds it, so the
        // split and the later joining of rows work with the same width.
        const bool bText = CommonMCAD::TTTextSplit(arrTextTT, sTexts[0], sTexts[1], sTexts[2], nRowsCount1, nRowsCount2,
                                                   nRowsCount3, TT_Paper(dOffsets_mm[0]));
        // Row counts that do not fit the text give no column: nothing to write.
        if (bText && std::any_of(sTexts.cbegin(), sTexts.cend(), [](const QString& s) { return !s.isEmpty(); })) {
            double W = 0;
            Step([&] {
                const QString sSheet =
                    bFirstSheetActivate ? oDrawDoc->GetSheetNames().value(0) : CurrentSheetName(oDrawDoc);
                oDrawDoc->ActivateSheet(sSheet);
                double H = 0;
                CurrentSheet(oDrawDoc)->GetSize(W, H);
            });
            Step([&] { result = TT_InsertNotesTT(oDrawDoc, W, sTexts, dOffsets_mm, sPlaceTT); });
        }
        if (result) {
            // TT_FindTT prefers these properties to notes, so if they were left the next reading
            // would return their text and not the notes just written.
            Step([&] {
                cadhost::CustomPropertyManager* props = Need(oDrawDoc->GetCustomPropertyManager(QString()));
                for (const QString& name : kNoteNames)
                    props->Delete(name);
            });
            // The two arrays run in parallel and must keep the same order. Each property has a
            // Step of its own, so one that fails does not stop the others.
            QString* values[] = {&sOboz, &sNaim, &sIzme};
            const int rows[] = {acrOBOZ, acrNAIM, acrIZME};
            for (size_t i = 0; i < std::size(rows); ++i) {
                Step([&] {
                    QString raw;
                    Need(oDrawDoc->GetCustomPropertyManager(QString()))
                        ->Get(arrAttrCatalog[acfDrawingProperty][rows[i]], raw, *values[i]);
                });
            }
        }
        StatusText(pnStatus, sPanelText);
        SwModelDoc redrawn = oDrawDoc;
        RedrawDoc(redrawn, false);
    }
    return result;
}

// Replaces the notes as a whole: either the new columns all stand and the old ones are deleted, or
// the new ones are removed and the old ones get their names back.
bool clsTovrin::TT_InsertNotesTT(const SwDrawingDoc& oDrawDoc, double W, const std::array<QString, 3>& sTexts,
                                 const TTOffsets& dOffsets_mm, const QString& sPlaceTT)
{
    // The old notes step aside under other names until the new ones stand.
    bool bOldInFormat = false;
    const QList<cadhost::Note*> oldNotes = TT_NotesOfPlace(oDrawDoc, bOldInFormat);
    QStringList oldNames;
    for (cadhost::Note* note : oldNotes) {
        // Stored before the renaming, so that oldNames[i] belongs to oldNotes[i] even when a
        // rename fails.
        oldNames.append(note->Name());
        Step([&] { note->SetName(note->Name() + QStringLiteral(" (прежний)")); });
    }
    bool bMade = false;
    bool bAll = true;
    for (size_t k = 0; k < sTexts.size() && bAll; ++k) {
        if (sTexts[k].isEmpty())
            continue;
        // Offsets are millimetres and positions metres. On a sheet 0.42 m wide, the first column
        // with an offset of 20 mm stands at 0.42 − 0.19 + 0.02 = 0.25 m.
        const double x = W - kFromRight[k] + dOffsets_mm[2 * k] * 0.001;
        const double y = kRefY[k] + dOffsets_mm[2 * k + 1] * 0.001;
        bAll = TT_InsertNoteTT(oDrawDoc, kNoteNames[k], sTexts[k], x, y, sPlaceTT);
        bMade = bMade || bAll;
    }
    if (!bAll) {
        // The deletion finds notes by the names TT1 to TT3, so it must come before the old notes
        // get theirs back; in the other order it would delete the old ones too.
        TT_DeleteNotesTT(oDrawDoc);
        for (qsizetype i = 0; i < oldNotes.size(); ++i)
            Step([&] { oldNotes[i]->SetName(oldNames[i]); });
        return false;
    }
    DeleteNotes(*this, oDrawDoc, oldNotes, bOldInFormat);
    return bMade;
}

// Looks only at the current sheet and, when that holds none of the notes, at its format. bInFormat
// is also true when neither has any, which does no harm because DeleteNotes leaves at once on an
// empty list.
QList<cadhost::Note*> clsTovrin::TT_NotesOfPlace(const SwDrawingDoc& oDrawDoc, bool& bInFormat)
{
    QList<cadhost::Note*> notes;
    bInFormat = false;
    SwModelDoc redrawn = oDrawDoc;
    RedrawDoc(redrawn, false);
    QString sSheet, sFormat;
    Step([&] {
        cadhost::Sheet* sheet = CurrentSheet(oDrawDoc);
        sSheet = sheet->GetName();
        sFormat = sheet->GetSheetFormatName();
    });
    for (const QString& sContainer : {sSheet, sFormat}) {
        for (const QString& name : kNoteNames)
            if (SelectByName(oDrawDoc, name + u'@' + sContainer, QStringLiteral("NOTE"), 0, 0, 0))
                Step([&] { notes.append(FirstSelectedNote(oDrawDoc)); });
        // FirstSelectedNote gives null for an object that is not a note; such entries must not
        // reach the callers, which use the pointers without a test.
        notes.removeAll(nullptr);
        if (!notes.isEmpty())
            break;
        bInFormat = true;
    }
    // The search leaves its last hit selected, and TT_GetNoteTextTT would take a single selected
    // note as the one to read.
    Step([&] { oDrawDoc->ClearSelection(); });
    return notes;
}

void clsTovrin::TT_DeleteNotesTT(const SwDrawingDoc& oDrawDoc)
{
    bool bInFormat = false;
    const QList<cadhost::Note*> notes = TT_NotesOfPlace(oDrawDoc, bInFormat);
    DeleteNotes(*this, oDrawDoc, notes, bInFormat);
}

// Returns whether the note stands under its name, not whether its formatting succeeded. After an
// error once the name is set, the message is shown and the result is still true, so the caller
// keeps the note.
bool clsTovrin::TT_InsertNoteTT(const SwDrawingDoc& oDrawDoc, const QString& sNoteName, const QString& sText, double x,
                                double y, const QString& sPlaceTT)
{
    bool bExists = false;
    try {
        const QString sSheet = CurrentSheet(oDrawDoc)->GetName();
        SwModelDoc redrawn = oDrawDoc;
        RedrawDoc(redrawn, false);
        oDrawDoc->ActivateSheet(sSheet);
        SelectByName(oDrawDoc, sSheet, QStringLiteral("SHEET"), 0, 0, 0);
        // Declared before the hidden-note guard, so it is destroyed after it: the note is shown
        // again while the format is still being edited.
        std::optional<FormatEditing> editing;
        if (sPlaceTT == QStringLiteral("1"))
            editing.emplace(*this, oDrawDoc);
        cadhost::Note* note = oDrawDoc->InsertNote(sText);
        if (!note)
            return false;
        note->SetName(sNoteName);
        // Later reading and deletion find the note only by its name. One that did not take it is
        // removed at once, and the exception leads to false because bExists is not yet set.
        if (note->GetName() != sNoteName) {
            oDrawDoc->MultiSelect({note}, false, nullptr);
            oDrawDoc->DeleteSelection();
            throw cadhost::CadError(QStringLiteral("Заметка не приняла имя \"") + sNoteName + u'"');
        }
        bExists = true;
        const HiddenNote hidden(note);
        note->SetPosition(x, y);
        // QString::number writes a point as the decimal sign whatever the locale, as the tag
        // needs. A height of 0.005 with a spacing factor of 1.5 gives "0.0075".
        const QString sSpacing = QString::number(note->GetHeight() * cfgTTLineSpacing, 'g', 15);
        const QString sTagged = QStringLiteral("<PARA  paraSpace=") + sSpacing
                                + QStringLiteral(" flagNote=false DNSPeriodState=1>") + sText;
        note->SetAngle(0);
        note->SetTextJustification(1);
        note->SetBalloon(0, 0);
        note->SetText(sTagged);
        if (dSWVersion >= 25)
            note->SetTextVerticalJustification(2);
        // The final position needs the final text and height, so it comes last. Two lines of 0.005
        // m raise the text point by 0.015 m above y, and TT_GetNoteTextTT takes the same rise off
        // again.
        note->SetPosition(x, y + TextRise(sTagged, note->GetHeight()));
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("TT_InsertNoteTT"), Commun::ErrorReason(e));
        return bExists;
    }
    return true;
}

// Returns the number of display dimensions in the views other than the sheet's own, and through
// a1c to a4c how many have a suffix of exactly one to four asterisks.
int clsTovrin::TT_DimensionsCount(const SwDrawingDoc& oDrawDoc, int& a1c, int& a2c, int& a3c, int& a4c,
                                  StatusSink* pnStatus)
{
    Q_UNUSED(pnStatus);
    a1c = a2c = a3c = a4c = 0;
    if (!oDrawDoc)
        return 0;
    int* marked[] = {&a1c, &a2c, &a3c, &a4c};
    int nCount = 0;
    for (const QList<cadhost::View*>& views : oDrawDoc->GetViews()) {
        for (const cadhost::View* view : views) {
            if (view->GetType() == cadhost::ViewSheet)
                continue;
            for (cadhost::DisplayDimension* dim =
                     view->DimensionByMemberName(QStringLiteral("GetFirstDisplayDimension5"));
                 dim; dim = dim->GetNext5()) {
                ++nCount;
                const QString sSuffix = Text::Trim(dim->GetText(cadhost::DimTextSuffix));
                // A suffix "***" has size 3 and raises marked[2], which is a3c. An empty, longer
                // or mixed suffix such as "*5" counts only in the total.
                if (!sSuffix.isEmpty() && sSuffix.size() <= 4 && sSuffix == QString(sSuffix.size(), u'*'))
                    ++*marked[sSuffix.size() - 1];
            }
        }
    }
    return nCount;
}

// Never raises a standard exception: a null document or a failed selection gives false, so callers
// can use it directly as a condition.
bool clsTovrin::SelectByName(const SwModelDoc& oDoc, const QString& sName, const QString& sType, double x, double y,
                             int nMark)
{
    // The stand-in selects by name alone, one way for every version.
    Q_UNUSED(x);
    Q_UNUSED(y);
    bool bSelected = false;
    Step([&] { bSelected = Need(oDoc)->SelectByID(sName, sType, false, nMark); });
    return bSelected;
}

// Returns the sorted point numbers, or a list holding only 0 when there is no drawing or no
// reference, so the list is never empty.
QList<int> clsTovrin::TT_FindReferences(ReadableStatusSink* pnStatus)
{
    const QList<int> kNoReferences{0};
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(pnStatus);
    if (!drawing)
        return kNoReferences;
    QList<int> points;
    {
        const SWCommandInProgress inProgress(*this);
        // Sheet flags stand at their numbers from 1, so the list is one longer and entry 0 is off:
        // three sheets give false, true, true, true.
        QList<bool> bSheets(drawing->nSheetsCount + 1, true);
        bSheets[0] = false;
        FindKindFlags bKinds{};
        for (const FindKind kind : {FindKind::SheetNote, FindKind::ViewNote, FindKind::DispDim, FindKind::Weld})
            bKinds[KindIndex(kind)] = true;
        FindReplaceCounts counts{};
        FT_FindReplaceText({.nCompareMetod = 1,
                            .bArrSheets = bSheets,
                            .bArrFindIn = bKinds,
                            .sArrDelim = {QStringLiteral("п."), QStringLiteral("пп.")}},
                           counts, points, pnStatus, nullptr);
    }
    // Tested before sorting, because an empty list would give the sort an upper bound of −1.
    if (points.isEmpty())
        return kNoReferences;
    Sort::QuickSortInt(points, 0, points.size() - 1);
    return points;
}
