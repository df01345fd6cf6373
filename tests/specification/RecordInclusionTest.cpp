/*
 * Checks what ticking or clearing a record's check box does to an occurrence array. An excluded
 * record is kept in place with a dash before its line, and RecordCheck sets or removes that dash,
 * for one record or for a run of identical ones. The change then reaches linked records:
 * ZagotOrSubstituteChange recounts the pieces of the blank or the variant and includes or excludes
 * it to match. In wiring mode the box sets ObozForWiring instead and leaves the line alone.
 */
#include <gtest/gtest.h>

#include "specification/OccuListRecords.h"
#include "specification/RecordInclusion.h"

using Spec::CheckResult;
using Spec::RecordCheck;

namespace {

// Starts at 1 to pass over the top record, so entry 0 of the result is element 1; each of those
// elements must hold a record.
QStringList Lines(const OccuArray& arr)
{
    QStringList lines;
    for (qsizetype k = 1; k < arr.size(); ++k)
        lines << arr[k]->LineNew;
    return lines;
}

// A record of arr as a blank or production variant of the records whose
// links name its file.
void MakeBlank(OccuArray& arr, qsizetype k)
{
    // Only the flag is set here. The link itself, ZagotPath equal to the blank's FullFileName, is
    // made by the tests.
    arr[k]->ThisZagot = true;
}

} // namespace

TEST(RecordInclusion, ACompactRowChangesItsIdenticalRecordsAndADetailedRowOnlyItsOwn)
{
    // A fresh array for each part, so that dashes set in one do not reach the next.
    const auto three = [] {
        return OccuListOf({
            {"00", "Шайба 6", "4"},
            {"00", "Шайба 6", "4"},
            {"00", "Шайба 6", "4"},
            {"00", "Шайба 8", "4"},
        });
    };
    OccuArray compact = three();
    EXPECT_EQ(RecordCheck(compact, 1, false, false, {}, true), CheckResult::Changed);
    EXPECT_EQ(Lines(compact), (QStringList{"—Шайба 6", "—Шайба 6", "—Шайба 6", "Шайба 8"}));
    // Unchecked again, each keeps one mark; checked, all come back.
    RecordCheck(compact, 1, false, false, {}, true);
    EXPECT_EQ(Lines(compact), (QStringList{"—Шайба 6", "—Шайба 6", "—Шайба 6", "Шайба 8"}));
    RecordCheck(compact, 1, true, false, {}, true);
    EXPECT_EQ(Lines(compact), (QStringList{"Шайба 6", "Шайба 6", "Шайба 6", "Шайба 8"}));

    OccuArray detailed = three();
    // With the last argument false only element 2 changes, although 1 and 3 are identical to it.
    RecordCheck(detailed, 2, false, false, {}, false);
    EXPECT_EQ(Lines(detailed), (QStringList{"Шайба 6", "—Шайба 6", "Шайба 6", "Шайба 8"}));

    // The walk stops at the first record that differs in any compared field.
    OccuArray apart = three();
    // Element 3 still equals element 1, but the differing element 2 lies between them, so only
    // element 1 gets a dash.
    apart[2]->Mass = QStringLiteral("0,1");
    RecordCheck(apart, 1, false, false, {}, true);
    EXPECT_EQ(Lines(apart), (QStringList{"—Шайба 6", "Шайба 6", "Шайба 6", "Шайба 8"}));
}

TEST(RecordInclusion, IdenticalMeansEqualInEveryComparedField)
{
    using Change = void (*)(clsOccu&);
    // Each entry changes one field of a copy, so a field dropped from the comparison fails under
    // its own name.
    const std::pair<const char*, Change> fields[] = {
        {"execution", [](clsOccu& o) { o.VarNumb = QStringLiteral("01"); }},
        {"item", [](clsOccu& o) { o.CompPozi = QStringLiteral("7"); }},
        {"file", [](clsOccu& o) { o.Filename = QStringLiteral("Другая.SLDPRT"); }},
        {"name", [](clsOccu& o) { o.LineNew = QStringLiteral("Шайба 8"); }},
        {"quantity", [](clsOccu& o) { o.set_Quantity(QStringLiteral("2")); }},
        {"mass", [](clsOccu& o) { o.Mass = QStringLiteral("1"); }},
        {"density", [](clsOccu& o) { o.Density = QStringLiteral("7,8"); }},
        {"length", [](clsOccu& o) { o.set_Lenght(QStringLiteral("100")); }},
        {"area", [](clsOccu& o) { o.Area = QStringLiteral("1"); }},
        {"volume", [](clsOccu& o) { o.Volume = QStringLiteral("1"); }},
    };
    const OccuArray base = OccuListOf({{"00", "Шайба 6", "4", "3"}});
    // Marks, notes and qualifiers are no part of the name; pieces and sections are not compared.
    clsOccu same = *base[1];
    // With the dash, the bracketed note and ":01" taken off, the name is "Шайба 6" again.
    same.LineNew = QStringLiteral("—Шайба 6 [прим]:01");
    same.Pieces = QStringLiteral("5");
    same.set_Sect(QStringLiteral("5"));
    EXPECT_TRUE(Spec::IdenticalRecords(*base[1], same));
    for (const auto& [why, change] : fields) {
        clsOccu other = *base[1];
        change(other);
        EXPECT_FALSE(Spec::IdenticalRecords(*base[1], other)) << why;
    }
}

