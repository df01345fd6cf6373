#include <gtest/gtest.h>

#include "platform/cadhost/DrawingDoc.h"

using namespace cadhost;

TEST(Collections, NamesAreFoundAfterRenamesAndRemovals)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    Sheet* first = drawing.AddSheet(QStringLiteral("Лист1"));
    Sheet* second = drawing.AddSheet(QStringLiteral("Лист2"));
    ASSERT_TRUE(first && second);

    EXPECT_FALSE(second->SetName(QStringLiteral("лист1"))); // taken ignoring case
    ASSERT_TRUE(second->SetName(QStringLiteral("Основной")));
    EXPECT_EQ(drawing.GetSheet(QStringLiteral("ОСНОВНОЙ")), second);
    EXPECT_EQ(drawing.GetSheet(QStringLiteral("Лист2")), nullptr);
    EXPECT_EQ(second->Views().Find(QStringLiteral("Основной")), second->SheetView());
    EXPECT_NE(drawing.AddSheet(QStringLiteral("лист2")), nullptr); // the old name is free again

    // Notes may share a name: the first in order answers, and a renamed one
    // answers to its new name only.
    View* sheetView = first->SheetView();
    Note* a = sheetView->AddNote(QStringLiteral("Note1"), QStringLiteral("a"));
    Note* b = sheetView->AddNote(QStringLiteral("Note1"), QStringLiteral("b"));
    Note* c = sheetView->AddNote(QStringLiteral("NOTE1"), QStringLiteral("c"));
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("Note1")), a);
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("NOTE1")), c);
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("note1")), nullptr);
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("note1"), Qt::CaseInsensitive), a);
    ASSERT_TRUE(a->SetName(QStringLiteral("Штамп")));
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("Note1")), b);
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("Штамп")), a);
    ASSERT_TRUE(sheetView->Notes().Remove(a));
    EXPECT_EQ(sheetView->Notes().Find(QStringLiteral("Штамп")), nullptr);
    EXPECT_EQ(sheetView->Notes().Count(), 2);
}

TEST(Collections, NamesAreFoundIgnoringCaseAsTheyCompare)
{
    // Stored name, name asked for: letters that fold alike, in and beyond
    // the basic plane; in a small collection, which is walked, and in a
    // larger one, which is indexed.
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Note-A1"), QStringLiteral("nOTE-a1")},
        {QStringLiteral("Ёлка Деталь"), QStringLiteral("ёЛКА дЕТАЛЬ")},
        {QStringLiteral("ΟΔΟΣ"), QStringLiteral("οδος")},
        {QStringLiteral("οδος"), QStringLiteral("ΟΔΟΣ")},
        {QString::fromUcs4(U"\U00010400 Ab"), QString::fromUcs4(U"\U00010428 aB")},
    };
    for (const int others : {0, 20})
        for (const auto& [stored, asked] : cases) {
            const std::string label = asked.toStdString() + " among " + std::to_string(others);
            DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
            for (int i = 0; i < others; ++i)
                ASSERT_NE(drawing.AddSheet(QStringLiteral("Лист%1").arg(i)), nullptr);
            ASSERT_NE(drawing.AddSheet(stored), nullptr);
            View* view = drawing.GetSheet(stored)->SheetView();
            for (int i = 0; i < others; ++i)
                view->AddNote(QStringLiteral("Примечание%1").arg(i), QStringLiteral("a"));
            Note* note = view->AddNote(stored, QStringLiteral("a"));
            ASSERT_EQ(asked.compare(stored, Qt::CaseInsensitive), 0) << label;
            EXPECT_EQ(view->Notes().Find(asked, Qt::CaseInsensitive), note) << label;
            EXPECT_EQ(view->Notes().Find(asked), nullptr) << label;
            EXPECT_EQ(view->Notes().Find(stored), note) << label;
            EXPECT_EQ(drawing.AddSheet(asked), nullptr) << label; // taken ignoring case
            EXPECT_EQ(drawing.GetSheet(asked)->SheetView(), view) << label;
        }
}
