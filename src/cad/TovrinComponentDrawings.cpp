/*
 * Finds the drawing of a model file and puts its sheet formats and designation into the model's
 * record. SP_ReadDrawingSize drives this: GetDrawFullPath picks a drawing from the model's folder
 * by its references, and SP_DrawingSheetsSize opens it and reads the formats. Two stores spare
 * repeated work: m_readingDrawings, while set, keeps each folder's drawings with their references,
 * and arrSyzeAndFile keeps what was read from each drawing.
 */
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "app/WinAPI.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"

using namespace cad;

namespace {

// The designation text of a drawing: its file name up to and including the
// first "СБ", else without its extension.
QString DrawingOboz(const QString& ffnDraw)
{
    const QString fn = Commun::FileNameOfPath(ffnDraw);
    const qsizetype n = fn.indexOf(QStringLiteral("СБ"));
    // The 2 is the length of "СБ": "X.01СБ Y.SLDDRW" gives "X.01СБ".
    return n < 0 ? Commun::FileBaseName(fn) : fn.left(n + 2);
}

} // namespace

// Looks only in the model's own folder and returns an empty path when no drawing there refers to
// the model. Among several, the one with the highest bracketed number in its name wins.
QString clsTovrin::GetDrawFullPath(const QString& ffn)
{
    const QString sFolder = Commun::ParentFolder(ffn);
    const auto drawingsOfFolder = [&] {
        QList<std::pair<QString, QStringList>> found;
        QStringList drawings;
        QString sSearched = sFolder;
        WinAPI::FindFilesToArray(sSearched, QStringLiteral("*.SLDDRW"), false, drawings);
        if (!m_swApp)
            return found;
        const SWCommandInProgress inProgress(*this);
        for (const QString& ffnDraw : drawings) {
            // SOLIDWORKS puts "~$" files beside open documents; they are not drawings to read.
            if (ffnDraw.isEmpty() || Commun::FileNameOfPath(ffnDraw).startsWith(QStringLiteral("~$")))
                continue;
            QStringList references;
            Step([&] { references = m_swApp->GetDocumentDependencies(ffnDraw); });
            found.append({ffnDraw, references});
        }
        return found;
    };
    // Without the store the folder is searched on each call. With it, the first answer for a
    // folder is reused, an empty one included, so drawings added meanwhile are not seen.
    QList<std::pair<QString, QStringList>> drawings;
    if (!m_readingDrawings)
        drawings = drawingsOfFolder();
    else if (const auto known = m_readingDrawings->constFind(sFolder); known != m_readingDrawings->cend())
        drawings = *known;
    else
        drawings = *m_readingDrawings->insert(sFolder, drawingsOfFolder());
    QStringList collected;
    // Entries without a slash are names, not paths, and are passed over. A drawing that names the
    // model twice is collected twice, which does not alter the choice.
    for (const auto& [ffnDraw, references] : std::as_const(drawings))
        for (const QString& entry : references)
            if ((entry.contains(u'/') || entry.contains(u'\\')) && entry.startsWith(ffn, Qt::CaseInsensitive))
                collected.append(ffnDraw);
    QString best;
    int nBest = 0;
    // The first drawing is taken even with number 0, and a later one must have a greater number:
    // X, X(2), X(1) gives X(2), and equal numbers keep the earlier.
    for (const QString& ffnDraw : collected) {
        const int n = DrawingNameNumber(Commun::FileBaseName(ffnDraw));
        if (best.isEmpty() || n > nBest) {
            best = ffnDraw;
            nBest = n;
        }
    }
    return best;
}

// Reads the number in brackets that ends the name's first word: "X(12) Y" is cut to "X(12)" and
// gives 12. Numbers from 1 to 999 without a leading zero count; "X(0)", "X(05)" and a name without
// brackets give 0.
int clsTovrin::DrawingNameNumber(const QString& sBaseName)
{
    const qsizetype nBlank = sBaseName.indexOf(u' ');
    const QString sOboz = nBlank >= 1 ? sBaseName.left(nBlank) : sBaseName;
    for (const char16_t* form : {u"*([1-9])", u"*([1-9]#)", u"*([1-9]##)"})
        if (Text::Like(sOboz, QString::fromUtf16(form)))
            return sOboz.mid(sOboz.lastIndexOf(u'(') + 1).chopped(1).toInt();
    return 0;
}

