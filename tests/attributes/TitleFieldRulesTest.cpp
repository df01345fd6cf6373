/*
 * Pins the rules behind the title block's form: looking up an item in a list, showing the paste
 * buttons, splitting clipboard text, swapping the document code in a designation, editing the
 * blank material and granting the right to one field. The functions work on the strings, flags and
 * caret positions passed in and need no window. Those that may decline say so through a false
 * result or an empty optional, and the tests check that a refusal differs from an empty answer.
 */
#include <gtest/gtest.h>

#include "attributes/TitleFieldRules.h"

using namespace TitleFields;

// Line breaks and runs of blanks count as one blank on comparison, so "АО\r\nВектор" is found as
// "АО Вектор". The whole entry has to match, and an empty text is not found even though the list
// holds an empty entry.
TEST(TitleFieldRules, ItemIsExistOnOneLineCaseIgnored)
{
    const QStringList firms{"ООО  Ромашка", "АО\r\nВектор", ""};
    EXPECT_TRUE(ItemIsExist(firms, "ооо ромашка"));
    EXPECT_TRUE(ItemIsExist(firms, "АО Вектор"));
    EXPECT_FALSE(ItemIsExist(firms, "АО"));
    EXPECT_FALSE(ItemIsExist(firms, ""));
    EXPECT_FALSE(ItemIsExist({}, "АО Вектор"));
}

