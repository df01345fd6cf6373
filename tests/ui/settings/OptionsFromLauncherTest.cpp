#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "OptionsWindowFixture.h"
#include "QtPrinters.h"
#include "app/SpecTextHelpers.h"
#include "ui/FormCatalog.h"
#include "ui/launcher/frmSelect.h"

// The settings window opened from the launcher's "&Параметры...", played as a
// user over a page at a time, then the program's settings read as its next
// start reads them.
class OptionsFromLauncherTest : public frmOptionsTest {
protected:
    void SetUp() override
    {
        frmOptionsTest::SetUp();
        Forms::RegisterForms();
        Commun::AttrCatalogInit();
        Commun::GetSettingReg();
    }
};

TEST_F(OptionsFromLauncherTest, AppliedOnEveryPageReadByTheProgramAndAtTheNextStart)
{
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    ASSERT_TRUE(launcher);
    launcher->show();
    ASSERT_TRUE(cfgOnlyBaseFrames);
    ASSERT_TRUE(cfgObozRecognition);
    bool bDisabledAfterApply = false;
    WhenModal([&](QWidget* modal) {
        auto* w = qobject_cast<frmOptions*>(modal);
        ASSERT_TRUE(w);
        // Active, as a window the user types into: the offscreen platform
        // leaves its owner active.
        QApplication::setActiveWindow(w);
        ASSERT_EQ(QApplication::activeWindow(), w);
        ClickTab(w->tsOptions, 6);
        Retype(w->txtTovrinPath[2], QStringLiteral("/w/Стандарты"));
        ClickTab(w->tsOptions, 10);
        Click(w->chkOnlyBaseFrames);
        w->cboViewNameLang->setFocus();
        QTest::keyClick(w->cboViewNameLang, Qt::Key_Down);
        ClickTab(w->tsOptions, 3);
        Click(w->chkBox[8]);
        ClickTab(w->tsOptions, 1);
        Click(w->chkLoadTopMost);
        Click(w->cmdApply);
        bDisabledAfterApply = !w->cmdApply->isEnabled() && !w->cmdOK->isEnabled();
        Click(w->cmdCancel);
    });
    launcher->mnuSettOpt->trigger();

    EXPECT_TRUE(bDisabledAfterApply);
    EXPECT_TRUE(bChildWindowClosed);
    EXPECT_FALSE(cfgOnlyBaseFrames);
    EXPECT_EQ(cfgDrafStdFolder, "/w/Стандарты");
    EXPECT_FALSE(cfgObozRecognition);
    EXPECT_TRUE(cfgLoadTopMost);
    EXPECT_EQ(CommunQuorelKelumTovrin::ViewNamesList().first(), "A");

    // The next start reads every applied key back.
    const QString sProgramFolder = sAppPath;
    ResetGlobals();
    sExeName = QStringLiteral("tovrin");
    sAppPath = sProgramFolder;
    Commun::AttrCatalogInit();
    Commun::GetSettingReg();
    EXPECT_FALSE(cfgOnlyBaseFrames);
    EXPECT_EQ(cfgViewNameLanguage, "1");
    EXPECT_EQ(cfgDrafStdFolder, "/w/Стандарты");
    EXPECT_FALSE(cfgObozRecognition);
    EXPECT_TRUE(cfgLoadTopMost);
}
