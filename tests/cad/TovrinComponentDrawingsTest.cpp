/*
 * Checks how the drawing of a model is found and how its format, note and designation are worked
 * out. GetDrawFullPath picks one drawing among those that refer to the model, and
 * SP_DrawingSheetsSize opens a drawing to measure its sheets. SP_ReadDrawingSize brings both
 * results into an occurrence record and keeps them in a cache, which has to be passed on from
 * record to record for a drawing to be measured once.
 */
#include <gtest/gtest.h>

#include "cad/ComponentDocsFixture.h"

TEST_F(ComponentDocsTest, DrawingOfAModelIsTheLatestThatRefersToIt)
{
    const QString shaft = Part(QStringLiteral("АБВГ.745111.001 Вал.SLDPRT"));
    const QString axle = Part(QStringLiteral("АБВГ.745111.002 Ось.SLDPRT"));
    // Drawing (2) wins over the unnumbered one. Drawing (3) has a higher number but refers to the
    // axle, and (4) refers to the shaft but has the "~$" prefix of a lock file.
    DrawingOf(QStringLiteral("АБВГ.745111.001 Вал.SLDDRW"), shaft, kA4);
    const QString latest = DrawingOf(QStringLiteral("АБВГ.745111.001(2) Вал.SLDDRW"), shaft, kA4);
    DrawingOf(QStringLiteral("АБВГ.745111.001(3) Ось.SLDDRW"), axle, kA4);
    DrawingOf(QStringLiteral("~$АБВГ.745111.001(4) Вал.SLDDRW"), shaft, kA4);

    EXPECT_EQ(tovrin.GetDrawFullPath(shaft), latest);
    EXPECT_EQ(tovrin.GetDrawFullPath(PathOf(QStringLiteral("АБВГ.745111.003.SLDPRT"))), QString());
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
}

TEST_F(ComponentDocsTest, RevisionNumberOfADrawingName)
{
    // The number counts when its brackets directly follow the first word, so "X (2)" and "X
    // Вал(2)" give 0. It has one to three digits and no leading zero; a space before the name does
    // no harm.
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"АБВГ.745111.001(2) Вал", 2},
        {"X(12)", 12},
        {"X(123)", 123},
        {"X(1234)", 0},
        {"X(01)", 0},
        {"X(0)", 0},
        {"X", 0},
        {"X (2)", 0},
        {" X(2)", 2},
        {"X Вал(2)", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tovrin.DrawingNameNumber(QString::fromUtf8(c.name)), c.number) << c.name;
}

TEST_F(ComponentDocsTest, FormatTextNoteAndDesignationOfADrawing)
{
    const QString model = Part(QStringLiteral("M.SLDPRT"));
    // Sizes are in millimetres: 297 × 630 is three A4 widths of 210, hence A4x3. Several sheets,
    // or a single extended one, give "*)" as the format, and the note lists the real formats.
    const struct {
        const char* name;
        QList<std::pair<int, int>> sizes;
        const char* format;
        const char* note;
        const char* oboz;
    } cases[] = {
        {"АБВГ.745111.001 Вал.SLDDRW", kA4, "A4", "", "АБВГ.745111.001 Вал"},
        {"АБВГ.301111.001 СБ Рама.SLDDRW", {{420, 297}, {297, 630}}, "*)", "*)A3, A4x3", "АБВГ.301111.001 СБ"},
        {"D.SLDDRW", {{297, 630}}, "*)", "*)A4x3", "D"},
    };
    for (const auto& c : cases) {
        const QString drawing = DrawingOf(QString::fromUtf8(c.name), model, c.sizes);
        // Both outputs start as "?", so an argument left unwritten would show up where an empty
        // text is expected.
        QString oboz = QStringLiteral("?"), note = QStringLiteral("?");
        EXPECT_EQ(tovrin.SP_DrawingSheetsSize(drawing, oboz, note), QString::fromUtf8(c.format)) << c.name;
        EXPECT_EQ(note, QString::fromUtf8(c.note)) << c.name;
        EXPECT_EQ(oboz, QString::fromUtf8(c.oboz)) << c.name;
        EXPECT_FALSE(IsOpen(drawing)) << c.name;
    }
    QString oboz, note;
    EXPECT_EQ(tovrin.SP_DrawingSheetsSize(QString(), oboz, note), QString());
    EXPECT_EQ(tovrin.SP_DrawingSheetsSize(PathOf(QStringLiteral("Нет.SLDDRW")), oboz, note), QString());
    EXPECT_TRUE(sink.messages.isEmpty());

    // A drawing open before stays open.
    const QString open = DrawingOf(QStringLiteral("O.SLDDRW"), model, kA4);
    Open(QStringLiteral("O.SLDDRW"));
    EXPECT_EQ(tovrin.SP_DrawingSheetsSize(open, oboz, note), QStringLiteral("A4"));
    EXPECT_TRUE(IsOpen(open));
}

