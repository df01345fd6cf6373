/*
 * Pins down the small text rules of the record editor: the tip and label for a number of lines,
 * the wait per copied character, and the name made from copied text. The functions are called
 * directly with tables of input and expected result, with no window. The first test passes the
 * count from LineCount on to CountedCaption, as the two belong together.
 */
#include <gtest/gtest.h>

#include "specification/RecordEditorTexts.h"

using namespace RecordEditor;

TEST(RecordEditorTexts, LineCountsAndTheLabelTheyGive)
{
    struct Case {
        QString sText;
        qsizetype nCount;
        const char* tip;
        const char* label;
    };
    // Eleven breaks and a last line make 12, which takes "строк" although 2 alone takes "строки".
    const QString sTwelve = QStringLiteral("а\r\n").repeated(11) + QStringLiteral("б");
    // Twenty breaks make 21 lines, the first count for which the tip gives no number; the label
    // still shows it.
    const QString sTwentyOne = QStringLiteral("а\r\n").repeated(20) + QStringLiteral("б");
    const Case cases[] = {
        {QString(), 0, "Текст отсутствует", "&Наименование: "},
        {QStringLiteral("Ось"), 1, "1 строка", "&Наименование: 1"},
        {QStringLiteral("а\r\nб\r\nв"), 3, "3 строки", "&Наименование: 3"},
        {QStringLiteral("а\r\nб\r\nв\r\nг"), 4, "4 строки", "&Наименование: 4"},
        {QStringLiteral("а\r\nб\r\nв\r\nг\r\nд"), 5, "5 строк", "&Наименование: 5"},
        {sTwelve, 12, "12 строк", "&Наименование: 12"},
        {QStringLiteral("а\r\n").repeated(19) + QStringLiteral("б"), 20, "20 строк", "&Наименование: 20"},
        {sTwentyOne, 21, "Больше двадцати строк", "&Наименование: 21"},
        // A break at the end counts the empty line after it.
        {QStringLiteral("а\r\n"), 2, "2 строки", "&Наименование: 2"},
        // A line feed alone is no break.
        {QStringLiteral("а\nб"), 1, "1 строка", "&Наименование: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sText.toStdString());
        // Starting from -1 shows that zero is written for an empty text; the label then has no
        // number.
        qsizetype nCount = -1;
        EXPECT_EQ(LineCount(c.sText, nCount), QString::fromUtf8(c.tip));
        EXPECT_EQ(nCount, c.nCount);
        EXPECT_EQ(CountedCaption(QStringLiteral("&Наименование: "), nCount), QString::fromUtf8(c.label));
    }
}

// The expected waits are 8 + i / 2 milliseconds: 100 characters give 8 + 50 = 58, and 5 give 10.5,
// which goes to 10.
TEST(RecordEditorTexts, TheCopyWaitsHalfAMillisecondMoreForEachCharacterRoundedToEven)
{
    // 8.5 and 9.5 go to the even neighbour.
    const std::pair<qsizetype, int> cases[] = {{1, 8}, {2, 9}, {3, 10}, {4, 10}, {5, 10}, {10, 13}, {100, 58}};
    for (const auto& [i, ms] : cases)
        EXPECT_EQ(CharacterWait(i), ms) << i;
}

TEST(RecordEditorTexts, TheNameACopyGives)
{
    struct Case {
        const char* s1;
        bool bFileName;
        const char* s2;
        const char* name;
    };
    // The two parts are joined by one space if neither is empty. For a file name only the last
    // extension goes, then the bracketed note: "Болт М6 [2].SLDPRT" becomes "Болт М6". Two
    // apostrophes become one double quote.
    const Case cases[] = {
        {"АБВГ.715432.003", false, "Ось", "АБВГ.715432.003 Ось"},
        {"", false, "Ось", "Ось"},
        {"АБВГ.715432.003", false, "", "АБВГ.715432.003"},
        {"Корпус.SLDPRT", true, "", "Корпус"},
        {"Болт М6 [2].SLDPRT", true, "", "Болт М6"},
        {"Болт ''М6''.SLDPRT", true, "", "Болт \"М6\""},
        {"Ось.вал.SLDPRT", true, "", "Ось.вал"},
        {"Ось", true, "", "Ось"},
        // Only the ends are trimmed.
        {"АБВГ.715432.003", false, " Ось ", "АБВГ.715432.003  Ось"},
        {"  Втулка [к]  ", false, "", "Втулка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s1);
        EXPECT_EQ(MovedName(QString::fromUtf8(c.s1), c.bFileName, QString::fromUtf8(c.s2)), QString::fromUtf8(c.name));
    }
}
