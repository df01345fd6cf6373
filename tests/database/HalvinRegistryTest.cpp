/*
 * Drives clsHalvin against an SQLite database. Tests put rows in with Sql, call the object, then
 * compare its output arguments, the stored rows and the messages collected in sink. Two readings
 * of the register meet here: look-ups, GetNewOboz and ExtractObozNaim work from a copy held in the
 * object, while ReserveNewOboz goes to the database itself. The held copy is filled when first
 * needed and renewed after the object's own changes, so rows a test adds with Sql must be in place
 * before the first call that needs them, or a fresh clsHalvin must be made.
 */
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sqlite3.h>
#include <vector>

#include "ChildTestRun.h"
#include "DbFixture.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/project/ProjectCopyRules.h"
#include "database/clsHalvin.h"

namespace {

// The register rows besides the fixture's АБВГ.123456.001 «Корпус» (no date).
const char* const kRegister = R"(
INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DATA, DESI) VALUES ('П1', 'АБВГ', '123456', '002', 'Плита', '01.02.2024', 'Иванов');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM) VALUES ('АБВГ', '123456', '003', '01', 'Вал');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM) VALUES ('вгде', '222222', '001', '00', 'Ось');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '712345', '001', 'Втулка');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '762000', '001', 'Корпус большой');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '702000', '001', 'Подкомплексный узел');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '772000', '001', 'Комплект ЗИП');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('', '772000', '002', 'Без фирмы');
INSERT INTO NAIMS (NAIM_ID, NAIM, SP) VALUES (20, 'Корпус большой', '7');
)";

} // namespace

// Fixture for tests that want a varied register: several codes, a dated row, a row with an
// execution, a lower-case firm and a row with no firm. SetUp does not look anything up, so a test
// body can still add or delete register rows before its first call.
class LoadedRegistryTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes on with half a
        // register.
        ASSERT_TRUE(Sql(QString::fromUtf8(kRegister)));
        halvin.ThisAppPath(AppPath());
    }

    // Copies one field of all rows, top to bottom. Table2D is indexed field first and row second,
    // the reverse of what SQL output suggests.
    QStringList Column(const Table2D& t, int field) const
    {
        QStringList l;
        for (qsizetype r = 0; r < t.RowCount(); ++r)
            l.append(t(field, r));
        return l;
    }
};

// The answers pinned here are 3 for a text that has not the form of a designation, 0 for one not
// found, 1 for a row without a date and 2 for a row with one.
TEST_F(LoadedRegistryTest, ObozIsRegisteredGivesEveryAnswer)
{
    // The last two columns are what sName and sProj must hold afterwards. With answer 3 both keep
    // what the caller had; otherwise both are overwritten, with an empty text when there is
    // nothing to hand back. The register's name comes back when it differs from the name passed:
    // "корпус" against the stored "Корпус" returns the latter. A suffix like "(все исполнения)"
    // does not count as a difference.
    const struct {
        const char* oboz;
        const char* naim;
        int answer;
        const char* naimFromRegistry;
        const char* proj;
    } cases[] = {
        {"абвг.123456.001", "", 3, "keep", "keep"}, // the form test counts letter case
        {"АБВ.123456.001", "", 3, "keep", "keep"},
        {"RU.ABCD.12345-01", "", 3, "keep", "keep"},
        {"", "", 3, "keep", "keep"},
        {"АБВГ.999999.001", "", 0, "", ""},
        {"АБВГ.123456.003", "", 0, "", ""},       // stored only as -01
        {"АБВГ.123456.001", "Корпус", 1, "", ""}, // no date: in the register only
        {"АБВГ.123456.001", "корпус", 1, "Корпус", ""},
        {"АБВГ.123456.001-01", "", 1, "Корпус", ""}, // through its base
        {"АБВГ.123456.002", "Плита", 2, "", "П1"},
        {"АБВГ.123456.002", "Плита (все исполнения)", 2, "", "П1"},
        {"АБВГ.123456.002 СБ", "Другое", 2, "", "П1"}, // document code cut: no name handed back
        {"АБВГ.123456.002-ЛУ", "Другое", 2, "", "П1"},
        {"ВГДЕ.222222.001", "Ось", 1, "", ""}, // compared ignoring letter case; ISPO 00 is the base
        {"АБВГ.123456.003-01", "Вал", 1, "", ""},
    };
    for (const auto& c : cases) {
        // Seeded anew for each case, so that an argument left alone can be told from one that was
        // cleared.
        QString sName = S("keep");
        QString sProj = S("keep");
        EXPECT_EQ(halvin.ObozIsRegistered(S(c.oboz), S(c.naim), sName, sProj), c.answer) << c.oboz;
        EXPECT_EQ(sName, S(c.naimFromRegistry)) << c.oboz;
        EXPECT_EQ(sProj, S(c.proj)) << c.oboz;
    }
}

using HalvinRegistryTest = DbFixture;

