/*
 * Exercises TT_Read, TT_Insert and TT_DimensionsCount on drawings described in JSON, written to
 * disk and opened through the host. The first fixture builds small drawings with OpenDrawing and
 * keeps the last one opened, which its note lookups and TearDown use; the demo tests at the end
 * work on the demo project's own drawings. Most checks go round a loop: points are written as the
 * notes TT1 and TT2, read back with their place, row counts and offsets, and sometimes written
 * again. Note positions are in metres while offsets are in millimetres, so expected values mix the
 * two.
 */
#include <gtest/gtest.h>

#include "app/CrLf.h"
#include "app/tt/TTText.h"
#include "cad/DemoProjectFixture.h"
#include "platform/cadhost/SheetDrawing.h"

using namespace cadhost;

namespace {

// The character height of 0.0035 (3.5 mm) is the unit of the position sums in the tests: the shift
// of a note by its rows is counted in multiples of it.
QJsonObject NoteJson(const QString& name, const QString& text, double x = 0, double y = 0)
{
    return {{"name", name}, {"text", text}, {"x", x}, {"y", y}, {"height", 0.0035}};
}

// One sheet of a drawing: its size, its own notes, its format's notes, its
// model views' dimension suffixes.
struct SheetSpec {
    // The constructor is not explicit, so a test can write a sheet as a bare brace list: {0.42,
    // notes} sets the first two members and leaves the format's notes and the views empty.
    SheetSpec(double w = 0.42, QJsonArray n = {}, QJsonArray f = {}, QList<QStringList> v = {})
        : width(w), notes(std::move(n)), formatNotes(std::move(f)), viewSuffixes(std::move(v))
    {
    }
    double width;
    QJsonArray notes;
    QJsonArray formatNotes;
    QList<QStringList> viewSuffixes;
};

} // namespace

// Drawings with TT notes on their sheets, in their formats (each sheet's
// its own) or in their properties, written, opened and made active.
class TechRequirementsTest : public TitleDocsTest {
protected:
    // The checks run before the base class tears down, while the application and the drawing are
    // still there. A test that ends without a drawing sets the member to null to skip them.
    void TearDown() override
    {
        if (drawing) {
            // Every member gives these back, whatever happened.
            EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
            EXPECT_EQ(RedrawLocks(), 0);
            EXPECT_FALSE(drawing->EditingTemplate());
        }
        TitleDocsTest::TearDown();
    }

