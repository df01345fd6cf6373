#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "SectWindowFixture.h"
#include "app/Globals.h"
#include "database/clsHalvin.h"
#include "ui/widgets/FieldText.h"

using namespace SectUse;

// The name and remark boxes of the sections window as the user types in
// them.
class SectNamesRemarksTest : public SectWindowTest {
protected:
    // The caret of the box put after nChars characters, as a click there.
    static void PutCaret(QPlainTextEdit* box, int nChars)
    {
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(nChars);
        box->setTextCursor(cursor);
    }
};

TEST_F(SectNamesRemarksTest, ADocumentNameTakesNewLineBreaksButNotNewWords)
{
    frmSect* sect = Open(QStringLiteral("Документация"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    ClickEntry(sect->lstNaim, 0);
    ASSERT_EQ(FieldText(sect->txtNaim), QStringLiteral("Сборочный чертеж"));

    PutCaret(sect->txtNaim, 10);
    QTest::keyClick(sect->txtNaim, Qt::Key_Return);
    EXPECT_EQ(FieldText(sect->txtNaim), QStringLiteral("Сборочный\r\nчертеж"));
    EXPECT_EQ(sect->txtNaim->textCursor().position(), 10);
    EXPECT_EQ(oHalvin->StringWithBreak(QStringLiteral("Сборочный чертеж"), QStringLiteral("SP")),
              QStringLiteral("Сборочный\r\nчертеж"));

    // A letter brings back the stored name, not the layout just made.
    QTest::keyClick(sect->txtNaim, Qt::Key_A);
    EXPECT_EQ(FieldText(sect->txtNaim), QStringLiteral("Сборочный чертеж"));
    EXPECT_EQ(oHalvin->StringWithBreak(QStringLiteral("Сборочный чертеж"), QStringLiteral("SP")),
              QStringLiteral("Сборочный\r\nчертеж"));
}
