/*
 * Checks how ControlsEnabled locks and unlocks the specification window. Locking disables the
 * editing menus and controls and empties the record editor and the status panels; unlocking
 * enables them again and gives the rec panel its icon only if the panel has text. No document is
 * loaded: the editor is filled by hand with values that differ from the cleared state, and menu
 * states are compared as snapshots taken before and after a call.
 */
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <map>

#include "app/Globals.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/VbColor.h"

// The form is a member, so each test works on a fresh window, while the cfg settings are global
// and shared between tests.
class SpecControlsEnabledTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cfgVariantSpec = QStringLiteral("0");
        form.SpecGridsSetup();
        form.DataEdit();
    }
    // Keeps the settings of one test from reaching the next. The form still exists at this point,
    // since members are destroyed after TearDown.
    void TearDown() override { ResetGlobals(); }

    // Every action of the menu bar and of its menus, by text.
    std::map<QString, bool> MenuStates() const
    {
        // Keyed by text, so two actions with the same text share one entry and the one walked
        // later wins.
        std::map<QString, bool> states;
        // A std::function, since the lambda has to call itself by name to go down into submenus.
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* a : actions) {
                if (a->isSeparator())
                    continue;
                // The action of a menu is noted as well as its entries. Disabling that action
                // leaves the entries' own flags alone, so a locked menu counts as one change and
                // not as one for each entry.
                states[a->text()] = a->isEnabled();
                if (a->menu())
                    walk(a->menu()->actions());
            }
        };
        walk(form.menuBar()->actions());
        return states;
    }

    // A record shown in the editor, a wiring document chosen, a row selected
    // and both panels written.
    void FillEditor()
    {
        for (QPlainTextEdit* box : {form.txtNaim, form.txtHead[0], form.txtHead[1], form.txtPrim})
            box->setPlainText(QStringLiteral("Корпус\r\nлитой"));
        for (QLineEdit* box : {form.txtRefDes, form.txtPartNumber, form.txtStockNumber, form.txtDescription})
            box->setText(QStringLiteral("АБВГ.711144.005"));
        form.txtOccuFileName->setText(QStringLiteral("АБВГ.711144.005"));
        // Red here and grey below differ from the colours expected after locking, so a colour that
        // was not reset would show.
        SetForeColor(form.txtPartNumber, Qt::red);
        form.cboForWiring->addItems({QString(), QStringLiteral("АБВГ.301318.001 Э3")});
        form.cboForWiring->setCurrentIndex(1);
        SetBackColor(form.cboForWiring, QColor(224, 224, 224));
        form.lvOccu->SetBackColor(QColor(224, 224, 224));
        form.lvOccu->SetSelectedItem(form.lvOccu->AddItem(QStringLiteral("1")));
        StatusPanel* rec = form.sbOccu->Panel(QStringLiteral("rec"));
        rec->SetText(QStringLiteral("1 / 3"));
        rec->SetPicture(form.ilOccu.Picture(QStringLiteral("rec")));
        form.sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Загружено"));
    }

    frmSpec form;
};

