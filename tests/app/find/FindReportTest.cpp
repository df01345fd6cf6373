/*
 * Checks the texts that sum up a find or replace run: the searched sheets, the short count label
 * and the full report. Scope turns the chosen sheet option into flags and a place text, the kind
 * of text the report carries as sPlace. CountLabel and ReportText both read counts whose first
 * index is 0 for found and 1 for replaced and whose second is the kind. ReportText joins its lines
 * with CR LF, and the tests check them by their position.
 */
#include <gtest/gtest.h>

#include "app/find/FindReport.h"
#include "common/QtPrinters.h"

TEST(FindReport, ScopeOfEachSheetOption)
{
    const QList<bool> listed{false, true, false, true};
    const struct {
        int nOption;
        const char* caption;
        bool bListValid;
        // Entries 1 to 3 are the sheets. Entry 0 is set only for the active-sheet option, which
        // flags no sheet by number.
        QList<bool> sheets;
        // The ampersand that marks a keyboard shortcut in a caption is dropped from the place
        // text. With no option chosen there is no place at all, which is not the same as an empty
        // text.
        std::optional<QString> place;
    } cases[] = {
        {0, "Все листы:", true, {false, true, true, true}, QStringLiteral("Все листы: 1, 2, 3")},
        {1, "&Активный лист:", true, {true, false, false, false}, QStringLiteral("Активный лист: 2")},
        {2, "Номера листов :", true, listed, QStringLiteral("Номера листов : 1, 3")},
        {2, "Номера листов :", false, {false, false, false, false}, QStringLiteral("Номера листов : ")},
        {-1, "", true, {false, false, false, false}, std::nullopt},
    };
    for (const auto& c : cases) {
        // An invalid list comes with all flags clear, and the place text then ends after the
        // caption and lists no numbers.
        const QList<bool> flags = c.bListValid ? listed : QList<bool>(4, false);
        const FindReport::SheetScope scope =
            FindReport::Scope(c.nOption, 3, QString::fromUtf8(c.caption), QStringLiteral("1, 2, 3"),
                              QStringLiteral("2"), flags, c.bListValid);
        EXPECT_EQ(scope.sheets, c.sheets) << c.nOption << c.bListValid;
        EXPECT_EQ(scope.sPlace, c.place) << c.nOption << c.bListValid;
    }
}

TEST(FindReport, CountLabelNamesReplacementsOnlyForAReplaceRun)
{
    // The braces set the counts to zero; the label sums over the kinds, so any leftover value
    // would show.
    FindReplaceCounts counts{};
    counts[0][2] = 3;
    counts[0][5] = 4;
    counts[1][5] = 2;
    // Found is 3 + 4 = 7. The line break stays at the end even without a second line.
    EXPECT_EQ(FindReport::CountLabel(counts, false), QStringLiteral("Найдено    7\r\n"));
    EXPECT_EQ(FindReport::CountLabel(counts, true), QStringLiteral("Найдено    7\r\nЗаменено  2"));
}

TEST(FindReport, ReportLinesAndKindsNotSearched)
{
    FindReport::Report report;
    report.sFind = QStringLiteral("Сталь 20");
    report.sReplace = QStringLiteral("Сталь 45");
    report.sPlace = QStringLiteral("Все листы: 1, 2");
    for (int k = 0; k < kFindKindCount; ++k)
        report.tags[k] = QStringLiteral("K") + QString::number(k);
    report.findIn[0] = true;
    report.findIn[3] = true;
    report.counts[0][0] = 1;
    report.counts[1][0] = 1;
    report.counts[0][3] = 2;
    // Counted but not searched: out of the line and of the sums.
    report.counts[0][5] = 9;
    report.sTime = QStringLiteral("< 1 c");
    // The split keeps empty parts, so blank lines count in the indexes below.
    const QStringList lines = FindReport::ReportText(report).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], QStringLiteral("Найти: \t\tСталь 20"));
    EXPECT_EQ(lines[1], QStringLiteral("Заменить на: \tСталь 45"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Место поиска \tНайдено\tЗаменено"));
    EXPECT_EQ(lines[4], QString(48, u'-'));
    EXPECT_EQ(lines[6], QStringLiteral("Все листы: 1, 2"));
    EXPECT_EQ(lines[8], QStringLiteral("    K0\t      1\t      1"));
    EXPECT_EQ(lines[11], QStringLiteral("    K3\t      2\t      0"));
    // Dashes tell a kind that was not searched from one that was searched without a match, which
    // shows 0.
    EXPECT_EQ(lines[13], QStringLiteral("    K5\t      -\t      -"));
    EXPECT_EQ(lines[19], QString());
    // Only kinds 0 and 3 were searched, so found is 1 + 2 = 3; the 9 of kind 5 stays out.
    EXPECT_EQ(lines[20], QStringLiteral("В с е г о :  \t      3\t      1"));
    EXPECT_EQ(lines[21], QString());
    EXPECT_EQ(lines[22], QStringLiteral("Время поиска:\t      < 1 c"));
}

// The drawings a run could not open or save follow the time, after an
// empty line; the reason in brackets where the CAD application gave one.
TEST(FindReport, DrawingsThatFailedEndTheReport)
{
    FindReport::Report report;
    // The flag in the middle is false for a drawing that was not opened and true for one that was
    // not saved.
    report.failures = {{QStringLiteral("/п/A.SLDDRW"), false, QStringLiteral("No such file or directory")},
                       {QStringLiteral("/п/B.SLDDRW"), true, QString()}};
    const QStringList lines = FindReport::ReportText(report).split(QStringLiteral("\r\n"));
    // The usual 23 lines, one empty line and one line for each of the two drawings.
    ASSERT_EQ(lines.size(), 26);
    EXPECT_TRUE(lines[22].startsWith(QStringLiteral("Время поиска:")));
    EXPECT_EQ(lines[23], QString());
    EXPECT_EQ(lines[24], QStringLiteral("Не открыт: /п/A.SLDDRW (No such file or directory)"));
    // Without a reason the brackets are left out too.
    EXPECT_EQ(lines[25], QStringLiteral("Не сохранен, замены отменены: /п/B.SLDDRW"));
}
