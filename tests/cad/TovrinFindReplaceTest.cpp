/*
 * Exercises FT_FindReplaceText and TT_FindReferences on small drawings built in memory, saved and
 * opened again. A Search object describes a run, Run turns it into the engine's request, and the
 * tests compare the counts, where index 0 is found and index 1 replaced, with the texts read back
 * from the drawing. Texts takes a snapshot of the searchable texts, so a test can show that a run
 * changed nothing. Other tests make a call of the application fail and check what is reported,
 * which steps still run and what state the caller gets back.
 */
#include <gtest/gtest.h>

#include "app/CrLf.h"
#include "app/Globals.h"
#include "cad/AnnotationDrawingFixture.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

namespace {

// The exact tags that a highlight puts around a found text. They become part of the raw text, so a
// marked text differs from its plain form.
const QString kRedOpen = QStringLiteral("<FONT color=0x000000ff>");
const QString kRedClose = QStringLiteral("<FONT color=D>");

QString Red(const QString& s)
{
    return kRedOpen + s + kRedClose;
}

} // namespace

// A drawing with "М8" in objects of every kind on two sheets, the first
// active: its texts, and runs of the engine over it.
class FindReplaceTest : public AnnotationDrawingTest {
protected:
    // Builds the drawing from which the expected counts in the tests below are taken. Adding or
    // changing an "М8" here changes those numbers, and adding a dimension shifts the indexes by
    // which they are read back.
    SwDrawingDoc OpenSearchDrawing(const QString& sActive = QStringLiteral("Лист1"))
    {
        DrawingDoc built(QStringLiteral("D.SLDDRW"));
        built.CustomProperties().Add(QStringLiteral("Материал"), 30, QStringLiteral("Сталь 20"));
        built.CustomProperties().Add(QStringLiteral("Обозначение"), 30, QStringLiteral("АБВГ.1"));
        BlockDefinition* block = built.Blocks().Add(std::make_unique<BlockDefinition>(QStringLiteral("Клеймо")));
        block->Instances()
            .Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-1")))
            ->AddAttribute(QStringLiteral("ОТК"), QStringLiteral("М8"));

        Sheet* sheet1 = built.AddSheet(QStringLiteral("Лист1"));
        // The raw text is only a link to the property, so the note shows a value that is not
        // stored in it.
        sheet1->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("$PRP:\"Обозначение\""));
        View* own = sheet1->SheetView();
        AddNote(own, QStringLiteral("TT1"), QStringLiteral("Материал $PRP:\"Материал\" ГОСТ"));
        // Two matches in one note behind a paragraph tag: matches are counted one by one, and the
        // tag has to survive a replacement.
        AddNote(own, QStringLiteral("TT2"), QStringLiteral("<PARA indent=1>Резьба М8 и М8"));
        AddNote(own, QStringLiteral("TT3"), QStringLiteral("Резьба М8"));
        AddDimension(own, QStringLiteral("М8"));
        // Holds "М8" only as a part, which tells a whole-text search from a plain one.
        AddDimension(own, QStringLiteral("М8х1"));
        // The first row is the header, so only the second "М8" can be found.
        own->AddGeneralTable(QStringLiteral("Таблица1"), 1, {{"М8"}, {"М8"}});
        own->AddWeldSymbol(QStringLiteral("Шов1"), {"М8"});
        View* view = AddModelView(sheet1, QStringLiteral("Вид1"));
        AddNote(view, QStringLiteral("Заметка"), QStringLiteral("М8"));
        AddBalloon(view, QStringLiteral("Позиция1"), QStringLiteral("8"));
        AddDimension(view, QStringLiteral("М8"));
        view->AddSFSymbol(QStringLiteral("Знак1"))->SetText(1, QStringLiteral("М8"));
        view->AddGTol(QStringLiteral("Допуск1"))->AddFrame({"М8", "", "А", "", ""});
        view->AddWeldSymbol(QStringLiteral("Шов2"), {"М8", "4"});
        view->AddGeneralTable(QStringLiteral("Таблица2"), 1, {{"Заголовок"}, {"М8"}});

