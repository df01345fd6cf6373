/*
 * Checks REN_RenameAll, which hands out one run of letters over view marks, datum tags, surface
 * notes and dimension prefixes, in that order. Most tests build a drawing with AddSheet, AddView
 * and Mark, Open() turns it into the opened document, Rename() runs the kinds asked for, and the
 * result is read from the opened document, not from the built one. Prompts() then gives the
 * messages of that run. The letter settings have to be in place before Rename() is called.
 */
#include <QJsonArray>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

#include "cad/MarkedViewsFixture.h"
#include "platform/cadhost/DatumTag.h"
#include "platform/cadhost/GTol.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class LetterRenamingTest : public MarkedViewsTest {
protected:
    // In the tests below language 0 gives Cyrillic letters and 1 Latin ones; order 0 sorts views
    // by their own place and 1 by that of their base view.
    void SetUp() override
    {
        MarkedViewsTest::SetUp();
        cfgViewNameLanguage = QStringLiteral("0");
        cfgViewRenameOrder = QStringLiteral("0");
    }
    // Clears the messages first, so Prompts() holds one run. The language goes in as an argument,
    // while cfgViewRenameOrder is not passed and has to be set beforehand.
    void Rename(bool bViews, bool bDatumTags, bool bSurfaces, bool bDims)
    {
        sink.messages.clear();
        tovrin.REN_RenameAll(QStringLiteral("0"), cfgViewNameLanguage, bViews, bDatumTags, bSurfaces, bDims, &panel);
    }
    QString LabelOf(const QString& view) const { return Opened(view)->Mark()->GetLabel(); }
    QStringList Prompts() const
    {
        QStringList prompts;
        for (const auto& message : sink.messages)
            prompts.append(message.prompt);
        return prompts;
    }
    // The letter is the last one handed out in the run, which can come before letters already on
    // the drawing: surfaces alone end with Б though a section is marked Г.
    QString Closing(const QString& letter)
    {
        return QStringLiteral("Последняя использованная буква - ") + letter + tovrin.SWVersion(kCrLf2);
    }

public:
    // A model view and section views cut from it, lettered as given.
    Sheet* SheetWithSections(const QString& sheetName, const QList<std::pair<QString, QPointF>>& sections)
    {
        Sheet* sheet = AddSheet(sheetName);
        AddView(sheet, QStringLiteral("Главный ") + sheetName, ViewNamed, 0.05, 0.25);
        for (const auto& [label, at] : sections)
            Mark(AddView(sheet, QStringLiteral("Разрез ") + label, ViewSection, at.x(), at.y(),
                         QStringLiteral("Главный ") + sheetName),
                 label, 0.05, 0.2);
        return sheet;
    }
    // Public, like SheetWithSections, because the case lambdas call it through
    // LetterRenamingTest&, and a test body derived from this class may not reach protected members
    // that way. The two orders disagree on this drawing: by own place the section on sheet 1 comes
    // first, by base view the detail does, as its base lies at x 0.1 against 0.3.
    void DetailOnSecondSheet()
    {
        Sheet* first = AddSheet(QStringLiteral("Лист1"));
        AddView(first, QStringLiteral("Левый"), ViewNamed, 0.1, 0.15);
        AddView(first, QStringLiteral("Правый"), ViewNamed, 0.3, 0.15);
        Mark(AddView(first, QStringLiteral("Разрез"), ViewSection, 0.35, 0.05, QStringLiteral("Правый")), "Б", 0.3,
             0.2);
        Sheet* second = AddSheet(QStringLiteral("Лист2"));
        Mark(AddView(second, QStringLiteral("Выносной"), ViewDetail, 0.3, 0.1, QStringLiteral("Левый")), "А", 0.1, 0.1);
    }
};

