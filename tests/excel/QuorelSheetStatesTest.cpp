/*
 * Checks how clsQuorel tells from the captions in a sheet's head which document the sheet holds.
 * Heads typed in by hand, sheets laid out by the program and each entry of HeadSignatures are put
 * through StateOfDocument or DocumIsForm, and the code and outputs are compared with fixed values.
 * The outputs are passed in holding known values, so a test also sees which of them a call left
 * alone. Later tests cover the count of content rows, failures part way through, and calls without
 * a sheet.
 */
#include <functional>
#include <initializer_list>

#include "QuorelFixture.h"
#include "excel/HeadSignatures.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// What the caller passes in, so that an output left alone shows.
constexpr qint32 kFrmtIn = 7;
constexpr qint32 kPrimIn = 8;
constexpr qint32 kRowsIn = 9;

} // namespace

// Code and outputs of one StateOfDocument call. The last three members start at the values passed
// in, so a short expectation such as {0, 1} means code 0, rowHead 1 and the other three still 7, 8
// and 9. Keep the member order, as the expectations are positional.
struct State {
    qint32 nCode = 0;
    qint32 rowHead = 0;
    qint32 colFrmt = kFrmtIn;
    qint32 colPrim = kPrimIn;
    qint32 nContentRows1 = kRowsIn;
    bool operator==(const State&) const = default;
};

// GoogleTest finds PrintTo by the namespace of the type. State is global, so this must stay
// outside the unnamed namespace.
void PrintTo(const State& s, std::ostream* os)
{
    *os << "code " << s.nCode << ", rowHead " << s.rowHead << ", colFrmt " << s.colFrmt << ", colPrim " << s.colPrim
        << ", rows " << s.nContentRows1;
}

namespace {

// The pointer is taken by value, so a sheet that StateOfDocument fills in for a null one is not
// seen by the caller. A test that needs it has to call StateOfDocument itself.
State Recognise(const clsQuorel& q, WorksheetPtr ws)
{
    State s;
    s.nCode = q.StateOfDocument(ws, s.rowHead, s.colFrmt, s.colPrim, s.nContentRows1);
    return s;
}

// Texts into the cells listed ("C1 D1 AB3"), one each.
void Put(Worksheet& ws, const char* cells, std::initializer_list<const char16_t*> texts)
{
    const QStringList list = QString::fromLatin1(cells).split(u' ');
    // Keeps the iterator below from running past the texts. A failed ASSERT leaves only this
    // function; the calling test goes on with the cells unwritten.
    ASSERT_EQ(list.size(), qsizetype(texts.size())) << cells;
    auto t = texts.begin();
    for (const QString& cell : list)
        ws.RangeAt(cell).SetValue(QString::fromUtf16(*t++));
}

// The line break in the last caption counts: the group specification's head below has the same
// word unbroken, and the texts are compared as they stand.
const std::initializer_list<const char16_t*> kSpaRus{u"Формат",       u"Зона", u"Поз.",         u"Обозначение",
                                                     u"Наименование", u"Кол.", u"Приме-\nчание"};
const std::initializer_list<const char16_t*> kSpbHead{
    u"Формат", u"Зона", u"Поз.", u"Обозначение", u"Наименование", u"Кол. на исполн.", u"Примечание"};
const std::initializer_list<const char16_t*> kMainSet{u"Формат", u"Обозначение", u"Наименование", u"Кол.\nлистов",
                                                      u"Примечание"};

// The caller supplies the two designation captions, B1 and D2, because only the alphabet of their
// letters separates the heads that share this layout. D2 and E2 sit in the second row, below the
// caption in D1.
void PutVsa(Worksheet& ws, const char16_t* b1, const char16_t* d2)
{
    Put(ws, "A1 B1 C1 D1 D2 E2 F1 G1",
        {u"№ строки", b1, u"Наименование", u"Куда входит", d2, u"Кол.", u"Общее\nкол.", u"Примечание"});
}

// Three kinds share these cells and differ only in C1: all Cyrillic gives 14, a Latin first letter
// 16, Latin first and third letters 18.
void PutStatement(Worksheet& ws, const char16_t* c1)
{
    Put(ws, "A1 B1 C1 D1 E1 F1 G1",
        {u"№ строки", u"Формат", c1, u"Наименование", u"Кол.\nлистов", u"№\nэкз.", u"Приме-\nчание"});
}

// Writes captions only. Borders are left to the caller, since they decide between codes 48 and 49.
void PutRegister(Worksheet& ws)
{
    Put(ws, "A1 B1 C1 D1 E1 F1 G1 H1 I1",
        {u"Инвен-\nтарный\nномер", u"Дата", u"Обозначение", u"Кол.\nлистов", u"Формат", u"Наименование",
         u"Кем\nвыпу-\nщен", u"Подпись о\nприемке\nдокумента", u"Приме-\nчание"});
}

void PutSpaLayout1(Worksheet& ws)
{
    Put(ws, "C1 D1 E1 G1 P1 V1 X1", kSpaRus);
}

} // namespace

