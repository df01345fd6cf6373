/*
 * Holds the one table of document kinds and the search in it by state code. The table is built on
 * the first call of DocumentKinds and shared from then on; DocumentKindByCode walks it and returns
 * a pointer into it.
 */
#include "excel/DocumentKinds.h"

#include "platform/workbook/Constants.h"

using wb::xlLandscape;
using wb::xlPaperA3;
using wb::xlPaperA4;
using wb::xlPortrait;

const QList<DocumentKind>& DocumentKinds()
{
    // A static local is initialised once, even with several threads calling, and lives until the
    // program ends, so pointers to its elements stay valid as long as the list is not changed.
    static const QList<DocumentKind> kinds = [] {
        const QString sSpec = QStringLiteral("Спецификация");
        // The formed code is passed separately because a kind may have two edit codes.
        auto a4 = [](const QString& k, QList<qint32> edit, qint32 form, QStringList names, int heads) {
            return DocumentKind{k, std::move(edit), form, std::move(names), xlPaperA4, xlPortrait, heads};
        };
        // The formed code is derived as the edit code plus one: VPA_EDIT_CODE 10 gives 11, which
        // has to stay equal to VPA_FORM_CODE.
        auto a3 = [](const QString& k, qint32 edit, QStringList names) {
            return DocumentKind{k, {edit}, edit + 1, std::move(names), xlPaperA3, xlLandscape, 2};
        };
        // No code may appear in two entries, since the search stops at the first match. SPB is
        // spelled out because landscape A4 with six head rows fits neither helper.
        return QList<DocumentKind>{
            a4(QStringLiteral("SPA"), {SPA_EDIT_CODE}, SPA_FORM_CODE, {sSpec}, 1),
            {QStringLiteral("SPB"), {SPB_EDIT_CODE}, SPB_FORM_CODE, {sSpec}, xlPaperA4, xlLandscape, 6},
            a4(QStringLiteral("PE"), {PE_EDIT_Z_CODE, PE_EDIT_CODE}, 7, {QStringLiteral("Перечень элементов")}, 1),
            a3(QStringLiteral("VSA"), 8, {QStringLiteral("Ведомость спецификаций")}),
            a3(QStringLiteral("VPA"), VPA_EDIT_CODE, {QStringLiteral("Ведомость покупных изделий")}),
            a3(QStringLiteral("VI"), 12, {QStringLiteral("Ведомость разрешения применения покупных изделий")}),
            a4(QStringLiteral("PT"), {14}, 15, {}, 0),
            a4(QStringLiteral("EP"), {16}, 17, {}, 0),
            a4(QStringLiteral("TP"), {18}, 19, {}, 0),
            a3(QStringLiteral("VELD"), 20, {QStringLiteral("Ведомость электронных документов")}),
            a4(QStringLiteral("VN"), {VN_EDIT_CODE}, VN_FORM_CODE,
               {QStringLiteral("Ведомость документов на носителях данных")}, 1),
            a4(QStringLiteral("TB"), {24}, 25, {QStringLiteral("Таблица соединений")}, 1),
            a4(QStringLiteral("VE"), {26}, 27, {QStringLiteral("Ведомость эксплуатационных документов")}, 1),
            a4(QStringLiteral("VF"), {28}, 29, {QStringLiteral("Ведомость файлов")}, 1),
            a4(QStringLiteral("VDZ"), {30}, 31, {QStringLiteral("Ведомость допустимых замен")}, 1),
            a4(QStringLiteral("UD"), {32}, 33,
               {QStringLiteral("Носитель данных. Удостоверяющий лист"),
                QStringLiteral("Данные о топологии. Удостоверяющий лист"),
                QStringLiteral("Данные изготовления. Удостоверяющий лист")},
               1),
            a4(QStringLiteral("OD"), {OD_EDIT_CODE}, OD_FORM_CODE, {QStringLiteral("Общие данные")}, 1),
            a4(QStringLiteral("VK"), {36}, 37, {QStringLiteral("Ведомость основного комплекта")}, 1),
            a4(QStringLiteral("VD"), {38}, 39, {QStringLiteral("Ведомость ссылочных и прилагаемых документов")}, 1),
            a4(QStringLiteral("CHU"), {40}, 41, {QStringLiteral("Чертеж установки оборудования и металлоконструкций")},
               1),
            a4(QStringLiteral("CHU1"), {42}, 43, {QStringLiteral("Чертеж прокладки кабелей")}, 1),
            a3(QStringLiteral("VM"), 44, {QStringLiteral("Ведомость материалов")}),
            a3(QStringLiteral("D27"), 46, {QStringLiteral("Ведомость кабельной продукции")}),
        };
    }();
    return kinds;
}

const DocumentKind* DocumentKindByCode(qint32 nCode)
{
    // Edit and formed codes lead to the same entry: 5, 6 and 7 all give PE. INVENTORY_CODE 48 is
    // in no entry and gives nullptr.
    for (const DocumentKind& k : DocumentKinds())
        if (k.nFormCode == nCode || k.arrEditCodes.contains(nCode))
            return &k;
    return nullptr;
}
