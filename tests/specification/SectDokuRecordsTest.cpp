/*
 * Checks the editing of a specification's document records: adding and removing them, merging
 * those of separate executions, handling approval sheets, renumbering and sorting. Cases are short
 * strings such as "СБ 1 00"; helpers turn them into table rows, the call under test changes or
 * returns a table, and a summary helper turns the result back into strings to compare. The order
 * tests have their own helpers, which also set type ids and weights.
 */
#include <gtest/gtest.h>

#include <vector>

#include "specification/SectDokuRecords.h"
#include "specification/SpecLists.h"

using namespace SpecLists;

namespace {

const QString kDokuTestBase = QStringLiteral("АБВГ.301318.001");

// The type row of code sCode: its name and order number.
QStringList DokuTestType(const QString& sCode)
{
    const QString sNaim = sCode == QStringLiteral("СБ")   ? QStringLiteral("Сборочный чертеж")
                          : sCode == QStringLiteral("ГЧ") ? QStringLiteral("Габаритный чертеж")
                                                          : QStringLiteral("Ведомость покупных изделий");
    const QString sNumb = sCode == QStringLiteral("СБ")   ? QStringLiteral("001")
                          : sCode == QStringLiteral("ГЧ") ? QStringLiteral("003")
                                                          : QStringLiteral("006");
    return {"7", "", kDokuTestBase, "", sCode, sNaim, sNaim, "A3", "", "1", sNumb, "1,1"};
}

// A record "code key number" ("СБ-ЛУ 1 00" the approval sheet of «СБ» of
// execution key "1").
QStringList DokuTestRecord(const QString& sRecord)
{
    // Splitting on single blanks keeps empty parts: "СБ  00" gives "СБ", "" and "00", so two
    // blanks in a row stand for the empty key. With one blank the number would be read as the key.
    const QStringList parts = sRecord.split(u' ');
    QString sCode = parts[0];
    const bool bSheet = sCode.endsWith(QStringLiteral("-ЛУ"));
    if (bSheet)
        sCode.chop(3);
    QStringList record = DokuTestType(sCode);
    record[DokuIsp] = parts.value(1);
    record[DokuBaseIsp] = parts.value(2, QStringLiteral("00"));
    if (bSheet) {
        // The sheet is derived from its document, so the document's record is first put as row 0
        // of a table of its own.
        Table2D one(DokuFieldCount, 0);
        one.AppendRow(record);
        return SectDoku::ApprovalSheetRecord(one, 0, record[DokuIsp], QStringLiteral("Размножать"));
    }
    return record;
}

Table2D DokuTestArray(const std::vector<const char*>& records)
{
    // The empty array is not a table of no rows: EmptyDoku() holds one record of empty fields,
    // which DokuTestSummary shows as a single "". Tick must replace that record, not append after
    // it.
    if (records.empty())
        return EmptyDoku();
    Table2D arr(DokuFieldCount, 0);
    for (const char* r : records)
        arr.AppendRow(DokuTestRecord(QString::fromUtf8(r)));
    return arr;
}

// "code key number" per record; "" for a record of empty fields.
QStringList DokuTestSummary(const Table2D& arr)
{
    QStringList lines;
    for (qsizetype d = 0; d < arr.RowCount(); ++d)
        lines << (arr(DokuWdoc, d).isEmpty() && arr(DokuCode, d).isEmpty()
                      ? QString()
                      : arr(DokuCode, d) + u' ' + arr(DokuIsp, d) + u' ' + arr(DokuBaseIsp, d));
    return lines;
}

} // namespace

