#include <gtest/gtest.h>

#include "SectWindowFixture.h"
#include "app/Globals.h"

using namespace SectUse;
using namespace SpecLists;

// The order of the sections window's documents and their clearing; the
// fixture's specification holds «СБ» of every execution and «ПЗ» of
// execution "01".
class SectDocumentOrderTest : public SectWindowTest {
protected:
    // "id number" of every type in the database.
    QStringList Numbers() const
    {
        return Rows(QStringLiteral("SELECT TDOC_ID || ' ' || NUMB FROM TDOCS ORDER BY TDOC_ID;"));
    }
    static QStringList Codes(const Table2D& arr)
    {
        QStringList codes;
        for (qsizetype d = 0; d < arr.RowCount(); ++d)
            codes << arr(DokuCode, d);
        return codes;
    }
};

TEST_F(SectDocumentOrderTest, EskdOrderRenumbersTheTypesAndSortsTheDocuments)
{
    Table2D reversed(DokuFieldCount, 0);
    reversed.AppendRow(doku.Row(1));
    reversed.AppendRow(doku.Row(0));
    struct EskdCase {
        const char* what;
        Table2D arrDoku;
        QStringList codesAfter;
    };
    const EskdCase cases[] = {
        {"documents out of order", reversed, {"СБ", "ПЗ"}},
        {"no document", EmptyDoku(), {""}},
    };
    for (const EskdCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Sql(QStringLiteral("UPDATE TDOCS SET NUMB = CASE TDOC_ID WHEN 2 THEN '004' WHEN 3 THEN '003' "
                                       "WHEN 4 THEN '002' WHEN 5 THEN '001' ELSE '005' END;")));
        spec->SetArrDoku(c.arrDoku);
        frmSect* sect = Open(QStringLiteral("Документация"));
        ASSERT_NE(sect, nullptr);
        ASSERT_EQ(sect->lstNaim->List(0), QStringLiteral(" ПЗ\tПояснительная записка"));

        QTest::mouseClick(sect->cmdSequByESKD, Qt::LeftButton);
        EXPECT_EQ(Numbers(), QStringList({"2 000", "3 001", "4 002", "5 003", "6 005"}));
        EXPECT_EQ(Codes(sect->arrDoku), c.codesAfter);
        EXPECT_EQ(spec->arrDoku(), sect->arrDoku);
        EXPECT_EQ(sect->lstNaim->List(0), QStringLiteral(" СБ\tСборочный чертеж"));
        CloseByButton(sect);
    }
}

TEST_F(SectDocumentOrderTest, ClearingEmptiesTheDocumentsOnlyInTheDocumentsBranch)
{
    frmSect* sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    const Table2D before = sect->arrDoku;
    QTest::mouseClick(sect->cmdClear, Qt::LeftButton);
    EXPECT_EQ(sect->arrDoku, before);
    EXPECT_EQ(spec->arrDoku(), before);

    ClickNode(sect, QStringLiteral("Документация_Чертежи"));
    QTest::mouseClick(sect->cmdClear, Qt::LeftButton);
    EXPECT_EQ(sect->arrDoku, EmptyDoku());
    EXPECT_EQ(spec->arrDoku(), EmptyDoku());
    EXPECT_EQ(Entries(sect),
              QStringList({"[ ] СБ\tСборочный чертеж", "[ ] Э3\tСхема электрическая принципиальная",
                           "[ ] Г3\tСхема гидравлическая принципиальная", "[ ] ПЗ\tПояснительная записка"}));
}