// An empty register answers -1, not 0: "not found" would suggest that the designation is free.
// Numbering is then left out altogether, and that is not treated as a failure.
TEST_F(HalvinRegistryTest, ObozIsRegisteredWithoutALoadedRegister)
{
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM REGISTRY;")));
    halvin.ThisAppPath(AppPath());
    QString sName = S("x");
    QString sProj = S("y");
    EXPECT_EQ(halvin.ObozIsRegistered(S("АБВГ.123456.001"), QString(), sName, sProj), -1);
    // Unlike answer 3, answer -1 clears both output arguments.
    EXPECT_TRUE(sName.isEmpty());
    EXPECT_TRUE(sProj.isEmpty());

    Table2D arr(2, 1);
    // The second cell holds a text that is no designation, so any write to it by the two numbering
    // calls would show.
    arr(ProjCopy::ObozBase, 0) = S("АБВГ.123456.001");
    arr(ProjCopy::ObozNew, 0) = S("keep");
    EXPECT_TRUE(halvin.GetNewOboz(arr).isEmpty());
    EXPECT_EQ(arr(ProjCopy::ObozNew, 0), S("keep"));
    QStringList fullCodes;
    // True with nothing reserved: the result tells of failure, not of how many numbers were given.
    // The two functions must not be called at all, since no row gets a number.
    EXPECT_TRUE(halvin.ReserveNewOboz(
        arr, S("П1"),
        [](qsizetype, const QString&) {
            ADD_FAILURE() << "nothing to name";
            return QString();
        },
        [](qsizetype, const QString&) {
            ADD_FAILURE() << "nothing to reserve under";
            return true;
        },
        fullCodes));
    EXPECT_EQ(arr(ProjCopy::ObozNew, 0), S("keep"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM REGISTRY;")), QStringList{S("0")});
}

// Rows alike in code and number keep the order they were added in, letter
// case of the firm aside: the first of them answers for the designation.
TEST_F(HalvinRegistryTest, TheFirstAddedOfRowsAlikeAnswers)
{
    // П2 and П3 differ just in the letter case of the firm, as do П1 and П4. Ordering by the
    // firm's exact text would put the upper-case П3 before П2 and make the wrong row answer. The
    // rows are also added out of code and number order, so insertion order alone is not mistaken
    // for the sorted one.
    ASSERT_TRUE(Sql(QStringLiteral(
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П2', 'жзик', '555555', '002', 'Второй');"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П1', 'ЖЗИК', '555555', '001', 'Первый');"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П0', 'ЖЗИК', '555554', '001', 'Нулевой');"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П3', 'ЖЗИК', '555555', '002', 'Третий');"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П4', 'жзик', '555555', '001', 'Четвёртый');")));
    halvin.ThisAppPath(AppPath());
    const struct {
        const char* oboz;
        const char* proj;
        const char* naim;
    } cases[] = {
        {"ЖЗИК.555555.002", "П2", "Второй"},
        {"ЖЗИК.555555.001", "П1", "Первый"},
        {"ЖЗИК.555554.001", "П0", "Нулевой"},
    };
    for (const auto& c : cases) {
        QString sName, sProj;
        // The name passed matches no row, so the register's own name comes back and shows, with
        // the project index, which row answered.
        EXPECT_EQ(halvin.ObozIsRegistered(S(c.oboz), S("другое"), sName, sProj), 1) << c.oboz;
        EXPECT_EQ(sProj, S(c.proj)) << c.oboz;
        EXPECT_EQ(sName, S(c.naim)) << c.oboz;
    }
}

// The look-up finds the row a scan of the register in its order finds
// first: the designation asked or its base, whichever comes first, letter
// case ignored as the comparison of texts ignores it (simple case folding:
// Ё and ё, Σ, σ and ς, ẞ and ß, the Kelvin sign and k are alike; "SS" and ß
// are not).
TEST_F(HalvinRegistryTest, TheLookUpFindsTheRowAScanFindsFirst)
{
    // R8 and R9 hold the execution before its base, R10 and R11 the base before the execution.
    // Asked for 300000.001-01, the look-up must give R10, the base, although R11 is the exact
    // match, because R10 comes first. R4 and R5 are alike under case folding, so ς finds R4. R12
    // has a code with a leading zero, which would be lost if codes were handled as numbers.
    ASSERT_TRUE(Sql(QStringLiteral(
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R1', 'жзик', '100000', '001', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R2', 'ЖЗИК', '100000', '001', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R3', 'ЖЗИК', '100000', 'ЁЖ', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R4', 'ЖЗИК', '100000', 'σ', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R5', 'ЖЗИК', '100000', 'ς', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R6', 'ЖЗИК', '100000', 'ß', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R7', 'ЖЗИК', '100000', 'k', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R8', 'ЖЗИК', '200000', '001', '01');"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R9', 'ЖЗИК', '200000', '001', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R10', 'ЖЗИК', '300000', '001', NULL);"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R11', 'ЖЗИК', '300000', '001', '01');"
        "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO) VALUES ('R12', 'ЖЗИК', '050000', '001', NULL);")));
    halvin.ThisAppPath(AppPath());
    const struct {
        const char* oboz;
        const char* proj; // "" when none is found
    } cases[] = {
        // \u212A is the Kelvin sign.
        {"ЖЗИК.100000.001", "R1"},     {"ЖЗИК.100000.ёж", "R3"},     {"ЖЗИК.100000.Ёж", "R3"},
        {"ЖЗИК.100000.Σ", "R4"},       {"ЖЗИК.100000.ς", "R4"},      {"ЖЗИК.100000.ẞ", "R6"},
        {"ЖЗИК.100000.SS", ""},        {"ЖЗИК.100000.\u212A", "R7"}, {"ЖЗИК.100000.K", "R7"},
        {"ЖЗИК.200000.001-01", "R8"},  {"ЖЗИК.200000.001", "R9"},    {"ЖЗИК.300000.001-01", "R10"},
        {"ЖЗИК.300000.001-02", "R10"}, {"ЖЗИК.050000.001", "R12"},   {"ЖЗИК.999999.001", ""},
    };
    // The register's first row of the designation or its base, in order.
    const Table2D& registry = Registry(halvin);
    // A plain linear search serves as the model for the look-up. Field 1 of the held register is
    // the whole designation and field 0 the project index. Both comparisons are made on each row
    // before moving on, which is what lets an earlier base win over a later exact match.
    const auto scanned = [&registry](const QString& sOboz) {
        const QString sBase = clsFunc().BaseOboz(sOboz);
        for (qsizetype r = 0; r < registry.RowCount(); ++r)
            if (registry(1, r).compare(sOboz, Qt::CaseInsensitive) == 0
                || registry(1, r).compare(sBase, Qt::CaseInsensitive) == 0)
                return registry(0, r);
        return QString();
    };
    for (const auto& c : cases) {
        const QString sOboz = S(c.oboz);
        QString sName, sProj;
        const int answer = halvin.ObozIsRegistered(sOboz, QString(), sName, sProj);
        // None of these rows has a date, so a found row answers 1. An empty expected index stands
        // for not found, answer 0.
        EXPECT_EQ(answer, *c.proj ? 1 : 0) << c.oboz;
        EXPECT_EQ(sProj, S(c.proj)) << c.oboz;
        // Compared with the model as well as with the table above, so a wrong expectation in the
        // table cannot pass unnoticed together with a wrong look-up.
        EXPECT_EQ(sProj, scanned(sOboz)) << c.oboz;
    }
}

// Only what something was made under stays reserved, with the project
// index and the name given; a number shown and still free is kept, and past
// 999 none is given. Each designation is in the register before anything
// is made under it; one that nothing was made under leaves it again, its
// number not handed out twice in the same press.
TEST_F(LoadedRegistryTest, ReserveNewObozRegistersBeforeMakingAndKeepsOnlyWhatWasMadeUnderIt)
{
    // Code 123456 now holds 001, 002, 003, 010 and an unpadded 9. Compared as texts "9" would be
    // the greatest; as numbers it is 10, so the next one is 011. Code 555555 is already at its
    // last number.
    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '123456', '010');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '123456', '9');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '555555', '999');")));
    // These two end up in the CMPU and USR fields of each row reserved.
    sComputerName = S("PC1");
    sUserName = S("ivanov");
    // Numbers run per code across firms: ЖЖЖЖ has no rows of its own yet gets 012 after АБВГ got
    // 011. Nothing is made under 012, so its cell is cleared, but ИИИИ still gets 013. The shown
    // 010 is taken and gives way to 014, while the free 020 stays although it leaves a gap. Code
    // 777777 has no register rows, so its cell is not touched.
    const struct {
        const char* oboz;
        const char* shown;
        bool made;
        const char* result;
    } rows[] = {
        {"АБВГ.123456.005", "", true, "АБВГ.123456.011"},
        {"ЖЖЖЖ.123456.001", "", false, ""},
        {"ИИИИ.123456.001", "", true, "ИИИИ.123456.013"},
        {"АБВГ.777777.001", "keep", true, "keep"},
        {"АБВГ.555555.001", "", true, ""},
        {"АБВГ.123456.003", "АБВГ.123456.010", true, "АБВГ.123456.014"},
        {"АБВГ.123456.002", "АБВГ.123456.020", true, "АБВГ.123456.020"},
    };
    // Two fields and no rows yet; the values appended are the base designation and the one shown,
    // in that order.
    Table2D arr(2, 0);
    for (const auto& r : rows)
        arr.AppendRow({S(r.oboz), S(r.shown)});
    // Asks the database rather than the object, so a reservation that lived just in memory would
    // fail. Exactly one row must match, so a doubled registration fails too.
    const auto registered = [this](const QString& sOboz) {
        return Rows(S("SELECT COUNT(*) FROM REGISTRY WHERE FIRM || '.' || CODE || '.' || NUMB = '") + sOboz + S("';"))
               == QStringList{S("1")};
    };
    // Records the order of the calls: all rows are named before the first is made. The names are
    // therefore known when the register rows are written, and those must exist before anything is
    // made.
    QStringList named, asked;
    QStringList fullCodes;
    EXPECT_TRUE(halvin.ReserveNewOboz(
        arr, S("КР-7"),
        [&](qsizetype nRow, const QString& sNewOboz) {
            EXPECT_TRUE(asked.isEmpty()) << "named while making";
            named.append(sNewOboz);
            return S("Изделие ") + QString::number(nRow);
        },
        [&](qsizetype nRow, const QString& sNewOboz) {
            // Another computer already sees it taken.
            EXPECT_TRUE(registered(sNewOboz)) << sNewOboz.toStdString();
            asked.append(sNewOboz);
            // Returning false says that nothing was made, which takes the designation out of the
            // register and clears its cell.
            return rows[nRow].made;
        },
        fullCodes));
    for (qsizetype i = 0; i < arr.RowCount(); ++i)
        EXPECT_EQ(arr(ProjCopy::ObozNew, i), S(rows[i].result)) << rows[i].oboz;
    // The numbers in row order, 012 included, since it was reserved and offered before it was
    // given back. The rows of codes 777777 and 555555 are missing because no number was found for
    // them.
    const QStringList numbered{S("АБВГ.123456.011"), S("ЖЖЖЖ.123456.012"), S("ИИИИ.123456.013"), S("АБВГ.123456.014"),
                               S("АБВГ.123456.020")};
    EXPECT_EQ(named, numbered);
    EXPECT_EQ(asked, numbered);
    // A code counts as full when it has run out of numbers. 777777 got none either, but for want
    // of register rows, and is not listed.
    EXPECT_EQ(fullCodes, QStringList{S("555555")});
    // 012 must be gone from the table, not just left unnamed. The digit after "Изделие" is the row
    // index in arr, so skipped rows show as gaps: 0, 2, 5, 6.
    EXPECT_EQ(
        Rows(S("SELECT FIRM || '.' || CODE || '.' || NUMB || '|' || INDE || '|' || NAIM || '|' || CMPU || '|' || USR "
               "FROM REGISTRY WHERE INDE = 'КР-7' ORDER BY REG_ID;")),
        (QStringList{S("АБВГ.123456.011|КР-7|Изделие 0|PC1|ivanov"), S("ИИИИ.123456.013|КР-7|Изделие 2|PC1|ivanov"),
                     S("АБВГ.123456.014|КР-7|Изделие 5|PC1|ivanov"), S("АБВГ.123456.020|КР-7|Изделие 6|PC1|ivanov")}));
    // No 1000 may have been written for the full code 555555.
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM REGISTRY WHERE LENGTH(NUMB) > 3;")), QStringList{S("0")});
    QString sName, sProj;
    // The held register must know the new row without ThisAppPath being called again.
    EXPECT_EQ(halvin.ObozIsRegistered(S("АБВГ.123456.011"), QString(), sName, sProj), 1);
    EXPECT_EQ(sProj, S("КР-7"));
    EXPECT_TRUE(sink.messages.isEmpty());
    ResetGlobals();
}

