/*
 * Searches the texts of each kind of drawing object and, as the run asks, marks, replaces or
 * collects them. The methods share a FindRun carrying the request and the counts, where row 0 is
 * found and row 1 replaced. A handler filters its objects, reads their texts, passes these to the
 * run or to TextMarkFound, and writes changed text back. Properties, blocks and notes catch their
 * own exceptions, so the caller can go on to the next kind; in the other handlers an exception
 * passes up and ends the walk.
 */
#include "app/ErrorReason.h"
#include "app/QuickSort.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "cad/find/FindRun.h"

using namespace cad;

namespace {

// The same test as in FT_AnnotationsCount, so hidden objects are left out of both the count and
// the search.
bool ShownAnnotation(cadhost::Annotated& object)
{
    return Need(object.GetAnnotation())->GetVisible() == cadhost::kAnnotationShown;
}

bool IsPropertyLink(const QString& sPiece)
{
    return sPiece.startsWith(u"$PRP");
}

// The note's stored text without a leading paragraph tag, which goes to
// sParagraph.
QString WithoutParagraph(QString sStored, QString& sParagraph)
{
    // The tag ends at the first closing bracket: "<PARA x>Text" has it at index 7, so the first 8
    // characters go to sParagraph and "Text" is returned. Without a complete tag sParagraph is not
    // touched, so the caller should pass it in empty.
    const qsizetype nEnd = sStored.indexOf(u'>');
    if (sStored.startsWith(QStringLiteral("<PARA "), Qt::CaseInsensitive) && nEnd >= 0) {
        sParagraph = sStored.left(nEnd + 1);
        sStored.remove(0, nEnd + 1);
    }
    return sStored;
}

} // namespace