TEST(SectDokuRecords, TickPlacesMergesOrKeepsTheRecords)
{
    struct Case {
        std::vector<const char*> before;
        const char* code;
        QStringList after;
        qsizetype placedBefore;
        bool madeConstant;
    };
    // The order number decides the place: «ГЧ» with "003" goes between «СБ» "001" and «ВП» "006",
    // so it is placed before row 1. A record added at the end reports -1, as do a merge and a tick
    // that adds nothing. In the merge the records of keys 1 and 2 become one of the empty key,
    // sheets included.
    const Case cases[] = {
        {{}, "СБ", {"СБ  00"}, -1, false},
        {{"СБ  00"}, "ВП", {"СБ  00", "ВП  00"}, -1, false},
        {{"СБ  00", "ВП  00"}, "ГЧ", {"СБ  00", "ГЧ  00", "ВП  00"}, 1, false},
        {{"СБ 1 00", "СБ-ЛУ 1 00", "СБ 2 00", "СБ-ЛУ 2 00", "ВП  00"},
         "СБ",
         {"СБ  00", "СБ-ЛУ  00", "ВП  00"},
         -1,
         true},
        {{"СБ 1 00", "СБ 2 00", "ВП  00"}, "СБ", {"СБ  00", "ВП  00"}, -1, true},
        // A type that has its record for the key gets no second one.
        {{"СБ  00", "ВП  00"}, "СБ", {"СБ  00", "ВП  00"}, -1, false},
    };
    for (const Case& c : cases) {
        const SectDoku::TickResult r =
            SectDoku::Tick(DokuTestArray(c.before), DokuTestType(QString::fromUtf8(c.code)), "", "00");
        EXPECT_EQ(DokuTestSummary(r.arrDoku), c.after) << c.code << " " << c.before.size();
        EXPECT_EQ(r.nPlacedBefore, c.placedBefore) << c.code << " " << c.before.size();
        EXPECT_EQ(r.bMadeConstant, c.madeConstant) << c.code << " " << c.before.size();
    }
    // The new record is the type's row with the key and the number typed.
    const Table2D one = SectDoku::Tick(EmptyDoku(), DokuTestType("ГЧ"), "", "01").arrDoku;
    EXPECT_EQ(one.Row(0), (QStringList{"7", "", kDokuTestBase, "01", "ГЧ", "Габаритный чертеж", "Габаритный чертеж",
                                       "A3", "", "1", "003", "1,1"}));
}

TEST(SectDokuRecords, UntickRemovesTheDocumentWithItsApprovalSheetOnly)
{
    using SectDoku::UntickOutcome;
    struct Case {
        std::vector<const char*> before;
        const char* numb;
        QStringList after;
        UntickOutcome outcome;
    };
    // Untick finds the document by order number and key: "001" is «СБ», "006" is «ВП». Taking out
    // the last one gives Emptied and a single record of empty fields, hence {""}. A sheet goes
    // with its document, so the second case drops from three records to one.
    const Case cases[] = {
        {{"СБ  00"}, "001", {""}, UntickOutcome::Emptied},
        {{"СБ  00", "СБ-ЛУ  00", "ВП  00"}, "001", {"ВП  00"}, UntickOutcome::Removed},
        {{"СБ  00", "ВП  00", "ВП-ЛУ  00"}, "006", {"СБ  00"}, UntickOutcome::Removed},
        {{"СБ  00", "ВП  00"}, "003", {"СБ  00", "ВП  00"}, UntickOutcome::Nothing},
        // Only the record of the key goes.
        {{"СБ 1 00", "СБ  00", "ВП  00"}, "001", {"СБ 1 00", "ВП  00"}, UntickOutcome::Removed},
        {{"СБ 1 00"}, "001", {"СБ 1 00"}, UntickOutcome::Nothing},
    };
    for (const Case& c : cases) {
        const SectDoku::UntickResult r = SectDoku::Untick(DokuTestArray(c.before), QString::fromUtf8(c.numb), "");
        EXPECT_EQ(DokuTestSummary(r.arrDoku), c.after) << c.numb << " " << c.before.size();
        EXPECT_EQ(r.outcome, c.outcome) << c.numb << " " << c.before.size();
    }
    EXPECT_EQ(SectDoku::Untick(DokuTestArray({"СБ  00"}), "001", "").arrDoku, EmptyDoku());
}

