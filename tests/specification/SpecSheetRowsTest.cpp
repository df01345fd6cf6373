/*
 * Builds specification sheets in memory as SpecSheetWalk objects and reads them back into
 * documents, kits and notes. HeaderColumns locates the columns from the captions, ReadRowNext
 * steps from one content row to the next, and SectDokuRead, SectRead and SectNoteRead collect a
 * section starting from its heading row. These readers take the row by reference and leave it
 * where the caller goes on. Sheet rows count from 1, with the captions in row 1. Settings are
 * globals, so the fixture resets them around each test, and messages are caught by its sink.
 */
#include <gtest/gtest.h>

#include "DbTestHelpers.h"
#include "RecordingMessageSink.h"
#include "SpecDocTypes.h"
#include "app/Globals.h"
#include "specification/SpecLists.h"
#include "specification/SpecSheetRows.h"

using namespace SpecLists;

namespace {

// Rows of a specification sheet: format, zone, item, designation, name,
// quantity, note.
QStringList R(const char* frmt, const char* oboz, const char* naim, const char* koli = "", const char* prim = "",
              const char* pozi = "")
{
    // The item number is the last parameter although it fills the third column, so that the many
    // rows without one can leave it out. The zone is empty in all these rows.
    return {QString::fromUtf8(frmt), QString(),
            QString::fromUtf8(pozi), QString::fromUtf8(oboz),
            QString::fromUtf8(naim), QString::fromUtf8(koli),
            QString::fromUtf8(prim)};
}

const QStringList kHeadA = {QStringLiteral("Формат"),       QStringLiteral("Зона"),         QStringLiteral("Поз."),
                            QStringLiteral("Обозначение"),  QStringLiteral("Наименование"), QStringLiteral("Кол."),
                            QStringLiteral("Приме-\nчание")};

SpecSheetWalk SheetA(QList<QStringList> rows)
{
    // The captions become sheet row 1, so the first row passed in is row 2, which is why the tests
    // start reading a section there.
    rows.prepend(kHeadA);
    SpecSheetWalk w;
    w.cells = SpecCells(rows);
    w.cols = Spec::HeaderColumns(w.cells, 1);
    return w;
}

// A group specification in editing state: captions in row 1, the labels
// "-", "01", "02" in row 2, content from row 6.
SpecSheetWalk SheetB(const QList<QStringList>& content)
{
    QList<QStringList> rows = {
        {"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол. на исполн.", "", "", "Примечание"},
        {"", "", "", "", "", "-", "01", "02", ""}};
    // Rows 3 to 5 are filled up with empty ones, so that the content row with index i stands in
    // sheet row 6 + i.
    while (rows.size() < 5)
        rows.append(QStringList());
    rows += content;
    SpecSheetWalk w;
    w.cells = SpecCells(rows);
    w.cols = Spec::HeaderColumns(w.cells, 1);
    // The leading true goes with the editing state; the formed sheets in the tests below pass
    // false and are walked page by page.
    w.page = {true, 4, 8, 17, 27, 27};
    return w;
}

} // namespace

class SpecSheetRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        // SectDokuRead gives this text to approval sheets as their note, in place of the one on
        // the sheet.
        cfgPageApprovalNote = QStringLiteral("Лист утверждения");
    }
    void TearDown() override { ResetGlobals(); }
    // Reads documents from the heading in row nHeading.
    void ReadDoku(const SpecSheetWalk& w, qint32 nHeading, qint32 rowLabel = 0, const QString& sIsp = {})
    {
        // SectDokuRead moves the row it is given, so it works on a local variable whose final
        // position is kept in rowAfter.
        qint32 row = nHeading;
        Spec::SectDokuRead(w, row, w.cells.Rows(), rowLabel, sIsp, doku, types, QString());
        rowAfter = row;
    }
    RecordingMessageSink sink;
    Table2D doku = EmptyDoku();
    Table2D komt = EmptyKomt();
    Table2D types = SpecDocTypes();
    qint32 rowAfter = 0;
};

