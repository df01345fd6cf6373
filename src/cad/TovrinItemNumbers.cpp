#include <QHash>
#include <QSet>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/TextHelpers.h"
#include "app/clsFunc.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/View.h"
#include "specification/OccuArray.h"

using namespace cad;

namespace {

// Opened to be written into, so the numbers can be saved with the drawing.
constexpr int kOpenSilent = 1;

bool Excluded(const clsOccu& occu)
{
    return occu.LineNew.startsWith(u'—');
}

QString Key(const QString& sCode, const QString& sText)
{
    return sCode + u'\n' + sText;
}

// The records a row of an execution's table can name. By model path
// (letter case ignored): the first record that is neither a blank nor
// excluded. By designation (runs of blanks collapsed): every record in
// order, under its old designation and, with bNaimToPartNumber, its new one.
class RowRecords {
public:
    RowRecords()
    {
        for (qsizetype a = 1; a < arrOccu.size(); ++a) {
            const clsOccu* occu = arrOccu[a].get();
            if (!occu)
                continue;
            const QString sPathKey = Key(occu->VarCode, occu->FullFileName.toCaseFolded());
            m_anyPath.insert(sPathKey);
            if (!occu->ThisZagot && !Excluded(*occu) && !m_byPath.contains(sPathKey))
                m_byPath.insert(sPathKey, a);
            const QString sOld = Commun::SpacesCollapse(occu->ObozOld);
            m_byOboz[Key(occu->VarCode, sOld)].append(a);
            const QString sNew = Commun::SpacesCollapse(occu->ObozNew);
            if (bNaimToPartNumber && sNew != sOld)
                m_byOboz[Key(occu->VarCode, sNew)].append(a);
        }
    }

