/*
 * Checks how BOM tables are inserted into a drawing, found again through a view, and read to give
 * item numbers to the occurrence records. SP_BomTableInsert works on the document in front,
 * SP_BomTableGetOrInsert looks up a view by a wanted name and returns it with a table, and
 * SP_ItemsFromBomTable takes the executions from arrVar and writes its findings into arrOccu.
 * Records must therefore have their slots, codes and paths before that reading starts. The suffix
 * of a feature name, as in TovrinBomTable00, ties a table to its execution.
 */
#include <gtest/gtest.h>

#include "cad/BomDrawingFixture.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

using namespace cadhost;

using BomTableTest = BomDrawingTest;

TEST_F(BomTableTest, TheBatchInsertionMakesTheTableOfTheFirstModelView)
{
    SwDrawingDoc drawing = OpenDrawing();
    const clsTovrin::BomTableOfView inserted = tovrin.SP_BomTableInsert(nullptr, QString(), 2, false, true);
    BomTableAnnotation* table = inserted.oTable;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(inserted.oDrawDoc, drawing);
    EXPECT_EQ(inserted.oView->GetName(), QStringLiteral("АБВГ.301111.001-01"));
    EXPECT_TRUE(inserted.sRefConfig.isEmpty()); // the view names no configuration
    // The batch insertion uses the bare name, without the execution suffix that the tables of
    // SP_ItemsFromBomTable carry.
    EXPECT_EQ(BomFeatureNames(*drawing), QStringList{"TovrinBomTable"});
    BomFeature* feature = table->GetBomFeature();
    EXPECT_EQ(feature->NumericOption(), 2);
    EXPECT_TRUE(feature->FollowAssemblyOrder());
    EXPECT_EQ(table->TableAnnotationData().GetVisible(), 1);
    EXPECT_EQ(table->SortSettings().GetColumnIndex(0), 0);
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetText(1, 0), QStringLiteral("1"));
    // Row 0 is the header, so row 1 is the single item row. SolidWorks measures in metres, which
    // makes this height 6 mm.
    EXPECT_DOUBLE_EQ(table->GetRowHeight(1), 0.006);
    EXPECT_TRUE(table->GetLockRowHeight(1));
}

TEST_F(BomTableTest, NothingIsInsertedWithoutTemplateOrDrawing)
{
    SwDrawingDoc drawing = OpenDrawing();
    ASSERT_TRUE(QFile::remove(clsTovrin::BomTableTemplatePath()));
    EXPECT_EQ(tovrin.SP_BomTableInsert(nullptr, QString(), 2, false, true).oTable, nullptr);
    // The template is put back before the second case, so that the part now in front is the reason
    // left for getting no table.
    CopyBomTableTemplate();
    Open(QStringLiteral("Вал.SLDPRT"));
    EXPECT_EQ(tovrin.SP_BomTableInsert(nullptr, QString(), 2, false, true).oTable, nullptr);
    EXPECT_TRUE(BomFeatureNames(*drawing).isEmpty());
}

TEST_F(BomTableTest, EachExecutionGetsItsOwnTableThroughItsOwnViewOnce)
{
    SwDrawingDoc drawing = OpenDrawing();
    // The second pass meets the tables made by the first. The names stay the same two, so the
    // tables are reused, and their visibility goes from 1 to 0.
    for (const bool bHidden : {false, true}) {
        tovrin.SP_ItemsFromBomTable(drawing, arrVar, &bar, bHidden);
        EXPECT_EQ(BomFeatureNames(*drawing), (QStringList{"TovrinBomTable01", "TovrinBomTable00"})) << bHidden;
        const struct {
            const char* name;
            QString part;
        } tables[] = {{"TovrinBomTable01", sleeve}, {"TovrinBomTable00", shaft}};
        for (const auto& t : tables) {
            BomTableAnnotation* table = TableNamed(*drawing, t.name);
            ASSERT_NE(table, nullptr) << t.name;
            QString sItem, sPnum;
            EXPECT_EQ(table->GetModelPathNames(1, sItem, sPnum).value(0), t.part) << t.name;
            EXPECT_EQ(table->TableAnnotationData().GetVisible(), bHidden ? 0 : 1) << t.name;
        }
    }
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));
}

