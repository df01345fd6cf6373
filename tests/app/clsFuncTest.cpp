#include <gtest/gtest.h>

#include "app/IHalvinLookups.h"
#include "app/VbText.h"
#include "app/clsFunc.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

const QStringList kGostList = {"GOST", "ГОСТ"};

} // namespace

TEST(clsFunc, StandardAbbreviationFollowsListOrder)
{
    clsFunc f;
    const QString bolt = U("Болт М8х30 ГОСТ 7798-70");
    EXPECT_EQ(f.AbbrStanOrg(bolt, kGostList), "ГОСТ");
    // «ОСТ» is found inside «ГОСТ»; with both, the fixed order decides.
    EXPECT_EQ(f.AbbrStanOrg(bolt, {"ОСТ"}), "ОСТ");
    EXPECT_EQ(f.AbbrStanOrg(bolt, {"ГОСТ", "ОСТ"}), "ГОСТ");
    // The abbreviation must come before a digit.
    EXPECT_TRUE(f.AbbrStanOrg(U("Болт ГОСТ"), kGostList).isNull());
    EXPECT_TRUE(f.AbbrStanOrg(bolt, {}).isNull());

    QString stan = "x";
    EXPECT_TRUE(f.StandardProduct(bolt, kGostList, stan));
    EXPECT_EQ(stan, "ГОСТ");
    EXPECT_FALSE(f.StandardProduct(U("Корпус АБВГ.1"), kGostList, stan));
    EXPECT_EQ(stan, "");
    // «-ОСТ» makes a standard product under the first entry of the list.
    EXPECT_TRUE(f.StandardProduct(U("Кольцо-ОСТ"), {"DIN", "ISO"}, stan));
    EXPECT_EQ(stan, "DIN");
    EXPECT_FALSE(f.StandardProduct(U("Кольцо-ОСТ 1"), {}, stan));
    // An empty entry makes every name with a digit a standard product.
    EXPECT_TRUE(f.StandardProduct(U("Корпус 1"), {""}, stan));
    EXPECT_EQ(stan, "");
    EXPECT_EQ(f.AbbrStanOrg(U("Корпус 1"), {""}), "");

    EXPECT_EQ(f.StandardWithNumber(bolt, kGostList), U("ГОСТ 7798-70"));
    EXPECT_TRUE(f.StandardWithNumber(U("ГОСТ 7798-70"), kGostList).isEmpty());
    EXPECT_TRUE(f.StandardWithNumber(U("Корпус"), kGostList).isEmpty());
}

// A name is of a standard when the abbreviation stands in it with a digit
// somewhere after it, as the pattern "*<abbreviation>*#*" says, whatever the
// abbreviation holds: the first place of the abbreviation decides, a digit
// before it does not count, wildcards in it stay wildcards.
TEST(clsFunc, StandardAbbreviationIsMatchedAsItsPattern)
{
    const char* const names[] = {
        "Болт М8 ГОСТ 7798-70",
        "Болт ГОСТ",
        "8 ГОСТ",
        "ГОСТ8",
        "ГОСТ ГОСТ 1",
        "ГОСТ 1 ГОСТ",
        "гост 1",
        "Винт ISO 1",
        "Винт ISO? 1",
        "Винт IS# 1",
        "Винт [a] 1",
        "Кольцо-ОСТ",
        "Кольцо-ОСТ 1",
        "",
        "Корпус 1",
        "ГОСТ ٣",
    };
    const char* const abbrs[] = {"ГОСТ", "ОСТ", "", "ISO?", "IS#", "[a]", "IS*", "[", "?"};
    clsFunc f;
    for (const char* n : names)
        for (const char* a : abbrs) {
            const QString sName = U(n);
            const QString sAbbr = U(a);
            const bool bLike = Text::Like(sName, u'*' + sAbbr + QStringLiteral("*#*"));
            EXPECT_EQ(f.AbbrStanOrg(sName, {sAbbr}), bLike ? sAbbr : QString()) << n << " / " << a;
            QString stan;
            EXPECT_EQ(f.StandardProduct(sName, {sAbbr}, stan), bLike || sName.contains(U("-ОСТ"))) << n << " / " << a;
        }
}