        Sheet* sheet2 = built.AddSheet(QStringLiteral("Лист2"));
        AddDimension(sheet2->SheetView(), QStringLiteral("М8"));
        AddDimension(AddModelView(sheet2, QStringLiteral("Вид2")), QStringLiteral("М8"));
        built.ActivateSheet(sActive);
        return OpenDrawing(built);
    }

    // Every text a search can change, in a fixed order.
    QStringList Texts() const
    {
        // Raw texts are taken and not the shown ones, so that a lost link, a leftover mark or a
        // changed tag makes a difference. The order is properties, block attributes, then the
        // objects view by view, and two snapshots can be compared as lists.
        QStringList texts;
        for (const QString& name : drawing->CustomProperties().GetNames()) {
            QString raw, value;
            drawing->CustomProperties().Get(name, raw, value);
            texts << raw;
        }
        for (const BlockDefinition* definition : drawing->GetBlockDefinitions())
            for (const BlockInstance* instance : definition->GetInstances())
                for (const BlockInstance::Attribute& a : instance->Attributes())
                    texts << a.value;
        for (const QList<View*>& group : drawing->GetViews()) {
            for (const View* view : group) {
                for (const Note* note : view->GetNotes())
                    texts << note->GetTextRaw() << note->GetBomBalloonText(true);
                for (const DisplayDimension* dim : view->GetDisplayDimensions())
                    texts << QStringList(dim->AllTexts().cbegin(), dim->AllTexts().cend());
                for (const SFSymbol* symbol : view->GetSFSymbols())
                    texts << QStringList(symbol->Texts().cbegin(), symbol->Texts().cend());
                for (const GTol* gtol : view->GetGTols())
                    for (const QStringList& frame : gtol->Frames())
                        texts << frame;
                for (const WeldSymbol* weld : view->GetWeldSymbols())
                    texts << weld->Texts();
                for (const TableAnnotation* table : view->GetTableAnnotations())
                    for (const TableRow& row : table->Rows())
                        texts << row.texts;
            }
        }
        return texts;
    }

    View* ViewNamed(const QString& name) const { return drawing->FindView(name); }
    // The index is the order in which the dimensions were added to the view, from 0.
    QString DimText(const QString& view, int index) const
    {
        return ViewNamed(view)->GetDisplayDimensions().at(index)->GetText(DimTextPrefix);
    }
    // The sheet's own view is found under the name of the sheet.
    QString SheetNoteRaw(const QString& name) const
    {
        return ViewNamed(QStringLiteral("Лист1"))->Notes().Find(name)->GetTextRaw();
    }
    // Gives the stored text; the evaluated value is read along with it and dropped.
    QString Property(const QString& name) const
    {
        QString raw, value;
        drawing->CustomProperties().Get(name, raw, value);
        return raw;
    }

    // The settings of one run, with defaults that find "М8" as a part of a text, comparing letter
    // case. The setters return the object itself so that they can be chained on a temporary, which
    // lives until the end of the statement that calls Run; the table of cases keeps copies.
    struct Search {
        bool bReplace = false;
        QString sFind = QStringLiteral("М8");
        QString sReplace;
        int nCompare = 0;
        bool bWhole = false;
        bool bSelect = false;
        QList<FindKind> kinds; // none: all
        QList<bool> sheets;    // none: every sheet
        QStringList delims{QString()};

        // Sets the mode together with the text. Without this call a run only finds.
        Search& Replace(const QString& s)
        {
            bReplace = true;
            sReplace = s;
            return *this;
        }
        Search& Find(const QString& s)
        {
            sFind = s;
            return *this;
        }
        Search& IgnoringCase()
        {
            nCompare = 1;
            return *this;
        }
        Search& Whole()
        {
            bWhole = true;
            return *this;
        }
        Search& Select()
        {
            bSelect = true;
            return *this;
        }
        Search& Kinds(const QList<FindKind>& k)
        {
            kinds = k;
            return *this;
        }
        Search& Sheets(const QList<bool>& s)
        {
            sheets = s;
            return *this;
        }
    };
    // An empty list of kinds means every kind here, so a test names only what it wants to limit.
    FindReplaceCounts Run(const Search& s, StatusSink* label = nullptr)
    {
        FindKindFlags kinds{};
        for (int k = 0; k < kFindKindCount; ++k)
            kinds[k] = s.kinds.isEmpty() || s.kinds.contains(static_cast<FindKind>(k));
        QList<bool> sheets = s.sheets;
        if (sheets.isEmpty()) {
            // The list has one place more than there are sheets, because index 0 stands for the
            // current sheet and sheet n has index n. For two sheets this gives {false, true,
            // true}.
            sheets = QList<bool>(drawing->GetSheetCount() + 1, true);
            // Index 0 has to be off: when it is on, only the current sheet is searched, whatever
            // the other places say.
            sheets[0] = false;
        }
        FindReplaceCounts counts{};
        tovrin.FT_FindReplaceText({.bReplace = s.bReplace,
                                   .sFind = s.sFind,
                                   .sReplace = s.sReplace,
                                   .nCompareMetod = s.nCompare,
                                   .bWholeWord = s.bWhole,
                                   .bArrSheets = sheets,
                                   .bArrFindIn = kinds,
                                   .bSelectFounded = s.bSelect,
                                   .sArrDelim = s.delims},
                                  counts, points, &panel, label);
        return counts;
    }

    // Handed to the engine in each run and kept as a member, so that a test can look at it
    // afterwards.
    QList<int> points;
};