    const clsOccu* OfPath(const QString& sCode, const QString& sPath) const
    {
        const qsizetype a = m_byPath.value(Key(sCode, sPath.toCaseFolded()), 0);
        return a > 0 ? arrOccu[a].get() : nullptr;
    }
    // Whether any record of the execution, a blank or an excluded one too,
    // has that model.
    bool HasPath(const QString& sCode, const QString& sPath) const
    {
        return m_anyPath.contains(Key(sCode, sPath.toCaseFolded()));
    }
    // The first record of the designation that is not excluded, else the
    // first excluded one: a row of an excluded virtual component still goes
    // on to be emptied.
    const clsOccu* OfOboz(const QString& sCode, const QString& sOboz) const
    {
        const QList<qsizetype> found = m_byOboz.value(Key(sCode, Commun::SpacesCollapse(sOboz)));
        for (qsizetype a : found)
            if (!Excluded(*arrOccu[a]))
                return arrOccu[a].get();
        return found.isEmpty() ? nullptr : arrOccu[found.first()].get();
    }
    const clsOccu* VirtualOfOboz(const QString& sCode, const QString& sOboz) const
    {
        for (qsizetype a : m_byOboz.value(Key(sCode, Commun::SpacesCollapse(sOboz))))
            if (arrOccu[a]->ThisVirtComp)
                return arrOccu[a].get();
        return nullptr;
    }

private:
    QSet<QString> m_anyPath;
    QHash<QString, qsizetype> m_byPath;
    QHash<QString, QList<qsizetype>> m_byOboz;
};

// What the update did with a row's item number.
enum class RowFate {
    Numbered, // numbered by the parts list (written, or kept since loading)
    LeftOut,  // its component is left out of the parts list: kept
    NotFound, // nothing of the parts list names it: kept
};

// The new item number of one row of the execution sCode's table, written
// only where the cell shows another.
RowFate RowUpdate(cadhost::BomTableAnnotation& oTable, int r, const QString& sCode, const RowRecords& records)
{
    const auto setCell = [&](int nColumn, const QString& sText) {
        Step([&] {
            if (oTable.GetText(r, nColumn) != sText)
                oTable.SetText(r, nColumn, sText);
        });
    };
    QString sItem, sPartNumber;
    int nComps = 0;
    QStringList paths;
    Step([&] { nComps = oTable.GetComponentsCount(r, sItem, sPartNumber); });
    Step([&] { paths = oTable.GetModelPathNames(r, sItem, sPartNumber); });
    if (nComps > 0) {
        bool bNamed = false;
        for (const QString& sPath : paths) {
            if (const clsOccu* occu = records.OfPath(sCode, sPath)) {
                // A number kept since loading stays, whatever the cell shows.
                if (occu->PoziOld() != occu->CompPozi)
                    setCell(0, occu->CompPozi);
                return RowFate::Numbered;
            }
            bNamed = bNamed || records.HasPath(sCode, sPath);
        }
        return bNamed ? RowFate::LeftOut : RowFate::NotFound;
    }
    QString sOboz;
    Step([&] { sOboz = oTable.GetText(r, 1); });
    const clsOccu* named = records.OfOboz(sCode, sOboz);
    if (!named)
        return RowFate::NotFound;
    if (named->ThisZagot)
        return RowFate::LeftOut;
    clsFunc::SingleString(sOboz);
    const clsOccu* occu = records.VirtualOfOboz(sCode, sOboz);
    if (!occu)
        return RowFate::LeftOut;
    setCell(0, Excluded(*occu) ? QString() : occu->CompPozi);
    if (sOboz != occu->ObozNew)
        setCell(1, occu->ObozNew);
    return RowFate::Numbered;
}

// A row as the report names it: its item number and its designation.
QString RowLine(const cadhost::BomTableAnnotation& oTable, int r, const QString& sItem)
{
    QString sOboz;
    Step([&] { sOboz = oTable.GetText(r, 1); });
    return QStringLiteral("  ") + (sItem.isEmpty() ? QStringLiteral("без номера") : QStringLiteral("поз. ") + sItem)
           + QStringLiteral("  ") + sOboz + kCrLf;
}

// A kept number that the update gave another row of the table is cleared,
// so no number stands on two rows. Returns what the user is told of the
// rows the update did not number: those cleared and those not found.
QString KeptNumbersSettled(cadhost::BomTableAnnotation& oTable, const QList<RowFate>& fates, const QString& sCode)
{
    QSet<QString> given;
    for (int r = 1; r <= fates.size(); ++r) {
        if (fates.at(r - 1) != RowFate::Numbered)
            continue;
        QString sItem;
        Step([&] { sItem = oTable.GetText(r, 0); });
        if (!sItem.isEmpty())
            given.insert(sItem);
    }
    QString sCleared, sNotFound;
    for (int r = 1; r <= fates.size(); ++r) {
        const RowFate fate = fates.at(r - 1);
        if (fate == RowFate::Numbered)
            continue;
        QString sItem;
        Step([&] { sItem = oTable.GetText(r, 0); });
        if (!sItem.isEmpty() && given.contains(sItem)) {
            Step([&] { oTable.SetText(r, 0, QString()); });
            sCleared += RowLine(oTable, r, sItem);
        } else if (fate == RowFate::NotFound) {
            sNotFound += RowLine(oTable, r, sItem);
        }
    }
    if (sCleared.isEmpty() && sNotFound.isEmpty())
        return {};
    QString sReport = QStringLiteral("Таблица BOM исполнения \"") + sCode + QStringLiteral("\":") + kCrLf;
    if (!sCleared.isEmpty())
        sReport += QStringLiteral("номер снят: его получила другая строка") + kCrLf + sCleared;
    if (!sNotFound.isEmpty())
        sReport += QStringLiteral("не пронумерованы: нет в спецификации") + kCrLf + sNotFound;
    return sReport;
}

} // namespace

void clsTovrin::SP_DrawingUpdate(Table2D& arrVar, bool bItemsUpdate, KeyedStatusSink* sbOccu,
                                 bool bTovrinBomTableHidden)
{
    const auto clearPanels = [&] {
        PanelText(sbOccu, QStringLiteral("rec"), QString());
        PanelText(sbOccu, QStringLiteral("state"), QString());
    };
    try {
        // Each drawing once, the active one first.
        QList<SwDrawingDoc> arrDraw;
        if (const std::optional<ActiveDrawing> active = IsDrawDoc(nullptr))
            arrDraw.append(active->oDrawDoc);
        for (qsizetype v = 0; v < arrVar.RowCount(); ++v) {
            QString sObozIspSB;
            const QString ffnDraw =
                SP_FullFileNameVarDrawSB(arrVar(VarBase, v), arrVar(VarIsp, v), arrVar(VarAssePath, v), sObozIspSB);
            if (ffnDraw.isEmpty())
                continue;
            const auto oDraw =
                std::dynamic_pointer_cast<cadhost::DrawingDoc>(GetDocByFullName(ffnDraw, kOpenSilent, true).oDoc);
            if (!oDraw)
                continue;
            if (!arrDraw.contains(oDraw))
                arrDraw.append(oDraw);
            arrVar(VarDrawPath, v) = oDraw->GetPathName();
        }
        if (bItemsUpdate) {
            for (const SwDrawingDoc& oDraw : arrDraw) {
                // A missing table is inserted into the active drawing.
                Step([&] { m_swApp->ActivateDoc(oDraw); });
                SP_BomTableUpdate(oDraw, arrVar, sbOccu, bTovrinBomTableHidden);
                if (Commun::DoEventsCancel())
                    return;
            }
        }
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            if (arrOccu[i])
                arrOccu[i]->set_PoziOld(arrOccu[i]->CompPozi);
        clearPanels();
        DoEvents();
    } catch (const std::exception& e) {
        clearPanels();
        if (!Commun::DoEventsCancel())
            ErrorMessage(QStringLiteral("SP_DrawingUpdate"), Commun::ErrorReason(e));
    }
}

