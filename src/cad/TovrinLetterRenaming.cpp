/*
 * Reletters a drawing from one list of standard letters: views first, then datum tags, leader
 * notes and dimensions. REN_RenameAll runs the chosen steps in that order and hands one running
 * index into the list from step to step, so a later step continues where the earlier one stopped.
 * The datum step also records old and new labels, which the tolerance frame step needs to follow
 * the tags. Running out of letters does not stop a run; it sets m_bLettersRunOut, which
 * REN_RenameAll reports at the end.
 */
#include <QStringList>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/SpecTextHelpers.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DatumTag.h"
#include "platform/cadhost/GTol.h"
#include "platform/cadhost/Sheet.h"

using namespace cad;

namespace {

// The fields of a row of the view table.
enum RenameViewField { fRenView = 0, fRenLabel = 1, fRenKey = 2, kRenViewFields = 3 };

// The datum references among a tolerance frame's texts.
constexpr int kFirstDatumText = 2;
constexpr int kLastDatumText = 4;

// Every view of the drawing, sheet by sheet in the drawing's order, each
// sheet made active on reaching it; the sheet's own view is visited only
// when bWithSheets, hidden views only when not bOnlyShown.
template <class Visit>
void WalkDrawing(const SwDrawingDoc& oDrawDoc, bool bWithSheets, bool bOnlyShown, Visit visit)
{
    const QList<QList<cadhost::View*>> groups = Need(oDrawDoc)->GetViews();
    for (const auto& views : groups) {
        for (cadhost::View* view : views) {
            const bool bSheet = view->GetType() == cadhost::ViewSheet;
            // Activation comes before the filter below, so it happens even when the sheet's own
            // view is not visited. The last sheet reached stays active after the walk.
            if (bSheet)
                oDrawDoc->ActivateSheet(view->GetName());
            if ((bSheet && !bWithSheets) || (bOnlyShown && !view->GetVisible()))
                continue;
            visit(view);
        }
    }
}

// The annotations of a view of that type, each as the object behind it.
template <class Specific, class Use>
void ForEachAnnotation(cadhost::View* view, int nType, Use use)
{
    for (cadhost::Annotation* annotation : view->GetAnnotations())
        if (annotation->GetType() == nType)
            use(*Need(dynamic_cast<Specific*>(annotation->GetSpecificAnnotation())));
}

// The next letter's index into nIndLabel; false, nothing changed, once the
// list is used up.
bool TakeNextLetter(const QStringList& arrStdLabels, int& nIndLabel, bool& bRunOut)
{
    // nIndLabel is the last letter taken, not the next free one. With 3 letters, index 1 moves to
    // 2; index 2 fails, as 2 + 1 is not below 3, and stays at 2.
    if (nIndLabel + 1 >= arrStdLabels.size()) {
        bRunOut = true;
        return false;
    }
    ++nIndLabel;
    return true;
}

} // namespace

// Accepts one capital Latin or Cyrillic letter, alone or followed by one digit from 1 to 9: A and
// B7 pass; A0, AB and A10 do not.
bool clsTovrin::IsStdLabel(const QString& sText)
{
    return Text::Like(sText, QStringLiteral("[A-ZА-Я]")) || Text::Like(sText, QStringLiteral("[A-ZА-Я][1-9]"));
}

// Tags take a letter one by one, even when two had the same old label. REN_RenameDrawingGtolDatums
// must run afterwards with these pairs. An exception is reported here and not passed on; the pairs
// gathered before it stay in arrDatums.
void clsTovrin::REN_RenameDrawingDatumTag(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLabel,
                                          DatumPairs& arrDatums)
{
    arrDatums.clear();
    try {
        WalkDrawing(oDrawDoc, true, true, [&](cadhost::View* view) {
            ForEachAnnotation<cadhost::DatumTag>(view, cadhost::AnnotationDatumTag, [&](cadhost::DatumTag& tag) {
                const QString sOld = tag.GetLabel();
                // This leaves the callback for one tag only; the walk goes on, and later tags keep
                // their labels too because the index no longer moves.
                if (!TakeNextLetter(arrStdLabels, nIndLabel, m_bLettersRunOut))
                    return;
                tag.SetLabel(arrStdLabels.at(nIndLabel));
                // The label is read back, so the pair holds what the tag now shows, even if that
                // differs from the letter sent.
                arrDatums.append({sOld, tag.GetLabel()});
            });
        });
    } catch (const std::exception& e) {
        RenameStepError(QStringLiteral("REN_RenameDrawingDatumTag"), Commun::ErrorReason(e), nIndLabel, arrStdLabels);
    }
}

