/*
 * Checks how title block codes travel between the notes of a drawing and clsAttDoc. Each test
 * writes a part and a drawing as JSON, opens the drawing, lets the CAD layer read notes into
 * attributes or turn notes into property links, and then looks at the notes' raw or shown text.
 * The tests also watch the side effects: panel texts, the current sheet, redraw locks and the
 * absence of messages.
 */
#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"

using namespace cadhost;

namespace {

using Notes = std::initializer_list<std::pair<QString, QString>>;

// Keeps the order given, so a test decides the order in which the notes stand in the file.
QJsonArray NotesJson(Notes notes)
{
    QJsonArray list;
    for (const auto& [name, text] : notes)
        list.append(QJsonObject{{"name", name}, {"text", text}});
    return list;
}

} // namespace

// Drawings of P (1.42 kg) whose first sheet's format "ESKD_A3h1" holds the
// notes given.
class FormatNotesTest : public TitleDocsTest {
protected:
    // The mass follows from the file: 0.0002 of volume times a density of 7100 gives 1.42 kg,
    // which the attribute tests expect to see rounded as "1,4 кг".
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        Write(QStringLiteral("P.SLDPRT"),
              {{"configurations",
                QJsonArray{QJsonObject{
                    {"name", "По умолчанию"}, {"volume", 0.0002}, {"material", QJsonObject{{"density", 7100}}}}}}});
    }
    // Opens a drawing of n sheets, the format notes on the first, the
    // sheet's own notes on each, and the second sheet current.
    SwDrawingDoc OpenDrawing(int nSheets, Notes formatNotes, Notes sheetNotes = {}, Props props = {})
    {
        QJsonObject drawing = Drawing(QStringLiteral("P.SLDPRT"), nSheets, props);
        QJsonArray sheets = drawing.value("sheets").toArray();
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            QJsonObject sheet = sheets.at(i).toObject();
            // The first sheet gets a first-sheet template and each later one a following-sheet
            // template, so a drawing of three sheets has h1, h2, h2.
            sheet.insert("template", i == 0 ? "ESKD_A3h1.SLDDRT" : "ESKD_A3h2.SLDDRT");
            if (i == 0)
                sheet.insert("formatNotes", NotesJson(formatNotes));
            sheet.insert("notes", NotesJson(sheetNotes));
            // QJsonArray hands out copies, so the changed sheet has to be put back; the same goes
            // for the whole array after the loop.
            sheets[i] = sheet;
        }
        drawing.insert("sheets", sheets);
        // Starting away from the first sheet lets a test tell whether a method that works on
        // "Лист1" returns to the former sheet.
        if (nSheets > 1)
            drawing.insert("activeSheet", "Лист2");
        Write(QStringLiteral("D.SLDDRW"), drawing);
        return std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("D.SLDDRW")));
    }
    // Looks in the first sheet only, because OpenDrawing puts format notes nowhere else.
    static Note* FormatNote(const SwDrawingDoc& drawing, const QString& name)
    {
        return drawing->Sheets().At(0)->FormatNotes().Find(name);
    }
};

