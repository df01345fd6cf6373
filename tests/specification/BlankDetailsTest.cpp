/*
 * Checks how item numbers typed by the user are turned into a blank's links to details, and back.
 * ZagotDetailsApply takes the list, the index of the blank and the answer, and changes the blank's
 * FinishedPaths, LineNew and ThisZagot; ZagotDetailsAnswer builds the answer from the links. Both
 * work on the list from Records, whose order decides the order of the numbers and the links.
 */
#include <gtest/gtest.h>

#include <utility>

#include "OccuListRecords.h"
#include "specification/BlankDetails.h"

using Spec::ZagotDetailsAnswer;
using Spec::ZagotDetailsApply;

namespace {

const QString kAxle = QStringLiteral("/w/Pr1/АБВГ.715432.003 Ось.SLDPRT");
const QString kShaft = QStringLiteral("/w/Pr1/АБВГ.715432.013 Вал.SLDPRT");
// Only part of this line survives an answer with details: the dash at the front and {12} go, the
// bracket gets the new designations, and the ending from [обточить] on stays.
const QString kBlankLine = QStringLiteral("—Поковка 40х60 {12} (Заготовка для Старое) [обточить]:М1");
// Records lists the blank as its sixth row, so the list counts its rows from 1. A row added before
// the blank changes this number.
constexpr qsizetype kBlank = 6;

// The axle twice (item 3), the support unit (item 5), the shaft (item 13),
// the other execution's axle (item 3) and the blank, a virtual component.
OccuArray Records()
{
    OccuArray arr = OccuListOf({{"00", "АБВГ.715432.003 Ось", "3", "3", "1", "", "АБВГ.715432.003 Ось.SLDPRT"},
                                {"00", "АБВГ.715432.003 Ось", "3", "3", "1", "", "АБВГ.715432.003 Ось.SLDPRT"},
                                {"00", "АБВГ.303651.005 Опора", "2", "5", "1", "", "Опора.SLDASM"},
                                {"00", "АБВГ.715432.013 Вал", "3", "13", "1", "", "АБВГ.715432.013 Вал.SLDPRT"},
                                {"01", "АБВГ.715432.003-01 Ось", "3", "3", "1", "", "Ось-01.SLDPRT"},
                                {"00", "", "5", "-"}});
    arr[kBlank]->ThisVirtComp = true;
    arr[kBlank]->FullFileName.clear();
    arr[kBlank]->LineNew = kBlankLine;
    return arr;
}

} // namespace

// Traced for "3, 5": the axle is linked once though it stands in the list twice, the support is in
// section 2 and not linked, and the axle of execution 01 is left out. Leading zeros, gaps and
// words do not matter, and "13,3" still gives the axle first, as the list does.
TEST(BlankDetails, AnAnswerLinksTheDetailsOfItsItemsInTheBlanksExecution)
{
    const QString sAxleLine = QStringLiteral("Поковка 40х60 (Заготовка для АБВГ.715432.003) [обточить]:М1");
    const struct {
        const char* answer;
        QStringList paths;
        QString line;
    } cases[] = {
        {"3, 5", {kAxle}, sAxleLine},
        {"03", {kAxle}, sAxleLine},
        {" 03,,x", {kAxle}, sAxleLine},
        {"13,3",
         {kAxle, kShaft},
         QStringLiteral("Поковка 40х60 (Заготовка для АБВГ.715432.003, АБВГ.715432.013) [обточить]:М1")},
        // No detail of the numbers: the links go, the line stays.
        {"5, 7", {QString()}, kBlankLine},
    };
    for (const auto& c : cases) {
        // Apply changes the list, so each answer starts from new records.
        OccuArray arr = Records();
        ASSERT_TRUE(ZagotDetailsApply(arr, kBlank, QString::fromUtf8(c.answer))) << c.answer;
        const clsOccu& blank = *arr[kBlank];
        EXPECT_EQ(blank.FinishedPaths(), c.paths) << c.answer;
        EXPECT_EQ(blank.LineNew, c.line) << c.answer;
        // No links are held as one empty path and not as an empty list, so the first path can be
        // read in each case.
        EXPECT_EQ(blank.ThisZagot, !c.paths[0].isEmpty()) << c.answer;
    }
}

TEST(BlankDetails, TheCurrentAnswerAndAnAnswerEqualToIt)
{
    OccuArray arr = Records();
    EXPECT_EQ(ZagotDetailsAnswer(arr, kBlank), QString());
    // The links are set in reverse order and one in capitals. The answer still finds both and
    // gives them in list order.
    arr[kBlank]->set_FinishedPaths({kShaft, kAxle.toUpper()});
    arr[kBlank]->ThisZagot = true;
    EXPECT_EQ(ZagotDetailsAnswer(arr, kBlank), QStringLiteral("3, 13"));
    // The same numbers in another order name the same details.
    EXPECT_FALSE(ZagotDetailsApply(arr, kBlank, QStringLiteral("3,13")));
    EXPECT_EQ(arr[kBlank]->LineNew, kBlankLine);
    EXPECT_TRUE(ZagotDetailsApply(arr, kBlank, QStringLiteral("13, 3")));
    EXPECT_EQ(arr[kBlank]->FinishedPaths(), (QStringList{kAxle, kShaft}));

    // Each number once, also where the list holds it inside another.
    OccuArray reordered = Records();
    // In section 3 the support counts as a detail. After the swaps the list runs shaft 13, support
    // 5, axle 3, axle 3. The second 3 must be dropped, but the first must not be, although "13"
    // already contains the digit.
    reordered[3]->set_Sect(QStringLiteral("3"));
    std::swap(reordered[1], reordered[4]);
    std::swap(reordered[2], reordered[3]);
    reordered[kBlank]->set_FinishedPaths({kAxle, kShaft, reordered[2]->FullFileName});
    EXPECT_EQ(ZagotDetailsAnswer(reordered, kBlank), QStringLiteral("13, 5, 3"));

    // The empty answer (or Cancel) leaves the own name alone.
    EXPECT_TRUE(ZagotDetailsApply(arr, kBlank, QString()));
    EXPECT_EQ(arr[kBlank]->FinishedPaths(), QStringList{QString()});
    EXPECT_EQ(arr[kBlank]->LineNew, QStringLiteral("Поковка 40х60"));
    EXPECT_FALSE(arr[kBlank]->ThisZagot);
}