TEST_F(ComponentDocsTest, EachDrawingIsMeasuredOncePerLoad)
{
    const QString shaft = Part(QStringLiteral("АБВГ.745111.001 Вал.SLDPRT"));
    const QString sleeve = Part(QStringLiteral("АБВГ.745111.001-01 Вал.SLDPRT"));
    // The sheets are A3 and then A4, but the expected note says "A4, A3", so the order of the
    // sheets does not decide the order in the note.
    const QString drawing = DrawingOf(QStringLiteral("АБВГ.745111.001 Вал.SLDDRW"), shaft, {{420, 297}, {210, 297}});
    const QString other = Part(QStringLiteral("АБВГ.745111.002 Ось.SLDPRT"));
    const QString otherDrawing = DrawingOf(QStringLiteral("АБВГ.745111.002 Ось.SLDDRW"), other, kA4);

    // The cache starts as one blank row of four columns. The first drawing fills that row and the
    // second adds another, so three records leave two rows.
    Table2D cache(4, 1);
    tovrin.SP_ReadDrawingSize(1, cache, QStringLiteral("АБВГ.745111.001 Вал.SLDPRT"), shaft, &bar);
    // Had the drawing been opened again, the second record would see one A4 sheet.
    DrawingOf(QStringLiteral("АБВГ.745111.001 Вал.SLDDRW"), sleeve, kA4);
    tovrin.SP_ReadDrawingSize(2, cache, QStringLiteral("АБВГ.745111.001-01 Вал.SLDPRT"), sleeve, &bar);
    tovrin.SP_ReadDrawingSize(3, cache, QStringLiteral("АБВГ.745111.002 Ось.SLDPRT"), other, &bar);

    for (int i : {1, 2}) {
        EXPECT_EQ(arrOccu[i]->DrawPath, drawing) << i;
        EXPECT_EQ(arrOccu[i]->DrawSize, QStringLiteral("*)")) << i;
        EXPECT_EQ(arrOccu[i]->DrawPrim, QStringLiteral("*)A4, A3")) << i;
        EXPECT_EQ(arrOccu[i]->DrawOboz, QStringLiteral("АБВГ.745111.001 Вал")) << i;
    }
    EXPECT_EQ(arrOccu[3]->DrawSize, QStringLiteral("A4"));
    EXPECT_EQ(cache.RowCount(), 2);
    EXPECT_EQ(cache.Row(0), (QStringList{drawing, "*)", "АБВГ.745111.001 Вал", "*)A4, A3"}));
    EXPECT_EQ(cache.Row(1), (QStringList{otherDrawing, "A4", "АБВГ.745111.002 Ось", ""}));
    // Three records give two status texts, because the text is set when a drawing is measured and
    // not when the cache answers.
    EXPECT_EQ(bar.texts.value("state"), (QStringList{"Определение формата документа АБВГ.745111.001 Вал...",
                                                     "Определение формата документа АБВГ.745111.002 Ось..."}));
    EXPECT_FALSE(bBusy);
}
