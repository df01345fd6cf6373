/*
 * Checks the Events helpers that attach handlers for clicks, keys and loss of focus to ordinary Qt
 * controls. The later tests turn on when an edit counts as ended: OnLostFocus must run before a
 * command that interrupts the typing, but not for the control's own button, its drop-down or its
 * destruction. Those tests wait for the form to be active, because focus changes reach only an
 * active window.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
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
    // Returning true holds the key back: typing "ab" gives codes 'A' and 'B', the first is
    // swallowed and the line ends up with "b".
    Events::OnKeyPress(line, [&](int nKeyCode) { return nKeyCode == 'A'; });
    Events::OnKeyUp(combo, [&](int nKeyCode) { seen << QStringLiteral("up %1").arg(nKeyCode); });

    // Real clicks land on the inner viewport or line edit, not on the outer control the handler
    // was attached to, so the events are sent there.
    QTest::mouseDClick(multi->viewport(), Qt::LeftButton);
    QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
    QTest::mousePress(line, Qt::RightButton);
    QTest::keyClicks(line, QStringLiteral("ab"));
    QTest::keyClick(combo, Qt::Key_Return);
    // Codes are not Qt's own values: the right button comes as 2 and Return as 13.
    EXPECT_EQ(seen, (QStringList{"multi dbl", "combo dbl", "down 2", "up 13"}));
    EXPECT_EQ(line->text(), "b");
    // Let go, or the next test's clicks come with the right button held.
    QTest::mouseRelease(line, Qt::RightButton);
}

// A command run while a value is still being typed sees the value ended
// first, whether or not the click takes the focus.
TEST(InputEvents, CommandsEndTheEditOfTheFocusedControlFirst)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    // Being a child of the box makes this its own button, and clicking it must not end the edit.
    auto* own = new QPushButton(QStringLiteral("▼"), box);
    own->setFocusPolicy(Qt::NoFocus);
    auto* tabOnly = new QPushButton(QStringLiteral("Ввод"), &form);
    // With TabFocus a mouse click does not take the focus, so the edit has to be ended by
    // something other than an ordinary focus change.
    tabOnly->setFocusPolicy(Qt::TabFocus);
    auto* other = new QLineEdit(&form);
    auto* bar = new QToolBar(&form);
    QAction* tool = bar->addAction(QStringLiteral("Инструмент"));
    auto* keyed = new QAction(&form);
    keyed->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    form.addAction(keyed);
    // Declared after the form so that it is destroyed first; otherwise the form would delete this
    // stack object as its child.
    QVBoxLayout layout(&form);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(tabOnly), static_cast<QWidget*>(other),
                       static_cast<QWidget*>(bar)})
        layout.addWidget(w);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QStringList seen;
    Events::OnLostFocus(box, [&] { seen << QStringLiteral("ended ") + box->text(); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(own), static_cast<QAbstractButton*>(tabOnly)})
        QObject::connect(b, &QAbstractButton::clicked, [&seen, b] { seen << b->text(); });
    QObject::connect(tool, &QAction::triggered, [&] { seen << QStringLiteral("tool"); });
    QObject::connect(keyed, &QAction::triggered, [&] { seen << QStringLiteral("keyed"); });

    struct Case {
        const char* name;
        std::function<void()> act;
        QStringList expected;
    } const cases[] = {
        {"button taking no focus", [&] { QTest::mouseClick(tabOnly, Qt::LeftButton); }, {"ended 1", "Ввод"}},
        {"tool button", [&] { QTest::mouseClick(bar->widgetForAction(tool), Qt::LeftButton); }, {"ended 1", "tool"}},
        {"shortcut", [&] { QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier); }, {"ended 1", "keyed"}},
        {"the control's own button", [&] { QTest::mouseClick(own, Qt::LeftButton); }, {"▼"}},
        {"another control", [&] { QTest::mouseClick(other, Qt::LeftButton); }, {"ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setFocus();
        box->clear();
        QTest::keyClick(box, Qt::Key_1);
        // Cleared after the typing, so the list holds just what the command caused, in order:
        // "ended 1" has to come before the command's own entry.
        seen.clear();
        c.act();
        EXPECT_EQ(seen, c.expected);
    }
}

// A box destroyed while it has the focus loses it without running its
// handler, which would work on a box that is gone.
TEST(InputEvents, ABoxDestroyedWithTheFocusEndsNoEdit)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    QVBoxLayout layout(&form);
    layout.addWidget(box);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int nEnded = 0;
    // Adds 1 if the box is still a QLineEdit and 100 if it is already partly destroyed, so a
    // failure shows at which point the handler ran.
    Events::OnLostFocus(box, [&] { nEnded += qobject_cast<QLineEdit*>(box) ? 1 : 100; });
    box->setFocus();
    // Without the focus the deletion would have nothing to lose and the test would prove nothing.
    ASSERT_TRUE(box->hasFocus());
    delete box;
    EXPECT_EQ(nEnded, 0);
}

// A combo's own drop-down takes the focus while it is open: the edit goes on.
TEST(InputEvents, OwnDropDownDoesNotEndTheEdit)
{
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("Петров"), QStringLiteral("Сидоров")});
    auto* other = new QLineEdit(&form);
    QVBoxLayout layout(&form);
    layout.addWidget(combo);
    layout.addWidget(other);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int nEnded = 0;
    Events::OnLostFocus(combo, [&] { ++nEnded; });
    combo->setFocus();
    combo->showPopup();
    QApplication::processEvents();
    // Makes sure the list really opened, or the zero below would mean nothing.
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(nEnded, 0);
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(nEnded, 0);
    // Focus going to a different control does end the edit, once for the whole time including the
    // drop-down.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(nEnded, 1);
}