// A button shows when its text differs from the fields, ignoring case; a bracketed change and a
// bracketed tail in the file name don't count as a difference. The properties tip exists for part
// drawings alone, where empty properties become (пусто) and still show the button. Specification
// mode hides the buttons but leaves the tips filled.
TEST(TitleFieldRules, PasteButtonsByFileNamePropertiesAndMode)
{
    struct Case {
        const char* key;
        QString oboz, naim, izme, file, props;
        bool spec, model;
        bool fileVisible, propsVisible;
        std::optional<QString> propsTip;
    } const cases[] = {
        {"file name with change and tail equals the fields", "АБВГ.741124.002", "Основание", "1",
         "АБВГ.741124.002(1) Основание [копия]", "", false, false, false, false, std::nullopt},
        {"file name compared ignoring case", "абвг.741124.002", "основание", "", "АБВГ.741124.002 Основание", "", false,
         false, false, false, std::nullopt},
        {"other name shows button 0", "АБВГ.741124.002", "Крышка", "", "АБВГ.741124.002 Основание", "", false, false,
         true, false, std::nullopt},
        {"part drawing: empty properties give (пусто)", "АБВГ.1", "Корпус", "", "АБВГ.1 Корпус", "", false, true, false,
         true, QString("(пусто)")},
        {"part drawing: properties equal", "АБВГ.1", "Корпус", "", "АБВГ.1 Корпус", "абвг.1 корпус", false, true, false,
         false, QString("абвг.1 корпус")},
        {"specification mode hides both", "АБВГ.1", "Корпус", "", "(пусто)", "", true, true, false, false,
         QString("(пусто)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PasteButtons b = PasteButtonsFor(c.oboz, c.naim, c.izme, c.file, c.props, c.spec, c.model);
        EXPECT_EQ(b.sFileTip, c.file);
        EXPECT_EQ(b.bFileVisible, c.fileVisible);
        EXPECT_EQ(b.bPropsVisible, c.propsVisible);
        EXPECT_EQ(b.sPropsTip, c.propsTip);
    }
}

// Five blanks are the separator: four don't split, and text that begins with the separator has no
// designation and is refused.
TEST(TitleFieldRules, ClipboardSplitAtFiveBlanks)
{
    QString sOboz = "old", sNaim = "old";
    EXPECT_TRUE(ClipboardObozNaim("АБВГ.1     Корпус  ", sOboz, sNaim));
    EXPECT_EQ(sOboz, "АБВГ.1");
    EXPECT_EQ(sNaim, "Корпус");
    for (const QString& s : {QString("АБВГ.1    Корпус"), QString("     Корпус"), QString()}) {
        SCOPED_TRACE(s.toStdString());
        // Refilled before each call, so the check below proves that a refusal leaves the caller's
        // designation alone.
        sOboz = sNaim = "old";
        EXPECT_FALSE(ClipboardObozNaim(s, sOboz, sNaim));
        EXPECT_EQ(sOboz, "old");
    }
}

// The new code replaces the one at the end or is appended if there is none, and a variant such as
// -01 survives the swap. An empty code leaves the designation as it was.
TEST(TitleFieldRules, DesignationTakesTheTypesCode)
{
    struct Case {
        QString oboz, code, expected;
    } const cases[] = {
        {"АБВГ.301318.001 СБ", "ВО", "АБВГ.301318.001 ВО"},     {"АБВГ.301318.001 СБ", "СБ", "АБВГ.301318.001 СБ"},
        {"АБВГ.301318.001", "СБ", "АБВГ.301318.001 СБ"},        {"АБВГ.301318.001 СБ", "", "АБВГ.301318.001 СБ"},
        {"АБВГ.301318.001-01 Э3", "#", "АБВГ.301318.001-01 #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.oboz + " / " + c.code).toStdString());
        EXPECT_EQ(ObozWithDocCode(c.oboz, c.code), c.expected);
    }
    // The extra blanks before and after the code are not part of it.
    EXPECT_EQ(DocCodeOfOboz("АБВГ.301318.001  СБ "), "СБ");
    EXPECT_EQ(DocCodeOfOboz("АБВГ.301318.001"), "");
}

// Enter turns a neighbouring blank into a line break, and Backspace or Delete turns a break back
// into a blank, so the wording can't change. In the first text the blank is at position 6; the
// two-character break that replaces it puts the caret at 8, whichever side of the blank it was on.
// Joining again leaves the caret after the blank, at 7. Other keys and places give no edit.
TEST(TitleFieldRules, BlankMaterialKeysMoveLineBreaksOnly)
{
    const QString one = "Загот. АБВГ.713161.004 Втулка";
    const QString two = "Загот.\r\nАБВГ.713161.004 Втулка";
    struct Case {
        const char* key;
        QString text;
        int caret, keyCode;
        std::optional<QString> text2;
        int caret2;
    } const cases[] = {
        {"Enter before a blank", one, 6, 13, two, 8},
        {"Enter after a blank", one, 7, 13, two, 8},
        {"Enter beside the second blank", two, 23, 13, "Загот.\r\nАБВГ.713161.004\r\nВтулка", 25},
        {"Enter between letters", one, 3, 13, std::nullopt, 0},
        {"Backspace after a break", two, 8, 8, one, 7},
        {"Backspace elsewhere", two, 9, 8, std::nullopt, 0},
        {"Delete before a break", two, 6, 46, one, 7},
        {"Delete elsewhere", one, 6, 46, std::nullopt, 0},
        {"a typed letter", one, 6, 65, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<MateKeyEdit> edit = BlankMateKey(c.text, c.caret, c.keyCode);
        // Both optionals must agree here, since the block below dereferences the expected text
        // once an edit exists.
        ASSERT_EQ(edit.has_value(), c.text2.has_value());
        if (edit) {
            EXPECT_EQ(edit->sText, *c.text2);
            EXPECT_EQ(edit->nCaret, c.caret2);
        }
    }
    // The word is recognised even when its letters are spaced out.
    EXPECT_TRUE(IsBlankMate("З а г о т. АБВГ.1"));
    EXPECT_FALSE(IsBlankMate("Сталь 45"));
}

// In client mode two conditions hold together: the login is in the comma-separated list, ignoring
// case and blanks, and the name in the field belongs to a worker. Typing a worker's name doesn't
// help an unlisted login. An empty login doesn't match the empty parts of a list such as ",".
// Outside client mode the field is open to any name.
TEST(TitleFieldRules, SuppTechRightsFromTheLoginNotTheField)
{
    const QStringList workers{"Иванов", "Петров"};
    struct Case {
        const char* key;
        bool client;
        QString logins, user, name;
        bool enabled;
    } const cases[] = {
        {"outside the client mode", false, "", "", "кто угодно", true},
        {"listed login and a worker", true, "ivanov, PETROV", "petrov", "Петров", true},
        {"listed login, not a worker", true, "ivanov,petrov", "petrov", "Сидоров", false},
        {"worker typed, login not listed", true, "ivanov", "petrov", "Иванов", false},
        {"empty list: nobody", true, "", "petrov", "Петров", false},
        {"empty login", true, ",", "", "Петров", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SuppTechEnabled(c.client, c.logins, c.user, c.name, workers), c.enabled);
    }
}
