/*
 * Checks how inventory numbers are found, first in a tab-separated book and then among the PDF
 * names of a folder tree. Loading fills the global arrInvBook, and both the exact search and the
 * duplicates search rely on it, so each test that uses the book writes it, loads it and only then
 * asks. The book file and the folder are reached through global paths, which the fixture points
 * into a temporary folder.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Cp1251.h"
#include "app/Globals.h"
#include "app/title/InventoryNumbers.h"

namespace {

// A book file and a duplicates folder in a temporary folder; the book is
// written in Windows-1251 as the organisation keeps it.
class InventoryNumbers : public ::testing::Test {
protected:
    // The reset comes before the paths are set, so it cannot undo them. A fatal failure here keeps
    // the test body from running.
    void SetUp() override
    {
        ResetGlobals();
        ASSERT_TRUE(dir.isValid());
        cfgInvBookFile = dir.path() + "/Инвентарная книга.txt";
        cfgDuplicatesFolder = dir.path() + "/ДУБЛИКАТЫ";
    }
    void TearDown() override { ResetGlobals(); }

    void Book(const QString& text) { ASSERT_TRUE(WriteFileBytes(cfgInvBookFile, Cp1251::Encode(text))); }
    // Subfolders in the path are allowed. Until the first call the duplicates folder is only a
    // path, which the test without a folder depends on.
    void Duplicate(const QString& path) { ASSERT_TRUE(WriteFileBytes(cfgDuplicatesFolder + "/" + path, "%PDF")); }

    QTemporaryDir dir;
};

QStringList BookRow(qsizetype row)
{
    return arrInvBook.Row(row);
}

TEST_F(InventoryNumbers, BookLinesBecomeRowsOfFourTrimmedFields)
{
    // A line needs exactly four fields: the second has three, and the closing tab of the fourth
    // makes five. Both still take up a row, left empty, so row numbers match line numbers. Numeric
    // first fields become whole numbers, "0123" giving 123 and "12,6" giving 13, while "Б/Н" stays
    // as text.
    Book("0123\tА-1\tАБВГ.123456.001\t Корпус \r\n"
         "1\t2\t3\r\n"
         " 12,6 \tБ\tАБВГ.2\tКрышка\n"
         "Инв-7\t\tАБВГ.3\tОснование\t\r\n"
         "Б/Н\tВ\tАБВГ.4\tПлата");
    Commun::InvBookLoad();
    ASSERT_EQ(arrInvBook.FieldCount(), 4);
    ASSERT_EQ(arrInvBook.RowCount(), 5);
    EXPECT_EQ(BookRow(0), QStringList({"123", "А-1", "АБВГ.123456.001", "Корпус"}));
    EXPECT_EQ(BookRow(1), QStringList({"", "", "", ""}));
    EXPECT_EQ(BookRow(2), QStringList({"13", "Б", "АБВГ.2", "Крышка"}));
    EXPECT_EQ(BookRow(3), QStringList({"", "", "", ""}));
    EXPECT_EQ(BookRow(4), QStringList({"Б/Н", "В", "АБВГ.4", "Плата"}));
}

TEST_F(InventoryNumbers, MissingOrEmptyBookLeavesOneEmptyRow)
{
    for (const bool bEmptyFile : {false, true}) {
        SCOPED_TRACE(bEmptyFile ? "empty file" : "no file");
        // Three old rows show that loading replaces the table even when there is nothing to read.
        // The result is one empty row, not zero rows.
        arrInvBook = Table2D(4, 3);
        arrInvBook(0, 2) = "old";
        if (bEmptyFile)
            Book("");
        Commun::InvBookLoad();
        EXPECT_EQ(arrInvBook, Table2D(4, 1));
    }
}

TEST_F(InventoryNumbers, BookFindComparesExactlyAndTakesTheFirstRow)
{
    Book("5\tп1\tАБВГ.1\tПервая\r\n6\tп2\tАБВГ.1\tВторая\r\n7\tп3\tабвг.2\tТретья");
    Commun::InvBookLoad();
    const struct {
        const char* oboz;
        const char* number;
        const char* col1;
        const char* col3;
    } cases[] = {
        {"АБВГ.1", "5", "п1", "Первая"},
        {"абвг.2", "7", "п3", "Третья"},
        {"АБВГ.2", "", "", ""},
        {"АБВГ.1 ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start out filled, because a miss must clear them as well as return an empty
        // number.
        QString sCol1 = "stale";
        QString sCol3 = "stale";
        EXPECT_EQ(Commun::InvBookFind(QString::fromUtf8(c.oboz), sCol1, sCol3), QString::fromUtf8(c.number)) << c.oboz;
        EXPECT_EQ(sCol1, QString::fromUtf8(c.col1)) << c.oboz;
        EXPECT_EQ(sCol3, QString::fromUtf8(c.col3)) << c.oboz;
    }
}

TEST_F(InventoryNumbers, NoDuplicatesFolderGivesNothingEvenWithABookEntry)
{
    Book("123\tx\tАБВГ.1\tКорпус");
    Commun::InvBookLoad();
    EXPECT_EQ(CommunQuorelKelumTovrin::InvNumberFromDuplicates("АБВГ.1"), "");
}

// ДУБЛИКАТЫ/
//   00200_абвг.1_изм1.pdf  123АБВГ.1.pdf  00500_АБВГ.1.txt  ~$00600_АБВГ.1.pdf
//   7_АБ#1[2].pdf  8_АБ512.pdf
//   a/c/00400_Абвг.1.pdf
//   b/00300_АБВГ.1.PDF
TEST_F(InventoryNumbers, DuplicatesFollowTheBookItemFolderByFolder)
{
    // Three of these never appear in a result: 123АБВГ.1.pdf has no underscore after its number,
    // one is a .txt, and one starts with "~$". The extension may be in capitals.
    for (const char* f : {"00200_абвг.1_изм1.pdf", "123АБВГ.1.pdf", "00500_АБВГ.1.txt", "~$00600_АБВГ.1.pdf",
                          "7_АБ#1[2].pdf", "8_АБ512.pdf", "a/c/00400_Абвг.1.pdf", "b/00300_АБВГ.1.PDF"})
        Duplicate(QString::fromUtf8(f));
    Book("0123\tx\tАБВГ.1\tКорпус\r\n45\ty\tДЕЖЗ.2\tПлата");
    Commun::InvBookLoad();
    // Files of the top folder come first, then the subfolders by name, each to its full depth, so
    // a/c precedes b.
    const QString files = "00200_абвг.1_изм1.pdf•00400_Абвг.1.pdf•00300_АБВГ.1.PDF";
    const struct {
        const char* oboz;
        QString expected;
    } cases[] = {
        {"АБВГ.1", "00123_АБВГ.1 Корпус [Инв. кн.]•" + files},
        // The book is searched case-sensitively, the names are not.
        {"абвг.1", files},
        // Read as a pattern it would find the other file.
        {"АБ#1[2]", "7_АБ#1[2].pdf"},
        {"ДЕЖЗ.2", "00045_ДЕЖЗ.2 Плата [Инв. кн.]•"},
        {"ЖЖЖ", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommunQuorelKelumTovrin::InvNumberFromDuplicates(QString::fromUtf8(c.oboz)), c.expected) << c.oboz;
    // The separator follows the book item even when no file does, so splitting yields an empty
    // second piece. With neither book item nor file the result is a single space.
    EXPECT_EQ(CommunQuorelKelumTovrin::InvNumberFromDuplicates("ДЕЖЗ.2").split(u'•'),
              QStringList({"00045_ДЕЖЗ.2 Плата [Инв. кн.]", ""}));
}

} // namespace
