/*
 * Checks the rules for what is typed on the specification page: tidying and comparing the note,
 * joining wiring codes and standards, choosing the symbol pair, and validating number boxes.
 * RowNumberValid judges one box, and ItemRowsChange decides from the texts and red marks of a
 * whole row whether the joined list becomes pending or the stored one stays. The functions are
 * given plain values, except that the symbol pair is read from globals, which its test sets and
 * resets.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "app/Globals.h"
#include "app/options/OptionsSpecRules.h"

// Runs of spaces shrink to one, blanks around a break go, and empty lines between texts vanish. A
// leading break and a tab are kept.
TEST(OptionsSpecRules, NoteTidiedAndComparedOnOneLine)
{
    struct NoteCase {
        const char* typed;
        const char* tidy;
    } const cases[] = {
        {"  Размножать\r\n\r\nпо  указанию ", "Размножать\r\nпо указанию"},
        {"a \r\n\r\n\r\n   b", "a\r\nb"},
        {"\r\nx", "\r\nx"},
        {"   ", ""},
        {"a\tb", "a\tb"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(OptionsSpec::TidyNote(QString::fromUtf8(c.typed)), QString::fromUtf8(c.tidy));
    }
    const QString sInEffect = QStringLiteral("Размножать по указанию");
    // The value in effect is on one line, so the break is compared as a space; otherwise an
    // untouched note would always look changed.
    EXPECT_FALSE(OptionsSpec::NoteChanged(QStringLiteral("Размножать\r\nпо указанию"), sInEffect));
    EXPECT_FALSE(OptionsSpec::NoteChanged(sInEffect, sInEffect));
    // Case does count, here in "Указанию".
    EXPECT_TRUE(OptionsSpec::NoteChanged(QStringLiteral("Размножать\r\nпо Указанию"), sInEffect));
}

// Codes are stored without blanks around the commas and shown with one space after each comma.
TEST(OptionsSpecRules, WiringCodesAndStandards)
{
    EXPECT_EQ(OptionsSpec::WiringList(QStringLiteral(" МЭ, Э3 ,ТБ ")), "МЭ,Э3,ТБ");
    EXPECT_EQ(OptionsSpec::WiringShown(QStringLiteral("СБ,МЭ")), "СБ, МЭ");
    const QStringList prefixes = {"GOST", "ГОСТ", "ОСТ", "СТП", "DIN"};
    // The first two prefixes are listed although nothing is ticked; the others follow their ticks
    // in the order of the prefixes, so the unticked СТП is skipped in the next line.
    EXPECT_EQ(OptionsSpec::StandardsList(prefixes, {false, false, false, false, false}), "GOST,ГОСТ");
    EXPECT_EQ(OptionsSpec::StandardsList(prefixes, {true, true, true, false, true}), "GOST,ГОСТ,ОСТ,DIN");
}

// Kind "0" gives the pair with SymbolOriginal first, kind "1" the pair with SymbolSecondaryUsed
// second, and another kind gives no pair. Key, value in effect and label share one index.
TEST(OptionsSpecRules, SymbolPairOfEachKind)
{
    ResetGlobals();
    cfgSymbolOriginal = QStringLiteral("О");
    cfgSymbolSecondaryUsed = QStringLiteral("В");
    const auto own = OptionsSpec::SymbolPairOf(QStringLiteral("0"));
    // An ASSERT, because the lines after it dereference the result.
    ASSERT_TRUE(own);
    EXPECT_EQ(own->sKey[0], "SymbolOriginal");
    EXPECT_EQ(own->sInEffect[0], "О");
    EXPECT_EQ(own->sLabel[1], "заим.");
    const auto use = OptionsSpec::SymbolPairOf(QStringLiteral("1"));
    ASSERT_TRUE(use);
    EXPECT_EQ(use->sKey[1], "SymbolSecondaryUsed");
    EXPECT_EQ(use->sInEffect[1], "В");
    EXPECT_EQ(use->sLabel[0], "перв.");
    EXPECT_FALSE(OptionsSpec::SymbolPairOf(QStringLiteral("2")));
    // There is no fixture here, so the two symbols are put back by hand.
    ResetGlobals();
}

TEST(OptionsSpecRules, NumberBoxesValidity)
{
    using namespace OptionsSpec;
    // One box for each of the four lists, with 5 and 9 inside the range of all of them.
    const std::pair<const char*, qsizetype> boxes[] = {
        {kItemsStepKey, 1}, {kItemsReserveKey, 0}, {kEmptyRowsRecKey, 7}, {kEmptyRowsSectKey, 0}};
    for (const auto& [key, i] : boxes) {
        for (const char* s : {"5", "9"})
            EXPECT_TRUE(RowNumberValid(key, i, QString::fromUtf8(s))) << key << ' ' << s;
        // The text must be plain ASCII digits without blanks or a leading zero. 4294967297 is 2^32
        // + 1 and would pass as 1 if it were cut to 32 bits.
        for (const char* s : {"", " 5", "5 ", "05", "100", "x", "٥", "-1", "4294967297"})
            EXPECT_FALSE(RowNumberValid(key, i, QString::fromUtf8(s))) << key << ' ' << s;
    }
    // Each row as its label shows it: steps and rows before a heading from
    // 1, reserves and rows between records from 0, the note's box to 9.
    EXPECT_FALSE(RowNumberValid(kItemsStepKey, 1, QStringLiteral("0")));
    EXPECT_TRUE(RowNumberValid(kItemsStepKey, 5, QStringLiteral("99")));
    EXPECT_FALSE(RowNumberValid(kEmptyRowsSectKey, 3, QStringLiteral("0")));
    EXPECT_TRUE(RowNumberValid(kEmptyRowsSectKey, 7, QStringLiteral("99")));
    EXPECT_TRUE(RowNumberValid(kItemsReserveKey, 5, QStringLiteral("0")));
    EXPECT_TRUE(RowNumberValid(kEmptyRowsRecKey, 0, QStringLiteral("0")));
    EXPECT_TRUE(RowNumberValid(kEmptyRowsRecKey, 0, QStringLiteral("99")));
    EXPECT_TRUE(RowNumberValid(kEmptyRowsSectKey, 8, QStringLiteral("1")));
    EXPECT_FALSE(RowNumberValid(kEmptyRowsSectKey, 8, QStringLiteral("10")));
    EXPECT_FALSE(RowNumberValid(kEmptyRowsSectKey, 8, QStringLiteral("0")));
    // The first item runs from 1 to 999, again without a leading zero or a blank.
    for (const char* s : {"1", "10", "999"})
        EXPECT_TRUE(OptionsSpec::FirstItemValid(QString::fromUtf8(s))) << s;
    for (const char* s : {"0", "01", "1000", "", "1 "})
        EXPECT_FALSE(OptionsSpec::FirstItemValid(QString::fromUtf8(s))) << s;
}

// The joined list becomes pending only while all boxes are valid. In the third case the edited box
// 2 is fine, but box 1 is still red, so the stored list stays and nothing counts as changed.
TEST(OptionsSpecRules, RowChangeKeepsTheStoredListWhileABoxIsRed)
{
    const QString sStored = QStringLiteral("1,1,1,1,1,1");
    struct RowCase {
        QStringList texts;
        // The marks as they stood before this edit. That of box k is ignored: in the fourth case
        // box 1 was red, now holds "2", and the list goes through.
        QList<bool> red;
        int k;
        bool bRed;
        const char* pending;
        bool bChanged;
    } const cases[] = {
        {{"1", "1", "3", "1", "1", "1"}, {false, false, false, false, false, false}, 2, false, "1,1,3,1,1,1", true},
        {{"1", "1", "1", "1", "1", "1"}, {false, false, false, false, false, false}, 2, false, "1,1,1,1,1,1", false},
        {{"1", "x", "3", "1", "1", "1"}, {false, true, false, false, false, false}, 2, false, "1,1,1,1,1,1", false},
        {{"1", "2", "3", "1", "1", "1"}, {false, true, false, false, false, false}, 1, false, "1,2,3,1,1,1", true},
        {{"1", "1", "05", "1", "1", "1"}, {false, false, false, false, false, false}, 2, true, "1,1,1,1,1,1", false},
        {{"1", "1", "0", "1", "1", "1"}, {false, false, false, false, false, false}, 2, true, "1,1,1,1,1,1", false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.texts.join(',').toStdString());
        const OptionsSpec::RowChange change =
            OptionsSpec::ItemRowsChange(OptionsSpec::kItemsStepKey, c.texts, c.red, c.k, sStored);
        // This is the new mark of the edited box alone, so it is false in the third case although
        // another box is red.
        EXPECT_EQ(change.bBoxRed, c.bRed);
        EXPECT_EQ(change.sPending, c.pending);
        EXPECT_EQ(change.bChanged, c.bChanged);
    }
    // Valid in all nine boxes, so the outcome depends on nothing but the comparison with the
    // default list.
    const QStringList nine(9, QStringLiteral("1"));
    const auto sect = OptionsSpec::ItemRowsChange(OptionsSpec::kEmptyRowsSectKey, nine, QList<bool>(9, false), 4,
                                                  OptionsSpec::RowDefaultList(OptionsSpec::kEmptyRowsSectKey));
    EXPECT_EQ(sect.sPending, "1,1,1,1,1,1,1,1,1");
    EXPECT_TRUE(sect.bChanged) << "nine values against the seven of the default";
}
