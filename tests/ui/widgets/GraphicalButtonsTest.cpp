/*
 * Checks that the graphical check box and option buttons take clicks across their face, are drawn
 * differently while ticked, and report through the Events helpers. The page is shown before each
 * test so that clicks and grabs work on an exposed window.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/GraphicalButtons.h"

// The specification page's grouping button and its two sorting options.
class GraphicalButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = new GraphicalCheckBox(&page);
        group->setGeometry(10, 10, 25, 21);
        group->setIcon(QIcon(Swatch(Qt::darkBlue)));
        for (int i = 0; i < 2; ++i) {
            sortBy[i] = new GraphicalOptionButton(&page);
            sortBy[i]->setGeometry(50 + 30 * i, 10, 25, 21);
            sortBy[i]->setIcon(QIcon(Swatch(i == 0 ? Qt::darkGreen : Qt::darkRed)));
        }
        sortBy[0]->setChecked(true);
        page.resize(120, 40);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // Parent of the three buttons and owner of them, so the raw pointers below need no delete.
    QWidget page;
    GraphicalCheckBox* group = nullptr;
    GraphicalOptionButton* sortBy[2] = {};
};

TEST_F(GraphicalButtonsTest, ClicksOnTheFaceTickAndChooseAsTheEventRuleSays)
{
    QStringList seen;
    Events::OnClick(group, [&] { seen << QStringLiteral("group %1").arg(group->isChecked()); });
    Events::OnClickEach(sortBy, [&](int i) { seen << QStringLiteral("sort %1").arg(i); });
    const QImage up = group->grab().toImage();

    // Near the far corner of the 25 by 21 face, away from where a plain check box has its
    // indicator.
    QTest::mouseClick(group, Qt::LeftButton, Qt::NoModifier, QPoint(22, 18));
    EXPECT_TRUE(group->isChecked());
    EXPECT_NE(group->grab().toImage(), up) << "a ticked button is drawn down";
    group->setChecked(false);
    EXPECT_EQ(group->grab().toImage(), up);
    QTest::mouseClick(sortBy[1], Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // Clicking the option already chosen adds no event, while changes by setChecked do: hence
    // "group 0" and "sort 0" in the list. The option that loses its tick reports nothing.
    QTest::mouseClick(sortBy[1], Qt::LeftButton);
    sortBy[0]->setChecked(true);
    EXPECT_EQ(seen, (QStringList{"group 1", "group 0", "sort 1", "sort 0"}));
    EXPECT_FALSE(sortBy[1]->isChecked());
}
