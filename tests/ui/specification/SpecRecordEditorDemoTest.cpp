/*
 * Tries the component list and the record editor on the loaded demo project instead of hand-made
 * records. Unchecking a washer must pass from the list's check box through the record's LineNew to
 * grid A and to the count in the status bar, and the test looks at each of these places. The axle
 * is then chosen in that same changed list and must appear in the editor as two lines.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "SpecLoadingFixture.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"

// The demo loaded as "&Загрузить" loads it, its rows' boxes and the record
// editor used as the user uses them. TOVRIN_GRAB names a folder that
// receives the window with the axle's two-line name in the editor.
class SpecRecordEditorDemo : public SpecLoading {
protected:
    // Compares the start of sub-item 2 and returns the first match, or nullptr when no row fits,
    // so the tests assert the result before relying on it.
    ListItem* RowNamed(const QString& sStart) const
    {
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            if (form->lvOccu->Item(i)->SubItem(2).startsWith(sStart))
                return form->lvOccu->Item(i);
        return nullptr;
    }
    int CheckedRows() const
    {
        int nChecked = 0;
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            nChecked += form->lvOccu->Item(i)->Checked() ? 1 : 0;
        return nChecked;
    }
};

TEST_F(SpecRecordEditorDemo, UncheckedWashersLeaveGridAAndTheAxleShowsItsTwoLines)
{
    form->LoadData(false);
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    form->mnuViewOccuCond_Click();
    QApplication::processEvents();

    const QString sWasher = QStringLiteral("Шайба 8.01.019 ГОСТ 11371-78");
    ASSERT_NE(RowNamed(sWasher), nullptr);
    ASSERT_EQ(GridARowsWith(QStringLiteral("8.01.019")), 2);
    // Taken before the click, because the later checks expect exactly one checked row fewer.
    const int nBefore = CheckedRows();
    ClickListCheck(form->lvOccu, RowNamed(sWasher));
    // Execution "01" keeps its two washers under its variable data.
    EXPECT_EQ(GridARowsWith(QStringLiteral("8.01.019")), 1);
    EXPECT_FALSE(RowNamed(sWasher)->Checked());
    EXPECT_EQ(CheckedRows(), nBefore - 1);
    // The panel reads checked rows, then all rows: 10 checked of 12 before the click must give "9
    // / 12".
    EXPECT_EQ(form->sbOccu->Panel(QStringLiteral("rec"))->Text(),
              QStringLiteral("%1 / %2").arg(nBefore - 1).arg(form->lvOccu->ItemCount()));
    // Records start at index 1.
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (arrOccu[i]->LineNew.contains(QStringLiteral("8.01.019"))) {
            // Compares two truths: the leading "—" that keeps a record out must be there for
            // execution "00" and must be absent for any other.
            EXPECT_EQ(arrOccu[i]->LineNew.startsWith(u'—'), arrOccu[i]->VarNumb == u"00") << i;
        }

    ListItem* axle = RowNamed(QStringLiteral("АБВГ.715432.003 Ось"));
    ASSERT_NE(axle, nullptr);
    // The row may lie outside the visible part, so the list scrolls first and the rectangle is
    // measured afterwards.
    form->lvOccu->scrollToItem(axle);
    QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, form->lvOccu->visualItemRect(axle).center());
    EXPECT_EQ(FieldText(form->txtNaim), "АБВГ.715432.003\r\nОсь");
    EXPECT_EQ(form->lblNaim->text(), "&Наименование: 2");
    EXPECT_EQ(form->txtNaim->toolTip(), "2 строки");
    EXPECT_TRUE(form->picLimit[0]->isVisible());
    EXPECT_TRUE(form->picLimit[1]->isVisible());
    EXPECT_TRUE(form->picVarSp->isVisible());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        // QPixmap::save does not create folders, so a missing one fails the test.
        EXPECT_TRUE(form->grab().save(sGrabs + QStringLiteral("/spec-record-editor.png")));
    }
}
