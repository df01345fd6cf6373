/*
 * Opens the sections window, clicks and types in it as a user would, and compares the boxes on
 * screen with the window's arrays and with the NAIMS and MASKS tables. An entry is clicked first,
 * because that fills the boxes. A name or remark is kept as one line with spaces, while its line
 * breaks are kept apart as a layout, which StringWithBreak finds by the one-line text and a kind
 * such as SP.
 */
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "SectWindowFixture.h"
#include "UserTyping.h"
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
        // The position counts a line break as one character, though FieldText gives it back as
        // two, \r\n. In "Комплект\r\nмонтажных частей" 8 is the end of the first line and 9 the
        // start of the second.
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(nChars);
        // textCursor() hands out a copy, so the move has no effect on the box until the cursor is
        // set back.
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

    // Nine letters and the space make 10, so the caret stands just before "чертеж". Return puts
    // the break in place of that space, and the caret is still at 10, now the start of the second
    // line.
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

TEST_F(SectNamesRemarksTest, AKitNameIsTidiedAsTypedAndStoredByChange)
{
    RecordingMessageSink sink;
    frmSect* sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    ClickEntry(sect->lstNaim, 0);
    const QString sStored = FieldText(sect->txtNaim);
    ASSERT_EQ(sStored, QStringLiteral("Комплект\r\nмонтажных частей"));

    // Emptied: the stored name comes back and there is nothing to change.
    sect->txtNaim->setFocus();
    SelectAllText();
    QTest::keyClick(sect->txtNaim, Qt::Key_Delete);
    EXPECT_EQ(FieldText(sect->txtNaim), sStored);
    EXPECT_FALSE(sect->cmdDB[0]->isEnabled());

    // The caret goes to the start of the second line. Of the two spaces typed after "новых" one is
    // left.
    PutCaret(sect->txtNaim, 9);
    TypeText(QStringLiteral("новых  "));
    EXPECT_EQ(FieldText(sect->txtNaim), QStringLiteral("Комплект\r\nновых монтажных частей"));
    EXPECT_TRUE(sect->cmdDB[0]->isEnabled());
    EXPECT_TRUE(sect->cmdDB[1]->isEnabled());

    // Name and layout are joined into one string, so the comparison after the refused click shows
    // a change in either.
    const QStringList naimsBefore = Rows(QStringLiteral("SELECT NAIM || '|' || SP FROM NAIMS ORDER BY NAIM;"));
    QTest::mouseClick(sect->cmdDB[1], Qt::LeftButton);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Запись не добавлена"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT NAIM || '|' || SP FROM NAIMS ORDER BY NAIM;")), naimsBefore);
    EXPECT_EQ(sect->arrKitList(3, 0), sStored);

    // The refused addition leaves the typed name in the box, so it can still be stored as a
    // change. NAIM gets a space where the box has a break, hence the one-line name in the query.
    QTest::mouseClick(sect->cmdDB[0], Qt::LeftButton);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM NAIMS WHERE NAIM = 'Комплект новых монтажных частей';")),
              QStringList({"1"}));
    EXPECT_TRUE(sect->lstNaim->List(0).endsWith(QStringLiteral(" Комплект новых монтажных частей")))
        << sect->lstNaim->List(0).toStdString();
    for (const QPushButton* button : sect->cmdDB)
        EXPECT_FALSE(button->isEnabled());

    // A name the table holds: its breaks change, no second record.
    ClickEntry(sect->lstNaim, 1);
    ClickEntry(sect->lstNaim, 0);
    // Eight letters, the break, five letters and the space make 15, just before "монтажных".
    PutCaret(sect->txtNaim, 15);
    QTest::keyClick(sect->txtNaim, Qt::Key_Return);
    ASSERT_EQ(FieldText(sect->txtNaim), QStringLiteral("Комплект\r\nновых\r\nмонтажных частей"));
    QTest::mouseClick(sect->cmdDB[0], Qt::LeftButton);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM NAIMS WHERE NAIM = 'Комплект новых монтажных частей';")),
              QStringList({"1"}));
    EXPECT_EQ(sect->arrKitList(3, 0), QStringLiteral("Комплект\r\nновых\r\nмонтажных частей"));
    EXPECT_EQ(oHalvin->StringWithBreak(QStringLiteral("Комплект новых монтажных частей"), QStringLiteral("SP")),
              QStringLiteral("Комплект\r\nновых\r\nмонтажных частей"));
}

