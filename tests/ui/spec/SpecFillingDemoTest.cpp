/*
 * Reads the demo drawing into the shared arrVar and arrOccu, gives the records their sections and
 * fills the window's grids from them. Each test calls LoadDemo first, then sets cfgVariantSpec
 * before creating the window: "0" is checked in fgSpec[0], "1" in fgSpec[1]. ShowFilled does the
 * filling, and the tests read captions and quantities back from the grid cells.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "RecordingKeyedStatus.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/clsFunc.h"
#include "cad/DemoProjectFixture.h"
#include "spec/OccuArray.h"
#include "spec/SpecLists.h"
#include "spec/SpecSections.h"
#include "ui/spec/frmSpec.h"
#include "ui/widgets/FlexGrid.h"

// The demo bracket assembly read from its drawing as the window loads it,
// then filled into the window's grids with default settings.
class SpecFillingDemo : public DemoProjectTest {
protected:
    void SetUp() override
    {
        DemoProjectTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // tested for here.
        if (HasFatalFailure())
            return;
        sExeName = QStringLiteral("tovrin");
        // The store is chosen before GetSettingReg, so the settings are read from this test's own
        // directory.
        Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
        Commun::GetSettingReg();
        const QString sDb = dir.path() + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(SchemaOf::BuildDatabase(sDb));
        halvin.ThisAppPath(dir.path());
        func.SetHalvin(&halvin);
        oHalvin = &halvin;
        oFunc = &func;
    }
    void TearDown() override
    {
        Settings::SetStoreFile(QString());
        DemoProjectTest::TearDown();
    }

    // The demo drawing read as the load reads it, the records given the
    // sections the load gives them: standard items, the tape as a material,
    // the others by their designations.
    void LoadDemo()
    {
        OpenDemoDrawing();
        arrVar = Table2D(VarFieldCount, 0);
        QString sProjDir;
        QString ffnAsseDoc;
        qsizetype vv = -1;
        tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
        // A failure here returns from LoadDemo alone; the tests check HasFatalFailure before they
        // use the arrays.
        ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
        ASSERT_GT(arrOccu.size(), 2);
        // Slot 0 is passed over, so the size above 2 required before guarantees at least two
        // records to sort.
        for (qsizetype i = 1; i < arrOccu.size(); ++i) {
            clsOccu& occu = *arrOccu[i];
            // The order decides: a line containing ГОСТ gets "4" even if it starts with Лента. For
            // the rest, the text before the first space is taken as the designation, so
            // "АБВГ.301318.001 Кронштейн" is looked up by "АБВГ.301318.001".
            const QString sect = occu.LineNew.contains(u"ГОСТ") ? QStringLiteral("4")
                                 : occu.LineNew.startsWith(u"Лента")
                                     ? QStringLiteral("6")
                                     : Spec::SectByOboz(occu.LineNew.section(u' ', 0, 0));
            occu.set_Sect(sect);
        }
    }

    // The window with both grids filled from the loaded records, shown.
    void ShowFilled(frmSpec& form)
    {
        form.SpecGridsSetup();
        form.SetArrDoku(SpecLists::EmptyDoku());
        form.SetArrKomt(SpecLists::EmptyKomt());
        form.SetArrNote(SpecLists::EmptyNote());
        form.resize(1300, 900);
        form.ControlsSize(0);
        form.show();
        form.FillingSpecAndOccu(true, QString(), false, false, 0);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    }

    // The schema as the tests' database fixture builds it.
    struct SchemaOf : DbFixture {
        using DbFixture::BuildDatabase;
    };

    clsHalvin halvin;
    // Declared after halvin, whose address it is given, so it is destroyed first.
    clsFunc func;
    RecordingKeyedStatus bar;
};

TEST_F(SpecFillingDemo, TheBracketAssemblyShowsInGridA)
{
    LoadDemo();
    if (HasFatalFailure())
        return;
    cfgVariantSpec = QStringLiteral("0");
    frmSpec form;
    ShowFilled(form);

    const FlexGrid* grid = form.fgSpec[0];
    QStringList names;
    int nItems = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        // Section captions and item names share column 4, so one list serves for finding the
        // captions; a match must be the whole cell.
        names << grid->TextMatrix(r, 4);
        nItems += grid->TextMatrix(r, 2).isEmpty() ? 0 : 1;
    }
    for (const char* caption : {"Детали", "Стандартные изделия", "Переменные данные для исполнений"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(caption))) << caption << "\n" << names.join(u'|').toStdString();
    EXPECT_GE(nItems, 4);

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        // Tall enough for every row.
        form.fgSpec[0]->resize(form.fgSpec[0]->width(), 1100);
        form.fgSpec[0]->grab().save(sShot);
    }
}

TEST_F(SpecFillingDemo, TheBracketAssemblyShowsInGridBWithItsTwoExecutions)
{
    LoadDemo();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(arrVar.RowCount(), 2);
    cfgVariantSpec = QStringLiteral("1");
    cfgViewCodes = true;
    frmSpec form;
    ShowFilled(form);

    const FlexGrid* grid = form.fgSpec[1];
    ASSERT_TRUE(grid->isVisible());
    // The two rows of arrVar appear as columns: "-" heads the first execution in column 5 and "01"
    // the second in column 6.
    EXPECT_EQ(grid->TextMatrix(1, 5), "-");
    EXPECT_EQ(grid->TextMatrix(1, 6), "01");
    EXPECT_EQ(grid->TextMatrix(1, 7), " ");
    EXPECT_EQ(grid->TextMatrix(0, 9), arrVar(VarBase, 0) + "-");
    QStringList names;
    int nQuantities = 0;
    // Starts below the heading rows. Column 6 is the one headed "01", so the count is of rows with
    // a quantity for that execution.
    for (int r = 6; r < grid->Rows(); ++r) {
        names << grid->TextMatrix(r, 4);
        nQuantities += grid->TextMatrix(r, 6).isEmpty() ? 0 : 1;
    }
    for (const char* caption : {"Детали", "Стандартные изделия"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(caption))) << caption << "\n" << names.join(u'|').toStdString();
    EXPECT_GE(nQuantities, 4);

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
        form.grab().save(sShot);
}
