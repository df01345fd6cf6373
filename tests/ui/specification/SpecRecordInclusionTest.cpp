/*
 * Clicks check boxes in the component list and follows each click into the records of arrOccu, the
 * repainted rows and the "rec" panel of the status bar. The tests add records, call Refill to
 * build the list, then look rows up by name again for every click and check. Outside wiring mode
 * an unchecked box puts a leading "—" on the record's line. In wiring mode the same box writes the
 * chosen document's designation into the record and leaves its line alone. A detail's box also
 * reaches the blank linked to it.
 */
#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "RecordEditingFixture.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

// The component list's check boxes as the user clicks them.
class SpecRecordInclusion : public RecordEditing {
protected:
    // The nth row (from 1) whose name is sNaim.
    ListItem* Row(const QString& sNaim, int nth = 1) const
    {
        // Rows count from 1. The name is tested before --nth, so rows with other names do not use
        // up the count: with nth = 2 the first match brings it to 1 and the second to 0.
        for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
            if (form->lvOccu->Item(n)->SubItem(2) == sNaim && --nth == 0)
                return form->lvOccu->Item(n);
        // ADD_FAILURE does not end the test; the caller goes on with a null row.
        ADD_FAILURE() << sNaim.toStdString();
        return nullptr;
    }
    // The first row named sNaim whose box is checked.
    ListItem* CheckedRow(const QString& sNaim) const
    {
        // The state is read at the time of the call, so repeated calls with a click between them
        // walk through the rows still checked.
        for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
            if (form->lvOccu->Item(n)->SubItem(2) == sNaim && form->lvOccu->Item(n)->Checked())
                return form->lvOccu->Item(n);
        ADD_FAILURE() << sNaim.toStdString();
        return nullptr;
    }
    // A name with no rows gives 0 without a failure, the same answer as when its rows are all
    // checked.
    int UncheckedRows(const QString& sNaim) const
    {
        int nRows = 0;
        for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
            if (form->lvOccu->Item(n)->SubItem(2) == sNaim && !form->lvOccu->Item(n)->Checked())
                ++nRows;
        return nRows;
    }
    // The lines of the records, in their order now.
    static QStringList Lines()
    {
        // Records start at index 1; slot 0 is not one of the added records.
        QStringList lines;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            lines << arrOccu[k]->LineNew;
        return lines;
    }
    // Matches CompName, which keeps its text when a click adds or removes the dash in LineNew. A
    // record added as "—Жгут" therefore has to be asked for with its dash. Of several records with
    // one name the first is returned.
    static clsOccu& Named(const QString& sLine)
    {
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            if (arrOccu[k]->CompName == sLine)
                return *arrOccu[k];
        // A reference has to be returned even when nothing matches, so slot 0 stands in after the
        // failure is recorded.
        ADD_FAILURE() << sLine.toStdString();
        return *arrOccu[0];
    }
    QString Rec() const { return form->sbOccu->Panel(QStringLiteral("rec"))->Text(); }
};

