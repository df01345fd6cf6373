/*
 * Works the specification window's tabs and wiring list through widget calls and handlers, then
 * reads back what they left. The fixture puts executions, documents and records straight into
 * shared globals such as arrVar and arrOccu, which the window reads, so a value changed in a test
 * is met by the form's next command. A tab decides which documents the wiring list offers; the
 * choice made there is kept in the tab's Tag, and mbForWiring tells whether the window is in
 * wiring mode. Tests therefore select a tab first, then an item by its index.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "specification/SpecBuildFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/VbColor.h"

namespace {

// Wiring mode paints both the wiring list and the component list in this colour; Off() gives the
// pair expected outside it.
const QColor kTabGrey(224, 224, 224);
// Items for schematics carry this text without the document's designation, so two schematics give
// two equal items. The tests tell them apart by index and by the Tag.
const QString kAtWiring = QStringLiteral("Устанавливают при электромонтаже");

} // namespace

// Executions "00" and "01" of АБВГ.301318.001 with their assemblies, masses
// and configurations; its documents: the assembly drawing and a schematic
// for all, a schematic of "01", a mounting drawing of "02". A window with
// both tabs, the first chosen, its grids set up for variant A.
class SpecTabsFixture : public SpecBuildFixture {
protected:
    // The base goes first so that it cannot overwrite what is set here. arrVar is addressed by
    // field and zero-based execution while tabs count from 1, so column 1 belongs to tab 2: its
    // mass "2,5" is what that tab shows as "2,5 кг".
    void SetUp() override
    {
        SpecBuildFixture::SetUp();
        cfgDocsForWiring.clear();
        SetIsp({"00", "01"}, QStringLiteral("АБВГ.301318.001"));
        const char* asse[] = {"/w/Pr1/АБВГ.301318.001 Блок.SLDASM", "/w/Pr1/АБВГ.301318.001-01 Блок.SLDASM"};
        const char* mass[] = {"1,2", "2,5"};
        const char* config[] = {"По умолчанию", "Исп01"};
        for (int v = 0; v < 2; ++v) {
            arrVar(VarAssePath, v) = QString::fromUtf8(asse[v]);
            arrVar(VarMass, v) = QString::fromUtf8(mass[v]);
            arrVar(VarConfig, v) = QString::fromUtf8(config[v]);
        }
        doku = Table2D(SpecLists::DokuFieldCount, 0);
        // An empty execution makes a document common to all. On tab "01" this leaves three to
        // offer, the common СБ and Э3 and its own Э3, while the МЭ of "02" must stay out.
        const char* rows[][3] = {{"", "00", "СБ"}, {"", "00", "Э3"}, {"01", "01", "Э3"}, {"02", "02", "МЭ"}};
        for (const auto& [isp, suffix, code] : rows)
            doku.AppendRow({"2", QString::fromUtf8(isp), QStringLiteral("АБВГ.301318.001"), QString::fromUtf8(suffix),
                            QString::fromUtf8(code)});
        cfgVariantSpec = QStringLiteral("0");
        form.SpecGridsSetup();
        form.DataEdit();
        form.SetArrDoku(doku);
        form.SetArrKomt(komt);
        form.SetArrNote(note);
        form.tsVars->AddTab(QStringLiteral("-"), QStringLiteral("headsbor"));
        form.tsVars->AddTab(QStringLiteral("01"), QStringLiteral("headsbordis"));
    }

    // Details of both executions, two of "01" installed by its schematic.
    static void AddRecords()
    {
        // The fourth detail gets no mark. The third starts with a dash, which matters when marks
        // move: it loses its mark where the second takes the new one.
        Add({{"3", "АБВГ.711.001 Корпус", "00"},
             {"3", "АБВГ.711.002 Планка", "01"},
             {"3", "—АБВГ.711.003 Скоба", "01"},
             {"3", "АБВГ.711.004 Ось", "01"}});
        Occu("АБВГ.711.001 Корпус").ObozForWiring = QStringLiteral("АБВГ.301318.001 Э3");
        Occu("АБВГ.711.002 Планка").ObozForWiring = QStringLiteral("АБВГ.301318.001-01 Э3");
        Occu("—АБВГ.711.003 Скоба").ObozForWiring = QStringLiteral("АБВГ.301318.001-01 Э3");
    }
    // Element 0 of arrOccu is skipped, so marks[0] belongs to record 1.
    static QStringList Marks()
    {
        QStringList marks;
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            marks << arrOccu[i]->ObozForWiring;
        return marks;
    }
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < form.cboForWiring->count(); ++i)
            items << form.cboForWiring->itemText(i);
        return items;
    }
    // Either "0" for the blank item, or the item's index, two spaces and the document, as in "2
    // АБВГ.301318.001 Э3".
    QString Tag(int tab) const { return form.tsVars->TabTag(tab); }
    // Both colours of the mode: the wiring list's and the component list's.
    std::pair<QColor, QColor> Colours() const { return {BackColor(form.cboForWiring), BackColor(form.lvOccu)}; }
    static std::pair<QColor, QColor> Off() { return {Colors::Color(Colors::vbButtonFace), Qt::white}; }

    frmSpec form;
};

class SpecWiringList : public SpecTabsFixture {};

class SpecTabs : public SpecTabsFixture {};

TEST_F(SpecWiringList, ExecutionOneOffersItsDocumentsAndTheChoiceMovesItsMarks)
{
    form.tsVars->SetSelectedItem(2);
    AddRecords();
    EXPECT_TRUE(form.FillingDocsForWiring(false));
    // The execution's own schematic comes before the common one: index 1 is АБВГ.301318.001-01 Э3
    // and index 2 is АБВГ.301318.001 Э3. The drawing follows under its designation.
    EXPECT_EQ(Items(), QStringList({"", kAtWiring, kAtWiring, "Устанавливают по АБВГ.301318.001 СБ"}));
    EXPECT_EQ(form.cboForWiring->currentIndex(), 0);
    EXPECT_EQ(Tag(2), QStringLiteral("0"));

    form.cboForWiring->setCurrentIndex(1);
    EXPECT_EQ(Tag(2), QStringLiteral("1  АБВГ.301318.001-01 Э3"));
    EXPECT_TRUE(form.mbForWiring);
    EXPECT_EQ(Colours(), std::make_pair(kTabGrey, kTabGrey));
    const QStringList marks{"АБВГ.301318.001 Э3", "АБВГ.301318.001-01 Э3", "АБВГ.301318.001-01 Э3", ""};
    // Records 2 and 3 already carry the chosen document, so this first choice leaves the marks as
    // AddRecords made them.
    EXPECT_EQ(Marks(), marks);

    form.cboForWiring->setCurrentIndex(2);
    EXPECT_EQ(Tag(2), QStringLiteral("2  АБВГ.301318.001 Э3"));
    // Going from item 1 to item 2 touches the records marked with the old document: record 2
    // passes from "-01 Э3" to the common Э3 and the dashed record 3 is cleared. Records 1 and 4
    // did not carry it and stay as they were.
    EXPECT_EQ(Marks(), QStringList({"АБВГ.301318.001 Э3", "АБВГ.301318.001 Э3", "", ""}));

    // The same document again moves nothing.
    Occu("—АБВГ.711.003 Скоба").ObozForWiring = QStringLiteral("АБВГ.301318.001 Э3");
    // Setting the index a combo box already has emits no change, so the handler is called
    // directly.
    form.cboForWiring_Click();
    EXPECT_EQ(Marks(), QStringList({"АБВГ.301318.001 Э3", "АБВГ.301318.001 Э3", "АБВГ.301318.001 Э3", ""}));

    form.cboForWiring->setCurrentIndex(0);
    EXPECT_EQ(Tag(2), QStringLiteral("0"));
    EXPECT_FALSE(form.mbForWiring);
    EXPECT_EQ(Colours(), Off());
    // The blank item resets the Tag, the flag and the colours but keeps the marks, so leaving
    // wiring mode loses no assignment.
    EXPECT_EQ(Marks(), QStringList({"АБВГ.301318.001 Э3", "АБВГ.301318.001 Э3", "АБВГ.301318.001 Э3", ""}));
}

TEST_F(SpecWiringList, ARebuildLeavesAChosenDocumentOrAnEmptyListAlone)
{
    form.tsVars->SetSelectedItem(2);
    form.cboForWiring->setCurrentIndex(1);
    const QStringList items = Items();

    EXPECT_FALSE(form.FillingDocsForWiring(false));
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(form.cboForWiring->currentIndex(), 1);
    EXPECT_TRUE(form.mbForWiring);

    // From the sections window the list is rebuilt whatever is chosen; with
    // no document of the listed codes only the blank item stays.
    cfgDocsForWiring = QStringLiteral("ТБ");
    // The result does not tell whether the list changed: it is false here although four items
    // became one. The Tag and the mode hold on to the earlier choice even with index -1, so
    // finding no document does not end wiring mode.
    EXPECT_FALSE(form.FillingDocsForWiring(true));
    EXPECT_EQ(Items(), QStringList({""}));
    EXPECT_EQ(form.cboForWiring->currentIndex(), -1);
    EXPECT_EQ(Tag(2), QStringLiteral("1  АБВГ.301318.001-01 Э3"));
    EXPECT_TRUE(form.mbForWiring);
    EXPECT_EQ(Colours(), std::make_pair(kTabGrey, kTabGrey));

    cfgDocsForWiring = QStringLiteral("СБ, Э3");
    // With a document to offer again the held choice is dropped: the Tag goes from "1
    // АБВГ.301318.001-01 Э3" back to "0" and the mode ends.
    EXPECT_TRUE(form.FillingDocsForWiring(true));
    EXPECT_EQ(Items(), QStringList({"", "Устанавливают по АБВГ.301318.001 СБ"}));
    EXPECT_EQ(Tag(2), QStringLiteral("0"));
    EXPECT_FALSE(form.mbForWiring);
    EXPECT_EQ(Colours(), Off());
}

TEST_F(SpecWiringList, ChoosingADocumentShowsItsComponentsTickedInTheList)
{
    form.tsVars->SetSelectedItem(2);
    AddRecords();
    form.mnuViewOccuDeta_Click();
    // Three of the four records belong to "01"; the first is of "00" and must not be listed.
    ASSERT_EQ(form.lvOccu->ItemCount(), 3);

    form.cboForWiring->setCurrentIndex(1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    QStringList ticked;
    for (int i = 1; i <= form.lvOccu->ItemCount(); ++i)
        if (form.lvOccu->Item(i)->Checked())
            ticked << form.lvOccu->Item(i)->SubItem(2);
    // Records 2 and 3 both carry this schematic, yet one row is ticked: the dashed record is left
    // out.
    ASSERT_EQ(ticked.size(), 1);
    EXPECT_TRUE(ticked[0].contains(QStringLiteral("Планка"))) << ticked[0].toStdString();
    EXPECT_EQ(form.tsVars->TabImage(2), QStringLiteral("headsborwire"));
    // Table B heads the installed components by the document.
    bool bHead = false;
    // The whole table is searched, so the check does not depend on the row where the heading
    // lands.
    for (qsizetype r = 0; r < form.arrSpB.RowCount(); ++r)
        bHead = bHead || form.arrSpB(r, SpecCol::Oboz) == kAtWiring;
    EXPECT_TRUE(bHead);
}

TEST_F(SpecTabs, ChoosingATabShowsItsAssemblyMarksThePicturesAndRestoresItsChoice)
{
    // Pictures before and after the change of tab: the tab left gains the "dis" ending, the tab
    // entered loses it, and "wire" survives on both.
    const struct {
        const char* image1;
        const char* image2;
        const char* shown1;
        const char* shown2;
    } pictures[] = {
        {"headsbor", "headsbordis", "headsbordis", "headsbor"},
        {"headsborwire", "headsborwiredis", "headsborwiredis", "headsborwire"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.image1);
        form.tsVars->SetSelectedItem(1);
        // Set after tab 1 is chosen, because choosing a tab changes the pictures itself.
        form.tsVars->SetTabImage(1, QString::fromUtf8(p.image1));
        form.tsVars->SetTabImage(2, QString::fromUtf8(p.image2));
        form.tsVars->SetSelectedItem(2);
        EXPECT_EQ(form.picTopAsse->toolTip(), arrVar(VarAssePath, 1));
        EXPECT_EQ(form.lblTopAsseConfig->text(), QStringLiteral("Исп01"));
        EXPECT_EQ(form.lblTopAsseMass->text(), QStringLiteral("2,5 кг"));
        EXPECT_EQ(form.txtTopAsseFileName->text(), QStringLiteral("АБВГ.301318.001-01 Блок.SLDASM"));
        EXPECT_TRUE(form.picTopAsse->Border3D());
        EXPECT_EQ(form.tsVars->TabImage(1), QString::fromUtf8(p.shown1));
        EXPECT_EQ(form.tsVars->TabImage(2), QString::fromUtf8(p.shown2));
    }

    // Coming from a tab in wiring mode the list is not rebuilt: a kept
    // choice comes back, an empty Tag leaves wiring mode.
    form.tsVars->SetSelectedItem(1);
    form.cboForWiring->setCurrentIndex(1);
    // The number alone brings the choice back: "2  X" selects index 2, and the Tag is then
    // rewritten with the real document in place of X.
    form.tsVars->SetTabTag(2, QStringLiteral("2  X"));
    form.tsVars->SetSelectedItem(2);
    EXPECT_EQ(form.cboForWiring->currentIndex(), 2);
    EXPECT_EQ(Tag(2), QStringLiteral("2  АБВГ.301318.001 Э3"));
    EXPECT_TRUE(form.mbForWiring);
    form.tsVars->SetTabTag(1, QString());
    form.tsVars->SetSelectedItem(1);
    EXPECT_EQ(form.cboForWiring->currentIndex(), 0);
    EXPECT_EQ(Tag(1), QStringLiteral("0"));
    EXPECT_FALSE(form.mbForWiring);
    EXPECT_EQ(Colours(), Off());
}

TEST_F(SpecTabs, AnEmptiedListIsRefilledEvenWithoutWiringDocuments)
{
    AddRecords();
    form.SetArrDoku(SpecLists::EmptyDoku());
    form.tsVars->SetSelectedItem(2);
    ASSERT_GT(form.lvOccu->ItemCount(), 0);
    for (int nTab : {2, 1}) {
        SCOPED_TRACE(nTab);
        form.lvOccu->ClearItems();
        // Tab 2 is still selected on the first pass, so its handler is called directly; the second
        // pass reaches tab 1 by a real change of selection.
        if (nTab == form.tsVars->SelectedItem())
            form.tsVars_Click();
        else
            form.tsVars->SetSelectedItem(nTab);
        EXPECT_EQ(Items(), QStringList{""});
        EXPECT_GT(form.lvOccu->ItemCount(), 0);
    }
}

TEST_F(SpecTabs, WithOneTabOnlyTheWiringListIsRebuilt)
{
    form.tsVars->ClearTabs();
    form.tsVars->AddTab(QStringLiteral("-"), QStringLiteral("headsbor"));
    form.tsVars_Click();
    // The single tab stands for "00", so the schematic of "01" is absent. The empty tooltip and
    // mass below show that the assembly's data is not filled in, although arrVar holds it.
    EXPECT_EQ(Items(), QStringList({"", kAtWiring, "Устанавливают по АБВГ.301318.001 СБ"}));
    EXPECT_TRUE(form.picTopAsse->toolTip().isEmpty());
    EXPECT_TRUE(form.lblTopAsseMass->text().isEmpty());
    EXPECT_EQ(form.tsVars->TabImage(1), QStringLiteral("headsbor"));
}

TEST_F(SpecTabs, TheHandOffShowsTheExecutionBeingReadAndChoosesItsTab)
{
    AddRecords();
    form.msFfnAsseDoc = arrVar(VarAssePath, 1);
    form.mnVarIndex = 1;
    // ExecutionHandOff returns a callable, and calling it starts Timer2. The results are read
    // after the timer has stopped, for which the test waits up to 2000 ms; mnVarIndex 1 must lead
    // to tab 2.
    form.ExecutionHandOff()();
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form.Timer2->isActive(); }, 2000));

    EXPECT_EQ(form.txtTopAsseFileName->text(), QStringLiteral("АБВГ.301318.001-01 Блок.SLDASM"));
    EXPECT_EQ(form.picTopAsse->toolTip(), arrVar(VarAssePath, 1));
    EXPECT_EQ(form.tsVars->SelectedItem(), 2);
    EXPECT_EQ(form.tsVars->TabImage(2), QStringLiteral("headsbor"));
    EXPECT_FALSE(form.mbTabByTimer);
    // Neither the component list nor the wiring list was filled meanwhile.
    EXPECT_EQ(form.lvOccu->ItemCount(), 0);
    EXPECT_EQ(form.cboForWiring->count(), 0);
}