void clsTovrin::SP_BomTableUpdate(SwDrawingDoc oDrawDoc, const Table2D& arrVar, KeyedStatusSink* sbOccu, bool bHidden)
{
    QStringList arrSheets;
    QString ffnDraw;
    Step([&] { arrSheets = Need(oDrawDoc)->GetSheetNames(); });
    Step([&] { ffnDraw = oDrawDoc->GetPathName(); });
    if (arrSheets.isEmpty())
        return;
    const QString& sDefSheetName = arrSheets.first();
    const RowRecords records;
    cadhost::BomTableAnnotation* oTable = nullptr;
    QString sReport;
    for (qsizetype v = 0; v < arrVar.RowCount(); ++v) {
        // Only the executions of this drawing: another's table has no place here.
        if (arrVar(VarDrawPath, v).compare(ffnDraw, Qt::CaseInsensitive) != 0)
            continue;
        const QString& sCode = arrVar(VarCode, v);
        BomTableOfView table;
        Step([&] {
            table = SP_BomTableGetOrInsert(oDrawDoc, sDefSheetName, arrVar(VarSheet, v), arrVar(VarView, v),
                                           arrVar(VarIsp, v), bHidden);
        });
        oTable = table.oTable;
        if (!oTable)
            continue;
        Step([&] {
            table.oView->SetName(sCode + QStringLiteral("[Исп.=") + arrVar(VarIsp, v) + QStringLiteral("][Лит.=")
                                 + arrVar(VarLite, v) + u']');
        });
        int nRows = 0;
        Step([&] { nRows = oTable->GetRowCount(); });
        const QString sRows = QString::number(nRows);
        PanelText(sbOccu, QStringLiteral("rec"), StatusParts(QStringLiteral("1"), QStringLiteral(" / "), sRows));
        const QString sState =
            arrVar.RowCount() == 1
                ? StatusParts(QStringLiteral("Обновление"), QStringLiteral("  "), QStringLiteral("BOM Table"),
                              QStringLiteral("..."))
                : StatusParts(QStringLiteral("Обновление"), QStringLiteral("  "), QStringLiteral("\""), sCode,
                              QStringLiteral("\""), QStringLiteral("  "), QStringLiteral(">"), QStringLiteral("  "),
                              QStringLiteral("BOM Table"), QStringLiteral("..."));
        PanelText(sbOccu, QStringLiteral("state"), sState);
        if (Commun::DoEventsCancel())
            return;
        QList<RowFate> fates;
        for (int r = 1; r < nRows; ++r) {
            fates.append(RowUpdate(*oTable, r, sCode, records));
            PanelText(sbOccu, QStringLiteral("rec"), StatusParts(QString::number(r), QStringLiteral(" / "), sRows));
            if (sbOccu)
                sbOccu->Refresh();
            if (Commun::DoEventsCancel())
                return;
        }
        const QString sTable = KeptNumbersSettled(*oTable, fates, sCode);
        if (!sTable.isEmpty())
            sReport += (sReport.isEmpty() ? QString() : kCrLf) + sTable;
        PanelText(sbOccu, QStringLiteral("rec"), QString());
        PanelText(sbOccu, QStringLiteral("state"), QString());
        if (Commun::DoEventsCancel())
            return;
    }
    // Only the last execution's table is sorted; the others keep their order.
    if (oTable)
        Step([&] { SP_BomTableSort(oTable); });
    if (!sReport.isEmpty())
        Commun::MsgWarn(sReport.chopped(kCrLf.size()));
}