TEST(RecordInclusion, ABlankCountsTheIncludedRecordsOfItsDetail)
{
    // Three records of a detail made from one blank, the blank after them.
    const auto withBlank = [](const char* sect) {
        // The blank starts with 3 pieces, one for each of the included details.
        OccuArray arr = OccuListOf({
            {"00", "Ось", sect, "", "1", "", "Ось.SLDPRT"},
            {"00", "Ось", sect, "", "1", "", "Ось.SLDPRT"},
            {"00", "Ось", sect, "", "1", "", "Ось.SLDPRT"},
            {"00", "Круг 20", "6", "", "3", "", "Круг.SLDPRT"},
        });
        for (qsizetype k = 1; k <= 3; ++k)
            arr[k]->ZagotPath = arr[4]->FullFileName;
        MakeBlank(arr, 4);
        return arr;
    };
    OccuArray arr = withBlank("3");
    RecordCheck(arr, 1, false, false, {}, false);
    // One of the three details is out, so 3 - 1 = 2 pieces remain and the blank itself stays
    // included.
    EXPECT_EQ(arr[4]->Pieces, "2");
    EXPECT_EQ(arr[4]->LineNew, "Круг 20");
    RecordCheck(arr, 2, false, false, {}, false);
    RecordCheck(arr, 3, false, false, {}, false);
    // With no detail left the count is 0 and the blank gets a dash too; the first detail to come
    // back removes it.
    EXPECT_EQ(arr[4]->Pieces, "0");
    EXPECT_EQ(arr[4]->LineNew, "—Круг 20");
    RecordCheck(arr, 3, true, false, {}, false);
    EXPECT_EQ(arr[4]->Pieces, "1");
    EXPECT_EQ(arr[4]->LineNew, "Круг 20");

    // A detail among other items has its blank left out, whatever the count.
    OccuArray prch = withBlank("5");
    // The record was included already, so this call serves only to have the blank worked out
    // again. In section "5" the count is still 3, but the blank is dashed.
    RecordCheck(prch, 1, true, false, {}, false);
    EXPECT_EQ(prch[4]->Pieces, "3");
    EXPECT_EQ(prch[4]->LineNew, "—Круг 20");

    // A blank of another execution is not this one's.
    OccuArray other = withBlank("3");
    other[4]->VarNumb = QStringLiteral("01");
    // Starting from -1 makes the 0 expected below, meaning that no blank was found, a value the
    // call has written.
    qsizetype iZagot = -1;
    qsizetype iSubstitute = -1;
    qsizetype iSubstZagot = -1;
    Spec::ZagotOrSubstituteChange(other, 1, QStringLiteral("00"), QStringLiteral("3"), QStringLiteral("Ось"), iZagot,
                                  iSubstitute, iSubstZagot);
    EXPECT_EQ(iZagot, 0);
    // The blank keeps its initial pieces: its file matches the detail's link, but its execution
    // "01" does not match "00".
    EXPECT_EQ(other[4]->Pieces, "3");
}

