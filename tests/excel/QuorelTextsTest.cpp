/*
 * Table-driven checks of three text functions of clsQuorel that need no workbook: RusOrEng
 * exchanges captions between Russian and English, BaseOboz takes a designation apart, and CellText
 * turns a cell value into text. Only RusOrEng depends on shared state, the global language
 * setting, which its test sets for each case and clears afterwards.
 */
#include "QuorelFixture.h"

namespace {

TEST(QuorelTexts, RusOrEngAnswersInTheChosenLanguage)
{
    struct Case {
        QString language;
        QString in;
        QString out;
    };
    // Captions must match exactly: a small first letter, a leading blank, a Latin A or a carriage
    // return leaves the text unchanged. An empty setting answers in English, as "Поз." giving
    // "Item" shows.
    const Case cases[] = {
        {"1", "Формат", "Size"},
        {"0", "Size", "Формат"},
        {"0", "Approved", "Утв."},
        {"1", "Утвержден", "Approved"},
        {"1", "Приме-\nчание", "Remark"},
        {"0", "Remark", "Приме-\nчание"},
        {"", "Поз.", "Item"},
        {"1", "Формат А4", "Size A4"},
        {"1", "Формат A4", "Формат A4"}, // Latin A
        {"1", "№\nстроки", "№\nстроки"},
        {"0", "", ""},
        {"1", "формат", "формат"},
        {"1", " Формат", " Формат"},
        {"1", "Приме-\r\nчание", "Приме-\r\nчание"},
    };
    for (const Case& c : cases) {
        cfgLanguageSpec = c.language;
        EXPECT_EQ(clsQuorel::RusOrEng(c.in), c.out) << c.language.toStdString() << " " << c.in.toStdString();
    }
    // The setting is global, so the last case's language would otherwise carry over into later
    // tests.
    cfgLanguageSpec.clear();
}

TEST(QuorelTexts, BaseObozSplitsBaseExecutionAndDocumentCode)
{
    struct Case {
        QString in;
        QString base;
        QString isp;
        QString code;
        QString result;
    };
    // The result is base and code joined by one blank, without the execution: "
    // АБВГ.123456.001-01 СБ " gives "АБВГ.123456.001 СБ". Blanks inside the code are kept.
    const Case cases[] = {
        {"АБВГ.123456.001", "АБВГ.123456.001", "", "", "АБВГ.123456.001"},
        {"АБВГ.123456.001-01", "АБВГ.123456.001", "01", "", "АБВГ.123456.001"},
        {"АБВГ.123456.001—101", "АБВГ.123456.001", "101", "", "АБВГ.123456.001"},
        {"АБВГ.123456.001-01.02", "АБВГ.123456.001", "01.02", "", "АБВГ.123456.001"},
        {"  АБВГ.123456.001-01 СБ ", "АБВГ.123456.001", "01", "СБ", "АБВГ.123456.001 СБ"},
        {"АБВГ.123456.001 СБ", "АБВГ.123456.001", "", "СБ", "АБВГ.123456.001 СБ"},
        {"АБВГ.123456.001   Габаритный  чертеж ", "АБВГ.123456.001", "", "Габаритный  чертеж",
         "АБВГ.123456.001 Габаритный  чертеж"},
        // The dash in front of the suffix, not the last hyphen before it.
        {"А1-12—01", "А1-12", "01", "", "А1-12"},
        {"АБВГ.123456.00А-01", "АБВГ.123456.00А-01", "", "", "АБВГ.123456.00А-01"},
        {"АБВ-1", "АБВ-1", "", "", "АБВ-1"},
        {"   ", "", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that an output left unwritten shows up, even where an empty string
        // is expected.
        QString base = "x", isp = "x", code = "x";
        EXPECT_EQ(clsQuorel::BaseOboz(c.in, base, isp, code), c.result) << c.in.toStdString();
        EXPECT_EQ(base, c.base) << c.in.toStdString();
        EXPECT_EQ(isp, c.isp) << c.in.toStdString();
        EXPECT_EQ(code, c.code) << c.in.toStdString();
    }
}

TEST(QuorelTexts, CellTextGivesEmptyForEmptyAndErrorValues)
{
    struct Case {
        wb::Value value;
        bool trim;
        QString text;
    };
    // An error value gives an empty text with or without trimming, and 2.5 comes out with a
    // decimal comma.
    const Case cases[] = {
        {wb::Value(), true, ""},           {wb::Value(wb::CellError::NA), false, ""},
        {wb::Value(" АБВ "), true, "АБВ"}, {wb::Value(" АБВ "), false, " АБВ "},
        {wb::Value(2.5), true, "2,5"},     {wb::Value(true), true, "True"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsQuorel::CellText(c.value, c.trim), c.text) << c.value.ToString().toStdString();
}

} // namespace