TEST_F(FindReplaceTest, FindsEachKindOnEverySheetAndChangesNothing)
{
    ASSERT_TRUE(OpenSearchDrawing());
    const QStringList before = Texts();
    const FindReplaceCounts counts = Run(Search().Find(QStringLiteral("м8")).IgnoringCase());
    // The format note shows no "М8"; the balloon is found only as a whole;
    // the table's header and the table on a view are not searched.
    EXPECT_EQ(counts[0], (FindKindNumbers{0, 1, 0, 3, 1, 5, 0, 1, 1, 2, 1}));
    EXPECT_EQ(counts[1], FindKindNumbers{});
    EXPECT_EQ(Texts(), before);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));
    // The sheet and view names shown during the walk are gone at the end.
    EXPECT_EQ(panel.Text(), QString());
    EXPECT_TRUE(panel.texts.contains(QStringLiteral("Лист2... Вид2... ")));
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(FindReplaceTest, HighlightMarksWithoutReplacingAndARunWithoutItTakesTheMarksAway)
{
    ASSERT_TRUE(OpenSearchDrawing());
    const QStringList before = Texts();
    // Highlighting wins over replacing: the request has a replacement text, but the matches are
    // only marked and the replaced counts stay zero.
    const FindReplaceCounts marked = Run(Search().Replace(QStringLiteral("М10")).Select());
    EXPECT_EQ(marked[0], (FindKindNumbers{0, 1, 0, 3, 1, 5, 0, 1, 1, 2, 1}));
    EXPECT_EQ(marked[1], FindKindNumbers{});
    // Only the matching part is put between the tags, and the rest of the text follows them.
    EXPECT_EQ(DimText(QStringLiteral("Лист1"), 1), Red("М8") + QStringLiteral("х1"));
    EXPECT_EQ(SheetNoteRaw(QStringLiteral("TT2")),
              QStringLiteral("<PARA indent=1>Резьба ") + Red("М8") + QStringLiteral(" и ") + Red("М8"));
    EXPECT_EQ(ViewNamed(QStringLiteral("Вид1"))->GetGTols().at(0)->GetFrameValues(1).at(0), Red("М8"));
    // Weld symbols are counted but not marked, so the text is unchanged.
    EXPECT_EQ(ViewNamed(QStringLiteral("Вид1"))->GetWeldSymbols().at(0)->GetText(0), QStringLiteral("М8"));
    EXPECT_EQ(Property(QStringLiteral("Материал")), QStringLiteral("Сталь 20"));

    // The same numbers as before show that marks do not hide or double a match, and the equal
    // snapshot shows that all the tags are gone.
    const FindReplaceCounts found = Run(Search());
    EXPECT_EQ(found[0], marked[0]);
    EXPECT_EQ(Texts(), before);
}

