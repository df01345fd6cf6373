/*
 * Edits parameter names in place and changes other choices on two pages, then reads the pending
 * edits without ever pressing Apply. An edit counts only while it differs from the stored value,
 * so putting the old value back removes it, and Apply goes off once nothing differs. EditParam
 * plays a whole in-place edit, after which the tests compare the list row, the working catalogue
 * and the recorded messages.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "OptionsPagesFixture.h"
#include "QtPrinters.h"

// The pages "&Модели" and "&Чертежи" played as a user.
class OptionsModelsPageTest : public OptionsPagesTest {
protected:
    // Row r of the catalogue is item r + 1 of the parameter list.
    ListItem* ParamRow(int r) const { return dialog->lvParam->Item(r + 1); }
    // Types a new name over row r's in place and ends the edit with Enter.
    void EditParam(int r, const QString& sTyped)
    {
        // The list has to be on the visible page before it can take the focus and the keys.
        ClickTab(dialog->tsOptions, 9);
        dialog->lvParam->setFocus();
        // A click on the row already chosen starts the view's own delayed
        // edit, which may open an editor later at any point of the test.
        if (dialog->lvParam->currentItem() != ParamRow(r))
            ClickText(dialog->lvParam, ParamRow(r), 0);
        QTest::keyClick(dialog->lvParam, Qt::Key_F2);
        // With no editor open, the keys below would go to the list itself. A failed ASSERT leaves
        // only EditParam, and the calling test goes on.
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        SelectAllText();
        // Typing an empty string would send no key and leave the selected name as it is, so it is
        // deleted instead.
        if (sTyped.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        else
            TypeText(sTyped);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Runs the events queued by the end of the edit before the caller reads the row.
        QCoreApplication::processEvents();
    }
    // The whole catalogue is tracked under one key, so this tells that some row differs, not which
    // one.
    bool CatalogChanged() const { return dialog->Edits().Changed(OptionsTitle::sCatalogKey); }
};

TEST_F(OptionsModelsPageTest, ParameterNamesTypedInPlace)
{
    const QString s30 = QStringLiteral("Dlinnoe_imya_parametra_31_simv");
    // The cases build on this length: one more character gives 31, which is accepted, and two more
    // give 32, which is refused.
    ASSERT_EQ(s30.size(), 30);
    // The field shown is the name the row ends up with: the typed one, trimmed, if accepted, or
    // the stored "Zam" if refused. Row 12 holds "Naim", so row 5 may not take that spelling, while
    // "NAIM" passes because the comparison minds the case.
    struct NameCase {
        int nRow;
        QString typed;
        QString shown;
        const char* message; // nullptr: none
    } const cases[] = {
        {5, QStringLiteral(" Масса "), QStringLiteral("Масса"), nullptr},
        {5, QStringLiteral("Naim"), QStringLiteral("Zam"), "Параметр \"Naim\" уже есть"},
        {5, QStringLiteral("NAIM"), QStringLiteral("NAIM"), nullptr},
        {5, s30 + u'1', s30 + u'1', nullptr},
        {5, s30 + QStringLiteral("12"), QStringLiteral("Zam"), "Длина имени параметра превышет 31 символ"},
        {5, QStringLiteral("1A"), QStringLiteral("Zam"), "Имя параметра начинается не с буквы"},
        {5, QStringLiteral("Жё"), QStringLiteral("Zam"), "Имя параметра включает недопустимые символы"},
        {5, QString(), QString(), nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FreshStore();
        Put("AttrubuteToModel5", "Zam");
        Put("AttrubuteToModel12", "Naim");
        frmOptions* w = Open();
        ASSERT_EQ(w->lvParam->ItemCount(), 44);
        EXPECT_EQ(ParamRow(5)->SmallIcon(), "part_pe");
        EXPECT_EQ(ParamRow(0)->SmallIcon(), "empty");
        EXPECT_EQ(ParamRow(12)->SubItem(1), "Разраб.");
        // The sink lives through the whole loop, so messages of earlier passes are dropped before
        // the count below.
        sink.messages.clear();
        EditParam(c.nRow, c.typed);
        EXPECT_EQ(ParamRow(c.nRow)->Text(), c.shown);
        EXPECT_EQ(w->arrAttrCatalogWork.Field(acfModelProperty, c.nRow), c.shown);
        EXPECT_EQ(ParamRow(c.nRow)->SmallIcon(), c.shown.isEmpty() ? "empty" : "part_pe");
        ASSERT_EQ(sink.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(sink.LastPrompt(), QString::fromUtf8(c.message));
        }
        // The result decides, not the typing: a refused name falls back to "Zam" and leaves
        // nothing pending, while an emptied name is a change like any other.
        EXPECT_EQ(CatalogChanged(), c.shown != QStringLiteral("Zam"));
        EXPECT_EQ(ApplyOn(w), c.shown != QStringLiteral("Zam"));
    }
}

TEST_F(OptionsModelsPageTest, ApplyFollowsEveryRowNotTheLastEdited)
{
    Put("AttrubuteToModel5", "Zam");
    frmOptions* w = Open();
    EditParam(5, QStringLiteral("Drugoe"));
    EditParam(6, QStringLiteral("Novoe"));
    // Row 6 had no name to begin with, so emptying it brings it back to its stored state. Were
    // Apply to follow the last edit alone, it would now go off although row 5 still holds
    // "Drugoe".
    EditParam(6, QString());
    EXPECT_TRUE(ApplyOn(w)) << "row 5 still differs";
    EditParam(5, QStringLiteral("Zam"));
    EXPECT_FALSE(ApplyOn(w));
    EXPECT_EQ(Settings::GetSetting("AttrubuteToModel5"), "Zam");
}

TEST_F(OptionsModelsPageTest, LanguageSampleAtLoadingAndAtOnce)
{
    Put("ViewNameLanguage", "1");
    Put("LastTabOptionsSelecteted", "10");
    frmOptions* w = Open();
    const QString sLatin = QStringLiteral("A B C D E F G H J K L M N P Q R S T U V W X Y Z");
    const QString sCyrillic = QStringLiteral("А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я");
    EXPECT_EQ(w->cboViewNameLang->currentText(), "Латинские");
    EXPECT_EQ(w->lblViewsNames->text(), sLatin);
    // Showing the stored value on loading must not count as an edit.
    EXPECT_FALSE(ApplyOn(w));
    Choose(w->cboViewNameLang, 0);
    EXPECT_EQ(w->lblViewsNames->text(), sCyrillic);
    // Item 0 is pending as "0" against the stored "1". Choosing item 1 again below makes the two
    // equal, and the edit is gone.
    EXPECT_EQ(w->Edits().Pending("ViewNameLanguage"), "0");
    EXPECT_TRUE(ApplyOn(w));
    Choose(w->cboViewNameLang, 1);
    EXPECT_EQ(w->lblViewsNames->text(), sLatin);
    EXPECT_FALSE(w->Edits().Changed("ViewNameLanguage"));
    EXPECT_FALSE(ApplyOn(w));

    FreshStore();
    w = Open();
    // With no stored key the sample falls back to the Cyrillic letters.
    EXPECT_EQ(w->lblViewsNames->text(), sCyrillic);
}

TEST_F(OptionsModelsPageTest, OtherChoicesTrackTheirKeys)
{
    Put("ObozNaimFrom", "2");
    Put("ViewRenameOrder", "1");
    Put("OnlyBaseFrames", "0");
    frmOptions* w = Open();
    EXPECT_EQ(w->cboObozNaimFrom->currentText(), "Пользовательские параметры модели 'Обозначение'+'Наименование'");
    EXPECT_TRUE(w->optRenOrder[1]->isChecked());
    EXPECT_FALSE(w->chkOnlyBaseFrames->isChecked());
    EXPECT_FALSE(w->chkShowFormatsComboboxes->isChecked());
    EXPECT_FALSE(ApplyOn(w));

    ClickTab(w->tsOptions, 9);
    Choose(w->cboObozNaimFrom, 3);
    ClickTab(w->tsOptions, 10);
    ClickIndicator(w->optRenOrder[0]);
    ClickIndicator(w->chkOnlyBaseFrames);
    ClickIndicator(w->chkShowFormatsComboboxes);
    // StoredText gives each value as the store would receive it, so a ticked box reads "1" and an
    // option button gives its index.
    const std::pair<const char*, const char*> pending[] = {
        {"ObozNaimFrom", "3"}, {"ViewRenameOrder", "0"}, {"OnlyBaseFrames", "1"}, {"ShowFormatsComboboxes", "1"}};
    for (const auto& [key, value] : pending) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(w->Edits().Changed(key));
        EXPECT_EQ(w->Edits().StoredText(key), value);
    }
    // All four choices go back to where they were on opening, so Apply has to go off although
    // nothing was saved.
    ClickIndicator(w->optRenOrder[1]);
    ClickIndicator(w->chkOnlyBaseFrames);
    ClickIndicator(w->chkShowFormatsComboboxes);
    ClickTab(w->tsOptions, 9);
    Choose(w->cboObozNaimFrom, 2);
    EXPECT_FALSE(ApplyOn(w));
}
