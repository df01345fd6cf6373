/*
 * Checks the start-up rules: which switch a command line selects, who counts as an administrator,
 * and where a designation and a name are taken from. Of several switches the one standing first in
 * the table wins, whatever their order on the command line. The administrator and designation
 * tests steer their functions through globals, so they set these first and reset them afterwards.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/StartTovrinAdmins.h"
#include "app/StartTovrinOboz.h"
#include "app/StartTovrinSwitches.h"

using namespace StartTovrin;

TEST(StartSwitches, FirstInTableOrderAnywhereInTheLineIgnoringCase)
{
    // A switch counts anywhere in the text, even inside a file name: both paths hold "-fr" in
    // "a-fr.txt" and open frmFrame.
    const struct {
        const char* line;
        const char* form; // nullptr: the launcher
    } cases[] = {
        {"-TT", "frmTT"},
        {"-ti -tt", "frmTT"},
        {"-ti", "frmTitle1"},
        {"D:\\Docs\\a-fr.txt", "frmFrame"},
        {"/home/u/a-fr.txt", "frmFrame"},
        {"-xyz", nullptr},
        {"", nullptr},
        {"-Misc -sc", "frmScaleSW"},
        {"-ft", "frmFindSW"},
        {"-pj", "frmProjSW"},
    };
    for (const auto& c : cases) {
        const StartSwitch* sw = FirstSwitch(QString::fromUtf8(c.line));
        if (!c.form) {
            EXPECT_EQ(sw, nullptr) << c.line;
            continue;
        }
        ASSERT_NE(sw, nullptr) << c.line;
        EXPECT_EQ(sw->sForm, c.form) << c.line;
        EXPECT_TRUE(sw->bShow) << c.line;
    }
    const StartSwitch* sp = FirstSwitch("-sp");
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->sForm, "frmSpec");
    EXPECT_FALSE(sp->bShow);
}

TEST(StartSwitches, BatchExportsInTheirPlacesOfTheTable)
{
    // Single switches show their kinds: "-pdf" 0, "-step" 1, "-dwg" 2. For "-step -jpg" the kind
    // is 4, so "-jpg" stands before "-step" in the table.
    const struct {
        const char* line;
        int kind; // -1: a window
    } cases[] = {
        {"-PDF", 0}, {"-ti -pdf", 0},   {"-pdf -fr", -1}, {"-dxf -dwg", 3},  {"-ft -dxf", -1},
        {"-dwg", 2}, {"-step -jpg", 4}, {"-step", 1},     {"-tt -step", -1}, {"-bom -dxf", -1},
    };
    for (const auto& c : cases) {
        const StartSwitch* sw = FirstSwitch(QString::fromUtf8(c.line));
        ASSERT_NE(sw, nullptr) << c.line;
        EXPECT_EQ(sw->nExport, c.kind) << c.line;
        EXPECT_EQ(sw->bBomTable, QByteArray(c.line).startsWith("-bom")) << c.line;
        // The form name is empty exactly when no window opens: for an export of kind 0 or higher,
        // or for "-bom", whose kind is -1.
        EXPECT_EQ(sw->sForm.isEmpty(), c.kind >= 0 || sw->bBomTable) << c.line;
    }
    // After "-ft", before "-dxf".
    EXPECT_EQ(FirstSwitch("-dxf -bom")->bBomTable, true);
    EXPECT_EQ(FirstSwitch("-bom -ft")->sForm, "frmFindSW");
}

TEST(StartSwitches, BatchLinesSkipTheInstanceTest)
{
    // Not the same set as the exports: "-dxf" and "-dwg" have an export kind but answer false
    // below, while the empty line answers true.
    for (const char* line : {"", "-pdf", "x -STEP", "-bom"})
        EXPECT_TRUE(IsBatchCommandLine(line)) << line;
    for (const char* line : {"-dxf", "-dwg", "-jpg", "-tt", "-xyz"})
        EXPECT_FALSE(IsBatchCommandLine(line)) << line;
    // The program path is dropped and the rest joined by blanks, so "a b" can no longer be told
    // from two arguments.
    EXPECT_EQ(CommandLineOf({"/opt/tovrin", "-ti", "a b"}), "-ti a b");
    EXPECT_EQ(CommandLineOf({"/opt/tovrin"}), "");
}

TEST(StartAdmins, ColumnByExecutableName)
{
    const struct {
        const char* exe;
        const char* column;
    } cases[] = {{"tovrin", "TOVRIN_ADMIN"},
                 {"Tovrin", "TOVRIN_ADMIN"},
                 {"QUOREL", "QUOREL_ADMIN"},
                 {"sultem", "SULTEM_ADMIN"},
                 {"tovrin2", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        sExeName = c.exe;
        EXPECT_EQ(Commun::AdminFieldName(), c.column) << c.exe;
    }
    ResetGlobals();
}

TEST(StartAdmins, UserAgainstTheList)
{
    // Blank entries alone give true for a user who is named nowhere; once one name is filled in,
    // the blanks count for nothing and the user must be among the names, in whatever case.
    const struct {
        QStringList admins;
        bool expected;
    } cases[] = {
        {{}, false}, // not read
        {{""}, true},
        {{"", ""}, true},
        {{"petrov"}, false},
        {{"IVANOV"}, true},
        {{"petrov", "Ivanov"}, true},
        {{"", "petrov"}, false},
    };
    sUserName = "ivanov";
    for (const auto& c : cases) {
        arrAdmins = c.admins;
        EXPECT_EQ(Commun::IsAdmin(), c.expected) << c.admins.join(",").toStdString();
    }
    ResetGlobals();
}

TEST(StartOboz, DesignationAndNameByMode)
{
    // Mode "0" splits compOboz, "1" takes it whole and uses the name passed in, "2" changes
    // neither string, "3" reads the file name without folder and extension. The text " ABC 123"
    // ends as the name under "0" but as the designation under "3".
    const struct {
        const char* mode;
        const char* ffn;
        const char* compOboz;
        const char* oboz;
        const char* naim;
    } cases[] = {
        {"0", "", "АБВГ.123456.001 Корпус  ", "АБВГ.123456.001", "Корпус"},
        {"0", "", " ABC 123", "", "ABC 123"},
        {"0", "", "АБВГ.123456.001", "АБВГ.123456.001", ""},
        {"1", "", "АБВГ.123456.001 x", "АБВГ.123456.001 x", "Корпус"},
        {"2", "", "АБВГ.123456.001 x", "keep", "keep too"},
        {"3", "/W/ ABC 123.SLDASM", "", "ABC 123", ""},
        {"3", "/W/АБВГ.123456.001 Корпус сварной.SLDPRT", "", "АБВГ.123456.001", "Корпус сварной"},
        {"3", "/W/NODOT", "", "NODOT", ""},
    };
    for (const auto& c : cases) {
        cfgObozNaimFrom = c.mode;
        // Start values that no other mode yields, so mode "2" shows that it wrote nothing and the
        // others that they overwrote both, if only with an empty string.
        QString sOboz = "keep", sNaim = "keep too";
        ObozNaimByMode(sOboz, sNaim, QString::fromUtf8(c.ffn), QString::fromUtf8(c.compOboz), "Корпус");
        EXPECT_EQ(sOboz, QString::fromUtf8(c.oboz)) << c.mode << " " << c.ffn << c.compOboz;
        EXPECT_EQ(sNaim, QString::fromUtf8(c.naim)) << c.mode << " " << c.ffn << c.compOboz;
    }
    ResetGlobals();
}
