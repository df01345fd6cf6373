/*
 * Plays a user on the title-block page: renames and unticks catalogue rows, flips the
 * default-names box, picks a change-table entry, then checks what the window shows and holds
 * pending. Values go into the store with Put first; Open then runs the loader and builds the
 * window over them. Row edits land in arrAttrCatalogWork and raise one flag for the whole
 * catalogue, while the boxes and the change-table list are tracked under keys of their own.
 * ApplyOn reads the Apply button, which goes on when something is pending.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "OptionsPagesFixture.h"
#include "QtPrinters.h"
#include "ui/widgets/VbColor.h"

// The page "&ОН" played as a user: the catalogue list, the change-table
// choice, the workers' and mass boxes.
class OptionsTitlePageTest : public OptionsPagesTest {
protected:
    // The base sets up first, because Put needs its store. The stored 2 opens the window on this
    // page without a tab click. FreshStore switches to a new store file, so the table tests put
    // the key again for each case.
    void SetUp() override
    {
        OptionsPagesTest::SetUp();
        Put("LastTabOptionsSelecteted", "2");
    }
    // Row r + 1 of the catalogue list stands for catalogue row r.
    ListItem* TitleRow(int r) const { return dialog->lvTitle->Item(r + 1); }
    // One key covers the whole catalogue: a rename and a tick both raise this flag, so it cannot
    // tell which row or field changed.
    bool CatalogChanged() const { return dialog->Edits().Changed(OptionsTitle::sCatalogKey); }
    QColor Blue() const { return QColor(0, 0, 255); }
    QColor ButtonText() const { return Colors::Color(Colors::vbButtonText); }
};

TEST_F(OptionsTitlePageTest, OpeningShowsTheStoredCatalogueAndSetsNoFlag)
{
    // "own names unused" stores no AttrDrawDef, so the default names stay in force and the stored
    // "Автор" is ignored. The same case shows that "x" in AttrubuteToDrawing3 counts as ticked,
    // whereas "0" in the case before it unticks the row.
    struct StoredCase {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        bool bDefaultNames;
        const char* row12Name;
        bool bRow3Ticked;
    } const cases[] = {
        {"defaults", {}, true, "Разраб.", true},
        {"own names",
         {{"AttrDrawDef", "0"},
          {"AttrubuteDrawing12", "Автор"},
          {"AttrubuteToDrawing3", "0"},
          {"AttrubuteToModel12", "Razrab"}},
         false,
         "Автор",
         false},
        {"own names unused", {{"AttrubuteDrawing12", "Автор"}, {"AttrubuteToDrawing3", "x"}}, true, "Разраб.", true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStore();
        Put("LastTabOptionsSelecteted", "2");
        for (const auto& [key, value] : c.stored)
            Put(key, value);
        frmOptions* w = Open();
        EXPECT_FALSE(ApplyOn(w));
        EXPECT_FALSE(w->Edits().AnyChanged());
        // ASSERT ends the test before TitleRow(12), which is list item 13, is dereferenced in a
        // list that came out too short.
        ASSERT_EQ(w->lvTitle->ItemCount(), 44);
        EXPECT_EQ(w->lvTitle->ColumnCaption(0), "          Реквизит ОН");
        EXPECT_EQ(w->lvTitle->ColumnCaption(1), "Имя свойства чертежа");
        EXPECT_EQ(w->chkBox[30]->isChecked(), c.bDefaultNames);
        EXPECT_EQ(w->lblEditInfo->isVisible(), !c.bDefaultNames);
        EXPECT_EQ(w->lblEditInfo->text(), "Cмена имени по клавише Insert");
        EXPECT_EQ(w->lvTitle->palette().color(QPalette::Base),
                  Colors::Color(c.bDefaultNames ? Colors::vbButtonFace : Colors::vbWindowBackground));
        EXPECT_EQ(TitleRow(12)->Text(), "Разраб.");
        EXPECT_EQ(TitleRow(12)->SubItem(1), QString::fromUtf8(c.row12Name));
        // At opening, blue needs both a name that differs from the default and the default-names
        // box off; a stored name that is not in use leaves the plain colour.
        EXPECT_EQ(TitleRow(12)->ForeColor(), c.bDefaultNames ? ButtonText() : Blue());
        EXPECT_EQ(TitleRow(1)->ToolTipText(), "Первичная применяемость");
        EXPECT_EQ(TitleRow(3)->Checked(), c.bRow3Ticked);
        EXPECT_EQ(TitleRow(3)->SmallIcon(), c.bRow3Ticked ? "draw_sw" : "empty");
    }
}

TEST_F(OptionsTitlePageTest, WithDefaultNamesNoRenameButTicksStillCount)
{
    frmOptions* w = Open();
    ASSERT_TRUE(w->chkBox[30]->isChecked());
    // An answer stands ready, so an input box opened by mistake would show up in nAsked and could
    // rename the row. The click, the double click and Insert must all leave both alone.
    InputBoxAnswering answering(Answer("Автор"));
    ClickText(w->lvTitle, TitleRow(12));
    QTest::mouseDClick(w->lvTitle->viewport(), Qt::LeftButton, Qt::NoModifier,
                       w->lvTitle->visualItemRect(TitleRow(12)).center());
    QTest::keyClick(w->lvTitle, Qt::Key_Insert);
    EXPECT_EQ(nAsked, 0);
    EXPECT_EQ(TitleRow(12)->SubItem(1), "Разраб.");
    EXPECT_FALSE(ApplyOn(w));

    ClickCheck(w->lvTitle, TitleRow(3));
    EXPECT_FALSE(TitleRow(3)->Checked());
    EXPECT_EQ(TitleRow(3)->SmallIcon(), "empty");
    EXPECT_EQ(w->arrAttrCatalogWork.Field(acfToDrawing, 3), "0");
    EXPECT_TRUE(CatalogChanged());
    EXPECT_TRUE(ApplyOn(w));
    // The second click puts the field back to what was loaded and the flag drops: it follows the
    // difference from the stored state, not the number of edits.
    ClickCheck(w->lvTitle, TitleRow(3));
    EXPECT_EQ(TitleRow(3)->SmallIcon(), "draw_sw");
    EXPECT_FALSE(CatalogChanged());
    EXPECT_FALSE(ApplyOn(w));
    EXPECT_EQ(Settings::GetSetting("AttrubuteToDrawing3"), "") << "nothing stored before Apply";
}

TEST_F(OptionsTitlePageTest, RenameAnswersPaintTheRowAndSetTheFlag)
{
    // Colour and flag answer different questions: the colour compares the name with the default,
    // the flag compares it with what was stored. Going from "Другое" back to "Разраб." thus loses
    // the blue but raises the flag. Answers are trimmed, and one with nothing but blanks acts like
    // Cancel and leaves "Другое" in place.
    struct RenameCase {
        const char* name;
        const char* stored; // "AttrubuteDrawing12"; nullptr: none
        bool bInsertKey;
        const char* answer; // nullptr: Cancel
        const char* shown;
        bool bBlue;
        bool bFlag;
    } const cases[] = {
        {"own name", nullptr, false, "Автор", "Автор", true, true},
        {"own name by Insert", nullptr, true, "  Автор ", "Автор", true, true},
        {"back to the default", "Другое", false, "Разраб.", "Разраб.", false, true},
        {"blanks", "Другое", true, "   ", "Другое", true, false},
        {"cancel", "Другое", false, nullptr, "Другое", true, false},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStore();
        Put("LastTabOptionsSelecteted", "2");
        Put("AttrDrawDef", "0");
        if (c.stored)
            Put("AttrubuteDrawing12", c.stored);
        frmOptions* w = Open();
        // The counter belongs to the fixture and outlives the case, so it is cleared for the check
        // that the box comes up exactly once.
        nAsked = 0;
        InputBoxAnswering answering(Answer(c.answer));
        // Makes row 12 the current one; the Insert key press carries no position and can only act
        // on the current row.
        ClickText(w->lvTitle, TitleRow(12));
        if (c.bInsertKey)
            QTest::keyClick(w->lvTitle, Qt::Key_Insert);
        else
            QTest::mouseDClick(w->lvTitle->viewport(), Qt::LeftButton, Qt::NoModifier,
                               w->lvTitle->visualItemRect(TitleRow(12)).center());
        EXPECT_EQ(nAsked, 1);
        EXPECT_EQ(seenTitle, "Имя свойства чертежа");
        // The prompt quotes the default name even when another is stored, while the edit field
        // starts with the name in use: with "Другое" stored, the two differ.
        EXPECT_EQ(seenPrompt, "Введите имя свойства чертежа,\nсоответствующее реквизиту ОН\n\n\"Разраб.\"");
        EXPECT_EQ(seenDefault, c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("Разраб."));
        EXPECT_EQ(TitleRow(12)->SubItem(1), QString::fromUtf8(c.shown));
        EXPECT_EQ(TitleRow(12)->ForeColor(), c.bBlue ? Blue() : ButtonText());
        EXPECT_EQ(w->arrAttrCatalogWork.Field(acfUserDrawingProperty, 12), QString::fromUtf8(c.shown));
        EXPECT_EQ(CatalogChanged(), c.bFlag);
        EXPECT_EQ(ApplyOn(w), c.bFlag);
    }
}

TEST_F(OptionsTitlePageTest, DefaultNamesBoxFlipsTheSecondColumn)
{
    Put("AttrDrawDef", "0");
    Put("AttrubuteDrawing12", "Автор");
    frmOptions* w = Open();
    ClickIndicator(w->chkBox[30]);
    EXPECT_EQ(TitleRow(12)->SubItem(1), "Разраб.");
    EXPECT_EQ(TitleRow(12)->ForeColor(), Blue()) << "colours stay";
    EXPECT_FALSE(w->lblEditInfo->isVisible());
    EXPECT_EQ(w->lvTitle->palette().color(QPalette::Base), Colors::Color(Colors::vbButtonFace));
    EXPECT_TRUE(w->Edits().Changed("AttrDrawDef"));
    EXPECT_EQ(w->Edits().StoredText("AttrDrawDef"), "1");
    // The box is tracked under its own key. Swapping the names on show leaves the catalogue data,
    // and so its flag, untouched, which is why the second click can bring "Автор" back.
    EXPECT_FALSE(CatalogChanged());
    ClickIndicator(w->chkBox[30]);
    EXPECT_EQ(TitleRow(12)->SubItem(1), "Автор");
    EXPECT_TRUE(w->lblEditInfo->isVisible());
    EXPECT_FALSE(ApplyOn(w));
}

// Makes one edit in each of three catalogue fields, across two tabs, then clicks boxes that belong
// to other keys. Refilling the working copy from the store on such a click would lose the edits
// and fail here.
TEST_F(OptionsTitlePageTest, CatalogueEditsStayPendingWhateverBoxIsClicked)
{
    Put("AttrDrawDef", "0");
    frmOptions* w = Open();
    InputBoxAnswering answering(Answer("Автор"));
    ClickText(w->lvTitle, TitleRow(12));
    QTest::keyClick(w->lvTitle, Qt::Key_Insert);
    ClickCheck(w->lvTitle, TitleRow(3));
    ClickTab(w->tsOptions, 9);
    // Item 6 stands for catalogue row 5, the same offset of one as in TitleRow. F2 opens an editor
    // in the cell, so Return goes to the widget that then has the focus, not to the list.
    ClickText(w->lvParam, w->lvParam->Item(6), 0);
    QTest::keyClick(w->lvParam, Qt::Key_F2);
    TypeText(QStringLiteral("Zamena"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Lets queued events run before the field is read, since Qt item editors may commit their text
    // through the event queue.
    QCoreApplication::processEvents();
    ASSERT_EQ(w->arrAttrCatalogWork.Field(acfModelProperty, 5), "Zamena");

    ClickTab(w->tsOptions, 2);
    Click(w->chkBox[16]);
    Click(w->chkBox[28]);
    EXPECT_EQ(w->arrAttrCatalogWork.Field(acfModelProperty, 5), "Zamena");
    EXPECT_EQ(w->arrAttrCatalogWork.Field(acfToDrawing, 3), "0");
    EXPECT_EQ(w->arrAttrCatalogWork.Field(acfUserDrawingProperty, 12), "Автор");
    EXPECT_EQ(TitleRow(12)->SubItem(1), "Автор");
    EXPECT_TRUE(CatalogChanged());
    EXPECT_TRUE(w->Edits().Changed("TitleMassOnlyKg"));
    EXPECT_TRUE(w->Edits().Changed("WorkersList"));
    // The default names and back: the pending name shows again.
    ClickIndicator(w->chkBox[30]);
    EXPECT_EQ(TitleRow(12)->SubItem(1), "Разраб.");
    ClickIndicator(w->chkBox[30]);
    EXPECT_EQ(TitleRow(12)->SubItem(1), "Автор");
    EXPECT_EQ(w->arrAttrCatalogWork.Field(acfUserDrawingProperty, 12), "Автор");
}

TEST_F(OptionsTitlePageTest, ChangeTableChoiceAndClientMarkers)
{
    frmOptions* w = Open();
    ASSERT_EQ(w->cboIzml->count(), 3);
    EXPECT_EQ(w->cboIzml->currentIndex(), 1);
    EXPECT_EQ(w->cboIzml->toolTip(), "\"Зам.\" на всех листах");
    // The third entry can be picked and shows its text but yields no value, so nothing is recorded
    // for IzmlValue. Picked again after "Все", it leaves "Все" pending and Apply on.
    Choose(w->cboIzml, 2);
    EXPECT_EQ(w->cboIzml->currentText(), "\"—\" на заглавном листе");
    EXPECT_FALSE(w->Edits().Pending("IzmlValue").isValid());
    EXPECT_FALSE(ApplyOn(w));
    Choose(w->cboIzml, 0);
    EXPECT_EQ(w->Edits().Pending("IzmlValue"), "Все");
    EXPECT_TRUE(w->Edits().Changed("IzmlValue"));
    EXPECT_EQ(w->cboIzml->toolTip(), "\"Все\" на заглавном листе");
    Choose(w->cboIzml, 2);
    EXPECT_EQ(w->Edits().Pending("IzmlValue"), "Все") << "the third item changes nothing";
    EXPECT_TRUE(ApplyOn(w));
    EXPECT_FALSE(w->chkBox[18]->isEnabled());
    EXPECT_EQ(w->chkBox[18]->text(), "< 100 мг — мг\n>= 100 мг — г\n>= 100 г — кг\n>= 100 кг — т");
    EXPECT_EQ(w->cboSignificantFigures->currentText(), "2");
    EXPECT_FALSE(w->cboSignificantFigures->isEnabled());

    struct MarkerCase {
        const char* marker;
        bool bWorkers, bMass, bIzml;
    } const cases[] = {{"Sorvek.txt", false, false, false}, {"Dalvo.txt", true, true, false}};
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.marker);
        // A new program folder for each case keeps the previous marker out, and the marker goes in
        // before Open runs the loader. The window w points to is destroyed here, so the loop works
        // with its own marked.
        FreshStore();
        Put("LastTabOptionsSelecteted", "2");
        Marker(c.marker);
        frmOptions* marked = Open();
        EXPECT_EQ(marked->chkBox[28]->isEnabled(), c.bWorkers);
        EXPECT_EQ(marked->frmMass->isEnabled(), c.bMass);
        EXPECT_EQ(marked->chkBox[16]->isEnabled(), c.bMass);
        EXPECT_EQ(marked->cboIzml->isEnabled(), c.bIzml);
        EXPECT_TRUE(marked->chkBox[28]->isChecked()) << "the loader fixes the workers' list";
    }
}
