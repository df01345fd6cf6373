/*
 * Exercises the specification record: values its getters derive from stored fields, copying
 * between two records of an array, and the name taken from its line. Most tests set fields on a
 * fresh record and read the derived value back. Section codes also depend on the global
 * bClientDalvo, so the test that changes it runs in a fixture that resets the globals.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/OccuArray.h"

TEST(clsOccu, NewRecordIsEmpty)
{
    const clsOccu r;
    EXPECT_TRUE(r.LineNew.isEmpty());
    EXPECT_EQ(r.Sect(), "");
    EXPECT_EQ(r.OccuNumber, 0);
    EXPECT_FALSE(r.ThisVirtComp);
    // The list holds one empty path rather than none, so a loop over it runs once even for a new
    // record.
    EXPECT_EQ(r.FinishedPaths(), QStringList({""}));
    EXPECT_TRUE(r.IncludedInBOM());
}

TEST(clsOccu, LoadedValuesAlsoSetTheCurrentOnes)
{
    clsOccu r;
    r.set_OccuNumberOld(7);
    r.set_PoziOld("12");
    r.set_PoziAsPrevOld("1");
    r.set_SubstitutePathOld("/p/sub.SLDPRT");
    // Changing the current values after loading must leave the loaded ones alone: OccuNumberOld()
    // stays 7 though OccuNumber becomes 3.
    r.OccuNumber = 3;
    r.CompPozi = "4";
    EXPECT_EQ(r.OccuNumberOld(), 7);
    EXPECT_EQ(r.PoziOld(), "12");
    EXPECT_EQ(r.PoziAsPrev, "1");
    EXPECT_EQ(r.SubstitutePath, "/p/sub.SLDPRT");
    EXPECT_EQ(r.SubstitutePathOld(), "/p/sub.SLDPRT");

    r.LineNew = "—АБВГ.123456.001 Корпус";
    // Only a leading dash takes the record out of the BOM; the dash before "1" in the next line
    // does not.
    EXPECT_FALSE(r.IncludedInBOM());
    r.LineNew = "АБВГ.123456.001 Корпус—1";
    EXPECT_TRUE(r.IncludedInBOM());
    EXPECT_FALSE(r.ForWiring());
    r.ObozForWiring = "АБВГ.123456.001Э4";
    EXPECT_TRUE(r.ForWiring());
    r.RefDes = "R12*, R13";
    EXPECT_EQ(r.RefDesChar(), "R");
}

// Resets the globals after each test, also after a failed one, so that bClientDalvo does not leak
// into tests that expect the plain section code.
class OccuSect : public ::testing::Test {
protected:
    void TearDown() override { ResetGlobals(); }
};

TEST_F(OccuSect, DalvoKeepsOnlyLibraryItems)
{
    struct Case {
        bool bDalvo;
        QString code;
        QString path;
        QString expected;
    };
    // With the flag set, codes 4 and 5 turn into 9 when the file lies outside the library folders.
    // Code 3 is left alone, and so is a record without a path. The two library paths differ in
    // letter case, and both must match.
    const Case cases[] = {
        {false, "4", "/work/parts/bolt.SLDPRT", "4"},
        {true, "4", "w:/разработка/_libr/3d/bolt.SLDPRT", "4"},
        {true, "5", "W:/РАЗРАБОТКА/_Content Center Files/nut.SLDPRT", "5"},
        {true, "4", "/work/parts/bolt.SLDPRT", "9"},
        {true, "5", "/work/parts/motor.SLDASM", "9"},
        {true, "3", "/work/parts/plate.SLDPRT", "3"},
        {true, "4", "", "4"},
    };
    for (const Case& c : cases) {
        bClientDalvo = c.bDalvo;
        clsOccu r;
        r.set_Sect(c.code);
        // The path is set after the code, so Sect() has to judge the path when it is read, not
        // when the code is stored.
        r.FullFileName = c.path;
        EXPECT_EQ(r.Sect(), c.expected) << c.code.toStdString() << " " << c.path.toStdString();
    }
}

TEST(clsOccu, SectNames)
{
    // Code 9 has no name, just like an empty or unknown code.
    const std::pair<QString, QString> cases[] = {
        {"0", "Документация"},
        {"2", "Сборочные единицы"},
        {"6", "Материалы"},
        {"8", "Другие"},
        {"9", ""},
        {"", ""},
        {"x", ""},
        {"10", ""},
    };
    for (const auto& [code, name] : cases) {
        clsOccu r;
        r.set_Sect(code);
        EXPECT_EQ(r.SectName(), name) << code.toStdString();
    }
}

TEST(clsOccu, SizesLoseTrailingZerosAndTakeCyrillicUnits)
{
    // Zeros go only after a decimal point or comma, so "100 m" keeps its zeros while "20.0 cm"
    // becomes "20 см". A separator left at the end goes too, and when no digits remain, as in ".0
    // mm", the unit is dropped as well.
    const std::pair<QString, QString> cases[] = {
        {"12.500 mm", "12.5 мм"},
        {"20.0 cm", "20 см"},
        {"3,50", "3,5"},
        {"100 m", "100 м"},
        {"1200.000 mm", "1200 мм"},
        {"2 dm", "2 дм"},
        {".0", ""},
        {".0 mm", ""},
        {"5,", "5"},
        {"5.", "5"},
        {"5,0", "5"},
        {"50", "50"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        clsOccu r;
        r.set_Lenght(in);
        r.set_Width(in);
        r.set_Height(in);
        EXPECT_EQ(r.Lenght(), out) << in.toStdString();
        EXPECT_EQ(r.Width(), out);
        EXPECT_EQ(r.Height(), out);
    }
}

TEST(clsOccu, QualifierForSortIsTenCharacters)
{
    struct Case {
        QString line;
        QString varNumb;
        QString key;
    };
    // The key has VarNumb at the left and the text after the colon at the right, with spaces
    // between: "01", six spaces and "25" make ten. Without a colon the right part is blank.
    // Anything longer is cut to the first ten characters, so a twelve-character VarNumb pushes the
    // "7" out.
    const Case cases[] = {
        {"АБВГ.123456.001 Корпус: 25", "01", "01      25"},
        {"АБВГ.123456.001 Корпус:", "01", "01        "},
        {"Корпус", "", "          "},
        {"Корпус:abcdefghijkl", "", "abcdefghij"},
        {"Корпус:7", "00.00", "00.00    7"},
        {"Корпус:7", "123456789012", "1234567890"},
    };
    for (const Case& c : cases) {
        clsOccu r;
        r.LineNew = c.line;
        r.VarNumb = c.varNumb;
        EXPECT_EQ(r.QualifierForSort(), c.key) << c.line.toStdString();
    }
}

TEST(clsOccu, QuantityFallsBackToMass)
{
    clsOccu r;
    r.Mass = "1,2";
    // Mass stands in only while no quantity is stored; a stored one wins even though Mass is still
    // set.
    EXPECT_EQ(r.Quantity(), "1,2");
    r.set_Quantity("0,5 м");
    EXPECT_EQ(r.Quantity(), "0,5 м");
}

TEST(OccuCopy, CopiesTheTwentyValuesThroughTheProperties)
{
    // Record 1 is the target and record 2 the source.
    OccuArray arr{std::make_shared<clsOccu>(), std::make_shared<clsOccu>(), std::make_shared<clsOccu>()};
    clsOccu& s = *arr[2];
    s.DrawPath = "/d/a.SLDDRW";
    s.DrawSize = "A3";
    s.DrawOboz = "АБВГ.1";
    s.DrawPrim = "п";
    s.ObozNew = "ОН";
    s.ObozOld = "ОС";
    s.SnumNew = "СН";
    s.SnumOld = "СС";
    s.DescNew = "НН";
    s.DescOld = "НС";
    s.Material = "Сталь";
    s.Pieces = "2";
    s.Mass = "1,2";
    s.Density = "7.85";
    s.set_Lenght("10 mm");
    s.set_Width("20 mm");
    s.set_Height("30 mm");
    s.Area = "1 м^2";
    s.Volume = "2 м^3";
    // The line and the section are filled in only to show that the copy leaves them out; the
    // target's must still be empty at the end.
    s.LineNew = "not copied";
    s.set_Sect("3");

    ASSERT_TRUE(CommonMCAD::OccuCopy(arr, 1, 2));
    const clsOccu& t = *arr[1];
    EXPECT_EQ(t.DrawPath, s.DrawPath);
    EXPECT_EQ(t.DrawSize, "A3");
    EXPECT_EQ(t.DrawOboz, "АБВГ.1");
    EXPECT_EQ(t.DrawPrim, "п");
    EXPECT_EQ(QStringList({t.ObozNew, t.ObozOld, t.SnumNew, t.SnumOld, t.DescNew, t.DescOld}),
              QStringList({"ОН", "ОС", "СН", "СС", "НН", "НС"}));
    EXPECT_EQ(QStringList({t.Material, t.Pieces, t.Mass, t.Density, t.Area, t.Volume}),
              QStringList({"Сталь", "2", "1,2", "7.85", "1 м^2", "2 м^3"}));
    // The source stores no quantity; its getter gives the mass, which the
    // target now stores.
    arr[1]->Mass.clear();
    EXPECT_EQ(t.Quantity(), "1,2");
    // The source getters already give Cyrillic units, and passing these through the target's
    // setters must not alter them again.
    EXPECT_EQ(QStringList({t.Lenght(), t.Width(), t.Height()}), QStringList({"10 мм", "20 мм", "30 мм"}));
    EXPECT_TRUE(t.LineNew.isEmpty());
    EXPECT_EQ(t.Sect(), "");

    // Index 3 is past the end of the three records, and a null source record is refused in the
    // same way: the call returns false.
    EXPECT_FALSE(CommonMCAD::OccuCopy(arr, 1, 3));
    arr[2].reset();
    EXPECT_FALSE(CommonMCAD::OccuCopy(arr, 1, 2));
}

// The name is kept between calls: each change of the line, also one back to
// an earlier text or from an empty to a null one, and a copy changed after
// it was taken, must give the name of the line as it is now.
TEST(clsOccu, SpecNameFollowsTheLine)
{
    clsOccu r;
    // A null line gives a null name and an empty line an empty one, so a kept name must tell the
    // two apart.
    EXPECT_TRUE(OccuSpecName(r).isNull());
    r.LineNew = "";
    EXPECT_FALSE(OccuSpecName(r).isNull());
    EXPECT_TRUE(OccuSpecName(r).isEmpty());
    r.LineNew = "АБВГ.123456.001 Корпус [Покр. 1]:02";
    EXPECT_EQ(OccuSpecName(r), "АБВГ.123456.001 Корпус");
    // The leading "СБ" is dropped, double spaces become one and the spaces around the hyphen go.
    r.LineNew = "СБ АБВГ.123456.002  Крышка  -  левая";
    EXPECT_EQ(OccuSpecName(r), "АБВГ.123456.002 Крышка-левая");
    clsOccu copy = r;
    // The added bracketed part is not in the name, so the result equals the one before the change.
    copy.LineNew += " (Заготовка для АБВГ.1)";
    EXPECT_EQ(OccuSpecName(copy), "АБВГ.123456.002 Крышка-левая");
    copy.LineNew = "Винт М4 {ГОСТ 1}";
    EXPECT_EQ(OccuSpecName(copy), "Винт М4");
    // Changing the copy must not reach the name kept by the original.
    EXPECT_EQ(OccuSpecName(r), "АБВГ.123456.002 Крышка-левая");
    r.LineNew = "АБВГ.123456.001 Корпус [Покр. 1]:02";
    EXPECT_EQ(OccuSpecName(r), "АБВГ.123456.001 Корпус");
    r.LineNew = QString();
    EXPECT_TRUE(OccuSpecName(r).isNull());
}
