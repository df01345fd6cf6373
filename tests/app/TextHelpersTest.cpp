/*
 * Checks the tidying of blanks and line breaks, the removal of the kilogram unit, the text naming
 * a sheet and its file, and a fixed-width concatenation. A line break here is the pair CRLF;
 * OneSpace leaves a lone carriage return or line feed as it is. OneSpace also rewrites its
 * argument, so a caller who needs the original must keep a copy.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/TextHelpers.h"

TEST(TextHelpers, BlanksAndLineBreaks)
{
    // Runs shrink to one blank, but the ends are not trimmed: the last blank stays.
    EXPECT_EQ(Commun::SpacesCollapse("a     b  c "), "a b c ");

    QString s = "  a   b " + CRLF + "   c  ";
    EXPECT_EQ(Commun::OneSpace(s), "a b" + CRLF + "c");
    EXPECT_EQ(s, "a b" + CRLF + "c"); // changed in place

    const QString twoLines = " Корпус " + CRLF + "  сварной  ";
    EXPECT_EQ(Commun::SingleLine(twoLines), "Корпус сварной");
    EXPECT_EQ(Commun::OneLineText(twoLines), "Корпус сварной");
    EXPECT_EQ(twoLines, " Корпус " + CRLF + "  сварной  ");
    EXPECT_EQ(Commun::OneLineText(""), "");
    // Tabs are no blanks to the trimming.
    EXPECT_EQ(Commun::OneLineText("\ta "), "\ta");

    // Texts already tidy come back as they are; a blank anywhere it goes is taken.
    const struct {
        QString text;
        QString tidy;
    } cases[] = {
        {"Болт М6", "Болт М6"},
        {"a" + CRLF + "b", "a" + CRLF + "b"},
        {"a\nb c\r", "a\nb c\r"},
        {" a", "a"},
        {"a ", "a"},
        {"a  b", "a b"},
        {"a " + CRLF + "b", "a" + CRLF + "b"},
        {"a" + CRLF + " b", "a" + CRLF + "b"},
        {" ", ""},
    };
    for (const auto& c : cases) {
        QString s = c.text;
        EXPECT_EQ(Commun::OneSpace(s), c.tidy) << c.text.toStdString();
    }
}

TEST(TextHelpers, LineBreaksTidy)
{
    // Breaks at both ends go, and three in a row become one.
    EXPECT_EQ(Commun::LineBreaksTidy(CRLF + "a" + CRLF + CRLF + CRLF + "b" + CRLF, CRLF), "a" + CRLF + "b");
    EXPECT_EQ(Commun::LineBreaksTidy("a " + CRLF + "b " + CRLF + "c", CRLF), "a" + CRLF + "b" + CRLF + "c");
    EXPECT_EQ(Commun::LineBreaksTidy("a" + CRLF + " b", CRLF), "a" + CRLF + "b");
    // One kind per call: blanks before breaks win, those after stay.
    EXPECT_EQ(Commun::LineBreaksTidy("a " + CRLF + " b", CRLF), "a" + CRLF + " b");
}

TEST(TextHelpers, WithoutKgAndContext)
{
    EXPECT_EQ(Commun::WithoutKg("2,5 КГ"), "2,5 ");
    // Only the two letters are removed, so the blanks on either side of the first unit meet as
    // two.
    EXPECT_EQ(Commun::WithoutKg("1 кг + 2 Кг"), "1  + 2 ");
    EXPECT_EQ(Commun::SheetFileContext("Лист1", "/w/a.SLDDRW"), "(лист: Лист1 файл: /w/a.SLDDRW)");
}

TEST(TextHelpers, StrConcat10)
{
    QString out;
    Commun::StrConcat10(out, "12", " / ", "100");
    EXPECT_EQ(out.size(), 512);
    EXPECT_EQ(out.trimmed(), "12 / 100");

    // An empty part ends the list, so "later" and "texts" are dropped; 5 letters and 507 blanks
    // make 512.
    Commun::StrConcat10(out, "first", "", "later", "texts");
    EXPECT_EQ(out, "first" + QString(507, ' '));

    // Text beyond 512 characters is cut: after 500 letters a only 12 of the 20 letters b fit.
    Commun::StrConcat10(out, QString(500, 'a'), QString(20, 'b'));
    EXPECT_EQ(out, QString(500, 'a') + QString(12, 'b'));
}
