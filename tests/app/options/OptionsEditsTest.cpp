/*
 * Checks how OptionsEdits decides that a new value differs from the one in effect, and the
 * OptionsDesign functions that turn option values into preview keys, control states, font lists
 * and titles. A setter of OptionsEdits takes the key, the new value and the current one; it keeps
 * the new value as pending and flags the key if the two differ by the rule of that kind. The tests
 * share no state: each edits test builds its own object, and the design functions are called with
 * plain values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "QtPrinters.h"
#include "app/options/OptionsDesignRules.h"
#include "app/options/OptionsEdits.h"

// Texts differ by case alone, so "абвг" against "АБВГ" is a change, while folders ignore case,
// Cyrillic included. The pending text is kept as given even where nothing changed: "/Home/Экспорт"
// is not replaced by the current spelling.
TEST(OptionsEdits, EachKindComparesByItsOwnRule)
{
    struct CompareCase {
        const char* name;
        std::function<void(OptionsEdits&)> set;
        bool bChanged;
        const char* stored;
    } const cases[] = {
        {"flag same", [](OptionsEdits& e) { e.Flag("k", true, true); }, false, "1"},
        {"flag differs", [](OptionsEdits& e) { e.Flag("k", false, true); }, true, "0"},
        {"number same", [](OptionsEdits& e) { e.Number("k", 2, 2); }, false, "2"},
        {"number differs", [](OptionsEdits& e) { e.Number("k", 8, 2); }, true, "8"},
        {"text in other case", [](OptionsEdits& e) { e.Text("k", "абвг", "АБВГ"); }, true, "абвг"},
        {"text same", [](OptionsEdits& e) { e.Text("k", "Шифр", "Шифр"); }, false, "Шифр"},
        {"folder in other case", [](OptionsEdits& e) { e.Folder("k", "/Home/Экспорт", "/home/экспорт"); }, false,
         "/Home/Экспорт"},
        {"other folder", [](OptionsEdits& e) { e.Folder("k", "/home/a", "/home/b"); }, true, "/home/a"},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsEdits edits;
        c.set(edits);
        EXPECT_EQ(edits.Changed("k"), c.bChanged);
        // With a single key set, the overall answer must equal that of the key.
        EXPECT_EQ(edits.AnyChanged(), c.bChanged);
        EXPECT_EQ(edits.StoredText("k"), c.stored);
    }
}

// A new pending value neither raises nor lowers the flag, and members of a family are separate
// keys: flagging UserPath1 says nothing of UserPath0 or DefaultPath1.
TEST(OptionsEdits, PendingAloneKeepsTheFlagAndFamiliesCountEachIndex)
{
    OptionsEdits edits;
    // A key that was never set gives an invalid value rather than an empty text.
    EXPECT_FALSE(edits.Pending("UserPath1").isValid());
    edits.Folder(FamilyKey("UserPath", 1), "/a", "/b");
    edits.Flag(FamilyKey("DefaultPath", 1), true, true);
    edits.SetPending("UserPath1", "/c");
    EXPECT_TRUE(edits.Changed("UserPath1"));
    EXPECT_EQ(edits.StoredText("UserPath1"), "/c");
    EXPECT_FALSE(edits.Changed("UserPath0"));
    EXPECT_FALSE(edits.Changed("DefaultPath1"));
    // UserPath1 held the one raised flag, so clearing it leaves nothing changed.
    edits.ClearChanged("UserPath1");
    EXPECT_FALSE(edits.AnyChanged());
}

// In these cases the key begins with Thin where the first number is below the second, as 1 and 3,
// and with Thick where it is equal or greater, as 3 and 3 or -1 and -1.
TEST(OptionsDesignRules, SheetPreviewKey)
{
    struct KeyCase {
        int nInt, nExt;
        bool bAcco, bCust;
        const char* key;
    } const cases[] = {
        {1, 3, true, true, "ThinAccoCust"},          {3, 3, true, true, "ThickAccoCust"},
        {3, 1, false, true, "ThickNoAccoCust"},      {0, 1, true, false, "ThinAccoNoCust"},
        {-1, -1, false, false, "ThickNoAccoNoCust"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(OptionsDesign::SheetPreviewKey(c.nInt, c.nExt, c.bAcco, c.bCust), c.key) << c.key;
}

// Without the sheet all the controls go off and the lined option is dropped even if it was set.
// The third input disables just the count and leaves the picture and the lined option alone.
TEST(OptionsDesignRules, ChangeRegistrationSheetGroup)
{
    struct GroupCase {
        bool bAddLR, bLined, bDalvo;
        bool bPicture, bCount, bLinedEnabled, bLinedPending;
    } const cases[] = {
        {true, true, false, true, true, true, true},
        {false, true, false, false, false, false, false},
        {true, true, true, true, false, true, true},
        {true, false, false, true, true, true, false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bAddLR << c.bLined << c.bDalvo);
        const OptionsDesign::LRSheetGroup g = OptionsDesign::LRSheetGroupOf(c.bAddLR, c.bLined, c.bDalvo);
        EXPECT_EQ(g.bPicture, c.bPicture);
        EXPECT_EQ(g.bCountEnabled, c.bCount);
        EXPECT_EQ(g.bLinedEnabled, c.bLinedEnabled);
        EXPECT_EQ(g.bLinedPending, c.bLinedPending);
    }
}

TEST(OptionsDesignRules, FontsOfferedAndFolderPickerTitle)
{
    // DejaVu Sans is left out, the two spellings of Arial give one entry, and the result is in
    // alphabetical order, not in that of the input.
    EXPECT_EQ(OptionsDesign::OfferedFonts({"GOST type A", "DejaVu Sans", "arial", "Arial"}),
              (QStringList{"Arial", "GOST type A"}));
    // A font of the same metrics stands in for the family the documents name.
    EXPECT_EQ(OptionsDesign::OfferedFonts({"Carlito", "Liberation Sans"}), (QStringList{"Arial", "Calibri"}));
    EXPECT_EQ(OptionsDesign::OfferedFonts({"Arimo"}), QStringList{"Arial"});
    EXPECT_EQ(OptionsDesign::OfferedFonts({"DejaVu Sans", "carlito", "Liberation Serif"}), QStringList());
    EXPECT_EQ(OptionsDesign::FontLabelSize("Calibri"), 13);
    // Zero is the answer for a family that has no label size.
    EXPECT_EQ(OptionsDesign::FontLabelSize("Verdana"), 0);
    EXPECT_EQ(OptionsDesign::FolderPickerTitle(1), "Выберите папку для файлов STEP+ ...");
    EXPECT_EQ(OptionsDesign::FolderPickerTitle(4), "Выберите папку для файлов JPG+ ...");
}