TEST_F(SpecRecordInclusion, ACompactRowLeavesOutEveryIdenticalRecordADetailedRowOnlyItsOwn)
{
    // Five records make three compact rows, because the washers share one, and five detailed rows.
    // The glue in section 9 starts unchecked.
    Add({{"4", "Шайба 6"}, {"4", "Шайба 6"}, {"4", "Шайба 6"}, {"4", "Гайка М6"}, {"9", "Клей"}});
    form->mnuViewOccuCond_Click();
    Refill();
    ASSERT_EQ(form->lvOccu->ItemCount(), 3);
    // Counts signals per click, so a box that is set back by the handler must not announce itself
    // a second time.
    QSignalSpy runs(form->lvOccu, &ListView::ItemCheck);

    ClickListCheck(form->lvOccu, Row(QStringLiteral("Шайба 6")));
    EXPECT_EQ(runs.count(), 1);
    EXPECT_EQ(Lines().count(QStringLiteral("—Шайба 6")), 3);
    EXPECT_FALSE(Row(QStringLiteral("Шайба 6"))->Checked());
    // Checked rows over listed rows: the nut is left checked, the washers and the glue are not.
    EXPECT_EQ(Rec(), "1 / 3");

    // Puts the three washers back, so that the detailed view starts with them included.
    ClickListCheck(form->lvOccu, Row(QStringLiteral("Шайба 6")));
    form->mnuViewOccuDeta_Click();
    ASSERT_EQ(form->lvOccu->ItemCount(), 5);
    ClickListCheck(form->lvOccu, Row(QStringLiteral("Шайба 6"), 2));
    EXPECT_EQ(Lines().count(QStringLiteral("—Шайба 6")), 1);
    EXPECT_EQ(Lines().count(QStringLiteral("Шайба 6")), 2);
    EXPECT_EQ(UncheckedRows(QStringLiteral("Шайба 6")), 1);
    // Two washers and the nut remain checked out of five rows.
    EXPECT_EQ(Rec(), "3 / 5");
    ClickListCheck(form->lvOccu, Row(QStringLiteral("Гайка М6")));
    EXPECT_EQ(Rec(), "2 / 5");

    // A record outside every section stays unchecked, in one run.
    runs.clear();
    const QStringList before = Lines();
    ClickListCheck(form->lvOccu, Row(QStringLiteral("Клей")));
    EXPECT_EQ(runs.count(), 1);
    EXPECT_FALSE(Row(QStringLiteral("Клей"))->Checked());
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordInclusion, ABlankFollowsItsDetailAndItsOwnBoxStaysAsItWas)
{
    Add({{"3", "Ось"}, {"3", "Ось"}, {"3", "Ось"}, {"6", "Круг 20", "00", "3"}});
    // Details and blanks are linked by model path, so each record needs one. The three identical
    // details end up with the same path.
    for (qsizetype k = 1; k <= 4; ++k) {
        arrOccu[k]->Filename = arrOccu[k]->LineNew + QStringLiteral(".SLDPRT");
        arrOccu[k]->FullFileName = QStringLiteral("/w/") + arrOccu[k]->Filename;
    }
    // Has to follow the loop above, which sets the path copied here.
    for (qsizetype k = 1; k <= 3; ++k)
        arrOccu[k]->ZagotPath = arrOccu[4]->FullFileName;
    arrOccu[4]->ThisZagot = true;
    Refill();
    QSignalSpy runs(form->lvOccu, &ListView::ItemCheck);

    ClickListCheck(form->lvOccu, Row(QStringLiteral("Ось"), 3));
    EXPECT_EQ(UncheckedRows(QStringLiteral("Ось")), 1);
    // Pieces follows the number of included details: 3 details less 1 gives 2. At 0 the blank's
    // own line gets the dash.
    EXPECT_EQ(Named(QStringLiteral("Круг 20")).Pieces, "2");
    EXPECT_EQ(Named(QStringLiteral("Круг 20")).LineNew, "Круг 20");
    EXPECT_EQ(Row(QStringLiteral("Круг 20"))->SubItem(4), "2");
    ClickListCheck(form->lvOccu, CheckedRow(QStringLiteral("Ось")));
    ClickListCheck(form->lvOccu, CheckedRow(QStringLiteral("Ось")));
    EXPECT_EQ(UncheckedRows(QStringLiteral("Ось")), 3);
    EXPECT_EQ(Named(QStringLiteral("Круг 20")).Pieces, "0");
    EXPECT_EQ(Named(QStringLiteral("Круг 20")).LineNew, "—Круг 20");
    EXPECT_FALSE(Row(QStringLiteral("Круг 20"))->Checked());

    // The blank's own box goes back to what its detail made it.
    runs.clear();
    ClickListCheck(form->lvOccu, Row(QStringLiteral("Круг 20")));
    EXPECT_EQ(runs.count(), 1);
    EXPECT_FALSE(Row(QStringLiteral("Круг 20"))->Checked());
    EXPECT_EQ(Named(QStringLiteral("Круг 20")).LineNew, "—Круг 20");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordInclusion, AtWiringTheBoxMarksWhatTheDocumentInstalls)
{
    Add({{"5", "—Жгут"}, {"5", "Провод МГШВ"}, {"5", "Кабель"}});
    // The designation and the last field join into "АБВГ.468.001 Э3", the text expected below in
    // the tab and in ObozForWiring.
    doku.AppendRow({"2", "", "АБВГ.468.001", "00", "Э3"});
    form->SetArrDoku(doku);
    Refill();
    // The schematic chosen in the wiring list.
    ASSERT_TRUE(form->FillingDocsForWiring(true));
    form->cboForWiring->setFocus();
    QTest::keyClick(form->cboForWiring, Qt::Key_Down);
    ASSERT_TRUE(form->mbForWiring);
    EXPECT_EQ(form->tsVars->TabTag(1), "1  АБВГ.468.001 Э3");

    ClickListCheck(form->lvOccu, Row(QStringLiteral("Жгут")));
    EXPECT_FALSE(Row(QStringLiteral("Жгут"))->Checked());
    // A record already excluded from the specification cannot be marked for wiring.
    EXPECT_EQ(Named(QStringLiteral("—Жгут")).ObozForWiring, "");

    ClickListCheck(form->lvOccu, Row(QStringLiteral("Провод МГШВ")));
    EXPECT_EQ(Named(QStringLiteral("Провод МГШВ")).ObozForWiring, "АБВГ.468.001 Э3");
    EXPECT_EQ(Named(QStringLiteral("Провод МГШВ")).LineNew, "Провод МГШВ");
    EXPECT_TRUE(Row(QStringLiteral("Провод МГШВ"))->Checked());
    EXPECT_EQ(Row(QStringLiteral("Провод МГШВ"))->Text(), "Э");
    // In this mode the panel counts marked rows: the cable is in the specification, yet its box is
    // unchecked.
    EXPECT_EQ(Rec(), "1 / 3");

    // A second click on the same row takes the mark away again.
    ClickListCheck(form->lvOccu, Row(QStringLiteral("Провод МГШВ")));
    EXPECT_EQ(Named(QStringLiteral("Провод МГШВ")).ObozForWiring, "");
    EXPECT_FALSE(Row(QStringLiteral("Провод МГШВ"))->Checked());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
