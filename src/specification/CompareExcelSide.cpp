#include "specification/CompareExcelSide.h"

#include "app/Commun.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/clsFunc.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "specification/CompareList.h"
#include "specification/SpecExcelOutput.h"

namespace {

const QString kNoExcelAccess = QStringLiteral("Нет доступа к MS Excel");
const QString kNoSpecFound = QStringLiteral("Спецификация MS Excel не обнаружена");

bool IsCompareNumber(const QString& sText)
{
    double dUnused = 0;
    return Numbers::TextToNumber(sText, &dUnused);
}

// The active sheet of a running application with a workbook that has
// sheets; null after the message when there is none.
wb::WorksheetPtr CompareActiveSheet(const wb::Application* app)
{
    if (!app) {
        Commun::MsgWarn(kNoExcelAccess);
        return nullptr;
    }
    if (app->WorkbooksCount() == 0) {
        Commun::MsgWarn(QStringLiteral("Не обнаружены загруженные файлы"));
        return nullptr;
    }
    const wb::WorkbookPtr book = app->ActiveWorkbook();
    const wb::WorksheetPtr sheet = book && book->Count() > 0 ? book->ActiveSheet() : nullptr;
    if (!sheet)
        Commun::MsgWarn(QStringLiteral("Не обнаружены листы MS Excel"));
    return sheet;
}

} // namespace

namespace Spec {

CompareHeadings CompareHeadingScan(const wb::ValueArray& values, bool bFormat)
{
    CompareHeadings cols;
    if (values.Rows() < 1)
        return cols;
    const struct {
        const char* word;
        int CompareHeadings::*column;
    } words[] = {{"Формат", &CompareHeadings::format},
                 {"Поз.", &CompareHeadings::pozi},
                 {"Обозначение", &CompareHeadings::oboz},
                 {"Наименование", &CompareHeadings::naim},
                 {"Кол.", &CompareHeadings::koli}};
    for (int c = 1; c <= values.Columns(); ++c) {
        const QString sText = clsQuorel::CellText(values.at(1, c), true);
        for (const auto& [word, column] : words) {
            if (column == &CompareHeadings::format && !bFormat)
                continue;
            if (sText.contains(QString::fromUtf8(word), Qt::CaseInsensitive)) {
                cols.*column = c;
                break;
            }
        }
    }
    return cols;
}

Table2D CompareRecords(const wb::ValueArray& values, const CompareHeadings& cols)
{
    const int nRows = values.Rows();
    Table2D arrSpec(4, nRows);
    const auto text = [&](int r, int c) { return c > 0 ? clsQuorel::CellText(values.at(r, c), true) : QString(); };
    qsizetype nRecord = 0;
    int r = 1;
    while (r <= nRows) {
        const QString sPozi = text(r, cols.pozi);
        const QString sKoli = text(r, cols.koli);
        const QString sNaim = text(r, cols.naim);
        if (!IsCompareNumber(sPozi) || sNaim.isEmpty() || !IsCompareNumber(sKoli)) {
            ++r;
            continue;
        }
        const bool bBlankPart = text(r, cols.format) == u"БЧ";
        QString sText = (text(r, cols.oboz) + u' ' + sNaim).trimmed();
        for (++r; r <= nRows; ++r) {
            const QString sMore = text(r, cols.naim);
            if (sMore.isEmpty() || !text(r, cols.pozi).isEmpty() || !text(r, cols.oboz).isEmpty()
                || !text(r, cols.koli).isEmpty())
                break;
            if (!sText.endsWith(u'-') && !sText.endsWith(u'\u2013') && !sText.endsWith(u'\u2014'))
                sText += u' ';
            sText += sMore;
        }
        QString sUnused;
        Commun::QuotesNormalize(sText, sUnused);
        sText.replace(u'ё', u'е').replace(u'Ё', u'Е');
        const qsizetype nBlank = sText.indexOf(u' ');
        if (bBlankPart && nBlank > 0 && nBlank < sText.size() - 1) {
            QString sAfter;
            sText = sText.left(nBlank) + u' ' + clsFunc::NaimFrom_WD_Zagot(sText.mid(nBlank + 1), sAfter);
        }
        arrSpec(1, nRecord) = sPozi;
        arrSpec(2, nRecord) = sText;
        arrSpec(3, nRecord) = sKoli;
        ++nRecord;
    }
    return arrSpec;
}

Table2D CompareReadSpec(QString& sDocName)
{
    sDocName.clear();
    oExcelApp = nullptr;
    oExcelApp = wb::Application::Running();
    try {
        const wb::WorksheetPtr sheet = CompareActiveSheet(oExcelApp);
        if (!sheet)
            return {};
        sDocName = sheet->Name();
        const wb::ValueArray values = sheet->UsedRange().Values();
        const CompareHeadings cols = CompareHeadingScan(values, true);
        if (!cols.Complete()) {
            Commun::MsgWarn(kNoSpecFound);
            return Table2D(4, values.Rows());
        }
        return CompareRecords(values, cols);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("CompareReadSpec:") + wb::Description(e));
        return {};
    }
}

bool CompareKoliToSpec(const QString& sDocName, const QString& sPozi, const QString& sKoli)
{
    try {
        const wb::WorksheetPtr sheet = CompareActiveSheet(wb::Application::Running());
        if (!sheet)
            return false;
        if (sheet->Name() != sDocName) {
            Commun::MsgWarn(QStringLiteral("Должен быть активным документ ") + sDocName);
            return false;
        }
        const wb::Range used = sheet->UsedRange();
        const wb::ValueArray values = used.Values();
        const CompareHeadings cols = CompareHeadingScan(values, false);
        if (!cols.Complete()) {
            Commun::MsgWarn(kNoSpecFound);
            return false;
        }
        for (int r = 1; r <= values.Rows(); ++r) {
            if (clsQuorel::CellText(values.at(r, cols.pozi), true) != sPozi)
                continue;
            // Positions count within the used range, which need not start at A1.
            wb::Range cell = sheet->Cells(used.Row() + r - 1, used.Column() + cols.koli - 1);
            cell.SetValue(wb::Value(sKoli));
            return Compare::KoliForm(cell.Text().value_or(QString())) == Compare::KoliForm(sKoli);
        }
        Commun::MsgWarn(QStringLiteral("Номер позиции ") + sPozi + QStringLiteral(" не обнаружен"));
        return false;
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("CompareKoliToSpec:") + QStringLiteral("\r\r") + wb::Description(e));
        return false;
    }
}

} // namespace Spec
