/*
 * Checks how SP_DrawingUpdate carries new item numbers from the occurrence records into the BOM
 * tables of a drawing. SetRecords or the occurrence query fills the global arrOccu, whose PoziOld
 * holds the loaded number and CompPozi the new one; the update then runs over arrVar, and the test
 * reads back cells, messages and status texts. After a completed run PoziOld takes over CompPozi,
 * while a stop or a failure leaves it alone. arrOccu, arrVar and bCancel are shared state, to be
 * set before the update is called.
 */
#include <gtest/gtest.h>

#include "app/clsFunc.h"
#include "cad/BomDrawingFixture.h"
#include "cad/DemoProjectFixture.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/View.h"

using namespace cadhost;

namespace {

struct Record {
    const char* code;
    QString path;
    const char* obozOld;
    const char* obozNew;
    const char* line;
    const char* poziOld;
    const char* compPozi;
    bool virt = false;
    bool zagot = false;
};

void SetRecords(std::initializer_list<Record> records)
{
    // Element 0 is an empty occurrence and the records start at 1, which is why the loops over
    // arrOccu here begin at 1 and arrOccu[1] is the first record given.
    arrOccu = {std::make_shared<clsOccu>()};
    for (const Record& r : records) {
        auto occu = std::make_shared<clsOccu>();
        occu->VarCode = QString::fromUtf8(r.code);
        occu->FullFileName = r.path;
        occu->ObozOld = QString::fromUtf8(r.obozOld);
        occu->ObozNew = QString::fromUtf8(r.obozNew);
        occu->LineNew = QString::fromUtf8(r.line);
        occu->set_PoziOld(QString::fromUtf8(r.poziOld));
        occu->CompPozi = QString::fromUtf8(r.compPozi);
        occu->ThisVirtComp = r.virt;
        occu->ThisZagot = r.zagot;
        arrOccu.append(occu);
    }
}

// A status bar whose first refresh asks to stop.
class StopOnRefresh : public RecordingKeyedStatus {
public:
    // bCancel is global and stays set after the run, so the test using this class has to clear it
    // before its next update.
    void Refresh() override { bCancel = true; }
};

} // namespace

// Works on two executions: arrVar row 0 is the -01 one, whose table is TovrinBomTable01, and row 1
// the base one with TovrinBomTable00.
class ItemNumbersTest : public BomDrawingTest {
protected:
    static constexpr const char* kFirst = "АБВГ.301111.001-01";
    static constexpr const char* kBase = "АБВГ.301111.001";

    // The -01 table with rows for each case and the base table with two
    // rows in reverse order; the records as loaded and renumbered.
    void Prepare()
    {
        const QString third = Part(QStringLiteral("Кольцо.SLDPRT"));
        WriteTables({{"TovrinBomTable01",
                      {Row("1", "", {shaft}), Row("7", "", {sleeve}), Row("5", "", {third}), Row("4", "Лента ПВХ", {}),
                       Row("8", "Лента Б", {}), Row("3", "АБВГ.2", {}), Row("2", "Заготовка", {})}},
                     {"TovrinBomTable00", {Row("1", "", {sleeve}), Row("2", "", {shaft})}}});
        // Rows are matched to these by model path or, without a model, by designation. The
        // upper-case shaft path still finds its row, and the double space in "Лента  ПВХ" does not
        // hinder the match. The sleeve has 3 both as loaded and new number, so its cell keeps the
        // 7 it shows.
        SetRecords({
            {kFirst, shaft.toUpper(), "", "", "Вал", "1", "2"},             // renumbered: written
            {kFirst, sleeve, "", "", "Втулка", "3", "3"},                   // kept its number: the cell stays
            {kFirst, third, "", "", "—Кольцо", "5", "9"},                   // excluded: keeps its number
            {kFirst, {}, "Лента  ПВХ", "Лента ПВХ 20", "", "4", "6", true}, // virtual: number and designation
            {kFirst, {}, "Лента Б", "Лента Б", "—Лента Б", "8", "8", true}, // excluded virtual: emptied
            {kFirst, {}, "АБВГ.3", "АБВГ.2", "", "3", "11", true},          // by its new designation only
            {kFirst, {}, "Заготовка", "", "", "", "", false, true},         // a blank comes first: kept, but 2 is taken
            {kFirst, {}, "Заготовка", "", "", "2", "12", true},
            {kBase, shaft, "", "", "Вал", "2", "1"},
            {kBase, sleeve, "", "", "Втулка", "1", "2"},
            {"АБВГ.301111.002", sleeve, "", "", "Втулка", "7", "70"}, // another execution
        });
    }
};

