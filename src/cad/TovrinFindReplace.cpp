/*
 * Runs a find, replace or collect request over the active drawing. FT_FindReplaceText packs the
 * request into one FindRun, handles properties and blocks once for the whole drawing, then has
 * FT_FindReplaceWalk go through the chosen sheets and their visible views. The walk picks the
 * handler for each kind of object and refreshes the found and replaced totals on the label after
 * it. Exceptions that leave a handler end the search and are reported once, after the redraw.
 */
#include <algorithm>
#include <optional>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "cad/find/FindRun.h"

using namespace cad;

namespace {

void FindRunText(ReadableStatusSink* oPanel, const QString& sText)
{
    if (oPanel)
        oPanel->SetText(sText);
}

} // namespace

void clsTovrin::FT_FindReplaceText(const FindReplaceRequest& request, FindReplaceCounts& arrFindReplace,
                                   QList<int>& iArrPointsTT, ReadableStatusSink* oPanel, StatusSink* oLabel)
{
    const QList<bool>& bArrSheets = request.bArrSheets;
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing) {
        Commun::MsgWarn(QStringLiteral("Должен быть активным чертеж") + UnreadActiveDoc() + SWVersion(kTwoLines),
                        vbOKOnly);
        return;
    }
    const SwDrawingDoc oDrawDoc = drawing->oDrawDoc;
    // Only the value 1 ignores letter case; other values compare exactly. Collecting is switched
    // on by the delimiter list having exactly two entries, not by a flag of its own.
    FindRun run{.bReplace = request.bReplace,
                .sFind = request.sFind,
                .sReplace = request.sReplace,
                .compare = request.nCompareMetod == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive,
                .bWhole = request.bWholeWord,
                .bSelect = request.bSelectFounded,
                .findIn = request.bArrFindIn,
                .counts = arrFindReplace,
                .panel = oPanel,
                .bCollect = request.sArrDelim.size() == 2,
                .delims = request.sArrDelim,
                .points = iArrPointsTT,
                .drawing = oDrawDoc};
    SwModelDoc oModelDoc = oDrawDoc;
    // Declared outside the block so that the message is shown after the command guard has been
    // destroyed.
    std::optional<QString> sError;
    {
        const SWCommandInProgress inProgress(*this);
        try {
            cadhost::Sheet* oStartSheet = oDrawDoc->GetCurrentSheet();
            if (run.Chosen(FindKind::Property)) {
                FT_FindReplaceProps(run);
                FT_ReportLabelUpdate(oLabel, arrFindReplace);
            }
            if (run.Chosen(FindKind::Block)) {
                FT_FindReplaceBlocks(run);
                FT_ReportLabelUpdate(oLabel, arrFindReplace);
            }
            const QString sStartSheet = oStartSheet ? oStartSheet->GetName() : QString();
            // Entry 0 asks for the current sheet and takes precedence; entry n asks for sheet n.
            // With {true, false, true} only the current sheet is walked, and with {false, false,
            // true} only sheet 2. The std::min below keeps the starting iterator within an empty
            // list.
            if (bArrSheets.value(0)) {
                if (!oStartSheet)
                    Commun::MsgWarn(QStringLiteral("Текущий лист не доступен") + SWVersion(kTwoLines), vbOKOnly);
                else
                    FT_FindReplaceWalk(run, sStartSheet, bArrSheets, oLabel, sStartSheet);
            } else if (run.bCollect
                       || std::any_of(bArrSheets.cbegin() + std::min<qsizetype>(1, bArrSheets.size()),
                                      bArrSheets.cend(), [](bool b) { return b; })) {
                FT_FindReplaceWalk(run, QString(), bArrSheets, oLabel, sStartSheet);
            }
        } catch (const std::exception& e) {
            sError = Commun::ErrorReason(e);
        }
        // An error also forces the redraw, since some texts may have been changed before it was
        // thrown.
        if (request.bReplace || sError)
            RedrawDoc(oModelDoc, false);
    }
    if (sError)
        ErrorMessage(QStringLiteral("FT_FindReplaceText"), *sError);
}

