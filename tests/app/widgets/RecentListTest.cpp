/*
 * Checks the recent-entries lists kept in combo boxes and in the settings, where entry i is stored
 * under the list's name followed by i. Adding changes the combo box and, if asked, writes the
 * numbered settings; loading rebuilds the combo box from them.
 */
#include <QComboBox>
#include <gtest/gtest.h>

#include "SettingsTestFixture.h"
#include "app/widgets/RecentList.h"

using namespace CommunQuorelKelumTovrin;

namespace {

QStringList Entries(const QComboBox& combo)
{
    QStringList s;
    for (int i = 0; i < combo.count(); ++i)
        s.append(combo.itemText(i));
    return s;
}

} // namespace

class RecentList : public SettingsTest {};

TEST_F(RecentList, AddPutsTheTextFirstWithoutItsOtherCopies)
{
    QComboBox combo;
    combo.addItems({"a0", "a1", "a2", "ABC", "a4", "a5"});
    // "ABC" is the same entry as "abc" when case is ignored, so it goes and the later entries move
    // up: "a4" stays in place 4.
    RecentListAdd(&combo, "abc", true, "FindFind");
    EXPECT_EQ(Entries(combo), (QStringList{"abc", "a0", "a1", "a2", "a4", "a5"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(Settings::GetSetting("FindFind0"), "abc");
    EXPECT_EQ(Settings::GetSetting("FindFind3"), "a2");
    EXPECT_EQ(Settings::GetSetting("FindFind4"), "a4");
    // Six entries fill 0 to 5; the rest up to 9 are written as empty, since a missing key would
    // give "unset".
    EXPECT_EQ(Settings::GetSetting("FindFind6", "unset"), "");
    EXPECT_EQ(Settings::GetSetting("FindFind9", "unset"), "");
}

TEST_F(RecentList, OnlyTenAreStoredAndAnAddWithoutSaveStoresNothing)
{
    QComboBox combo;
    for (int i = 0; i < 12; ++i)
        combo.addItem(QString("t%1").arg(i));
    RecentListAdd(&combo, "new", false, "MiscFind");
    EXPECT_EQ(combo.count(), 13);
    EXPECT_EQ(Settings::GetSetting("MiscFind0", "unset"), "unset");
    RecentListAdd(&combo, "newer", true, "MiscFind");
    // "newer" and "new" take places 0 and 1, t0 follows at 2, so place 9 holds t7.
    EXPECT_EQ(Settings::GetSetting("MiscFind9"), "t7");
    EXPECT_EQ(Settings::GetSetting("MiscFind10", "unset"), "unset");
}

TEST_F(RecentList, LoadSkipsEmptiesAndCopiesAndClosesUp)
{
    Put("SelTopAsseFFN0", "/p/A.SLDASM");
    Put("SelTopAsseFFN2", "/p/Б.SLDASM");
    // Differs from entry 2 only in case, Cyrillic letter included, so it is dropped as a copy.
    Put("SelTopAsseFFN5", "/P/б.sldasm");
    Put("SelTopAsseFFN9", "/p/C.SLDASM");
    QComboBox combo;
    combo.addItem("stale");
    RecentListLoad(&combo, "SelTopAsseFFN");
    EXPECT_EQ(Entries(combo), (QStringList{"/p/A.SLDASM", "/p/Б.SLDASM", "/p/C.SLDASM"}));
    EXPECT_EQ(combo.currentIndex(), 0);

    EXPECT_FALSE(NotInList(&combo, "/P/a.sldasm"));
    EXPECT_TRUE(NotInList(&combo, "/p/D.SLDASM"));
}