TEST(clsFunc, BaseOboz)
{
    const struct {
        const char* text;
        const char* result;
        const char* base;
        const char* isp;
        const char* code;
    } cases[] = {
        {"АБВГ.123456.001-01 СБ", "АБВГ.123456.001 СБ", "АБВГ.123456.001", "01", "СБ"},
        {"АБВГ.123456.001 СБ", "АБВГ.123456.001 СБ", "АБВГ.123456.001", "", "СБ"},
        {" АБВГ.123456.001—02 ", "АБВГ.123456.001", "АБВГ.123456.001", "02", ""},
        {"АБВГ.123456.001-01.02", "АБВГ.123456.001", "АБВГ.123456.001", "01.02", ""},
        // The dash in front of the suffix, not the first hyphen of the text.
        {"АБВ-Г.123456.001—01", "АБВ-Г.123456.001", "АБВ-Г.123456.001", "01", ""},
        {"RU.АБВГ.12345 ТУ", "RU.АБВГ.12345 ТУ", "RU.АБВГ.12345 ТУ", "", "ТУ"},
        {"RU.АБВГ.12345-01", "RU.АБВГ.12345-01", "RU.АБВГ.12345-01", "", ""},
        {"АБВГ.123456.001-01 Корпус СБ", "АБВГ.123456.001 Корпус СБ", "АБВГ.123456.001", "01", "Корпус СБ"},
        {"Болт ГОСТ 7798-70", "Болт ГОСТ 7798-70", "Болт", "", "ГОСТ 7798-70"},
        {"АБВГ.123456.001", "АБВГ.123456.001", "АБВГ.123456.001", "", ""},
        {"  ", "", "", "", ""},
    };
    clsFunc f;
    for (const auto& c : cases) {
        QString base = "x", isp = "x", code = "x";
        EXPECT_EQ(f.BaseOboz(U(c.text), base, isp, code), U(c.result)) << c.text;
        EXPECT_EQ(base, U(c.base)) << c.text;
        EXPECT_EQ(isp, U(c.isp)) << c.text;
        EXPECT_EQ(code, U(c.code)) << c.text;
    }
}

TEST(clsFunc, ExtractNaturalNumber)
{
    const struct {
        const char* text;
        const char* number;
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"R10", "10", "R", ""},
        {"0075a", "75", "00", "a"},
        {"x007", "007", "x", ""},
        {"Болт", "", "Болт", "Болт"},
        {"000", "", "000", ""},
        {"0A12", "12", "A", ""},
        {"Лист 12 из 30", "12", "Лист ", " из 30"},
        {"", "", "", ""},
    };
    clsFunc f;
    for (const auto& c : cases) {
        QString prefix = "x", suffix = "x";
        EXPECT_EQ(f.ExtractNaturalNumber(U(c.text), prefix, suffix), U(c.number)) << c.text;
        EXPECT_EQ(prefix, U(c.prefix)) << c.text;
        EXPECT_EQ(suffix, U(c.suffix)) << c.text;
    }
}

