/*
 * Tests reading a drawing's BOM table into a Table2D and marking the list rows whose numbers stand
 * on balloons. A test opens the demo drawing or one written as JSON by the local helper, calls the
 * reader on the shared tovrin object, then checks the result, the names handed back through
 * reference arguments and what reached the message sink. The readers are given no drawing, so the
 * right one must be open and in front before the call. Two tests also bring another sheet to the
 * front first, to check that it stays active.
 */
#include <gtest/gtest.h>

#include "cad/DemoProjectFixture.h"

using namespace cadhost;

namespace {

// A drawing of one sheet holding one BOM table of these columns and rows
// (the header first).
QJsonObject DrawingWithTable(const QJsonArray& columns, const QJsonArray& rows)
{
    QJsonArray texts;
    for (const QJsonValue& row : rows)
        texts.append(QJsonObject{{"texts", row}});
    const QJsonObject sheet{
        {"name", "Лист1"},
        {"width", 0.42},
        {"height", 0.297},
        {"tables", QJsonArray{QJsonObject{{"feature", "Спецификация1"}, {"columns", columns}, {"rows", texts}}}}};
    // The feature entry carries the same name as the table's "feature" value, which ties the two
    // together. Лист2 is left without a table.
    return {{"features", QJsonArray{QJsonObject{{"name", "Спецификация1"}, {"type", "BomFeat"}}}},
            {"sheets", QJsonArray{sheet, QJsonObject{{"name", "Лист2"}, {"width", 0.42}, {"height", 0.297}}}}};
}

} // namespace

using BomReadersTest = DemoProjectTest;

TEST_F(BomReadersTest, TheDemoTableIsReadAndTheActiveSheetStays)
{
    const auto drawing = OpenDemoDrawing();
    ASSERT_TRUE(drawing->ActivateSheet(QStringLiteral("Лист2")));
    QString fn, sFeature;
    const Table2D bom = tovrin.GetArrayBOM(fn, sFeature);
    EXPECT_EQ(fn, QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный"));
    EXPECT_EQ(sFeature, QStringLiteral("TovrinBomTable00"));
    ASSERT_EQ(bom.RowCount(), 9);
    // Row 0 is the header, so item 1 sits in row 1. Column 0 is empty, and the item number, the
    // joined designation and name, and the quantity follow it.
    EXPECT_EQ(bom.Row(1), (QStringList{"", "1", "АБВГ.741124.002 Основание Основание", "1"}));
    EXPECT_EQ(bom.Row(7), (QStringList{"", "7", "Шайба 8.01.019 ГОСТ 11371-78 Шайба 8.01.019 ГОСТ 11371-78", "4"}));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_EQ(RedrawLocks(), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(BomReadersTest, ColumnsAreFoundByTypeThenByCaptionAsTheRevisionAsks)
{
    // The caption "№" is not the "Поз." that the missing-columns message names, so the first
    // column has to be recognised by its type. The third has type 0, which leaves its caption
    // "кол." to go by.
    Write(QStringLiteral("D.SLDDRW"),
          DrawingWithTable(QJsonArray{QJsonObject{{"type", 202}}, QJsonObject{{"type", 201}},
                                      QJsonObject{{"type", 0}, {"property", "Количество"}}},
                           QJsonArray{QJsonArray{"№", "Обозначение", "кол."},
                                      QJsonArray{" 1 ", "АБВГ.123 {Болт} [x]", "2"},
                                      QJsonArray{"2", "Шайба ё_1\r\nЁрш!2", " 4"}}));
    for (const char* revision : {"25.1.0", "31.2.0"}) {
        SCOPED_TRACE(revision);
        StopInstance();
        StartInstance(QString::fromLatin1(revision));
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
        Open(QStringLiteral("D.SLDDRW"));
        // Each revision has only its own header query.
        if (QString::fromLatin1(revision).startsWith(u'3'))
            InjectFailure(QStringLiteral("TableAnnotation.GetColumnTitle"), FailMode::Raise);
        QString fn, sFeature;
        const Table2D bom = tovrin.GetArrayBOM(fn, sFeature);
        // The title query raises in the 31.2.0 pass, so a reader that still relied on it there
        // would be caught. The failure is cleared before the next assertion can leave the test.
        ClearFailures();
        ASSERT_EQ(bom.RowCount(), 3);
        // The cell " 1 " is trimmed. In "АБВГ.123 {Болт} [x]" the text in braces moves to the
        // front and the part in square brackets is dropped.
        EXPECT_EQ(bom.Row(1), (QStringList{"", "1", "Болт АБВГ.123", "2"}));
        // "ё" becomes "е", "_" and "!" become "/", and the line break becomes a space.
        EXPECT_EQ(bom.Row(2), (QStringList{"", "2", "Шайба е/1 Ерш/2", "4"}));
        EXPECT_EQ(sFeature, QStringLiteral("Спецификация1"));
        EXPECT_TRUE(sink.messages.isEmpty());
    }
}

TEST_F(BomReadersTest, MissingColumnsAreNamedAndNothingIsRead)
{
    Write(QStringLiteral("D.SLDDRW"),
          DrawingWithTable(QJsonArray{QJsonObject{{"type", 0}, {"property", "Наименование"}}},
                           QJsonArray{QJsonArray{"Наименование"}, QJsonArray{"Болт"}}));
    Open(QStringLiteral("D.SLDDRW"));
    QString fn, sFeature;
    const Table2D bom = tovrin.GetArrayBOM(fn, sFeature);
    // With columns missing the result is a bare 1×1 table, although fn still receives the
    // drawing's name.
    EXPECT_EQ(bom, Table2D(1, 1));
    EXPECT_EQ(fn, QStringLiteral("D"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не обнаружены следующие столбцы спецификации SolidWorks:") + kCrLf2
                                     + QStringLiteral("\r\nПоз.\r\nОбозначение\r\nКол.") + VersionTail());
    EXPECT_EQ(RedrawLocks(), 0);
}

TEST_F(BomReadersTest, OnlyShownNumericBalloonsMarkTheirItems)
{
    const auto drawing = OpenDemoDrawing();
    View* view = drawing->FindView(kDemoView);
    ASSERT_TRUE(view);
    // "2а" is no number; "3" is hidden; "4" stays as it is.
    ASSERT_TRUE(view->Notes()
                    .Find(QStringLiteral("Позиция3"))
                    ->SetBomBalloonText(BalloonCustom, QStringLiteral("2а"), BalloonCustom, QString()));
    Note* hidden = view->Notes().Find(QStringLiteral("Позиция4"));
    ASSERT_TRUE(hidden->SetBomBalloonText(BalloonCustom, QStringLiteral("3"), BalloonCustom, QString()));
    ASSERT_TRUE(hidden->GetAnnotation()->SetVisible(0));
    ASSERT_TRUE(drawing->ActivateSheet(QStringLiteral("Лист2")));
    QList<ListRow> items;
    for (const char* item : {"1", "2", "2а", "3", "5"}) {
        ListRow row;
        row.text = QString::fromUtf8(item);
        row.smallIcon = QStringLiteral("empty");
        items.append(row);
    }
    tovrin.GetArrayItems(items, &panel);
    QStringList icons;
    for (const ListRow& item : items)
        icons.append(item.smallIcon);
    // "2а" keeps its icon although a note carries that very text, because it is not a number; "3"
    // keeps its icon because the note given that number is hidden.
    EXPECT_EQ(icons, (QStringList{"balloon", "balloon", "empty", "empty", "empty"}));
    EXPECT_TRUE(panel.texts.contains(kDemoView + QStringLiteral("...")));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_TRUE(sink.messages.isEmpty());
}