// A row the register refuses undoes the whole reservation before anything
// is made, and is reported.
TEST_F(LoadedRegistryTest, ReserveNewObozReservesNothingWhenTheRegisterRefusesARow)
{
    // The code's greatest number is 003, so the two rows ask for 004 and 005 and the trigger
    // refuses the second. ABORT undoes just the statement it hits, so if 004 was written by an
    // earlier one, the reservation has to roll it back itself.
    ASSERT_TRUE(Sql(S("CREATE TRIGGER refuse BEFORE INSERT ON REGISTRY WHEN NEW.NUMB = '005' "
                      "BEGIN SELECT RAISE(ABORT, 'номер занят'); END;")));
    const QStringList before = Rows(S("SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY ORDER BY REG_ID;"));
    Table2D arr(2, 2);
    arr(ProjCopy::ObozBase, 0) = S("АБВГ.123456.001");
    arr(ProjCopy::ObozBase, 1) = S("ЖЖЖЖ.123456.007");
    QStringList fullCodes;
    EXPECT_FALSE(halvin.ReserveNewOboz(
        arr, S("П"), [](qsizetype, const QString&) { return S("Изделие"); },
        [](qsizetype, const QString&) {
            ADD_FAILURE() << "made under a designation the register refused";
            return true;
        },
        fullCodes));
    // The cell of the first row is empty too, although its own number was not refused.
    EXPECT_EQ(arr(ProjCopy::ObozNew, 0), QString());
    EXPECT_EQ(arr(ProjCopy::ObozNew, 1), QString());
    EXPECT_EQ(Rows(S("SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY ORDER BY REG_ID;")), before);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(S("ReserveNewOboz: "))) << sink.LastPrompt().toStdString();
}