TEST(SectDokuRecords, FindConstDataMergesARunOfEveryExecution)
{
    struct Case {
        // Number of executions. A run merges when it holds a record for each of them; with one
        // execution there is nothing to merge.
        qsizetype nVar;
        std::vector<const char*> before;
        QStringList after;
    };
    // With three executions, keys 1, 2 and 3 of «СБ» in a row become one record of the empty key.
    // Another document in between, or a different execution number such as "01" among "00", breaks
    // the run. A number the whole run shares is kept, as in "СБ  01".
    const Case cases[] = {
        {1, {"СБ 1 00", "СБ 2 00"}, {}},
        {3, {"СБ 1 00", "СБ 2 00", "СБ 3 00", "ВП  00"}, {"СБ  00", "ВП  00"}},
        {3, {"СБ 1 00", "СБ 2 00", "ВП  00", "СБ 3 00"}, {}},
        {3, {"СБ 1 00", "СБ 2 01", "СБ 3 00"}, {}},
        {2, {"ГЧ  00", "СБ 1 01", "СБ 2 01"}, {"ГЧ  00", "СБ  01"}},
        // The first document's approval sheet goes with the run; one after
        // the run's last document keeps its key.
        {2, {"СБ 1 00", "СБ-ЛУ 1 00", "СБ 2 00", "СБ-ЛУ 2 00"}, {"СБ  00", "СБ-ЛУ 2 00"}},
    };
    for (const Case& c : cases) {
        Table2D arr = DokuTestArray(c.before);
        // FindConstData edits the table it is given, so a copy is kept to check that a refused
        // merge changed nothing.
        const Table2D before = arr;
        const bool bMerged = SectDoku::FindConstData(c.nVar, arr);
        EXPECT_EQ(bMerged, !c.after.isEmpty()) << c.nVar << " " << c.before.size();
        EXPECT_EQ(DokuTestSummary(arr), bMerged ? c.after : DokuTestSummary(before))
            << c.nVar << " " << c.before.size();
    }
}

TEST(SectDokuRecords, ApprovalSheetFollowsItsDocumentAndGoesAlone)
{
    Table2D arr = DokuTestArray({"СБ  01", "ВП  00"});
    arr(DokuNaimLines, 0) = QStringLiteral("Сборочный\r\nчертеж");
    ASSERT_TRUE(SectDoku::AddApprovalSheet(arr, "СБ", "01", "", "Размножать по особому указанию"));
    // The suffix is added to the plain name and to the one with the line break. The sheet keeps
    // its document's numbers and weight but has format "A4" and the given text as its note. It
    // lands right under «СБ», which moves «ВП» to row 2.
    EXPECT_EQ(arr.Row(1), (QStringList{"7", "", kDokuTestBase, "01", "СБ-ЛУ", "Сборочный чертеж Лист утверждения",
                                       "Сборочный\r\nчертеж Лист утверждения", "A4", "Размножать по особому указанию",
                                       "1", "001", "1,1"}));
    EXPECT_EQ(arr.RowCount(), 3);

    // No document of that number or key: nothing added, nothing removed.
    const Table2D kept = arr;
    EXPECT_FALSE(SectDoku::AddApprovalSheet(arr, "СБ", "00", "", "x"));
    EXPECT_FALSE(SectDoku::AddApprovalSheet(arr, "СБ", "01", "1", "x"));
    EXPECT_FALSE(SectDoku::RemoveApprovalSheet(arr, "СБ", "00", ""));
    EXPECT_EQ(arr, kept);

    ASSERT_TRUE(SectDoku::RemoveApprovalSheet(arr, "СБ", "01", ""));
    EXPECT_EQ(DokuTestSummary(arr), (QStringList{"СБ  01", "ВП  00"}));
}

TEST(SectDokuRecords, FormatAndExecutionNumberGoToTheRecordOfTheKey)
{
    Table2D arr = DokuTestArray({"СБ 1 00", "СБ  00", "СБ-ЛУ  00", "ВП  00", "ВП-ЛУ  00"});
    // Both setters look a document up by plain name and key and return its row, or -1 when there
    // is none. Row 0 has the same name but key "1", so row 1 is the one changed.
    EXPECT_EQ(SectDoku::SetFormat(arr, "Сборочный чертеж", "", "A1"), 1);
    EXPECT_EQ(arr(DokuFormat, 0), "A3");
    EXPECT_EQ(arr(DokuFormat, 1), "A1");

    EXPECT_EQ(SectDoku::SetExecutionNumber(arr, "Сборочный чертеж", "", "01"), 1);
    // The sheet must follow its document to "01", because RemoveApprovalSheet looks it up by code,
    // number and key.
    EXPECT_EQ(DokuTestSummary(arr), (QStringList{"СБ 1 00", "СБ  01", "СБ-ЛУ  01", "ВП  00", "ВП-ЛУ  00"}));

    EXPECT_EQ(SectDoku::SetExecutionNumber(arr, "Габаритный чертеж", "", "02"), -1);
    EXPECT_EQ(SectDoku::SetFormat(arr, "Габаритный чертеж", "", "A2"), -1);
    EXPECT_EQ(DokuTestSummary(arr), (QStringList{"СБ 1 00", "СБ  01", "СБ-ЛУ  01", "ВП  00", "ВП-ЛУ  00"}));
}

