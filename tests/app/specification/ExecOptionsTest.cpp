/*
 * Checks how ExecOptions::Load turns stored settings into global variables, and how
 * Settings::SaveFlag writes a flag. The globals outlive a test, so each test sets the values it
 * depends on before calling Load. One table ties the stored keys to their flags, which lets the
 * loops treat them all alike.
 */
#include <gtest/gtest.h>

#include "SettingsTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/specification/ExecOptions.h"

class ExecOptionsTest : public SettingsTest {};

namespace {

struct FlagKey {
    const char* key;
    bool* flag;
};

// Each key is the variable's name without its leading "b". A flag missing from this table is not
// covered by the loops below.
const FlagKey kFlags[] = {
    {"GetSpecification", &bGetSpecification},
    {"PlaceAsInSpec", &bPlaceAsInSpec},
    {"RenameOccurences", &bRenameOccurences},
    {"CompUpdate", &bCompUpdate},
    {"AsseSaveAfterUpdate", &bAsseSaveAfterUpdate},
    {"NaimToPartNumber", &bNaimToPartNumber},
    {"PoziUpdate", &bPoziUpdate},
    {"TableUpdate", &bTableUpdate},
    {"BaseViewNamesUpdate", &bBaseViewNamesUpdate},
};

} // namespace

TEST_F(ExecOptionsTest, NothingStoredReadsAllOffAndNoKind)
{
    // All start as true, so a false afterwards proves that Load itself clears a flag whose key is
    // absent.
    for (const FlagKey& f : kFlags)
        *f.flag = true;
    sSpecificationFor = QStringLiteral("Print");
    bBalloonUpdate = true;
    ExecOptions::Load();
    for (const FlagKey& f : kFlags)
        EXPECT_FALSE(*f.flag) << f.key;
    EXPECT_EQ(sSpecificationFor, "");
    EXPECT_FALSE(bBalloonUpdate);
}

TEST_F(ExecOptionsTest, AnyStoredTextButZeroIsOn)
{
    struct Case {
        const char* stored;
        // Only the exact text "0" means off. An empty stored text is on, unlike an absent key, and
        // " 0" is on because the space is not trimmed.
        bool bOn;
    } const cases[] = {{"0", false}, {"1", true}, {"-1", true}, {"", true}, {"no", true}, {" 0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const FlagKey& f : kFlags)
            Put(QLatin1String(f.key), QString::fromUtf8(c.stored));
        ExecOptions::Load();
        for (const FlagKey& f : kFlags)
            EXPECT_EQ(*f.flag, c.bOn) << f.key;
    }
}

TEST_F(ExecOptionsTest, KindKeptAsStoredAndPlacementLeftToTheLoader)
{
    // Both globals start opposite to what is stored below, so a Load that touched them would flip
    // them and fail the test.
    cfgReadSpecOstrelDoc = true;
    cfgSpecByDrawing = false;
    Put("SpecificationFor", "print");
    Put("ReadSpecOstrelDoc", "0");
    Put("SpecByDrawing", "1");
    ExecOptions::Load();
    EXPECT_EQ(sSpecificationFor, "print");
    EXPECT_TRUE(cfgReadSpecOstrelDoc);
    EXPECT_FALSE(cfgSpecByDrawing);
}

TEST_F(ExecOptionsTest, FlagsAreStoredAsOneOrZero)
{
    ASSERT_TRUE(Settings::SaveFlag("PoziUpdate", true));
    // Load takes any text but "0" as on, so a cleared flag has to be stored as exactly "0".
    EXPECT_EQ(Settings::GetSetting("PoziUpdate"), "1");
    ASSERT_TRUE(Settings::SaveFlag("PoziUpdate", false));
    EXPECT_EQ(Settings::GetSetting("PoziUpdate"), "0");
}
