/*
 * Checks the table of object counts that FT_FindCount makes over the sheets and views of a
 * drawing. The fixture builds a drawing in which countable objects stand beside hidden and blank
 * ones, writes it to disk and opens it again. Row 0 of the table holds the totals and row n the
 * counts of sheet n. The sheet that was active at the start must be active again after a full run,
 * a skip and a failure, which is why the drawing opens on its second sheet and not on the first.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "cad/AnnotationDrawingFixture.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// Three sheets with objects of every kind, the second one active.
class FindCountTest : public AnnotationDrawingTest {
protected:
    SwDrawingDoc OpenCountDrawing()
    {
        DrawingDoc built(QStringLiteral("D.SLDDRW"));
        // The four properties give 3 in row 0 and 1 in row 1: besides the blank one and the number
        // one, only one more is counted.
        built.CustomProperties().Add(QStringLiteral("UNIT_OF_MEASURE"), 30, QStringLiteral("мм"));
        built.CustomProperties().Add(QStringLiteral("Материал"), 30, QStringLiteral("Сталь 20"));
        built.CustomProperties().Add(QStringLiteral("Примечание"), 30, QStringLiteral("  "));
        built.CustomProperties().Add(QStringLiteral("Масса"), 5, QStringLiteral("0,31"));
        // The three instances give a count of 1. The number of attributes in the first does not
        // matter, and neither the one with a blank attribute nor the hidden one adds to it.
        BlockDefinition* block = built.Blocks().Add(std::make_unique<BlockDefinition>(QStringLiteral("Клеймо")));
        BlockInstance* full = block->Instances().Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-1")));
        for (const char* tag : {"ОТК", "ДАТА", "ЦЕХ"})
            full->AddAttribute(QString::fromUtf8(tag), QStringLiteral("1"));
        BlockInstance* empty = block->Instances().Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-2")));
        empty->AddAttribute(QStringLiteral("ОТК"), QStringLiteral(" "));
        BlockInstance* hidden = block->Instances().Add(std::make_unique<BlockInstance>(QStringLiteral("Клеймо-3")));
        hidden->AddAttribute(QStringLiteral("ОТК"), QStringLiteral("1"));
        hidden->SetVisible(0);

        Sheet* sheet1 = built.AddSheet(QStringLiteral("Лист1"));
        sheet1->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("АБВГ.1"));
        AddNote(sheet1->SheetView(), QStringLiteral("TT1"), QStringLiteral("1. Текст"));
        // Hidden, so the sheet note count of this sheet stays at 1.
        AddNote(sheet1->SheetView(), QStringLiteral("Скрытая"), QStringLiteral("Текст"), false);
        sheet1->SheetView()->AddGeneralTable(QStringLiteral("Таблица1"), 1, {{"Модуль"}, {"2"}});
        View* view = AddModelView(sheet1, QStringLiteral("Вид1"));
        AddNote(view, QStringLiteral("Поверхность"), QStringLiteral("Г"));
        AddBalloon(view, QStringLiteral("Позиция1"), QStringLiteral("1"));
        AddDimension(view, QStringLiteral("Д"));
        view->AddSFSymbol(QStringLiteral("Шероховатость"))->SetText(1, QStringLiteral("Ra3,2"));
        view->AddGTol(QStringLiteral("Допуск1"))->AddFrame({"0,01", "", "А", "", ""});
        view->AddWeldSymbol(QStringLiteral("Шов1"), {"Т1"});
        view->AddDatumTag(QStringLiteral("База1"));
        view->AddGeneralTable(QStringLiteral("Таблица2"), 1, {{"Число"}, {"24"}});
        // The view is hidden, and so its note and dimension are left out although they are not
        // hidden themselves: the sheet has 1 view note and 1 dimension, both from the first view.
        View* hiddenView = AddModelView(sheet1, QStringLiteral("Вид2"), false);
        AddNote(hiddenView, QStringLiteral("Заметка"), QStringLiteral("Текст"));
        AddDimension(hiddenView, QStringLiteral("Д"));

        Sheet* sheet2 = built.AddSheet(QStringLiteral("Лист2"));
        AddDimension(sheet2->SheetView(), QStringLiteral("М8"));
        // The first text is empty and only the other one is filled, yet the dimension counts: this
        // sheet has 2.
        AddDimension(sheet2->SheetView(), QString(), QStringLiteral("*"));
        Sheet* sheet3 = built.AddSheet(QStringLiteral("Лист3"));
        AddNote(AddModelView(sheet3, QStringLiteral("Вид3")), QStringLiteral("Заметка"), QStringLiteral("Текст"));
        built.ActivateSheet(QStringLiteral("Лист2"));

        // The bill of materials is added by file name, so the drawing has to be saved before it
        // and opened after it to show the table.
        Save(built, QStringLiteral("D.SLDDRW"));
        AddBomTable(QStringLiteral("D.SLDDRW"), QStringLiteral("Болт"));
        return OpenWritten(QStringLiteral("D.SLDDRW"));
    }

    // What one call gave back. The numbers start at -1, which no count can be, so an output that
    // was not written is noticed.
    struct Counted {
        bool result = false;
        QString ffn;
        QList<FindKindNumbers> counts;
        int nSheets = -1;
        int nActive = -1;
    };
    // bSkip is taken by reference, as the engine reads it during the walk and an event may set it
    // meanwhile. The other overload is for runs that nobody interrupts.
    Counted Count(bool& bSkip)
    {
        Counted c;
        c.result = tovrin.FT_FindCount(c.ffn, c.counts, c.nSheets, c.nActive, &panel, bSkip);
        return c;
    }
    Counted Count()
    {
        bool bSkip = false;
        return Count(bSkip);
    }
};

TEST_F(FindCountTest, CountsEachKindPerSheetAndInTotal)
{
    ASSERT_TRUE(OpenCountDrawing());
    // The sheet's own view holds two tables, the general one and the bill of materials. Only the
    // general one is counted; the second general table of the expected 2 lies on the view.
    ASSERT_EQ(drawing->GetSheet(QStringLiteral("Лист1"))->SheetView()->GetTableAnnotationCount(), 2);
    // The text found on the panel at the start is kept as a prefix, and the names of the sheet and
    // view being walked are put after it.
    panel.SetText(QStringLiteral("Поиск объектов ..."));
    const Counted c = Count();
    ASSERT_TRUE(c.result);
    EXPECT_EQ(c.ffn, PathOf(QStringLiteral("D.SLDDRW")));
    EXPECT_EQ(c.nSheets, 3);
    EXPECT_EQ(c.nActive, 2);
    // One row for the totals and three for the sheets.
    ASSERT_EQ(c.counts.size(), 4);
    // Kinds: property, block, format note, sheet note, view note, dimension,
    // balloon, roughness, tolerance, weld, general table. Properties and
    // blocks are the document's: rows 0 and 1 only; a number property and
    // an empty one count in row 0 alone.
    const QList<FindKindNumbers> expected{
        {3, 1, 1, 1, 2, 3, 1, 1, 1, 1, 2},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
        {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    };
    // Apart from properties and blocks, row 0 is the sum of the sheet rows: for dimensions 1 + 2 +
    // 0 = 3, for view notes 1 + 0 + 1 = 2.
    EXPECT_EQ(c.counts, expected);
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_TRUE(panel.texts.contains(QStringLiteral("Поиск объектов ...  Лист1... Вид1... ")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FindCountTest, SkipPressedDuringTheWalkEndsItOnTheStartSheet)
{
    ASSERT_TRUE(OpenCountDrawing());
    // The user presses skip while the third sheet is shown; the press is an
    // event that runs at the next poll, which the poll after it sees.
    bool bSkip = false;
    // A local class cannot use the test's own bSkip variable, so it gets a pointer to it. The
    // panel text is empty at the start here, which is why the sheet name follows two spaces
    // directly.
    struct PressOnText : RecordingPanel {
        bool* bSkip = nullptr;
        void SetText(const QString& text) override
        {
            RecordingPanel::SetText(text);
            if (text.startsWith(QStringLiteral("  Лист3")))
                QTimer::singleShot(0, [b = bSkip] { *b = true; });
        }
    } pressing;
    pressing.bSkip = &bSkip;
    Counted c;
    c.result = tovrin.FT_FindCount(c.ffn, c.counts, c.nSheets, c.nActive, &pressing, bSkip);
    // A skipped run still counts as a success, and bSkip tells the caller that the table is
    // incomplete.
    EXPECT_TRUE(c.result);
    EXPECT_TRUE(bSkip);
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    ASSERT_EQ(c.counts.size(), 4);
    // The third sheet keeps its row, but its one note was not reached. The counts of the second
    // sheet, finished before the press, stay.
    EXPECT_EQ(c.counts[3][KindIndex(FindKind::ViewNote)], 0);
    EXPECT_EQ(c.counts[2][KindIndex(FindKind::DispDim)], 2);
}

TEST_F(FindCountTest, NoDrawingActiveLeavesTheArray)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Save(part, QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), DocPart, 0, QString()));
    // The 7 is a marker: a call that cleared, resized or filled the list before looking for a
    // drawing would lose it.
    QList<FindKindNumbers> counts{FindKindNumbers{7}};
    QString ffn;
    int nSheets = 0;
    int nActive = 0;
    bool bSkip = false;
    EXPECT_FALSE(tovrin.FT_FindCount(ffn, counts, nSheets, nActive, &panel, bSkip));
    EXPECT_EQ(counts, QList<FindKindNumbers>{FindKindNumbers{7}});
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Должен быть активным чертеж") + tovrin.SWVersion(kCrLf2));
}

TEST_F(FindCountTest, FailureOfTheApplicationIsReportedAndTheStartSheetComesBack)
{
    ASSERT_TRUE(OpenCountDrawing());
    InjectFailure(QStringLiteral("View.GetAnnotations"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    QList<FindKindNumbers> counts;
    QString ffn;
    int nSheets = 0;
    int nActive = 0;
    bool bSkip = false;
    EXPECT_FALSE(tovrin.FT_FindCount(ffn, counts, nSheets, nActive, &panel, bSkip));
    // The prompt is made of the method's name, the text of the failure and the version, so the
    // failure is caught inside FT_FindCount and comes out as false.
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("FT_FindCount:") + kCrLf2 + QStringLiteral("Сбой") + tovrin.SWVersion(kCrLf2));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
}