namespace {

// The records of DokuTestArray with the type ids, order numbers and weights
// of three types: СБ 2 "001" "1,1", ГЧ 4 "003" "1,3", ВП 7 "006" "3,20". A
// sheet carries its document's.
Table2D DokuOrderArray(const std::vector<const char*>& records)
{
    Table2D arr = DokuTestArray(records);
    for (qsizetype d = 0; d < arr.RowCount(); ++d) {
        const QString sCode = arr(DokuCode, d).left(2);
        const bool bSB = sCode == QStringLiteral("СБ");
        const bool bGCh = sCode == QStringLiteral("ГЧ");
        arr(DokuTypeId, d) = bSB ? QStringLiteral("2") : bGCh ? QStringLiteral("4") : QStringLiteral("7");
        arr(DokuNumb, d) = bSB ? QStringLiteral("001") : bGCh ? QStringLiteral("003") : QStringLiteral("006");
        arr(DokuWdoc, d) = bSB ? QStringLiteral("1,1") : bGCh ? QStringLiteral("1,3") : QStringLiteral("3,20");
    }
    return arr;
}

// "code key number" per record, the sheets' weight when it is not their
// document's.
QStringList DokuOrderSummary(const Table2D& arr)
{
    QStringList lines;
    // A sheet's weight is compared with that of the record above it, so a sheet that lost its
    // document's weight shows up with " w". The first row has no record above it, hence d > 0.
    for (qsizetype d = 0; d < arr.RowCount(); ++d)
        lines << arr(DokuCode, d) + u' ' + arr(DokuIsp, d) + u' ' + arr(DokuNumb, d)
                     + (d > 0 && arr(DokuWdoc, d) != arr(DokuWdoc, d - 1) && arr(DokuCode, d).endsWith(u"-ЛУ")
                            ? QStringLiteral(" w") + arr(DokuWdoc, d)
                            : QString());
    return lines;
}

// A types table of "id number" rows.
Table2D DokuOrderTypes(const QStringList& types)
{
    Table2D t(DokuFieldCount, 0);
    for (const QString& s : types) {
        QStringList row(DokuFieldCount);
        row[DokuTypeId] = s.section(u' ', 0, 0);
        row[DokuNumb] = s.section(u' ', 1, 1);
        t.AppendRow(row);
    }
    return t;
}

} // namespace