TEST_F(ItemNumbersTest, ChangedNumbersAreWrittenAndOnlyTheLastTableIsSorted)
{
    for (const bool bNaim : {false, true}) {
        SCOPED_TRACE(bNaim);
        Prepare();
        bNaimToPartNumber = bNaim;
        SwDrawingDoc drawing = OpenDrawing();
        sink.messages.clear();
        tovrin.SP_DrawingUpdate(arrVar, true, &bar, false);
        // The rows the update did not number: the blank's kept 2, given to
        // the first row, is cleared; АБВГ.2 is found by its new designation only.
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(
            sink.messages[0].prompt,
            QStringLiteral("Таблица BOM исполнения \"АБВГ.301111.001-01\":\r\n"
                           "номер снят: его получила другая строка\r\n  поз. 2  Заготовка")
                + (bNaim ? QString() : QStringLiteral("\r\nне пронумерованы: нет в спецификации\r\n  поз. 3  АБВГ.2")));
        const BomTableAnnotation* own = TableNamed(*drawing, QStringLiteral("TovrinBomTable01"));
        ASSERT_NE(own, nullptr);
        // Row by row: the shaft goes from 1 to 2, the sleeve and the excluded ring stay at 7 and
        // 5, the tape goes from 4 to 6, the excluded tape is emptied. The last row takes the first
        // blank record, which has no number, so the second one's 12 is not used.
        EXPECT_EQ(Column(own, 0), (QStringList{"2", "7", "5", "6", "", bNaim ? "11" : "3", ""}));
        EXPECT_EQ(Column(own, 1), (QStringList{"", "", "", "Лента ПВХ 20", "Лента Б", "АБВГ.2", "Заготовка"}));
        const BomTableAnnotation* sorted = TableNamed(*drawing, QStringLiteral("TovrinBomTable00"));
        ASSERT_NE(sorted, nullptr);
        // The base table was loaded as sleeve 1, shaft 2 and is renumbered to 2 and 1. Sorting
        // then puts the shaft first, so the column alone would look the same as before and the
        // model path of row 1 is checked as well.
        EXPECT_EQ(Column(sorted, 0), (QStringList{"1", "2"}));
        QString sItem, sPnum;
        EXPECT_EQ(sorted->GetModelPathNames(1, sItem, sPnum), QStringList{shaft});
        // This covers the excluded records too, and the one of execution 002, whose 7 becomes 70
        // though Prepare writes no table for it.
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            EXPECT_EQ(arrOccu[i]->PoziOld(), arrOccu[i]->CompPozi) << i;
        EXPECT_EQ(arrVar(VarDrawPath, 0), drawing->GetPathName());
        EXPECT_EQ(arrVar(VarDrawPath, 1), drawing->GetPathName());
        EXPECT_TRUE(bar.Text("rec").isEmpty());
        EXPECT_TRUE(bar.Text("state").isEmpty());
        EXPECT_TRUE(bar.texts["state"].contains(QStringLiteral("Обновление  \"АБВГ.301111.001-01\"  >  BOM Table...")));

        // A second run writes nothing: the numbers are the loaded ones now.
        ASSERT_TRUE(TableNamed(*drawing, QStringLiteral("TovrinBomTable01"))->SetText(1, 0, QStringLiteral("99")));
        tovrin.SP_DrawingUpdate(arrVar, true, &bar, false);
        EXPECT_EQ(own->GetText(1, 0), QStringLiteral("99"));
        tovrin.m_swApp->CloseDoc(drawing);
    }
}

TEST_F(ItemNumbersTest, EachDrawingGetsOnlyItsOwnExecutionsTables)
{
    const QString sOwn = QStringLiteral("АБВГ.301111.001-01 СБ.SLDDRW");
    Write(sOwn, {{"sheets", QJsonArray{QJsonObject{{"name", "Лист1"},
                                                   {"width", 0.42},
                                                   {"height", 0.297},
                                                   {"views", QJsonArray{View("АБВГ.301111.001-01", first)}}}}}});
    // No number is loaded for either record, so both count as changed and are written. The file
    // above has a view and no BOM table; TovrinBomTable01 is added to it by the update.
    SetRecords({{kFirst, sleeve, "", "", "Втулка", "", "3"}, {kBase, shaft, "", "", "Вал", "", "4"}});
    SwDrawingDoc drawing = OpenDrawing();
    tovrin.SP_DrawingUpdate(arrVar, true, &bar, false);
    EXPECT_TRUE(sink.messages.isEmpty());
    const auto own = std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(PathOf(sOwn)));
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->ReadOnly());
    EXPECT_EQ(arrVar(VarDrawPath, 0), PathOf(sOwn));
    EXPECT_EQ(arrVar(VarDrawPath, 1), drawing->GetPathName());
    EXPECT_EQ(BomFeatureNames(*own), QStringList{"TovrinBomTable01"});
    EXPECT_EQ(BomFeatureNames(*drawing), QStringList{"TovrinBomTable00"});
    EXPECT_EQ(Column(TableNamed(*own, QStringLiteral("TovrinBomTable01")), 0), QStringList{"3"});
    EXPECT_EQ(Column(TableNamed(*drawing, QStringLiteral("TovrinBomTable00")), 0), QStringList{"4"});
    EXPECT_NE(own->FindView(QStringLiteral("АБВГ.301111.001-01[Исп.=01][Лит.=]")), nullptr);
}

