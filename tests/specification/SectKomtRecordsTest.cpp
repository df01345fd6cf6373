/*
 * Checks the list of kits in a specification: adding a kit, changing its quantity, finding it and
 * taking it out. Rows are built from strings, edited in place by the calls under test and turned
 * back into strings to compare. A kit is known by its designation together with an execution key,
 * and an empty key in a call reaches its rows of every execution.
 */
#include <gtest/gtest.h>

#include "specification/SectKomtRecords.h"
#include "specification/SpecLists.h"

using namespace SpecLists;

namespace {

// Kit rows from "designation key quantity" ("-" an empty key), as the
// reading of a workbook gives them.
Table2D KomtTestRows(const QStringList& rows)
{
    Table2D komt = EmptyKomt();
    for (const QString& sRow : rows) {
        const QStringList parts = sRow.split(u' ');
        // NextRow gives the index of the row to fill, starting at 0, so the rows keep the order of
        // the strings; the Find check below counts on the third string being row 2.
        const qsizetype k = NextRow(komt);
        komt(KomtZero, k) = QStringLiteral("0");
        komt(KomtIsp, k) = parts[1] == u"-" ? QString() : parts[1];
        komt(KomtOboz, k) = parts[0];
        komt(KomtNaim, k) = QStringLiteral("Комплект");
        komt(KomtKoli, k) = parts[2];
        komt(KomtSect, k) = QStringLiteral("7");
    }
    return komt;
}

QStringList KomtTestLines(const Table2D& komt)
{
    QStringList lines;
    for (qsizetype k = 0; k < komt.RowCount(); ++k)
        lines << komt(KomtOboz, k) + u' ' + (komt(KomtIsp, k).isEmpty() ? QStringLiteral("-") : komt(KomtIsp, k)) + u' '
                     + komt(KomtKoli, k);
    return lines;
}

const QString kKitA = QStringLiteral("АБВГ.305311.006");
const QString kKitB = QStringLiteral("АБВГ.305311.007");

} // namespace

TEST(SectKomtRecords, ATickAddsTheKitOnceWithItsQuantity)
{
    Table2D komt = EmptyKomt();
    EXPECT_TRUE(SectKomt::Tick(komt, kKitA, QStringLiteral("Комплект\r\nмонтажных частей"), QString(), QString()));
    ASSERT_EQ(komt.RowCount(), 1);
    // An empty quantity is stored as "1", and the name keeps its line break.
    EXPECT_EQ(komt.Row(0), (QStringList{"0", "", "", "", kKitA, "Комплект\r\nмонтажных частей", "1", "", "7"}));
    EXPECT_TRUE(KomtInUse(komt));

    struct Case {
        QStringList before;
        QString sOboz, sVar, sKoli;
        bool bAdded;
        QStringList after;
    };
    // A return of false means the kit was already there, and its old quantity stays: "2" is not
    // replaced by "3". A kit present for "00" only is still added for "01", with quantity "1"
    // since none was given.
    const Case cases[] = {
        {{"АБВГ.305311.006 - 2"}, kKitB, "", "3", true, {"АБВГ.305311.006 - 2", "АБВГ.305311.007 - 3"}},
        // The empty key holds the kit's rows of every execution.
        {{"АБВГ.305311.006 - 2"}, kKitA, "", "3", false, {"АБВГ.305311.006 - 2"}},
        {{"АБВГ.305311.006 00 1", "АБВГ.305311.006 01 2"},
         kKitA,
         "",
         "",
         false,
         {"АБВГ.305311.006 00 1", "АБВГ.305311.006 01 2"}},
        {{"АБВГ.305311.006 00 1"}, kKitA, "01", "", true, {"АБВГ.305311.006 00 1", "АБВГ.305311.006 01 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.join(u'/').toStdString() + " + " + c.sOboz.toStdString());
        komt = KomtTestRows(c.before);
        EXPECT_EQ(SectKomt::Tick(komt, c.sOboz, QStringLiteral("Комплект"), c.sVar, c.sKoli), c.bAdded);
        EXPECT_EQ(KomtTestLines(komt), c.after);
    }
}

TEST(SectKomtRecords, UntickAndQuantityReachTheKitsRowsOfTheKey)
{
    const QStringList read = {"АБВГ.305311.006 00 1", "АБВГ.305311.007 - 4", "АБВГ.305311.006 01 2"};

    Table2D komt = KomtTestRows(read);
    // The empty key sets both rows of the kit, "00" and "01", and passes over the other kit
    // between them.
    EXPECT_TRUE(SectKomt::SetQuantity(komt, kKitA, QString(), QStringLiteral("5")));
    EXPECT_EQ(KomtTestLines(komt),
              (QStringList{"АБВГ.305311.006 00 5", "АБВГ.305311.007 - 4", "АБВГ.305311.006 01 5"}));
    EXPECT_TRUE(SectKomt::SetQuantity(komt, kKitA, QStringLiteral("01"), QStringLiteral("3")));
    EXPECT_EQ(KomtTestLines(komt),
              (QStringList{"АБВГ.305311.006 00 5", "АБВГ.305311.007 - 4", "АБВГ.305311.006 01 3"}));
    EXPECT_FALSE(SectKomt::SetQuantity(komt, QStringLiteral("АБВГ.305311.008"), QString(), QStringLiteral("3")));
    EXPECT_EQ(SectKomt::Find(komt, kKitA, QStringLiteral("01")), 2);
    // An empty key is a wildcard in the call but not in the row: this kit's row has the empty key,
    // yet a search for "01" does not find it.
    EXPECT_EQ(SectKomt::Find(komt, kKitB, QStringLiteral("01")), -1);

    // The quantities were changed above, so the rows are built afresh.
    komt = KomtTestRows(read);
    EXPECT_TRUE(SectKomt::Untick(komt, kKitA, QStringLiteral("01")));
    EXPECT_EQ(KomtTestLines(komt), (QStringList{"АБВГ.305311.006 00 1", "АБВГ.305311.007 - 4"}));
    // The row of "01" is already gone, so the empty key takes the remaining "00" row, and the
    // repeated call finds nothing and returns false.
    EXPECT_TRUE(SectKomt::Untick(komt, kKitA, QString()));
    EXPECT_EQ(KomtTestLines(komt), QStringList({"АБВГ.305311.007 - 4"}));
    EXPECT_FALSE(SectKomt::Untick(komt, kKitA, QString()));
    // The last kit out leaves the emptied list: no kits section.
    EXPECT_TRUE(SectKomt::Untick(komt, kKitB, QString()));
    EXPECT_EQ(komt, EmptyKomt());
    EXPECT_FALSE(KomtInUse(komt));
}