// Unlike the datum step this has no catch, so an exception goes up to REN_RenameAll and the
// surface and dimension steps are not run.
void clsTovrin::REN_RenameDrawingGtolDatums(const SwDrawingDoc& oDrawDoc, const DatumPairs& arrDatums)
{
    WalkDrawing(oDrawDoc, true, true, [&](cadhost::View* view) {
        ForEachAnnotation<cadhost::GTol>(view, cadhost::AnnotationGTol, [&](cadhost::GTol& gtol) {
            const int nFrames = gtol.GetFrameCount();
            for (int f = 1; f <= nFrames; ++f) {
                QStringList texts = gtol.GetFrameValues(f);
                bool bChanged = false;
                for (int k = kFirstDatumText; k <= kLastDatumText && k < texts.size(); ++k) {
                    if (texts.at(k).isEmpty())
                        continue;
                    for (const auto& [sOld, sNew] : arrDatums) {
                        if (sOld == texts.at(k)) {
                            texts[k] = sNew;
                            bChanged = true;
                            // Stopping at the first match keeps a new letter from being replaced
                            // again. With pairs A to B and B to C, reference A becomes B; without
                            // the break the next pair would turn it into C.
                            break;
                        }
                    }
                }
                if (bChanged)
                    gtol.SetFrameValues(f, texts);
            }
        });
    });
}

// Notes that shared an old text share the new letter as well, unlike datum tags and dimensions,
// where each takes its own.
void clsTovrin::REN_RenameDrawingSurfaces(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLabel)
{
    const int nStart = nIndLabel;
    // The old text of the label that received each letter of this run.
    QStringList arrOldTexts(arrStdLabels.size());
    // The walk switches sheets, so the current one is noted here and made active again at the end,
    // also after a caught exception.
    const QString sActiveSheet = CurrentSheetName(oDrawDoc);
    try {
        WalkDrawing(oDrawDoc, true, true, [&](cadhost::View* view) {
            ForEachAnnotation<cadhost::Note>(view, cadhost::AnnotationNote, [&](cadhost::Note& note) {
                if (note.IsBomBalloon() || !note.HasLeader() || !note.IsAttached())
                    return;
                const QString t = note.GetText();
                if (!IsStdLabel(t))
                    return;
                // Positions in arrOldTexts match those in arrStdLabels, so finding an old text
                // gives its new letter. If nStart is 4, the first note A takes position 5; a
                // second note A finds 5 and reuses that letter. qMax is needed because indexOf
                // counts a negative start from the end of the list.
                const qsizetype k = arrOldTexts.indexOf(t, qMax(nStart, 0));
                if (k >= 0 && k <= nIndLabel) {
                    note.SetText(arrStdLabels.at(k));
                } else if (TakeNextLetter(arrStdLabels, nIndLabel, m_bLettersRunOut)) {
                    if (note.SetText(arrStdLabels.at(nIndLabel)))
                        arrOldTexts[nIndLabel] = t;
                }
            });
        });
    } catch (const std::exception& e) {
        RenameStepError(QStringLiteral("REN_RenameDrawingSurfaces"), Commun::ErrorReason(e), nIndLabel, arrStdLabels);
    }
    ActivateSheet(sActiveSheet);
}