TEST_F(SpecControlsEnabledTest, LockingSwitchesExactlyTheEditingMenusAndControls)
{
    const std::map<QString, bool> before = MenuStates();
    form.ControlsEnabled(false);
    const std::map<QString, bool> after = MenuStates();
    std::set<QString> switched;
    // Relies on both snapshots having the same texts: at() throws if an action has gone or been
    // renamed by the lock.
    for (const auto& [text, bEnabled] : before)
        if (after.at(text) != bEnabled)
            switched.insert(text);
    // Compared as a whole set, so a menu missing from the lock fails the test just as one locked
    // in excess does.
    const std::set<QString> expected = {"&Вид",
                                        "&Выполнить...",
                                        "Специфицируемая с&борка",
                                        "&Компонент сборки",
                                        "&Спецификация",
                                        "&Осн. надпись",
                                        "&Разделы",
                                        "Н&астройка",
                                        "Ре&гистратор",
                                        "&ИИ"};
    EXPECT_EQ(switched, expected);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.txtNaim, form.txtHead[0], form.txtHead[1], form.txtPrim, form.picLimit[0],
                                         form.picLimit[1], form.imcNaim, form.tbOccu, form.fraOccu}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->isEnabled());
    }
    // These two stay usable during the lock, which rules out disabling the whole form, as that
    // would disable its children too.
    EXPECT_TRUE(form.cmdStop->isEnabled());
    EXPECT_TRUE(form.sbOccu->isEnabled());

    form.ControlsEnabled(true);
    // Equality with the first snapshot also means that an entry disabled before the lock must stay
    // disabled after it.
    EXPECT_EQ(MenuStates(), before);
    for (QWidget* w : std::initializer_list<QWidget*>{form.txtNaim, form.imcNaim, form.tbOccu, form.fraOccu})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(SpecControlsEnabledTest, LockingEmptiesTheRecordEditorAndThePanels)
{
    FillEditor();
    // First of two locks: with optOthe selected the choice survives. The second lock starts from
    // optSbor and must leave none of the five options in the loop checked.
    form.optOthe->setChecked(true);
    // Created after FillEditor, so the selection made there is not counted. Both locks must then
    // drop the selected row without reporting it as a row choice.
    QSignalSpy clicks(form.lvOccu, &ListView::ItemClick);
    form.ControlsEnabled(false);
    EXPECT_TRUE(form.optOthe->isChecked());

    form.optSbor->setChecked(true);
    form.ControlsEnabled(false);
    for (QRadioButton* o : {form.optSbor, form.optDeta, form.optStan, form.optPrch, form.optMate})
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
    for (QPlainTextEdit* box : {form.txtNaim, form.txtHead[0], form.txtHead[1], form.txtPrim})
        EXPECT_TRUE(box->toPlainText().isEmpty()) << box->objectName().toStdString();
    for (QLineEdit* box : {form.txtRefDes, form.txtPartNumber, form.txtStockNumber, form.txtDescription})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(form.txtOccuFileName->text().isEmpty());
    EXPECT_EQ(ForeColor(form.txtPartNumber), Colors::Color(Colors::vbButtonText));
    EXPECT_EQ(form.cboForWiring->count(), 0);
    EXPECT_EQ(BackColor(form.cboForWiring), Colors::Color(Colors::vbButtonFace));
    EXPECT_EQ(form.lvOccu->SelectedItem(), nullptr);
    // White is the list's own cleared colour, while the combo box goes back to the button face.
    EXPECT_EQ(BackColor(form.lvOccu), QColor(Qt::white));
    EXPECT_EQ(clicks.count(), 0);
    StatusPanel* rec = form.sbOccu->Panel(QStringLiteral("rec"));
    EXPECT_TRUE(rec->Text().isEmpty());
    EXPECT_FALSE(rec->HasPicture());
    EXPECT_TRUE(form.sbOccu->Panel(QStringLiteral("state"))->Text().isEmpty());
}

TEST_F(SpecControlsEnabledTest, UnlockingGivesTheRecIconBackOnlyToAPanelWithText)
{
    StatusPanel* rec = form.sbOccu->Panel(QStringLiteral("rec"));
    // Starts from a panel known to have neither text nor icon, whatever the form's setup left in
    // it.
    rec->SetText(QString());
    rec->ClearPicture();
    form.ControlsEnabled(true);
    EXPECT_FALSE(rec->HasPicture());

    rec->SetText(QStringLiteral("2 / 7"));
    form.sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Готово"));
    // The icon was removed above and nothing else sets it, so it can come only from this call.
    // Text in both panels must survive, whereas locking empties it.
    form.ControlsEnabled(true);
    EXPECT_TRUE(rec->HasPicture());
    EXPECT_EQ(rec->Text(), QStringLiteral("2 / 7"));
    EXPECT_EQ(form.sbOccu->Panel(QStringLiteral("state"))->Text(), QStringLiteral("Готово"));
}