TEST(clsFunc, ExtractRealNumberSplitsPrefixNumberUnitSuffix)
{
    const struct {
        const char* text;
        const char* number;
        const char* prefix;
        const char* unit;
        const char* suffix;
    } cases[] = {
        {"Лист 2.50 мм2", "2,5", "Лист ", "мм2", " мм2"},
        {"0.25 кг", "0,25", "0", "кг", " кг"},
        {".5кг", "0,5", "", "кг", "кг"},
        {"12,0 шт", "12", "", "шт", " шт"},
        {"0", "", "0", "", "0"},
        {"0 кг", "", "0 кг", "", "0 кг"},
        {"1.2.3", "1,2", "", ".3", ".3"},
        {"5. кг", "5", "", "кг", " кг"},
        {"100", "100", "", "", ""},
        {"1,500", "1,5", "", "", ""},
        // Units are cut to their known forms.
        {"3 mm^3 x", "3", "", "mm^3", " mm^3 x"},
        {"2,5 м^2", "2,5", "", "м^2", " м^2"},
        {"10 дал вина", "10", "", "дал", " дал вина"},
        {"4 м2", "4", "", "м2", " м2"},
        {"1 kg/m", "1", "", "kg", " kg/m"},
        {"7 tn", "7", "", "tn", " tn"},
        {"7 тонн", "7", "", "т", " тонн"},
        {"7 шт.", "7", "", "шт.", " шт."},
        {"2 литра", "2", "", "л", " литра"},
    };
    clsFunc f;
    for (const auto& c : cases) {
        QString unit = "x", prefix = "x", suffix = "x";
        EXPECT_EQ(f.ExtractRealNumber(U(c.text), unit, prefix, suffix), U(c.number)) << c.text;
        EXPECT_EQ(prefix, U(c.prefix)) << c.text;
        EXPECT_EQ(unit, U(c.unit)) << c.text;
        EXPECT_EQ(suffix, U(c.suffix)) << c.text;
    }
    QString unit = "u", prefix = "p", suffix = "s";
    EXPECT_EQ(f.ExtractRealNumber("", unit, prefix, suffix), "");
    EXPECT_EQ(unit + prefix + suffix, "ups");
}

TEST(clsFunc, FormatedMaterialQuantityScalesUnits)
{
    const struct {
        float q;
        const char* unit;
        bool inMeters;
        bool inKg;
        const char* text;
        const char* newUnit;
    } cases[] = {
        {0.5f, "т", false, true, "500", "кг"},
        {0.5f, "t", false, false, "0,5", "т"},
        {1500, "мм", false, false, "1,5", "м"},
        {1500, "mm", true, false, "1,5", "м"},
        {250, "г", false, false, "0,25", "кг"},
        {0.05f, "кг", false, false, "50", "г"},
        {0.05f, "kg", false, true, "0,05", "кг"},
        {150, "м", false, false, "0,15", "км"},
        {150, "м", true, false, "150", "м"},
        {0.05f, "см", false, false, "500", "мкм"},
        {0.1f, "мм", false, false, "0,1", "мм"},
        {2500, "мл", false, false, "2,5", "л"},
        {3, "шт", true, true, "3", "шт"},
        // Areas and volumes keep their own units, also with metres chosen.
        {250, "мм2", true, false, "2,5", "см2"},
        {0.5f, "m^2", false, false, "50", "дм2"},
        {2000000, "мм3", false, false, "2", "дм3"},
        {0.002f, "м3", false, false, "2", "дм3"},
    };
    clsFunc f;
    for (const auto& c : cases) {
        QString unit = U(c.unit);
        EXPECT_EQ(f.FormatedMaterialQuantity(c.q, unit, c.inMeters, c.inKg), U(c.text)) << c.q << " " << c.unit;
        EXPECT_EQ(unit, U(c.newUnit)) << c.q << " " << c.unit;
    }
    QString unit = "кг";
    EXPECT_EQ(f.FormatedMaterialQuantity(0, unit, true, true), "0");
    EXPECT_EQ(unit, "кг");
    unit.clear();
    EXPECT_EQ(f.FormatedMaterialQuantity(5, unit, true, true), "0");
}

TEST(clsFunc, FormatedMaterialValue)
{
    const struct {
        float q;
        const char* text;
    } cases[] = {
        {0.125f, "0,125"}, {12.25f, "12,25"},  {123.5f, "123,5"}, {2, "2"},        {0.3333333f, "0"},
        {123.25f, "123"},  {0.0004f, "0,001"}, {-5, "0,001"},     {0.05f, "0,05"}, {1.5f, "1,5"},
    };
    clsFunc f;
    for (const auto& c : cases)
        EXPECT_EQ(f.FormatedMaterialValue(c.q), U(c.text)) << c.q;
}