void clsTovrin::REN_RenameDrawingDimensions(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels,
                                            int& nIndLabel)
{
    try {
        WalkDrawing(oDrawDoc, true, true, [&](cadhost::View* view) {
            for (cadhost::DisplayDimension* dimension : view->GetDisplayDimensions()) {
                if (dimension->GetNoLetter() || !IsStdLabel(dimension->GetText(1)))
                    continue;
                // Once the letters are used up this ends the current view; in later views the
                // first matching dimension ends the loop likewise.
                if (!TakeNextLetter(arrStdLabels, nIndLabel, m_bLettersRunOut))
                    return;
                dimension->SetText(1, arrStdLabels.at(nIndLabel));
            }
        });
    } catch (const std::exception& e) {
        RenameStepError(QStringLiteral("REN_RenameDrawingDimensions"), Commun::ErrorReason(e), nIndLabel, arrStdLabels);
    }
}

// Shows the index beside the highest valid position, which is -1 for an empty list. The steps that
// call this then return normally, so those after them still run.
void clsTovrin::RenameStepError(const QString& sStep, const QString& sDescription, int nIndLabel,
                                const QStringList& arrStdLabels)
{
    Commun::MsgWarn(sStep + u':' + kTwoLines + sDescription + kTwoLines + QStringLiteral("nIndLabel = ")
                        + QString::number(nIndLabel) + QStringLiteral("\r\nUbound(arrStdLabels) = ")
                        + QString::number(arrStdLabels.size() - 1) + SWVersion(kTwoLines),
                    vbOKOnly);
}