// An empty sSheetName means that the flags in bArrSheets choose the sheets; otherwise the one
// sheet of that name is walked and the flags are ignored.
void clsTovrin::FT_FindReplaceWalk(FindRun& run, const QString& sSheetName, const QList<bool>& bArrSheets,
                                   StatusSink* oLabel, const QString& sStartSheet)
{
    const SWRedrawLock lock(*this);
    const QString sPrefix = run.panel ? run.panel->Text() : QString();
    // True if a kind from ViewNote to Weld is chosen; the + 1 makes Weld part of the range. This
    // depends on the order of the FindKind values: a view kind placed outside that range would not
    // by itself cause views to be walked.
    const bool bViewKinds = std::any_of(run.findIn.cbegin() + KindIndex(FindKind::ViewNote),
                                        run.findIn.cbegin() + KindIndex(FindKind::Weld) + 1, [](bool b) { return b; });
    const auto labelUpdate = [&] { FT_ReportLabelUpdate(oLabel, run.counts); };
    // Surface-finish symbols and tolerance frames (not when collecting),
    // then weld symbols: the same on a sheet and on its views.
    const auto symbols = [&](const cadhost::View& view) {
        if (!run.bCollect && run.Chosen(FindKind::SFSymb) && view.GetSFSymbolCount() > 0) {
            FT_FindReplaceSFSymbols(run, view.GetSFSymbols());
            labelUpdate();
        }
        if (!run.bCollect && run.Chosen(FindKind::GTol) && view.GetGTolCount() > 0) {
            FT_FindReplaceGTols(run, view.GetGTols());
            labelUpdate();
        }
        if (run.Chosen(FindKind::Weld) && view.GetWeldSymbolCount() > 0) {
            FT_FindWeldSymbols(run, view.GetWeldSymbols());
            labelUpdate();
        }
    };
    const auto dimensions = [&](const cadhost::View& view) {
        if (run.Chosen(FindKind::DispDim) && view.GetDisplayDimensionCount() > 0) {
            FT_FindReplaceDims(run, view.GetDisplayDimensions());
            labelUpdate();
        }
    };
    // The label is refreshed even when the list gave no match, as long as the kind is chosen.
    const auto notes = [&](const QList<cadhost::Note*>& list, FindKind kind) {
        if (run.Chosen(kind)) {
            FT_FindReplaceNotes(run, list, kind);
            labelUpdate();
        }
    };

    int nSheet = 0;
    bool bSheetChosen = false;
    QString sSheetStatus;
    for (const QList<cadhost::View*>& group : run.drawing->GetViews()) {
        for (cadhost::View* view : group) {
            if (view->GetType() == cadhost::ViewSheet) {
                // Raised for unchosen sheets as well, to keep the number in step with the index in
                // bArrSheets. A number past the end of that list reads as false.
                ++nSheet;
                const QString sName = view->GetName();
                bSheetChosen = sSheetName.isEmpty() ? bArrSheets.value(nSheet) : sName == sSheetName;
                if (!bSheetChosen)
                    continue;
                sSheetStatus = sPrefix + sName + QStringLiteral("... ");
                FindRunText(run.panel, sSheetStatus);
                run.drawing->ActivateSheet(sName);
                if (view->GetNoteCount() > 0) {
                    // One list serves both calls: FT_FindReplaceNotes keeps only the notes whose
                    // owner fits the kind it is given.
                    const QList<cadhost::Note*> list = view->GetNotes();
                    notes(list, FindKind::FormatNote);
                    notes(list, FindKind::SheetNote);
                }
                dimensions(*view);
                symbols(*view);
                if (!run.bCollect && run.Chosen(FindKind::GeneralTable) && view->GetTableAnnotationCount() > 0) {
                    FT_FindReplaceTables(run, view->GetTableAnnotations());
                    labelUpdate();
                }
                continue;
            }
            // bSheetChosen still holds the answer for the last sheet met, so the views of a
            // passed-over sheet are passed over with it.
            if (!bSheetChosen || !bViewKinds || !view->GetVisible())
                continue;
            FindRunText(run.panel, sSheetStatus + view->GetName() + QStringLiteral("... "));
            dimensions(*view);
            if (view->GetNoteCount() > 0) {
                const QList<cadhost::Note*> list = view->GetNotes();
                notes(list, FindKind::ViewNote);
                // Balloons are in the same list as the view's notes; each of the two handlers
                // leaves out what belongs to the other.
                if (run.Chosen(FindKind::Balloon)) {
                    FT_FindReplacePozi(run, list);
                    labelUpdate();
                }
            }
            symbols(*view);
        }
    }
    FindRunText(run.panel, QString());
    // With bCancel set, the sheet reached by the walk stays active.
    if (!bCancel)
        run.drawing->ActivateSheet(sStartSheet);
}

// Adds up all kinds: found counts of 3 and 4 with one replaced count of 2 show as 7 and 2. The
// replaced line is left out while its sum is 0.
void clsTovrin::FT_ReportLabelUpdate(StatusSink* oLabel, const FindReplaceCounts& arrFindReplace)
{
    if (!oLabel)
        return;
    const auto sum = [](const FindKindNumbers& row) {
        qint64 n = 0;
        for (const int k : row)
            n += k;
        return n;
    };
    QString sCaption = QStringLiteral("Найдено    ") + QString::number(sum(arrFindReplace[0]));
    if (const qint64 nReplaced = sum(arrFindReplace[1]); nReplaced > 0)
        sCaption += kCrLf + QStringLiteral("Заменено   ") + QString::number(nReplaced);
    oLabel->SetText(sCaption);
    // Lets the label repaint while the search is still running.
    DoEvents();
}