// Works on the values FT_SearchableProperty lets through, so a property whose value is a link is
// not overwritten with plain text.
void clsTovrin::FT_FindReplaceProps(FindRun& run)
{
    try {
        FindProgress progress(run.panel, QStringLiteral("Свойства... "));
        cadhost::CustomPropertyManager* oProps = Need(run.drawing->GetCustomPropertyManager(QString()));
        const QString sConfiguration = Need(m_swApp)->GetActiveConfigurationName(run.drawing->GetPathName());
        int& nFound = run.counts[0][KindIndex(FindKind::Property)];
        int& nReplaced = run.counts[1][KindIndex(FindKind::Property)];
        int nSeen = 0;
        for (const QString& sName : oProps->GetNames()) {
            if (sName == u"UNIT_OF_MEASURE")
                continue;
            QString sValue = FT_SearchableProperty(run.drawing, sConfiguration, sName);
            if (sValue.isEmpty())
                continue;
            progress.Show(++nSeen);
            // Kept so that the replacements counted for this property can be taken back if the
            // write does not hold.
            const int nBefore = nReplaced;
            // Properties are never marked: they show no colour.
            if (!CommonMCAD::TextMarkFound(sValue, run.bReplace, run.sFind, run.sReplace, nFound, nReplaced,
                                           run.compare, run.bWhole, false)
                || !run.bReplace)
                continue;
            oProps->Set(sName, sValue);
            // The stored value is read again after the write. If it differs from what was sent,
            // the replaced count goes back to its earlier value, while the found count stays.
            QString sRaw;
            QString sResolved;
            oProps->Get(sName, sRaw, sResolved);
            if (sRaw.trimmed() != sValue)
                nReplaced = nBefore;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FT_FindReplaceProps"), Commun::ErrorReason(e));
    }
}

void clsTovrin::FT_FindReplaceBlocks(FindRun& run)
{
    try {
        FindProgress progress(run.panel, QStringLiteral("Блоки... "));
        int nSeen = 0;
        for (cadhost::BlockDefinition* definition : run.drawing->GetBlockDefinitions()) {
            for (cadhost::BlockInstance* instance : Need(definition)->GetInstances()) {
                for (const auto& [sTag, sValue] : FT_SearchableAttributes(*Need(instance))) {
                    // Counts attributes, unlike FT_BlockInstancesCount, which counts instances:
                    // one block with three filled attributes moves this number by 3.
                    progress.Show(++nSeen);
                    // The lambda does the write and answers whether it took, which needs both an
                    // accepted call and the same text read back. sTag is a structured binding, so
                    // it is captured through a named reference.
                    run.Text(FindKind::Block, sValue, [&, &sTag = sTag](const QString& sText) {
                        return instance->SetAttributeValue(sTag, sText) && instance->GetAttributeValue(sTag) == sText;
                    });
                }
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FT_FindReplaceBlocks"), Commun::ErrorReason(e));
    }
}

// Compares the text a note shows with the text it stores, piece by piece, because the two differ
// where the note holds a property link or formatting. Matching is done on the shown piece, and the
// note is then put together again from the stored pieces.
void clsTovrin::FT_FindReplaceNotes(FindRun& run, const QList<cadhost::Note*>& notes, FindKind kind)
{
    // A kind other than the two sheet ones is taken as a note of a view.
    const int nOwner = kind == FindKind::FormatNote  ? cadhost::OwnerFormat
                       : kind == FindKind::SheetNote ? cadhost::OwnerSheet
                                                     : cadhost::OwnerView;
    int& nFound = run.counts[0][KindIndex(kind)];
    int& nReplaced = run.counts[1][KindIndex(kind)];
    try {
        FindProgress progress(run.panel, QStringLiteral("Заметки... "));
        int nSeen = 0;
        for (cadhost::Note* note : notes) {
            if (note->IsBomBalloon() || !ShownAnnotation(*note))
                continue;
            const QString sShown = note->GetText();
            if (sShown.trimmed().isEmpty() || Need(note->GetAnnotation())->GetOwnerType() != nOwner)
                continue;
            progress.Show(++nSeen);
            // Collecting takes the shown text as it is and leaves the note unwritten.
            if (run.bCollect) {
                run.Collect(sShown.trimmed());
                continue;
            }
            QString sParagraph;
            // The paragraph tag is set aside before the text is split, and goes back in front when
            // the note is rebuilt; otherwise a rewrite would lose it.
            const QString sStored = WithoutParagraph(note->GetTextRaw().trimmed(), sParagraph);
            QString sUnmarked = sStored;
            const bool bHadMarks = TextUnmarkFound(sUnmarked);
            Table2D pieces = ArrayTexts(sUnmarked, sShown, false);
            // Taken once per note, since the note is written in one call and its replacements
            // succeed or fail together.
            const int nBefore = nReplaced;
            bool bChanged = false;
            for (qsizetype k = 0; k < pieces.RowCount(); ++k) {
                // A copy, because TextMarkFound edits the text it is given while the stored piece
                // is still needed below for comparison.
                QString sDisplayed = pieces(Sort::NotePartShown, k);
                if (sDisplayed.isEmpty()
                    || !CommonMCAD::TextMarkFound(sDisplayed, run.bReplace, run.sFind, run.sReplace, nFound, nReplaced,
                                                  run.compare, run.bWhole, run.bSelect))
                    continue;
                // Starts from the stored piece. A link stays a link, because putting the shown
                // value in its place would cut the note off from its property.
                QString sPiece = pieces(Sort::NotePartText, k);
                if (IsPropertyLink(sPiece)) {
                    // A link is marked as a whole; its value is the property's.
                    if (run.bSelect)
                        sPiece = CommonMCAD::kRedTextOpen + sPiece + CommonMCAD::kRedTextClose;
                } else if (run.bSelect || run.bReplace) {
                    sPiece = sDisplayed;
                }
                if (!run.Chosen(FindKind::Property) && run.bReplace && IsPropertyLink(sPiece)) {
                    if (const QString sName = PrpLinkName(sPiece); !sName.isEmpty()) {
                        QString sValue = sDisplayed;
                        sValue.remove(CommonMCAD::kRedTextOpen);
                        sValue.remove(CommonMCAD::kRedTextClose);
                        Need(run.drawing->GetCustomPropertyManager(QString()))->Set(sName, sValue);
                    }
                }
                // A match alone does not cause a write: in a plain search the piece stays as
                // stored and the note is left alone.
                if (sPiece != pieces(Sort::NotePartText, k)) {
                    pieces(Sort::NotePartText, k) = sPiece;
                    bChanged = true;
                }
            }
            // A note without changed pieces is still rewritten if it carried marks and this run
            // does not mark; that is how marks from an earlier search go away.
            if (!(bHadMarks && !run.bSelect) && !bChanged)
                continue;
            QString sText = sParagraph;
            // All pieces are joined, unchanged ones included, because SetText replaces the whole
            // note.
            for (qsizetype k = 0; k < pieces.RowCount(); ++k)
                sText += pieces(Sort::NotePartText, k);
            if (!note->SetText(sText))
                nReplaced = nBefore;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("FT_FindReplaceNotes"), Commun::ErrorReason(e));
    }
}

void clsTovrin::FT_FindReplaceDims(FindRun& run, const QList<cadhost::DisplayDimension*>& dims)
{
    FindProgress progress(run.panel, QStringLiteral("Размеры... "));
    int nSeen = 0;
    for (cadhost::DisplayDimension* dim : dims) {
        if (!ShownAnnotation(*dim))
            continue;
        progress.Show(++nSeen);
        // The text parts are walked by their numeric codes, so the loop depends on the prefix
        // being the first code and the lower callout the last. Empty parts are neither searched
        // nor collected.
        for (int part = cadhost::DimTextPrefix; part <= cadhost::DimTextCalloutBelow; ++part) {
            const QString sText = dim->GetText(part);
            if (sText.isEmpty())
                continue;
            if (run.bCollect) {
                run.Collect(sText);
                continue;
            }
            // The write took when the text is no longer what it was.
            run.Text(FindKind::DispDim, sText, [&](const QString& sNew) {
                dim->SetText(part, sNew);
                return dim->GetText(part) != sText;
            });
        }
    }
}

// Searches the upper text only, and takes the balloons that FT_FindReplaceNotes leaves out.
void clsTovrin::FT_FindReplacePozi(FindRun& run, const QList<cadhost::Note*>& notes)
{
    FindProgress progress(run.panel, QStringLiteral("Позиции... "));
    int nSeen = 0;
    for (cadhost::Note* note : notes) {
        if (!note->IsBomBalloon() || !ShownAnnotation(*note))
            continue;
        progress.Show(++nSeen);
        const QString sUpper = note->GetBomBalloonText(true);
        if (sUpper.isEmpty())
            continue;
        if (run.bCollect) {
            run.Collect(sUpper);
            continue;
        }
        // A balloon is found by its whole text; it keeps a text of its own
        // only when that text is new, else it shows its item number again.
        run.Text(
            FindKind::Balloon, sUpper,
            [&](const QString& sText) {
                // The lower text is handed back with the kind and value it already has, because
                // one call sets both halves.
                const int nUpperKind =
                    run.bReplace || run.bSelect ? cadhost::BalloonCustom : cadhost::BalloonItemNumber;
                return note->SetBomBalloonText(nUpperKind, sText, note->GetBomBalloonTextKind(false),
                                               note->GetBomBalloonText(false));
            },
            true);
    }
}

void clsTovrin::FT_FindReplaceSFSymbols(FindRun& run, const QList<cadhost::SFSymbol*>& symbols)
{
    FindProgress progress(run.panel, QStringLiteral("Знеки шерох... "));
    int nSeen = 0;
    for (cadhost::SFSymbol* symbol : symbols) {
        if (!ShownAnnotation(*symbol))
            continue;
        progress.Show(++nSeen);
        // Texts are numbered from 1 to kTexts inclusive. The result of SetText alone decides
        // whether the write took; nothing is read back here.
        for (int n = 1; n <= cadhost::SFSymbol::kTexts; ++n) {
            const QString sText = symbol->GetText(n);
            if (!sText.isEmpty())
                run.Text(FindKind::SFSymb, sText, [&](const QString& sNew) { return symbol->SetText(n, sNew); });
        }
    }
}

// Goes frame by frame, numbered from 1, and matches each filled text separately.
void clsTovrin::FT_FindReplaceGTols(FindRun& run, const QList<cadhost::GTol*>& gtols)
{
    FindProgress progress(run.panel, QStringLiteral("Знаки ДФР... "));
    int nSeen = 0;
    for (cadhost::GTol* gtol : gtols) {
        if (!ShownAnnotation(*gtol))
            continue;
        progress.Show(++nSeen);
        const int nFrames = gtol->GetFrameCount();
        for (int frame = 1; frame <= nFrames; ++frame) {
            // A local copy that Match works on in place. Empty entries stay in the list, so the
            // positions of the others do not shift when the frame is written.
            QStringList texts = gtol->GetFrameValues(frame);
            bool bMatched = false;
            for (QString& sText : texts) {
                bool bHadMarks = false;
                if (!sText.isEmpty() && run.Match(FindKind::GTol, sText, bHadMarks, run.bWhole))
                    bMatched = true;
            }
            // The frame's texts are written at once.
            if (bMatched)
                gtol->SetFrameValues(frame, texts);
        }
    }
}

void clsTovrin::FT_FindWeldSymbols(FindRun& run, const QList<cadhost::WeldSymbol*>& welds)
{
    FindProgress progress(run.panel, QStringLiteral("Знаки сварки... "));
    int nSeen = 0;
    for (cadhost::WeldSymbol* weld : welds) {
        if (!ShownAnnotation(*weld))
            continue;
        progress.Show(++nSeen);
        const int nTexts = weld->GetTextCount();
        // Texts here are numbered from 0, unlike tolerance frames and surface-finish texts.
        for (int i = 0; i < nTexts; ++i) {
            QString sText = weld->GetText(i);
            if (sText.isEmpty())
                continue;
            if (run.bCollect) {
                run.Collect(sText);
                continue;
            }
            // Weld symbols are only searched: nothing is replaced in them.
            bool bHadMarks = false;
            // The final false keeps Match from replacing even in a replace run. sText is a local
            // copy that is never written back, so the symbol stays as it was and only the count is
            // affected.
            run.Match(FindKind::Weld, sText, bHadMarks, run.bWhole, false);
        }
    }
}

// Takes general tables only, the same ones CountedKind counts. A table of 4 rows and 3 columns has
// rows 1 to 3 searched, 9 cells at most; a table with just a header has none.
void clsTovrin::FT_FindReplaceTables(FindRun& run, const QList<cadhost::TableAnnotation*>& tables)
{
    FindProgress progress(run.panel, QStringLiteral("Общие таблицы... "));
    int nSeen = 0;
    for (cadhost::TableAnnotation* table : tables) {
        if (table->GetType() != cadhost::TableGeneral || !ShownAnnotation(*table))
            continue;
        progress.Show(++nSeen);
        const int nRows = table->GetRowCount();
        const int nColumns = table->GetColumnCount();
        // Row 0 is the header: not searched.
        for (int row = 1; row < nRows; ++row) {
            for (int column = 0; column < nColumns; ++column) {
                // The trimmed text is what gets searched and written back, so a changed cell loses
                // its outer spaces. Blank cells are passed over.
                const QString sText = table->GetText(row, column).trimmed();
                if (!sText.isEmpty())
                    run.Text(FindKind::GeneralTable, sText, [&](const QString& sNew) {
                        return table->SetText(row, column, sNew) && table->GetText(row, column) == sNew;
                    });
            }
        }
    }
}