// Works in two passes. The first collects name, old label and sort key; the table is then sorted
// and its labels overwritten with standard letters; the second finds each view's row by name and
// writes the letter. A single pass would not do, because a letter depends on the view's place
// among the others.
void clsTovrin::RenameViewsByLetters(const SwDrawingDoc& oDrawDoc, const QStringList& arrStdLabels, int& nIndLastLabel,
                                     RenameCounts& counts)
{
    SwModelDoc oModel = oDrawDoc;
    Table2D arrViews(kRenViewFields, 0);
    const bool bByBaseView = cfgViewRenameOrder == QLatin1String("1");
    SheetNumbers sheetNumbers(*this, oDrawDoc);
    const auto viewPass = [&](bool bApply) {
        WalkDrawing(oDrawDoc, false, false, [&](cadhost::View* view) {
            cadhost::View* base = view->GetBaseView();
            if (!base)
                return;
            const int nSheet = sheetNumbers.Of(view->GetSheet());
            const int nBaseSheet = sheetNumbers.Of(base->GetSheet());
            const QString sName = view->GetName();
            const int nType = view->GetType();
            double x = 0, y = 0;
            view->GetPosition(x, y);
            QString sLabel;
            if (bApply) {
                // Names link the two passes, so nothing between them may rename a view. If a name
                // occurred twice, the first row would serve both.
                for (qsizetype r = 0; r < arrViews.RowCount(); ++r) {
                    if (arrViews(fRenView, r) == sName) {
                        sLabel = arrViews(fRenLabel, r);
                        break;
                    }
                }
            }
            cadhost::ViewMark* mark = nullptr;
            if (nType == cadhost::ViewSection || nType == cadhost::ViewDetail) {
                mark = nType == cadhost::ViewSection ? view->GetSection() : view->GetDetailCircle();
                if (!mark)
                    return;
                if (!bApply)
                    sLabel = mark->GetLabel();
            } else if (nType == cadhost::ViewProjected || nType == cadhost::ViewAuxiliary) {
                mark = view->GetProjectionArrow();
                if (!mark || !mark->GetVisible()) {
                    // A projected view with no arrow at all is left out uncounted; a hidden arrow
                    // counts for both types. Both passes come through here, so a view can be
                    // counted twice and the number serves only for a test against zero.
                    if (mark || nType == cadhost::ViewAuxiliary)
                        ++counts.nMissingArrows;
                    return;
                }
                if (!bApply) {
                    sLabel = mark->GetLabel();
                    // The view name stands in for the missing label, because rows are added only
                    // for labels that are not empty; otherwise the view would get no letter.
                    if (sLabel.isEmpty()) {
                        sLabel = sName;
                        ++counts.nArrowsWithoutLabel;
                    }
                }
            } else {
                return;
            }
            if (bApply) {
                SheetNumberToViewLabel({.oView = view});
                ViewLabelObjects marks;
                (nType == cadhost::ViewSection  ? marks.oDrSection
                 : nType == cadhost::ViewDetail ? marks.oDetCircle
                                                : marks.oProjArr) = mark;
                const ViewLabelObjects done = SheetNumberToViewLabel(marks);
                const bool bArrow = nType == cadhost::ViewProjected || nType == cadhost::ViewAuxiliary;
                if (bArrow)
                    mark = done.oProjArr;
                if (mark->GetLabel() != sLabel) {
                    if (bArrow)
                        ViewLabelUpdate(oDrawDoc, view, sLabel);
                    else
                        mark->SetLabel(sLabel);
                }
                // The label is read again, since the write may not have taken effect. If it still
                // differs, a note with the new letter is inserted and counted, and the user is
                // later told to rename by hand.
                if (mark->GetLabel() != sLabel && InsertViewNote(oModel, view, sLabel, 0, 0, nullptr, QString()))
                    ++counts.nViewNotes;
            } else if (!sLabel.isEmpty()) {
                double dBaseX = 0, dBaseY = 0;
                base->GetPosition(dBaseX, dBaseY);
                // With cfgViewRenameOrder equal to 1, views are ordered by the sheet and position
                // of their base views, otherwise by their own.
                const QString sKey = bByBaseView ? ViewSortKey(nBaseSheet, dBaseX, dBaseY) : ViewSortKey(nSheet, x, y);
                arrViews.AppendRow({sName, sLabel, sKey});
            }
        });
    };
    viewPass(false);
    const qsizetype nRows = arrViews.RowCount();
    nIndLastLabel = nRows > 1 ? static_cast<int>(nRows - 1) : 0;
    if (nRows > 1)
        clsFunc().SortTwoDimArray(arrViews, fRenKey, 0, nRows - 1, false);
    // Rows past the end of the list keep their old label. With 30 rows and 28 letters, rows 28 and
    // 29 get none and nIndLastLabel becomes 27.
    for (qsizetype r = 0; r < nRows && r < arrStdLabels.size(); ++r)
        arrViews(fRenLabel, r) = arrStdLabels.at(r);
    if (nRows > arrStdLabels.size()) {
        m_bLettersRunOut = true;
        nIndLastLabel = static_cast<int>(arrStdLabels.size()) - 1;
    }
    viewPass(true);
}