TEST_F(FindReplaceTest, ReplacesByKind)
{
    // There are 5 dimensions with "М8". As whole texts 4 match, since "М8х1" does not. The current
    // sheet has 3 of them with its view, even if the second sheet is also ticked, and the second
    // sheet has 2. The first two cases are the same run, read back at a changed and at an
    // unchanged dimension.
    const struct {
        const char* name;
        Search search;
        FindKind kind;
        int nFound;
        int nReplaced;
        QString view; // the dimension read back
        int index;
        QString after;
    } cases[] = {
        {"whole dimension texts", Search().Replace("М10").Whole().Kinds({FindKind::DispDim}), FindKind::DispDim, 4, 4,
         "Лист1", 0, "М10"},
        {"a part of a text is no whole text", Search().Replace("М10").Whole().Kinds({FindKind::DispDim}),
         FindKind::DispDim, 4, 4, "Лист1", 1, "М8х1"},
        {"letter case ignored, kept in a search", Search().Find("м8").IgnoringCase().Kinds({FindKind::DispDim}),
         FindKind::DispDim, 5, 0, "Лист1", 0, "М8"},
        {"letter case compared", Search().Find("м8").Kinds({FindKind::DispDim}), FindKind::DispDim, 0, 0, "Лист1", 0,
         "М8"},
        {"current sheet and its views only",
         Search().Replace("М10").Kinds({FindKind::DispDim}).Sheets({true, true, true}), FindKind::DispDim, 3, 3,
         "Лист2", 0, "М8"},
        {"chosen sheet by number", Search().Replace("М10").Kinds({FindKind::DispDim}).Sheets({false, false, true}),
         FindKind::DispDim, 2, 2, "Вид2", 0, "М10"},
        {"weld symbols are only found", Search().Replace("М10").Kinds({FindKind::Weld}), FindKind::Weld, 2, 0, "Вид1",
         0, "М8"},
        {"an empty search text", Search().Find("").Replace("М10"), FindKind::DispDim, 0, 0, "Лист1", 0, "М8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawing is built anew for each case, as a replacement would otherwise leave fewer
        // matches for the next one.
        ASSERT_TRUE(OpenSearchDrawing());
        const QStringList before = Texts();
        const FindReplaceCounts counts = Run(c.search);
        EXPECT_EQ(counts[0][KindIndex(c.kind)], c.nFound);
        EXPECT_EQ(counts[1][KindIndex(c.kind)], c.nReplaced);
        EXPECT_EQ(DimText(c.view, c.index), c.after);
        // Compares everything and not just the one dimension, so a search that touches another
        // kind of object is noticed too.
        if (c.nReplaced == 0) {
            EXPECT_EQ(Texts(), before);
        }
        EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));
        tovrin.m_swApp->CloseDoc(drawing);
        // The closed document must not be reached through this pointer before the next case sets
        // it again.
        drawing = nullptr;
    }
}

