/*
 * Checks how the documents that govern wiring are chosen and named for one execution.
 * WiringDocCodes turns a setting into codes, WiringDocsOf picks the matching document rows and
 * gives each a heading and a designation, and tab tags carry a document's index and designation as
 * one text. The last test moves the marks of an execution's records to another designation.
 */
#include <gtest/gtest.h>

#include "specification/OccuListRecords.h"
#include "specification/SpecLists.h"
#include "specification/SpecWiringDocs.h"

using namespace Spec;

namespace {

const QString kBase = QStringLiteral("АБВГ.301318.001");
const QString kAtWiring = QStringLiteral("Устанавливают при электромонтаже");

// Documents (execution, suffix, code) of one base designation.
Table2D Doku(std::initializer_list<std::array<const char*, 3>> rows)
{
    Table2D doku(SpecLists::DokuFieldCount, 0);
    for (const auto& [isp, suffix, code] : rows)
        doku.AppendRow({"2", QString::fromUtf8(isp), kBase, QString::fromUtf8(suffix), QString::fromUtf8(code)});
    return doku;
}

QStringList Heads(const QList<WiringDoc>& docs)
{
    QStringList heads;
    for (const WiringDoc& doc : docs)
        heads << doc.sHead;
    return heads;
}

} // namespace

TEST(SpecWiringDocs, DesignationTextOfADocumentRow)
{
    // The suffixes "", "00" and "000" add nothing to the designation; the others follow a hyphen,
    // "00.00" among them.
    const struct {
        const char* suffix;
        const char* text;
    } cases[] = {
        {"00", "АБВГ.301318.001 Э3"},    {"000", "АБВГ.301318.001 Э3"},         {"", "АБВГ.301318.001 Э3"},
        {"01", "АБВГ.301318.001-01 Э3"}, {"00.00", "АБВГ.301318.001-00.00 Э3"}, {"101", "АБВГ.301318.001-101 Э3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObozDocFromArrayDoku(Doku({{"", c.suffix, "Э3"}}), 0), QString::fromUtf8(c.text)) << c.suffix;
}

TEST(SpecWiringDocs, DocumentsOfAnExecutionInListOrder)
{
    const Table2D doku = Doku({{"", "00", "СБ"}, {"", "00", "Э3"}, {"01", "01", "Э3"}, {"02", "02", "МЭ"}});
    // A row without an execution also counts for "01" and "02", so "01" gets the first three rows
    // and not the fourth. The last case finds nothing, as the only "МЭ" belongs to "02".
    const struct {
        const char* docsForWiring;
        const char* isp;
        QStringList heads;
        QStringList obozes;
    } cases[] = {
        // Each "Э3" goes first, so the later one stands above the earlier.
        {"",
         "01",
         {kAtWiring, kAtWiring, "Устанавливают по АБВГ.301318.001 СБ"},
         {"АБВГ.301318.001-01 Э3", "АБВГ.301318.001 Э3", "АБВГ.301318.001 СБ"}},
        {"",
         "02",
         {kAtWiring, "Устанавливают по АБВГ.301318.001 СБ", "Устанавливают по АБВГ.301318.001-02 МЭ"},
         {"АБВГ.301318.001 Э3", "АБВГ.301318.001 СБ", "АБВГ.301318.001-02 МЭ"}},
        // The code after a blank is " Э3", which no row carries.
        {"СБ, Э3", "01", {"Устанавливают по АБВГ.301318.001 СБ"}, {"АБВГ.301318.001 СБ"}},
        {"МЭ", "01", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docsForWiring);
        SCOPED_TRACE(c.isp);
        const QList<WiringDoc> docs =
            WiringDocsOf(doku, WiringDocCodes(QString::fromUtf8(c.docsForWiring)), QString::fromUtf8(c.isp));
        EXPECT_EQ(Heads(docs), c.heads);
        QStringList obozes;
        for (const WiringDoc& doc : docs)
            obozes << doc.sOboz;
        EXPECT_EQ(obozes, c.obozes);
    }
}

TEST(SpecWiringDocs, ACodeEndingInThePlanIsHeadedAtWiringButKeepsItsRowOrder)
{
    const Table2D doku = Doku({{"", "00", "СБ"}, {"", "00", "ПЭ3"}});
    // Unlike "Э3", the code "ПЭ3" is not moved to the front: it gets the same heading but stays
    // behind "СБ".
    EXPECT_EQ(Heads(WiringDocsOf(doku, WiringDocCodes(QStringLiteral("СБ,ПЭ3")), QStringLiteral("00"))),
              QStringList({"Устанавливают по АБВГ.301318.001 СБ", kAtWiring}));
    EXPECT_EQ(WiringDocCodes(QString()), QStringList({"СБ", "МЭ", "Э3", "Э4", "ТЭ4", "ТБ"}));
}

TEST(SpecWiringDocs, TabTagsKeepTheIndexAndTheDesignation)
{
    // Index 0 with no designation gives the bare "0"; index 1 keeps the two separating blanks even
    // when nothing follows them.
    EXPECT_EQ(WiringTag(0, QString()), QStringLiteral("0"));
    EXPECT_EQ(WiringTag(2, QStringLiteral("X Э3")), QStringLiteral("2  X Э3"));
    EXPECT_EQ(WiringTag(1, QString()), QStringLiteral("1  "));
    // Text before the two blanks is the index, and no text there reads as 0, so the empty tag and
    // "0" give the same result.
    const struct {
        const char* tag;
        int index;
        const char* oboz;
    } cases[] = {
        {"", 0, ""}, {"0", 0, ""}, {"2  X Э3", 2, "X Э3"}, {"12  Y", 12, "Y"}, {"1  ", 1, ""}, {"  Z", 0, "Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WiringTagIndex(QString::fromUtf8(c.tag)), c.index) << c.tag;
        EXPECT_EQ(WiringTagOboz(QString::fromUtf8(c.tag)), QString::fromUtf8(c.oboz)) << c.tag;
    }
}

TEST(SpecWiringDocs, MarksOfTheExecutionMoveToTheNewDocument)
{
    OccuArray arr = OccuListOf({
        {"01", "Резистор", "5", "", "1", "А Э3"},
        {"01", "—Конденсатор", "5", "", "1", "А Э3"},
        {"01", "Диод", "5"},
        {"101", "Резистор", "5", "", "1", "А Э3"},
        {"00", "Резистор", "5", "", "1", "А Э3"},
    });
    WiringMarksMove(arr, QStringLiteral("01"), QStringLiteral("Б Э3"));
    QStringList marks;
    // Element 0 is not one of the five records, so the walk starts at 1.
    for (qsizetype i = 1; i < arr.size(); ++i)
        marks << arr[i]->ObozForWiring;
    // Of execution 01 the first record takes the new mark, the one starting with a dash loses its
    // own, and the unmarked one stays unmarked. Execution 101 is another execution and keeps its
    // mark.
    EXPECT_EQ(marks, QStringList({"Б Э3", "", "", "А Э3", "А Э3"}));
}