// Returns the formats text if it has at most two characters. A longer one goes to sDrawPrim behind
// "*)", and the result is just that mark: "А4х3" gives "*)" and the note "*)А4х3". A drawing that
// cannot be opened gives empty texts.
QString clsTovrin::SP_DrawingSheetsSize(const QString& ffnDraw, QString& sDrawOboz, QString& sDrawPrim)
{
    sDrawOboz.clear();
    sDrawPrim.clear();
    QString result;
    if (ffnDraw.isEmpty())
        return result;
    SwModelDoc doc;
    bool bWasOpen = true;
    try {
        const DocumentFound found = GetDocByFullName(ffnDraw, 2, true);
        doc = found.oDoc;
        bWasOpen = found.bWasOpen;
    } catch (const std::exception&) {
        return result;
    }
    if (!doc)
        return result;
    const OpenedForItself opened(*m_swApp, doc, bWasOpen);
    SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc);
    if (!drawing)
        return result;
    try {
        sDrawOboz = DrawingOboz(ffnDraw);
        Table2D arrSheetsSizes;
        const QString sFormats = SP_DrawingSheetsSizes(drawing, arrSheetsSizes);
        if (sFormats.size() > 2) {
            sDrawPrim = QStringLiteral("*)") + Text::RTrim(sFormats);
            result = QStringLiteral("*)");
        } else {
            result = sFormats;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SP_DrawingSheetsSize"), Commun::ErrorReason(e));
    }
    ReleaseObjects(drawing, doc);
    return result;
}

void clsTovrin::SP_ReadDrawingSize(qsizetype i, Table2D& arrSyzeAndFile, const QString& fnOccu, const QString& ffnOccu,
                                   KeyedStatusSink* sbOccu)
{
    if (!ffnOccu.contains(u'/') && fnOccu == CommonMCAD::kVirtualCompMarker)
        return;
    const QString sDrawPath = GetDrawFullPath(ffnOccu);
    if (sDrawPath.isEmpty())
        return;
    // Null when there is no such record; the drawing is then still read and stored for later
    // calls.
    clsOccu* occu = arrOccu.value(i).get();
    if (occu)
        occu->DrawPath = sDrawPath;
    // One drawing may serve several records, so a path already in the table is answered from its
    // row without opening the file.
    qsizetype k = 0;
    while (k < arrSyzeAndFile.RowCount() && arrSyzeAndFile(0, k) != sDrawPath)
        ++k;
    if (k < arrSyzeAndFile.RowCount()) {
        if (occu) {
            occu->DrawSize = arrSyzeAndFile(1, k);
            occu->DrawOboz = arrSyzeAndFile(2, k);
            occu->DrawPrim = arrSyzeAndFile(3, k);
        }
        return;
    }
    if (sbOccu)
        sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Определение формата документа ")
                                                          + Commun::FileBaseName(sDrawPath) + QStringLiteral("..."));
    // A cancel here leaves the path in the record but stores no row, so a later call reads the
    // drawing.
    if (Commun::DoEventsCancel())
        return;
    QString sDrawSize, sDrawOboz, sDrawPrim;
    {
        const FlagGuard busy(bBusy);
        sDrawSize = SP_DrawingSheetsSize(sDrawPath, sDrawOboz, sDrawPrim);
    }
    if (occu) {
        occu->DrawSize = sDrawSize;
        occu->DrawOboz = sDrawOboz;
        occu->DrawPrim = sDrawPrim;
    }
    if (arrSyzeAndFile.FieldCount() < 4)
        arrSyzeAndFile.Resize(4, arrSyzeAndFile.RowCount());
    // A last row with an empty path is filled instead of adding another, so a table that starts
    // with one blank row does not keep it.
    if (arrSyzeAndFile.RowCount() == 0 || !arrSyzeAndFile(0, arrSyzeAndFile.RowCount() - 1).isEmpty())
        arrSyzeAndFile.AppendRow();
    const qsizetype last = arrSyzeAndFile.RowCount() - 1;
    arrSyzeAndFile(0, last) = sDrawPath;
    arrSyzeAndFile(1, last) = sDrawSize;
    arrSyzeAndFile(2, last) = sDrawOboz;
    arrSyzeAndFile(3, last) = sDrawPrim;
}