struct HeadCase {
    const char* name;
    std::function<void(Worksheet&)> head;
    State expected;
};

// Prints the name alone; the function member has no readable form.
void PrintTo(const HeadCase& c, std::ostream* os)
{
    *os << c.name;
}

namespace {

// One row for each head, with the State expected of it. The Latin letters that look like Cyrillic
// ones are written as escapes, because the two cannot be told apart on screen and the codes depend
// on them.
const QList<HeadCase> kHeads{
    {"empty sheet", [](Worksheet&) {}, {0, 1}},
    {"specification formed, layout 1", PutSpaLayout1, {2, 1, 3, 24, 0}},
    {"specification formed, layout 6",
     [](Worksheet& ws) {
         // Layout 6 has no zone column and is narrower than layout 1: the format column is C, 3,
         // and the note column L, 12. The sheet has no content rows, so the count is 0 and not the
         // 9 passed in.
         Put(ws, "C1 D1 E1 I1 K1 L1", {u"Формат", u"Поз.", u"Обозначение", u"Наименование", u"Кол.", u"Прим."});
     },
     {2, 1, 3, 12, 0}},
    {"specification formed, layout 6 in English",
     [](Worksheet& ws) {
         Put(ws, "C1 D1 E1 I1 K1 L1", {u"Size", u"Item", u"Designation", u"Name", u"Quant", u"Remark"});
     },
     {2, 1, 3, 12, 0}},
    {"layout 6 with the long note caption",
     [](Worksheet& ws) {
         // The same cells as layout 6, with only the note caption taken from layout 1. One caption
         // that does not belong is enough for code 0, and the columns stay as passed in.
         Put(ws, "C1 D1 E1 I1 K1 L1", {u"Формат", u"Поз.", u"Обозначение", u"Наименование", u"Кол.", u"Приме-\nчание"});
     },
     {0, 1}},
    {"group specification as this system forms it",
     [](Worksheet& ws) { Put(ws, "A3 C3 E3 F3 I3 O3 AC3", kSpbHead); },
     {4, 3, 1, 29}},
    {"group specification formed one column further right",
     [](Worksheet& ws) { Put(ws, "B3 D3 F3 G3 J3 P3 AD3", kSpbHead); },
     {4, 3, 2, 30}},
    {"purchased items formed, quantity in AK1",
     [](Worksheet& ws) {
         // C1 holds a text that is no caption at all, yet the head is recognised, so its wording
         // plays no part. Of the outputs only rowHead is written for this kind.
         Put(ws, "C1 D1 O1 R1 AA1 AE1 AK1 AQ1",
             {u"что угодно", u"Наименование", u"Код продукции", u"Обозначение\nдокумента\nна поставку", u"Поставщик",
              u"Куда входит (обозначение)", u"Количество", u"Приме-\nчание"});
     },
     {11, 1}},
    {"VSA, both designations Cyrillic", [](Worksheet& ws) { PutVsa(ws, u"Обозначение", u"Обозначение"); }, {8, 1}},
    {"VELD, both with a Latin O", [](Worksheet& ws) { PutVsa(ws, u"\u004Fбозначение", u"\u004Fбозначение"); }, {20, 1}},
    {"VSA and VELD mixed", [](Worksheet& ws) { PutVsa(ws, u"Обозначение", u"\u004Fбозначение"); }, {0, 1}},
    {"PT", [](Worksheet& ws) { PutStatement(ws, u"Обозначение"); }, {14, 1}},
    {"EP", [](Worksheet& ws) { PutStatement(ws, u"\u004Fбозначение"); }, {16, 1}},
    {"TP", [](Worksheet& ws) { PutStatement(ws, u"\u004Fб\u006Fзначение"); }, {18, 1}},
    {"OD",
     [](Worksheet& ws) {
         Put(ws, "A1", {u"№\nстроки"});
         Put(ws, "B1 C1 D1 E1 F1", kMainSet);
     },
     {34, 1}},
    {"VK",
     [](Worksheet& ws) {
         // Differs from the case above by a Latin first letter in the second word of A1, which
         // turns 34 into 36.
         Put(ws, "A1", {u"№\n\u0063троки"});
         Put(ws, "B1 C1 D1 E1 F1", kMainSet);
     },
     {36, 1}},
    {"CHU",
     [](Worksheet& ws) {
         Put(ws, "A1 B1 C1 D1 E1", {u"Поз.", u"Обозначение", u"Наименование", u"Кол.", u"Примечание"});
     },
     {40, 1}},
    {"CHU1",
     [](Worksheet& ws) {
         // A Latin second letter in A1 is all that separates 42 from 40.
         Put(ws, "A1 B1 C1 D1 E1", {u"П\u006Fз.", u"Обозначение", u"Наименование", u"Кол.", u"Примечание"});
     },
     {42, 1}},
    {"a caption with CR LF",
     [](Worksheet& ws) {
         PutSpaLayout1(ws);
         // Overwrites one caption of a good head. A carriage return before the line feed is not
         // dropped before comparing, so the head is no longer known.
         Put(ws, "X1", {u"Приме-\r\nчание"});
     },
     {0, 1}},
    {"a caption with a trailing blank",
     [](Worksheet& ws) {
         PutSpaLayout1(ws);
         // Captions are not trimmed either: one blank at the end gives code 0.
         Put(ws, "C1", {u"Формат "});
     },
     {0, 1}},
    {"inventory register without borders", PutRegister, {48, 1}},
    {"inventory register with thin borders",
     [](Worksheet& ws) {
         PutRegister(ws);
         ws.RangeAt(QStringLiteral("A1:I1")).Borders().SetLineStyle(xlContinuous);
     },
     {49, 1}},
    {"inventory register with some borders",
     [](Worksheet& ws) {
         PutRegister(ws);
         // A single edge on one of the nine cells already counts as bordered.
         ws.RangeAt(QStringLiteral("A1")).Borders(xlEdgeLeft).SetLineStyle(xlContinuous);
     },
     {49, 1}},
};

} // namespace

