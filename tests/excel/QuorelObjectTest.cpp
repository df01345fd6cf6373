/*
 * Checks the parts of clsQuorel that need no sheet, namely its captions, codes, customer index
 * settings and font size choice, and then the table of document kinds. The clsQuorel tests read a
 * new object or set a value and read it back. The DocumentKinds tests first prove that no code is
 * shared between kinds, which is what lets DocumentKindByCode give a single answer, and then
 * compare sample kinds with their expected names and page settings.
 */
#include <QSet>

#include "QuorelFixture.h"
#include "excel/DocumentKinds.h"
#include "platform/workbook/Constants.h"

namespace {

TEST(QuorelObject, ANewObjectHasItsCaptionsCodesAndCustomerIndexSettings)
{
    const clsQuorel q;
    // Samples around the places where one numbered series gives way to another: 51 ends in 5 and
    // 52 starts again at 0, so a shift by one position shows.
    const QList<std::pair<int, QString>> captions{
        {1, "Файл"},
        {3, "Обозначение"},
        {20, "№ докум."},
        {33, "ОбозначениеЛУ"},
        {40, "ТитГриф0"},
        {51, "ТитДолжн5"},
        {52, "ТитДолжнФам0"},
        {63, "ТитДолжнДата5"},
        {64, "НомЗаглЛиста"},
        {65, "КолЛистовДокумента"},
        {66, "НадГрафамиЗаказчика"},
    };
    for (const auto& [n, caption] : captions)
        EXPECT_EQ(q.SpisCaption(n), caption) << n;
    // One past the last caption gives an empty string.
    EXPECT_EQ(q.SpisCaption(67), QString());
    QSet<QString> distinct;
    for (int n = 1; n <= clsQuorel::kSpisCaptionsCount; ++n)
        distinct.insert(q.SpisCaption(n));
    // Repeated captions would fall together in the set and leave fewer than 66.
    EXPECT_EQ(distinct.size(), 66);

    EXPECT_EQ(q.IcusAlignCode(), 2) << "right-aligned until told otherwise";
    EXPECT_EQ(q.IcusFontSizeText(), "12");
    // The extra parentheses keep the macro from splitting its arguments at the commas in the
    // braces.
    EXPECT_EQ((std::array{q.SPA_EDIT(), q.SPA_FORM(), q.SPB_EDIT(), q.SPB_FORM()}), (std::array{1, 2, 3, 4}));
}

TEST(QuorelObject, CustomerIndexSettingsAreStoredAsGiven)
{
    // The code is the number plus one, with spaces around it ignored. Text that is no number gives
    // 2, and so does 2147483647, where adding one would overflow an int.
    const QList<std::pair<QString, int>> aligns{
        {"0", 1}, {"1", 2}, {"2", 3}, {" 2 ", 3}, {"x", 2}, {"", 2}, {"2147483647", 2},
    };
    clsQuorel q;
    for (const auto& [text, code] : aligns) {
        // Sets the code to 1 first, so that an expected 2 must come from the next call and not
        // from the default or the previous case.
        q.IcusAlign("0");
        q.IcusAlign(text);
        EXPECT_EQ(q.IcusAlignCode(), code) << text.toStdString();
    }
    // The size is kept as text, and an empty one is stored too instead of falling back to 12.
    q.IcusFontSize("");
    EXPECT_EQ(q.IcusFontSizeText(), "");
    q.IcusFontSize("16");
    EXPECT_EQ(q.IcusFontSizeText(), "16");
}

TEST(QuorelObject, FontSizeGoesByTheExactFontName)
{
    // The four sizes passed below are for Calibri, Arial, GOST type A and any other name, in that
    // order. Case and a trailing space count, so "arial" and "Arial " get the last one.
    const QList<std::pair<QString, float>> cases{
        {"Calibri", 14}, {"Arial", 12}, {"GOST type A", 16}, {"arial", 11}, {"Arial ", 11}, {"", 11},
    };
    for (const auto& [font, size] : cases)
        EXPECT_EQ(clsQuorel::FontSizeByFontName(font, 14, 12, 16, 11), size) << font.toStdString();
}

TEST(DocumentKinds, EveryCodeFromOneTo47BelongsToExactlyOneKind)
{
    QSet<qint32> codes;
    for (const DocumentKind& k : DocumentKinds()) {
        for (qint32 c : k.arrEditCodes)
            EXPECT_FALSE(codes.contains(c)) << c;
        // Checked before this kind's own codes join the set, so a hit means that another kind
        // already holds the code.
        EXPECT_FALSE(codes.contains(k.nFormCode)) << k.nFormCode;
        codes.unite(QSet<qint32>(k.arrEditCodes.begin(), k.arrEditCodes.end()));
        codes.insert(k.nFormCode);
        // The form code comes after the edit codes of its kind. Calling last() also requires that
        // every kind has at least one edit code.
        EXPECT_GT(k.nFormCode, k.arrEditCodes.last()) << k.sKind.toStdString();
    }
    EXPECT_EQ(codes.size(), 47);
    // The neighbours of the range on both sides belong to no kind, and the lookup answers with a
    // null pointer.
    for (qint32 c : {0, 48, 49})
        EXPECT_EQ(DocumentKindByCode(c), nullptr) << c;
}

TEST(DocumentKinds, KindsCarryTheirNamesPaperAndHeadRows)
{
    struct Case {
        qint32 code;
        const char* kind;
        const char* firstName;
        int paper;
        int orientation;
        int heads;
    };
    using namespace wb;
    const Case cases[] = {
        {SPA_EDIT_CODE, "SPA", "Спецификация", xlPaperA4, xlPortrait, 1},
        {SPB_FORM_CODE, "SPB", "Спецификация", xlPaperA4, xlLandscape, 6},
        {6, "PE", "Перечень элементов", xlPaperA4, xlPortrait, 1},
        {15, "PT", "", xlPaperA4, xlPortrait, 0},
        {20, "VELD", "Ведомость электронных документов", xlPaperA3, xlLandscape, 2},
        {33, "UD", "Носитель данных. Удостоверяющий лист", xlPaperA4, xlPortrait, 1},
        {42, "CHU1", "Чертеж прокладки кабелей", xlPaperA4, xlPortrait, 1},
        {47, "D27", "Ведомость кабельной продукции", xlPaperA3, xlLandscape, 2},
    };
    for (const Case& c : cases) {
        const DocumentKind* k = DocumentKindByCode(c.code);
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_NE(k, nullptr) << c.code;
        EXPECT_EQ(k->sKind, c.kind) << c.code;
        // value(0) gives an empty string for a kind without document names, where plain indexing
        // would be out of range.
        EXPECT_EQ(k->arrDocNames.value(0), c.firstName) << c.code;
        EXPECT_EQ(k->nPaperSize, c.paper) << c.code;
        EXPECT_EQ(k->nOrientation, c.orientation) << c.code;
        EXPECT_EQ(k->nHeadRows, c.heads) << c.code;
    }
    EXPECT_EQ(DocumentKindByCode(32)->arrDocNames.size(), 3);
    // Codes 5 and 6 are both edit codes of PE, so its form code is 7 and not 6.
    EXPECT_EQ(DocumentKindByCode(5)->nFormCode, 7);
}

} // namespace
