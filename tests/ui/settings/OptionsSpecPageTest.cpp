/*
 * Works the boxes, lists and option buttons of one settings page and checks after the input what
 * would be stored and whether Apply is on. Pending and Changed both read the edits object that the
 * window keeps: the first gives the text of a key, the second tells whether it differs from the
 * stored value. Apply is never pressed, so the store keeps what each test put there. Much of the
 * page tidies or checks the typing, so the text in a box and the text pending for its key may
 * differ.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>
#include <vector>

#include "OptionsPagesFixture.h"
#include "QtPrinters.h"
#include "app/options/OptionsSpecRules.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/VbColor.h"

// The page "&Сп" played as a user.
class OptionsSpecPageTest : public OptionsPagesTest {
protected:
    frmOptions* OpenSpec()
    {
        frmOptions* w = Open();
        ClickTab(w->tsOptions, 3);
        return w;
    }
    // A click on the tick box of entry i.
    static void ClickStandard(CheckListBox* list, int i)
    {
        QListWidgetItem* item = list->item(i);
        // The item's rectangle depends on the scroll position, so the list is scrolled before the
        // rectangle is taken.
        list->scrollToItem(item);
        QStyleOptionViewItem opt;
        opt.initFrom(list);
        opt.rect = list->visualItemRect(item);
        // The style sets aside a place for the tick box only when the option says that there is
        // one. Without these features the computed point would not be that of the box.
        opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = item->text();
        const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    }
    static bool Red(const QWidget* box) { return ForeColor(box) == Colors::Color(Colors::vbRed); }
    // Without an edit this gives the text in effect, so a test can also use it to see that a key
    // fell back to its stored or default value.
    QString Pending(const char* key) const { return dialog->Edits().StoredText(QLatin1String(key)); }
    bool Changed(const char* key) const { return dialog->Edits().Changed(QLatin1String(key)); }
};

TEST_F(OptionsSpecPageTest, OpeningShowsTheValuesInEffectAndSetsNoFlag)
{
    const std::pair<const char*, const char*> stored[] = {
        {"VariantSpec", "1"},
        {"PedaWithNewPage", "1"},
        {"ObozSortBy", "2"},
        {"PrchSortBy", "1"},
        {"Standards", "GOST,DIN"},
        {"MarkSymbolsType", "1"},
        {"SymbolPrimaryUsed", "П"},
        {"PageApprovalNote", "Н"},
        {"MassForDetaLessDrawing", "2"},
        {"DocsForWiring", "МЭ,Э3"},
        {"GroupPrch", "0"},
        {"FirstItem", "7"},
        {"ItemsStepBeteenRecords", "2,2,2,2,2,2"},
    };
    // The two passes differ only in the marker, and only the last check of the loop, on
    // chkBox[23], depends on it.
    for (const char* marker : {static_cast<const char*>(nullptr), "Dalvo.txt"}) {
        SCOPED_TRACE(marker ? marker : "(none)");
        FreshStore();
        for (const auto& [key, value] : stored)
            Put(key, value);
        if (marker)
            Marker(marker);
        frmOptions* w = OpenSpec();
        // Checked before any input, because filling the widgets from the store must not count as
        // editing.
        EXPECT_FALSE(ApplyOn(w));
        EXPECT_TRUE(w->optVarSp[1]->isChecked());
        EXPECT_TRUE(w->optVarSp[1]->font().bold());
        EXPECT_FALSE(w->optVarSp[0]->font().bold());
        EXPECT_TRUE(w->chkBox[11]->isChecked());
        // Variant 1 shuts this box, yet it still shows the tick stored for it.
        EXPECT_FALSE(w->chkBox[11]->isEnabled());
        EXPECT_TRUE(w->optObozSortBy[2]->isChecked());
        EXPECT_TRUE(w->optPrchSortBy[1]->isChecked());
        EXPECT_TRUE(w->optStanSortBy[0]->isChecked());
        EXPECT_TRUE(w->optStartSpecWin[0]->isChecked());
        EXPECT_FALSE(w->optStanSortBy[1]->isEnabled());
        EXPECT_FALSE(w->optStartSpecWin[1]->isEnabled());
        EXPECT_FALSE(w->chkBox[9]->isChecked());
        ASSERT_EQ(w->lstStan->ListCount(), 11);
        QStringList ticked;
        for (int i = 0; i < w->lstStan->ListCount(); ++i)
            if (w->lstStan->Selected(i))
                ticked << w->lstStan->List(i);
        EXPECT_EQ(ticked, (QStringList{"GOST", "DIN"}));
        EXPECT_EQ(w->lblSym[0]->text(), "перв.");
        EXPECT_EQ(w->txtSym[0]->text(), "П");
        // No secondary symbol is stored, so its box shows the default "1" beside the stored "П".
        EXPECT_EQ(w->txtSym[1]->text(), "1");
        EXPECT_EQ(FieldText(w->txtPageApprNote), "Н");
        EXPECT_EQ(w->cboMassBCH->currentText(), "Массу всех дет.");
        // The codes are stored with bare commas and shown with a space after each.
        EXPECT_EQ(w->txtDocsForWiring->text(), "МЭ, Э3");
        EXPECT_EQ(w->txtFirstItem->text(), "7");
        EXPECT_EQ(w->txtItemStep[5]->text(), "2");
        // Nothing is stored for this row and its default has only seven values, so the ninth box
        // shows 1 without a value of its own.
        EXPECT_EQ(w->txtEmptyRowsSect[8]->text(), "1");
        EXPECT_EQ(w->chkBox[23]->isEnabled(), marker == nullptr);
    }
}

TEST_F(OptionsSpecPageTest, VariantShutsTheNewSheetBoxKeepingItsTick)
{
    Put("PedaWithNewPage", "1");
    frmOptions* w = OpenSpec();
    EXPECT_TRUE(w->optVarSp[0]->font().bold());
    ClickIndicator(w->optVarSp[1]);
    EXPECT_FALSE(w->chkBox[11]->isEnabled());
    EXPECT_TRUE(w->chkBox[11]->isChecked());
    EXPECT_TRUE(w->optVarSp[1]->font().bold());
    EXPECT_FALSE(w->optVarSp[0]->font().bold());
    EXPECT_EQ(Pending("VariantSpec"), "1");
    EXPECT_TRUE(ApplyOn(w));
    // Back at the first variant the box opens again. Its tick never changed, so the variant was
    // the only edit and Apply goes off.
    ClickIndicator(w->optVarSp[0]);
    EXPECT_TRUE(w->chkBox[11]->isEnabled());
    EXPECT_TRUE(w->optVarSp[0]->font().bold());
    EXPECT_FALSE(ApplyOn(w));
    // The first click makes an edit and the second takes it back. Apply has to go off in between,
    // or one box's leftover would hide a failure of the next. Box 11 is among them, so the first
    // variant must be chosen again by now for it to take clicks.
    for (int i : {24, 8, 11, 23, 5, 9, 10, 13, 26, 19}) {
        SCOPED_TRACE(i);
        Click(w->chkBox[i]);
        EXPECT_TRUE(ApplyOn(w));
        Click(w->chkBox[i]);
        EXPECT_FALSE(ApplyOn(w));
    }
}

TEST_F(OptionsSpecPageTest, StandardsKeepGostAndTheListOrder)
{
    frmOptions* w = OpenSpec();
    // A click on either of the first two entries leaves it ticked and makes no edit.
    ClickStandard(w->lstStan, 0);
    EXPECT_TRUE(w->lstStan->Selected(0));
    ClickStandard(w->lstStan, 1);
    EXPECT_TRUE(w->lstStan->Selected(1));
    EXPECT_FALSE(ApplyOn(w));
    // Entry 7 is ticked before entry 2, yet ОСТ comes before DIN in the result: the text is built
    // in list order, not in click order.
    ClickStandard(w->lstStan, 7);
    ClickStandard(w->lstStan, 2);
    EXPECT_EQ(Pending("Standards"), "GOST,ГОСТ,ОСТ,DIN");
    EXPECT_TRUE(ApplyOn(w));
    ClickStandard(w->lstStan, 7);
    ClickStandard(w->lstStan, 2);
    EXPECT_EQ(Pending("Standards"), "GOST,ГОСТ");
    EXPECT_FALSE(ApplyOn(w));
}

TEST_F(OptionsSpecPageTest, NoteAndWiringCodesTidiedWhileTheBoxesKeepTheTyping)
{
    Put("PageApprovalNote", "Размножать по указанию");
    frmOptions* w = OpenSpec();
    TypeNote(w->txtPageApprNote, {"  Размножать", "", "по  указанию "});
    EXPECT_EQ(FieldText(w->txtPageApprNote), "  Размножать\r\n\r\nпо  указанию ");
    // Outer spaces, the blank line and the doubled space are tidied away while one line break
    // stays. The box above still shows the typing untouched, so the user's text does not jump
    // under the cursor.
    EXPECT_EQ(Pending("PageApprovalNote"), "Размножать\r\nпо указанию");
    EXPECT_FALSE(Changed("PageApprovalNote")) << "apart only in line breaks";
    TypeNote(w->txtPageApprNote, {"Размножать", "по указанию!"});
    EXPECT_TRUE(Changed("PageApprovalNote"));
    EXPECT_TRUE(ApplyOn(w));
    TypeNote(w->txtPageApprNote, {"Размножать по указанию"});
    EXPECT_FALSE(ApplyOn(w));

    Retype(w->txtDocsForWiring, QStringLiteral("МЭ, Э3"));
    EXPECT_EQ(w->txtDocsForWiring->text(), "МЭ, Э3");
    EXPECT_EQ(Pending("DocsForWiring"), "МЭ,Э3");
    EXPECT_TRUE(ApplyOn(w));
    // No codes are stored here, so the full default list typed with spaces equals the value in
    // effect once it is tidied.
    Retype(w->txtDocsForWiring, QStringLiteral("СБ, МЭ, Э3, Э4, ТЭ4, ТБ"));
    EXPECT_FALSE(ApplyOn(w));
    Choose(w->cboMassBCH, 0);
    EXPECT_EQ(Pending("MassForDetaLessDrawing"), "0");
    EXPECT_TRUE(ApplyOn(w));
}

TEST_F(OptionsSpecPageTest, EqualSymbolsRedUntilTheMarksBoxResetsThem)
{
    frmOptions* w = OpenSpec();
    Retype(w->txtSym[1], QStringLiteral("0"));
    EXPECT_TRUE(Red(w->txtSym[0]));
    EXPECT_TRUE(Red(w->txtSym[1]));
    // Red does not hold these values back: the equal pair stays pending, unlike a bad number in
    // the row boxes.
    EXPECT_EQ(Pending("SymbolOriginal"), "0");
    EXPECT_EQ(Pending("SymbolBorrow"), "0");
    EXPECT_TRUE(Changed("SymbolBorrow"));

    // Ticking this box puts the symbols back to "0" and "1" and shuts both fields. The second
    // click opens them again, and as the texts are the defaults, nothing is left to apply.
    Click(w->chkBox[3]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->txtSym[i]->text(), QString::number(i));
        EXPECT_FALSE(Red(w->txtSym[i]));
        EXPECT_FALSE(w->txtSym[i]->isEnabled());
        EXPECT_EQ(BackColor(w->txtSym[i]), Colors::Color(Colors::vbButtonFace));
    }
    EXPECT_EQ(Pending("SymbolBorrow"), "1") << "the pending pair follows the texts shown";
    EXPECT_FALSE(Changed("SymbolBorrow"));
    Click(w->chkBox[3]);
    EXPECT_TRUE(w->txtSym[0]->isEnabled());
    EXPECT_EQ(BackColor(w->txtSym[0]), Colors::Color(Colors::vbWindowBackground));
    EXPECT_FALSE(ApplyOn(w));
}

TEST_F(OptionsSpecPageTest, SwitchingTheKindKeepsBothPairs)
{
    frmOptions* w = OpenSpec();
    // This is the Cyrillic letter О, not the digit. The "0" expected after the switch therefore
    // belongs to the other pair, and the letter has to return with the first kind.
    Retype(w->txtSym[0], QStringLiteral("О"));
    ClickIndicator(w->optSym[1]);
    EXPECT_EQ(w->lblSym[0]->text(), "перв.");
    EXPECT_EQ(w->lblSym[1]->text(), "втор.");
    EXPECT_EQ(w->txtSym[0]->text(), "0");
    Retype(w->txtSym[1], QStringLiteral("В"));
    ClickIndicator(w->optSym[0]);
    EXPECT_EQ(w->lblSym[0]->text(), "ориг.");
    EXPECT_EQ(w->txtSym[0]->text(), "О");
    EXPECT_EQ(w->txtSym[1]->text(), "1");
    ClickIndicator(w->optSym[1]);
    EXPECT_EQ(w->txtSym[1]->text(), "В");
    // Both pairs stay pending at once, whichever of them the boxes show.
    EXPECT_EQ(Pending("SymbolOriginal"), "О");
    EXPECT_EQ(Pending("SymbolSecondaryUsed"), "В");
    EXPECT_EQ(Pending("MarkSymbolsType"), "1");
    // Taking the focus selects the whole text, so that typing replaces it.
    w->txtSym[0]->setFocus();
    EXPECT_EQ(w->txtSym[0]->selectedText(), "0");
}

TEST_F(OptionsSpecPageTest, NumberBoxesRedWhenNotANumberOfTheirRow)
{
    frmOptions* w = OpenSpec();
    // Each box takes the numbers its label shows.
    struct RowOf {
        QLineEdit* box;
        const char* key;
        const char* shown;
        int nMin;
        int nMax;
    } const rows[] = {
        {w->txtItemStep[2], "ItemsStepBeteenRecords", "1", 1, 99},
        {w->txtItemReserve[5], "ItemsReserveBeteenSections", "0", 0, 99},
        {w->txtEmptyRowsRec[0], "EmptyRowsBeteenRecords", "0", 0, 99},
        {w->txtEmptyRowsSect[3], "EmptyRowsBeteenSections", "1", 1, 99},
        {w->txtEmptyRowsSect[8], "EmptyRowsBeteenSections", "1", 1, 9},
    };
    // The values sit on the ends of the ranges and just past them: 0 parts the rows that start at
    // 0 from those that start at 1, 9 and 10 part the single-digit box from the rest, and 99 and
    // 100 mark the common upper end.
    const char* const numbers[] = {"0", "1", "5", "9", "10", "99", "100"};
    // Refused in every row. Converted to a number, " 5", "5 " and "05" would all give 5, so the
    // check has to look at the text itself.
    const char* const others[] = {"", " 5", "5 ", "05", "x"};
    for (const RowOf& row : rows) {
        std::vector<std::pair<const char*, bool>> texts;
        for (const char* text : numbers)
            texts.emplace_back(text, QString::fromLatin1(text).toInt() >= row.nMin
                                         && QString::fromLatin1(text).toInt() <= row.nMax);
        for (const char* text : others)
            texts.emplace_back(text, false);
        for (const auto& [text, bValid] : texts) {
            SCOPED_TRACE(std::string(row.key) + " '" + text + "'");
            Retype(row.box, QString::fromUtf8(text));
            EXPECT_EQ(Red(row.box), !bValid);
            if (!bValid) {
                // One bad box takes the whole row out of the edits, and the key reads as its
                // stored list, or as its default when none is stored.
                EXPECT_FALSE(Changed(row.key));
                EXPECT_EQ(Pending(row.key), Settings::GetSetting(row.key, OptionsSpec::RowDefaultList(row.key)));
            }
        }
        // Puts a good value back before the next entry. The last two entries share a key, so a box
        // left red in the first would hold back the second.
        Retype(row.box, QString::fromUtf8(row.shown));
        EXPECT_FALSE(Red(row.box));
    }
    // Every text is back to what was shown, but the row is now written with nine values, which
    // differs from the default of seven. The step row has six of each and so compares equal.
    EXPECT_TRUE(Changed("EmptyRowsBeteenSections")) << "nine values against the seven of the default";
    EXPECT_FALSE(Changed("ItemsStepBeteenRecords"));

    // The first item may run from 1 to 999 without leading zeros. Refused texts fall back to "1",
    // and the list ends with a good 5 so that an edit is left for the check after the loop.
    const std::pair<const char*, bool> firsts[] = {{"1", true},   {"999", true},   {"0", false},
                                                   {"01", false}, {"1000", false}, {"5", true}};
    for (const auto& [text, bValid] : firsts) {
        SCOPED_TRACE(text);
        Retype(w->txtFirstItem, QString::fromUtf8(text));
        EXPECT_EQ(Red(w->txtFirstItem), !bValid);
        EXPECT_EQ(Pending("FirstItem"), bValid ? text : "1");
    }
    EXPECT_TRUE(Changed("FirstItem"));
    w->txtItemReserve[0]->setFocus();
    EXPECT_EQ(w->txtItemReserve[0]->selectedText(), "0");
}

TEST_F(OptionsSpecPageTest, ARedBoxHoldsItsRowAtTheStoredList)
{
    Put("EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,4");
    frmOptions* w = OpenSpec();
    Retype(w->txtItemStep[2], QStringLiteral("3"));
    // The row is written as one list: the third box gives the third value and the others keep
    // their 1.
    EXPECT_EQ(Pending("ItemsStepBeteenRecords"), "1,1,3,1,1,1");
    EXPECT_TRUE(ApplyOn(w));
    Retype(w->txtItemStep[1], QStringLiteral("x"));
    // This edit is made while box 1 holds the row back, so nothing of it shows yet. Once box 1 is
    // good again, both the 3 and the 2 appear, because the list is built from all the boxes and
    // not from the last one typed in.
    Retype(w->txtItemStep[4], QStringLiteral("2"));
    EXPECT_EQ(Pending("ItemsStepBeteenRecords"), "1,1,1,1,1,1");
    EXPECT_FALSE(ApplyOn(w));
    Retype(w->txtItemStep[1], QStringLiteral("1"));
    EXPECT_EQ(Pending("ItemsStepBeteenRecords"), "1,1,3,1,2,1");
    EXPECT_TRUE(ApplyOn(w));

    EXPECT_EQ(w->txtEmptyRowsRec[7]->text(), "4");
    EXPECT_EQ(w->txtEmptyRowsRec[1]->text(), "0");
    EXPECT_FALSE(w->txtEmptyRowsRec[1]->isEnabled());
    Retype(w->txtEmptyRowsRec[0], QStringLiteral("2"));
    // The shut box still gives its 0 and the last one its stored 4, so editing the first value
    // does not shift or drop the others.
    EXPECT_EQ(Pending("EmptyRowsBeteenRecords"), "2,0,0,0,0,0,0,4");
}
