/*
 * Applies changes in the settings window while a specification window is loaded and reads the
 * result back from that window and the cfg globals. The fixture loads the specification window
 * through the Forms registry; a test then opens the settings on a page, works the controls and
 * clicks Apply. List rebuilds are counted as modelReset signals, so tests that fill the list do it
 * before creating the spy, which keeps the filling out of the count.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "LoadedForms.h"
#include "QtPrinters.h"
#include "app/Globals.h"
#include "attributes/AttrCatalog.h"
#include "specification/OccuTestHelpers.h"
#include "ui/settings/frmOptions.h"
#include "ui/specification/SpecWindowFixture.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"

// The settings window applied while a specification window of three
// details is loaded; that window read back.
class OptionsApplySpecWindowTest : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        Add({{"3", "АБВГ.711.002 Ось"}, {"3", "АБВГ.711.001 Корпус"}, {"3", "АБВГ.711.003 Втулка"}});
        // Registered before the Load below, so that the window made under this name has gone
        // through the fixture's SetUpWindow.
        Forms::Register(QStringLiteral("frmSpec"), [this] {
            auto* form = new frmSpec;
            SetUpWindow(*form);
            return form;
        });
        spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        ASSERT_TRUE(spec);
    }
    void TearDown() override
    {
        // The settings window is destroyed first, while the specification window it was applied to
        // is still loaded.
        options.reset();
        UnloadForms();
        SpecWindowFixture::TearDown();
    }
    // The settings window open on the page «Сп».
    frmOptions* OpenOnSpecPage() { return OpenOnPage(3); }
    // nTab counts from 1 and tabRect from 0, so page 3 clicks tabRect(2). The fixture keeps
    // ownership: the returned pointer lasts until the next call or TearDown.
    frmOptions* OpenOnPage(int nTab)
    {
        Commun::AttrCatalogInit();
        options = std::make_unique<frmOptions>();
        options->Form_Load();
        options->show();
        TabStrip* tabs = options->tsOptions;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(nTab - 1).center());
        return options.get();
    }
    void Fill() { spec->FillingSpecAndOccu(true, QString(), false, true, 0); }
    // Empty when no row is selected, so a lost selection compares unequal to any real line.
    QString SelectedLine() const
    {
        const ListItem* item = spec->lvOccu->SelectedItem();
        return item ? item->SubItem(2) : QString();
    }
    // The list's row whose specification line holds sPart.
    ListItem* RowOf(const QString& sPart) const
    {
        // List items are numbered from 1 to ItemCount inclusive.
        for (int i = 1; i <= spec->lvOccu->ItemCount(); ++i)
            if (spec->lvOccu->Item(i)->SubItem(2).contains(sPart))
                return spec->lvOccu->Item(i);
        return nullptr;
    }

    frmSpec* spec = nullptr;
    std::unique_ptr<frmOptions> options;
};

TEST_F(OptionsApplySpecWindowTest, RecognitionLineAndOneRebuildKeepingTheSelectionOnlyWhenOff)
{
    Fill();
    ASSERT_EQ(spec->lvOccu->ItemCount(), 3);
    ListItem* row = RowOf(QStringLiteral("Втулка"));
    ASSERT_TRUE(row);
    spec->lvOccu->SetSelectedItem(row);
    const QString sSelected = SelectedLine();
    // The clicks on the box only toggle it, so the first one means "off" only if recognition
    // starts on.
    ASSERT_TRUE(cfgObozRecognition);

    frmOptions* w = OpenOnSpecPage();
    QSignalSpy rebuilds(spec->lvOccu->model(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(w->chkBox[8], Qt::LeftButton);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(spec->txtObozRecog->text(), "Распознавание обозначений — ОТКЛЮЧЕНО");
    EXPECT_EQ(ForeColor(spec->txtObozRecog), QColor(192, 0, 0));
    EXPECT_GT(spec->txtObozRecog->width(),
              spec->txtObozRecog->fontMetrics().horizontalAdvance(spec->txtObozRecog->text()))
        << "the longer text whole";
    // The count is cumulative: 1 after switching off, 2 after switching on again.
    EXPECT_EQ(rebuilds.count(), 1);
    EXPECT_EQ(SelectedLine(), sSelected);

    QTest::mouseClick(w->chkBox[8], Qt::LeftButton);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(spec->txtObozRecog->text(), "Распознавание обозначений — ВКЛЮЧЕНО");
    EXPECT_EQ(ForeColor(spec->txtObozRecog), QColor(0, 128, 0));
    EXPECT_EQ(rebuilds.count(), 2);
    // sSelected contains «Втулка», so this holds both when another row is selected and when none
    // is.
    EXPECT_NE(SelectedLine(), sSelected);
}

TEST_F(OptionsApplySpecWindowTest, EachUnitAndPlacementBoxRebuildsOnItsOwn)
{
    Fill();
    frmOptions* w = OpenOnSpecPage();
    QSignalSpy rebuilds(spec->lvOccu->model(), &QAbstractItemModel::modelReset);
    for (int i : {13, 26, 23})
        QTest::mouseClick(w->chkBox[std::size_t(i)], Qt::LeftButton);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    // Three boxes under a single Apply give three resets: the rebuilds are not merged into one.
    EXPECT_EQ(rebuilds.count(), 3);
    EXPECT_FALSE(cfgSpecLenInMeters);
    EXPECT_TRUE(cfgSpecWeightInKg);
    EXPECT_TRUE(cfgRaisUnderHead);
}

TEST_F(OptionsApplySpecWindowTest, AnEmptyListChangesTheLineOnly)
{
    // Fill is not called here, so the list has no rows to rebuild, yet the recognition line must
    // still change.
    frmOptions* w = OpenOnSpecPage();
    QSignalSpy rebuilds(spec->lvOccu->model(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(w->chkBox[8], Qt::LeftButton);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(spec->txtObozRecog->text(), "Распознавание обозначений — ОТКЛЮЧЕНО");
    EXPECT_EQ(rebuilds.count(), 0);
    EXPECT_EQ(spec->lvOccu->ItemCount(), 0);
}

TEST_F(OptionsApplySpecWindowTest, ProjectIndexNameCaptionsTheCodesBox)
{
    frmOptions* w = OpenOnPage(1);
    w->cboProjIndexName->setFocus();
    QTest::keyClick(w->cboProjIndexName, Qt::Key_Down);
    // One Down key moves one entry on, so the checks below depend on «Шифр» following the initial
    // entry.
    ASSERT_EQ(w->cboProjIndexName->currentText(), "Шифр");
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(cfgProjIndexName, "Шифр");
    // The caption uses the plural of the chosen name, «Шифр» giving «Шифры», and the tooltip has
    // it in lower case.
    EXPECT_EQ(spec->chkCodeView->text(), "Шифры исполнений");
    EXPECT_EQ(spec->chkCodeView->toolTip(), "Показывать шифры исполнений");
}