TEST(clsFunc, StringForNumericSort)
{
    clsFunc f;
    EXPECT_EQ(f.StringForNumericSort("R10"), "R0000000000000010");
    EXPECT_EQ(f.StringForNumericSort("C2a"), "C0000000000000002a");
    EXPECT_EQ(f.StringForNumericSort("007"), "000000000000000007");
    EXPECT_EQ(f.StringForNumericSort("12"), "12");
    EXPECT_EQ(f.StringForNumericSort(""), QString(16, u'я'));

    // Keys keep number order, long runs and further runs included, and no
    // message is ever shown.
    const QStringList ordered = {
        "R",
        "R1",
        "R1.2",
        "R1.10",
        "R9",
        "R10",
        "R9999999999999999",
        "R10000000000000000",
        "R99999999999999999",
        "R123456789012345678",
    };
    for (qsizetype k = 1; k < ordered.size(); ++k)
        EXPECT_LT(f.StringForNumericSort(ordered[k - 1]), f.StringForNumericSort(ordered[k]))
            << ordered[k - 1].toStdString() << " < " << ordered[k].toStdString();
}

TEST(clsFunc, StanForSort)
{
    clsFunc f;
    QString withNumb, before, numb;
    EXPECT_EQ(f.StanForSort(U("Болт М8х30 ГОСТ 7798-70"), kGostList, withNumb, before, numb),
              U("ГОСТ") + QString(17, u' ') + "7798");
    EXPECT_EQ(withNumb, U("ГОСТ 7798"));
    EXPECT_EQ(before, U("Болт М8х30"));
    EXPECT_EQ(numb, U("ГОСТ 7798-70"));

    EXPECT_EQ(f.StanForSort(U("Болт М8-6g"), kGostList, withNumb, before, numb), "");
    EXPECT_EQ(withNumb, U("Болт М8-"));
    EXPECT_EQ(before, "");
    EXPECT_EQ(numb, U("Болт М8-6g"));

    EXPECT_EQ(f.StanForSort(U("Шайба 8 ГОСТ 11371 — 78"), kGostList, withNumb, before, numb),
              U("ГОСТ") + QString(16, u' ') + "11371");
    EXPECT_EQ(withNumb, U("ГОСТ 11371"));
    EXPECT_EQ(f.StanForSort(U("Винт М6 ISO 4762:2004"), {"ISO"}, withNumb, before, numb),
              "ISO" + QString(18, u' ') + "4762");

    // Shorter numbers of the same standard first.
    EXPECT_LT(f.StanForSort(U("Шайба ГОСТ 123-70"), kGostList, withNumb, before, numb),
              f.StanForSort(U("Болт ГОСТ 7798-70"), kGostList, withNumb, before, numb));
}

namespace {

// Stands in for the database: knows one technical-conditions document.
class FakeHalvin : public IHalvinLookups {
public:
    QString DocumFromNaim(QString& sNaim, QString& sSubtitle, QString& sZagot) override
    {
        sSubtitle.clear();
        sZagot.clear();
        const QString doc = QString::fromUtf8(" ТУ 14-1-1");
        if (!sNaim.contains(doc))
            return QString();
        sNaim.remove(doc);
        return doc.trimmed();
    }
};

} // namespace

