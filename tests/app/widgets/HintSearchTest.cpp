/*
 * Drives the hint text and tree search of Commun on a real line edit, timer and tree, without
 * waiting for the timer. A change of the box's text reaches HintTextChange, which may start the
 * timer; Pause then makes the call that is due when the timer runs out, and the tests read the
 * result from the item fonts, the current item, the tool tip and the text colour. SetUp leaves the
 * box without focus and showing the hint, so a test that searches enters the box through Type
 * first.
 */
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/widgets/HintTextBox.h"
#include "app/widgets/TreeSearch.h"

// A window with the search box wired as the windows wire it, over a tree:
//   Болты / Болт М8, Винт М6 / Шайба / Болт М10
class HintSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        tree = new QTreeWidget(&window);
        layout->addWidget(box);
        layout->addWidget(tree);
        auto* bolts = new QTreeWidgetItem(tree, QStringList{"Болты"});
        new QTreeWidgetItem(bolts, QStringList{"Болт М8"});
        new QTreeWidgetItem(bolts, QStringList{"Винт М6"});
        auto* washers = new QTreeWidgetItem(tree, QStringList{"Шайбы"});
        deep = new QTreeWidgetItem(washers, QStringList{"Опора"});
        new QTreeWidgetItem(deep, QStringList{"болт М10"});
        // Connected before HintTextLostFocus runs below, so a text change made by that call can
        // reach HintTextChange too.
        QObject::connect(box, &QLineEdit::textChanged, [this] { Commun::HintTextChange(box, &timer, hint); });
        window.show();
        Commun::HintTextLostFocus(box, hint);
    }

    QColor TextColor() const { return box->palette().color(QPalette::Text); }
    // The iterator goes depth first and also visits items under collapsed parents, so the texts
    // come in tree order, a parent before its children.
    QStringList BoldTexts() const
    {
        QStringList bold;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->font(0).bold())
                bold.append((*it)->text(0));
        return bold;
    }
    void Type(const QString& s)
    {
        Commun::HintTextGotFocus(box, hint);
        box->setText(s);
    }
    // Stands in for the timeout: the search runs at once, and no test depends on 700 ms of real
    // time.
    void Pause() { Commun::HintSearchTimer(box, &timer, tree, nullptr, hint); }

    // The same string goes into every call, since a box text equal to it counts as no search text.
    const QString hint = "Найти";
    // Owns the box and the tree through Qt's parent links, so the raw pointers below are never
    // deleted here.
    QWidget window;
    QLineEdit* box = nullptr;
    QTreeWidget* tree = nullptr;
    QTreeWidgetItem* deep = nullptr;
    QTimer timer;
};

TEST_F(HintSearch, EmptyBoxShowsGreyHintAndStartsAClearingSearch)
{
    EXPECT_EQ(box->text(), hint);
    EXPECT_EQ(TextColor(), Commun::HintGrayTextColor());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 700);
    EXPECT_TRUE(timer.isSingleShot());

    // A mark set by hand plays the part of an earlier search's result; searching with only the
    // hint in the box must remove it.
    tree->topLevelItem(0)->setFont(0, QFont("Sans", 9, QFont::Bold));
    Pause();
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(BoldTexts().isEmpty());
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(box->toolTip().isEmpty());
}

TEST_F(HintSearch, TypedTextMarksMatchesInAnyCaseAndSelectsTheFirst)
{
    Type("бОлТ");
    EXPECT_EQ(TextColor(), Commun::HintWindowTextColor());
    EXPECT_TRUE(timer.isActive());
    Pause();
    // "Болты" counts because the text may stand anywhere in an item, while "Винт М6" stays plain.
    EXPECT_EQ(BoldTexts(), (QStringList{"Болты", "Болт М8", "болт М10"}));
    EXPECT_EQ(box->toolTip(), "Найдено  3");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(deep->isExpanded()); // the deep match is shown
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(window.updatesEnabled());

    // A narrower search drops the old marks.
    Type("м10");
    Pause();
    EXPECT_EQ(BoldTexts(), QStringList{"болт М10"});
    EXPECT_EQ(tree->currentItem()->text(0), "болт М10");
    // The first search had expanded this item for "Болт М8"; now nothing below it matches, so it
    // must be collapsed again.
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
}

TEST_F(HintSearch, NoMatchTurnsTheTextRed)
{
    Type("гайка");
    Pause();
    EXPECT_EQ(box->toolTip(), "Найдено  0");
    EXPECT_EQ(TextColor(), Commun::HintNotFoundColor());
    // Even with no match the first top-level item is the current one.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
}

TEST_F(HintSearch, FocusEntryEmptiesTheHintOrSelectsTheText)
{
    Commun::HintTextGotFocus(box, hint);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(TextColor(), Commun::HintWindowTextColor());
    box->setText("Болт");
    Commun::HintTextGotFocus(box, hint);
    EXPECT_EQ(box->selectedText(), "Болт");
    Commun::HintTextLostFocus(box, hint);
    EXPECT_EQ(box->text(), "Болт");

    // Typing the hint itself greys it and searches nothing.
    timer.stop();
    // The timer is stopped first because the change to "Болт" may have started it; an active timer
    // after this line could only come from the hint text.
    box->setText(hint);
    EXPECT_EQ(TextColor(), Commun::HintGrayTextColor());
    EXPECT_FALSE(timer.isActive());
}

TEST_F(HintSearch, EmptyTreeIsLeftAlone)
{
    tree->clear();
    EXPECT_EQ(Commun::TreeFindText(tree, "болт"), 0);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(window.updatesEnabled());
}

TEST_F(HintSearch, MarksClearReachesTheListView)
{
    QTreeWidget list;
    auto* item = new QTreeWidgetItem(&list, QStringList{"x"});
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    // Puts marks into the tree, so that the clearing call has something to remove in both views.
    Commun::TreeFindText(tree, "болт");
    Commun::TreeMarksClear(tree, &list);
    EXPECT_TRUE(BoldTexts().isEmpty());
    EXPECT_FALSE(item->font(0).bold());
}
