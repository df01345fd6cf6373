/*
 * Makes edits in the settings window and ends them by Apply, OK, the close button or Esc. After
 * each ending the tests compare the stored key, the cfg global and the window itself, where
 * ApplyOn tells whether edits are still pending. Some edits also need the database, so a test
 * either attaches one with WithDatabase first or expects the message about its absence.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "OptionsPagesFixture.h"
#include "QtPrinters.h"
#include "database/clsHalvin.h"
#include "ui/widgets/FieldText.h"

// "&Принять", "&OK", "Закрыть" and Esc played as a user, the store read back.
class OptionsButtonsTest : public OptionsPagesTest {
protected:
    void TearDown() override
    {
        // WithDatabase points this global at a member of the fixture, so it is cleared before that
        // member is destroyed with the test.
        oHalvin = nullptr;
        OptionsPagesTest::TearDown();
    }
    static QString Stored(const char* key) { return Settings::GetSetting(QLatin1String(key), "<none>"); }
    // Clicks the hidden-table box of the page «Товрин».
    static void TickHiddenTable(frmOptions* w)
    {
        ClickTab(w->tsOptions, 6);
        Click(w->chkTovrinBomTableHidden);
    }
};

TEST_F(OptionsButtonsTest, ApplyStoresEveryChangeAndDisablesTheButtons)
{
    WithDatabase("SELECT 1;");
    frmOptions* w = Open();
    EXPECT_FALSE(ApplyOn(w));
    TickHiddenTable(w);
    ClickTab(w->tsOptions, 3);
    TypeNote(w->txtPageApprNote, {"  Размножать", "", "по  указанию "});
    ASSERT_TRUE(ApplyOn(w));
    Click(w->cmdApply);

    EXPECT_EQ(Stored("TovrinBomTableHidden"), "1");
    EXPECT_TRUE(cfgTovrinBomTableHidden);
    // The blank line and the spare spaces are gone and the line break has become a space. The
    // break is not lost: the box and StringWithBreak2 of the database service both still give two
    // lines.
    EXPECT_EQ(Stored("PageApprovalNote"), "Размножать по указанию");
    EXPECT_EQ(cfgPageApprovalNote, "Размножать по указанию");
    EXPECT_EQ(FieldText(w->txtPageApprNote), "Размножать\r\nпо указанию");
    EXPECT_EQ(oHalvin->StringWithBreak2(cfgPageApprovalNote, "SP_PRMA"), "Размножать\r\nпо указанию");
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_FALSE(ApplyOn(w));
    EXPECT_TRUE(w->isVisible());

    // A change made afterwards is the next Apply's alone.
    TickHiddenTable(w);
    // The second toggle turns the box off again, and the store gets a plain "0" over the "1" of
    // the first Apply.
    Click(w->cmdApply);
    EXPECT_EQ(Stored("TovrinBomTableHidden"), "0");
    EXPECT_FALSE(cfgTovrinBomTableHidden);
    EXPECT_FALSE(ApplyOn(w));
}

TEST_F(OptionsButtonsTest, DatabaseDownTellsOnceAppliesTheRestAndOkClosesAfterTheMessage)
{
    frmOptions* w = Open();
    ClickTab(w->tsOptions, 3);
    TypeNote(w->txtPageApprNote, {"Размножать", "по  указанию"});
    Choose(w->cboMassBCH, 0);
    Click(w->cmdApply);

    // No database is attached here, which costs one message, but the mass choice and the one-line
    // form of the note are stored all the same.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "База данных не доступна");
    EXPECT_EQ(Stored("MassForDetaLessDrawing"), "0");
    EXPECT_EQ(Stored("PageApprovalNote"), "Размножать по указанию");
    // Apply stays on after the failure, so OK below tries again and brings the second message.
    EXPECT_TRUE(ApplyOn(w));

    bool bOpenAtMessage = false;
    // Visibility is noted while the message is shown, because after the click the window is closed
    // either way and the order could not be told.
    sink.onShow = [&](const RecordingMessageSink::Message&) { bOpenAtMessage = w->isVisible(); };
    Click(w->cmdOK);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(bOpenAtMessage);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(bChildWindowClosed);
}

TEST_F(OptionsButtonsTest, OkAppliesAndCloses)
{
    frmOptions* w = Open();
    TickHiddenTable(w);
    Click(w->cmdOK);
    EXPECT_EQ(Stored("TovrinBomTableHidden"), "1");
    EXPECT_TRUE(cfgTovrinBomTableHidden);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(bChildWindowClosed);
}

TEST_F(OptionsButtonsTest, CloseOrEscDropsWhatIsPending)
{
    const std::function<void(frmOptions*)> closings[] = {
        [](frmOptions* w) { Click(w->cmdCancel); },
        [](frmOptions* w) { QTest::keyClick(w, Qt::Key_Escape); },
    };
    for (const auto& close : closings) {
        FreshStore();
        frmOptions* w = Open();
        TickHiddenTable(w);
        close(w);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(bChildWindowClosed);
        EXPECT_EQ(Stored("TovrinBomTableHidden"), "<none>");
        EXPECT_FALSE(cfgTovrinBomTableHidden);

        w = Open();
        EXPECT_FALSE(w->chkTovrinBomTableHidden->isChecked());
        EXPECT_FALSE(ApplyOn(w));
    }
}

TEST_F(OptionsButtonsTest, AppliedMarkTypeAndDefaultNamesShowInTheWindow)
{
    frmOptions* w = Open();
    ClickTab(w->tsOptions, 3);
    ClickIndicator(w->optSym[1]);
    ClickTab(w->tsOptions, 2);
    Click(w->chkBox[30]);
    // The state after the click is recorded and not assumed, so the checks below hold whichever
    // way the box started.
    const bool bDefaultNames = w->chkBox[30]->isChecked();
    Click(w->cmdApply);

    EXPECT_EQ(Stored("MarkSymbolsType"), "1");
    EXPECT_EQ(w->lblSym[0]->text(), "перв.");
    EXPECT_EQ(w->lblSym[1]->text(), "втор.");
    EXPECT_EQ(w->txtSym[0]->text(), cfgSymbolPrimaryUsed);
    EXPECT_EQ(w->txtSym[1]->text(), cfgSymbolSecondaryUsed);
    EXPECT_EQ(cfgAttrDrawDef, bDefaultNames);
    EXPECT_EQ(w->lblEditInfo->isVisibleTo(w), !bDefaultNames);
    EXPECT_FALSE(ApplyOn(w));
}