TEST(RecordInclusion, AVariantFollowsItsAssemblyUnitUnlessItIsAnOtherItem)
{
    const auto withVariant = [](const char* variantSect) {
        OccuArray arr = OccuListOf({
            {"00", "СБ Рама", "2", "", "1", "", "Рама.SLDASM"},
            {"00", "СБ Рама", "2", "", "1", "", "Рама.SLDASM"},
            {"00", "Рама гнутая", variantSect, "", "1", "", "Рама2.SLDPRT"},
            {"00", "Лист 2", "6", "", "1", "", "Лист.SLDPRT"},
        });
        // The links form a chain: both assembly units name element 3 as their variant, and element
        // 3 names element 4 as its blank.
        arr[1]->SubstitutePath = arr[2]->SubstitutePath = arr[3]->FullFileName;
        arr[3]->ThisSubstitute = true;
        arr[3]->ZagotPath = arr[4]->FullFileName;
        MakeBlank(arr, 4);
        return arr;
    };
    OccuArray arr = withVariant("3");
    qsizetype iZagot = -1;
    qsizetype iSubstitute = -1;
    qsizetype iSubstZagot = -1;
    // The dash is written by hand because ZagotOrSubstituteChange is called directly here; it
    // counts the units as it finds them, one of two included.
    arr[1]->LineNew = QStringLiteral("—СБ Рама");
    Spec::ZagotOrSubstituteChange(arr, 1, QStringLiteral("00"), QStringLiteral("2"), QStringLiteral("Рама"), iZagot,
                                  iSubstitute, iSubstZagot);
    // The units have no blank of their own, hence 0; the variant is element 3 and the variant's
    // blank is 4.
    EXPECT_EQ(iZagot, 0);
    EXPECT_EQ(iSubstitute, 3);
    EXPECT_EQ(iSubstZagot, 4);
    EXPECT_EQ(arr[3]->Pieces, "1");
    EXPECT_EQ(arr[3]->LineNew, "Рама гнутая");
    EXPECT_EQ(arr[4]->Pieces, "1");
    EXPECT_EQ(arr[4]->LineNew, "Лист 2");
    // Now both units are out, so the variant falls to 0 pieces and is excluded, and its blank
    // follows it.
    RecordCheck(arr, 2, false, false, {}, false);
    EXPECT_EQ(arr[3]->Pieces, "0");
    EXPECT_EQ(Lines(arr).mid(2), (QStringList{"—Рама гнутая", "—Лист 2"}));

    // Both units are included, so the count is 2, yet a variant in section "5" is excluded with
    // its blank. The count and the dash are decided separately.
    OccuArray prch = withVariant("5");
    RecordCheck(prch, 1, true, false, {}, false);
    EXPECT_EQ(prch[3]->Pieces, "2");
    EXPECT_EQ(Lines(prch).mid(2), (QStringList{"—Рама гнутая", "—Лист 2"}));
}

TEST(RecordInclusion, WhatACheckBoxCannotChange)
{
    OccuArray arr = OccuListOf({
        {"00", "Клей", "9"},
        {"00", "Круг 20", "6"},
        {"00", "Рама гнутая", "3"},
        {"00", "—Жгут", "5"},
        {"00", "Жгут 2", "5"},
    });
    arr[2]->ThisZagot = true;
    arr[3]->ThisSubstitute = true;
    // Taken before the four refused calls, to show that none of them altered a line.
    const QStringList before = Lines(arr);
    EXPECT_EQ(RecordCheck(arr, 1, true, false, {}, false), CheckResult::Unchecked);
    // A blank and a variant follow other records, so their own boxes are put back, even with the
    // last argument true.
    EXPECT_EQ(RecordCheck(arr, 2, false, false, {}, false), CheckResult::Restored);
    EXPECT_EQ(RecordCheck(arr, 3, false, false, {}, true), CheckResult::Restored);
    // At wiring an excluded record is installed nowhere.
    const QString sOboz = QStringLiteral("АБВГ.468.001 Э3");
    // Element 4 already has a dash, so ticking it for wiring is refused and its designation stays
    // empty.
    EXPECT_EQ(RecordCheck(arr, 4, true, true, sOboz, false), CheckResult::Unchecked);
    EXPECT_EQ(Lines(arr), before);
    EXPECT_EQ(arr[4]->ObozForWiring, "");

    // An included record takes the given designation when ticked and loses it when cleared; no
    // dash is added either way.
    EXPECT_EQ(RecordCheck(arr, 5, true, true, sOboz, false), CheckResult::Changed);
    EXPECT_EQ(arr[5]->ObozForWiring, sOboz);
    EXPECT_EQ(arr[5]->LineNew, "Жгут 2");
    RecordCheck(arr, 5, false, true, sOboz, false);
    EXPECT_EQ(arr[5]->ObozForWiring, "");
    EXPECT_EQ(arr[5]->LineNew, "Жгут 2");
    // Left out of the specification, a record loses its wiring mark too.
    arr[5]->ObozForWiring = sOboz;
    RecordCheck(arr, 5, false, false, {}, false);
    EXPECT_EQ(arr[5]->ObozForWiring, "");
    EXPECT_EQ(arr[5]->LineNew, "—Жгут 2");
}

TEST(RecordInclusion, TheWiringDocumentOfATabTag)
{
    // The designation is what follows the number and two spaces: "2  Э3" gives "Э3". A tag of four
    // characters, such as "1  Э" or "1 Э3", gives nothing, and neither does a number alone.
    const std::pair<const char*, const char*> cases[] = {
        {"1  АБВГ.468.001 Э3", "АБВГ.468.001 Э3"}, {"2  Э3", "Э3"}, {"1  Э", ""}, {"0", ""}, {"", ""}, {"1 Э3", ""}};
    for (const auto& [tag, oboz] : cases)
        EXPECT_EQ(Spec::WiringDesignationOfTag(QString::fromUtf8(tag)), QString::fromUtf8(oboz)) << tag;
}