TEST(SectDokuRecords, RenumberGivesEveryRecordItsTypesNumberAndKeepsSheetsWithTheirDocuments)
{
    // Types "2 006" and "7 001" swap the numbers of «СБ» and «ВП», and each moves together with
    // its sheet. A type missing from the list keeps its number: after "2 009", «ВП» stays at "006"
    // and comes first, while the «СБ» records keep their order behind it.
    struct Case {
        const char* what;
        std::vector<const char*> before;
        QStringList types;
        QStringList after;
    };
    // clang-format off
    const Case cases[] = {
        {"a document moved past a type it has not", {"СБ  00", "СБ-ЛУ  00", "ВП  00"}, {"2 005", "4 001"},
         {"СБ  005", "СБ-ЛУ  005", "ВП  006"}},
        {"two documents exchanged", {"СБ  00", "СБ-ЛУ  00", "ВП  00", "ВП-ЛУ  00"}, {"2 006", "7 001"},
         {"ВП  001", "ВП-ЛУ  001", "СБ  006", "СБ-ЛУ  006"}},
        {"records of several executions keep their order", {"СБ 1 00", "СБ-ЛУ 1 00", "СБ 2 00", "ВП  00"},
         {"2 009"}, {"ВП  006", "СБ 1 009", "СБ-ЛУ 1 009", "СБ 2 009"}},
        {"no type read: nothing changes", {"СБ  00", "ВП  00"}, {" "}, {}},
        {"numbers as they are", {"СБ  00", "ВП  00"}, {"2 001", "7 006"}, {}},
        {"the empty array", {}, {"2 004"}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // DokuOrderArray would write an id, a number and a weight into the empty record, so the
        // empty case starts from EmptyDoku() itself.
        Table2D arr = c.before.empty() ? EmptyDoku() : DokuOrderArray(c.before);
        const QStringList before = DokuOrderSummary(arr);
        EXPECT_EQ(SectDoku::Renumber(arr, DokuOrderTypes(c.types)), !c.after.isEmpty());
        EXPECT_EQ(DokuOrderSummary(arr), c.after.isEmpty() ? before : c.after);
    }

    // A sheet read with no number of its own takes its document's.
    Table2D read = DokuOrderArray({"ВП  00", "ВП-ЛУ  00"});
    read(DokuNumb, 1).clear();
    read(DokuWdoc, 1).clear();
    // «ВП» already has "006", so the sheet alone makes Renumber return true. Its cleared weight
    // must come back too, or the summary line would end in " w".
    EXPECT_TRUE(SectDoku::Renumber(read, DokuOrderTypes({"7 006"})));
    EXPECT_EQ(DokuOrderSummary(read), QStringList({"ВП  006", "ВП-ЛУ  006"}));
}

TEST(SectDokuRecords, SortByWeightIsStableAndKeepsSheetsUnderTheirDocuments)
{
    // The weights are "1,1" for «СБ», "1,3" for «ГЧ» and "3,20" for «ВП». Where two «ВП» records
    // weigh the same, key 2 stays ahead of key 1 as it was given, with its sheet still directly
    // under it.
    struct Case {
        const char* what;
        std::vector<const char*> before;
        QStringList after;
    };
    // clang-format off
    const Case cases[] = {
        // The quicksort took the middle record for its pivot and put the
        // sheet above its document.
        {"a sheet of the last weight", {"СБ  00", "ГЧ  00", "ВП  00", "ВП-ЛУ  00"},
         {"СБ  001", "ГЧ  003", "ВП  006", "ВП-ЛУ  006"}},
        {"blocks out of order", {"ВП  00", "ВП-ЛУ  00", "ГЧ  00", "СБ  00", "СБ-ЛУ  00"},
         {"СБ  001", "СБ-ЛУ  001", "ГЧ  003", "ВП  006", "ВП-ЛУ  006"}},
        {"executions of one weight", {"ВП 2 00", "ВП-ЛУ 2 00", "СБ  00", "ВП 1 00"},
         {"СБ  001", "ВП 2 006", "ВП-ЛУ 2 006", "ВП 1 006"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table2D arr = DokuOrderArray(c.before);
        SectDoku::SortByWeight(arr);
        EXPECT_EQ(DokuOrderSummary(arr), c.after);
    }
    Table2D empty = EmptyDoku();
    SectDoku::SortByWeight(empty);
    EXPECT_EQ(empty, EmptyDoku());
}

TEST(SectDokuRecords, AnApprovalSheetIsNoRecordOfItsType)
{
    // A sheet left with another type's number, as an order move left it.
    Table2D arr = DokuOrderArray({"СБ  00", "СБ-ЛУ  00"});
    // The sheet of «СБ» now carries «ВП»'s number. Going by the number alone, Tick would take «ВП»
    // as already present and add nothing, and Untick would remove this sheet along with «ВП».
    arr(DokuNumb, 1) = QStringLiteral("006");
    const QStringList typeVP = DokuOrderArray({"ВП  00"}).Row(0);

    const SectDoku::TickResult tick = SectDoku::Tick(arr, typeVP, "", "00");
    EXPECT_EQ(DokuTestSummary(tick.arrDoku), QStringList({"СБ  00", "СБ-ЛУ  00", "ВП  00"}));

    const SectDoku::UntickResult untick = SectDoku::Untick(tick.arrDoku, "006", "");
    EXPECT_EQ(untick.outcome, SectDoku::UntickOutcome::Removed);
    EXPECT_EQ(DokuTestSummary(untick.arrDoku), QStringList({"СБ  00", "СБ-ЛУ  00"}));
}