TEST_F(FindReplaceTest, ReplaceKeepsNoteParagraphsAndWritesAttributesAndTables)
{
    ASSERT_TRUE(OpenSearchDrawing());
    RecordingPanel label;
    const FindReplaceCounts counts = Run(
        Search().Replace(QStringLiteral("М10")).Kinds({FindKind::Block, FindKind::SheetNote, FindKind::Weld}), &label);
    EXPECT_EQ(SheetNoteRaw(QStringLiteral("TT2")), QStringLiteral("<PARA indent=1>Резьба М10 и М10"));
    EXPECT_EQ(SheetNoteRaw(QStringLiteral("TT3")), QStringLiteral("Резьба М10"));
    EXPECT_EQ(drawing->GetBlockDefinitions().at(0)->GetInstances().at(0)->GetAttributeValue(QStringLiteral("ОТК")),
              QStringLiteral("М10"));
    // TT2 has two matches and TT3 one. TT1 is a note as well, but has none.
    EXPECT_EQ(counts[1][KindIndex(FindKind::SheetNote)], 3);
    // Found: block 1, notes 3, welds 2; replaced: block 1, notes 3.
    EXPECT_EQ(label.Text(), QStringLiteral("Найдено    6") + kCrLf + QStringLiteral("Заменено   4"));
    // The label shows running totals: after the blocks, which come first, it reads 1 and 1, and
    // the notes and welds are added to that.
    EXPECT_EQ(label.texts.first(), QStringLiteral("Найдено    1") + kCrLf + QStringLiteral("Заменено   1"));

    const FindReplaceCounts tables =
        Run(Search().Replace(QStringLiteral("М10")).Kinds({FindKind::GeneralTable}), &label);
    EXPECT_EQ(tables[1][KindIndex(FindKind::GeneralTable)], 1);
    const TableAnnotation* table = ViewNamed(QStringLiteral("Лист1"))->GetTableAnnotations().at(0);
    // The header keeps its text while the cell below it changes.
    EXPECT_EQ(table->GetText(0, 0), QStringLiteral("М8"));
    EXPECT_EQ(table->GetText(1, 0), QStringLiteral("М10"));
    // The totals start again with each run and do not go on from the 6 and 4 before.
    EXPECT_EQ(label.Text(), QStringLiteral("Найдено    1") + kCrLf + QStringLiteral("Заменено   1"));
}

TEST_F(FindReplaceTest, LabelWithoutReplacementsShowsTheFoundOnly)
{
    ASSERT_TRUE(OpenSearchDrawing());
    RecordingPanel label;
    Run(Search().Kinds({FindKind::Weld}), &label);
    // A run that only finds leaves out the second line, so the label does not speak of
    // replacements at all.
    EXPECT_EQ(label.Text(), QStringLiteral("Найдено    2"));
}

TEST_F(FindReplaceTest, NoteLinksAreMarkedWholeAndReplacedInTheirProperty)
{
    ASSERT_TRUE(OpenSearchDrawing());
    const QString sLinked = QStringLiteral("Материал $PRP:\"Материал\" ГОСТ");
    // "20" is in the value that the note shows, "Сталь 20", and not in its raw text. There is no
    // place inside the link for a mark, so the whole link is put between the tags.
    const FindReplaceCounts marked = Run(Search().Find(QStringLiteral("20")).Select().Kinds({FindKind::SheetNote}));
    EXPECT_EQ(marked[0][KindIndex(FindKind::SheetNote)], 1);
    EXPECT_EQ(SheetNoteRaw(QStringLiteral("TT1")),
              QStringLiteral("Материал ") + Red(QStringLiteral("$PRP:\"Материал\"")) + QStringLiteral(" ГОСТ"));

    // Without the properties kind the note keeps its link and the value
    // changes in the property; the old marks go.
    const FindReplaceCounts replaced =
        Run(Search().Find(QStringLiteral("20")).Replace(QStringLiteral("45")).Kinds({FindKind::SheetNote}));
    // The replacement counts for the sheet notes, where the match was found, although the text
    // that changed belongs to the property.
    EXPECT_EQ(replaced[1][KindIndex(FindKind::SheetNote)], 1);
    EXPECT_EQ(SheetNoteRaw(QStringLiteral("TT1")), sLinked);
    EXPECT_EQ(Property(QStringLiteral("Материал")), QStringLiteral("Сталь 45"));

    // With it the property's own step replaces, and the note shows the new value.
    const FindReplaceCounts both = Run(Search()
                                           .Find(QStringLiteral("45"))
                                           .Replace(QStringLiteral("40Х"))
                                           .Kinds({FindKind::Property, FindKind::SheetNote}));
    EXPECT_EQ(both[1][KindIndex(FindKind::Property)], 1);
    // The properties are done before the notes. By the time the note is searched it already shows
    // "Сталь 40Х", so "45" is no longer found there and the change is not counted twice.
    EXPECT_EQ(both[0][KindIndex(FindKind::SheetNote)], 0);
    EXPECT_EQ(Property(QStringLiteral("Материал")), QStringLiteral("Сталь 40Х"));
    EXPECT_EQ(ViewNamed(QStringLiteral("Лист1"))->Notes().Find(QStringLiteral("TT1"))->GetText(),
              QStringLiteral("Материал Сталь 40Х ГОСТ"));
}