class SheetStatesTest : public QuorelTest {};

class HeadsTest : public QuorelTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadsTest, CodeAndOutputs)
{
    // The row's function writes its head into the fixture's sheet, which is then recognised.
    GetParam().head(*sheet);
    EXPECT_EQ(Recognise(quorel, sheet), GetParam().expected);
}

// No name generator is given, so tests are numbered by position, the empty sheet being 0. A row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Sheets, HeadsTest, ::testing::ValuesIn(kHeads));

// Every kind's editing sheet as the program lays it out, in either heading
// language, recognised whatever the language is when asked.
TEST_F(SheetStatesTest, EditingSheetsOfEveryKind)
{
    for (const char16_t* language : {u"0", u"1"}) {
        for (const DocumentKind& kind : DocumentKinds()) {
            if (kind.nHeadRows == 0)
                continue;
            for (const qint32 nSod : kind.arrEditCodes) {
                SCOPED_TRACE(kind.sKind.toStdString() + " " + std::to_string(nSod) + ", LanguageSpec "
                             + QString::fromUtf16(language).toStdString());
                cfgLanguageSpec = QString::fromUtf16(language);
                quorel.DocumentBlank(sheet, nSod, QStringLiteral("Calibri"), false, 3);
                // Switched between layout and recognition, so a sheet laid out under "0" is read
                // under "1" and the other way round. The setting is therefore written afresh at
                // the start of each pass.
                cfgLanguageSpec = cfgLanguageSpec == u"0" ? QStringLiteral("1") : QStringLiteral("0");
                const State s = Recognise(quorel, sheet);
                EXPECT_EQ(s.nCode, nSod);
                EXPECT_EQ(s.rowHead, 1);
                // Only the two specifications report columns: format in A for both, note in G, 7,
                // or P, 16. For other kinds the values passed in must survive.
                const bool bSpec = nSod == SPA_EDIT_CODE || nSod == SPB_EDIT_CODE;
                EXPECT_EQ(s.colFrmt, bSpec ? 1 : kFrmtIn);
                EXPECT_EQ(s.colPrim, nSod == SPA_EDIT_CODE ? 7 : nSod == SPB_EDIT_CODE ? 16 : kPrimIn);
                // An editing sheet gets no row count, not even a specification; the 9 passed in
                // stays.
                EXPECT_EQ(s.nContentRows1, kRowsIn);
            }
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SheetStatesTest, MixedLanguagesAreNoSpecification)
{
    cfgLanguageSpec = QStringLiteral("0");
    quorel.Blank_SPA(sheet, QStringLiteral("Calibri"), false);
    // The other captions are Russian under "0". A single English one among them must spoil the
    // match, although it is a valid caption of the English head.
    R("G1").SetValue(QStringLiteral("Remark"));
    EXPECT_EQ(Recognise(quorel, sheet).nCode, 0);
}

// Every head of the table reached by its own captions: none is hidden by
// an earlier one. The verdict is checked against the codes' meaning.
TEST_F(SheetStatesTest, EveryHeadAndItsVerdict)
{
    // Codes of sheets being edited give verdict 0 and those of formed sheets 1. A code in neither
    // list, such as 14, gives -1 even though the head itself was recognised.
    const QList<qint32> editing{1, 3, 5, 6, 8, 10, 12, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46};
    const QList<qint32> formed{2, 4, 7, 9, 11, 13, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47};
    int n = 0;
    for (const HeadSignature& sig : HeadSignatures()) {
        SCOPED_TRACE("head " + std::to_string(++n) + ", code " + std::to_string(sig.nCode));
        // A fresh sheet for each head, so captions left by an earlier one cannot take part in the
        // match.
        WorksheetPtr ws = AddSheet(QStringLiteral("head %1").arg(n));
        for (const HeadCaption& c : sig.arrCaptions)
            ws->RangeAt(c.sCell).SetValue(c.sCaption);
        // Starts at -5, so that a call leaving the code alone shows.
        qint32 nSod = -5;
        bool IsSPB = false, bIsOD = false;
        const qint32 verdict = quorel.DocumIsForm(ws, nSod, IsSPB, bIsOD, nullptr);
        EXPECT_EQ(nSod, sig.nCode);
        EXPECT_EQ(verdict, editing.contains(nSod) ? 0 : formed.contains(nSod) ? 1 : -1);
        EXPECT_EQ(IsSPB, nSod == 3 || nSod == 4);
        EXPECT_EQ(bIsOD, nSod == 34 || nSod == 35);
    }
    // Pins the size of the table. Adding or removing a head means changing this number, and a new
    // code may also need a place in the lists above.
    EXPECT_EQ(n, 70);
}

TEST_F(SheetStatesTest, ContentRowsOfTheFirstPage)
{
    struct Run {
        int first;
        int last;
        double points;
    };
    struct Case {
        const char* name;
        QList<Run> heights;
        int lastRow; // of the used range
        qint32 expected;
    };
    // Counting starts at row 2 and ends at the first row that is too high or after the last used
    // row. In the second case rows 2 and 3 count, row 4 at 27 points stops, and row 5 is not
    // reached: 2. In the last, rows 2 to 6 count although the heights go on to row 10: 5.
    const Case cases[] = {
        {"23 rows of 26 points", {{2, 24, 26}, {25, 25, 30}}, 30, 23},
        {"25.5 counts, 27 stops", {{2, 2, 25.5}, {3, 3, 26}, {4, 4, 27}, {5, 5, 26}}, 10, 2},
        {"one used row", {{2, 3, 26}}, 1, 0},
        {"the bound ends the count", {{2, 10, 26}}, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorksheetPtr ws = AddSheet(QString::fromLatin1(c.name));
        PutSpaLayout1(*ws);
        for (const Run& run : c.heights)
            ws->Rows(QStringLiteral("%1:%2").arg(run.first).arg(run.last)).SetRowHeight(run.points);
        // A value in column A stretches the used range to the wanted row. With 1 the head row
        // alone is used, and rows 2 and 3 are not counted despite their height.
        if (c.lastRow > 1)
            ws->Cells(c.lastRow, 1).SetValue(1.0);
        const State s = Recognise(quorel, ws);
        EXPECT_EQ(s.nCode, 2);
        EXPECT_EQ(s.nContentRows1, c.expected);
    }
}

// A failure ends the call with the code and the outputs reached so far,
// and shows nothing.
TEST_F(SheetStatesTest, FailuresKeepWhatWasReached)
{
    struct Case {
        const char* name;
        std::function<void(Worksheet&)> head;
        const char* failing;
        State expected;
    };
    // The expectations fix the order of steps. A group specification has its code and head row
    // before its columns are read, so {4, 3} remains; a plain one gets code 2 only after its
    // columns. Its row count is already 0 when the first height is read.
    const Case cases[] = {
        {"group specification's columns",
         [](Worksheet& ws) { Put(ws, "A3 C3 E3 F3 I3 O3 AC3", kSpbHead); },
         "Range.Column",
         {4, 3}},
        {"specification's columns", PutSpaLayout1, "Range.Column", {0, 1}},
        {"content rows", PutSpaLayout1, "Range.RowHeight", {2, 1, 3, 24, 0}},
        {"register's borders", PutRegister, "Range.Borders", {0, 1}},
        {"used range", PutSpaLayout1, "Worksheet.UsedRange", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorksheetPtr ws = AddSheet(QString::fromLatin1(c.name));
        c.head(*ws);
        FailureScope scope;
        // Armed after the head is written, so the failure strikes the recognition and not the
        // preparation.
        FailureInjector::Arm(QString::fromLatin1(c.failing));
        EXPECT_EQ(Recognise(quorel, ws), c.expected);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SheetStatesTest, NoSheetTakesTheCurrentOne)
{
    WorksheetPtr none;
    // Asked before this object has laid out a sheet. The variable stays null, as Recognise works
    // on a copy of the pointer.
    EXPECT_EQ(Recognise(quorel, none), (State{0, 1}));

    quorel.Blank_VF(sheet, QStringLiteral("Calibri"), false);
    // The added sheet does not become the object's current one; the answer below still comes from
    // the sheet laid out before it.
    AddSheet(QStringLiteral("other"));
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
    // Called directly, because the pointer is passed by reference and must come back filled.
    EXPECT_EQ(quorel.StateOfDocument(none, rowHead, colFrmt, colPrim, nContentRows1), 28);
    EXPECT_EQ(none, sheet);
    EXPECT_EQ(quorel.CurSheet(), sheet);
}

TEST_F(SheetStatesTest, VerdictWithoutASheet)
{
    WorksheetPtr ws;
    // Values that a verdict would change, so the checks below prove that nothing was written.
    qint32 nSod = 99;
    bool IsSPB = true, bIsOD = true;
    EXPECT_EQ(quorel.DocumIsForm(ws, nSod, IsSPB, bIsOD, nullptr), -1);
    EXPECT_EQ(nSod, 99);
    EXPECT_TRUE(IsSPB);
    EXPECT_TRUE(bIsOD);

    // The application's active sheet is taken and handed back.
    quorel.Blank_OD(sheet, QStringLiteral("Calibri"), false);
    sheet->Activate();
    // The code is 34, an editing one, hence verdict 0. The group flag was true before the call and
    // must be cleared.
    EXPECT_EQ(quorel.DocumIsForm(ws, nSod, IsSPB, bIsOD, app), 0);
    EXPECT_EQ(ws, sheet);
    EXPECT_EQ(nSod, 34);
    EXPECT_FALSE(IsSPB);
    EXPECT_TRUE(bIsOD);

    // An application without a workbook has no active sheet.
    book->Close(false);
    WorksheetPtr none;
    // Reset, because the call above left 34 here.
    nSod = 99;
    EXPECT_EQ(quorel.DocumIsForm(none, nSod, IsSPB, bIsOD, app), -1);
    EXPECT_EQ(nSod, 99);
    // The short call, without flags and application, gives the same verdict.
    EXPECT_EQ(quorel.DocumIsForm(none, nSod), -1);
}