// Read only, the numbers are those a reservation would give, asked again
// they are the same, and the register keeps its rows.
TEST_F(LoadedRegistryTest, GetNewObozReadOnlyLeavesTheRegisterAsItWas)
{
    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '555555', '999');")));
    const QStringList before = Rows(S("SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY ORDER BY REG_ID;"));
    Table2D arr(2, 4);
    arr(ProjCopy::ObozBase, 0) = S("АБВГ.123456.001");
    arr(ProjCopy::ObozBase, 1) = S("ЖЖЖЖ.123456.007");
    arr(ProjCopy::ObozBase, 2) = S("АБВГ.712345.001");
    arr(ProjCopy::ObozBase, 3) = S("АБВГ.555555.001");
    // The cell for the full code starts with a number past 999, which must be blanked rather than
    // kept.
    arr(ProjCopy::ObozNew, 3) = S("АБВГ.555555.1000");
    // The rows see each other's numbers within one call: ЖЖЖЖ shares code 123456 with the first
    // row, so it gets 005 and not a second 004.
    const QStringList next{S("АБВГ.123456.004"), S("ЖЖЖЖ.123456.005"), S("АБВГ.712345.002"), QString()};
    // The second pass starts from the numbers the first one left in the cells; still free, they
    // must be kept and not moved on to 006.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(halvin.GetNewOboz(arr), QStringList{S("555555")});
        EXPECT_EQ(Column(arr, 1), next);
    }
    EXPECT_EQ(Rows(S("SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY ORDER BY REG_ID;")), before);

    QStringList fullCodes;
    // The numbers shown are passed in as they stand and come out unchanged, now registered. An
    // empty project index and empty names are accepted.
    EXPECT_TRUE(halvin.ReserveNewOboz(
        arr, QString(), [](qsizetype, const QString&) { return QString(); },
        [](qsizetype, const QString&) { return true; }, fullCodes));
    EXPECT_EQ(Column(arr, 1), next);
    // The cells still hold 004 and 005, but these are taken now, so fresh numbers replace them:
    // 006 and 007.
    halvin.GetNewOboz(arr);
    EXPECT_EQ(Column(arr, 1),
              (QStringList{S("АБВГ.123456.006"), S("ЖЖЖЖ.123456.007"), S("АБВГ.712345.003"), QString()}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Shown from the register held and reserved from the database, a copy's
// numbers are the same: a code's rows count whatever the letter case of
// their organisation code, Cyrillic or Latin, or with none; a code differs
// by a blank; a gap is not filled, but a number shown in it is kept; 999 is
// the last. Each statement of a reservation asks for up to 500 codes.
TEST_F(LoadedRegistryTest, TheNumbersShownFromTheRegisterHeldAreThoseAReservationGives)
{
    // For code 123456 the numbers that count are 001, 005, 002, 009 and 010, with the firm's case
    // or absence making no difference, so the next is 011. The 050 belongs to a code with a
    // trailing blank and must not push it to 051.
    ASSERT_TRUE(Sql(S("DELETE FROM REGISTRY;"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '123456', '001');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('абвг', '123456', '005');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('ABCD', '123456', '002');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('abcd', '123456', '009');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES (NULL, '123456', '010');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '123456 ', '050');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '654321', '998');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('Ёжик', '777777', '999');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '333333', '003');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '12345б', '020');")));
    // Read from top to bottom, because each number given moves the next. The gap 004 is kept as
    // shown, 005 is taken and becomes 012, "abc" is no number and becomes 013, and 006 is free but
    // stands under a firm in another letter case than the base, so it becomes 014. Code 654321
    // gives 999 to its first row and nothing to the second. A code containing a letter is passed
    // over, even though the register has a row for it.
    const struct {
        const char* base;
        const char* shown;
        const char* next; // what stays in the row
    } rows[] = {
        {"ЖЖЖЖ.123456.001", "", "ЖЖЖЖ.123456.011"},
        {"ЖЖЖЖ.123456.002", "ЖЖЖЖ.123456.004", "ЖЖЖЖ.123456.004"},
        {"абвг.123456.003", "абвг.123456.005", "абвг.123456.012"},
        {"ABCD.123456.004", "ABCD.123456.abc", "ABCD.123456.013"},
        {"АБВГ.123456.005", "абвг.123456.006", "АБВГ.123456.014"},
        {"АБВГ.654321.001", "", "АБВГ.654321.999"},
        {"АБВГ.654321.002", "", ""},
        {"ёжик.777777.001", "keep", ""},
        {"АБВГ.888888.001", "keep", "keep"},
        {"АБВГ.333333.001", "АБВГ.333333.1000", "АБВГ.333333.004"},
        {"abcd.12345б.001", "keep", "keep"},
    };
    Table2D arr(2, 0);
    QStringList next;
    for (const auto& r : rows) {
        arr.AppendRow({S(r.base), S(r.shown)});
        next.append(S(r.next));
    }
    // A code that ran out part of the way through the table is reported just like one that was
    // full from the start.
    const QStringList full{S("654321"), S("777777")};
    // Both ways start from the same untouched arr. Feeding the reservation with numbers already
    // shown would hide a difference between the two, since free numbers are kept.
    Table2D shown = arr;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(halvin.GetNewOboz(shown), full);
        EXPECT_EQ(Column(shown, ProjCopy::ObozNew), next);
    }
    Table2D reserved = arr;
    QStringList fullCodes;
    EXPECT_TRUE(halvin.ReserveNewOboz(
        reserved, S("П"), [](qsizetype, const QString&) { return S("Изделие"); },
        [](qsizetype, const QString&) { return true; }, fullCodes));
    EXPECT_EQ(Column(reserved, ProjCopy::ObozNew), next);
    EXPECT_EQ(fullCodes, full);

    // 1,201 codes: three statements.
    QString sql = S("DELETE FROM REGISTRY;");
    Table2D many(2, 0);
    QStringList manyNext;
    // The last number of a code is i % 998 + 1, between 1 and 998, so each code has a next number
    // and none is full. For i = 997 it is 998 and the next 999; for i = 998 it starts again at 1.
    // The wrap also means that a row answered with another code's number would seldom match.
    for (int i = 0; i < 1201; ++i) {
        const QString sCode = QString::number(200000 + i);
        sql += S("INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '%1', '%2');").arg(sCode).arg(i % 998 + 1);
        many.AppendRow({S("АБВГ.%1.001").arg(sCode)});
        // The register rows above are stored without padding, but a new number is written with
        // three digits: 1 is followed by 002.
        manyNext.append(S("АБВГ.%1.%2").arg(sCode).arg(i % 998 + 2, 3, 10, QLatin1Char('0')));
    }
    ASSERT_TRUE(Sql(sql));
    // A fresh object is needed: halvin already holds the register as it was before these rows
    // replaced it.
    clsHalvin h;
    h.ThisAppPath(AppPath());
    Table2D manyShown = many;
    EXPECT_TRUE(h.GetNewOboz(manyShown).isEmpty());
    EXPECT_EQ(Column(manyShown, ProjCopy::ObozNew), manyNext);
    EXPECT_TRUE(h.ReserveNewOboz(
        many, S("П"), [](qsizetype, const QString&) { return S("Изделие"); },
        [](qsizetype, const QString&) { return true; }, fullCodes));
    EXPECT_EQ(Column(many, ProjCopy::ObozNew), manyNext);
    // fullCodes still held 654321 and 777777 from the reservation above, so the call must replace
    // the list, not add to it.
    EXPECT_TRUE(fullCodes.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The numbers shown come from the register as it was read: a number
// another computer registers since is shown until the register is read
// again, but a reservation reads what the database holds and passes it.
TEST_F(LoadedRegistryTest, AReservationPassesANumberRegisteredSinceTheRegisterWasRead)
{
    Table2D arr(2, 1);
    arr(ProjCopy::ObozBase, 0) = S("ЖЖЖЖ.400400.001");
    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '400400', '001');")));
    // Works on a copy, so that the number found does not stay in arr and get kept as the one shown
    // in the next call.
    const auto shown = [&] {
        Table2D copy = arr;
        halvin.GetNewOboz(copy);
        return copy(ProjCopy::ObozNew, 0);
    };
    // This first call fills the held register; what is inserted with Sql from here on is unknown
    // to it.
    EXPECT_EQ(shown(), S("ЖЖЖЖ.400400.002"));
    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '400400', '002');")));
    EXPECT_EQ(shown(), S("ЖЖЖЖ.400400.002"));
    // The reservation is given the outdated number as a shown one. It would be kept if it were
    // free, so it must be checked against the database too.
    arr(ProjCopy::ObozNew, 0) = S("ЖЖЖЖ.400400.002");
    QStringList made;
    QStringList fullCodes;
    EXPECT_TRUE(halvin.ReserveNewOboz(
        arr, S("П"), [](qsizetype, const QString&) { return S("Изделие"); },
        [&](qsizetype, const QString& sNewOboz) {
            made.append(sNewOboz);
            return true;
        },
        fullCodes));
    EXPECT_EQ(made, QStringList{S("ЖЖЖЖ.400400.003")});
    // Without this the cell would hold 003 as a shown number. Getting 004 from an empty cell shows
    // that the reservation renewed the held register, including the 002 that came from outside.
    arr(ProjCopy::ObozNew, 0).clear();
    EXPECT_EQ(shown(), S("ЖЖЖЖ.400400.004"));
}