TEST_F(FindReplaceTest, FailureInTheNotesStepIsReportedAndTheRunGoesOn)
{
    ASSERT_TRUE(OpenSearchDrawing());
    InjectFailure(QStringLiteral("Note.GetTextRaw"), FailMode::Raise, 1, QStringLiteral("Сбой заметки"));
    const FindReplaceCounts counts = Run(Search().Kinds({FindKind::SheetNote, FindKind::DispDim}));
    ASSERT_EQ(sink.messages.size(), 1);
    // The prompt names the notes step and not the whole run: that step catches its own failure, so
    // the dimensions after it are still searched and all 5 are found.
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("FT_FindReplaceNotes:") + kCrLf2 + QStringLiteral("Сбой заметки")
                                     + tovrin.SWVersion(kCrLf2));
    EXPECT_EQ(counts[0][KindIndex(FindKind::DispDim)], 5);
}

TEST_F(FindReplaceTest, FailureElsewhereEndsTheRunWithTheDrawingRedrawn)
{
    ASSERT_TRUE(OpenSearchDrawing());
    // Taken before the run, since opening the drawing may have redrawn it already.
    const int nRedraws = drawing->RedrawCount();
    // What the caller holds it gets back as it was.
    tovrin.m_swApp->SetCommandInProgress(true);
    // The lock is held around the run as a caller would do it. A count of 1 afterwards means that
    // the engine released its own locks in spite of the failure and did not release this one.
    tovrin.WindowSWLock();
    InjectFailure(QStringLiteral("DisplayDimension.GetText"), FailMode::Raise, 1, QStringLiteral("Сбой размера"));
    const FindReplaceCounts counts = Run(Search().Kinds({FindKind::DispDim, FindKind::Weld}));
    EXPECT_TRUE(tovrin.m_swApp->GetCommandInProgress());
    EXPECT_EQ(RedrawLocks(), 1);
    tovrin.WindowSWUnlock();
    tovrin.m_swApp->SetCommandInProgress(false);
    ASSERT_EQ(sink.messages.size(), 1);
    // The dimensions have no handler of their own, so the failure ends up in the outer method, and
    // its name stands in the prompt.
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("FT_FindReplaceText:") + kCrLf2 + QStringLiteral("Сбой размера")
                                     + tovrin.SWVersion(kCrLf2));
    // Welds come after the dimensions and are not reached; a run without the failure finds 2.
    EXPECT_EQ(counts[0][KindIndex(FindKind::Weld)], 0);
    EXPECT_GT(drawing->RedrawCount(), nRedraws);
}

TEST_F(FindReplaceTest, CurrentSheetNotAvailableAfterTheDocumentsKinds)
{
    ASSERT_TRUE(OpenSearchDrawing());
    // Only index 0 of the sheets is on below, so the run depends on this call to learn which sheet
    // to search.
    InjectFailure(QStringLiteral("DrawingDoc.GetCurrentSheet"), FailMode::Fail);
    const FindReplaceCounts counts =
        Run(Search().Kinds({FindKind::Block, FindKind::DispDim}).Sheets({true, false, false}));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Текущий лист не доступен") + tovrin.SWVersion(kCrLf2));
    // Blocks belong to the document and are searched before a sheet is needed, so their count
    // stays although the run ends there.
    EXPECT_EQ(counts[0][KindIndex(FindKind::Block)], 1);
    EXPECT_EQ(counts[0][KindIndex(FindKind::DispDim)], 0);
}

