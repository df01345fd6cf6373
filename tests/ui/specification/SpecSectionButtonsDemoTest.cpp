#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "SpecLoadingFixture.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"

// The demo loaded as "&Загрузить" loads it, then designations no longer
// recognised; a component taken out of the specification and put back with
// the section buttons. TOVRIN_GRAB names a folder that receives the window with the
// bushing taken out.
class SpecSectionButtonsDemo : public SpecLoading {
protected:
    ListItem* RowNamed(const QString& sPart) const
    {
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            if (form->lvOccu->Item(i)->SubItem(2).contains(sPart))
                return form->lvOccu->Item(i);
        return nullptr;
    }
};

TEST_F(SpecSectionButtonsDemo, TheBushingTakenOutLeavesGridAAndComesBackAsADetail)
{
    form->LoadData(false);
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // Recognition switched off once the details have their sections.
    Settings::SaveSetting(QStringLiteral("ObozRecognition"), QStringLiteral("0"));
    cfgObozRecognition = false;
    form->mnuViewOccuDeta_Click();
    QApplication::processEvents();

    const QString sBushing = QStringLiteral("Втулка");
    ListItem* bushing = RowNamed(sBushing);
    ASSERT_NE(bushing, nullptr);
    const int nInGrid = GridARowsWith(sBushing);
    ASSERT_GT(nInGrid, 0);
    ClickListRow(form->lvOccu, bushing);
    ASSERT_TRUE(form->optDeta->isChecked());
    ASSERT_TRUE(form->optOthe->isEnabled());
    QTest::mouseClick(form->optOthe, Qt::LeftButton);
    EXPECT_EQ(GridARowsWith(sBushing), 0);
    bushing = RowNamed(sBushing);
    ASSERT_NE(bushing, nullptr);
    EXPECT_FALSE(bushing->Checked());
    EXPECT_EQ(bushing->SmallIcon(), "othe");
    EXPECT_EQ(form->lvOccu->SelectedItem(), bushing);
    EXPECT_TRUE(form->optOthe->isChecked());
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (arrOccu[i]->LineNew.contains(sBushing)) {
            EXPECT_TRUE(arrOccu[i]->LineNew.startsWith(u'—')) << i;
            EXPECT_EQ(arrOccu[i]->Sect(), "9") << i;
        }

    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        EXPECT_TRUE(form->grab().save(sGrabs + QStringLiteral("/spec-section-buttons.png")));
    }

    QTest::mouseClick(form->optDeta, Qt::LeftButton);
    EXPECT_EQ(GridARowsWith(sBushing), nInGrid);
    bushing = RowNamed(sBushing);
    ASSERT_NE(bushing, nullptr);
    EXPECT_TRUE(bushing->Checked());
    EXPECT_TRUE(form->optDeta->isChecked());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