TEST_F(LetterRenamingTest, ViewsLetteredBySheetAndPlace)
{
    struct Case {
        const char* title;
        std::function<void(LetterRenamingTest&)> build;
        const char* order;
        QStringList views;
        QStringList expected;
    };
    const QList<Case> cases{
        {"left to right",
         [](LetterRenamingTest& t) {
             // By x the order is В, А, Б, so the section first marked В gets А, А gets Б and Б
             // gets В.
             t.SheetWithSections("Лист1", {{"В", {0.1, 0.1}}, {"А", {0.2, 0.1}}, {"Б", {0.3, 0.1}}});
         },
         "0",
         {"Разрез В", "Разрез А", "Разрез Б"},
         {"А", "Б", "В"}},
        {"top to bottom at one x",
         [](LetterRenamingTest& t) {
             // With x equal the higher y goes first: 0.2 before 0.1.
             t.SheetWithSections("Лист1", {{"А", {0.2, 0.1}}, {"Б", {0.2, 0.2}}});
         },
         "0",
         {"Разрез А", "Разрез Б"},
         {"Б", "А"}},
        {"sheet 2 after sheet 1",
         [](LetterRenamingTest& t) {
             // The section on sheet 2 lies further left, 0.05 against 0.3, yet sheet 1 comes
             // first.
             t.SheetWithSections("Лист1", {{"А", {0.3, 0.1}}});
             t.SheetWithSections("Лист2", {{"Б", {0.05, 0.2}}});
         },
         "0",
         {"Разрез А", "Разрез Б"},
         {"А", "Б"}},
        // A detail view on sheet 2 of the view on the left of sheet 1, and a
        // section of the view on the right: by their own places, or by
        // their base views'.
        {"by own place",
         [](LetterRenamingTest& t) { t.DetailOnSecondSheet(); },
         "0",
         {"Разрез", "Выносной"},
         {"А", "Б"}},
        {"by base view's place",
         [](LetterRenamingTest& t) { t.DetailOnSecondSheet(); },
         "1",
         {"Разрез", "Выносной"},
         {"Б", "А"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The pointer difference is the index of the case and works because c is a reference into
        // the list. It gives each drawing its own file name.
        NewDrawing(QStringLiteral("Метки%1.SLDDRW").arg(&c - cases.data()));
        c.build(*this);
        Open();
        cfgViewRenameOrder = QString::fromLatin1(c.order);
        Rename(true, false, false, false);
        QStringList labels;
        for (const QString& view : c.views)
            labels.append(LabelOf(view));
        EXPECT_EQ(labels, c.expected);
        EXPECT_EQ(Prompts(), QStringList{Closing(c.expected.size() == 3 ? "В" : "Б")});
        EXPECT_EQ(RedrawLocks(), 0);
        OutsideClose(opened->GetPathName());
    }
}

// Sheet 1: four sections «Г» to «А» left to right, datum tags «А» and «Б»
// with a tolerance frame naming them, surface notes: «Г» in two views and
// notes that are no surface labels; dimensions with and without a letter.
class LetterKindsTest : public LetterRenamingTest {
protected:
    void SetUp() override
    {
        LetterRenamingTest::SetUp();
        SheetWithSections(QStringLiteral("Лист1"),
                          {{"Г", {0.1, 0.1}}, {"В", {0.15, 0.1}}, {"Б", {0.2, 0.1}}, {"А", {0.25, 0.1}}});
        View* main = drawing->GetSheet(QStringLiteral("Лист1"))->Views().Find(QStringLiteral("Главный Лист1"));
        main->AddDatumTag(QStringLiteral("База1"))->SetLabel(QStringLiteral("А"));
        main->AddDatumTag(QStringLiteral("База2"))->SetLabel(QStringLiteral("Б"));
        // Б and А follow the datum tags when those are renamed. The compound А-Б stays as it is,
        // and the first two values are not references.
        main->AddGTol(QStringLiteral("Допуск1"))->AddFrame({"⌯", "0,02", "Б", "А", "А-Б"});
        // Of these texts the runs below change just the capital Г; the small letter, Г0, Г12 and
        // the pair АБ are left.
        for (const char* text : {"Г", "г", "Г0", "Г12", "АБ"})
            SurfaceNote(main, QString::fromUtf8(text));
        SurfaceNote(drawing->GetSheet(QStringLiteral("Лист1"))->Views().Find(QStringLiteral("Разрез А")), "Г");
        // Has a leader and is attached like a surface note, but as a BOM balloon it keeps its Б.
        // The loose note after it is attached without a leader and keeps its В.
        Note* balloon = SurfaceNote(main, QStringLiteral("Б"));
        balloon->MakeBomBalloon(BalloonCustom, BalloonCustom, QString());
        Note* loose = main->AddNote(QStringLiteral("Без выноски"), QStringLiteral("В"));
        loose->SetAttached(true);
        // Both Д dimensions get a letter of their own, unlike the two surface notes Г, which share
        // one. The no-letter Ж and the text "п. 2" are not touched.
        main->AddDisplayDimension({"Д", "", "", ""}, QStringLiteral("D1"));
        main->AddDisplayDimension({"Ж", "", "", ""}, QStringLiteral("D2"))->SetNoLetter(true);
        main->AddDisplayDimension({"п. 2", "", "", ""}, QStringLiteral("D3"));
        main->AddDisplayDimension({"Д", "", "", ""}, QStringLiteral("D4"));
        Open();
    }
    Note* SurfaceNote(View* view, const QString& text)
    {
        Note* note = view->AddNote(QStringLiteral("Поверхность%1").arg(++m_notes), text);
        note->SetLeader(true);
        note->SetAttached(true);
        return note;
    }
    View* Main() const { return Opened(QStringLiteral("Главный Лист1")); }
    // Positions count in the checks: 0 and 1 are the tags, 2 the frame, 3 to 9 the main view's
    // seven notes, 10 the section's note and 11 to 14 the dimensions.
    QStringList Letters()
    {
        QStringList letters;
        for (DatumTag* tag : Main()->GetDatumTags())
            letters.append(tag->GetLabel());
        letters.append(Main()->GetGTols().at(0)->GetFrameValues(1).mid(2).join(u','));
        for (Note* note : Main()->GetNotes())
            letters.append(note->GetTextRaw());
        letters.append(Opened(QStringLiteral("Разрез А"))->GetNotes().last()->GetTextRaw());
        for (DisplayDimension* dimension : Main()->GetDisplayDimensions())
            letters.append(dimension->GetText(1));
        return letters;
    }
    QStringList Sections() const
    {
        QStringList labels;
        for (const char* view : {"Разрез Г", "Разрез В", "Разрез Б", "Разрез А"})
            labels.append(LabelOf(QString::fromUtf8(view)));
        return labels;
    }

    int m_notes = 0;
};

TEST_F(LetterKindsTest, OneSequenceOverTheKinds)
{
    // Datum tags, frame references, main view's notes, the section's
    // surface note, dimension prefixes.
    struct Case {
        bool views, tags, surfaces, dims;
        QStringList letters;
        const char* last;
    };
    // clang-format off
    const QList<Case> cases{
        {false, true, false, false,
         {"В", "Г", "Г,В,А-Б", "Г", "г", "Г0", "Г12", "АБ", "Б", "В", "Г", "Д", "Ж", "п. 2", "Д"}, "Г"},
        {false, false, true, false,
         {"А", "Б", "Б,А,А-Б", "Б", "г", "Г0", "Г12", "АБ", "Б", "В", "Б", "Д", "Ж", "п. 2", "Д"}, "Б"},
        {false, false, false, true,
         {"А", "Б", "Б,А,А-Б", "Г", "г", "Г0", "Г12", "АБ", "Б", "В", "Г", "Б", "Ж", "п. 2", "В"}, "В"},
        {true, true, true, true,
         {"Е", "Ж", "Ж,Е,А-Б", "И", "г", "Г0", "Г12", "АБ", "Б", "В", "И", "К", "Ж", "п. 2", "Л"}, "Л"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Tags alone begin at В, surfaces or dimensions alone at Б. With all four kinds the views
        // take А to Г, the tags skip Д and take Е and Ж, the surfaces И, the dimensions К and Л.
        // Frame references move with the tags: with А turned into В and Б into Г, "Б,А" reads
        // "Г,В". Letters of a kind not chosen are not avoided, so tags may repeat the В and Г of
        // the sections.
        Rename(c.views, c.tags, c.surfaces, c.dims);
        EXPECT_EQ(Letters(), c.letters);
        EXPECT_EQ(Prompts(), QStringList{Closing(QString::fromUtf8(c.last))});
        EXPECT_EQ(opened->GetCurrentSheet()->GetName(), QStringLiteral("Лист1"));
        OutsideClose(opened->GetPathName());
        // A renamed drawing cannot serve the next case, as the expected lists assume the first
        // letters. Opening under a new name gives the built drawing as SetUp left it; after the
        // last case it serves the full run below.
        Open(QStringLiteral("Снова%1.SLDDRW").arg(&c - cases.data()));
    }
    Rename(true, true, true, true);
    EXPECT_EQ(Sections(), (QStringList{"А", "Б", "В", "Г"}));
    // A second run writes no view label and gives the same letters.
    const QStringList before = Letters();
    // A view label written from here on would raise and so change the messages checked at the end.
    // The run still reports Л, as the letters are counted again even where the marks already have
    // them.
    InjectFailure(QStringLiteral("ViewMark.SetLabel"), FailMode::Raise);
    panel.texts.clear();
    Rename(true, true, true, true);
    // The texts show the order of the passes. Frame references come right after the datum tags
    // they follow, and the empty text at the end clears the panel.
    EXPECT_EQ(panel.texts,
              (QStringList{"Переименование видов ...", "Обновление видов...", "Переименование баз в знаках баз...",
                           "Переименование баз в знаках допусков ...", "Переименование поверхностей ...",
                           "Переименование размеров ...", ""}));
    EXPECT_EQ(Letters(), before);
    EXPECT_EQ(Sections(), (QStringList{"А", "Б", "В", "Г"}));
    EXPECT_EQ(Prompts(), QStringList{Closing("Л")});
    EXPECT_EQ(RedrawLocks(), 0);
}

// The surface pass handles its own failure: it reports it, leaves the notes and lets the
// dimensions go on. As it had handed out no letter, the dimensions get Б and В, the same as when
// they are renamed alone. An upper bound of 239 means 240 letters.
TEST_F(LetterKindsTest, FailedSurfaceStepReportsAndGoesOn)
{
    InjectFailure(QStringLiteral("Note.HasLeader"), FailMode::Raise, 1, QStringLiteral("Automation error"));
    Rename(false, false, true, true);
    const QStringList letters = Letters();
    EXPECT_EQ(letters.mid(3, 1), QStringList{"Г"});
    EXPECT_EQ(letters.mid(11), (QStringList{"Б", "Ж", "п. 2", "В"}));
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages.at(0).prompt, QStringLiteral("REN_RenameDrawingSurfaces:\r\n\r\nAutomation error\r\n\r\n"
                                                         "nIndLabel = 0\r\nUbound(arrStdLabels) = 239")
                                              + tovrin.SWVersion(kCrLf2));
    EXPECT_EQ(sink.LastPrompt(), Closing("В"));
}

TEST_F(LetterRenamingTest, ArrowsAndRefusedLabels)
{
    Sheet* sheet = AddSheet(QStringLiteral("Лист1"));
    AddView(sheet, QStringLiteral("Главный"), ViewNamed, 0.05, 0.25);
    const QString main = QStringLiteral("Главный");
    // A hidden mark keeps its Д and uses up no letter, so the view further right with the empty
    // label gets А.
    Mark(AddView(sheet, QStringLiteral("Скрытая"), ViewProjected, 0.1, 0.1, main), "Д", 0.05, 0.2)->SetVisible(false);
    AddView(sheet, QStringLiteral("Без стрелки"), ViewProjected, 0.12, 0.1, main);
    Mark(AddView(sheet, QStringLiteral("Без буквы"), ViewAuxiliary, 0.2, 0.1, main), "", 0.05, 0.2);
    // Б is handed out here, refused and not given again: the mark keeps its В, and the far view on
    // sheet 2 gets the next letter, which is В too.
    Mark(AddView(sheet, QStringLiteral("Упрямый"), ViewSection, 0.3, 0.2, main), "В", 0.05, 0.2)->SetRefusesLabel(true);
    // Its label note keeps the number of the sheet its arrow is on, once.
    Mark(AddView(AddSheet(QStringLiteral("Лист2")), QStringLiteral("Дальний"), ViewProjected, 0.1, 0.1, main), "А",
         0.02, 0.2, QStringLiteral("<VLLABEL> (1)"));
    Open();
    Rename(true, false, false, false);
    EXPECT_EQ(LabelOf(QStringLiteral("Скрытая")), QStringLiteral("Д"));
    EXPECT_EQ(LabelOf(QStringLiteral("Без буквы")), QStringLiteral("А"));
    EXPECT_EQ(LabelOf(QStringLiteral("Упрямый")), QStringLiteral("В"));
    EXPECT_EQ(LabelOf(QStringLiteral("Дальний")), QStringLiteral("В"));
    EXPECT_EQ(Opened(QStringLiteral("Дальний"))->GetFirstNote()->GetTextRaw(), QStringLiteral("<VLLABEL> (1)"));
    // The refused label stands red over the view, 20 mm above its outline.
    const QList<Note*> notes = Opened(QStringLiteral("Упрямый"))->GetNotes();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.at(1)->GetTextRaw(), QStringLiteral("<FONT color=0x000000ff><FONT size=10>Б"));
    const QList<double> outline = Opened(QStringLiteral("Упрямый"))->GetOutline();
    // The outline holds left, bottom, right and top in metres, so the mean of values 0 and 2 is
    // the centre, and 0.02 above value 3 is the 20 mm.
    EXPECT_NEAR(notes.at(1)->X(), (outline.at(0) + outline.at(2)) / 2, 1e-9);
    EXPECT_NEAR(notes.at(1)->Y(), outline.at(3) + 0.02, 1e-9);
    const QString version = tovrin.SWVersion(kCrLf2);
    EXPECT_EQ(Prompts(),
              (QStringList{"Не найдены стрелки некоторых вспомогательных видов.\r\n"
                           "Добавьте стрелки. Повторите переименование."
                               + version,
                           "Не найдены обозначения у некоторых срелок." + version,
                           "Программа не переименовала некоторые виды.\r\nНад видами вставлена заметка с новым "
                           "обозначением.\r\nПереименуйте виды вручную, заметку удалите."
                               + version,
                           Closing("В")}));
}

TEST_F(LetterRenamingTest, LatinLettersAndTheEndOfTheList)
{
    cfgViewNameLanguage = QStringLiteral("1");
    Sheet* sheet = AddSheet(QStringLiteral("Лист1"));
    View* main = AddView(sheet, QStringLiteral("Главный"), ViewNamed, 0.05, 0.25);
    for (int i = 0; i < 241; ++i)
        main->AddDisplayDimension({"A", "", "", ""});
    Open();
    Rename(false, false, false, true);
    QStringList prefixes;
    for (DisplayDimension* dimension : Opened(QStringLiteral("Главный"))->GetDisplayDimensions())
        prefixes.append(dimension->GetText(1));
    EXPECT_EQ(prefixes.mid(0, 25).join(u' '), QStringLiteral("B C D E F G H J K L M N P Q R S T U V W X Y Z A1 B1"));
    EXPECT_EQ(prefixes.at(238), QStringLiteral("Z9"));
    EXPECT_EQ(prefixes.mid(239), (QStringList{"A", "A"}));
    const QString version = tovrin.SWVersion(kCrLf2);
    EXPECT_EQ(Prompts(), (QStringList{"Не хватило букв для переименования" + version, Closing("Z9")}));
}

TEST_F(LetterRenamingTest, NothingChosenOrNoDrawing)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    OutsideOpen(Save(part, QStringLiteral("P.SLDPRT")));
    const QString version = tovrin.SWVersion(kCrLf2);
    // The choice is checked before the document: with a part active, an empty choice gives the
    // message about the choice. Neither run here reaches the closing message.
    Rename(false, false, false, false);
    EXPECT_EQ(Prompts(), QStringList{"Не выбраны объекты для переименования" + version});
    Rename(true, false, false, false);
    EXPECT_EQ(Prompts(), QStringList{"Должен быть активным чертеж" + version});
}

