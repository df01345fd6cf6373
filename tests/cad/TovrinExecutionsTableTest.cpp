/*
 * Checks SP_VarDataFromAsseDraw, which turns the views of the active assembly drawing into a table
 * with one row per execution. The fixture writes parts, assemblies and drawings from JSON, with
 * views pointing to their models by path, and the tests open a drawing and read the table column
 * by column. A row combines what the view's name and notes say with properties, configuration and
 * mass of the model. The other tests cover a wrong active document and a client setting that
 * leaves out some assemblies.
 */
#include <gtest/gtest.h>

#include "cad/ComponentDocsFixture.h"
#include "cad/MassTexts.h"

namespace {

QJsonObject ViewJson(const char* name, const QString& model, const char* note = "", const char* baseView = "")
{
    QJsonObject view{{"name", name}, {"type", 7}, {"typeName", "AbsoluteView"}, {"model", model}};
    // A view with a base view becomes a projected one: insert replaces the type 7 set above with
    // 4. Such views must not give rows of their own.
    if (*baseView) {
        view.insert("type", 4);
        view.insert("baseView", baseView);
    }
    // Without a text the view gets no notes key at all, not an empty note.
    if (*note)
        view.insert("notes", QJsonArray{QJsonObject{{"name", "Примечание1"}, {"text", note}}});
    return view;
}

QJsonObject SheetJson(const char* name, const QJsonArray& views)
{
    // The size of a landscape A3 sheet in metres.
    return {{"name", name}, {"width", 0.42}, {"height", 0.297}, {"views", views}};
}

} // namespace

// The drawing АБВГ.301111.001 СБ shows the executions -01 (twice, on two
// sheets), the base and -02 (without mass), a projected view, a plain part
// and a part whose base part is an assembly.
class ExecutionsTableTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        // Written first, since the assemblies refer to it by path. 0.0002 times 2500 gives 0.5,
        // the mass expected for the executions that contain it.
        const QString shaft = Part(QStringLiteral("Вал.SLDPRT"), {}, 0.0002, 2500);
        const QJsonArray withShaft{QJsonObject{{"name", "Вал-1"}, {"file", shaft}}};
        // The three assemblies share one designation, so the suffixes -01 and -02 in the table
        // cannot come from this property. The blanks around it have to be trimmed in the part
        // number column.
        const auto assembly = [&](const char* name, const QJsonArray& components) {
            return Write(
                QString::fromUtf8(name),
                {{"properties", Properties({{"Обозначение", " АБВГ.301111.001 "}, {"Наименование", "Изделие"}})},
                 {"configurations", QJsonArray{QJsonObject{{"name", "Исп"}}}},
                 {"components", components}});
        };
        base = assembly("АБВГ.301111.001 Изделие.SLDASM", withShaft);
        first = assembly("АБВГ.301111.001-01 Изделие.SLDASM", withShaft);
        // Without components there is nothing to weigh, which gives the "?" in the mass column.
        second = assembly("АБВГ.301111.001-02 Изделие.SLDASM", {});
        // A part normally gives no row. This one does because its Stock feature names an assembly
        // file, and that holds although the setup writes no such file.
        welded = Write(QStringLiteral("АБВГ.301111.005 Рама.SLDPRT"),
                       {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
                        {"features", QJsonArray{QJsonObject{{"name", "АБВГ.301111.004 Сварная"},
                                                            {"type", "Stock"},
                                                            {"file", "АБВГ.301111.004 Сварная.SLDASM"}}}}});
        Write(QStringLiteral("АБВГ.301111.001 СБ.SLDDRW"),
              {{"sheets",
                QJsonArray{SheetJson("Лист1", {ViewJson("АБВГ.301111.001-01 [Исп.=01][Лит.=О1]", first, "Рис. 2"),
                                               ViewJson("Вид2", first, "", "АБВГ.301111.001-01 [Исп.=01][Лит.=О1]"),
                                               ViewJson("АБВГ.301111.001 [Исп.=1]", base), ViewJson("Вал", shaft)}),
                           SheetJson("Лист2", {ViewJson("Повтор", first, "Рис. 3 Остальное см. рис. 2"),
                                               ViewJson("АБВГ.301111.001-02", second), ViewJson("Рама", welded)})}}});
    }

    QString base, first, second, welded;
};

