/*
 * Writes the specification headings on a sheet, switches their language in the settings window and
 * checks that Apply rewrites them in place. The window is created directly and not through the
 * form catalogue, so the test calls Form_Load itself and owns the window. The global oQuorel has
 * to point at the fixture's workbook before that.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "LoadedForms.h"
#include "QtPrinters.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "attributes/AttrCatalog.h"
#include "excel/QuorelFixture.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/TabStrip.h"

// The settings window applied over a workbook whose current sheet is the
// editing sheet of a variant-A specification.
class OptionsApplyWorkbookTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        sExeName = QStringLiteral("tovrin");
        Settings::SetStoreFile(dir.filePath(QStringLiteral("tovrin.ini")));
        Commun::AttrCatalogInit();
        Commun::GetSettingReg();
        oQuorel = &quorel;
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the workbook it was working on.
        options.reset();
        UnloadForms();
        Settings::SetStoreFile(QString());
        QuorelTest::TearDown();
    }
    QStringList Heads() const
    {
        QStringList texts;
        for (int c = 1; c <= 7; ++c)
            texts.append(sheet->Cells(1, c).Value().ToString());
        return texts;
    }

    std::unique_ptr<frmOptions> options;
};

TEST_F(OptionsApplyWorkbookTest, EnglishHeadingsOnTheEditingSheetInTheProgramFont)
{
    quorel.Blank(cfgExcelFontName, false, sheet);
    quorel.ColumnsWidthAndHead_SPA(cfgExcelFontName, false);
    // The headings start in Russian, so English ones further down can only come from Apply.
    ASSERT_EQ(Heads().first(), "Формат");

    options = std::make_unique<frmOptions>();
    options->Form_Load();
    options->show();
    QTest::mouseClick(options->tsOptions, Qt::LeftButton, {}, options->tsOptions->tabRect(0).center());
    // Aims 6 pixels from the left edge, at the button's circle, and not at the centre of a
    // possibly much wider widget.
    QTest::mouseClick(options->optLangSp[1], Qt::LeftButton, {}, QPoint(6, options->optLangSp[1]->height() / 2));
    QTest::mouseClick(options->cmdApply, Qt::LeftButton);

    EXPECT_EQ(cfgLanguageSpec, "1");
    EXPECT_EQ(Heads(), QStringList({"Size", "Zone", "Item", "Designation", "Name", "Quant", "Remark"}));
    EXPECT_EQ(R("D1").Font().Name(), cfgExcelFontName);
    EXPECT_TRUE(messages.messages.isEmpty());
}
