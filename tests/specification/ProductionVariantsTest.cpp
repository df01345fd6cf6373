/*
 * Exercises SubstituteMarks, which finishes a variant just appended to an occurrence array and
 * ties it to the component it can replace, and SubstituteRemove, which takes a variant out again.
 * Records are joined by file paths held in their own fields, and both calls work within one
 * execution, named by VarNumb. The arrays come from Records, with AppendRead adding the variant in
 * the marking tests; index 0 is the top record, so the first row is element 1. The fixture sets
 * the global cfgObozNaimFrom before a test and clears it afterwards, because the variant's line
 * depends on it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "OccuTestHelpers.h"
#include "app/Globals.h"
#include "specification/ProductionVariants.h"

using Spec::SubstituteMarks;
using Spec::SubstituteRemove;

namespace {

const QString kBush = QStringLiteral("/КР-12/АБВГ.713161.004 Втулка.SLDPRT");
const QString kBronze = QStringLiteral("/КР-12/АБВГ.713161.014 Втулка бронзовая.SLDPRT");
const QString kForging = QStringLiteral("[ В и р т у а л ь н ы й   к о м п о н е н т ]Поковка");
const QString kBronzeForging = QStringLiteral("[ В и р т у а л ь н ы й   к о м п о н е н т ]Пруток");

struct VariantRow {
    const char* var;
    const char* line;
    QString file;
    const char* sect = "3";
};

// Row n of the list, counted from zero, becomes element n + 1, since the top record is put in
// first. Pieces start at "1", so a later "2" can only come from the call under test.
OccuArray Records(const std::vector<VariantRow>& recs)
{
    OccuArray arr{std::make_shared<clsOccu>()};
    for (const VariantRow& r : recs) {
        auto occu = std::make_shared<clsOccu>();
        occu->VarNumb = QString::fromUtf8(r.var);
        occu->LineNew = QString::fromUtf8(r.line);
        // The tag joins line and execution, for example "Поковка#00", so that Tags can tell apart
        // records that have the same line in different executions.
        occu->CompName = occu->LineNew + u'#' + occu->VarNumb;
        occu->FullFileName = r.file;
        occu->set_Sect(QString::fromUtf8(r.sect));
        occu->Pieces = QStringLiteral("1");
        arr.append(occu);
    }
    return arr;
}

// A variant record as the reading leaves it.
void AppendRead(OccuArray& arr, const QString& sVar, const QString& sPieces = QStringLiteral("1"))
{
    // LineNew still ends in ".SLDPRT" here and Pieces is whatever the caller passes;
    // SubstituteMarks is expected to rebuild the line from ObozNew and DescNew and to settle the
    // pieces.
    auto occu = std::make_shared<clsOccu>();
    occu->VarNumb = sVar;
    occu->FullFileName = kBronze;
    occu->ObozNew = QStringLiteral("АБВГ.713161.014");
    occu->DescNew = QStringLiteral("Втулка бронзовая");
    occu->LineNew = QStringLiteral("АБВГ.713161.014 Втулка бронзовая.SLDPRT");
    occu->Pieces = sPieces;
    arr.append(occu);
}

class ProductionVariants : public ::testing::Test {
protected:
    void SetUp() override { cfgObozNaimFrom = QStringLiteral("1"); }
    // The setting is global, so a value left by one test would change the lines the next one gets.
    void TearDown() override { cfgObozNaimFrom.clear(); }

    // Втулка twice in "00" (one left out) and once in "01", each execution
    // with the blank the bush is made from.
    static OccuArray TwoExecutions()
    {
        // Elements 1 to 3 are the bushes of "00" and 4 is their blank; 5 is the bush of "01" and 6
        // its blank. A record appended afterwards is therefore element 7.
        OccuArray arr = Records({{"00", "АБВГ.713161.004 Втулка", kBush},
                                 {"00", "АБВГ.713161.004 Втулка", kBush},
                                 {"00", "—АБВГ.713161.004 Втулка", kBush},
                                 {"00", "Поковка", kForging, "5"},
                                 {"01", "АБВГ.713161.004 Втулка", kBush},
                                 {"01", "Поковка", kForging, "5"}});
        for (const qsizetype k : {1, 2, 3, 5})
            arr[k]->ZagotPath = kForging;
        // The link runs both ways: a bush names its blank in ZagotPath, and the blank names the
        // bush in FinishedPath.
        arr[4]->FinishedPath = kBush;
        arr[6]->FinishedPath = kBush;
        return arr;
    }
};

} // namespace

TEST_F(ProductionVariants, TheReadVariantMarksTheDetachableRecordsAndBlankOfItsExecution)
{
    OccuArray arr = TwoExecutions();
    AppendRead(arr, "00");
    SubstituteMarks(arr, 7, kBronze, kBush, "00", true);

    // The dashed bush, element 3, is marked like the other two: being left out does not stop it
    // from being replaceable.
    for (const qsizetype k : {1, 2, 3}) {
        EXPECT_TRUE(arr[k]->ThisDetachable) << k;
        EXPECT_EQ(arr[k]->SubstitutePath, kBronze) << k;
    }
    // The blank goes out together with its bush, so it is detachable, but it has no path of its
    // own to a replacement.
    EXPECT_TRUE(arr[4]->ThisDetachable);
    EXPECT_TRUE(arr[4]->SubstitutePath.isEmpty());
    // These have the same files as elements 1 to 4 and differ in execution "01", which is what
    // keeps them unmarked.
    for (const qsizetype k : {5, 6}) {
        EXPECT_FALSE(arr[k]->ThisDetachable) << k;
        EXPECT_TRUE(arr[k]->SubstitutePath.isEmpty()) << k;
    }
    const clsOccu& variant = *arr[7];
    EXPECT_EQ(variant.LineNew, QStringLiteral("АБВГ.713161.014 Втулка бронзовая"));
    EXPECT_EQ(variant.LineOld, variant.LineNew);
    // The variant takes over the count of the included bushes: three in "00" less the dashed one
    // gives 2, in place of the "1" it was read with.
    EXPECT_EQ(variant.Pieces, QStringLiteral("2"));
    EXPECT_TRUE(variant.ThisSubstitute);
    EXPECT_FALSE(variant.ThisDetachable);
    EXPECT_EQ(variant.DetachablePath, kBush);
    EXPECT_EQ(variant.VarNumb, QStringLiteral("00"));
}

TEST_F(ProductionVariants, TheVariantsLineFollowsTheSettingAndItsModel)
{
    // With "0" the line is the designation alone, with "1" and "3" the name follows it, and with
    // "2" it is empty. Empty pieces put a dash in front of the line.
    const struct {
        const char* from;
        const char* pieces; // as the reading left them: "" when no model was found
        const char* line;
    } cases[] = {
        {"0", "1", "АБВГ.713161.014"},
        {"1", "1", "АБВГ.713161.014 Втулка бронзовая"},
        {"3", "1", "АБВГ.713161.014 Втулка бронзовая"},
        {"2", "1", ""},
        {"1", "", "—АБВГ.713161.014 Втулка бронзовая"},
    };
    for (const auto& c : cases) {
        cfgObozNaimFrom = QString::fromUtf8(c.from);
        OccuArray arr = TwoExecutions();
        AppendRead(arr, "01", QString::fromUtf8(c.pieces));
        // The expected lines have no spaces at the end, so these two must be trimmed away while
        // the line is built.
        arr[7]->DescNew += QStringLiteral("  ");
        // The last argument is false here, unlike in the test above: the variant itself is
        // completed, but element 5, the bush of "01", stays unmarked.
        SubstituteMarks(arr, 7, kBronze, kBush, "01", false);
        EXPECT_EQ(arr[7]->LineNew, QString::fromUtf8(c.line)) << c.from << c.pieces;
        // Loading adds variants one by one, with no marks on the records.
        EXPECT_EQ(arr[7]->Pieces, QStringLiteral("1"));
        EXPECT_FALSE(arr[5]->ThisDetachable);
    }
}

TEST_F(ProductionVariants, ABlankReadAfterTheVariantIsTheVariantsToo)
{
    OccuArray arr = TwoExecutions();
    AppendRead(arr, "01");
    // This record has no path or execution set. Its place right after the variant and its
    // ThisZagot flag are what it offers to be recognised by.
    arr.append(std::make_shared<clsOccu>());
    arr[8]->ThisZagot = true;
    SubstituteMarks(arr, 7, kBronze, kBush, "01", true);
    EXPECT_TRUE(arr[8]->ThisSubstitute);
    EXPECT_EQ(arr[8]->Pieces, QStringLiteral("1"));
    EXPECT_TRUE(arr[7]->ThisSubstitute);
    EXPECT_EQ(arr[7]->Pieces, QStringLiteral("1"));
}

namespace {

// TwoExecutions with the bronze bush as the variant of both executions'
// bushes, the variant's own blank right after it in "00".
OccuArray WithVariants()
{
    // Elements 1 and 2 are the bushes of "00", 3 the variant, 4 the variant's blank and 5 the
    // bushes' blank; 6 and 7 are the bush and the variant of "01", where no blanks are listed.
    OccuArray arr = Records({{"00", "АБВГ.713161.004 Втулка", kBush},
                             {"00", "АБВГ.713161.004 Втулка", kBush},
                             {"00", "АБВГ.713161.014 Втулка бронзовая", kBronze},
                             {"00", "Пруток", kBronzeForging, "5"},
                             {"00", "Поковка", kForging, "5"},
                             {"01", "АБВГ.713161.004 Втулка", kBush},
                             {"01", "АБВГ.713161.014 Втулка бронзовая", kBronze}});
    for (const qsizetype k : {1, 2, 6}) {
        arr[k]->ThisDetachable = true;
        arr[k]->SubstitutePath = kBronze;
        arr[k]->ZagotPath = kForging;
    }
    arr[5]->ThisDetachable = true;
    arr[3]->ZagotPath = kBronzeForging;
    // The variant's blank, element 4, carries the same DetachablePath as the variant, so both
    // point back to the bush.
    for (const qsizetype k : {3, 4, 7}) {
        arr[k]->ThisSubstitute = true;
        arr[k]->DetachablePath = kBush;
    }
    return arr;
}

} // namespace

TEST_F(ProductionVariants, RemovedFromEitherRecordTheVariantAndItsBlankLeaveThatExecutionOnly)
{
    // Element 1 is a bush and 3 is the variant; starting from either must give the same result.
    for (const qsizetype chosen : {1, 3}) {
        OccuArray arr = WithVariants();
        qsizetype nRemoved = 0;
        ASSERT_TRUE(SubstituteRemove(arr, chosen, "00", nRemoved)) << chosen;
        EXPECT_EQ(nRemoved, 2);
        // Old elements 3 and 4 are gone, so 5, 6 and 7 have moved down to 3, 4 and 5, the indexes
        // used below.
        EXPECT_EQ(Tags(arr), (QStringList{"АБВГ.713161.004 Втулка#00", "АБВГ.713161.004 Втулка#00", "Поковка#00",
                                          "АБВГ.713161.004 Втулка#01", "АБВГ.713161.014 Втулка бронзовая#01"}));
        for (const qsizetype k : {1, 2, 3}) {
            EXPECT_FALSE(arr[k]->ThisDetachable) << chosen << k;
            EXPECT_TRUE(arr[k]->SubstitutePath.isEmpty()) << chosen << k;
        }
        // The bush's own blank follows the bushes that enter.
        EXPECT_EQ(arr[3]->Pieces, QStringLiteral("2"));
        EXPECT_TRUE(arr[4]->ThisDetachable);
        EXPECT_EQ(arr[4]->SubstitutePath, kBronze);
        EXPECT_TRUE(arr[5]->ThisSubstitute);
    }
}

TEST_F(ProductionVariants, RemovalChangesNothingForOtherRecordsOrWhenAStepFails)
{
    OccuArray arr = WithVariants();
    // Without this flag element 5 is neither a variant nor detachable, so there is nothing to
    // remove from it.
    arr[5]->ThisDetachable = false;
    const OccuArray before = arr;
    // A nonzero start shows that the count is reset even when the call refuses.
    qsizetype nRemoved = 7;
    EXPECT_FALSE(SubstituteRemove(arr, 5, "00", nRemoved));
    EXPECT_EQ(nRemoved, 0);
    EXPECT_EQ(arr, before);

    // The inclusion step changes the blank's pieces, then fails.
    const Spec::InclusionStep failing = [](OccuArray& a, qsizetype i, const QString& sVar, const QString& sSect,
                                           const QString& sNaim, qsizetype& iZagot, qsizetype& iSubstitute,
                                           qsizetype& iSubstZagot) {
        Spec::ZagotOrSubstituteChange(a, i, sVar, sSect, sNaim, iZagot, iSubstitute, iSubstZagot);
        throw std::runtime_error("сбой");
    };
    EXPECT_THROW(SubstituteRemove(arr, 3, "00", nRemoved, failing), std::runtime_error);
    EXPECT_EQ(arr, before);
    // Read from the records themselves, the values are those from before the call: the pieces are
    // "1" again and the bush keeps its mark and its link.
    EXPECT_EQ(arr[5]->Pieces, QStringLiteral("1"));
    EXPECT_TRUE(arr[1]->ThisDetachable);
    EXPECT_EQ(arr[1]->SubstitutePath, kBronze);
}

TEST_F(ProductionVariants, AVariantWhoseComponentIsGoneLeavesWithItsBlank)
{
    OccuArray arr = WithVariants();
    // Taking out both bushes of "00" moves the variant to element 1 and its blank to 2. Removal
    // must then work from the variant alone, with no component of that execution to start from.
    arr.remove(1, 2);
    qsizetype nRemoved = 0;
    ASSERT_TRUE(SubstituteRemove(arr, 1, "00", nRemoved));
    EXPECT_EQ(nRemoved, 2);
    EXPECT_EQ(Tags(arr),
              (QStringList{"Поковка#00", "АБВГ.713161.004 Втулка#01", "АБВГ.713161.014 Втулка бронзовая#01"}));
}