TEST_F(FindReplaceTest, NoDrawingActiveSearchesNothing)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Save(part, QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), DocPart, 0, QString()));
    // Zeroed here, so the comparison at the end shows that nothing was counted without a drawing.
    FindReplaceCounts counts{};
    tovrin.FT_FindReplaceText({.bReplace = true,
                               .sFind = QStringLiteral("М8"),
                               .sReplace = QStringLiteral("М10"),
                               .bArrSheets = {false, true},
                               .bArrFindIn = FindKindFlags{true},
                               .sArrDelim = {QString()}},
                              counts, points, &panel, nullptr);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Должен быть активным чертеж") + tovrin.SWVersion(kCrLf2));
    EXPECT_EQ(counts, FindReplaceCounts{});
}

// The TT points that notes and dimensions refer to.
class FindReferencesTest : public FindReplaceTest {};

TEST_F(FindReferencesTest, CollectsThePointsOfNotesDimensionsAndWelds)
{
    DrawingDoc built(QStringLiteral("D.SLDDRW"));
    Sheet* sheet1 = built.AddSheet(QStringLiteral("Лист1"));
    // Gives point 3. The weld on the second sheet names it again, but the result has it once.
    AddNote(sheet1->SheetView(), QStringLiteral("Заметка1"), QStringLiteral("Покрытие см. п. 3"));
    // Neither this hidden note nor the format note below it is read, so 9 and 8 are missing from
    // the result.
    AddNote(sheet1->SheetView(), QStringLiteral("Скрытая"), QStringLiteral("см. п. 9"), false);
    sheet1->AddFormatNote(QStringLiteral("Форматная"), QStringLiteral("см. п. 8"));
    View* view = AddModelView(sheet1, QStringLiteral("Вид1"));
    // One text may name several points: the list and the range together give 5, 6 and 7.
    AddNote(view, QStringLiteral("Заметка2"), QStringLiteral("Острые кромки пп. 5, 6...7"));
    // Roughness symbols are not read for references, so 10 must not appear.
    view->AddSFSymbol(QStringLiteral("Знак"))->SetText(1, QStringLiteral("п. 10"));
    Sheet* sheet2 = built.AddSheet(QStringLiteral("Лист2"));
    AddDimension(sheet2->SheetView(), QStringLiteral("п. 2"));
    // The texts of a weld symbol are read one by one and give 3, 7 and 11.
    sheet2->SheetView()->AddWeldSymbol(QStringLiteral("Шов"), {"п. 3", "пп. 7, 11"});
    built.ActivateSheet(QStringLiteral("Лист2"));
    ASSERT_TRUE(OpenDrawing(built));
    const QStringList before = Texts();

    // The numbers come back sorted and without repeats, not in the order of the walk.
    EXPECT_EQ(tovrin.TT_FindReferences(&panel), (QList<int>{2, 3, 5, 6, 7, 11}));
    // The search for references is a reading run and must leave no marks or other changes in the
    // texts.
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
}

TEST_F(FindReferencesTest, NoneOrNoDrawingGiveTheSingleZero)
{
    DrawingDoc built(QStringLiteral("D.SLDDRW"));
    AddNote(built.AddSheet(QStringLiteral("Лист1"))->SheetView(), QStringLiteral("Заметка"), QStringLiteral("Текст"));
    ASSERT_TRUE(OpenDrawing(built));
    // The list is not empty when no point is found: a single 0 stands for none, so a caller has to
    // check for it before using the numbers.
    EXPECT_EQ(tovrin.TT_FindReferences(&panel), QList<int>{0});

    PartDoc part(QStringLiteral("P.SLDPRT"));
    Save(part, QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), DocPart, 0, QString()));
    EXPECT_EQ(tovrin.TT_FindReferences(&panel), QList<int>{0});
    // Without a drawing the result is the same 0. The reason is shown on the panel only, and no
    // message is sent.
    EXPECT_EQ(panel.Text(), QStringLiteral("Чертеж не доступен"));
    EXPECT_TRUE(sink.messages.isEmpty());
}
