#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "TestSupport.h"

#include "cad/ComponentDocsFixture.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

using namespace cadhost;

namespace {

// The BOM features of the drawing by name, in feature order.
QStringList BomFeatureNames(const DrawingDoc& drawing)
{
    QStringList names;
    for (Feature* f = drawing.FirstFeature(); f; f = f->GetNextFeature())
        if (f->GetSpecificBomFeature())
            names << f->GetName();
    return names;
}

BomTableAnnotation* TableNamed(const DrawingDoc& drawing, const QString& name)
{
    for (Feature* f = drawing.FirstFeature(); f; f = f->GetNextFeature())
        if (f->GetName() == name && f->GetSpecificBomFeature())
            return f->GetSpecificBomFeature()->Table();
    return nullptr;
}

} // namespace

// The program folder with the BOM table template, and two executions of
// АБВГ.301111.001 whose views lie on one sheet, the longer-named one first.
class BomTableTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        sAppPath = PathOf(QStringLiteral("Товрин"));
        ASSERT_TRUE(QDir().mkpath(sAppPath + "/TovrinDocumentTemplates"));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                                clsTovrin::BomTableTemplatePath()));
        shaft = Part(QStringLiteral("Вал.SLDPRT"));
        sleeve = Part(QStringLiteral("Втулка.SLDPRT"));
        const auto assembly = [&](const char* name, const QString& part) {
            return Write(QString::fromUtf8(name),
                         {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
                          {"components", QJsonArray{QJsonObject{{"name", "Деталь-1"}, {"file", part}},
                                                    QJsonObject{{"name", "Деталь-2"}, {"file", part}}}}});
        };
        base = assembly("АБВГ.301111.001 Изделие.SLDASM", shaft);
        first = assembly("АБВГ.301111.001-01 Изделие.SLDASM", sleeve);
        const auto view = [](const char* name, const QString& model) {
            return QJsonObject{{"name", name}, {"type", 7}, {"typeName", "AbsoluteView"}, {"model", model}};
        };
        Write(kDrawing, {{"sheets", QJsonArray{QJsonObject{{"name", "Лист1"},
                                                            {"width", 0.42},
                                                            {"height", 0.297},
                                                            {"views", QJsonArray{view("АБВГ.301111.001-01", first),
                                                                                 view("АБВГ.301111.001", base)}}},
                                               QJsonObject{{"name", "Лист2"}, {"width", 0.42}, {"height", 0.297}}}}});
        arrVar = Table2D(VarFieldCount, 2);
        for (qsizetype v = 0; v < 2; ++v) {
            arrVar(VarSheet, v) = QStringLiteral("Лист1");
            arrVar(VarView, v) = v == 0 ? QStringLiteral("АБВГ.301111.001-01") : QStringLiteral("АБВГ.301111.001");
            arrVar(VarCode, v) = arrVar(VarView, v);
            arrVar(VarIsp, v) = v == 0 ? QStringLiteral("01") : QStringLiteral("00");
        }
    }
    SwDrawingDoc OpenDrawing() { return std::dynamic_pointer_cast<DrawingDoc>(Open(kDrawing)); }

    static inline const QString kDrawing = QStringLiteral("АБВГ.301111.001 СБ.SLDDRW");
    QString shaft, sleeve, base, first;
};

TEST_F(BomTableTest, TheBatchInsertionMakesTheTableOfTheFirstModelView)
{
    SwDrawingDoc drawing = OpenDrawing();
    SwDrawingDoc given;
    SwView view = nullptr;
    TableAnnotation* ann = nullptr;
    QString sRefConfig = QStringLiteral("x");
    BomTableAnnotation* table = tovrin.SP_BomTableInsert(given, view, ann, QString(), 2, sRefConfig, false, true);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(given, drawing);
    EXPECT_EQ(view->GetName(), QStringLiteral("АБВГ.301111.001-01"));
    EXPECT_EQ(ann, table);
    EXPECT_TRUE(sRefConfig.isEmpty());  // the view names no configuration
    EXPECT_EQ(BomFeatureNames(*drawing), QStringList{"TovrinBomTable"});
    BomFeature* feature = table->GetBomFeature();
    EXPECT_EQ(feature->NumericOption(), 2);
    EXPECT_TRUE(feature->FollowAssemblyOrder());
    EXPECT_EQ(table->TableAnnotationData().GetVisible(), 1);
    EXPECT_EQ(table->SortSettings().GetColumnIndex(0), 0);
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetText(1, 0), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(table->GetRowHeight(1), 0.006);
    EXPECT_TRUE(table->GetLockRowHeight(1));
}

