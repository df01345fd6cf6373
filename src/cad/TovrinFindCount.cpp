/*
 * Counts what a text search could look at in the active drawing, by kind and by sheet.
 * FT_FindCount sizes a table of one row per sheet plus row 0, then fills it from the properties,
 * the block instances and the annotations of the sheets and their visible views. The skip flag is
 * polled between items while events are handled, so a long count can be stopped. Results gather in
 * a local table that reaches the caller only if no exception was caught; a skipped count still
 * returns true with what was gathered so far.
 */
#include <optional>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "cad/find/FindRun.h"

using namespace cad;

namespace {

// The type code of a text property.
constexpr int kTextPropertyType = 30;

// The kind an annotation counts as; none for the kinds no search takes.
std::optional<FindKind> CountedKind(const cadhost::Annotation& annotation)
{
    // Tables other than general ones, and notes owned by something other than a sheet, its format
    // or a view, give no kind, so FT_AnnotationsCount passes over them. A note in a view splits
    // further: a balloon is counted apart from a plain note.
    switch (annotation.GetType()) {
    case cadhost::AnnotationDimension: return FindKind::DispDim;
    case cadhost::AnnotationSFSymbol: return FindKind::SFSymb;
    case cadhost::AnnotationGTol: return FindKind::GTol;
    case cadhost::AnnotationWeld: return FindKind::Weld;
    case cadhost::AnnotationTable: {
        const auto* table = dynamic_cast<const cadhost::TableAnnotation*>(annotation.GetSpecificAnnotation());
        if (Need(table)->GetType() == cadhost::TableGeneral)
            return FindKind::GeneralTable;
        return std::nullopt;
    }
    case cadhost::AnnotationNote:
        switch (annotation.GetOwnerType()) {
        case cadhost::OwnerSheet: return FindKind::SheetNote;
        case cadhost::OwnerFormat: return FindKind::FormatNote;
        case cadhost::OwnerView: {
            const auto* note = dynamic_cast<const cadhost::Note*>(annotation.GetSpecificAnnotation());
            return Need(note)->IsBomBalloon() ? FindKind::Balloon : FindKind::ViewNote;
        }
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

// The sheet active at the start is made active again, whichever way the
// count ends.
class CountStartSheetBack {
public:
    CountStartSheetBack(SwDrawingDoc drawing, QString sSheet)
        : m_drawing(std::move(drawing)), m_sSheet(std::move(sSheet))
    {
    }
    ~CountStartSheetBack()
    {
        Step([&] { m_drawing->ActivateSheet(m_sSheet); });
    }
    // A copy would activate the sheet a second time when destroyed.
    CountStartSheetBack(const CountStartSheetBack&) = delete;
    CountStartSheetBack& operator=(const CountStartSheetBack&) = delete;

private:
    SwDrawingDoc m_drawing;
    QString m_sSheet;
};

void CountText(ReadableStatusSink* oPanel, const QString& sText)
{
    if (oPanel)
        oPanel->SetText(sText);
}

} // namespace

bool clsTovrin::FT_FindCount(QString& ffn, QList<FindKindNumbers>& nArrCount, int& nShCount, int& nActShNumb,
                             ReadableStatusSink* oPanel, bool& bSkip)
{
    // These two are reset before the drawing check, so without an active drawing the caller gets
    // an empty name and 0 sheets, while nActShNumb keeps its old value.
    ffn.clear();
    nShCount = 0;
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing) {
        Commun::MsgWarn(QStringLiteral("Должен быть активным чертеж") + UnreadActiveDoc() + SWVersion(kTwoLines),
                        vbOKOnly);
        return false;
    }
    ffn = drawing->ffnDrawDoc;
    nShCount = drawing->nSheetsCount;
    nActShNumb = drawing->nActiveSheetNumber;
    const SwDrawingDoc oDrawDoc = drawing->oDrawDoc;
    const QString sStartSheet = drawing->sActiveSheetName;
    // Row 0 is for totals and row n for sheet n, so a drawing of 3 sheets needs 4 rows.
    QList<FindKindNumbers> counts(nShCount + 1, FindKindNumbers{});
    const QString sPrefix = oPanel ? oPanel->Text() : QString();
    try {
        const SWCommandInProgress inProgress(*this);
        const SWRedrawLock lock(*this);
        // Declared last and so destroyed first: the starting sheet comes back while the redraw
        // lock and the command guard still exist, and before a caught exception is reported.
        const CountStartSheetBack back(oDrawDoc, sStartSheet);
        // Each step ends at the first poll that finds the skip flag set.
        const auto countAll = [&] {
            FT_PropsCount(oDrawDoc, counts, oPanel, bSkip);
            if (FT_DoEventsSkip(bSkip))
                return;
            FT_BlockInstancesCount(oDrawDoc, counts, oPanel, bSkip);
            if (FT_DoEventsSkip(bSkip))
                return;
            int nSheet = 0;
            QString sSheetStatus;
            for (const QList<cadhost::View*>& group : oDrawDoc->GetViews()) {
                for (cadhost::View* view : group) {
                    if (FT_DoEventsSkip(bSkip))
                        return;
                    // The walk relies on a sheet's own view coming ahead of the views placed on
                    // it: nSheet stays the row for those views until the next sheet raises it.
                    if (view->GetType() == cadhost::ViewSheet) {
                        ++nSheet;
                        sSheetStatus = sPrefix + QStringLiteral("  ") + view->GetName() + QStringLiteral("... ");
                        CountText(oPanel, sSheetStatus);
                        oDrawDoc->ActivateSheet(view->GetName());
                    } else {
                        if (!view->GetVisible())
                            continue;
                        CountText(oPanel, sSheetStatus + view->GetName() + QStringLiteral("... "));
                    }
                    const QList<cadhost::Annotation*> annotations = view->GetAnnotations();
                    if (annotations.isEmpty())
                        continue;
                    if (!FT_AnnotationsCount(annotations, nSheet, counts, oPanel, bSkip) || FT_DoEventsSkip(bSkip))
                        return;
                }
            }
        };
        countAll();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FT_FindCount"), Commun::ErrorReason(e));
        return false;
    }
    nArrCount = counts;
    return true;
}

void clsTovrin::FT_PropsCount(const SwDrawingDoc& oDrawDoc, QList<FindKindNumbers>& nArrCount,
                              ReadableStatusSink* oPanel, const bool& bSkip)
{
    FindProgress progress(oPanel, QStringLiteral("Свойства... "));
    const QStringList names = Need(oDrawDoc->GetCustomPropertyManager(QString()))->GetNames();
    const QString sConfiguration = Need(m_swApp)->GetActiveConfigurationName(oDrawDoc->GetPathName());
    int nNames = 0;
    int nSearchable = 0;
    for (const QString& sName : names) {
        if (FT_DoEventsSkip(bSkip))
            return;
        if (sName == u"UNIT_OF_MEASURE")
            continue;
        ++nNames;
        if (!FT_SearchableProperty(oDrawDoc, sConfiguration, sName).isEmpty())
            progress.Show(++nSearchable);
    }
    // For this kind the rows are not a total and sheet 1: row 0 takes the names apart from
    // UNIT_OF_MEASURE, row 1 those with searchable text. Ten such names with six searchable give
    // 10 and 6. A skip returns before this point and leaves both rows at 0.
    nArrCount[0][KindIndex(FindKind::Property)] = nNames;
    nArrCount[1][KindIndex(FindKind::Property)] = nSearchable;
}

void clsTovrin::FT_BlockInstancesCount(const SwDrawingDoc& oDrawDoc, QList<FindKindNumbers>& nArrCount,
                                       ReadableStatusSink* oPanel, const bool& bSkip)
{
    FindProgress progress(oPanel, QStringLiteral("Блоки... "));
    int nInstances = 0;
    for (cadhost::BlockDefinition* definition : oDrawDoc->GetBlockDefinitions()) {
        if (FT_DoEventsSkip(bSkip))
            return;
        for (cadhost::BlockInstance* instance : Need(definition)->GetInstances()) {
            if (FT_DoEventsSkip(bSkip))
                return;
            // An instance counts once, however many attributes it has, and not at all when it has
            // no searchable ones.
            if (!FT_SearchableAttributes(*Need(instance)).isEmpty())
                progress.Show(++nInstances);
        }
    }
    // Instances come from the block definitions, not from a sheet, so there is no sheet to credit
    // and both rows get the same number.
    nArrCount[0][KindIndex(FindKind::Block)] = nInstances;
    nArrCount[1][KindIndex(FindKind::Block)] = nInstances;
}

bool clsTovrin::FT_AnnotationsCount(const QList<cadhost::Annotation*>& annotations, int nSheet,
                                    QList<FindKindNumbers>& nArrCount, ReadableStatusSink* oPanel, const bool& bSkip)
{
    FindProgress progress(oPanel, QString());
    // Starts again with each view, so the panel shows the number for the current view while
    // nArrCount keeps adding up. Hidden annotations are not counted.
    int nCounted = 0;
    for (const cadhost::Annotation* annotation : annotations) {
        if (FT_DoEventsSkip(bSkip))
            return false;
        if (annotation->GetVisible() != cadhost::kAnnotationShown)
            continue;
        if (const std::optional<FindKind> kind = CountedKind(*annotation)) {
            FT_CountAdd(nArrCount, nSheet, *kind);
            ++nCounted;
        }
        progress.Show(nCounted);
    }
    return true;
}

// Raises the sheet's row and the total together: a weld symbol on sheet 2 adds one to row 2 and
// one to row 0.
void clsTovrin::FT_CountAdd(QList<FindKindNumbers>& nArrCount, int nSheet, FindKind kind)
{
    ++nArrCount[nSheet][KindIndex(kind)];
    ++nArrCount[0][KindIndex(kind)];
}

// The flag is read before events are handled, so a press that arrives during this DoEvents is
// reported by the next poll. It has to be passed by reference all the way down; a copy would not
// show a change made while events run.
bool clsTovrin::FT_DoEventsSkip(const bool& bSkip)
{
    const bool bPressed = bSkip;
    DoEvents();
    return bPressed;
}

// Returns the trimmed text only if the raw and resolved values agree, that is, if nothing in the
// value is computed from elsewhere. Raw "Steel " with resolved "Steel" gives "Steel"; a link that
// resolves to "Steel" gives an empty string. An empty result therefore means "do not search",
// which also covers blank values and other property types.
QString clsTovrin::FT_SearchableProperty(const SwDrawingDoc& oDrawDoc, const QString& sConfiguration,
                                         const QString& sName)
{
    if (Need(oDrawDoc->GetCustomPropertyManager(sConfiguration))->GetType(sName) != kTextPropertyType)
        return {};
    QString sRaw;
    QString sResolved;
    Need(oDrawDoc->GetCustomPropertyManager(QString()))->Get(sName, sRaw, sResolved);
    sRaw = sRaw.trimmed();
    return sRaw == sResolved.trimmed() ? sRaw : QString();
}

QList<std::pair<QString, QString>> clsTovrin::FT_SearchableAttributes(cadhost::BlockInstance& oInstance)
{
    if (oInstance.GetVisible() != 1 || oInstance.GetAttributeCount() == 0 || oInstance.GetTextDisplay() == 1)
        return {};
    QList<std::pair<QString, QString>> values;
    try {
        for (const QString& sTag : oInstance.GetAttributeTags()) {
            const QString sValue = oInstance.GetAttributeValue(sTag).trimmed();
            if (!sValue.isEmpty())
                values.append({sTag, sValue});
        }
    } catch (const std::exception&) {
        // Values already gathered are dropped too, so an instance whose attributes cannot all be
        // read is treated as having nothing to search.
        return {};
    }
    return values;
}
