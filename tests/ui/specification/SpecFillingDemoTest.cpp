/*
 * Runs a demo assembly through the specification window and checks what reaches the screen: grid
 * A, grid B with two executions, and wiring mode for the second execution. The assembly and the
 * settings are globals, so each test loads the data, sets the variant, constructs frmSpec, has it
 * filled and then reads cells back. The last test also lets the reading call the window through a
 * hand-off before it supplies the lists and fills the window directly.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/PathHelpers.h"
#include "ui/specification/SpecDemoFixture.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"

class SpecFillingDemo : public SpecDemoTest {};

TEST_F(SpecFillingDemo, TheBracketAssemblyShowsInGridA)
{
    LoadDemo();
    // A fatal assertion inside a helper ends just that helper, so the test must leave by itself
    // before it uses data that did not load.
    if (HasFatalFailure())
        return;
    // Set before the window is built and filled: "0" goes with grid A, fgSpec[0], and "1" in the
    // next test with grid B, fgSpec[1].
    cfgVariantSpec = QStringLiteral("0");
    frmSpec form;
    ShowFilled(form);

    const FlexGrid* grid = form.fgSpec[0];
    QStringList names;
    // Counts rows with text in column 2, the item number, so captions and blank rows add nothing.
    int nItems = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        names << grid->TextMatrix(r, 4);
        nItems += grid->TextMatrix(r, 2).isEmpty() ? 0 : 1;
    }
    for (const char* caption : {"Детали", "Стандартные изделия", "Переменные данные для исполнений"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(caption))) << caption << "\n" << names.join(u'|').toStdString();
    EXPECT_GE(nItems, 4);

    // Without the variable no picture is written. All three tests save to the path it names, so
    // after a full run the picture of the last test is the one that stays.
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
    // Row 1 heads the quantity columns: the base execution reads "-", the second "01", and column
    // 7, which has no execution, holds one blank rather than an empty string.
    EXPECT_EQ(grid->TextMatrix(1, 5), "-");
    EXPECT_EQ(grid->TextMatrix(1, 6), "01");
    EXPECT_EQ(grid->TextMatrix(1, 7), " ");
    EXPECT_EQ(grid->TextMatrix(0, 9), arrVar(VarBase, 0) + "-");
    QStringList names;
    int nQuantities = 0;
    // Starting below the heading matters for the count: column 6 already holds "01" in row 1 and
    // would pass for a quantity.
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

// The reading hands each execution to the window, which shows it; then the
// second execution's schematic is chosen for two of its components.
// TOVRIN_GRAB names a PNG file that receives the window in wiring mode.
TEST_F(SpecFillingDemo, TheReadingHandsOffEachExecutionAndWiringModeShows)
{
    const QString sProjDir = ReadExecutions();
    ASSERT_EQ(arrVar.RowCount(), 2);
    cfgVariantSpec = QStringLiteral("0");
    frmSpec form;
    form.SpecGridsSetup();
    form.DataEdit();
    form.SetProjDir(sProjDir);
    for (qsizetype v = 0; v < arrVar.RowCount(); ++v)
        form.tsVars->AddTab(arrVar(VarCode, v), v == 0 ? QStringLiteral("headsbor") : QStringLiteral("headsbordis"));
    form.resize(1500, 900);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, form.msFfnAsseDoc, form.mnVarIndex, false, false, false, &bar,
                                           form.ExecutionHandOff()));
    // The wait keeps the event loop running, which the timer needs in order to fire; it gives up
    // after two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Timer2->isActive(); }, 2000));
    // Index 1 is the second and last execution, so the window must show the later hand-off and not
    // the first.
    EXPECT_EQ(form.txtTopAsseFileName->text(), Commun::FileNameOfPath(arrVar(VarAssePath, 1)));
    SectionsAsLoaded();

    const QString sBase = arrVar(VarBase, 0);
    const QString sIsp = arrVar(VarIsp, 1);
    Table2D doku(SpecLists::DokuFieldCount, 0);
    doku.AppendRow({"2", "", sBase, "00", "СБ", "Сборочный чертеж", "Сборочный чертеж", "A3"});
    doku.AppendRow({"3", sIsp, sBase, sIsp, "Э3", "Схема электрическая принципиальная",
                    "Схема электрическая\r\nпринципиальная", "A3"});
    form.SetArrDoku(doku);
    form.SetArrKomt(SpecLists::EmptyKomt());
    form.SetArrNote(SpecLists::EmptyNote());
    int nMarked = 0;
    for (qsizetype i = 1; i < arrOccu.size() && nMarked < 2; ++i)
        if (arrOccu[i]->VarNumb == sIsp && arrOccu[i]->Sect() == QLatin1String("4")) {
            // Built from the same base, execution and "Э3" as the second document row above, with
            // "-" after the base and a blank before the code.
            arrOccu[i]->ObozForWiring = sBase + u'-' + sIsp + QStringLiteral(" Э3");
            ++nMarked;
        }
    // With fewer than two marked components the checks on ticks and on the wiring caption would
    // have nothing to rest on.
    ASSERT_EQ(nMarked, 2);
    form.FillingSpecAndOccu(true, QString(), false, false, 0);
    // The hand-off may have left either tab chosen.
    form.tsVars->SetSelectedItem(1);
    // Passing through the first tab makes this a change of selection whichever tab was chosen
    // before.
    form.tsVars->SetSelectedItem(2);
    ASSERT_EQ(form.cboForWiring->count(), 3);
    form.cboForWiring->setCurrentIndex(1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_TRUE(form.mbForWiring);

    int nTicked = 0;
    // List items are numbered from 1 up to and including the count, unlike the table rows below,
    // which start at 0.
    for (int i = 1; i <= form.lvOccu->ItemCount(); ++i)
        nTicked += form.lvOccu->Item(i)->Checked() ? 1 : 0;
    EXPECT_GE(nTicked, 1);
    bool bHead = false;
    for (qsizetype r = 0; r < form.arrSpB.RowCount(); ++r)
        bHead = bHead || form.arrSpB(r, SpecCol::Oboz) == QStringLiteral("Устанавливают при электромонтаже");
    EXPECT_TRUE(bHead);

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        // Lets pending layout and paint events run, so that the picture shows the window after the
        // switch to wiring mode.
        QApplication::processEvents();
        form.grab().save(sShot);
    }
}