TEST_F(SpecSheetRowsTest, HeaderCaptionsInEitherLanguageAndTheLastOfTwoEqualOnesWins)
{
    struct Case {
        QStringList head;
        // Columns count from 1, and 0 means that the caption was not found. The order is format,
        // item, designation, name, quantity, note. In the last case the lower-case "формат" is not
        // recognised, while a note caption broken over two lines is.
        SpecSheetColumns expected;
    } cases[] = {
        {kHeadA, {1, 3, 4, 5, 6, 7}},
        {{"Size", "Item", "Designation", "Name", "Quant", "Remark"}, {1, 2, 3, 4, 5, 6}},
        {{" Формат ", "Обозначение", "Обозначение", "Примечание", "Zone"}, {1, 0, 3, 0, 0, 4}},
        {{"формат", "Кол. на исполн.", "Приме\r\nчание"}, {0, 0, 0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        const SpecSheetColumns got = Spec::HeaderColumns(SpecCells({c.head}), 1);
        EXPECT_EQ(QList<qint32>({got.nFrmt, got.nPozi, got.nOboz, got.nNaim, got.nKoli, got.nPrim}),
                  QList<qint32>({c.expected.nFrmt, c.expected.nPozi, c.expected.nOboz, c.expected.nNaim,
                                 c.expected.nKoli, c.expected.nPrim}))
            << c.head.join(u'|').toStdString();
    }
}

TEST_F(SpecSheetRowsTest, AFormedSheetIsReadOnlyInItsContentRows)
{
    // A formed specification: 22 content rows under the head row of page 1,
    // 29 after one head row on each next page of 35 rows; every row carries
    // a value.
    QList<QStringList> rows;
    for (int r = 1; r <= 110; ++r)
        rows << QStringList{QString(), QString(), QString(), QString::number(r)};
    SpecSheetWalk w;
    w.cells = SpecCells(rows);
    w.cols.nOboz = 4;
    w.page = {false, 1, 22, 29, 36, 36};
    QList<qint32> read;
    qint32 row = 0, rowLabel = 0;
    SpecRowValues v;
    // The walk starts from row 0, so that the first call can deliver row 1. It ends when the row
    // moves past the limit of 110, since ReadRowNext returns nothing that tells the end.
    for (Spec::ReadRowNext(w, row, 110, v, false, rowLabel); row <= 110;
         Spec::ReadRowNext(w, row, 110, v, false, rowLabel)) {
        EXPECT_EQ(v.sOboz, QString::number(row));
        read << row;
    }
    QList<qint32> expected;
    // Page 1 takes 36 rows: the head, content in rows 2 to 23, then rows that are passed over. The
    // next page starts at row 37 with its head, so its 29 content rows are 38 to 66. Adding 35
    // gives 73 to 101, and the page after that begins its content in row 108. Row 1 is read too,
    // because the walk began above it.
    for (int r = 1; r <= 110; ++r)
        if (r <= 23 || (r >= 38 && r <= 66) || (r >= 73 && r <= 101) || r >= 108)
            expected << r;
    EXPECT_EQ(read, expected);

    // A formed group specification: page 1 has its 8 content rows under 4
    // head rows; following pages moves the label row to the last head row
    // of the next page.
    w.page = {false, 4, 8, 17, 27, 27};
    row = 8;
    rowLabel = 4;
    Spec::ReadRowNext(w, row, 110, v, true, rowLabel);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(rowLabel, 4);
    // Row 12 is the last content row of page 1, after 4 head rows and 8 content rows. That page is
    // 27 rows long, so the next one has its head in rows 28 to 31 and its first content in row 32.
    row = 12;
    Spec::ReadRowNext(w, row, 110, v, true, rowLabel);
    EXPECT_EQ(row, 32);
    EXPECT_EQ(rowLabel, 31);

    // A value of 36 goes with following pages of 35 rows, so 1 leaves a page length of zero. The
    // walk must report this once as a message and return instead of dividing.
    w.page.nRows2 = 1;
    row = 30;
    Spec::ReadRowNext(w, row, 110, v, false, rowLabel);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("ReadRowNext: Деление на ноль"));
}

// A record cut by a page end goes on after the next page's head; an empty
// row still ends it.
TEST_F(SpecSheetRowsTest, ADocumentGoesOnOverAPageEnd)
{
    QList<QStringList> rows(40);
    rows[0] = kHeadA;
    rows[1] = R("", "", "Документация");
    // List index 21 is sheet row 22, so this document starts on the last but one content row of
    // page 1 and its second line fills row 23.
    rows[21] = R("A4", "АБВГ.1 ПЗ", "Пояснительная", "", "п1");
    rows[22] = R("", "", "записка", "", "п2");
    // The frame rows below the content carry text on purpose: if the walk did not pass over them,
    // "рамка" would turn up in the name and the note.
    for (int r = 24; r <= 37; ++r)
        rows[r - 1] = R("", "", "рамка", "", "рамка");
    rows[36] = kHeadA;
    // Row 38 is the first content row of page 2 and continues the record. Row 39 is empty and ends
    // it, so "лишняя" in row 40 is not added.
    rows[37] = R("", "", "общая", "", "п3");
    rows[39] = R("", "", "лишняя");
    SpecSheetWalk w;
    w.cells = SpecCells(rows);
    w.cols = Spec::HeaderColumns(w.cells, 1);
    w.page = {false, 1, 22, 29, 36, 36};
    ReadDoku(w, 2);
    ASSERT_EQ(doku.RowCount(), 1);
    EXPECT_EQ(doku(DokuNaim, 0), QStringLiteral("Пояснительная записка общая"));
    EXPECT_EQ(doku(DokuPrim, 0), QStringLiteral("п1\r\nп2\r\nп3"));
}

TEST_F(SpecSheetRowsTest, EmptyRowsArePassedOverAndAColumnNotOnTheSheetReadsEmpty)
{
    SpecSheetWalk w;
    w.cells = SpecCells({{"Обозначение", "Наименование", "", "Примечание"}, {}, {"", "", "3", "п"}});
    w.cols = Spec::HeaderColumns(w.cells, 1);
    qint32 row = 1, rowLabel = 0;
    SpecRowValues v;
    Spec::ReadRowNext(w, row, 3, v, false, rowLabel);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(v.sFrmt.isEmpty() && v.sPozi.isEmpty());
    // The caption above column 3 is blank, yet the quantity is read from there, next to the name.
    // The format and item columns do not exist on this sheet and give empty texts.
    EXPECT_EQ(v.sKoli, QStringLiteral("3"));
    EXPECT_TRUE(v.bKoli);
    EXPECT_EQ(v.sPrim, QStringLiteral("п"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SpecSheetRowsTest, DocumentNamesOverSeveralLinesAndApprovalSheets)
{
    const SpecSheetWalk w = SheetA({
        R("", "", "Документация"),
        R("A1", "АБВГ.1 СБ", "Сборочный", "", "п1"),
        R("", "", "чертеж", "", "п2"),
        R("", "", "общий"),
        R("", "", ""),
        R("", "", "лишняя строка"),
        R("", "АБВГ.1 СБ-ЛУ", "Лист утверждения", "", "свой"),
        R("", "", "сборочного чертежа", "", "не берется"),
        R("", "АБВГ.1 ТУ", "Неизвестный документ"),
        R("", "", "Детали"),
    });
    ReadDoku(w, 2);
    ASSERT_EQ(doku.RowCount(), 2);
    // The name is kept twice, joined with blanks and with its line breaks. The empty row 6 ends
    // the document, so the stray line in row 7 belongs to nothing. The entry with the unknown name
    // gives no row, which leaves two documents out of three.
    EXPECT_EQ(doku.Row(0), (QStringList{"1", "", "АБВГ.1", "", "СБ", "Сборочный чертеж общий",
                                        "Сборочный\r\nчертеж\r\nобщий", "A1", "п1\r\nп2", "g1", "001", "w1"}));
    // An approval sheet without a format gets A4. Its note comes from cfgPageApprovalNote, so
    // neither "свой" nor the text on its second line is taken over.
    EXPECT_EQ(doku.Row(1),
              (QStringList{"1", "", "АБВГ.1", "", "СБ-ЛУ", "Лист утверждения сборочного чертежа",
                           "Лист утверждения\r\nсборочного чертежа", "A4", "Лист утверждения", "", "", ""}));
    // The types table is changed by the read as well: the entry of this document takes over the
    // approval sheet's name in both forms, while the next entry keeps its own.
    EXPECT_EQ(types(DokuNaim, 0), QStringLiteral("Лист утверждения сборочного чертежа"));
    EXPECT_EQ(types(DokuNaimLines, 0), QStringLiteral("Лист утверждения\r\nсборочного чертежа"));
    EXPECT_EQ(types(DokuNaim, 1), QStringLiteral("Пояснительная записка"));
    // The pointer stops before the heading of the next section.
    EXPECT_EQ(rowAfter, 10);
}

TEST_F(SpecSheetRowsTest, DocumentsTakeTheScopeOfTheirExecutionText)
{
    const SpecSheetWalk w = SheetA({R("", "", "Документация"), R("A1", "АБВГ.1 СБ", "Сборочный чертеж"), R("", "", ""),
                                    R("", "", "АБВГ.1-01"), R("", "АБВГ.1-01 ПЗ", "Записка")});
    qint32 row = 2, rowLabel = 0;
    Spec::SectDokuRead(w, row, w.cells.Rows(), rowLabel, QStringLiteral("01"), doku, types, QStringLiteral("АБВГ.1"));
    ASSERT_EQ(doku.RowCount(), 1);
    EXPECT_EQ(doku(DokuIsp, 0), QStringLiteral("01"));
    // Row 5 names the execution АБВГ.1-01, built on the base passed as the last argument, so the
    // reading ends there and the document in row 6 is left for later. From row 3 the next step
    // passes over the empty row 4 and meets row 5 again.
    EXPECT_EQ(row, 3);
}

// Documents with nothing but notes below them: the notes stay for the notes.
TEST_F(SpecSheetRowsTest, DocumentsEndAtTheNotesHeading)
{
    for (const char* heading : {"Примечания.", "Примечание — текст", "П р и м е ч а н и я"}) {
        const SpecSheetWalk w = SheetA({R("", "", "Документация"), R("A1", "АБВГ.1 СБ", "Сборочный чертеж"),
                                        R("", "", ""), R("", heading, ""), R("", "1 Текст", "")});
        doku = EmptyDoku();
        ReadDoku(w, 2);
        EXPECT_EQ(::Column(doku, DokuCode), QStringList{"СБ"}) << heading;
        EXPECT_EQ(rowAfter, 4) << heading;
    }
}

TEST_F(SpecSheetRowsTest, GroupDocumentsAndKitsGiveOneRowPerMarkedExecution)
{
    const SpecSheetWalk w = SheetB({
        {"", "", "", "", "Документация"},
        {"A1", "", "", "АБВГ.1 СБ", "Сборочный", "х", "", "х", "прим"},
        {"", "", "", "", "чертеж"},
        {},
        {"", "", "", "", "Комплекты"},
        {"", "", "", "АБВГ.2", "Комплект ЗИП", "1", "2", "", "к"},
        {"", "", "", "", "запасной", "", "", "", "части"},
        {"", "", "", "АБВГ.3", "Ящик", "", "", "", ""},
    });
    qint32 rowLabel = 2;
    ReadDoku(w, 6, rowLabel);
    ASSERT_EQ(doku.RowCount(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        // Marks stand in the first and third quantity columns. The label "-" becomes execution
        // "00" and the third label gives "02"; the unmarked "01" gets no document.
        EXPECT_EQ(doku(DokuIsp, i), i == 0 ? QStringLiteral("00") : QStringLiteral("02"));
        EXPECT_EQ(doku.Row(i).mid(DokuNaim, 4), (QStringList{"Сборочный чертеж", "Сборочный\r\nчертеж", "A1", "прим"}));
    }
    EXPECT_EQ(rowAfter, 8);

    qint32 row = 10;
    Spec::SectRead(w, row, w.cells.Rows(), rowLabel, QString(), komt, QStringLiteral("7"), QString());
    ASSERT_EQ(komt.RowCount(), 2);
    // АБВГ.2 has the quantities 1 and 2 in the first two columns and so gives two rows, while
    // АБВГ.3 has none and gives no row. The lines of the name keep their break, but those of the
    // note are joined with a blank.
    EXPECT_EQ(komt.Row(0), (QStringList{"0", "00", "", "", "АБВГ.2", "Комплект ЗИП\r\nзапасной", "1", "к части", "7"}));
    EXPECT_EQ(komt(KomtIsp, 1), QStringLiteral("01"));
    EXPECT_EQ(komt(KomtKoli, 1), QStringLiteral("2"));
}

TEST_F(SpecSheetRowsTest, TheBaseColumnTakesTheBaseExecutionsOwnNumber)
{
    SpecSheetWalk w = SheetB({{"", "", "", "", "Документация"}, {"", "", "", "АБВГ.1 ПЗ", "Записка", "х", "х", ""}});
    // Replaces the "00" that the label "-" otherwise gives, so that documents match a base
    // execution numbered with three digits.
    w.sBaseIsp = QStringLiteral("000");
    ReadDoku(w, 6, 2);
    ASSERT_EQ(doku.RowCount(), 2);
    EXPECT_EQ(doku(DokuIsp, 0), QStringLiteral("000"));
    EXPECT_EQ(doku(DokuIsp, 1), QStringLiteral("01"));
}

TEST_F(SpecSheetRowsTest, KitsEndAtTheNextHeadingAndNeedAQuantity)
{
    const SpecSheetWalk w = SheetA({
        R("", "", "Комплекты"),
        R("", "АБВГ.2", "Комплект", "1", "шт.", "5"),
        R("", "АБВГ.3", "Без количества"),
        R("", "", "", "2"),
        R("", "Примечания.", ""),
    });
    qint32 row = 2, rowLabel = 0;
    Spec::SectRead(w, row, w.cells.Rows(), rowLabel, QStringLiteral("01"), komt, QStringLiteral("7"), QString());
    // Row 4 has no quantity and row 5 has a quantity without designation or name, so neither
    // becomes a kit. The pointer stops in row 5, before the notes heading in row 6.
    ASSERT_EQ(komt.RowCount(), 1);
    EXPECT_EQ(komt.Row(0), (QStringList{"0", "01", "5", "", "АБВГ.2", "Комплект", "1", "шт.", "7"}));
    EXPECT_EQ(row, 5);
}

TEST_F(SpecSheetRowsTest, NotesFromTheirHeading)
{
    struct Case {
        const char* heading;
        QStringList expected;
    } cases[] = {
        {"Примечание — текст", {"текст", "Первая", "Вторая"}},
        {"Примечание - текст", {"текст", "Первая", "Вторая"}},
        {"Примечания.", {"Первая", "Вторая"}},
        {"П р и м е ч а н и я", {""}},
    };
    for (const Case& c : cases) {
        const SpecSheetWalk w =
            SheetA({R("", c.heading, ""), R("", "Первая", ""), R("", "Вторая", ""), R("", "", "Детали")});
        QStringList notes = EmptyNote();
        qint32 row = 2;
        Spec::SectNoteRead(w, notes, row, w.cells.Rows());
        EXPECT_EQ(notes, c.expected) << c.heading;
    }
}

// A note that is only the own-design or borrowed mark the output wrote reads
// back as no note, while marks are on; a note beside it, and any note while
// marks are off, reads back as written.
TEST_F(SpecSheetRowsTest, ANoteThatIsOnlyAMarkReadsBackAsNoNote)
{
    struct Case {
        bool bMarks;
        const char* prim;
        const char* more;
        const char* read;
    } const cases[] = {
        {true, "0", "", ""},
        {true, "1", "", ""},
        {true, "0", "*)A4, A3", "0\r\n*)A4, A3"},
        {true, "по черт.", "", "по черт."},
        {false, "0", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prim) + (c.bMarks ? " marks on" : " marks off"));
        cfgMarkSymbols = c.bMarks;
        cfgMarkSymbolsType = QStringLiteral("0");
        cfgSymbolOriginal = QStringLiteral("0");
        cfgSymbolBorrow = QStringLiteral("1");
        // The documents heading is in row 2 and the kits heading in row 5. The extra note line
        // follows the document in row 4 and the kit in row 7; with an empty text it leaves a blank
        // row there.
        const SpecSheetWalk w = SheetA({
            R("", "", "Документация"),
            R("A4", "АБВГ.1 СБ", "Сборочный чертеж", "", c.prim),
            R("", "", "", "", c.more),
            R("", "", "Комплекты"),
            R("", "АБВГ.2", "Комплект", "1", c.prim),
            R("", "", "", "", c.more),
        });
        // Both tables start empty for each case, so that exactly one row is expected after each
        // read.
        doku = EmptyDoku();
        komt = EmptyKomt();
        ReadDoku(w, 2);
        ASSERT_EQ(doku.RowCount(), 1);
        EXPECT_EQ(doku(DokuPrim, 0), QString::fromUtf8(c.read));
        qint32 row = 5, rowLabel = 0;
        Spec::SectRead(w, row, w.cells.Rows(), rowLabel, QString(), komt, QStringLiteral("7"), QString());
        ASSERT_EQ(komt.RowCount(), 1);
        // Kit notes join their lines with a blank.
        EXPECT_EQ(komt(KomtPrim, 0), QString::fromUtf8(c.read).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    }
}