    // Each call writes the same D.SLDDRW, so a test that needs several drawings closes the former
    // one before the next call. Sheets and views are named from 1, as in Лист1 and Вид1, and
    // activeSheet counts the same way.
    SwDrawingDoc OpenDrawing(const QList<SheetSpec>& specs, Props props = {}, int activeSheet = 1)
    {
        QJsonArray sheets;
        for (qsizetype i = 0; i < specs.size(); ++i) {
            const SheetSpec& spec = specs.at(i);
            QJsonArray views;
            for (qsizetype v = 0; v < spec.viewSuffixes.size(); ++v) {
                QJsonArray dimensions;
                for (const QString& suffix : spec.viewSuffixes.at(v))
                    dimensions.append(QJsonObject{{"suffix", suffix}});
                views.append(QJsonObject{{"name", QStringLiteral("Вид%1").arg(v + 1)}, {"dimensions", dimensions}});
            }
            // Every sheet gets a template name of its own, so the formats are not shared and a
            // note put in one sheet's format does not belong to another's.
            sheets.append(QJsonObject{{"name", QStringLiteral("Лист%1").arg(i + 1)},
                                      {"width", spec.width},
                                      {"height", 0.297},
                                      {"template", QStringLiteral("Формат%1.SLDDRT").arg(i + 1)},
                                      {"notes", spec.notes},
                                      {"formatNotes", spec.formatNotes},
                                      {"views", views}});
        }
        Write(QStringLiteral("D.SLDDRW"), {{"sheets", sheets},
                                           {"properties", Properties(props)},
                                           {"activeSheet", QStringLiteral("Лист%1").arg(activeSheet)}});
        // The cast gives null when the opened document is not a drawing. The result is kept in the
        // member because SheetNote, FormatNote and TearDown all work on it.
        drawing = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("D.SLDDRW")));
        return drawing;
    }
    // The sheet number counts from 1 and is turned into the index from 0 that At takes. A missing
    // note comes back as null, which the tests use to prove that a note was not made.
    Note* SheetNote(int sheet, const QString& name) const
    {
        return drawing->Sheets().At(sheet - 1)->SheetView()->Notes().Find(name);
    }
    // Notes of the format are a separate collection from those of the sheet view, so a TT1 here
    // and a TT1 found by SheetNote are different notes.
    Note* FormatNote(int sheet, const QString& name) const
    {
        return drawing->Sheets().At(sheet - 1)->FormatNotes().Find(name);
    }

    // The row counts start at -1, a value no count can have, so a test can tell a count that
    // TT_Read left alone from one it set to 0.
    struct Read {
        bool result = false;
        QStringList shown, typed;
        int rows1 = -1, rows2 = -1, rows3 = -1;
        clsTovrin::TTOffsets offsets{};
        QString place, title;
    };
    Read ReadTT()
    {
        Read r;
        r.result =
            tovrin.TT_Read(r.shown, r.typed, false, r.rows1, r.rows2, r.rows3, r.offsets, &panel, r.place, r.title);
        return r;
    }
    // rows3 goes in and out: the caller gives the rows of the first two notes and gets the
    // remainder for the third. With 12 points, 8 and 4 rows leave 0.
    bool Insert(const QStringList& points, int rows1, int rows2, int& rows3, bool firstSheet = false,
                const clsTovrin::TTOffsets& offsets = {})
    {
        QString oboz, naim, izme;
        const bool result = tovrin.TT_Insert(points, rows1, rows2, rows3, offsets, &panel, QStringLiteral("0"), oboz,
                                             naim, izme, firstSheet);
        // The title data is stored whatever the result, so a failed write can be checked for
        // having left all three strings empty.
        written = {oboz, naim, izme};
        return result;
    }

    SwDrawingDoc drawing;
    QStringList written; // designation, name and change number after a write
};

TEST_F(TechRequirementsTest, ReadFromPropertiesBeforeNotes)
{
    // The note opens with a paragraph tag and an indent, which must both be gone from the points
    // read. It also stands on the sheet in both halves of the test, so the properties win in the
    // first half by precedence and not for lack of a note.
    const QJsonArray notes{NoteJson("TT1", "<PARA  paraSpace=0.0035>   Из заметки", 0.3, 0.1)};
    OpenDrawing({{0.42, notes}}, {{"TT1", "   1 Первый" + CRLF + "   2 Второй"}, {"TT2", ""}, {"TT3", ""}});
    Read r = ReadTT();
    EXPECT_TRUE(r.result);
    // The place tells where the text came from: "2" for the properties here, "0" for notes on the
    // sheet, "1" for notes in the format and an empty string for a selection.
    EXPECT_EQ(r.place, "2");
    EXPECT_EQ(r.shown, (QStringList{"Первый", "Второй"}));
    EXPECT_EQ(r.offsets, clsTovrin::TTOffsets{});
    EXPECT_EQ(r.title, "D.SLDDRW");
    EXPECT_EQ(r.rows1, 2);
    EXPECT_EQ(panel.texts.last(), QString());
    tovrin.m_swApp->CloseDoc(drawing);

    // Blank properties: the notes are read.
    OpenDrawing({{0.42, notes}}, {{"TT1", "  "}, {"TT2", ""}});
    r = ReadTT();
    EXPECT_EQ(r.place, "0");
    EXPECT_EQ(r.shown, QStringList{"Из заметки"});
    EXPECT_EQ(r.typed, QStringList{"Из заметки"});
}

