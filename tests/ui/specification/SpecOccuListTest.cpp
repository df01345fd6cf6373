/*
 * Checks how FillingOccu turns the component records of the chosen execution into rows of the
 * window's list. A test puts records into the arrOccu global, fills the list through the detailed
 * view or by calling FillingOccu directly, and reads back the rows, ticks, count panel, tab
 * picture and recorded clicks. Record 0 is the top assembly, so listed components start at index
 * 1, and a row's tool tip carries that index. Tabs and list rows count from 1, while rows of
 * arrVar count from 0.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/Globals.h"
#include "specification/OccuListRecords.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsGeometry.h"

// The window's component list in its component view, with the tabs of
// executions "00" and "01", the second chosen; row clicks are recorded.
class SpecOccuListTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        cfgOccuNameSpecFrom = QStringLiteral("0");
        form = std::make_unique<frmSpec>();
        form->DataEdit();
        form->SetProjDir(QStringLiteral("/w/Pr1"));
        arrVar = Table2D(VarFieldCount, 2);
        arrVar(VarIsp, 0) = QStringLiteral("00");
        arrVar(VarIsp, 1) = QStringLiteral("01");
        // The first tab reads "-" although its execution is "00": the execution is looked up in
        // the tab's row of arrVar, not in the caption, so there is a row for each tab. Tab 2 goes
        // with row 1.
        form->tsVars->AddTab(QStringLiteral("-"));
        form->tsVars->AddTab(QStringLiteral("01"));
        form->tsVars->SetSelectedItem(2);
        QObject::connect(form->lvOccu, &ListView::ItemClick, form.get(),
                         [this](ListItem* item) { clicked.append(item->ToolTipText()); });
    }
    void TearDown() override
    {
        form.reset();
        SettingsTest::TearDown();
    }

    // The detailed view shows every record; switching to it fills the list.
    void Detailed() { form->mnuViewOccuDeta_Click(); }
    QString Rec() const { return form->sbOccu->Panel(QStringLiteral("rec"))->Text(); }
    QStringList Column(int c) const
    {
        QStringList texts;
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            texts << (c == 0 ? form->lvOccu->Item(i)->ToolTipText() : form->lvOccu->Item(i)->SubItem(c));
        return texts;
    }
    QList<bool> Ticks() const
    {
        QList<bool> ticks;
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            ticks << form->lvOccu->Item(i)->Checked();
        return ticks;
    }

    RecordingMessageSink sink;
    std::unique_ptr<frmSpec> form;
    QStringList clicked;
};

namespace {

// The row lies wholly inside the list's height.
bool Shown(ListView* list, ListItem* item)
{
    // A row scrolled off above has a negative top. QRect's bottom is the last pixel inside, hence
    // the strict comparison: a 20-pixel row at 80 ends at 99 and fits a height of 100.
    const QRect r = list->visualItemRect(item);
    return r.top() >= 0 && r.bottom() < list->viewport()->height();
}

} // namespace

TEST_F(SpecOccuListTest, TheChosenExecutionsRecordsAreListedTickedAndCounted)
{
    arrOccu = OccuListOf({
        {"00", "Корпус", "3", "1"},
        {"01", "Опора", "2", "1"},
        {"01", "—Болт М6", "4", "2"},
        {"00", "Гайка", "4", "3"},
        {"01", "Прочее", "9", "3"},
        {"01", "Кабель", "5", "4", "1", "АБВГ.2 Э3"},
    });
    Detailed();
    // Records 2, 3, 5 and 6 belong to "01". The bolt's leading dash is dropped from the shown name
    // and leaves its row unticked, as section "9" does for record 5, so two of four are ticked and
    // the panel reads "2 / 4".
    EXPECT_EQ(Column(0), (QStringList{"2", "3", "5", "6"}));
    EXPECT_EQ(Column(2), (QStringList{"Опора", "Болт М6", "Прочее", "Кабель"}));
    EXPECT_EQ(arrOccu[5]->OccuNumber, 3);
    EXPECT_EQ(Ticks(), (QList<bool>{true, false, false, true}));
    EXPECT_EQ(Rec(), QStringLiteral("2 / 4"));
    EXPECT_TRUE(form->sbOccu->Panel(QStringLiteral("rec"))->HasPicture());
    // The record with a sixth value is the wiring one: it gets the bold "Э", and its presence
    // widens the first column from 600 to 700 and changes the tab's picture.
    ListItem* wired = form->lvOccu->Item(4);
    EXPECT_EQ(wired->Text(), QStringLiteral("Э"));
    EXPECT_TRUE(wired->Bold());
    EXPECT_FALSE(form->lvOccu->Item(1)->Bold());
    EXPECT_EQ(form->lvOccu->ColumnWidth(0), 700);
    EXPECT_EQ(form->tsVars->TabImage(2), QStringLiteral("headsborwire"));
    EXPECT_EQ(form->lvOccu->Item(1)->SmallIcon(), QStringLiteral("sbor"));
    EXPECT_EQ(clicked, QStringList{"2"});

    form->mbForWiring = true;
    form->FillingOccu(QString(), 0);
    EXPECT_EQ(Ticks(), (QList<bool>{false, false, false, true}));
    EXPECT_EQ(Rec(), QStringLiteral("1 / 4"));

    // Without a wiring record the first column is narrow again.
    arrOccu = OccuListOf({{"01", "Опора", "2", "1"}});
    form->FillingOccu(QString(), 0);
    EXPECT_EQ(form->lvOccu->ColumnWidth(0), 600);
    EXPECT_EQ(form->tsVars->TabImage(2), QStringLiteral("headsbor"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The rows of one filling share their fonts and colour: a row changed
// afterwards changes alone, and a new filling starts from the same looks.
TEST_F(SpecOccuListTest, ARowsFontOrColourChangedLeavesTheOtherRowsAsFilled)
{
    arrOccu = OccuListOf({
        {"01", "Опора", "2", "1"},
        {"01", "Болт М6", "4", "2"},
        {"01", "Гайка", "9", "3"},
        {"01", "Кабель", "5", "4", "1", "АБВГ.2 Э3"},
    });
    Detailed();
    ListView* list = form->lvOccu;
    ASSERT_EQ(list->ItemCount(), 4);
    list->Item(1)->SetBold(true);
    list->Item(2)->SetForeColor(Qt::red);
    list->Item(4)->SetBold(false);

    EXPECT_TRUE(list->Item(1)->Bold());
    EXPECT_FALSE(list->Item(2)->Bold());
    EXPECT_FALSE(list->Item(3)->Bold());
    EXPECT_FALSE(list->Item(4)->Bold());
    EXPECT_EQ(list->Item(1)->ForeColor(), QColor(Qt::black));
    EXPECT_EQ(list->Item(2)->ForeColor(), QColor(Qt::red));
    EXPECT_EQ(list->Item(3)->ForeColor(), QColor(Qt::black));

    form->FillingOccu(QString(), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(list->Item(i)->Bold()) << i;
        EXPECT_EQ(list->Item(i)->ForeColor(), QColor(Qt::black)) << i;
    }
    EXPECT_TRUE(list->Item(4)->Bold());
}

TEST_F(SpecOccuListTest, NothingToListLeavesTheRowClickAlone)
{
    // The record belongs to "00" while tab "01" is chosen, so the panel is rewritten to zeros and,
    // with no row to choose, no click is sent.
    arrOccu = OccuListOf({{"00", "Корпус"}});
    Detailed();
    EXPECT_EQ(form->lvOccu->ItemCount(), 0);
    EXPECT_EQ(Rec(), QStringLiteral("0 / 0"));
    EXPECT_TRUE(clicked.isEmpty());

    // Only the top record: the list is emptied, panel and tab keep theirs.
    arrOccu = OccuListOf({{"01", "Опора"}});
    form->FillingOccu(QString(), 0);
    ASSERT_EQ(form->lvOccu->ItemCount(), 1);
    arrOccu = OccuListOf({});
    // The filling before gave the tab another picture, so finding this one afterwards shows that
    // the tab was not touched. The panel likewise keeps "1 / 1" from that filling.
    form->tsVars->SetTabImage(2, QStringLiteral("headsbordis"));
    form->FillingOccu(QString(), 0);
    EXPECT_EQ(form->lvOccu->ItemCount(), 0);
    EXPECT_EQ(Rec(), QStringLiteral("1 / 1"));
    EXPECT_EQ(form->tsVars->TabImage(2), QStringLiteral("headsbordis"));

    // While the window loads nothing changes.
    arrOccu = OccuListOf({{"01", "Опора"}});
    form->FillingOccu(QString(), 0);
    arrOccu = OccuListOf({{"01", "Опора"}, {"01", "Ось"}});
    form->mbLoad = true;
    form->FillingOccu(QString(), 0);
    EXPECT_EQ(form->lvOccu->ItemCount(), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SpecOccuListTest, TheCompactViewMergesNeighboursAndTheItemColumnOnlyWidens)
{
    arrOccu = OccuListOf({
        {"01", "Винт М4", "4", "12", "2"},
        {"01", "Винт М4", "4", "12", ""},
        {"01", "Винт М4", "4", "12", "3"},
        {"01", "Шайба", "4", "123", "2"},
        {"01", "Винт М4", "4", "12", "1"},
    });
    arrOccu[1]->PoziAsPrev = QStringLiteral("1");
    arrOccu[2]->PoziAsPrev = QStringLiteral("1");
    arrOccu[3]->PoziAsPrev = QStringLiteral("1");
    form->lvOccu->SetColumnWidth(1, 400);
    form->FillingOccu(QStringLiteral("Винт М4"), 0);
    // The three screws in a row become one, 2 + 0 + 3 = 5 with the blank amount adding nothing,
    // and PoziAsPrev puts its number in brackets. The last screw has the same name, but the washer
    // stands between, so it keeps its own row. The panel still counts the five records.
    EXPECT_EQ(Column(1), (QStringList{"(12)", "123", "12"}));
    EXPECT_EQ(Column(4), (QStringList{"5", "2", "1"}));
    EXPECT_EQ(Rec(), QStringLiteral("5 / 5"));
    EXPECT_EQ(form->lvOccu->ColumnWidth(1), 550);
    EXPECT_EQ(clicked, QStringList{"1"});

    arrOccu[4]->PoziAsPrev = QStringLiteral("1");
    form->FillingOccu(QString(), 0);
    // With its mark set, record 4 reads "(123)", longer than the numbers before, and the column
    // goes from 550 to 700. The next filling, with just "1", does not narrow it.
    EXPECT_EQ(form->lvOccu->ColumnWidth(1), 700);
    arrOccu = OccuListOf({{"01", "Винт М4", "4", "1"}});
    form->FillingOccu(QString(), 0);
    EXPECT_EQ(form->lvOccu->ColumnWidth(1), 700);

    // The detailed view keeps every row.
    arrOccu = OccuListOf({{"01", "Винт М4", "4", "1"}, {"01", "Винт М4", "4", "1"}});
    Detailed();
    EXPECT_EQ(Column(4), (QStringList{"1", "1"}));
}

TEST_F(SpecOccuListTest, TheNamedRowIsSelectedAndClickedOnce)
{
    // A blank record takes index 0, so "Деталь 1" has index 1, and row number, record index and
    // the number in the name agree in the checks.
    OccuArray records{std::make_shared<clsOccu>()};
    for (int i = 1; i <= 30; ++i) {
        auto occu = std::make_shared<clsOccu>();
        occu->VarNumb = QStringLiteral("01");
        occu->LineNew = QStringLiteral("Деталь %1").arg(i);
        occu->set_Sect(QStringLiteral("3"));
        records.append(occu);
    }
    arrOccu = records;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Twips::SetHeight(form->lvOccu, 1500);
    Detailed();
    struct Case {
        const char* name;
        int lastIndex;
        int selected;
        int shown;
    };
    // An empty or unknown name chooses row 1. The last index scrolls without choosing: with 25 the
    // selection and the click stay on row 1 while row 25 is in view.
    for (const Case c :
         {Case{"", 0, 1, 1}, Case{"нет такой", 0, 1, 1}, Case{"Деталь 20", 0, 20, 20}, Case{"", 25, 1, 25}}) {
        SCOPED_TRACE(c.name);
        // Earlier fillings sent clicks too; starting from an empty record proves exactly one click
        // for this filling.
        clicked.clear();
        form->FillingOccu(QString::fromUtf8(c.name), c.lastIndex);
        QApplication::processEvents();
        EXPECT_EQ(form->lvOccu->SelectedItem(), form->lvOccu->Item(c.selected));
        EXPECT_EQ(clicked, QStringList{QString::number(c.selected)});
        EXPECT_TRUE(Shown(form->lvOccu, form->lvOccu->Item(c.shown)));
    }
    EXPECT_FALSE(Shown(form->lvOccu, form->lvOccu->Item(1)));
}

TEST_F(SpecOccuListTest, AGridRowFindsItsComponentRow)
{
    arrOccu = OccuListOf({
        {"01", "АБВГ.301318.001 Основание", "2", "5"},
        {"01", "АБВГ.301318.002 Корпус", "2", "4"},
        {"01", "абвг.301318.003 корпус", "2", "5"},
    });
    Detailed();
    // Position 5 fits rows 1 and 3, and the name decides for row 3, with letter case ignored.
    // Empty texts match any row, but an empty position finds nothing, even where the name would
    // fit.
    EXPECT_EQ(form->FindOccuListItem(QStringLiteral("5"), QStringLiteral("абвг"), QStringLiteral("КОРПУС")),
              form->lvOccu->Item(3));
    EXPECT_EQ(form->FindOccuListItem(QStringLiteral("4"), QString(), QString()), form->lvOccu->Item(2));
    EXPECT_EQ(form->FindOccuListItem(QStringLiteral("6"), QString(), QString()), nullptr);
    EXPECT_EQ(form->FindOccuListItem(QString(), QString(), QStringLiteral("Основание")), nullptr);
    EXPECT_TRUE(form->updatesEnabled());
}

TEST_F(SpecOccuListTest, ATabWithoutAnExecutionIsReported)
{
    arrOccu = OccuListOf({{"01", "Опора"}});
    // Tab 2 needs row 1 of arrVar and just row 0 is left, so the filling fails on the index. The
    // failure is reported as a message, and the list must have its repainting switched on again
    // afterwards.
    arrVar = Table2D(VarFieldCount, 1);
    Detailed();
    EXPECT_EQ(form->lvOccu->ItemCount(), 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("FillingOccu:\nИндекс вне допустимого диапазона"));
    EXPECT_TRUE(form->lvOccu->updatesEnabled());
}
