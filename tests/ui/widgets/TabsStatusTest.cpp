/*
 * Checks the keys and tips of TabStrip, and how StatusBar switches between its panels and one
 * simple text across the whole bar. Both tests show their widgets first, because visibility and
 * tool tips are examined as a user would meet them. TipAt sends the help event straight to a
 * widget and reads the tip that appears. The simple text is stored apart from the mode, so it can
 * be written while the panels are showing.
 */
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

namespace {

// The tool tip a user sees resting the pointer at the point of the widget.
QString TipAt(QWidget* w, const QPoint& at)
{
    // Sending the event directly avoids waiting for the hover delay. The tip is hidden again after
    // reading, and a null string means that none appeared.
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    const QString sTip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return sTip;
}

} // namespace

TEST(TabStripKeysTest, TabsAreFoundByKeyAndShowTheirOwnTips)
{
    TabStrip tabs;
    const char* keys[] = {"", "title", "sp"};
    const QString tips[] = {QStringLiteral("Оформление"), QStringLiteral("Основная надпись"),
                            QStringLiteral("Спецификация")};
    const QString captions[] = {QStringLiteral("О&формление"), QStringLiteral("&ОН"), QStringLiteral("&Сп")};
    for (int i = 0; i < 3; ++i) {
        const int tab = tabs.AddTab(captions[i]);
        tabs.SetTabToolTip(tab, tips[i]);
        // An empty key is accepted and leaves the tab without one: looking up the empty key below
        // finds nothing.
        EXPECT_TRUE(tabs.SetTabKey(tab, QString::fromLatin1(keys[i])));
    }
    tabs.resize(400, 30);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));

    // Tabs are numbered from 1, which leaves 0 to mean not found. Keys are matched with regard to
    // case.
    EXPECT_EQ(tabs.TabOfKey(QStringLiteral("sp")), 3);
    EXPECT_EQ(tabs.TabOfKey(QStringLiteral("SP")), 0);
    EXPECT_EQ(tabs.TabOfKey(QString()), 0);
    EXPECT_FALSE(tabs.SetTabKey(1, QStringLiteral("sp"))) << "a key held by another tab";
    // Giving a tab the key it already holds is no clash.
    EXPECT_TRUE(tabs.SetTabKey(3, QStringLiteral("sp")));
    EXPECT_EQ(tabs.TabKey(2), QStringLiteral("title"));
    EXPECT_EQ(tabs.TabToolTip(2), QStringLiteral("Основная надпись"));
    // tabRect is Qt's own and counts from 0, so 1 here is the tab that TabToolTip calls 2.
    EXPECT_EQ(TipAt(&tabs, tabs.tabRect(1).center()), QStringLiteral("Основная надпись"));

    tabs.ClearTabs();
    EXPECT_EQ(tabs.TabOfKey(QStringLiteral("title")), 0);
}

TEST(StatusBarSimpleTest, SimpleTextRunsOverTheBarAndTheBarsTipShowsOverPanels)
{
    QWidget window;
    auto* bar = new StatusBar(&window);
    StatusPanel* first = bar->AddPanel(QStringLiteral("1"), 3000);
    first->SetText(QStringLiteral("Экспорт"));
    bar->setToolTip(QStringLiteral("D:\\Проекты\\Сборка.SLDASM"));
    bar->setGeometry(0, 0, 500, 24);
    window.resize(500, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pointer rests on the label inside the panel. Neither is given a tip here, so the bar's
    // own has to show through.
    auto* firstText = first->findChildren<QLabel*>().back();
    EXPECT_EQ(TipAt(firstText, QPoint(2, 2)), QStringLiteral("D:\\Проекты\\Сборка.SLDASM"));

    bar->SetSimpleText(QStringLiteral("12 + 3 = 15"));
    EXPECT_TRUE(first->isVisible()) << "the simple text waits for the simple mode";
    bar->SetSimple(true);
    // A panel added in simple mode must stay hidden as well, and appear with the others once the
    // mode ends.
    StatusPanel* second = bar->AddPanel(QStringLiteral("2"));
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(bar->SimpleText(), QStringLiteral("12 + 3 = 15"));
    // Only direct children are searched, as the labels inside the panels would match too.
    const auto* simple = bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(simple, nullptr);
    EXPECT_TRUE(simple->isVisible());
    EXPECT_EQ(simple->text(), QStringLiteral("12 + 3 = 15"));

    bar->SetSimple(false);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(first->Text(), QStringLiteral("Экспорт"));
    EXPECT_EQ(bar->SimpleText(), QStringLiteral("12 + 3 = 15"));

    // Code without windows reports into the simple text through its sink.
    ReadableStatusSink* sink = bar->SimpleTextSink();
    sink->SetText(QStringLiteral("Переименование видов ..."));
    EXPECT_EQ(bar->SimpleText(), QStringLiteral("Переименование видов ..."));
    EXPECT_EQ(sink->Text(), QStringLiteral("Переименование видов ..."));
    EXPECT_EQ(first->Text(), QStringLiteral("Экспорт"));
}
