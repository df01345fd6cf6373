/*
 * Checks that MultiLineTextBox reports keys, changes, caret and focus on the basis of text whose
 * line breaks are the two characters CR and LF, although the Qt document below counts a break as
 * one. The fixture puts the editor and a plain line edit into one active window, with the focus in
 * the editor. Tests then type or click as a user would and read the result through FieldText,
 * SelStart and SelLength or from the painted pixels.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "UserTyping.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/MultiLineTextBox.h"

// The point editor beside a find box that can take the focus from it.
class MultiLineTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is the parent of both widgets and deletes them, so the raw pointers need no
        // cleanup.
        box = new MultiLineTextBox(&window);
        box->setGeometry(0, 0, 300, 120);
        other = new QLineEdit(&window);
        other->setGeometry(0, 130, 300, 24);
        window.resize(300, 160);
        window.show();
        window.activateWindow();
        // Typed keys and focus changes depend on an active window, so the focus is set only after
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    QWidget window;
    MultiLineTextBox* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(MultiLineTextBoxTest, EnterIsSeenBeforeItsLineBreakAndReleasedAfterIt)
{
    SetFieldText(box, QStringLiteral("ab"));
    box->moveCursor(QTextCursor::End);
    QStringList seen;
    QObject::connect(box, &MultiLineTextBox::KeyPress, box,
                     [&](int& keyAscii) { seen << QStringLiteral("press %1 %2").arg(keyAscii).arg(FieldText(box)); });
    QObject::connect(box, &MultiLineTextBox::Change, box, [&] { seen << QStringLiteral("change"); });
    QObject::connect(box, &MultiLineTextBox::KeyUp, box, [&](int keyCode, int shift) {
        seen << QStringLiteral("up %1 %2 %3").arg(keyCode).arg(shift).arg(FieldText(box));
    });

    // KeyPress comes while the text is still "ab", then the break goes in and raises Change, and
    // KeyUp already sees "ab\r\n".
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"press 13 ab", "change", "up 13 0 ab\r\n"}));
}

TEST_F(MultiLineTextBoxTest, AKeyPressHandlerDropsOrChangesTheKey)
{
    QObject::connect(box, &MultiLineTextBox::KeyPress, box, [](int& keyAscii) {
        // The handler gets the character by reference. Setting it to 0 drops the key and any other
        // value replaces it, so typing "ёж" in quotes leaves еж.
        if (keyAscii == u'"')
            keyAscii = 0;
        else if (keyAscii == u'ё')
            keyAscii = u'е';
    });
    TypeText(QStringLiteral("\"ёж\""));
    EXPECT_EQ(FieldText(box), QStringLiteral("еж"));
}

TEST_F(MultiLineTextBoxTest, CaretAndSelectionCountALineBreakAsTwo)
{
    SetFieldText(box, QStringLiteral("АБВ\r\nГД"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Left);
    // АБВ takes offsets 0 to 2, CR and LF take 3 and 4, and Г is at 5, so the caret after Г is at
    // 6.
    EXPECT_EQ(box->SelStart(), 6) << "after Г";
    EXPECT_EQ(box->SelLength(), 0);
    // The caret goes from offset 6 up to offset 1, column 1 on both lines. SelStart gives the
    // lower end even though the selection was made backwards.
    QTest::keyClick(box, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(box->SelStart(), 1);
    EXPECT_EQ(box->SelLength(), 5);

    struct CaretCase {
        int selStart;
        int line, column;
    };
    // clang-format off
    const CaretCase cases[] = {
        {0, 0, 0}, {3, 0, 3}, {4, 0, 3}, {5, 1, 0}, {7, 1, 2}, {99, 1, 2}, {-1, 0, 0},
    };
    // clang-format on
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.selStart);
        box->SetSelStart(c.selStart);
        const QTextCursor cursor = box->textCursor();
        EXPECT_EQ(cursor.blockNumber(), c.line);
        EXPECT_EQ(cursor.positionInBlock(), c.column);
        EXPECT_FALSE(cursor.hasSelection());
    }

    box->SetSelStart(2);
    // Four characters from offset 2 are В, CR, LF and Г. Qt's cursor holds the break as one
    // paragraph separator, so its selected text has only three.
    box->SetSelLength(4);
    EXPECT_EQ(box->textCursor().selectedText(), QStringLiteral("В") + QChar::ParagraphSeparator + QStringLiteral("Г"));
    EXPECT_EQ(box->SelLength(), 4);
}

TEST_F(MultiLineTextBoxTest, LeavingReportsTheLossAndKeepsTheSelectionShown)
{
    SetFieldText(box, QStringLiteral("Пункт технических требований"));
    box->SetSelStart(0);
    box->SetSelLength(5);
    QSignalSpy lost(box, &MultiLineTextBox::LostFocus);
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(lost.count(), 1);

    // The colour of the active group is looked for, although the box has lost the focus: the
    // selection must not fade to an inactive shade.
    const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage shot = box->viewport()->grab().toImage();
    int marked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            marked += shot.pixelColor(x, y) == highlight;
    EXPECT_GT(marked, 50);
}
