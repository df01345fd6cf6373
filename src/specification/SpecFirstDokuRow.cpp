/*
 * Fills row 0 of the document table in two steps: FirstDokuRow writes designation, name, format
 * and note but leaves the type id empty, and FirstDokuRowType then supplies the type fields.
 */
#include "specification/SpecFirstDokuRow.h"

#include "specification/SpecLists.h"

namespace Spec {

namespace {

const QString kCode = QStringLiteral("СБ");
const QString kName = QStringLiteral("Сборочный чертеж");

} // namespace

void FirstDokuRow(Table2D& arrDoku, const QString& sBase, const QString& sDrawIsp, const QString& sDrawSize,
                  const QString& sDrawPrim)
{
    using namespace SpecLists;
    if (arrDoku.RowCount() == 0)
        arrDoku = EmptyDoku();
    // A filled type id marks a row already taken. FirstDokuRowType must therefore run second,
    // since it fills this very field and FirstDokuRow would then return here.
    if (!arrDoku(DokuTypeId, 0).isEmpty())
        return;
    const QString sIsp = sDrawIsp.trimmed();
    arrDoku(DokuIsp, 0).clear();
    arrDoku(DokuBase, 0) = sBase;
    arrDoku(DokuBaseIsp, 0) = sIsp.isEmpty() ? QStringLiteral("00") : sIsp;
    arrDoku(DokuCode, 0) = kCode;
    arrDoku(DokuNaim, 0) = kName;
    arrDoku(DokuNaimLines, 0) = kName;
    arrDoku(DokuFormat, 0) = sDrawSize;
    arrDoku(DokuPrim, 0) = sDrawPrim;
}

void FirstDokuRowType(Table2D& arrDoku, const Table2D& arrDocTypes)
{
    using namespace SpecLists;
    if (arrDoku.RowCount() == 0)
        arrDoku = EmptyDoku();
    for (qsizetype r = 0; r < arrDocTypes.RowCount(); ++r) {
        // Code and name must both match exactly; the first match wins and its four values replace
        // whatever row 0 held, without a check.
        if (arrDocTypes.Value(DokuCode, r) == kCode && arrDocTypes.Value(DokuNaim, r) == kName) {
            for (const qsizetype f : {DokuTypeId, DokuGdoc, DokuNumb, DokuWdoc})
                arrDoku(f, 0) = arrDocTypes.Value(f, r);
            return;
        }
    }
    arrDoku(DokuTypeId, 0) = QStringLiteral("2");
    arrDoku(DokuGdoc, 0) = QStringLiteral("1");
    arrDoku(DokuNumb, 0) = QStringLiteral("000");
    arrDoku(DokuWdoc, 0) = QStringLiteral("1,1");
}

} // namespace Spec