TEST_F(TechRequirementsTest, ReadFindsTheNotesSheetAndOffsets)
{
    // Offsets are measured from the point 190 mm left of the right edge and 75 mm up: x = 0.42 -
    // 0.19 = 0.23, y = 0.075. A note at 0.235, 0.087 thus reads as 5 and 12. One at x = 0.225 or y
    // = 0.07 lies on the far side of that point and reads as 0, not as -5.
    const struct {
        const char* name;
        double x, y;
        double dX, dY;
    } cases[] = {
        {"right of and above", 0.42 - 0.19 + 0.005, 0.075 + 0.012, 5, 12},
        {"left of", 0.42 - 0.19 - 0.005, 0.08, 0, 5},
        {"below", 0.42 - 0.19 + 0.002, 0.07, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // TT1 on the second sheet only, in its format; TT2 beside it. The
        // text point of two rows stands three heights above its place.
        OpenDrawing({{0.42, {}},
                     {0.42,
                      {NoteJson("TT2", "   3 Три", 0.42 - 0.375, 0.01 + 0.0035)},
                      {NoteJson("TT1", "   1 Раз" + CRLF + "   2 Два", c.x, c.y + 3 * 0.0035)}}});
        const Read r = ReadTT();
        EXPECT_TRUE(r.result);
        EXPECT_EQ(r.place, "1");
        // The points of TT1 and TT2 are joined into one list and lose their written numbers, while
        // rows1 and rows2 keep where the one note ended and the other began.
        EXPECT_EQ(r.shown, (QStringList{"Раз", "Два", "Три"}));
        EXPECT_EQ(r.rows1, 2);
        EXPECT_EQ(r.rows2, 1);
        EXPECT_EQ(r.rows3, -1); // no TT3: kept
        EXPECT_NEAR(r.offsets[0], c.dX, 1e-6);
        EXPECT_NEAR(r.offsets[1], c.dY, 1e-6);
        // The drawing was opened on its first sheet, so the read itself has moved to the sheet
        // where it found TT1.
        EXPECT_EQ(drawing->GetCurrentSheet()->Name(), "Лист2");
        tovrin.m_swApp->CloseDoc(drawing);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TechRequirementsTest, ReadFromTheSelection)
{
    // The selected note takes precedence over the TT1 on the same sheet. Its name does not matter,
    // and its lines become points although they carry no numbers.
    OpenDrawing({{0.42, {NoteJson("Заметка", "Строка один" + CRLF + "Строка два"), NoteJson("TT1", "   Из листа")}}});
    ASSERT_TRUE(drawing->SelectByID("Заметка@Лист1", "NOTE"));
    Read r = ReadTT();
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.place, "");
    EXPECT_EQ(r.shown, (QStringList{"Строка один", "Строка два"}));

    // A view selected: its own TT1, else nothing.
    drawing->Sheets().At(0)->AddView("Вид1", ViewNamed, "AbsoluteView")->AddNote("TT1", "   Из вида");
    drawing->Sheets().At(0)->AddView("Вид2", ViewNamed, "AbsoluteView");
    ASSERT_TRUE(drawing->SelectByID("Вид1", "DRAWINGVIEW"));
    r = ReadTT();
    EXPECT_EQ(r.shown, QStringList{"Из вида"});
    // A selected view without a TT1 does not fall back to the sheet's own TT1. The read fails, and
    // the list shown still holds one empty string instead of being empty.
    ASSERT_TRUE(drawing->SelectByID("Вид2", "DRAWINGVIEW"));
    r = ReadTT();
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.shown, QStringList{QString()});
}

