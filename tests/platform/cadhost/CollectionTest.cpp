#include <gtest/gtest.h>

#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DrawingDoc.h"

using namespace cadhost;

namespace {

struct CollectionItem {
    QString name;
    const QString& Name() const { return name; }
};

} // namespace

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

TEST(Collections, RenamesAndRemovalsBeforeTheFirstLookUpAreFoundAsAfterIt)
{
    // The index of a larger collection is built at its first look-up: what
    // changed before it and what changes after it answer alike, in a small
    // collection (walked) and in larger ones (indexed).
    for (const int count : {4, 9, 40}) {
        const std::string label = std::to_string(count) + " items";
        Collection<CollectionItem> items;
        items.Reserve(count);
        for (int i = 0; i < count; ++i)
            items.Add(std::make_unique<CollectionItem>(CollectionItem{QStringLiteral("Деталь%1").arg(i)}));
        CollectionItem* renamed = items.At(1);
        const QString oldName = std::exchange(renamed->name, QStringLiteral("Корпус"));
        items.Reindex(renamed, oldName);
        ASSERT_TRUE(items.Remove(QStringLiteral("Деталь2")));
        const CollectionItem* last = items.At(items.Count() - 1);

        EXPECT_EQ(items.Find(QStringLiteral("корпус"), Qt::CaseInsensitive), renamed) << label;
        EXPECT_EQ(items.Find(QStringLiteral("Деталь1")), nullptr) << label;
        EXPECT_EQ(items.Find(QStringLiteral("Деталь2")), nullptr) << label;
        EXPECT_EQ(items.Find(QStringLiteral("Деталь%1").arg(count - 1)), last) << label;
        EXPECT_TRUE(items.NameFree(QStringLiteral("деталь2"))) << label;
        EXPECT_FALSE(items.NameFree(QStringLiteral("ДЕТАЛЬ0"))) << label;

        // After the look-ups: a second item of a name, a rename back and a removal.
        CollectionItem* twin = items.Add(std::make_unique<CollectionItem>(CollectionItem{QStringLiteral("КОРПУС")}));
        EXPECT_EQ(items.Find(QStringLiteral("Корпус"), Qt::CaseInsensitive), renamed) << label;
        EXPECT_EQ(items.Find(QStringLiteral("КОРПУС")), twin) << label;
        const QString corpus = std::exchange(renamed->name, QStringLiteral("Деталь1"));
        items.Reindex(renamed, corpus);
        EXPECT_EQ(items.Find(QStringLiteral("Корпус"), Qt::CaseInsensitive), twin) << label;
        EXPECT_EQ(items.Find(QStringLiteral("Деталь1")), renamed) << label;
        ASSERT_TRUE(items.Remove(twin));
        EXPECT_EQ(items.Find(QStringLiteral("Корпус"), Qt::CaseInsensitive), nullptr) << label;
        EXPECT_EQ(items.Count(), count - 1) << label;
    }
}