// The drawing read gets the tables, whichever document is in front.
TEST_F(BomTableTest, TheTablesGoIntoTheDrawingReadWithAnotherDocumentInFront)
{
    SwDrawingDoc drawing = OpenDrawing();
    const SwModelDoc part = Open(QStringLiteral("Вал.SLDPRT"));
    OccuSlots(2);
    // arrVar counts executions from 0 and arrOccu counts records from 1, so execution v fills
    // record v + 1. Execution 0 goes with the sleeve and table 01, execution 1 with the shaft and
    // table 00.
    for (qsizetype v = 0; v < 2; ++v) {
        arrOccu[v + 1]->VarCode = arrVar(VarCode, v);
        arrOccu[v + 1]->FullFileName = v == 0 ? sleeve : shaft;
    }
    tovrin.SP_ItemsFromBomTable(drawing, arrVar, &bar, false);
    EXPECT_EQ(BomFeatureNames(*drawing), (QStringList{"TovrinBomTable01", "TovrinBomTable00"}));
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), part);
    // Each execution has a table with its own numbering, so both records get item 1.
    for (qsizetype i = 1; i <= 2; ++i)
        EXPECT_EQ(arrOccu[i]->PoziOld(), QStringLiteral("1")) << i;
}

TEST_F(BomTableTest, ViewsAreTakenByNameThenCodeThenPartOfTheName)
{
    const struct {
        const char* wanted;
        const char* taken; // nullptr: none
    } cases[] = {
        {"абвг.301111.001", "АБВГ.301111.001 [Исп.=00]"},
        {"АБВГ.301111.001-01", "АБВГ.301111.001-01"},
        {"301111.001-0", "АБВГ.301111.001-01"},
        {"", "АБВГ.301111.001-01"},
        {"АБВГ.301111.002", nullptr},
    };
    SwDrawingDoc drawing = OpenDrawing();
    // The added tail means that the wanted "абвг.301111.001" no longer equals the whole view name,
    // even without regard to letter case, and has to be matched by the code in it.
    ASSERT_TRUE(
        drawing->FindView(QStringLiteral("АБВГ.301111.001"))->SetName(QStringLiteral("АБВГ.301111.001 [Исп.=00]")));
    for (const auto& c : cases) {
        const clsTovrin::BomTableOfView found = tovrin.SP_BomTableGetOrInsert(
            drawing, QStringLiteral("Лист1"), QString(), QString::fromUtf8(c.wanted), QStringLiteral("00"), false);
        const SwView view = found.oView;
        BomTableAnnotation* table = found.oTable;
        if (!c.taken) {
            EXPECT_EQ(view, nullptr);
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr) << c.wanted;
        EXPECT_EQ(view->GetName(), QString::fromUtf8(c.taken)) << c.wanted;
        EXPECT_NE(table, nullptr) << c.wanted;
    }
    // The lookups share the suffix "00", so the drawing ends with one table although they landed
    // on two different views.
    EXPECT_EQ(BomFeatureNames(*drawing), QStringList{"TovrinBomTable00"});
}

TEST_F(BomTableTest, ItemNumbersBindByExecutionAndPathOrByPartNumber)
{
    // Rows 1 and 3 hold the same part, once with its path in capitals. The record expects "3", so
    // paths are compared without regard to letter case and a later match replaces an earlier one.
    WriteTables({{"TovrinBomTable01", {Row("1", "", {shaft}), Row("2", "АБВГ.1", {}), Row("3", "", {shaft.toUpper()})}},
                 {"TovrinBomTable00", {}}});
    SwDrawingDoc doc = OpenDrawing();

    const struct {
        const char* code;
        QString path;
        const char* oboz;
        const char* pozi;
    } records[] = {
        {"АБВГ.301111.001-01", shaft, "", "3"},           // in rows 1 and 3: the later row
        {"АБВГ.301111.001-01", QString(), "АБВГ.1", "2"}, // a row without components
        {"АБВГ.301111.001-01", QString(), "абвг.1", ""},  // part numbers keep their case
        {"АБВГ.301111.001", shaft, "", ""},               // its table has only its header
        {"АБВГ.301111.002", shaft, "АБВГ.1", ""},         // another execution
    };
    OccuSlots(std::size(records));
    for (qsizetype i = 0; i < qsizetype(std::size(records)); ++i) {
        clsOccu& occu = *arrOccu[i + 1];
        occu.VarCode = QString::fromUtf8(records[i].code);
        occu.FullFileName = records[i].path;
        occu.ObozOld = QString::fromUtf8(records[i].oboz);
    }
    tovrin.SP_ItemsFromBomTable(doc, arrVar, &bar, false);
    for (qsizetype i = 0; i < qsizetype(std::size(records)); ++i) {
        // The number is stored in two places that must agree. A record without a match ends with
        // both of them empty.
        EXPECT_EQ(arrOccu[i + 1]->PoziOld(), QString::fromUtf8(records[i].pozi)) << i;
        EXPECT_EQ(arrOccu[i + 1]->CompPozi, QString::fromUtf8(records[i].pozi)) << i;
    }
    // The record of execution 002, which matches neither table, does not cause a third one to be
    // made.
    EXPECT_EQ(BomFeatureNames(*doc), (QStringList{"TovrinBomTable01", "TovrinBomTable00"}));
}
