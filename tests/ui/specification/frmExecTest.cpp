/*
 * Checks the dialog in which the user chooses what an execution of the specification does: which
 * controls are enabled, what is stored and when, and which first sheet number is handed on. A test
 * usually puts values in the settings store, calls Open to load a new dialog from them, clicks,
 * and then looks at the controls, the store and the global flags. Two moments of storing are kept
 * apart: some boxes write at their change, while the output choices are written by the two
 * buttons. The Execute signal is collected in executed, so a run can be told from a cancel.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SettingsTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "attributes/clsAttDoc.h"
#include "ui/specification/frmExec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/VbColor.h"

namespace {

// The box numbers have gaps, so the loop over them walks this list instead of counting.
const int kBoxes[] = {0, 1, 2, 5, 6, 7, 8, 10, 11, 18, 19, 20};

} // namespace

class frmExecTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        cfgVariantSpec = QStringLiteral("0");
        // The dialog reaches the document record through this global; the tests change the
        // record's TitYes before they open the dialog.
        oAttDoc = &record;
    }
    void TearDown() override
    {
        // The dialog is destroyed while the record and the globals are still in place.
        dialog.reset();
        oAttDoc = nullptr;
        SettingsTest::TearDown();
    }

    // Each case of a table starts from an empty store and the start values.
    void FreshStore()
    {
        // The reset also wipes what SetUp gave, so the start values are set again after it.
        ResetGlobals();
        sExeName = QStringLiteral("tovrin");
        cfgVariantSpec = QStringLiteral("0");
        oAttDoc = &record;
        // A new file name for each call, case1.ini, then case2.ini, so nothing stored by an
        // earlier case can be read.
        Settings::SetStoreFile(dir.path() + QStringLiteral("/settings/case%1.ini").arg(++nStore));
    }
    // Replaces the dialog of an earlier call, so pointers to its controls must not be kept across
    // calls. The load is called by hand, since most tests never show the dialog. The store and
    // executed are left alone: a second Open sees what the first dialog stored, and tests with
    // several cases clear executed themselves.
    frmExec* Open()
    {
        dialog = std::make_unique<frmExec>();
        dialog->Form_Load();
        QObject::connect(dialog.get(), &frmExec::Execute, [this](qint32 n) { executed.push_back(n); });
        return dialog.get();
    }
    // The picture showing, by its index; -1 when none or several show.
    int PictureShown() const
    {
        // The first visible picture sets its index and a second one turns it into -2, which no
        // later picture can change. With 0 and 2 showing it goes -1, 0, -2 and the answer is -1.
        // isVisibleTo is asked because isVisible is false for the children of a dialog that is not
        // shown.
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (dialog->picVarSp[i]->isVisibleTo(dialog.get()))
                shown = shown == -1 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
    // True only when both placement boxes are enabled.
    bool PlacementEnabled() const { return dialog->chkBox[1]->isEnabled() && dialog->chkBox[18]->isEnabled(); }

    clsAttDoc record;
    std::unique_ptr<frmExec> dialog;
    std::vector<qint32> executed;
    int nStore = 0;
};

TEST_F(frmExecTest, FirstOpeningWithNothingStored)
{
    // The two values give the same opening state except for the first sheet list, which is enabled
    // only when TitYes is empty.
    for (const char* titYes : {"", "Да"}) {
        SCOPED_TRACE(titYes);
        record.set_TitYes(QString::fromUtf8(titYes));
        Open();
        EXPECT_TRUE(dialog->windowTitle().endsWith(QStringLiteral("   Выполнить")));
        for (int i : kBoxes)
            EXPECT_FALSE(dialog->chkBox[i]->isChecked()) << i;
        EXPECT_FALSE(dialog->optAct[0]->isChecked());
        EXPECT_FALSE(dialog->optAct[1]->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{dialog->optAct[0], dialog->optAct[1], dialog->lblVarSp,
                                                          dialog->lblFirstPageNumber, dialog->chkBox[1],
                                                          dialog->chkBox[18], dialog->chkBox[10]})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(dialog->chkBox[0]->isEnabled());
        EXPECT_TRUE(dialog->chkBox[6]->isEnabled());
        EXPECT_TRUE(dialog->chkBox[7]->isEnabled());
        for (int i : {2, 5, 8, 11, 19, 20})
            EXPECT_FALSE(dialog->chkBox[i]->isEnabled()) << i;
        EXPECT_EQ(dialog->cboFirstPageNumber->currentText(), "1");
        // The entries run from 1, so index 2 stands for sheet 3 and index 7 for sheet 8.
        EXPECT_EQ(dialog->cboFirstPageNumber->count(), 8);
        EXPECT_EQ(BackColor(dialog->cboFirstPageNumber), Colors::Color(Colors::vbButtonFace));
        EXPECT_EQ(dialog->cboFirstPageNumber->isEnabled(), *titYes == '\0');
        EXPECT_EQ(dialog->lblVarSp->text(), "А");
        // Pictures 0 and 1 are the coloured ones for the letters А and Б, 2 and 3 their grey
        // counterparts. With the Excel box unticked and variant 0, the grey one for А shows.
        EXPECT_EQ(PictureShown(), 2);
    }
}

TEST_F(frmExecTest, FormLetterAndPictureFollowTheVariantAndTheExcelBox)
{
    struct Case {
        const char* variant;
        const char* letter;
        int colour;
        int grey;
    } const cases[] = {{"0", "А", 0, 2}, {"1", "Б", 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        cfgVariantSpec = QString::fromUtf8(c.variant);
        Open();
        EXPECT_EQ(dialog->lblVarSp->text(), QString::fromUtf8(c.letter));
        EXPECT_EQ(PictureShown(), c.grey);
        dialog->chkBox[0]->click();
        EXPECT_EQ(PictureShown(), c.colour);
        EXPECT_TRUE(dialog->lblVarSp->isEnabled());
        // The pictures lie on the same spot, so changing from one to another does not move
        // anything.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(dialog->picVarSp[i]->pos(), dialog->picVarSp[0]->pos());
    }
}

TEST_F(frmExecTest, OutputKindsAndTheFirstSheetList)
{
    // Choosing a kind ticks the Excel box by itself ("p"), and unticking the box clears the kind
    // ("pe"). Ticking it again starts from editing and does not bring printing back: "epee" ends
    // with kind 0. The list opens only for printing with an empty TitYes.
    struct Case {
        const char* titYes;
        const char* clicks; // e: Excel box, r: for editing, p: for printing
        bool bExcel;
        int kind; // -1 none
        bool bListOn;
    } const cases[] = {
        {"", "e", true, 0, false},    {"", "ep", true, 1, true},   {"Да", "ep", true, 1, false},
        {"", "p", true, 1, true},     {"", "pr", true, 0, false},  {"", "pe", false, -1, false},
        {"", "epee", true, 0, false}, {"Да", "p", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.titYes) + " " + c.clicks);
        record.set_TitYes(QString::fromUtf8(c.titYes));
        Open();
        for (const char* k = c.clicks; *k; ++k) {
            if (*k == 'e') {
                dialog->chkBox[0]->click();
            } else {
                // A disabled button takes no click; the user reaches it once the box is ticked.
                QRadioButton* kind = dialog->optAct[*k == 'p' ? 1 : 0];
                // Enabling the button by hand lets the cases that begin with p or r click it while
                // the Excel box is still unticked.
                kind->setEnabled(true);
                kind->click();
            }
        }
        EXPECT_EQ(dialog->chkBox[0]->isChecked(), c.bExcel);
        EXPECT_EQ(dialog->optAct[0]->isChecked(), c.kind == 0);
        EXPECT_EQ(dialog->optAct[1]->isChecked(), c.kind == 1);
        EXPECT_EQ(dialog->optAct[0]->isEnabled(), c.bExcel);
        EXPECT_EQ(dialog->optAct[1]->isEnabled(), c.bExcel);
        EXPECT_EQ(PlacementEnabled(), c.bExcel);
        EXPECT_EQ(dialog->cboFirstPageNumber->isEnabled(), c.bListOn);
        EXPECT_EQ(dialog->lblFirstPageNumber->isEnabled(), c.bListOn);
        // The background follows the enabled state, so a closed list looks like part of the
        // dialog.
        EXPECT_EQ(BackColor(dialog->cboFirstPageNumber),
                  Colors::Color(c.bListOn ? Colors::vbWindowBackground : Colors::vbButtonFace));
    }
}

TEST_F(frmExecTest, PlacementBoxesExcludeEachOtherAndAreStoredAtOnce)
{
    struct Case {
        int first;
        int second;
        const char* ostrel;
        const char* byDrawing;
    } const cases[] = {{18, 1, "1", "0"}, {1, 18, "0", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        Open();
        // The placement boxes take clicks only while the Excel box is ticked.
        dialog->chkBox[0]->click();
        dialog->chkBox[c.first]->click();
        dialog->chkBox[c.second]->click();
        EXPECT_TRUE(dialog->chkBox[c.second]->isChecked());
        EXPECT_FALSE(dialog->chkBox[c.first]->isChecked());
        // No button has been pressed: the values are in the store from the clicks alone. In the
        // first case, box 18 is ticked and then box 1, which leaves ReadSpecOstrelDoc at 1 and
        // puts SpecByDrawing back to 0.
        EXPECT_EQ(Settings::GetSetting("ReadSpecOstrelDoc"), c.ostrel);
        EXPECT_EQ(Settings::GetSetting("SpecByDrawing"), c.byDrawing);
        EXPECT_EQ(cfgReadSpecOstrelDoc, c.second == 1);
        EXPECT_EQ(cfgSpecByDrawing, c.second == 18);
    }
}

TEST_F(frmExecTest, ClientMarkersKeepThePlacementBoxesDisabled)
{
    bool* const clients[] = {&bClientDalvo, &bClientSorvek};
    for (bool* client : clients) {
        // Both flags are cleared first, so each one is shown to be enough on its own.
        bClientDalvo = bClientSorvek = false;
        *client = true;
        Put("GetSpecification", "1");
        Open();
        EXPECT_FALSE(PlacementEnabled());
        dialog->chkBox[0]->click();
        // The stored 1 opens the dialog with the box ticked; the two clicks untick and tick it
        // again, and even the fresh tick must not enable the placement boxes.
        dialog->chkBox[0]->click();
        EXPECT_TRUE(dialog->chkBox[0]->isChecked());
        EXPECT_FALSE(PlacementEnabled());
    }
}

TEST_F(frmExecTest, SaveBoxFollowsThePlaceBoxAndKeepsTheUsersChoice)
{
    Put("PlaceAsInSpec", "1");
    Put("AsseSaveAfterUpdate", "1");
    Open();
    QCheckBox* place = dialog->chkBox[6];
    QCheckBox* save = dialog->chkBox[10];
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(save->isChecked());

    place->click();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(save->isChecked());
    EXPECT_FALSE(bAsseSaveAfterUpdate);
    EXPECT_FALSE(bPlaceAsInSpec);
    EXPECT_EQ(Settings::GetSetting("PlaceAsInSpec"), "0");
    // Unticking the place box unticks the save box and clears its flag, but the stored choice
    // stays at 1. That stored value is what the next tick of the place box brings back.
    EXPECT_EQ(Settings::GetSetting("AsseSaveAfterUpdate"), "1");

    place->click();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(save->isChecked());
    EXPECT_TRUE(bAsseSaveAfterUpdate);
    EXPECT_EQ(Settings::GetSetting("PlaceAsInSpec"), "1");

    // The user's new choice is the one remembered.
    save->click();
    EXPECT_FALSE(bAsseSaveAfterUpdate);
    EXPECT_EQ(Settings::GetSetting("AsseSaveAfterUpdate"), "0");
    place->click();
    // Off and on again: the store now holds 0 from the user's own click, so the save box comes
    // back unticked.
    place->click();
    EXPECT_FALSE(save->isChecked());

    dialog->chkBox[7]->click();
    EXPECT_TRUE(bPoziUpdate);
    EXPECT_EQ(Settings::GetSetting("PoziUpdate"), "1");
}

TEST_F(frmExecTest, SaveBoxComesUpAsThePlaceBoxWasStored)
{
    // Loading takes the tick of the save box from the store and its enabled state from the place
    // box, separately. With 0 and 1 stored, the box is therefore disabled yet ticked and its flag
    // is set, unlike after a click on the place box, which also unticks it.
    struct Case {
        const char* place;
        const char* save;
        bool bEnabled;
        bool bTicked;
    } const cases[] = {{"1", "0", true, false}, {"0", "1", false, true}, {"0", "0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + c.save);
        Put("PlaceAsInSpec", c.place);
        Put("AsseSaveAfterUpdate", c.save);
        Open();
        EXPECT_EQ(dialog->chkBox[10]->isEnabled(), c.bEnabled);
        EXPECT_EQ(dialog->chkBox[10]->isChecked(), c.bTicked);
        EXPECT_EQ(bAsseSaveAfterUpdate, c.bTicked);
    }
}

TEST_F(frmExecTest, StoredOutputChoicesComeBack)
{
    // Only the exact word "Print" selects printing. An empty value and "print" in small letters
    // both fall back to editing, and with GetSpecification at 0 neither kind is selected.
    struct Case {
        const char* get;
        const char* kind;
        int selected;
    } const cases[] = {{"1", "Edit", 0}, {"1", "Print", 1}, {"1", "", 0}, {"1", "print", 0}, {"0", "", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.get) + c.kind);
        Put("GetSpecification", c.get);
        Put("SpecificationFor", c.kind);
        Put("ReadSpecOstrelDoc", "1");
        // The store and the global are given the same value, so they agree whichever of them the
        // load consults.
        cfgReadSpecOstrelDoc = true;
        Open();
        const bool bExcel = *c.get == '1';
        EXPECT_EQ(dialog->chkBox[0]->isChecked(), bExcel);
        EXPECT_EQ(dialog->optAct[0]->isChecked(), c.selected == 0);
        EXPECT_EQ(dialog->optAct[1]->isChecked(), c.selected == 1);
        EXPECT_EQ(dialog->optAct[0]->isEnabled(), bExcel);
        EXPECT_EQ(PlacementEnabled(), bExcel);
        // The tick is restored even in the case where the Excel box is off and the placement boxes
        // are disabled.
        EXPECT_TRUE(dialog->chkBox[1]->isChecked());
        EXPECT_FALSE(dialog->chkBox[18]->isChecked());
    }
}

TEST_F(frmExecTest, ButtonsStoreTheOutputChoicesAndOnlyExecuteRuns)
{
    // Button 0 executes and button 1 cancels, yet both store the choices. In "eoe" the Excel box
    // is ticked only to reach box 1 and then unticked: the placement choice stays at 1 while the
    // kind is stored empty.
    struct Case {
        int button;
        const char* clicks; // e: Excel box, p: for printing, o: ОстрелДок box, d: drawing box
        const char* get;
        const char* kind;
        const char* ostrel;
        const char* byDrawing;
    } const cases[] = {
        {0, "ep", "1", "Print", "0", "0"}, {1, "ep", "1", "Print", "0", "0"}, {1, "e", "1", "Edit", "0", "0"},
        {0, "eoe", "0", "", "1", "0"},     {1, "ede", "0", "", "0", "1"},     {0, "", "0", "", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + c.clicks);
        FreshStore();
        executed.clear();
        Open();
        for (const char* k = c.clicks; *k; ++k) {
            switch (*k) {
            case 'e': dialog->chkBox[0]->click(); break;
            case 'p': dialog->optAct[1]->click(); break;
            case 'o': dialog->chkBox[1]->click(); break;
            case 'd': dialog->chkBox[18]->click(); break;
            }
        }
        dialog->cmdBtn[c.button]->click();
        EXPECT_EQ(Settings::GetSetting("GetSpecification"), c.get);
        // The default "none" tells a kind stored as empty from one that was not stored at all.
        EXPECT_EQ(Settings::GetSetting("SpecificationFor", "none"), c.kind);
        EXPECT_EQ(Settings::GetSetting("ReadSpecOstrelDoc"), c.ostrel);
        EXPECT_EQ(Settings::GetSetting("SpecByDrawing"), c.byDrawing);
        EXPECT_EQ(bGetSpecification, *c.get == '1');
        EXPECT_EQ(sSpecificationFor, c.kind);
        // The argument is the first sheet number, which is 1 as long as nobody picks another.
        EXPECT_EQ(executed, c.button == 0 ? std::vector<qint32>{1} : std::vector<qint32>{});
        EXPECT_FALSE(dialog->isVisible());

        // The next opening starts from what was stored.
        Open();
        EXPECT_EQ(dialog->chkBox[0]->isChecked(), *c.get == '1');
        // Wrapped in QByteArray so that the characters are compared and not the pointers.
        EXPECT_EQ(dialog->optAct[1]->isChecked(), QByteArray(c.kind) == "Print");
        EXPECT_EQ(dialog->optAct[0]->isChecked(), QByteArray(c.kind) == "Edit");
    }
}

TEST_F(frmExecTest, ExecuteHandsOnTheFirstSheetShown)
{
    // The number is the index plus one. With TitYes set the list never opens, so nothing is picked
    // and 1 is handed on.
    struct Case {
        const char* titYes;
        int picked; // index of the item picked while the list is open
        qint32 number;
    } const cases[] = {{"", 2, 3}, {"", 7, 8}, {"Да", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        FreshStore();
        record.set_TitYes(QString::fromUtf8(c.titYes));
        executed.clear();
        Open();
        dialog->chkBox[0]->click();
        // Printing is what opens the list; without this click the assertion below would stop the
        // test.
        dialog->optAct[1]->click();
        if (c.picked >= 0) {
            ASSERT_TRUE(dialog->cboFirstPageNumber->isEnabled());
            dialog->cboFirstPageNumber->setCurrentIndex(c.picked);
        }
        // Back to editing: the list closes but keeps the number shown.
        dialog->optAct[0]->click();
        // A disabled list still counts: the execution takes the number shown, even though the kind
        // is now editing.
        EXPECT_FALSE(dialog->cboFirstPageNumber->isEnabled());
        dialog->cmdBtn[0]->click();
        EXPECT_EQ(executed, std::vector<qint32>{c.number});
    }
}

TEST_F(frmExecTest, CloseBoxStoresNoOutputChoiceAndExecutesNothing)
{
    Open();
    dialog->show();
    dialog->chkBox[0]->click();
    dialog->optAct[1]->click();
    dialog->chkBox[7]->click();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    // Getting the default back shows that the key is absent. The output choices are written by the
    // buttons only, and closing the window presses neither.
    for (const char* key : {"GetSpecification", "SpecificationFor", "ReadSpecOstrelDoc", "SpecByDrawing"})
        EXPECT_EQ(Settings::GetSetting(key, "none"), "none") << key;
    EXPECT_FALSE(bGetSpecification);
    EXPECT_TRUE(executed.empty());
    // What a box stored at its change stays.
    EXPECT_EQ(Settings::GetSetting("PoziUpdate"), "1");
}

TEST_F(frmExecTest, EnterExecutesAndEscapeCancels)
{
    // Return stands for the execute button and Escape for cancel, so both store the choices and
    // only Return gives a run.
    struct Case {
        Qt::Key key;
        std::size_t runs;
    } const cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Escape, 0}};
    for (const Case& c : cases) {
        FreshStore();
        executed.clear();
        Open();
        // Shown first, so that being invisible at the end means the key closed the dialog.
        dialog->show();
        dialog->chkBox[0]->click();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        // Sent straight to the dialog and handled before the call returns, so the key does not
        // depend on which control has the focus.
        QCoreApplication::sendEvent(dialog.get(), &press);
        EXPECT_EQ(executed.size(), c.runs) << c.key;
        EXPECT_EQ(Settings::GetSetting("GetSpecification"), "1") << c.key;
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Each frame's caption row (its picture, and its caption or the Excel box)
// stands above the frame's line, the picture in the caption's leading blanks
// clear of its text, and every other control below the line inside the
// frame. The dialog has a close box and no minimise or maximise box.
TEST_F(frmExecTest, CaptionRowsStandAboveTheFrameLines)
{
    Open();
    dialog->show();
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    const QLabel* pictures[] = {dialog->imgExcel, dialog->imgDraw, dialog->imgAsse, dialog->imgComp};
    for (int i = 0; i < 4; ++i) {
        const QGroupBox* frame = dialog->fraAct[i];
        SCOPED_TRACE(frame->objectName().toStdString());
        // The style option is filled in by hand because the group box's own function for it is
        // protected. The caption and the sub-controls are given because the style works out the
        // label and contents rectangles from them.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        const QRect inside =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame);
        const QString sCaption = frame->title();
        // Counts the leading blanks as the length lost by stripping them: a caption of 8
        // characters that keeps 5 has 3.
        const qsizetype nBlanks = sCaption.size() - QString(sCaption).remove(QRegularExpression("^ +")).size();
        // The first frame has the Excel box in its caption row, so the picture must end before
        // that box. In the others the text begins after the width of the leading blanks, measured
        // in the frame's own font.
        const int nTextLeft = i == 0 ? dialog->chkBox[0]->x()
                                     : label.left() + frame->fontMetrics().horizontalAdvance(sCaption.left(nBlanks));
        const QRect picture = pictures[i]->geometry();
        // Geometry is relative to the parent, so the comparisons with the frame's rectangles hold
        // only if the picture is a direct child of it.
        EXPECT_EQ(pictures[i]->parentWidget(), frame);
        EXPECT_LT(picture.bottom(), inside.top());
        // x plus width is the first pixel column to the right of the picture, so touching the text
        // is allowed and overlapping it is not.
        EXPECT_LE(picture.x() + picture.width(), nTextLeft);
        // Only direct children are looked at, since deeper ones have positions relative to another
        // widget.
        for (const QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == pictures[i])
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            // The Excel box is the one control besides the pictures that belongs in a caption row,
            // so it is held to the opposite rule.
            if (w == dialog->chkBox[0])
                EXPECT_LT(w->geometry().bottom(), inside.top());
            else
                EXPECT_TRUE(inside.contains(w->geometry())) << inside.top() << " " << w->y();
        }
    }
}