TEST_F(TechRequirementsTest, ReadWithoutADrawing)
{
    // With no document open the read fails silently; with a document of another kind active, as
    // the part below, it also tells the user that a drawing is needed.
    Read r = ReadTT();
    EXPECT_FALSE(r.result);
    EXPECT_TRUE(sink.messages.isEmpty());

    Write("P.SLDPRT", {});
    Open("P.SLDPRT");
    r = ReadTT();
    EXPECT_FALSE(r.result);
    EXPECT_EQ(sink.LastPrompt(), "Должен быть активным чертеж" + VersionTail());
}

TEST_F(TechRequirementsTest, InsertSplitsTheLinesAndReadsBack)
{
    // The spacing is a factor on the character height: 1.5 × 0.0035 = 0.00525, the paraSpace
    // expected in the raw text below.
    cfgTTLineSpacing = 1.5;
    OpenDrawing({{0.42}}, {{"Обозначение", "АБВГ.123456.001"}, {"Наименование", "Корпус"}, {"Изм.", "2"}});
    QStringList points;
    for (int i = 1; i <= 12; ++i)
        points.append(QStringLiteral("Пункт %1").arg(i));
    // The insert shows its own progress text on the panel and must put back what stood there, so
    // the panel needs a text of its own beforehand. The list of texts then records all three
    // steps.
    panel.SetText("Прежний текст");
    int rows3 = -1;
    EXPECT_TRUE(Insert(points, 8, 4, rows3));
    // It went in as -1, so the 0 was set by the write: 12 points less 8 and 4 rows leave nothing
    // for a third note, and no TT3 is made.
    EXPECT_EQ(rows3, 0);
    EXPECT_EQ(panel.texts, (QStringList{"Прежний текст", "Вставка ТТ ...", "Прежний текст"}));
    EXPECT_EQ(written, (QStringList{"АБВГ.123456.001", "Корпус", "2"}));

    Note* tt1 = SheetNote(1, "TT1");
    ASSERT_NE(tt1, nullptr);
    EXPECT_TRUE(tt1->GetTextRaw().startsWith("<PARA  paraSpace=0.00525 flagNote=false DNSPeriodState=1>   1 Пункт 1"));
    // Rows are separated by CRLF with none after the last, so the number of rows is the number of
    // separators plus one.
    EXPECT_EQ(tt1->GetText().count(CRLF) + 1, 8);
    EXPECT_EQ(SheetNote(1, "TT2")->GetText().count(CRLF) + 1, 4);
    EXPECT_EQ(SheetNote(1, "TT3"), nullptr);
    EXPECT_EQ(tt1->NoteAnnotation().GetVisible(), kAnnotationShown);
    EXPECT_EQ(tt1->GetTextJustification(), 1);
    EXPECT_EQ(tt1->GetTextVerticalJustification(), 2); // version 31

    const Read r = ReadTT();
    // The numbers that the write put before the points are taken off again, so the list equals the
    // one handed in.
    EXPECT_EQ(r.shown, points);
    EXPECT_EQ(r.rows1, 8);
    EXPECT_EQ(r.rows2, 4);
    EXPECT_EQ(r.rows3, -1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TechRequirementsTest, WriteReadWriteKeepsThePlaceAndTheOffsetsWhateverTheRows)
{
    // The values go in pairs, x then y, for TT1, TT2 and TT3. The last case fills the first two
    // pairs; with rows2 at 0 there is no second note, and the pair 5 and 2.5 has nothing to act
    // on.
    const clsTovrin::TTOffsets offsets{3, 18, 5, 2.5, 0, 0};
    const struct {
        int points, rows1, rows2;
    } cases[] = {{1, 1, 0}, {3, 3, 0}, {10, 6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        OpenDrawing({{0.42}});
        QStringList points;
        for (int i = 1; i <= c.points; ++i)
            points.append(QStringLiteral("Пункт %1").arg(i));
        // Takes the positions as plain values, because the next write replaces the notes and
        // pointers to them could not be compared afterwards. A note that does not exist adds no
        // point, so the size of the list also tells how many were written.
        const auto places = [this] {
            QList<QPointF> xy;
            for (const char* name : {"TT1", "TT2"})
                if (const Note* note = SheetNote(1, name))
                    xy.append({note->X(), note->Y()});
            return xy;
        };

        int rows3 = 0;
        ASSERT_TRUE(Insert(points, c.rows1, c.rows2, rows3, false, offsets));
        const QList<QPointF> written = places();
        ASSERT_EQ(written.size(), c.rows2 > 0 ? 2 : 1);
        // Two rounds show that errors do not add up: a shift by even one row in reading or writing
        // would move the notes further each time.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const Read r = ReadTT();
            EXPECT_EQ(r.shown, points);
            // Only the pairs of notes that exist can be read back: two values for TT1 alone, four
            // with TT2. Without a TT2 the read leaves rows2 at -1, so it is raised to 0 before it
            // goes back into the write.
            for (size_t k = 0; k < (c.rows2 > 0 ? 4u : 2u); ++k)
                EXPECT_NEAR(r.offsets[k], offsets[k], 1e-6) << k;
            // Written again as read: the notes stay where they are.
            ASSERT_TRUE(Insert(r.typed, r.rows1, std::max(r.rows2, 0), rows3, false, r.offsets));
            const QList<QPointF> again = places();
            ASSERT_EQ(again.size(), written.size());
            for (qsizetype i = 0; i < written.size(); ++i) {
                EXPECT_NEAR(again[i].x(), written[i].x(), 1e-9);
                EXPECT_NEAR(again[i].y(), written[i].y(), 1e-9);
            }
        }
        tovrin.m_swApp->CloseDoc(drawing);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(TechRequirementsTest, InsertOnTheFirstSheetAtItsWidth)
{
    // The second sheet is active and narrower, so both the choice of sheet and the width used are
    // put to the test: x must come from 0.594, giving 0.407, where the active sheet's 0.42 would
    // give 0.233.
    OpenDrawing({{0.594}, {0.42}}, {}, 2);
    int rows3 = 0;
    EXPECT_TRUE(Insert({"А", "Б"}, 2, 0, rows3, true, {3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), "Лист1");
    Note* tt1 = SheetNote(1, "TT1");
    ASSERT_NE(tt1, nullptr);
    EXPECT_EQ(SheetNote(2, "TT1"), nullptr);
    // Moved up by its two rows: (2 × 2 − 1) character heights.
    EXPECT_NEAR(tt1->X(), 0.594 - 0.19 + 0.003, 1e-9);
    EXPECT_NEAR(tt1->Y(), 0.075 + 0.004 + 3 * 0.0035, 1e-9);
}

TEST_F(TechRequirementsTest, InsertReplacesTheFormatsNotesAndTheProperties)
{
    // The old text is spread over the format and the properties, with a TT3 present only as a
    // property. All of it has to go once the new note stands on the sheet, or the next read would
    // find the properties first.
    OpenDrawing({{0.42, {}, {NoteJson("TT1", "   1 Старый"), NoteJson("TT2", "   2 Старый"), NoteJson("OBOZ", "")}}},
                {{"TT1", "   1 Из свойства"}, {"TT3", "x"}});
    int rows3 = 0;
    EXPECT_TRUE(Insert({"Новый"}, 1, 0, rows3));
    EXPECT_EQ(FormatNote(1, "TT1"), nullptr);
    EXPECT_EQ(FormatNote(1, "TT2"), nullptr);
    // Only the TT notes leave the format; its other notes, such as this one, have to survive the
    // write.
    EXPECT_NE(FormatNote(1, "OBOZ"), nullptr);
    EXPECT_EQ(drawing->Sheets().At(0)->FormatNotes().Count(), 1);
    // A single point is written with the indent but without a number, unlike the numbered rows
    // that several points give.
    EXPECT_EQ(SheetNote(1, "TT1")->GetText(), "   Новый");
    EXPECT_EQ(drawing->CustomProperties().GetNames(), QStringList{});
}

TEST_F(TechRequirementsTest, AFailedWriteLeavesTheOldTT)
{
    // The failure has to strike the second new note, so some calls must pass first. For InsertNote
    // that is one, the new TT1. For SetName it is three: two to rename the old TT1 and TT2 and one
    // to name the new TT1, which leaves the fourth, the new TT2, to fail.
    const struct {
        const char* name;
        const char* operation;
        bool message;
    } cases[] = {
        {"second note not made", "DrawingDoc.InsertNote", false},
        {"second note not named", "Note.SetName", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        OpenDrawing({{0.42, {NoteJson("TT1", "   1 Старый"), NoteJson("TT2", "   2 Старый")}}}, {{"TT1", ""}});
        // The old notes step aside under other names first: the second new note fails.
        InjectFailure(QString::fromLatin1(c.operation), FailMode::Fail, 1, QString(),
                      QByteArray(c.operation) == "Note.SetName" ? 3 : 1);
        int rows3 = 0;
        EXPECT_FALSE(Insert({"А", "Б"}, 1, 1, rows3));
        // Lifted before the checks, so that a leftover failure can reach neither them nor the next
        // case.
        ClearFailures();
        EXPECT_EQ(SheetNote(1, "TT1")->GetText(), "   1 Старый");
        EXPECT_EQ(SheetNote(1, "TT2")->GetText(), "   2 Старый");
        // Two notes in all means that the first new note, already made when the second failed, has
        // been removed and the old ones have their names back.
        EXPECT_EQ(drawing->Sheets().At(0)->SheetView()->Notes().Count(), 2);
        // Even the blank property is still there: a write that succeeds deletes it, so the
        // deletion must come after the notes are done.
        EXPECT_EQ(drawing->CustomProperties().GetNames(), QStringList{"TT1"});
        EXPECT_EQ(written, (QStringList{"", "", ""}));
        EXPECT_EQ(sink.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_TRUE(sink.LastPrompt().startsWith("TT_InsertNoteTT:" + kCrLf2 + "Заметка не приняла имя \"TT2\""));
        }
        tovrin.m_swApp->CloseDoc(drawing);
    }
}

TEST_F(TechRequirementsTest, InsertWithoutTextWritesNothing)
{
    OpenDrawing({{0.42, {NoteJson("TT1", "   1 Старый")}}});
    // The value 7 is arbitrary and lets the test see that a refused write does not touch rows3.
    int rows3 = 7;
    EXPECT_FALSE(Insert({"", ""}, 1, 0, rows3));
    EXPECT_EQ(rows3, 7);
    EXPECT_FALSE(Insert({"А", "Б"}, 2, 1, rows3)); // more rows than the text has
    EXPECT_EQ(SheetNote(1, "TT1")->GetText(), "   1 Старый");

    tovrin.m_swApp->CloseDoc(drawing);
    // Releasing the pointer leaves the test without a drawing, so TearDown skips its checks; the
    // insert that follows must report the absence itself.
    drawing = nullptr;
    EXPECT_FALSE(Insert({"А"}, 1, 0, rows3));
    EXPECT_EQ(sink.LastPrompt(), "Чертеж не доступен" + VersionTail());
}

TEST_F(TechRequirementsTest, MarkedDimensionsOfEverySheet)
{
    // The return value counts every dimension, marked or not: 3 + 1 on the first sheet, none on
    // the second, 2 on the third, 6 in all. The four counters are for suffixes of one to four
    // asterisks and nothing else: " ** " counts once its blanks are dropped, while "1*" and "*)"
    // do not, so a1 is 1 from the lone "*".
    OpenDrawing({{0.42, {}, {}, {{" ** ", "1*", "*)"}, {"*"}}}, {0.42}, {0.42, {}, {}, {{"****", ""}}}});
    int a1 = -1, a2 = -1, a3 = -1, a4 = -1;
    EXPECT_EQ(tovrin.TT_DimensionsCount(drawing, a1, a2, a3, a4, nullptr), 6);
    EXPECT_EQ((QList<int>{a1, a2, a3, a4}), (QList<int>{1, 1, 0, 1}));

    // Read with the asterisk control: a class of dimensions without its point.
    cfgAstericsControlTT = true;
    // The point speaks of ** only, so the dimension marked with a single asterisk has no point of
    // its own.
    drawing->Sheets().At(0)->SheetView()->AddNote("TT1", "   1 **Размеры для справок");
    ReadTT();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().contains("Найдено размеров — 6"));
    // The line break right after the asterisk matters: without it the text would also match a line
    // about ** or ****.
    EXPECT_TRUE(sink.LastPrompt().contains("Отсутствует пункт ТТ для размеров, помеченных *\r\n"));
    EXPECT_FALSE(sink.LastPrompt().contains("Не найдены"));
}

using TechRequirementsDemoTest = DemoProjectTest;

// The demo's TT notes are in the form a write gives: each reads as its
// points at whole offsets, and writing them back changes nothing but the
// marks, printing as nothing, that end its rows. The
// assembly drawing has the dimension its point "* ..." speaks of.
TEST_F(TechRequirementsDemoTest, TheDemoDrawingsReadAsTheirPointsAndWriteBackUnchanged)
{
    cfgTTLineSpacing = 1;
    // With this control on, each read compares the marks of the dimensions with the points, so the
    // empty sink at the end also shows that the demo's marks and points agree.
    cfgAstericsControlTT = true;
    // The typed text keeps a property link as written, while the shown text has its value, as with
    // the material in the second case. An empty lastShown means that the two are the same.
    const struct {
        QString file;
        QStringList typed;
        QString lastShown;
        double dX, dY;
        int rows; // as printed: the first point of the base part's goes on in a second row
    } cases[] = {
        {kDemoDrawing, {"* Размеры для справок.", "Болты затянуть моментом 20 Н·м."}, {}, 10, 25, 2},
        {"АБВГ.715432.003 Ось.SLDDRW",
         {"Размеры для справок.", "Материал: $PRP:\"Материал\""},
         "Материал: Сталь 20 ГОСТ 1050-2013",
         20,
         5,
         2},
        {kDrawing,
         {"Неуказанные предельные отклонения размеров: отверстий H14, валов h14, остальных ±IT14/2.",
          "Острые кромки притупить.", "Покрытие: Ц9.хр."},
         {},
         5,
         0,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(Open(c.file));
        ASSERT_TRUE(drawing);
        QStringList shown, typed;
        int rows1 = 0, rows2 = 0, rows3 = 0;
        clsTovrin::TTOffsets offsets{};
        QString place, title;
        ASSERT_TRUE(tovrin.TT_Read(shown, typed, false, rows1, rows2, rows3, offsets, &panel, place, title));
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(shown.constLast(), c.lastShown.isEmpty() ? c.typed.constLast() : c.lastShown);
        EXPECT_EQ(rows1, c.rows);
        EXPECT_NEAR(offsets[0], c.dX, 1e-6);
        EXPECT_NEAR(offsets[1], c.dY, 1e-6);

        const Note* before = drawing->Sheets().At(0)->SheetView()->Notes().Find(QStringLiteral("TT1"));
        // Text and position are copied out before the insert, since it replaces the note and the
        // old pointer must not be used after that.
        const QString sRaw = before->GetTextRaw();
        const double x = before->X(), y = before->Y();
        QString oboz, naim, izme;
        // The typed points go back, not the shown ones; otherwise the property link would be
        // replaced by its present value and the raw text would differ.
        ASSERT_TRUE(
            tovrin.TT_Insert(typed, rows1, 0, rows3, offsets, &panel, QStringLiteral("0"), oboz, naim, izme, false));
        const Note* after = drawing->Sheets().At(0)->SheetView()->Notes().Find(QStringLiteral("TT1"));
        ASSERT_TRUE(after);
        // The same text but for the zero-width blanks that end the rows written.
        EXPECT_EQ(QString(after->GetTextRaw()).remove(QChar(0x200B)), sRaw);
        EXPECT_NEAR(after->X(), x, 1e-9);
        EXPECT_NEAR(after->Y(), y, 1e-9);
        QStringList reread;
        ASSERT_TRUE(tovrin.TT_Read(shown, reread, false, rows1, rows2, rows3, offsets, &panel, place, title));
        EXPECT_EQ(reread, typed);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// A point wider than the TT goes on in further rows: the rows counted for
// it are the rows printed, the TT stands above the title block with all of
// them, and reads back as the points written.
TEST_F(TechRequirementsDemoTest, APointWiderThanTheTTPrintsInTheRowsCountedAboveTheTitleBlock)
{
    const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(Open(kDrawing));
    ASSERT_TRUE(drawing);
    const QStringList points{
        QStringLiteral("Допускается замена материала на сталь марки 25 по ГОСТ 1050-2013 при условии сохранения "
                       "механических свойств, указанных на чертеже, и согласования с отделом главного технолога; "
                       "поверхности, не подвергаемые механической обработке, очистить от окалины и загрязнений, "
                       "после чего покрыть грунтом ГФ-021 в один слой до окончательной сборки изделия."),
        QStringLiteral("Острые кромки притупить."), QStringLiteral("Покрытие: Ц9.хр.")};
    // Guards the test's own data: a shorter sentence might fit in a few rows and no longer show
    // the wrapping.
    ASSERT_GE(points.first().split(u' ').size(), 45);
    const clsTovrin::TTOffsets offsets{5, 0, 0, 0, 0, 0};
    // The width is asked for the same 5 mm offset that the insert gets, because the rows must be
    // broken for the place where the note will stand. TTItemsCount then counts these rows, not the
    // three points.
    const QString text = CommonMCAD::TTRowsOnPaper(CommonMCAD::TTTextFromItems(points), tovrin.TT_Paper(5));
    const int rows = CommonMCAD::TTItemsCount(text);
    EXPECT_GE(rows, 6);
    int rows3 = -1;
    QString oboz, naim, izme;
    ASSERT_TRUE(
        tovrin.TT_Insert(points, rows, 0, rows3, offsets, &panel, QStringLiteral("0"), oboz, naim, izme, false));
    EXPECT_EQ(rows3, 0);

    // Each row a line of its own, all above the block's top (60 mm up).
    QStringList printed;
    double lowest = 1e9;
    // Picks the TT rows out of everything drawn on the sheet by looking each text up in the
    // expected rows. Texts of 8 characters or fewer are passed over, as a short string from
    // elsewhere on the sheet could occur inside a row by chance.
    for (const DrawnText& drawn : DrawSheet(*drawing->Sheets().At(0)).texts) {
        if (drawn.text.size() > 8 && text.contains(drawn.text)) {
            printed.append(drawn.text);
            lowest = std::min(lowest, drawn.start.y());
        }
    }
    // Equality of the whole lists proves that no row is missing, broken at another word or drawn
    // out of order.
    EXPECT_EQ(printed, text.split(kCrLf));
    EXPECT_GT(lowest, 60 + 5);

    QStringList shown, typed;
    int rows1 = 0, rows2 = 0;
    clsTovrin::TTOffsets read{};
    QString place, title;
    ASSERT_TRUE(tovrin.TT_Read(shown, typed, false, rows1, rows2, rows3, read, &panel, place, title));
    // The rows of the long point are joined again into one, so three points come back, while rows1
    // still gives the number of printed rows.
    EXPECT_EQ(typed, points);
    EXPECT_EQ(shown, points);
    EXPECT_EQ(rows1, rows);
    EXPECT_NEAR(read[0], 5, 1e-6);
    EXPECT_NEAR(read[1], 0, 1e-6);
}