TEST_F(SectNamesRemarksTest, ARemarkGoesIntoTheTickedDocumentAndItsLayoutIntoTheMasks)
{
    // The setting goes back however the test ends.
    struct VariantSpecKept {
        QString sKept = cfgVariantSpec;
        // A failed ASSERT returns from the test at once, past any line at its end, but the
        // destructor still runs.
        ~VariantSpecKept() { cfgVariantSpec = sKept; }
    } variantKept;
    struct RemarkCase {
        const char* format;
        const char* variant;
        const char* kind;
        // The one-line text the layout is looked up by, then the layout expected for it.
        QString sMasked;
        QString sLaidOut;
    };
    // The second case changes both the formats and the setting. The formats, led by "*)", are then
    // part of the key, and the remark starts on its own line below them.
    const RemarkCase cases[] = {
        {"A4", "0", "SP_PRMA", "Для справок", "Для\r\nсправок"},
        {"A4, A3", "1", "SP_PRMB", "*) A4, A3 Для справок", "*) A4, A3\r\nДля\r\nсправок"},
    };
    for (const RemarkCase& c : cases) {
        SCOPED_TRACE(c.format);
        cfgVariantSpec = QString::fromUtf8(c.variant);
        // The format is changed in a copy, so the next case starts from the same doku. The array
        // is handed over before the window opens.
        Table2D arr = doku;
        arr(SpecLists::DokuFormat, 0) = QString::fromUtf8(c.format);
        spec->SetArrDoku(arr);
        frmSect* sect = Open(QStringLiteral("Документация"));
        ASSERT_NE(sect, nullptr);
        Activate(sect);
        ClickEntry(sect->lstNaim, 0);
        sect->txtPrim->setFocus();
        // The second space before the break and the one at the end are there to be dropped.
        TypeText(QStringLiteral("Для  "));
        QTest::keyClick(sect->txtPrim, Qt::Key_Return);
        TypeText(QStringLiteral("справок "));
        sect->lstNaim->setFocus();
        EXPECT_EQ(FieldText(sect->txtPrim), QStringLiteral("Для\r\nсправок"));
        // The record holds a space where the box has a break; the layout is looked up separately
        // below.
        EXPECT_EQ(sect->arrDoku(SpecLists::DokuPrim, 0), QStringLiteral("Для справок"));
        EXPECT_EQ(spec->arrDoku(), sect->arrDoku);
        EXPECT_EQ(oHalvin->StringWithBreak(c.sMasked, QString::fromUtf8(c.kind)), c.sLaidOut);
        CloseByButton(sect);
    }
}

TEST_F(SectNamesRemarksTest, ARemarkOfAnUntickedEntryIsStoredNowhere)
{
    frmSect* sect = Open(QStringLiteral("Документация"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    const QStringList masksBefore = Rows(QStringLiteral("SELECT COUNT(*) FROM MASKS;"));
    const Table2D before = sect->arrDoku;
    // A click makes the entry current without ticking it, which the assertion below makes sure of.
    ClickEntry(sect->lstNaim, 1);
    ASSERT_FALSE(sect->lstNaim->Selected(1));
    sect->txtPrim->setFocus();
    TypeText(QStringLiteral("Для справок"));
    sect->lstNaim->setFocus();
    EXPECT_EQ(sect->arrDoku, before);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MASKS;")), masksBefore);
}