TEST(clsFunc, NameKeys)
{
    clsFunc f;
    EXPECT_EQ(f.NaimBeforeStanForSort(U("Болт М8х30 ГОСТ 7798-70"), kGostList),
              U("Болт М0000000008,0000000000х0000000030,0000000000"));
    EXPECT_EQ(f.NaimBeforeStanForSort(U("2 Кольца ГОСТ 9833-73"), kGostList),
              U("2 Кольца0000000002,0000000000 Кольца"));
    EXPECT_EQ(f.NaimBeforeStanForSort(U("Корпус 3"), kGostList), "");
    // A comma after a number keeps the fraction that follows it.
    EXPECT_EQ(f.NaimBeforeStanForSort(U("Круг 1,5 ГОСТ 2590-88"), kGostList),
              U("Круг 0000000001,0000000005,0000000000"));
    // Numbers longer than ten digits still give keys in number order.
    EXPECT_LT(f.NaimBeforeStanForSort(U("Вал 99999999999 ГОСТ 1-1"), kGostList),
              f.NaimBeforeStanForSort(U("Вал 100000000000 ГОСТ 1-1"), kGostList));

    // Without a database the name is keyed as it stands.
    EXPECT_EQ(f.NaimBeforeDocumForSort(U("Круг 20 ТУ 14-1-1")),
              U("Круг 0000000020,0000000000 ТУ 0000000014,0000000000-0000000001,0000000000-"
                "0000000001,0000000000"));
    FakeHalvin halvin;
    f.SetHalvin(&halvin);
    EXPECT_EQ(f.NaimBeforeDocumForSort(U("Круг 20 ТУ 14-1-1")), U("Круг 0000000020,0000000000"));
    EXPECT_EQ(f.NaimBeforeDocumForSort(U("Лента")), U("Лента"));
}

TEST(clsFunc, SingleStringAndCompareForm)
{
    const struct {
        const char* text;
        const char* single;
    } cases[] = {
        {"A -  B", "A-B"},
        {"  Корпус\r\nсварной\nлевый  ", "Корпус сварной левый"},
        {"a\rb", "a\rb"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QString s = U(c.text);
        clsFunc::SingleString(s);
        EXPECT_EQ(s, U(c.single)) << c.text;
    }

    EXPECT_EQ(clsFunc::StringForCompare(U("Болт-М8 «ГОСТ» 7798,70;З")), U("БOЛTM8ГOCT7798.70.3"));
    EXPECT_EQ(clsFunc::StringForCompare(U("болт м8 гост 7798—70")),
              clsFunc::StringForCompare(U("БОЛТ М8 ГOCT 7798\u00AD70")));
    EXPECT_NE(clsFunc::StringForCompare(U("Болт М8")), clsFunc::StringForCompare(U("Болт М10")));
}

TEST(clsFunc, NaimFrom_WD_Zagot)
{
    const struct {
        const char* text;
        const char* name;
        const char* after;
    } cases[] = {
        {"Лист 2 ГОСТ 19903-74", "Лист 2", "ГОСТ 19903-74"},
        {"Круг В 20", "Круг В 20", ""},
        {"Круг", "Круг", ""},
        {"Лист  2 (Заготовка для А)", "Лист  2", "(Заготовка для А)"},
        {"Лента 0,5 Steel-45", "Лента 0,5", "Steel-45"},
    };
    for (const auto& c : cases) {
        QString after = "x";
        EXPECT_EQ(clsFunc::NaimFrom_WD_Zagot(U(c.text), after), U(c.name)) << c.text;
        EXPECT_EQ(after, U(c.after)) << c.text;
    }
    EXPECT_EQ(clsFunc::ZAGOTOV_DLYA(), U(" (Заготовка для "));
}

TEST(clsFunc, StrConFillsFixedBuffer)
{
    clsFunc f;
    QString buf(10, u'x');
    f.StrCon(buf, "ab", "cd", "", "ef");
    EXPECT_EQ(buf, "abcd      ");
    f.StrCon(buf, "123456", "789012", "z");
    EXPECT_EQ(buf, "1234567890");
    f.StrCon(buf);
    EXPECT_EQ(buf, QString(10, u' '));
    QString big(600, u'x');
    f.StrCon(big, "a");
    EXPECT_EQ(big.size(), 600);
    EXPECT_EQ(big.left(512).trimmed(), "a");
    EXPECT_EQ(big.mid(512), QString(88, u'x'));
}
