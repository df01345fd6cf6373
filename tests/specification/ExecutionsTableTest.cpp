#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/ExecutionsTable.h"

namespace {

// The workbook is looked up by the base alone only for a number of zeros;
// "00.00" keeps its number, unlike the execution's own designation.
TEST(ExecutionsTable, LoadObozAppendsEveryNumberButZeros)
{
    struct Case {
        const char* isp;
        const char* oboz;
    };
    const Case cases[] = {
        {"", "АБВГ.301318.001"},      {"00", "АБВГ.301318.001"},          {"000", "АБВГ.301318.001"},
        {"01", "АБВГ.301318.001-01"}, {"00.00", "АБВГ.301318.001-00.00"}, {"101", "АБВГ.301318.001-101"},
    };
    for (const Case& c : cases) {
        Table2D arr = Spec::EmptyExecutions();
        arr(VarBase, 0) = QStringLiteral("АБВГ.301318.001");
        arr(VarIsp, 0) = QString::fromUtf8(c.isp);
        EXPECT_EQ(Spec::LoadOboz(arr), QString::fromUtf8(c.oboz)) << c.isp;
    }
}

TEST(ExecutionsTable, EmptyExecutionsIsOneExecutionOfEmptyFields)
{
    const Table2D arr = Spec::EmptyExecutions();
    ASSERT_EQ(arr.RowCount(), 1);
    ASSERT_EQ(arr.FieldCount(), 17);
    for (qsizetype f = 0; f < VarFieldCount; ++f)
        EXPECT_TRUE(arr(f, 0).isEmpty()) << f;
}

} // namespace