TEST_F(LetterRenamingTest, DemoShaftDrawing)
{
    CopyDemoDocuments();
    OutsideOpen(PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    // Open() is not used for this drawing, so the fixture's opened is filled from the
    // application's active document.
    opened = std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    ASSERT_TRUE(opened);
    Rename(true, true, true, true);
    QStringList labels;
    for (const char* view : {"Разрез В-В", "Вид А", "Вид Б", "Разрез Е-Е"})
        labels.append(LabelOf(QString::fromUtf8(view)));
    EXPECT_EQ(labels, (QStringList{"А", "Б", "В", "Г"}));
    View* main = Opened(QStringLiteral("Чертежный вид1"));
    QStringList tags;
    for (DatumTag* tag : main->GetDatumTags())
        tags.append(tag->GetLabel());
    EXPECT_EQ(tags, (QStringList{"Е", "Ж"}));
    EXPECT_EQ(main->GetGTols().at(0)->GetFrameValues(1).mid(2), (QStringList{"Е", "Ж", ""}));
    EXPECT_EQ(main->Notes().Find(QStringLiteral("Поверхность1"))->GetTextRaw(), QStringLiteral("И"));
    EXPECT_EQ(Opened(QStringLiteral("Разрез В-В"))->Notes().Find(QStringLiteral("Поверхность2"))->GetTextRaw(),
              QStringLiteral("И"));
    EXPECT_EQ(main->GetDisplayDimensions().at(0)->GetText(1), QStringLiteral("К"));
    EXPECT_EQ(Opened(QStringLiteral("Разрез Е-Е"))->GetFirstNote()->GetTextRaw(), QStringLiteral("<VLLABEL> (1)"));
    Note* lineNote = tovrin.FindViewNoteByName(main, QStringLiteral("_SECTION_LINES_Разрез Е-Е"));
    ASSERT_TRUE(lineNote);
    EXPECT_EQ(lineNote->GetTextRaw(), QStringLiteral("(2)"));
    EXPECT_EQ(sink.LastPrompt(), Closing("К"));
    EXPECT_EQ(sink.messages.size(), 1);

    // The host tool shows the application's drawing so, once the program
    // has let the application go.
    opened.reset();
    tovrin.ReleaseObjects(tovrin.m_swApp, tovrin.swModelDoc, tovrin.swDrawDoc);
    QProcess show;
    show.start(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
               {"cad", "show", PathOf(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW"))});
    ASSERT_TRUE(show.waitForFinished(30000));
    // Output that is not valid JSON gives an empty object, hence no marks, and the comparison
    // below fails.
    const QJsonObject shown = QJsonDocument::fromJson(show.readAllStandardOutput()).object();
    QStringList marks;
    for (const QJsonValue& sheet : shown.value("sheets").toArray())
        for (const QJsonValue& view : sheet.toObject().value("views").toArray())
            if (view.toObject().contains("mark"))
                marks.append(view.toObject().value("mark").toObject().value("label").toString());
    EXPECT_EQ(marks, (QStringList{"А", "Б", "В", "Г"}));
    const QJsonArray mainNotes = shown.value("sheets")
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value("views")
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value("notes")
                                     .toArray();
    EXPECT_EQ(mainNotes.last().toObject().value("text").toString(), QStringLiteral("(2)"));
}

// Unlike in the surface pass, a failure in the views pass ends the whole run: the datum tags were
// asked for too, yet there is one message and no closing one. The failure comes before a label is
// written, so the sections keep Г, В, Б, А.
TEST_F(LetterKindsTest, FailedViewPassEndsTheRunAndGivesTheApplicationBack)
{
    tovrin.SWVersion(kCrLf2);
    InjectFailure(QStringLiteral("View.GetPosition"), FailMode::Raise, 1, QStringLiteral("Automation error"));
    Rename(true, true, false, false);
    const QString version = tovrin.SWVersion(kCrLf2);
    EXPECT_EQ(Prompts(), QStringList{"REN_RenameAll:\r\n\r\nAutomation error" + version
                                     + "\r\n\r\nnIndLastLabel = 0\r\nUBound(arrStdLabels) =239" + version});
    EXPECT_EQ(Sections(), (QStringList{"Г", "В", "Б", "А"}));
    // The redraw lock and the command flag are given back on the failure path too.
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
}
