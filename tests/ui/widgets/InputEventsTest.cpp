#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/InputEvents.h"

TEST(InputEvents, ClicksInsideTextBoxesAndCombosAndKeysHeldBack)
{
    QWidget form;
    auto* multi = new QPlainTextEdit(&form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    auto* line = new QLineEdit(&form);
    QStringList seen;
    Events::OnDblClick(multi, [&] { seen << "multi dbl"; });
    Events::OnDblClick(combo, [&] { seen << "combo dbl"; });
    Events::OnMouseDown(line, [&](int nButton) { seen << QStringLiteral("down %1").arg(nButton); });
    Events::OnKeyPress(line, [&](int nKeyCode) { return nKeyCode == 'A'; });
    Events::OnKeyUp(combo, [&](int nKeyCode) { seen << QStringLiteral("up %1").arg(nKeyCode); });

    QTest::mouseDClick(multi->viewport(), Qt::LeftButton);
    QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
    QTest::mousePress(line, Qt::RightButton);
    QTest::keyClicks(line, QStringLiteral("ab"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"multi dbl", "combo dbl", "down 2", "up 13"}));
    EXPECT_EQ(line->text(), "b");
}