TEST_F(FormatNotesTest, NoteNamesThatAreReadAndWritten)
{
    // The catalogue name differs from the usual "Обозначение", so the expected link shows that the
    // written text is taken from the catalogue.
    arrAttrCatalog[acfUserDrawingProperty][acrOBOZ] = QStringLiteral("Обозначение документа");
    // Reading and writing accept different names: a rotated copy such as OBOZ_90 is linked but not
    // read. Codes are case-sensitive, and a note that already holds a link keeps it, even one to
    // another property.
    const struct {
        const char* name;
        const char* text;
        bool read;
        const char* written; // the text afterwards
    } cases[] = {
        {"OBOZ", "Т", true, "$PRP:\"Обозначение документа\""},
        {"OBOZ_90", "Т", false, "$PRP:\"Обозначение документа\""},
        {"OBOZ_180", "Т", false, "$PRP:\"Обозначение документа\""},
        {"oboz", "Т", false, "Т"},
        {"OBOZ4", "Т", false, "Т"},
        {"ABCD", "Т", false, "Т"}, // no such code in the catalogue
        {"L2", "Т", true, "$PRP:\"Лит. 2\""},
        {"OBOZ", "$PRP:\"Другое\"", false, "$PRP:\"Другое\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const SwDrawingDoc drawing = OpenDrawing(1, {{name, QString::fromUtf8(c.text)}});
        clsAttDoc ad;
        SwDrawingDoc read = drawing;
        EXPECT_TRUE(tovrin.AttribsFromFormat(read, ad, nullptr, false));
        // "Т" in either attribute counts as read, since the rows aim at OBOZ or at the L2 part of
        // the literal. The last row's link names a property the drawing lacks, so nothing equal to
        // "Т" arrives.
        EXPECT_EQ(ad.aOboz() == QStringLiteral("Т") || ad.aLite().contains(u'Т'), c.read);

        // With no drawing and no sheet name passed, the notes of the drawing just opened are still
        // updated.
        tovrin.AttribsToFormats(nullptr, QString(), nullptr);
        EXPECT_EQ(FormatNote(drawing, name)->GetTextRaw(), QString::fromUtf8(c.written));
        // AttribsToFormats leaves the window locked, so each row releases it before the next.
        tovrin.WindowSWUnlock();
        // Every row reuses the name D.SLDDRW, so the document is closed before the file is written
        // again.
        tovrin.m_swApp->CloseDoc(drawing);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FormatNotesTest, AttribsFromFormatReadsTheFirstSheetsFormatAndGivesTheSheetBack)
{
    // Four format notes cover four paths: a name without a code, plain text, a link that must be
    // resolved, and a page total that is overruled.
    const SwDrawingDoc drawing = OpenDrawing(
        2, {{"Заметка", "x"}, {"OBOZ", "АБВГ.123456.001"}, {"NAIM", "$PRP:\"Наименование\""}, {"PAGS", "7"}},
        {{"DESI", "Иванов"}}, {{"Наименование", "Корпус"}});
    clsAttDoc ad;
    SwDrawingDoc read = drawing;
    EXPECT_TRUE(tovrin.AttribsFromFormat(read, ad, &panel, false));
    EXPECT_EQ(ad.aOboz(), QStringLiteral("АБВГ.123456.001"));
    // Filling the attributes from a drawing must not count as a change by the user.
    EXPECT_FALSE(ad.aObozModified());
    EXPECT_EQ(ad.aNaimForDB(), QStringLiteral("Корпус")); // as shown
    // The note says 7, but the drawing has two sheets and the real count wins.
    EXPECT_EQ(ad.aPags(), QStringLiteral("2"));
    EXPECT_EQ(ad.aDesi(), QStringLiteral("Иванов")); // the sheet's own notes follow its format's
    EXPECT_EQ(ad.aFile(), QStringLiteral("D.SLDDRW"));
    EXPECT_EQ(ad.aShee(), QStringLiteral("Лист1"));
    EXPECT_EQ(ad.TrueMass(), QStringLiteral("1,4 кг"));
    EXPECT_EQ(ad.TrueScal(), QStringLiteral("1 : 2"));
    EXPECT_EQ(ad.aFrmt(), QStringLiteral("A3"));
    const QString reading = QStringLiteral("Считывание реквизитов из \"Лист1\" ...");
    // The panel counts the four format notes, including the one without a code; the sheet's own
    // DESI note adds no step. The empty text at the end clears the panel.
    EXPECT_EQ(panel.texts, (QStringList{reading + u'1', reading + u'2', reading + u'3', reading + u'4',
                                        QStringLiteral("Форматы листов ..."), QString()}));
    // Reading took place on "Лист1", yet the sheet that was current before is current again.
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FormatNotesTest, AttribsFromFormatWithoutCodesOrWithoutNotes)
{
    for (const bool withNote : {true, false}) {
        SCOPED_TRACE(withNote);
        const SwDrawingDoc drawing = OpenDrawing(1, withNote ? Notes{{"Заметка", "x"}} : Notes{});
        clsAttDoc ad;
        ad.set_aOboz(QStringLiteral("прежнее"));
        SwDrawingDoc read = drawing;
        // The result tells whether the format has notes at all, not whether a code was found: an
        // unrelated note is enough for true. The sheet data below is filled in both cases, and the
        // earlier designation survives.
        EXPECT_EQ(tovrin.AttribsFromFormat(read, ad, nullptr, false), withNote);
        EXPECT_EQ(ad.aOboz(), QStringLiteral("прежнее"));
        EXPECT_EQ(ad.aFrmt(), QStringLiteral("A3"));
        EXPECT_EQ(ad.aFile(), QStringLiteral("D.SLDDRW"));
        EXPECT_EQ(ad.aShee(), QStringLiteral("Лист1"));
        EXPECT_EQ(ad.TrueMass(), QStringLiteral("1,4 кг"));
        EXPECT_EQ(ad.TrueScal(), QStringLiteral("1 : 2"));
        tovrin.m_swApp->CloseDoc(drawing);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FormatNotesTest, AttribsToFormatsLinksOneSheetAndLeavesItActiveAndLocked)
{
    // TT1 is a format note that stays text, and NAIM stands on both sheets so that the limit to
    // the named sheet can be seen.
    const SwDrawingDoc drawing = OpenDrawing(2, {{"OBOZ", "старое"}, {"TT1", "Текст"}}, {{"NAIM", "лист"}});
    tovrin.AttribsToFormats(drawing, QStringLiteral("Лист1"), &panel);
    EXPECT_EQ(FormatNote(drawing, QStringLiteral("OBOZ"))->GetTextRaw(), QStringLiteral("$PRP:\"Обозначение\""));
    EXPECT_EQ(FormatNote(drawing, QStringLiteral("TT1"))->GetTextRaw(), QStringLiteral("Текст"));
    EXPECT_EQ(drawing->Sheets().At(0)->SheetView()->Notes().Find(QStringLiteral("NAIM"))->GetTextRaw(),
              QStringLiteral("$PRP:\"Наименование\""));
    EXPECT_EQ(drawing->Sheets().At(1)->SheetView()->Notes().Find(QStringLiteral("NAIM"))->GetTextRaw(),
              QStringLiteral("лист"));
    const QString updating = QStringLiteral("Обновление реквизитов в \"Лист1\" ...");
    // One text without a number, then one for each of the two format notes, then the clearing
    // text.
    EXPECT_EQ(panel.texts, (QStringList{updating, updating + u'1', updating + u'2', QString()}));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));
    EXPECT_EQ(drawing->ZoomToFitCount(), 1);
    EXPECT_EQ(RedrawLocks(), 1); // the caller releases it
}

TEST_F(FormatNotesTest, SheetCountAfterASheetIsDeleted)
{
    // One sheet is deleted from each drawing. Of two sheets one is left, so the page number goes
    // blank and the total is 1; of three, two are left, so page 1 keeps its number and the total
    // is 2.
    const struct {
        int sheets;
        bool linked;
        const char* page;
        const char* pags;
    } cases[] = {{2, false, "", "1"}, {3, false, "1", "2"}, {2, true, "", "1"}, {3, true, "1", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sheets) + (c.linked ? " linked" : " plain"));
        // In the linked form PAGS resolves in two steps: the note points to the property "Листов",
        // which itself points to the total of sheets. The plain form has the numbers typed in.
        const SwDrawingDoc drawing =
            c.linked ? OpenDrawing(c.sheets, {{"PAGE", "$PRP:\"Лист1\""}, {"PAGS", "$PRP:\"Листов\""}}, {},
                                   {{"Лист1", "1"}, {"Листов", "$PRP:\"SW-Total Sheets\""}})
                     : OpenDrawing(c.sheets, {{"PAGE", "1"}, {"PAGS", QString::number(c.sheets)}});
        ASSERT_TRUE(drawing->SelectByID(QStringLiteral("Лист2"), QStringLiteral("SHEET")));
        ASSERT_TRUE(drawing->DeleteSelection());
        // A separate handle goes to the call, so drawing remains for the checks and for closing.
        SwDrawingDoc corrected = drawing;
        panel.texts.clear();
        tovrin.CorrectionPagesCount(corrected, &panel);
        EXPECT_EQ(FormatNote(drawing, QStringLiteral("PAGE"))->GetText(), QString::fromUtf8(c.page));
        EXPECT_EQ(FormatNote(drawing, QStringLiteral("PAGS"))->GetText(), QString::fromUtf8(c.pags));
        // The correction keeps the kind of note: a link stays a link and is not replaced by its
        // number, and typed text does not become a link.
        EXPECT_EQ(FormatNote(drawing, QStringLiteral("PAGS"))->GetTextRaw().startsWith(QStringLiteral("$PRP")),
                  c.linked);
        // A drawing with typed numbers does not gain the property either.
        EXPECT_EQ(Property(drawing, QStringLiteral("Листов"), true),
                  c.linked ? QStringLiteral("$PRP:\"SW-Total Sheets\"") : QString());
        EXPECT_EQ(panel.texts, (QStringList{QStringLiteral("Коррекция количества листов ..."), QString()}));
        tovrin.m_swApp->CloseDoc(drawing);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FormatNotesTest, FormatNoteByName)
{
    const SwDrawingDoc drawing = OpenDrawing(1, {{"FRMT", "A3"}});
    EXPECT_EQ(TovrinProbe::FormatNoteByName(drawing, QStringLiteral("FRMT"), QStringLiteral("ESKD_A3h1")),
              FormatNote(drawing, QStringLiteral("FRMT")));
    EXPECT_EQ(TovrinProbe::FormatNoteByName(drawing, QStringLiteral("OBOZ"), QStringLiteral("ESKD_A3h1")), nullptr);
    // The format name has to match exactly; a space in place of the underscore finds nothing.
    EXPECT_EQ(TovrinProbe::FormatNoteByName(drawing, QStringLiteral("FRMT"), QStringLiteral("ESKD A3h1")), nullptr);
    EXPECT_TRUE(sink.messages.isEmpty());
}
