#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ComponentRows.h"
#include "LoadWindowDemoFixture.h"
#include "UserTyping.h"
#include "app/SettingsLoader.h"
#include "app/widgets/FormRegistry.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/launcher/frmSelect.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"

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
    // The document opened in the CAD application, then the specification
    // loaded from the launcher through the load window.
    void LoadFromLauncher(const QString& sDocument)
    {
        OpenInProject(sDocument);
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        ASSERT_NE(launcher, nullptr);
        launcher->show();
        launcher->mnuSpec->trigger();
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(load->cmdLoad->isEnabled());
        load->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        spec = qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
        ASSERT_NE(spec, nullptr);
        ASSERT_TRUE(spec->isVisible());
        ASSERT_GT(spec->lvOccu->ItemCount(), 3);
    }
    // Each row of the component list: its tick and its texts.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 1; i <= spec->lvOccu->ItemCount(); ++i) {
            const ListItem* item = spec->lvOccu->Item(i);
            QStringList texts{item->Checked() ? QStringLiteral("+") : QStringLiteral("-")};
            for (int c = 0; c < spec->lvOccu->columnCount(); ++c)
                texts << item->SubItem(c);
            rows << texts.join(u'|');
        }
        return rows;
    }
    void ChooseEditData() const
    {
        ChooseFromMenuBar(spec->menuBar(),
                          {QStringLiteral("&Вид"), QStringLiteral("&Редактировать"), QStringLiteral("&База данных")});
    }

    frmSpec* spec = nullptr;
};

TEST_F(SpecDataListsDemo, ABoltAddedToTheStandardItemsIsOfferedForTheDemoBolt)
{
    ASSERT_NO_FATAL_FAILURE(LoadFromLauncher(kAssembly));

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

// Leaving the database-list view shows the components as the window holds
// them, the user's change not yet executed included, without reading the
// CAD documents again. TOVRIN_GRAB names a folder that receives the window
// after it left the view.
TEST_F(SpecDataListsDemo, LeavingTheDatabaseListsShowsTheComponentsHeldInTheWindowAgain)
{
    ASSERT_NO_FATAL_FAILURE(LoadFromLauncher(kBracketDrawing));
    ListItem* ticked = nullptr;
    for (int i = 1; i <= spec->lvOccu->ItemCount() && !ticked; ++i)
        if (spec->lvOccu->Item(i)->Checked())
            ticked = spec->lvOccu->Item(i);
    ASSERT_NE(ticked, nullptr);
    const QString sUnticked = ticked->SubItem(2);
    ClickListCheck(spec->lvOccu, ticked);
    const QStringList rows = Rows();
    const QString sCount = spec->sbOccu->Panel(QStringLiteral("rec"))->Text();
    ASSERT_FALSE(sCount.isEmpty());
    const auto isUnticked = [&] {
        const ListItem* row = RowNamed(spec->lvOccu, sUnticked);
        return row && !row->Checked();
    };
    ASSERT_TRUE(isUnticked());

    ChooseEditData();
    ASSERT_TRUE(spec->mnuViewEditData->isChecked());
    QTest::mouseClick(spec->optMate, Qt::LeftButton);
    ASSERT_GT(spec->lvOccu->ItemCount(), 0);
    EXPECT_EQ(spec->lvOccu->ColumnCaption(0), "Материалы");

    ChooseEditData();
    EXPECT_FALSE(spec->mnuViewEditData->isChecked());
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(spec->sbOccu->Panel(QStringLiteral("rec"))->Text(), sCount);
    EXPECT_TRUE(spec->sbOccu->Panel(QStringLiteral("rec"))->HasPicture());
    EXPECT_EQ(spec->lblOccu->text(), "  С о с т а в н ы е   ч а с т и");
    // The list draws itself again.
    EXPECT_TRUE(spec->lvOccu->updatesEnabled());
    ASSERT_NE(spec->lvOccu->SelectedItem(), nullptr);
    EXPECT_TRUE(isUnticked());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    if (const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB"); !sGrab.isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(spec->grab().save(sGrab + QStringLiteral("/spec-data-lists-left.png")));
    }
}
