/*
 * Checks how the BOM item list follows the points of the TT and how a click on an item leads back
 * to the points. SetUp opens the demo assembly on tab 5 for each test. The tests type references
 * such as "Поз. 1, 3-4" into a point and compare the whole list at once through Marks, one short
 * string per item. Marks depend both on the point being edited and on the other points, so the
 * steps of a test build on each other and cannot be reordered.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TTWindowFixture.h"
#include "UserTyping.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/VbColor.h"

// The BOM items of the demo assembly drawing beside its TT: two points,
// items 1 to 8.
class frmTTItemsTest : public TTWindowTest {
protected:
    void SetUp() override
    {
        TTWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself before it opens the window.
        if (HasFatalFailure())
            return;
        tt = OpenedOnTheDemo(kDemoDrawing, 5);
    }

    QStringList ItemColumn(int nColumn) const
    {
        QStringList texts;
        for (int i = 1; i <= tt->lvItems->ItemCount(); ++i)
            texts << tt->lvItems->Item(i)->SubItem(nColumn);
        return texts;
    }
    // Per item: its icon, "b" when bold, "s" when selected, "g" when grey.
    QStringList Marks() const
    {
        QStringList marks;
        for (int i = 1; i <= tt->lvItems->ItemCount(); ++i) {
            const ListItem* row = tt->lvItems->Item(i);
            // The parts are appended in a fixed order, each with a leading space. An item without
            // an icon therefore starts with a space: " g" is plain grey, " s g" selected and grey,
            // "spec b s" has the icon and is bold and selected.
            QString s = row->SmallIcon();
            if (row->Bold())
                s += QStringLiteral(" b");
            if (row->Selected())
                s += QStringLiteral(" s");
            if (row->ForeColor() == Colors::Color(Colors::vbGrayText))
                s += QStringLiteral(" g");
            marks << s;
        }
        return marks;
    }
    // The point opened by a click, the caret at its end and the text typed.
    void PointTyped(int nPoint, const QString& sTyped)
    {
        // The click opens the point in the edit field, and only then can the caret be set behind
        // its text. With an empty string the point is just opened and its text stays as it was.
        ClickListRow(tt->lvPointsTT, tt->lvPointsTT->Item(nPoint));
        tt->txtPoint->setFocus();
        tt->txtPoint->SetSelStart(int(tt->txtPoint->toPlainText().size()));
        TypeText(sTyped);
        QApplication::processEvents();
    }
    QStringList SelectedPoints() const
    {
        QStringList points;
        for (int i = 1; i <= tt->lvPointsTT->ItemCount(); ++i)
            if (tt->lvPointsTT->Item(i)->Selected())
                points << QString::number(i);
        return points;
    }

    frmTT* tt = nullptr;
    // Exists before SetUp runs, since members are constructed first, so it is already there while
    // the window opens.
    RecordingMessageSink sink;
};

TEST_F(frmTTItemsTest, ItemsAreMarkedByThePointsAndTheEditedPointAndAClickSelectsThePointsReferring)
{
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 2);
    EXPECT_EQ(ItemColumn(0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(ItemColumn(1).at(0), QStringLiteral("АБВГ.741124.002 Основание Основание"));
    EXPECT_EQ(ItemColumn(2).at(6), QStringLiteral("4"));
    EXPECT_EQ(ItemColumn(3).at(6), QStringLiteral("00007"));
    EXPECT_EQ(tt->lvItems->ColumnCaption(0), QStringLiteral("Поз."));
    EXPECT_EQ(tt->lvItems->ColumnCaption(1), QStringLiteral("Обозначение"));
    EXPECT_EQ(tt->lvItems->ColumnCaption(2), QStringLiteral("Кол."));
    EXPECT_EQ(Marks(), QStringList(8, QStringLiteral(" g")));

    // Point 1 refers to 1, 3 and 4; while a new point 2 is edited they are
    // its neighbour's items.
    PointTyped(1, QStringLiteral(" Поз. 1, 3-4"));
    // The range 3-4 counts as both of its ends, and the last item referred to, 4, is the selected
    // one. Items no point refers to stay grey.
    EXPECT_EQ(Marks(), (QStringList{"spec b", " g", "spec b", "spec b s", " g", " g", " g", " g"}));
    // QApplication::focusWidget is null while no window of the program is active, so the window is
    // activated before the focus is checked.
    tt->activateWindow();
    tt->mnuTextAddEmpty->trigger();
    ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
    SelectAllText();
    QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
    TypeText(QStringLiteral("   Маркировать"));
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 3);
    // The edited point has no reference yet, so the items of point 1 lose bold, selection and
    // "spec" and carry "point" instead. The caption has no number, as no item is bold.
    EXPECT_EQ(Marks(), (QStringList{"point", " g", "point", "point", " g", " g", " g", " g"}));
    EXPECT_EQ(tt->lvItems->ColumnCaption(1), QStringLiteral("Обозначение"));

    // Point 2 made to refer to item 2.
    TypeText(QStringLiteral(" Поз. 2"));
    EXPECT_EQ(Marks(), (QStringList{"point", "spec b s", "point", "point", " g", " g", " g", " g"}));
    // Once the edited point has an item, the first caption gives way to the icon, and the second
    // gains a number that agrees with the one bold row.
    EXPECT_EQ(tt->lvItems->ColumnCaption(0), QString());
    EXPECT_EQ(tt->lvItems->ColumnIcon(0), QStringLiteral("spec"));
    EXPECT_EQ(tt->lvItems->ColumnCaption(1), QStringLiteral("Обозначение     (1)"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-items.png"));

    // Item 3, referred to by both points: both selected, the second opened.
    TypeText(QStringLiteral(", 3"));
    // Point 1 is opened again without a change, so that point 2 in the edit field afterwards can
    // only come from the click on the item.
    PointTyped(1, QString());
    ClickListRow(tt->lvItems, tt->lvItems->Item(3));
    EXPECT_EQ(SelectedPoints(), (QStringList{"1", "2"}));
    EXPECT_TRUE(FieldText(tt->txtPoint).endsWith(QStringLiteral("Поз. 2, 3")));
    // Point 2 is now the open one, with items 2 and 3. Item 3 belongs to both points, and the mark
    // of the open point wins over "point"; items 1 and 4 belong to point 1 alone.
    EXPECT_EQ(Marks(), (QStringList{"point", "spec b", "spec b s", "point", " g", " g", " g", " g"}));
    EXPECT_EQ(tt->lvItems->ColumnCaption(1), QStringLiteral("Обозначение     (2)"));

    // Item 5, referred to by none: no point selected, no bold and no "spec".
    ClickListRow(tt->lvItems, tt->lvItems->Item(5));
    EXPECT_TRUE(SelectedPoints().isEmpty());
    // With no point open, items 1 to 4 are all marked as referred to by some point. Item 5 is
    // selected by the click but stays grey.
    EXPECT_EQ(Marks(), (QStringList{"point", "point", "point", "point", " s g", " g", " g", " g"}));
    EXPECT_EQ(tt->lvItems->ColumnCaption(0), QStringLiteral("Поз."));
    EXPECT_EQ(tt->lvItems->ColumnIcon(1), QString());
    EXPECT_EQ(tt->lvItems->ColumnCaption(1), QStringLiteral("Обозначение"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(frmTTItemsTest, TheBomIsReadByTheLoadAndTheRefreshOnlyAndAnItemWrittenWithANoughtIsNeverMarked)
{
    Table2D bom(4, 1);
    bom.AppendRow({QString(), QStringLiteral("05"), QStringLiteral("Винт"), QStringLiteral("2")});
    bom.AppendRow({QString(), QStringLiteral("5"), QStringLiteral("Гайка"), QStringLiteral("1")});
    // The table is put straight into the window, behind the drawing's back. If typing read the BOM
    // again, the eight demo items would return and the next check would fail.
    tt->arrBOM = bom;
    PointTyped(1, QStringLiteral(" Поз. 5"));
    EXPECT_EQ(ItemColumn(0), (QStringList{"05", "5"}));
    // The position is compared as text, not as a number: "Поз. 5" marks the item "5", while "05"
    // stays grey.
    EXPECT_EQ(Marks(), (QStringList{" g", "spec b s"}));

    // The refresh does read the drawing again, so the two rows put in by hand give way to the
    // eight items.
    tt->mnuViewRefresh->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ItemColumn(0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
}
