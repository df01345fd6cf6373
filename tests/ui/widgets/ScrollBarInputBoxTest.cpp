/*
 * Covers two input widgets: VScrollBar, whose Min may lie above its Max, and the modal InputBox.
 * The scroll bar tests move the limits, set values and click an arrow, then compare the value and
 * the number of Change signals. The input box blocks its caller, so an answerer built by Typing is
 * put in place first and acts as the user while the dialog is open. It notes what the dialog
 * showed in static fields, which the test reads after InputBox returns.
 */
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "UserTyping.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/VScrollBar.h"

// One bar before and after its limits move. A min above max makes a falling bar; expectedChanges
// counts only the signals raised by the two limit changes.
struct ScrollLimitsCase {
    const char* name;
    int min, max, value;
    int newMin, newMax;
    int expectedValue;
    int expectedChanges;
};

TEST(VScrollBarTest, ValueIsTakenIntoTheLimitsWhenOneMoves)
{
    // clang-format off
    const ScrollLimitsCase cases[] = {
        {"falling, the top comes down",  30, 0, 30,  10, 0,  10, 1},
        {"falling, value inside stays",  30, 0, 5,   10, 0,  5,  0},
        {"falling turns rising, kept",   30, 0, 30,  30, 60, 30, 0},
        {"falling turns rising, taken",  30, 0, 20,  30, 50, 30, 1},
        {"rising, the bottom comes up",  0, 100, 80, 0, 40,  40, 1},
        {"rising turns falling past it", 0, 100, 80, 60, 70, 70, 1},
    };
    // clang-format on
    for (const ScrollLimitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        VScrollBar bar;
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetValue(c.value);
        ASSERT_EQ(bar.Value(), c.value);
        // Attached after the starting values are in, so setting up the bar is not counted.
        QSignalSpy changes(&bar, &VScrollBar::Change);
        // Min moves before Max, and the value is fitted after each step. In the last case 80 fits
        // 60 to 100 and stays, then 60 to 70 takes it to 70 with one Change.
        bar.SetMin(c.newMin);
        bar.SetMax(c.newMax);
        EXPECT_EQ(bar.Value(), c.expectedValue);
        EXPECT_EQ(changes.count(), c.expectedChanges);
    }
}

// A bar that tells where its upper arrow is drawn.
class ArrowedScrollBar : public VScrollBar {
public:
    using VScrollBar::VScrollBar;
    QPoint UpperArrow()
    {
        // initStyleOption is protected, which is why a subclass is needed to ask the style for the
        // arrow's place.
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, this).center();
    }
};

TEST(VScrollBarTest, UpperArrowRaisesAFallingBarAndEveryChangeIsReported)
{
    QWidget window;
    auto* bar = new ArrowedScrollBar(&window);
    bar->setGeometry(10, 10, 17, 200);
    // Min above Max puts the high end at the top, so the upper arrow takes the value from 1 up to
    // 2.
    bar->SetMin(32767);
    bar->SetMax(1);
    bar->SetValue(1);
    window.resize(60, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changes(bar, &VScrollBar::Change);

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->UpperArrow());
    EXPECT_EQ(bar->Value(), 2);
    // 40000 is cut to 32767 and reported. Setting 32767 again changes nothing, so with the click
    // there are two signals in all.
    bar->SetValue(40000);
    EXPECT_EQ(bar->Value(), 32767);
    bar->SetValue(32767);
    EXPECT_EQ(changes.count(), 2);
}

// Answers the input box as a user: types over the default, then presses
// the button.
class InputBoxTest : public ::testing::Test {
protected:
    static InputBoxAnswerer Typing(const QString& sText, QDialogButtonBox::StandardButton button)
    {
        // The text and button are captured by value, because the answerer runs after Typing has
        // returned.
        return [sText, button](QInputDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            // The keys go to whatever has the focus, so without an active dialog nothing is typed
            // and the answer is a cancel.
            if (!QTest::qWaitForWindowActive(&dialog))
                return int(QDialog::Rejected);
            seenTitle = dialog.windowTitle();
            seenPrompt = dialog.labelText();
            seenDefault = dialog.findChild<QLineEdit*>()->text();
            const auto* buttons = dialog.findChild<QDialogButtonBox*>();
            seenButtons = {buttons->button(QDialogButtonBox::Ok)->text(),
                           buttons->button(QDialogButtonBox::Cancel)->text()};
            // Selecting the default first makes the typed text replace it instead of joining it.
            SelectAllText();
            TypeText(sText);
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
            return dialog.result();
        };
    }

    // Static because the answerer is made in a static method and has no fixture object; each
    // answered dialog overwrites them.
    static inline QString seenTitle, seenPrompt, seenDefault;
    static inline QStringList seenButtons;
};

TEST_F(InputBoxTest, GivesTheTypedTextOrNothingOnCancel)
{
    {
        InputBoxAnswering answering(Typing(QStringLiteral("Обозначение2"), QDialogButtonBox::Ok));
        EXPECT_EQ(InputBox(QStringLiteral("Имя свойства чертежа"), QStringLiteral("Введите имя\r\n\r\n\"Обозначение\""),
                           QStringLiteral("Обозначение")),
                  QStringLiteral("Обозначение2"));
        EXPECT_EQ(seenTitle, QStringLiteral("Имя свойства чертежа"));
        // The prompt's CR LF pairs reach the label as single line feeds.
        EXPECT_EQ(seenPrompt, QStringLiteral("Введите имя\n\n\"Обозначение\""));
        EXPECT_EQ(seenDefault, QStringLiteral("Обозначение"));
        // Russian whether or not Qt's own texts are.
        EXPECT_EQ(seenButtons, (QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")}));
    }
    // The text is typed before Cancel is pressed, so the empty result shows that neither it nor
    // the default "D" is returned.
    InputBoxAnswering answering(Typing(QStringLiteral("Что-то"), QDialogButtonBox::Cancel));
    EXPECT_EQ(InputBox(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("D")), QString());
}