// Names are matched as the database compares them: Cyrillic case too.
TEST_F(LoadedRegistryTest, ExtractObozNaimFindsTheNameRowWhateverItsCase)
{
    // SQLite's built-in NOCASE folds ASCII letters alone, so a plain comparison would not join
    // these two names.
    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '712999', '001', 'Кожух малый');"
                      "INSERT INTO NAIMS (NAIM_ID, NAIM, SP) VALUES (21, 'кожух малый', '6');")));
    Table2D list;
    QString sProj;
    halvin.ExtractObozNaim(list, S("Детали"), sProj, false);
    const qsizetype i = Column(list, 1).indexOf(S("АБВГ.712999.001"));
    // indexOf gives -1 for a missing designation, which must not be used as a row number below.
    ASSERT_GE(i, 0);
    EXPECT_EQ(list(clsHalvin::ObozNaimId, i), S("21"));
    // The lower-case text shows that the laid-out name is taken from the NAIMS row. SP is the
    // place of the blank, counted from 1, that becomes the line break: "кожух" has 5 letters, so
    // the blank is character 6.
    EXPECT_EQ(list(clsHalvin::ObozNaimLaid, i), S("кожух\r\nмалый"));
}

// Lists the register by group. The same list is passed to each call, so old rows have to be
// dropped first. Groups overlap: 702000.001 and 772000.001 appear among the assembly units and
// again in a group of their own.
TEST_F(LoadedRegistryTest, ExtractObozNaimListsTheGroupsOfTheRegister)
{
    Table2D list;
    QString sProj;
    halvin.ExtractObozNaim(list, S("Детали"), sProj, false);
    EXPECT_EQ(Column(list, 1), (QStringList{S("АБВГ.712345.001"), S("АБВГ.762000.001")}));
    // "Втулка" has no row in NAIMS, so its id is 0; "Корпус большой" has row 20.
    EXPECT_EQ(Column(list, 0), (QStringList{S("0"), S("20")}));
    EXPECT_EQ(list(clsHalvin::ObozNaimLaid, 1), S("Корпус\r\nбольшой"));
    EXPECT_TRUE(list(clsHalvin::ObozNaimEmpty, 1).isEmpty());

    halvin.ExtractObozNaim(list, S("Сборочные единицы"), sProj, false);
    // Sorted by code before firm, which puts вгде.222222 between the АБВГ rows. The row stored
    // with execution 01 is listed under its base, 123456.003.
    EXPECT_EQ(Column(list, 1), (QStringList{S("АБВГ.123456.001"), S("АБВГ.123456.002"), S("АБВГ.123456.003"),
                                            S("вгде.222222.001"), S("АБВГ.702000.001"), S("АБВГ.772000.001")}));
    halvin.ExtractObozNaim(list, S("Комплексы"), sProj, false);
    EXPECT_EQ(Column(list, 2), QStringList{S("Подкомплексный узел")});
    halvin.ExtractObozNaim(list, S("Комплекты"), sProj, false);
    EXPECT_EQ(Column(list, 2), QStringList{S("Комплект ЗИП")});
    halvin.ExtractObozNaim(list, QString(), sProj, false);
    // An empty group means all of them. The register has nine rows; the one without a firm cannot
    // form a designation and is left out.
    EXPECT_EQ(list.RowCount(), 8);
    EXPECT_EQ(list(clsHalvin::ObozNaimOboz, 0), S("АБВГ.123456.001"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// With DOCUS as the source the group follows from the shape of the designation: its codes, digits
// and number of parts, not from any field of the row.
TEST_F(HalvinRegistryTest, ExtractObozNaimFromDocusSortsDesignationsByTheirForm)
{
    ASSERT_TRUE(Sql(S(R"(
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (1, 'АБ7.123.456', 'Вал');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (2, 'АБ5.123.456', 'Редуктор');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (3, 'АБВГ.712345.001', 'Втулка');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (4, 'АБВГ.123456.001', ' Корпус' || char(13) || char(10) || 'большой ');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (5, 'АБВГ.702345.001', 'Ни то ни другое');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (6, 'АБВГ.712345.001-01', 'Исполнение');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (7, 'АБВ.761234.001', 'Шайба');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (8, 'ЖЮ.123456.001', 'Стенд');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (9, 'ЖЮ.123456.001.002', 'Планка');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (10, 'АБВГ.123456.002 СБ', 'С кодом');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (11, 'АБВГ.123456.003', '');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (12, 'АБВГ.100000.001', 'Комплекс');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (13, 'АБВГ.100000.002', 'Комплекс управления');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (14, 'АБВГ.100000.003', 'Подкомплекс');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (15, 'АБВГ.100000.004', 'Малый комплект');
)")));
    // This fixture has no Column helper, hence a local one.
    auto oboz = [](const Table2D& t) {
        QStringList l;
        for (qsizetype r = 0; r < t.RowCount(); ++r)
            l.append(t(clsHalvin::ObozNaimOboz, r));
        return l;
    };
    Table2D list;
    // Besides codes beginning with 71 and 76, the digit 7 in АБ7.123.456 and a fourth part as in
    // ЖЮ.123456.001.002 make a detail.
    halvin.ExtractObozNaimFromDocus(list, S("Детали"));
    EXPECT_EQ(oboz(list),
              (QStringList{S("АБ7.123.456"), S("АБВ.761234.001"), S("АБВГ.712345.001"), S("ЖЮ.123456.001.002")}));
    // Four rows appear in no list: the execution -01, the designation with a document code, the
    // row with an empty name, and 702345.001, which fits neither shape here although the register
    // listing takes 702000.001 as an assembly unit.
    halvin.ExtractObozNaimFromDocus(list, S("Сборочные единицы"));
    EXPECT_EQ(oboz(list),
              (QStringList{S("АБ5.123.456"), S("АБВГ.100000.001"), S("АБВГ.100000.002"), S("АБВГ.100000.003"),
                           S("АБВГ.100000.004"), S("АБВГ.123456.001"), S("ЖЮ.123456.001")}));
    // Here the id is the DOCU_ID, not a NAIMS id as in the listing from the register. Row 5
    // follows АБ5 and the four rows of code 100000.
    EXPECT_EQ(list(clsHalvin::ObozNaimId, 5), S("4"));
    // The outer blanks and the line break are removed with nothing put in their place, so the two
    // words run together.
    EXPECT_EQ(list(clsHalvin::ObozNaimNaim, 5), S("Корпусбольшой"));
    // A name of just "Комплекс", or "Подкомплекс", is not enough for this group; both stay among
    // the assembly units.
    halvin.ExtractObozNaimFromDocus(list, S("Комплексы"));
    EXPECT_EQ(oboz(list), QStringList{S("АБВГ.100000.002")});
    halvin.ExtractObozNaimFromDocus(list, S("Комплекты"));
    EXPECT_EQ(oboz(list), QStringList{S("АБВГ.100000.004")});
    halvin.ExtractObozNaimFromDocus(list, QString());
    // Four details and seven assembly units; the complexes and sets are among the latter and not
    // counted twice.
    EXPECT_EQ(list.RowCount(), 11);

    // An empty register lists from DOCUS too.
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM REGISTRY;")));
    QString sProj;
    halvin.ExtractObozNaim(list, S("Детали"), sProj, false);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Each pair is written to DOCUS, but just a well-formed designation that the register lacks is
// also registered. The result counts the new registrations, not the pairs stored.
TEST_F(HalvinRegistryTest, DocsToDBStoresDesignationsAndRegistersNewOnes)
{
    ASSERT_TRUE(Sql(S("INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (41, 'АБВГ.123456.001', 'Корпус');")));
    // One pair for each path: known in both tables, stored but not fit for the register because
    // its firm has three letters, and new to both.
    Table2D docs(2, 3);
    docs(clsHalvin::DocPairOboz, 0) = S("АБВГ.123456.001");
    docs(clsHalvin::DocPairNaim, 0) = S("Корпус новый");
    docs(clsHalvin::DocPairOboz, 1) = S("АБВ.123456.001");
    docs(clsHalvin::DocPairNaim, 1) = S("Трёхбуквенный");
    docs(clsHalvin::DocPairOboz, 2) = S("ВГДЕ.111111.001");
    docs(clsHalvin::DocPairNaim, 2) = S("Новый");
    EXPECT_EQ(halvin.DocsToDB(docs, S("PC1"), S("ivanov")), 1);
    // The existing row keeps its id and takes the new name; the others continue from the greatest
    // id, 41.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DOCU_ID || '|' || OBOZ || '|' || NAIM FROM DOCUS ORDER BY DOCU_ID;")),
              (QStringList{S("41|АБВГ.123456.001|Корпус новый"), S("42|АБВ.123456.001|Трёхбуквенный"),
                           S("43|ВГДЕ.111111.001|Новый")}));
    // The register keeps "Корпус" although DOCUS was renamed. IFNULL is needed because joining a
    // NULL user with || would turn the whole line into NULL.
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT FIRM || '.' || CODE || '.' || NUMB || '|' || NAIM || '|' || IFNULL(USR, '') FROM REGISTRY;")),
              (QStringList{S("АБВГ.123456.001|Корпус|"), S("ВГДЕ.111111.001|Новый|ivanov")}));
    // A table whose one pair is empty stores nothing and raises no message.
    EXPECT_EQ(halvin.DocsToDB(Table2D(2, 1), QString(), QString()), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A rename finds its row the way a look-up does, and the new name must be visible at once through
// the same object.
TEST_F(HalvinRegistryTest, NaimToRegistryRenamesOneRowAndReloadsTheRegister)
{
    // The register has no -01 row, so the name goes to the base it belongs to.
    EXPECT_TRUE(halvin.NaimToRegistry(S("АБВГ.123456.001-01"), S("Корпус литой")));
    QString sName, sProj;
    // Passing the old name makes the look-up hand back the stored one.
    EXPECT_EQ(halvin.ObozIsRegistered(S("АБВГ.123456.001"), S("Корпус"), sName, sProj), 1);
    EXPECT_EQ(sName, S("Корпус литой"));
    // Not registered, wrong form and empty: each gives false and stays silent.
    EXPECT_FALSE(halvin.NaimToRegistry(S("АБВГ.999999.001"), S("x")));
    EXPECT_FALSE(halvin.NaimToRegistry(S("АБВ.123456.001"), S("x")));
    EXPECT_FALSE(halvin.NaimToRegistry(QString(), S("x")));
    // A designation already registered is not added a second time.
    EXPECT_FALSE(halvin.ObozToRegistry(S("АБВГ.123456.001"), S("x"), S("П1"), S("Иванов")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The register is read when it is first needed, whole, and not again until
// this object changes it: rows others add wait for the next change.
TEST_F(HalvinRegistryTest, TheRegisterIsReadWhenFirstNeededAndAgainAfterItsOwnChanges)
{
    // 1,500 rows added after the set-up, numbered 001 to 1500 under one code.
    ASSERT_TRUE(Sql(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                      "INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) "
                      "SELECT 'П' || i, 'ЖЗИК', '400000', printf('%03d', i), 'Изделие ' || i FROM n;")));
    // Turns a look-up into a single text to compare. Any answer other than 1 becomes "none", so a
    // failed read would look the same as a missing row.
    const auto proj = [&](const char* oboz) {
        QString sName, sProj;
        return halvin.ObozIsRegistered(S(oboz), QString(), sName, sProj) == 1 ? sProj : S("none");
    };
    EXPECT_EQ(proj("ЖЗИК.400000.001"), S("П1"));
    // The last of the 1500 rows is found, so the reading did not stop at some part of them. The
    // look-up also finds a four-digit number, although such a number is never given out.
    EXPECT_EQ(proj("ЖЗИК.400000.1500"), S("П1500"));

    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB) VALUES ('П9', 'ЖЗИК', '400001', '001');")));
    // The row is in the database by now, but the copy read by the two look-ups above does not have
    // it.
    EXPECT_EQ(proj("ЖЗИК.400001.001"), S("none"));
    Table2D arr(2, 1);
    arr(ProjCopy::ObozBase, 0) = S("ЖЗИК.400001.001");
    QStringList fullCodes;
    EXPECT_TRUE(halvin.ReserveNewOboz(
        arr, S("П7"), [](qsizetype, const QString&) { return QString(); },
        [](qsizetype, const QString&) { return true; }, fullCodes));
    // 002 shows that the reservation saw the 001 that the held register lacks.
    EXPECT_EQ(arr(ProjCopy::ObozNew, 0), S("ЖЗИК.400001.002"));
    EXPECT_EQ(proj("ЖЗИК.400001.002"), S("П7"));
    // Found now: the reservation reread the register, picking up the row added from outside along
    // with its own.
    EXPECT_EQ(proj("ЖЗИК.400001.001"), S("П9"));
    // Numbers past 999 are no registration numbers: told, and passed over.
    arr(ProjCopy::ObozBase, 0) = S("ЖЗИК.400000.001");
    EXPECT_EQ(halvin.GetNewOboz(arr), QStringList{S("400000")});
    // The cell held 400001.002 from the reservation, which does not belong to the new base and
    // must not stay.
    EXPECT_EQ(arr(ProjCopy::ObozNew, 0), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    // The numbers 1000 to 1500 are 501 in all. Ten are listed, 1000 to 1009, and the rest are
    // counted: 501 - 10 = 491.
    EXPECT_TRUE(sink.LastPrompt().endsWith(S("\nЖЗИК.400000: «1009»\n… и ещё 491"))) << sink.LastPrompt().toStdString();
    sink.messages.clear();

    ASSERT_TRUE(Sql(S("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB) VALUES ('П8', 'ЖЗИК', '400002', '001');")));
    EXPECT_EQ(proj("ЖЗИК.400002.001"), S("none"));
    // A rename is a change of the object's own, so it brings the outside row of code 400002 in as
    // well.
    EXPECT_TRUE(halvin.NaimToRegistry(S("ЖЗИК.400000.002"), S("Изделие второе")));
    EXPECT_EQ(proj("ЖЗИК.400002.001"), S("П8"));
    QString sName, sProj;
    EXPECT_EQ(halvin.ObozIsRegistered(S("ЖЗИК.400000.002"), S("Изделие 2"), sName, sProj), 1);
    EXPECT_EQ(sName, S("Изделие второе"));
    // The register was reread after the clearing and still holds the 501 numbers, but they are not
    // told again.
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A program started while another program held the database past the
// wait reads the register when it is next needed, in the work for a later
// action of the user, where it gave no designation for the whole run.
TEST_F(HalvinRegistryTest, ARegisterNotReadAtTheStartIsReadInALaterAction)
{
    // Declared first so that it is in force for all the waiting on the locked database below.
    const PauseWithoutTime pause;
    sqlite3* other = nullptr;
    // A second connection plays the other program. Its exclusive transaction has to be open before
    // the new object makes its first attempt to read.
    ASSERT_EQ(sqlite3_open_v2(DbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    clsHalvin h;
    QString sName, sProj;
    {
        // The lifetime of this object marks one piece of work. A failed reading is remembered
        // until it ends, which is why the braces matter.
        const clsHalvin::ToldOnce start;
        h.ThisAppPath(AppPath());
        EXPECT_EQ(h.ObozIsRegistered(S("АБВГ.123456.001"), QString(), sName, sProj), -1);
        // Released while the first piece of work is still going on, so the second -1 comes from
        // the remembered failure and not from the lock.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        // The same work asks no more of a register it could not read.
        EXPECT_EQ(h.ObozIsRegistered(S("АБВГ.123456.001"), QString(), sName, sProj), -1);
    }
    sqlite3_close(other);
    // A new piece of work allows a new attempt, with no further call of ThisAppPath.
    const clsHalvin::ToldOnce later;
    EXPECT_EQ(h.ObozIsRegistered(S("АБВГ.123456.001"), QString(), sName, sProj), 1);
    Table2D arr(2, 1);
    arr(ProjCopy::ObozBase, 0) = S("АБВГ.123456.001");
    EXPECT_TRUE(h.GetNewOboz(arr).isEmpty());
    EXPECT_EQ(arr(ProjCopy::ObozNew, 0), S("АБВГ.123456.002"));
}

// Register numbers that are no numbers from 1 to 999, as other tools and
// people leave them: passed over when the next number is sought, told once
// however often it is sought, and never made into a designation.
TEST_F(HalvinRegistryTest, NumbersOutsideOneTo999ArePassedOverAndToldOnce)
{
    // Blanks around a number and missing zeros are accepted, so " 7 " and "06" lead to 008. Signs,
    // exponents, hexadecimal, decimals and full-width digits are refused. The extremes of a 32-bit
    // integer are here because adding one to 2147483647 would overflow. A code with no usable
    // number gets none, rather than starting at 001. A long text is told cut to its first 20
    // characters.
    const struct Case {
        std::vector<const char*> numbers; // of code 741124
        const char* next;                 // "" for none
        std::vector<const char*> told;
    } cases[] = {
        {{"001", "002", "2147483647"}, "АБВГ.741124.003", {"2147483647"}},
        {{"-5"}, "", {"-5"}},
        {{"001", "1e3"}, "АБВГ.741124.002", {"1e3"}},
        {{"99999999999", "002"}, "АБВГ.741124.003", {"99999999999"}},
        {{"0", "000", "004"}, "АБВГ.741124.005", {"0", "000"}},
        {{"998", "1000", "-2147483648"}, "АБВГ.741124.999", {"1000", "-2147483648"}},
        {{" 7 ", "06"}, "АБВГ.741124.008", {}},
        {{"+5", "0x10", "４", "5.0", "", "abc"}, "", {"+5", "0x10", "４", "5.0", "", "abc"}},
        {{"1234567890123456789012345", "011"}, "АБВГ.741124.012", {"12345678901234567890…"}},
    };
    for (const Case& c : cases) {
        // Names the failing case by its first number; a case must therefore have at least one.
        SCOPED_TRACE(c.numbers.front());
        QString sql = S("DELETE FROM REGISTRY;");
        for (const char* numb : c.numbers)
            sql += S("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '") + S(numb)
                   + S("', 'Основание');");
        ASSERT_TRUE(Sql(sql));
        const QStringList before = Rows(S("SELECT NUMB FROM REGISTRY ORDER BY REG_ID;"));
        sink.messages.clear();
        // Both the held register and the memory of what was told belong to an earlier case
        // otherwise, so each case starts with its own object and an emptied sink.
        clsHalvin h;
        h.ThisAppPath(AppPath());
        Table2D arr(2, 1);
        arr(ProjCopy::ObozBase, 0) = S("АБВГ.741124.002");
        // Two passes and the reservation after them all come upon the same numbers, yet the check
        // at the end allows a single message.
        for (int pass = 0; pass < 2; ++pass) {
            // Empty even when no number was found: a code with unusable numbers is not reported as
            // full.
            EXPECT_TRUE(h.GetNewOboz(arr).isEmpty());
            EXPECT_EQ(arr(ProjCopy::ObozNew, 0), S(c.next));
        }
        QStringList made;
        QStringList fullCodes;
        EXPECT_TRUE(h.ReserveNewOboz(
            arr, S("КР-20"), [](qsizetype, const QString&) { return S("Основание"); },
            [&](qsizetype, const QString& sNewOboz) {
                made.append(sNewOboz);
                return true;
            },
            fullCodes));
        EXPECT_EQ(made, c.next[0] ? QStringList{S(c.next)} : QStringList());
        // The part before the number, "АБВГ.741124.", is 12 characters long, so mid(12) leaves
        // "003" of "АБВГ.741124.003". The new row comes last by REG_ID and the refused numbers
        // stay as they were.
        EXPECT_EQ(Rows(S("SELECT NUMB FROM REGISTRY ORDER BY REG_ID;")),
                  c.next[0] ? before + QStringList{S(c.next).mid(12)} : before);
        if (c.told.empty()) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
            continue;
        }
        QStringList lines{S("Номера в реестре обозначений, которые не являются числами от 1 до 999, "
                            "при выдаче новых обозначений пропущены:")};
        for (const char* told : c.told)
            lines.append(S("АБВГ.741124: «") + S(told) + S("»"));
        // Comparing the whole list checks the wording, the order of the lines and that there is
        // just one message.
        EXPECT_EQ(sink.Prompts(), QStringList{lines.join(u'\n')});
    }
}

// A register page damaged between the start's reading of the register and
// a copy, or before either: the numbers of a code read up to the damage
// would give a number its unread part holds. The register read whole
// before shows the numbers it holds; the reservation meets the damage and
// tells it, read after it the register is told. Told once, no designation
// is registered, and a designation of the unread part is not answered as
// free.
TEST_F(LoadedRegistryTest, ARegisterReadThatMeetsADamagedPageGivesNoDesignation)
{
    // 300 numbers of one code, long names: the rows fill many pages.
    ASSERT_TRUE(Sql(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) "
                      "SELECT 'ЖЗИК', '400000', printf('%03d', i), 'Изделие ' || i || ' ' || printf('%.900c', '-') "
                      "FROM n;")));
    // The exact text expected, with the path written in the platform's own separators.
    const QString sTold = S("Файл базы данных поврежден: %1\r\nЗаписи из поврежденной части не прочитаны и не "
                            "изменены. Восстановите файл из резервной копии.")
                              .arg(QDir::toNativeSeparators(DbPath()));
    // Overwrites one whole page in place and keeps the file's length. An ASSERT in here leaves
    // just the lambda, not the test.
    const auto damageTheMiddle = [this] {
        // The page holding number 150 is overwritten as a disk damages it.
        const QByteArray marker = S("Изделие 150 ").toUtf8();
        QByteArray bytes = ReadFileBytes(DbPath());
        const qsizetype at = bytes.indexOf(marker);
        const qsizetype page = Rows(S("PRAGMA page_size;")).value(0).toLongLong();
        ASSERT_GT(at, 0);
        ASSERT_GT(page, 0);
        // Pages start at multiples of their size, and the integer division rounds down to one:
        // with 4096 bytes, offset 10000 lies in the page at 8192.
        bytes.replace(at / page * page, page, QByteArray(page, '\xA5'));
        ASSERT_TRUE(WriteFileBytes(DbPath(), bytes));
    };
    // The order matters: the page is damaged in the first round alone, and the second works on the
    // file that round left behind.
    for (const bool bReadBefore : {true, false}) {
        SCOPED_TRACE(bReadBefore ? "register read before the damage" : "register read after it");
        clsHalvin h;
        h.ThisAppPath(AppPath());
        QString sName, sProj;
        if (bReadBefore) {
            // Makes the object read the register while the file is still whole.
            ASSERT_EQ(h.ObozIsRegistered(S("ЖЗИК.400000.200"), QString(), sName, sProj), 1);
            damageTheMiddle();
        }
        // Taken after the damage, so the later comparison shows whether the object wrote anything
        // to the file.
        const QByteArray before = ReadFileBytes(DbPath());
        sink.messages.clear();
        if (!bReadBefore) {
            // -1 and not 0: number 200 may well lie in the part that could not be read.
            EXPECT_EQ(h.ObozIsRegistered(S("ЖЗИК.400000.200"), QString(), sName, sProj), -1);
        }
        Table2D arr(2, 1);
        arr(ProjCopy::ObozBase, 0) = S("ЖЗИК.400000.001");
        // With the register held from before, 300 is followed by 301. Without it no number may be
        // offered.
        const QString sShown = bReadBefore ? S("ЖЗИК.400000.301") : QString();
        EXPECT_TRUE(h.GetNewOboz(arr).isEmpty());
        EXPECT_EQ(arr(ProjCopy::ObozNew, 0), sShown);
        QStringList fullCodes;
        h.ReserveNewOboz(
            arr, S("КР-9"), [](qsizetype, const QString&) { return S("Изделие"); },
            [](qsizetype, const QString& sNewOboz) {
                ADD_FAILURE() << "made under " << sNewOboz.toStdString();
                return true;
            },
            fullCodes);
        // The failed reservation does not clear the number that was shown.
        EXPECT_EQ(arr(ProjCopy::ObozNew, 0), sShown);
        EXPECT_EQ(ReadFileBytes(DbPath()), before);
        // Read after it, the register is not read, and nothing asks further.
        EXPECT_EQ(sink.Prompts(), QStringList{sTold});
    }
}

// A kill while the copy's folders are made, or while its designations are
// written, leaves no folder under a designation the register does not hold.
TEST_F(LoadedRegistryTest, AKillDuringAReservationLeavesNoFolderUnderAnUnregisteredDesignation)
{
    // The same test plays two parts. With the variable set it is the child that gets killed;
    // without it, the parent that starts the children and looks at what they left.
    const QByteArray sAt = qgetenv("TOVRIN_KILL_AT");
    if (!sAt.isEmpty()) {
        // The child: reserves in the parent's database and is killed at sAt.
        clsHalvin h;
        h.ThisAppPath(qEnvironmentVariable("TOVRIN_KILL_DB"));
        const QString sTarget = qEnvironmentVariable("TOVRIN_KILL_TARGET");
        Table2D arr(2, 0);
        arr.AppendRow({S("АБВГ.123456.001"), QString()});
        arr.AppendRow({S("АБВГ.712345.001"), QString()});
        QStringList fullCodes;
        h.ReserveNewOboz(
            arr, S("КИЛЛ"),
            [&](qsizetype nRow, const QString&) {
                // At "name1" the first row is already named and the second is being named, so no
                // folder may exist yet. SIGKILL cannot be caught: no destructor or rollback runs,
                // and just what reached the disk counts.
                if (sAt == "name" + QByteArray::number(nRow))
                    ::raise(SIGKILL);
                return S("Изделие");
            },
            [&](qsizetype nRow, const QString& sNewOboz) {
                // The folder is made before the kill, which gives the worst moment: a folder on
                // disk and a reservation that never came to its end.
                const bool bMade = QDir(sTarget).mkdir(sNewOboz);
                if (sAt == "make" + QByteArray::number(nRow))
                    ::raise(SIGKILL);
                return bMade;
            },
            fullCodes);
        // Reached when the kill point matched no row. The parent searches the output for this
        // text, so the two must stay the same.
        ADD_FAILURE() << "not killed";
        return;
    }
    for (const char* at : {"name1", "make0", "make1"}) {
        SCOPED_TRACE(at);
        // A folder of its own for each kill point, so that what one child made is not counted for
        // the next.
        const QString sTarget = dir.path() + S("/") + S(at);
        ASSERT_TRUE(QDir().mkpath(sTarget));
        const ChildTestResult child = RunThisTestInChild(
            {{S("TOVRIN_KILL_AT"), S(at)}, {S("TOVRIN_KILL_DB"), AppPath()}, {S("TOVRIN_KILL_TARGET"), sTarget}});
        ASSERT_TRUE(child.bFinished);
        EXPECT_FALSE(child.sOutput.contains(S("not killed"))) << child.sOutput.toStdString();
        const QStringList folders = QDir(sTarget).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // A kill while naming leaves no folders, and one while making leaves at least one;
        // otherwise the loop below would pass with nothing to check.
        EXPECT_EQ(folders.isEmpty(), QByteArray(at) == "name1");
        // The designations are taken from the folders and not written out here, because the
        // children share one database and the numbers left registered by one move those of the
        // next.
        for (const QString& sFolder : folders)
            EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM REGISTRY WHERE FIRM || '.' || CODE || '.' || NUMB = '") + sFolder
                           + S("';")),
                      QStringList{S("1")})
                << sFolder.toStdString() << " is not registered";
    }
}