// Exceptions from the view and tolerance steps reach the catch here and end the run; the datum,
// surface and dimension steps report their own and return.
void clsTovrin::REN_RenameAll(const QString& sShowScaleIf, const QString& sViewNameLang, bool bRenViews,
                              bool bRenDatumTags, bool bRenSurfaces, bool bRenDims, StatusSink* oStatus)
{
    Q_UNUSED(sShowScaleIf);
    Q_UNUSED(sViewNameLang);
    if (!bRenViews && !bRenDatumTags && !bRenSurfaces && !bRenDims) {
        Commun::MsgWarn(QStringLiteral("Не выбраны объекты для переименования") + SWVersion(kTwoLines), vbOKOnly);
        return;
    }
    const std::optional<ActiveDrawing> drawing = IsDrawDoc(nullptr);
    if (!drawing) {
        Commun::MsgWarn(QStringLiteral("Должен быть активным чертеж") + UnreadActiveDoc() + SWVersion(kTwoLines),
                        vbOKOnly);
        return;
    }
    const SwDrawingDoc oDrawDoc = drawing->oDrawDoc;
    const QString sActiveSheet = drawing->sActiveSheetName;
    // Declared outside the try block so that the catch can still report them.
    QStringList arrStdLabels;
    int nIndLastLabel = 0;
    // The steps set this flag but do not clear it, so a value left from an earlier run would give
    // a false warning.
    m_bLettersRunOut = false;
    try {
        // Both guards live inside the try block, so on an exception they are released before the
        // catch shows its message.
        const SWCommandInProgress inProgress(*this);
        const SWRedrawLock lock(*this);
        SwModelDoc oModel = ActiveDoc();
        arrStdLabels = CommunQuorelKelumTovrin::ViewNamesList();
        RenameCounts counts;
        if (bRenViews) {
            StatusText(oStatus, QStringLiteral("Переименование видов ..."));
            RenameViewsByLetters(oDrawDoc, arrStdLabels, nIndLastLabel, counts);
            StatusText(oStatus, QStringLiteral("Обновление видов..."));
            for (const QString& sSheet : oDrawDoc->GetSheetNames()) {
                oDrawDoc->ActivateSheet(sSheet);
                RedrawDoc(oModel, false);
            }
        }
        if (bRenDatumTags) {
            StatusText(oStatus, QStringLiteral("Переименование баз в знаках баз..."));
            ++nIndLastLabel;
            DatumPairs arrDatums;
            REN_RenameDrawingDatumTag(oDrawDoc, arrStdLabels, nIndLastLabel, arrDatums);
            StatusText(oStatus, QStringLiteral("Переименование баз в знаках допусков ..."));
            REN_RenameDrawingGtolDatums(oDrawDoc, arrDatums);
        }
        if (bRenSurfaces) {
            StatusText(oStatus, QStringLiteral("Переименование поверхностей ..."));
            REN_RenameDrawingSurfaces(oDrawDoc, arrStdLabels, nIndLastLabel);
        }
        if (bRenDims) {
            StatusText(oStatus, QStringLiteral("Переименование размеров ..."));
            REN_RenameDrawingDimensions(oDrawDoc, arrStdLabels, nIndLastLabel);
        }
        StatusText(oStatus, QString());
        oDrawDoc->ActivateSheet(sActiveSheet);
        RedrawDoc(oModel, false);

        const QString sVersion = SWVersion(kTwoLines);
        if (m_bLettersRunOut)
            Commun::MsgWarn(QStringLiteral("Не хватило букв для переименования") + sVersion, vbOKOnly);
        if (counts.nMissingArrows > 0)
            Commun::MsgWarn(QStringLiteral("Не найдены стрелки некоторых вспомогательных видов.\r\n"
                                           "Добавьте стрелки. Повторите переименование.")
                                + sVersion,
                            vbOKOnly);
        if (counts.nArrowsWithoutLabel > 0)
            Commun::MsgWarn(QStringLiteral("Не найдены обозначения у некоторых срелок.") + sVersion, vbOKOnly);
        if (counts.nViewNotes > 0)
            Commun::MsgWarn(QStringLiteral("Программа не переименовала некоторые виды.\r\n"
                                           "Над видами вставлена заметка с новым обозначением.\r\n"
                                           "Переименуйте виды вручную, заметку удалите.")
                                + sVersion,
                            vbOKOnly);
        // The index is advanced before the datum step and can stand past the list: with 28
        // letters, 28 is cut back to 27. For an empty list the position is -1 and value() gives an
        // empty string.
        const int nLast = qMin(nIndLastLabel, static_cast<int>(arrStdLabels.size()) - 1);
        Commun::MsgWarn2(QStringLiteral("Последняя использованная буква - ") + arrStdLabels.value(nLast) + sVersion,
                         vbOKOnly);
    } catch (const std::exception& e) {
        const QString sVersion = SWVersion(kTwoLines);
        Commun::MsgWarn(QStringLiteral("REN_RenameAll:") + kTwoLines + Commun::ErrorReason(e) + sVersion + kTwoLines
                            + QStringLiteral("nIndLastLabel = ") + QString::number(nIndLastLabel)
                            + QStringLiteral("\r\nUBound(arrStdLabels) =") + QString::number(arrStdLabels.size() - 1)
                            + sVersion,
                        vbOKOnly);
    }
}
