/*
 * Loads the title-block window first, then opens the settings window over it, changes one setting
 * by keyboard and presses Apply. The tests then look at the store or the globals, and at the
 * widgets of the title window, which stayed open all the time. Both windows share the attribute
 * catalogue and the cfg globals, so setup prepares these before either window is loaded.
 */
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "LoadedForms.h"
#include "QtPrinters.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "attributes/AttrCatalog.h"
#include "ui/FormCatalog.h"
#include "ui/settings/frmOptions.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"

// The settings window applied while the title-block window is loaded; that
// window read back.
class OptionsApplyTitleWindowTest : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        ResetGlobals();
        sExeName = QStringLiteral("tovrin");
        sAppPath = PathOf(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        // Set before GetSettingReg below, so that the settings are read from the test's own ini
        // file.
        Settings::SetStoreFile(PathOf(QStringLiteral("tovrin.ini")));
        Forms::RegisterForms();
        Commun::AttrCatalogInit();
        Commun::GetSettingReg();
        title = qobject_cast<frmTitle1*>(Forms::Load(QStringLiteral("frmTitle1")));
        ASSERT_TRUE(title);
        title->show();
    }
    void TearDown() override
    {
        // The windows are unloaded while the store and the globals they were loaded with are still
        // in place.
        UnloadForms();
        Settings::SetStoreFile(QString());
        ResetGlobals();
        CadInstanceFixture::TearDown();
    }
    // The settings window open on the page «ОН».
    frmOptions* OpenOnTitlePage()
    {
        auto* options = qobject_cast<frmOptions*>(Forms::Load(QStringLiteral("frmOptions")));
        options->show();
        QTest::mouseClick(options->tsOptions, Qt::LeftButton, {}, options->tsOptions->tabRect(1).center());
        return options;
    }

    frmTitle1* title = nullptr;
};

TEST_F(OptionsApplyTitleWindowTest, UntickedRowHidesItsMarker)
{
    frmOptions* w = OpenOnTitlePage();
    w->lvTitle->setFocus();
    w->lvTitle->SetSelectedItem(w->lvTitle->Item(1));
    QTest::keyClick(w->lvTitle, Qt::Key_Space);
    // The key press changes only the window's working copy, so the row behind list item 1 is found
    // as the first one where that copy and the catalogue in effect differ. A result of -1 means
    // that the key changed nothing.
    int nRow = -1;
    for (int i = 0; i < nAttrCatalogRows && nRow < 0; ++i)
        if (w->arrAttrCatalogWork.Field(acfToDrawing, i) != arrAttrCatalog[acfToDrawing][i])
            nRow = i;
    ASSERT_GE(nRow, 0);
    // Without this check a marker that was hidden from the start would pass the test below.
    ASSERT_TRUE(title->picToParam[std::size_t(nRow)]->isVisibleTo(title));

    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("AttrubuteToDrawing%1").arg(nRow)), "0");
    EXPECT_FALSE(title->picToParam[std::size_t(nRow)]->isVisibleTo(title));
    EXPECT_FALSE(w->cmdApply->isEnabled());
}

TEST_F(OptionsApplyTitleWindowTest, ChangeSheetTakesTheAppliedValueOnlyForARealChange)
{
    struct IzmlCase {
        const char* izme;
        bool follows;
    } const cases[] = {{"2", true}, {"—", false}};
    for (const IzmlCase& c : cases) {
        SCOPED_TRACE(c.izme);
        // The first pass leaves "Все" here, so each pass starts again from "Зам." and Apply has a
        // new value to hand on.
        cfgIzmlValue = QStringLiteral("Зам.");
        // The field is shut without a drawing: the change number as a
        // drawing would bring it.
        title->txtIzme->setText(QString::fromUtf8(c.izme));
        const QString sBefore = title->txtIzml->text();

        frmOptions* w = OpenOnTitlePage();
        w->cboIzml->setFocus();
        QTest::keyClick(w->cboIzml, Qt::Key_Up);
        ASSERT_EQ(w->cboIzml->currentIndex(), 0);
        QTest::mouseClick(w->cmdApply, Qt::LeftButton);
        EXPECT_EQ(cfgIzmlValue, "Все");
        // The global changes in both passes. With "2" as the change number the sheet field follows
        // it, while with a dash it keeps the text it had before.
        EXPECT_EQ(title->txtIzml->text(), c.follows ? QStringLiteral("Все") : sBefore);
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    }
}