TEST_F(ItemNumbersTest, AStopOrAFailureLeavesTheLoadedNumbers)
{
    Prepare();
    SwDrawingDoc drawing = OpenDrawing();
    StopOnRefresh stopping;
    tovrin.SP_DrawingUpdate(arrVar, true, &stopping, false);
    // The stop comes after the model rows and before the virtual ones: the shaft already shows 2,
    // while the tape still has 4 and not 6. Cells written so far stay, but PoziOld does not move
    // on.
    EXPECT_EQ(Column(TableNamed(*drawing, QStringLiteral("TovrinBomTable01")), 0).mid(0, 4),
              (QStringList{"2", "7", "5", "4"}));
    EXPECT_EQ(arrOccu[1]->PoziOld(), QStringLiteral("1"));
    EXPECT_TRUE(sink.messages.isEmpty());

    bCancel = false;
    // With the drawing closed the update has to open it, which is the call made to fail below.
    tovrin.m_swApp->CloseDoc(drawing);
    InjectFailure(QStringLiteral("Application.OpenDoc"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    tovrin.SP_DrawingUpdate(arrVar, true, &bar, false);
    ClearFailures();
    EXPECT_EQ(arrOccu[1]->PoziOld(), QStringLiteral("1"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("SP_DrawingUpdate:") + kCrLf2 + QStringLiteral("Сбой") + VersionTail());
    EXPECT_TRUE(bar.Text("state").isEmpty());
}

// The demo drawing read as the specification window reads it, its views
// named by their codes alone, then renumbered and updated.
class DemoItemNumbersTest : public DemoProjectTest {};

TEST_F(DemoItemNumbersTest, BothExecutionsOfTheSharedDrawingAreUpdatedAndTheirViewsNamed)
{
    sAppPath = PathOf(QStringLiteral("Товрин"));
    ASSERT_TRUE(QDir().mkpath(sAppPath + "/TovrinDocumentTemplates"));
    CopyBomTableTemplate();
    // An ASSERT inside a helper returns from the helper alone, so the test has to ask whether it
    // failed.
    ASSERT_FALSE(HasFatalFailure());
    SwDrawingDoc drawing = OpenDemoDrawing();
    QString sProjDir, ffnAsseDoc;
    qsizetype vv = 0;
    clsFunc func;
    RecordingKeyedStatus bar;
    arrVar = Table2D(VarFieldCount, 0);
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
    ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
    ASSERT_EQ(arrVar.RowCount(), 2);
    QStringList views;
    for (qsizetype v = 0; v < 2; ++v) {
        views << arrVar(VarView, v);
        // The view and its entry in arrVar are renamed together, so that arrVar keeps naming a
        // view that exists. views holds the old full names, which the update is expected to
        // restore.
        ASSERT_TRUE(drawing->FindView(arrVar(VarView, v))->SetName(arrVar(VarCode, v)));
        arrVar(VarView, v) = arrVar(VarCode, v);
    }
    // A loaded 5 becomes 50, so a renumbered cell can be told by its last zero. Records without a
    // number stay without one.
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (!arrOccu[i]->PoziOld().isEmpty())
            arrOccu[i]->CompPozi = arrOccu[i]->PoziOld() + u'0';

    tovrin.SP_DrawingUpdate(arrVar, true, &bar, false);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(views, (QStringList{"АБВГ.301318.001[Исп.=00][Лит.=О1]", "АБВГ.301318.001-01[Исп.=01][Лит.=О1]"}));
    for (const QString& view : views)
        EXPECT_NE(drawing->FindView(view), nullptr) << view.toStdString();
    for (const char* name : {"TovrinBomTable00", "TovrinBomTable01"}) {
        const BomTableAnnotation* table = TableNamed(*drawing, QString::fromUtf8(name));
        ASSERT_NE(table, nullptr) << name;
        const QStringList items = Column(table, 0);
        ASSERT_FALSE(items.isEmpty()) << name;
        for (const QString& item : items)
            EXPECT_TRUE(item.endsWith(u'0')) << name << " " << item.toStdString();
    }
    EXPECT_EQ(arrVar(VarDrawPath, 0), drawing->GetPathName());
    EXPECT_EQ(arrVar(VarDrawPath, 1), drawing->GetPathName());
}