TEST_F(ExecutionsTableTest, EveryBaseViewOfAnAssemblyIsOneExecution)
{
    Open(QStringLiteral("АБВГ.301111.005 Рама.SLDPRT"));
    // Opened last so that it is the active document, which the method works on.
    Open(QStringLiteral("АБВГ.301111.001 СБ.SLDDRW"));
    // The table starts with one row, which has to be used for the first execution and not left
    // blank above it.
    Table2D table(VarFieldCount, 1);
    QString sProjDir = QStringLiteral("x");
    tovrin.SP_VarDataFromAsseDraw(sProjDir, table, &panel, 0);

    const QString kg = CommonMCAD::MassText(0.5, true, true);
    // Seven views give four rows. The projected view and the plain shaft are skipped, and the
    // repeated view of -01 adds no row but changes the picture of the first one from 2 to 3; the
    // later "см. рис. 2" in its note is not taken. The base gets 00, as its code has no suffix, in
    // spite of the 1 in its view name.
    const struct {
        const char* sheet;
        const char* view;
        const char* pict;
        const char* code;
        const char* isp;
        const char* lite;
        const char* base;
        QString mass;
        QString path;
    } expected[] = {
        {"Лист1", "АБВГ.301111.001-01 [Исп.=01][Лит.=О1]", "3", "АБВГ.301111.001-01", "01", "О1", "АБВГ.301111.001", kg,
         first},
        {"Лист1", "АБВГ.301111.001 [Исп.=1]", "", "АБВГ.301111.001", "00", "", "АБВГ.301111.001", kg, base},
        {"Лист2", "АБВГ.301111.001-02", "", "АБВГ.301111.001-02", "02", "", "АБВГ.301111.001", "?", second},
        {"Лист2", "Рама", "", "Рама", "00", "", "АБВГ.301111.005", "?", welded},
    };
    // Fatal, because the loop uses the row number as an index into expected and more rows would
    // read past its end.
    ASSERT_EQ(table.RowCount(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype k = 0; k < table.RowCount(); ++k) {
        const auto& e = expected[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(table(VarSheet, k), QString::fromUtf8(e.sheet));
        EXPECT_EQ(table(VarView, k), QString::fromUtf8(e.view));
        EXPECT_EQ(table(VarPict, k), QString::fromUtf8(e.pict));
        EXPECT_EQ(table(VarCode, k), QString::fromUtf8(e.code));
        EXPECT_EQ(table(VarIsp, k), QString::fromUtf8(e.isp));
        EXPECT_EQ(table(VarLite, k), QString::fromUtf8(e.lite));
        EXPECT_EQ(table(VarBase, k), QString::fromUtf8(e.base));
        EXPECT_EQ(table(VarMass, k), e.mass);
        EXPECT_EQ(table(VarAssePath, k), e.path);
    }
    EXPECT_EQ(table(VarConfig, 0), QStringLiteral("Исп"));
    EXPECT_EQ(table(VarPartNumber, 0), QStringLiteral("АБВГ.301111.001"));
    EXPECT_EQ(table(VarDescription, 0), QStringLiteral("Изделие"));
    // The panel shows the index of each row as it is made, not of each view.
    EXPECT_EQ(panel.texts, (QStringList{"0", "1", "2", "3"}));
    // The assemblies were opened for their data only.
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ExecutionsTableTest, DrawingWanted)
{
    Open(QStringLiteral("АБВГ.301111.001 Изделие.SLDASM"));
    Table2D table(VarFieldCount, 1);
    QString sProjDir;
    tovrin.SP_VarDataFromAsseDraw(sProjDir, table, &panel, 0);
    // Equal to a fresh table: the method has to stop before it writes anything.
    EXPECT_EQ(table, Table2D(VarFieldCount, 1));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Должен быть активным сборочный чертеж") + VersionTail());
}

TEST_F(ExecutionsTableTest, ClientSbAssemblyViewIsNotAnExecution)
{
    // With this setting on, an assembly with СБ in its file name is passed over, though its view
    // is otherwise like that of the base.
    bClientSorvek = true;
    const QString sb = Write(QStringLiteral("АБВГ.301111.001 СБ Рама.SLDASM"),
                             {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}}});
    Write(QStringLiteral("Чертеж.SLDDRW"),
          {{"sheets", QJsonArray{SheetJson("Лист1", {ViewJson("Рама", sb), ViewJson("Б", base)})}}});
    Open(QStringLiteral("Чертеж.SLDDRW"));
    Table2D table(VarFieldCount, 1);
    QString sProjDir;
    tovrin.SP_VarDataFromAsseDraw(sProjDir, table, &panel, 0);
    // The skipped view comes first on the sheet, so a single row holding the base also shows that
    // it left no empty row behind.
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table(VarAssePath, 0), base);
}
