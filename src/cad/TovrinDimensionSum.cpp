/*
 * Adds up the dimensions of the active drawing and reports how many of each listed kind were
 * found. One pass over the views looks up a dimension's type in a fixed table, raises the counter
 * at the same position and adds the rounded value to a running sum shown in the status panel. The
 * table's order thus ties together the lookup, the counters and the report lines. A failure on the
 * way ends the pass with an error message in place of the report.
 */
#include <array>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/View.h"

using namespace cad;

namespace {

struct SummedDimKind {
    int nType;
    // Read with QString::fromUtf8 in the report, so the literal has to be UTF-8.
    const char* sLabel;
};

// In report order.
const std::array<SummedDimKind, 7> kSummedDimKinds{{
    {cadhost::DimLinear, "линейные"},
    {cadhost::DimHorLinear, "гориз. линейные"},
    {cadhost::DimVertLinear, "вертик. линейные"},
    {cadhost::DimOrdinate, "ординатные"},
    {cadhost::DimHorOrdinate, "гориз. ординатные"},
    {cadhost::DimVertOrdinate, "вертик. ординатные"},
    {cadhost::DimChamfer, "фаски"},
}};

constexpr int kSheetViewType = 1;

// Clears the panel on every way out.
class StatusCleared {
public:
    explicit StatusCleared(StatusSink* oStatus) : m_oStatus(oStatus) {}
    ~StatusCleared()
    {
        if (m_oStatus)
            m_oStatus->SetText(QString());
    }
    StatusCleared(const StatusCleared&) = delete;
    StatusCleared& operator=(const StatusCleared&) = delete;

private:
    StatusSink* m_oStatus;
};

} // namespace

// Returns 0 without a report when there is no drawing, and the sum so far when reading fails, so
// the number alone does not tell a full pass from a broken one. oStatus may be null.
double clsTovrin::SumDims(StatusSink* oStatus)
{
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing || !drawing->oDrawDoc)
        return 0;
    const SwDrawingDoc oDrawDoc = drawing->oDrawDoc;
    std::array<int, kSummedDimKinds.size()> nCounts{};
    int nTotal = 0;
    double dSum = 0;
    try {
        // Both guards live inside the try block: on an exception they are destroyed, and the panel
        // cleared, before the handler shows its message.
        SWCommandInProgress inProgress(*this);
        StatusCleared cleared(oStatus);
        for (const QList<cadhost::View*>& views : oDrawDoc->GetViews()) {
            for (cadhost::View* oView : views) {
                if (Need(oView)->GetType() == kSheetViewType)
                    continue;
                for (cadhost::DisplayDimension* oDispDim : oView->GetDisplayDimensions()) {
                    const int nType = Need(oDispDim)->GetType();
                    const auto* kind = std::find_if(kSummedDimKinds.begin(), kSummedDimKinds.end(),
                                                    [&](const SummedDimKind& k) { return k.nType == nType; });
                    if (kind == kSummedDimKinds.end())
                        continue;
                    // The distance from the table's start is the counter's index: a DimOrdinate
                    // dimension is found at position 3 and raises nCounts[3].
                    ++nCounts[std::size_t(kind - kSummedDimKinds.begin())];
                    const QList<double> values = Need(oDispDim->GetDimension())->GetValue3(1, {});
                    if (values.isEmpty())
                        throw cadhost::CadError(QStringLiteral("Не удалось прочитать значение размера"));
                    const double dOld = dSum;
                    // Rounded before adding, so the sum agrees with the addends shown in the
                    // panel: 0.0004 twice adds 0 and 0, where rounding only the end result would
                    // give 0.001.
                    const double dAdded = Numbers::RoundHalfEven(values.first(), 3);
                    dSum += dAdded;
                    if (oStatus)
                        oStatus->SetText(Numbers::NumberText(dOld) + QStringLiteral(" + ") + Numbers::NumberText(dAdded)
                                         + QStringLiteral(" = ") + Numbers::NumberText(dSum));
                    DoEvents();
                    ++nTotal;
                }
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SumDims"), Commun::ErrorReason(e));
        return dSum;
    }
    // Columns by tabs, one to a column, so that the counts stand in one
    // column whatever the labels' widths: an indent, the label, the count.
    QString sReport = QStringLiteral("Найдены размеры\r\n");
    for (std::size_t i = 0; i < kSummedDimKinds.size(); ++i)
        sReport += u'\t' + QString::fromUtf8(kSummedDimKinds[i].sLabel) + u'\t' + QString::number(nCounts[i])
                   + QStringLiteral("\r\n");
    sReport += QStringLiteral("\r\nВсего размеров\t\t") + QString::number(nTotal)
               + QStringLiteral("\r\n\r\nСумма найденных размеров = ") + Numbers::NumberText(dSum)
               + QStringLiteral(" мм");
    Commun::MsgWarn2(sReport, vbOKOnly);
    return dSum;
}
