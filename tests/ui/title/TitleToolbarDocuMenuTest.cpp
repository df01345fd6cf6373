/*
 * Runs the toolbar, the document menu and the title page box of the title window over a test
 * database holding two notices. The menu is exercised by emitting its aboutToShow signal, on which
 * the window looks up the notices of the user in sUserName and rewrites its entries. The title
 * page test loads the fixture's one record several times, so each load starts from the state of
 * the controls that the one before left.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "attributes/clsAttrECO.h"
#include "excel/clsQuorel.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/title/TitleDbWindowFixture.h"
#include "ui/title/TitleTransfer.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"

namespace {

// Open notices of the user: one with the id 0, one with the id 2.
const char* const kDocuMenuRows = R"(
INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY, NKIT, CKIT, VYPD, AUTHORS, ADMINS) VALUES
 (0, 'АБВГ', '5', '21', '', '', NULL, 'ivanov, petrov', ''),
 (2, 'АБВГ', '6', '21', '', '', NULL, 'ivanov', '');
)";

} // namespace

class TitleToolbarDocuMenuTest : public TitleDbWindowTest {
protected:
    void SetUp() override
    {
        SetUpWithRows(kDocuMenuRows);
        sUserName = QStringLiteral("ivanov");
        oAttrECO = &eco;
    }
    StatusPanel* Panel() const { return form->sbStatus->Panel(1); }
    // Opening the menu, with what its panel showed meanwhile.
    QString OpenDocu()
    {
        QString sMeanwhile;
        // The zero timer fires while the handler called below lets the event loop run, so it sees
        // the panel's text in the middle of the search.
        QTimer::singleShot(0, [&] { sMeanwhile = Panel()->Text(); });
        emit form->mnuDocu->aboutToShow();
        return sMeanwhile;
    }
    // The document loaded into the window as the reading loads it.
    void Load(const char* sTitYes, const char* sObozLU, const char* sPage)
    {
        record.set_TitYes(QString::fromUtf8(sTitYes));
        record.set_ObozLU(QString::fromUtf8(sObozLU));
        record.set_aPage(QString::fromUtf8(sPage));
        Commun::AttribsToForm(form.get(), record, QString());
    }

    clsAttrECO eco;
};

TEST_F(TitleToolbarDocuMenuTest, ToolbarRunsTheCommandOfItsKey)
{
    QAction* wtop = form->tbSp->Button(QStringLiteral("wtop"));
    ASSERT_FALSE(OnTop(form.get()));
    wtop->trigger();
    EXPECT_TRUE(OnTop(form.get()));
    EXPECT_TRUE(wtop->isChecked());
    EXPECT_TRUE(form->mnuViewWtop->isChecked());
    form->tbSp_ButtonClick(QStringLiteral("wtop"));
    EXPECT_FALSE(OnTop(form.get()));
    EXPECT_FALSE(wtop->isChecked());

    // Keys are matched by exact case: had WTOP been taken for wtop, the window would be on top
    // again.
    form->tbSp_ButtonClick(QStringLiteral("WTOP"));
    form->tbSp_ButtonClick(QStringLiteral("view"));
    EXPECT_FALSE(OnTop(form.get()));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Tool tips as the buttons carry them.
    EXPECT_EQ(wtop->toolTip(), "Поверх всех окон   Ctrl + W");
    EXPECT_EQ(form->tbSp->Button(QStringLiteral("pdf"))->toolTip(), "Экспорт в PDF   Ctrl + P");
}

TEST_F(TitleToolbarDocuMenuTest, DocumentMenuShowsTheUsersNoticeOfIdZero)
{
    Panel()->SetText(QString());
    EXPECT_EQ(OpenDocu(), "Поиск доступных ИИ...");
    // Built from the row as CODE.NUMB-YY, three spaces and the authors. Id 1 has no row, so its
    // entry keeps its own caption.
    EXPECT_EQ(form->mnuDocuEco[0]->text(), "АБВГ.5-21   ivanov, petrov");
    EXPECT_EQ(form->mnuDocuEco[1]->text(), "ИИ 1");
    EXPECT_EQ(form->arrEcoList.value(2), "АБВГ.6-21   ivanov");
    EXPECT_EQ(Panel()->Text(), "");

    // Another user has none at 0; the panel keeps what it held.
    sUserName = QStringLiteral("kozlov");
    Panel()->SetText(QStringLiteral("Готово"));
    OpenDocu();
    EXPECT_EQ(form->mnuDocuEco[0]->text(), "");
    EXPECT_EQ(form->mnuDocuEco[1]->text(), "ИИ 1");
    EXPECT_EQ(Panel()->Text(), "Готово");

    // Without the database the entry keeps its caption.
    form->mnuDocuEco[0]->setText(QStringLiteral("ИИ 0"));
    // The caption set just above differs from the blank one left by the previous opening, so it
    // tells an untouched entry from an emptied one.
    ASSERT_TRUE(QFile::remove(DbPath()));
    OpenDocu();
    EXPECT_EQ(form->mnuDocuEco[0]->text(), "ИИ 0");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleToolbarDocuMenuTest, DataMediaListWithoutACurrentSheetShowsNothing)
{
    clsQuorel quorel;
    oQuorel = &quorel;
    form->mnuDocuUpdateVN->trigger();
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitleToolbarDocuMenuTest, TitlePageShutsTheApprovalSheetControls)
{
    Load("", "АБВГ.741124.002-ЛУ", "3");
    ASSERT_FALSE(form->chkTitPage->isChecked());
    EXPECT_TRUE(form->chkLU->isEnabled());

    Load("Да", "АБВГ.741124.002-ЛУ", "3");
    EXPECT_TRUE(form->chkTitPage->isChecked());
    EXPECT_FALSE(form->chkTitPage->isEnabled());
    // isHidden tells whether the button itself was hidden, whether or not its window is on the
    // screen.
    EXPECT_FALSE(form->cmdTitPage->isHidden());
    EXPECT_TRUE(form->chkLU->isChecked());
    EXPECT_FALSE(form->chkLU->isEnabled());
    EXPECT_FALSE(form->txtObozLU->isEnabled());
    EXPECT_EQ(form->txtObozLU->text(), "АБВГ.741124.002-ЛУ");
    EXPECT_EQ(form->txtPage->text(), "3");

    // The same value again runs nothing of the box.
    form->chkLU->setEnabled(true);
    // The box is already checked, so checking it again emits no signal. chkLU, enabled by hand
    // just above, would be shut again if the box's handler ran; the page number still gets
    // through.
    Load("Да", "", "4");
    EXPECT_TRUE(form->chkLU->isEnabled());
    EXPECT_EQ(form->txtPage->text(), "4");

    // A blank TitYes undoes the lock, and the blank designation leaves chkLU unchecked.
    Load("", "", "4");
    EXPECT_FALSE(form->chkTitPage->isChecked());
    EXPECT_TRUE(form->cmdTitPage->isHidden());
    EXPECT_TRUE(form->chkLU->isEnabled());
    EXPECT_TRUE(form->txtObozLU->isEnabled());
    EXPECT_FALSE(form->chkLU->isChecked());
    EXPECT_EQ(form->txtPage->text(), "4");
}
