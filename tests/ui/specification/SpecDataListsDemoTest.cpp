#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "LoadWindowDemoFixture.h"
#include "UserTyping.h"
#include "app/SettingsLoader.h"
#include "app/widgets/FormRegistry.h"
#include "ui/launcher/frmSelect.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"

// The demo specification loaded from the launcher; its database edited in
// the database-list view. TOVRIN_GRAB names a folder that receives the
// window showing the standard items with the new bolt chosen.
class SpecDataListsDemo : public LoadWindowDemo {
protected:
    void SetUp() override
    {
        LoadWindowDemo::SetUp();
        // The settings as the program loads them at its start.
        Commun::GetSettingReg();
    }
    void TearDown() override
    {
        UnloadForms();
        LoadWindowDemo::TearDown();
    }

    static void Choose(ListView* list, ListItem* item)
    {
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
};

TEST_F(SpecDataListsDemo, ABoltAddedToTheStandardItemsIsOfferedForTheDemoBolt)
{
    OpenInProject(kAssembly);
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    ASSERT_NE(launcher, nullptr);
    launcher->show();
    launcher->mnuSpec->trigger();
    auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->cmdLoad->isEnabled());
    load->cmdLoad->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* spec = qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
    ASSERT_NE(spec, nullptr);
    ASSERT_TRUE(spec->isVisible());
    ASSERT_GT(spec->lvOccu->ItemCount(), 3);

    spec->mnuViewEditData->trigger();
    QTest::mouseClick(spec->optStan, Qt::LeftButton);
    const QString sNewBolt = QStringLiteral("Болт М12-6gx40.58.019 ГОСТ 7798-70");
    TypeLines(spec->txtNaim, {sNewBolt});
    QTest::mouseClick(spec->cmdDataAdd, Qt::LeftButton);
    ASSERT_NE(spec->lvOccu->SelectedItem(), nullptr);
    EXPECT_EQ(spec->lvOccu->SelectedItem()->Text(), sNewBolt);
    EXPECT_EQ(spec->lvOccu->SelectedItem()->SubItem(1), "Болт");
    EXPECT_EQ(spec->lvOccu->SelectedItem()->SubItem(2), "ГОСТ 7798-70");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    if (const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB"); !sGrab.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(spec->grab().save(sGrab + QStringLiteral("/spec-data-lists.png")));
    }

    // Back in the component view, read again.
    spec->mnuViewEditData->trigger();
    spec->mnuViewRefresh->trigger();
    ListItem* bolt = nullptr;
    for (int i = 1; i <= spec->lvOccu->ItemCount() && !bolt; ++i)
        if (spec->lvOccu->Item(i)->SubItem(2).startsWith(QStringLiteral("Болт")))
            bolt = spec->lvOccu->Item(i);
    Choose(spec->lvOccu, bolt);
    QStringList offered;
    for (int i = 0; i < spec->imcNaim->count(); ++i)
        offered << spec->imcNaim->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Болт М8-6gx25.58.019 ГОСТ 7798-70", "Болт М10-6gx30.58.019 ГОСТ 7798-70",
                                    "Болт М12-6gx40.58.019 ГОСТ 7798-70"}));
}
