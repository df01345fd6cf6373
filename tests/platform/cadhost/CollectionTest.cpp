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
