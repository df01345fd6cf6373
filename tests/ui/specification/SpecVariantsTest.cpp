/*
 * Checks the component menu's variant and blank commands on records built by hand instead of
 * loaded. List creates the records and tabs, the test or Bushings then links them by path, and
 * Refill has to come after that so the window shows the finished state. Commands are given as a
 * user gives them, by clicking a row and then using a key or the menu, and the outcome is read
 * from arrOccu, the component list and the grid. Named finds records and Row finds list rows.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "RecordEditingFixture.h"
#include "UserTyping.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/TabStrip.h"

namespace {

// These paths serve both as a record's file and as the link to it: a component's SubstitutePath
// and its variant's DetachablePath each hold the other's path.
const QString kBush = QStringLiteral("/КР-12/АБВГ.713161.004 Втулка.SLDPRT");
const QString kBronze = QStringLiteral("/КР-12/АБВГ.713161.014 Втулка бронзовая.SLDPRT");
// Takes the place of a path in records marked ThisVirtComp. The bar appends its name, which gives
// it a path of its own for ZagotPath to point at.
const QString kVirtual = QStringLiteral("[ В и р т у а л ь н ы й   к о м п о н е н т ]");

struct Rec {
    const char* var;
    const char* sect;
    const char* line;
    QString file;
};

} // namespace

// Records of executions "00" and "01" made as a load leaves them, the
// component menu's commands on the rows the user clicks.
class SpecVariants : public RecordEditing {
protected:
    // Appends to arrOccu without filling the window, so the caller can still set links and flags
    // before Refill. Tab "00" is the one selected.
    void List(const std::vector<Rec>& recs)
    {
        SetIsp({"00", "01"});
        form->tsVars->ClearTabs();
        form->tsVars->AddTab(QStringLiteral("00"));
        form->tsVars->AddTab(QStringLiteral("01"));
        form->tsVars->SetSelectedItem(1);
        for (const Rec& r : recs) {
            auto occu = std::make_shared<clsOccu>();
            occu->VarNumb = QString::fromUtf8(r.var);
            occu->set_Sect(QString::fromUtf8(r.sect));
            occu->LineNew = QString::fromUtf8(r.line);
            // Records with the same line and execution get the same name, which is why Named
            // returns a list.
            occu->CompName = occu->LineNew + u'#' + occu->VarNumb;
            occu->FullFileName = r.file;
            // The part after the last slash: "/КР-12/Основание.SLDPRT" gives "Основание.SLDPRT".
            // Text without a slash, such as kVirtual, is kept whole.
            occu->Filename = r.file.section(u'/', -1);
            occu->Pieces = QStringLiteral("1");
            arrOccu.append(occu);
        }
    }
    // The bushing of both executions with the bronze bushing as its
    // variant; in "00" the variant is made from a bar.
    void Bushings()
    {
        List({{"00", "3", "АБВГ.713161.004 Втулка", kBush},
              {"00", "3", "АБВГ.713161.004 Втулка", kBush},
              {"00", "3", "АБВГ.713161.014 Втулка бронзовая", kBronze},
              {"00", "5", "Пруток БрАЖ9-4", kVirtual + QStringLiteral("Пруток")},
              {"00", "3", "АБВГ.741124.002 Основание", QStringLiteral("/КР-12/Основание.SLDPRT")},
              {"01", "3", "АБВГ.713161.004 Втулка", kBush},
              {"01", "3", "АБВГ.713161.014 Втулка бронзовая", kBronze}});
        // The name with "#00" matches two records, and both must be linked, as the bushing occurs
        // twice in that execution.
        for (const char* name : {"АБВГ.713161.004 Втулка#00", "АБВГ.713161.004 Втулка#01"})
            for (clsOccu* bush : Named(name)) {
                bush->ThisDetachable = true;
                bush->SubstitutePath = kBronze;
            }
        for (const char* name :
             {"АБВГ.713161.014 Втулка бронзовая#00", "АБВГ.713161.014 Втулка бронзовая#01", "Пруток БрАЖ9-4#00"})
            for (clsOccu* variant : Named(name)) {
                variant->ThisSubstitute = true;
                variant->DetachablePath = kBush;
            }
        // ZagotPath equals the bar's FullFileName, which ties the blank to the variant. The
        // variant of "01" gets no such link.
        Named("АБВГ.713161.014 Втулка бронзовая#00")[0]->ZagotPath = kVirtual + QStringLiteral("Пруток");
        Named("Пруток БрАЖ9-4#00")[0]->ThisVirtComp = true;
        Refill();
    }
    // The pointers belong to arrOccu, so after a command that removes records the tests call this
    // again instead of keeping old results.
    static QList<clsOccu*> Named(const char* name)
    {
        QList<clsOccu*> found;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            if (arrOccu[k] && arrOccu[k]->CompName == QString::fromUtf8(name))
                found << arrOccu[k].get();
        return found;
    }
    // The first row that starts with the text, or null with a failure recorded, which does not
    // stop the test by itself.
    ListItem* Row(const QString& sStart) const
    {
        for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
            if (form->lvOccu->Item(n)->SubItem(2).startsWith(sStart))
                return form->lvOccu->Item(n);
        ADD_FAILURE() << sStart.toStdString();
        return nullptr;
    }
    QString Chosen() const
    {
        const ListItem* item = form->lvOccu->SelectedItem();
        return item ? item->SubItem(2) : QString();
    }
};

TEST_F(SpecVariants, RemovedOnItsOwnRowTheVariantAndItsBlankLeaveTheExecution)
{
    Bushings();
    const qsizetype nBefore = arrOccu.size();
    ClickListRow(form->lvOccu, Row(QStringLiteral("АБВГ.713161.014 Втулка бронзовая")));
    ASSERT_TRUE(form->mnuSubstituteDel->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_Delete, Qt::ShiftModifier);

    // The variant and the bar it is made from go together, hence two records fewer.
    ASSERT_EQ(arrOccu.size(), nBefore - 2);
    // The array must be closed up after the removal: a null left in place of a removed record
    // fails here, element 0 included.
    for (const auto& occu : arrOccu)
        ASSERT_TRUE(occu);
    EXPECT_TRUE(Named("АБВГ.713161.014 Втулка бронзовая#00").isEmpty());
    EXPECT_TRUE(Named("Пруток БрАЖ9-4#00").isEmpty());
    // Both bushing records of "00" lose the flag and the path, while those of "01" below keep
    // theirs although the files are the same.
    for (const clsOccu* bush : Named("АБВГ.713161.004 Втулка#00")) {
        EXPECT_FALSE(bush->ThisDetachable);
        EXPECT_TRUE(bush->SubstitutePath.isEmpty());
    }
    EXPECT_TRUE(Named("АБВГ.713161.004 Втулка#01")[0]->ThisDetachable);
    EXPECT_EQ(Named("АБВГ.713161.014 Втулка бронзовая#01").size(), 1);
    // The two bushing records and the base are what remains of "00".
    EXPECT_EQ(form->lvOccu->ItemCount(), 3);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecVariants, TheLastRowRemovedChoosesTheRowAsManyPlacesEarlier)
{
    List({{"00", "3", "АБВГ.713161.004 Втулка", kBush},
          {"00", "3", "АБВГ.741124.002 Основание", QStringLiteral("/КР-12/Основание.SLDPRT")},
          {"00", "3", "АБВГ.758421.001 Кольцо", QStringLiteral("/КР-12/Кольцо.SLDPRT")}});
    Named("АБВГ.713161.004 Втулка#00")[0]->ThisDetachable = true;
    Named("АБВГ.713161.004 Втулка#00")[0]->SubstitutePath = QStringLiteral("/КР-12/Кольцо.SLDPRT");
    Named("АБВГ.758421.001 Кольцо#00")[0]->ThisSubstitute = true;
    Named("АБВГ.758421.001 Кольцо#00")[0]->DetachablePath = kBush;
    Refill();
    ListItem* ring = Row(QStringLiteral("АБВГ.758421.001 Кольцо"));
    // The case needs the removed row to be the last, here 3 of 3; otherwise another row would move
    // into its place.
    ASSERT_EQ(ring->Index(), form->lvOccu->ItemCount());
    // The text is copied before the removal, since the list's items may not survive it. Row 2 is
    // the one expected to be chosen afterwards.
    const QString sEarlier = form->lvOccu->Item(ring->Index() - 1)->SubItem(2);
    ClickListRow(form->lvOccu, ring);
    QTest::keyClick(form.get(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(form->lvOccu->ItemCount(), 2);
    EXPECT_EQ(Chosen(), sEarlier);
}

TEST_F(SpecVariants, AVirtualComponentBecomesTheBlankOfTheDetailsTyped)
{
    const QString sAxle = QStringLiteral("/КР-12/АБВГ.715432.003 Ось.SLDPRT");
    List({{"00", "2", "АБВГ.303651.005 Опора", QStringLiteral("/КР-12/Опора.SLDASM")},
          {"00", "3", "АБВГ.715432.003 Ось", sAxle},
          {"00", "5", "—Поковка 40х60 {П1} [по чертежу]:1", kVirtual}});
    // The reference is used again after the command, so the record has to be changed in place and
    // not replaced.
    clsOccu& forging = *Named("—Поковка 40х60 {П1} [по чертежу]:1#00")[0];
    forging.ThisVirtComp = true;
    forging.Filename = kVirtual;
    Refill();
    // Item numbers are read after Refill and not written into the test, so the typed text follows
    // whatever numbering the window gives.
    const QString sAxleItem = Named("АБВГ.715432.003 Ось#00")[0]->CompPozi;
    const QString sUnitItem = Named("АБВГ.303651.005 Опора#00")[0]->CompPozi;
    ASSERT_FALSE(sAxleItem.isEmpty());
    ClickListRow(form->lvOccu, Row(QStringLiteral("Поковка 40х60")));
    ASSERT_TRUE(form->mnuOccuZagotDlya->isVisible());

    QStringList asked;
    {
        // Answers the input box while trigger() is waiting for it. The block ends the answering
        // before the results are checked.
        InputBoxAnswering answering([&](QInputDialog& box) {
            asked << box.windowTitle() << box.labelText() << box.textValue();
            box.show();
            auto* field = box.findChild<QLineEdit*>();
            field->setFocus();
            // If the axle were item 2 and the unit item 1, this would type " 02, 1": a leading
            // space and zero must be accepted, and a number that is not a detail's is included on
            // purpose.
            TypeText(field, QStringLiteral(" 0") + sAxleItem + QStringLiteral(", ") + sUnitItem);
            QTest::mouseClick(box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return box.result();
        });
        form->mnuOccuZagotDlya->trigger();
    }
    EXPECT_EQ(asked, (QStringList{"Ввод номеров позиций деталей",
                                  "Введите через запятую\nномера позиций деталей, для которых\n\"Поковка 40х60\"\n"
                                  "является заготовкой",
                                  ""}));
    // The leading dash and "{П1}" are gone, the note with the axle's designation stands before the
    // bracket, and "[по чертежу]:1" is kept.
    EXPECT_EQ(forging.LineNew, QStringLiteral("Поковка 40х60 (Заготовка для АБВГ.715432.003) [по чертежу]:1"));
    EXPECT_TRUE(forging.ThisZagot);
    // The axle alone is taken; the unit, of section "2", is passed over although its number was
    // typed.
    EXPECT_EQ(forging.FinishedPaths(), QStringList{sAxle});
    EXPECT_TRUE(Chosen().startsWith(QStringLiteral("Поковка 40х60 (Заготовка для АБВГ.715432.003)")))
        << Chosen().toStdString();
    EXPECT_TRUE(form->mnuOccuZagotDlya->isChecked());
    const FlexGrid* grid = form->fgSpec[0];
    // Stays -1 when no row matches, which the assertion after the loop catches. Row 0 is left out
    // of the search.
    int nRow = -1;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, SpecCol::Naim).startsWith(QStringLiteral("Поковка 40х60")))
            nRow = r;
    ASSERT_GT(nRow, 0);
    EXPECT_EQ(grid->TextMatrix(nRow, SpecCol::Pozi), QStringLiteral("-"));
}