TEST_F(BomTableTest, NothingIsInsertedWithoutTemplateOrDrawing)
{
    SwDrawingDoc drawing = OpenDrawing();
    SwDrawingDoc given;
    SwView view = nullptr;
    TableAnnotation* ann = nullptr;
    QString sRefConfig;
    ASSERT_TRUE(QFile::remove(clsTovrin::BomTableTemplatePath()));
    EXPECT_EQ(tovrin.SP_BomTableInsert(given, view, ann, QString(), 2, sRefConfig, false, true), nullptr);
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                            clsTovrin::BomTableTemplatePath()));
    Open(QStringLiteral("Вал.SLDPRT"));
    EXPECT_EQ(tovrin.SP_BomTableInsert(given, view, ann, QString(), 2, sRefConfig, false, true), nullptr);
    EXPECT_TRUE(BomFeatureNames(*drawing).isEmpty());
}

TEST_F(BomTableTest, EachExecutionGetsItsOwnTableThroughItsOwnViewOnce)
{
    SwDrawingDoc drawing = OpenDrawing();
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

TEST_F(BomTableTest, ViewsAreTakenByNameThenCodeThenPartOfTheName)
{
    const struct {
        const char* wanted;
        const char* taken;  // nullptr: none
    } cases[] = {
        {"абвг.301111.001", "АБВГ.301111.001 [Исп.=00]"},
        {"АБВГ.301111.001-01", "АБВГ.301111.001-01"},
        {"301111.001-0", "АБВГ.301111.001-01"},
        {"", "АБВГ.301111.001-01"},
        {"АБВГ.301111.002", nullptr},
    };
    SwDrawingDoc drawing = OpenDrawing();
    ASSERT_TRUE(drawing->FindView(QStringLiteral("АБВГ.301111.001"))->SetName(QStringLiteral("АБВГ.301111.001 [Исп.=00]")));
    for (const auto& c : cases) {
        SwView view = nullptr;
        TableAnnotation* ann = nullptr;
        QString sRefConfig;
        BomTableAnnotation* table = tovrin.SP_BomTableGetOrInsert(drawing, view, ann, QStringLiteral("Лист1"), QString(),
                                                                  QString::fromUtf8(c.wanted), QStringLiteral("00"),
                                                                  sRefConfig, false);
        if (!c.taken) {
            EXPECT_EQ(view, nullptr);
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr) << c.wanted;
        EXPECT_EQ(view->GetName(), QString::fromUtf8(c.taken)) << c.wanted;
        EXPECT_NE(table, nullptr) << c.wanted;
    }
    EXPECT_EQ(BomFeatureNames(*drawing), QStringList{"TovrinBomTable00"});
}

TEST_F(BomTableTest, ItemNumbersBindByExecutionAndPathOrByPartNumber)
{
    const auto row = [](const char* item, const char* pnum, const QStringList& paths) {
        QJsonArray jp, jc;
        for (const QString& p : paths) {
            jp.append(p);
            jc.append(QStringLiteral("Деталь-%1").arg(jc.size() + 1));
        }
        return QJsonObject{{"texts", QJsonArray{item, pnum}}, {"components", jc}, {"paths", jp}};
    };
    const QJsonObject header{{"texts", QJsonArray{"Поз.", "Обозначение"}}};
    const QJsonArray columns{QJsonObject{{"type", 202}}, QJsonObject{{"type", 201}}};
    const auto table = [&](const char* feature, QJsonArray rows) {
        rows.prepend(header);
        return QJsonObject{{"feature", feature}, {"columns", columns}, {"rows", rows}};
    };
    const QString sheet = QStringLiteral("Лист1");
    QJsonObject drawing = QJsonDocument::fromJson(ReadFileBytes(PathOf(kDrawing))).object();
    QJsonArray sheets = drawing["sheets"].toArray();
    QJsonObject first = sheets[0].toObject();
    first.insert("tables", QJsonArray{table("TovrinBomTable01", {row("1", "", {shaft}), row("2", "АБВГ.1", {}),
                                                                 row("3", "", {shaft.toUpper()})}),
                                      table("TovrinBomTable00", {})});
    sheets[0] = first;
    drawing.insert("sheets", sheets);
    drawing.insert("features", QJsonArray{QJsonObject{{"name", "TovrinBomTable01"}, {"type", "BomFeat"}},
                                          QJsonObject{{"name", "TovrinBomTable00"}, {"type", "BomFeat"}}});
    Write(kDrawing, drawing);
    SwDrawingDoc doc = OpenDrawing();

    const struct {
        const char* code;
        QString path;
        const char* oboz;
        const char* pozi;
    } records[] = {
        {"АБВГ.301111.001-01", shaft, "", "3"},         // in rows 1 and 3: the later row
        {"АБВГ.301111.001-01", QString(), "АБВГ.1", "2"},  // a row without components
        {"АБВГ.301111.001-01", QString(), "абвг.1", ""},   // part numbers keep their case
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
        EXPECT_EQ(arrOccu[i + 1]->PoziOld(), QString::fromUtf8(records[i].pozi)) << i;
        EXPECT_EQ(arrOccu[i + 1]->CompPozi, QString::fromUtf8(records[i].pozi)) << i;
    }
    EXPECT_EQ(BomFeatureNames(*doc), (QStringList{"TovrinBomTable01", "TovrinBomTable00"}));
}
