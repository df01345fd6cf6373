/*
 * Drives the virtual-component frame of frmMiscSW with real mouse and key events, then reads the
 * result back from the widgets, the assembly, the stored settings and the database file. A test
 * that needs the database calls UseDatabase first and saves its settings. OnAssembly then opens
 * the demo assembly and the window, since the frame takes its starting state from both as it
 * loads. The fixture shares the database path, the database object and the open assembly between
 * these helpers and the test bodies. Tests that expect no prompt end by checking that
 * sink.messages is empty.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "MiscWindowFixture.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/widgets/Clipboard.h"
#include "database/clsHalvin.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/Component.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ListView.h"

// The virtual-component frame on the demo assembly with a database in the
// program folder: the demo's rows, or a small fixture of two standard
// items, a purchased cable and a material.
class MiscVirtualComponentsTest : public MiscWindowTest {
protected:
    // Builds an empty BAZA.db from the schema, fills it and points the global oHalvin at it. Call
    // it before OnAssembly. The ASSERT macros return from this helper only, so a failure here is
    // recorded but the calling test still runs on.
    void UseDatabase(bool bDemoRows)
    {
        ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("app"))));
        sDb = PathOf(QStringLiteral("app/BAZA.db"));
        ASSERT_TRUE(Schema::BuildDatabase(sDb));
        // The bolt, the washer and the cable all go into PRCHS. The tests expect the two rows with
        // ГОСТ in their text under optSMP[0] and the cable under optSMP[1], while the tape in
        // MATES is listed under optSMP[2].
        QString sRows = QStringLiteral("INSERT INTO PRCHS (PRCH, SP) VALUES ('Болт М8 ГОСТ 7798-70', ''), "
                                       "('Шайба 8 ГОСТ 11371-78', ''), ('Кабель ПВС 3х1,5', '');"
                                       "INSERT INTO MATES (MATE, SP) VALUES ('Лента ПВХ', '');");
        if (bDemoRows) {
            // The demo rows replace the small fixture entirely, so a test that passes true must
            // not count on the bolt, washer, cable or tape above.
            QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
            ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
            sRows = QString::fromUtf8(seed.readAll());
        }
        ASSERT_TRUE(Schema::RunSql(sDb, sRows));
        // halvin is given the folder and not the file; sDb keeps the full path for the tests' own
        // queries.
        halvin.ThisAppPath(PathOf(QStringLiteral("app")));
        oHalvin = &halvin;
        // These words are set together with the rows because the fixture's two standard items
        // carry ГОСТ in their text and the cable carries neither word.
        arrStandards = QStringList{QStringLiteral("ГОСТ"), QStringLiteral("ОСТ")};
    }
    // Stores tab 2 before the launcher opens the window, because the window picks its tab while
    // loading. It returns a value, so it can only use EXPECT; callers have to assert the pointer
    // themselves before using it.
    frmMiscSW* OnAssembly()
    {
        Settings::SaveSetting(QStringLiteral("TabLast"), QStringLiteral("2"));
        // Some tests open the same assembly earlier to select something in it. They rely on this
        // second Open leaving that selection in place for the frame to read.
        asse = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
        frmMiscSW* w = FromLauncher();
        EXPECT_TRUE(w && w->SelectedTabKey() == u"asse");
        return w;
    }
    // Reads the database file directly instead of asking the window, so a list that changed
    // without its table is noticed.
    QStringList Rows(const QString& sql) const { return Schema::Rows(sDb, sql); }
    // The search runs once the typing has rested.
    static void WaitForSearch(frmMiscSW* w)
    {
        // The interval is checked first because the wait depends on it: qWaitFor keeps the event
        // loop running until tmrFind is no longer active, and 5000 ms leaves ample room for the
        // 800 ms rest.
        EXPECT_EQ(w->tmrFind->interval(), 800);
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->tmrFind->isActive(); }, 5000));
    }
    // Use this where the search result matters; plain Type returns while tmrFind is still running,
    // with the marks of the previous search in the list.
    static void TypeRecord(frmMiscSW* w, const QString& sText)
    {
        Type(w->txtVirtPartNameInBOM, sText);
        WaitForSearch(w);
    }
    // A match is marked by a bold font in column 0, so this gives the texts the last search found,
    // in list order. ListView counts its items from 1, hence the loop from 1 to ItemCount
    // inclusive.
    static QStringList Bold(const ListView* lv)
    {
        QStringList bold;
        for (int i = 1; i <= lv->ItemCount(); ++i)
            if (lv->Item(i)->font(0).bold())
                bold << lv->Item(i)->Text();
        return bold;
    }
    // Scrolls first because visualItemRect gives viewport coordinates, and the click on an item
    // out of view would otherwise land outside the visible list.
    static void ClickItem(ListView* lv, ListItem* item)
    {
        lv->scrollToItem(item);
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
    }

    using Schema = DbFiles;
    // Empty until UseDatabase has run, so Rows is of use only after it.
    QString sDb;
    // A member and not a local of UseDatabase, because oHalvin keeps pointing at it while the test
    // body works with the window.
    clsHalvin halvin;
    // Set by OnAssembly; null before that call.
    std::shared_ptr<AssemblyDoc> asse;
};

// Selects a virtual component before the window exists, so the load itself has to read it, then
// picks an ordinary one with the window open, so the frame has to react to the selection.
TEST_F(MiscVirtualComponentsTest, TheSelectedVirtualComponentIsReadIntoTheFrame)
{
    const auto demo = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
    // A virtual component's full name is its own name, then ^, then the assembly's name with the
    // instance number. The frame is expected to show just the part before the ^.
    ASSERT_TRUE(demo->SelectByID(QStringLiteral("Лента ПВХ^АБВГ.301318.001 Кронштейн поворотный-1"),
                                 QStringLiteral("COMPONENT")));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtVirtPartNameInBOM->text(), QStringLiteral("Лента ПВХ"));
    EXPECT_EQ(w->txtVirtPartName->text(), QStringLiteral("Лента ПВХ"));
    EXPECT_EQ(w->cboVirtualPartsQty->currentText(), QStringLiteral("0,5"));
    EXPECT_EQ(w->cboVirtualPartsUnit->currentText(), QStringLiteral("м"));
    // The caption joins quantity and unit in brackets without a space: 0,5 and м give [0,5м].
    EXPECT_EQ(w->chkQtyToName->text(), QStringLiteral("[0,5м]"));
    // Caption and colour tell the two modes apart: Обновить on green when a virtual component is
    // selected, Вставить on the plain button face otherwise.
    EXPECT_EQ(w->cmdInsert->text(), QStringLiteral("Обновить"));
    EXPECT_TRUE(Has(w->cmdInsert, Colors::RGB(128, 255, 128)));

    // An ordinary component picked in the assembly: nothing to read.
    ASSERT_TRUE(demo->UserSelect(QStringLiteral("АБВГ.741124.002 Основание-1"), QStringLiteral("COMPONENT")));
    // The boxes go back to their defaults, empty texts and 1 шт., so values of the tape read
    // before cannot slip into the next insertion.
    EXPECT_TRUE(w->txtVirtPartNameInBOM->text().isEmpty());
    EXPECT_TRUE(w->txtVirtPartName->text().isEmpty());
    EXPECT_TRUE(w->txtCompRef->text().isEmpty());
    EXPECT_EQ(w->cboVirtualPartsQty->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w->cboVirtualPartsUnit->currentText(), QStringLiteral("шт."));
    EXPECT_EQ(w->chkQtyToName->text(), QStringLiteral("[1шт.]"));
    EXPECT_EQ(w->cmdInsert->text(), QStringLiteral("Вставить"));
    EXPECT_TRUE(Has(w->cmdInsert, Colors::vbButtonFace));
}

// After «Вставить» the frame shows the component the insertion selected, as
// it shows one the user selects: the next click updates it, as the button
// now says. Once the user selects a plane, the button offers «Вставить»
// again and a click makes a second component.
TEST_F(MiscVirtualComponentsTest, AfterAnInsertionTheButtonDoesWhatItSays)
{
    // Each test here that clicks cmdInsert sets this to zero before the click.
    tovrin.nPauseMs = 0;
    const auto demo = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
    // A plane is selected before the window opens, so the frame starts with something that is not
    // a component and has to offer an insertion.
    ASSERT_TRUE(demo->UserSelect(QStringLiteral("Сверху"), QStringLiteral("PLANE")));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    const QString sSuffix = QStringLiteral("^АБВГ.301318.001 Кронштейн поворотный-1");
    // Asks the assembly again at each call, so comparing whole lists shows an added, a lost and a
    // renamed component alike.
    const auto virtuals = [this] {
        QStringList names;
        for (const ComponentPtr& comp : asse->GetComponents(true))
            if (comp->IsVirtual())
                names << comp->GetName();
        return names;
    };
    // The demo already holds virtual components of its own, so results are compared with this list
    // plus the new names. New components are expected at its end.
    const QStringList before = virtuals();
    // Caption, tooltip and colour are checked together because they have to change together; a
    // button that says one thing in its text and another in its tip would mislead the user about
    // the next click.
    const auto offers = [w](const char* caption, const char* tip, qint64 colour) {
        EXPECT_EQ(w->cmdInsert->text(), QString::fromUtf8(caption));
        EXPECT_EQ(w->cmdInsert->toolTip(), QString::fromUtf8(tip));
        EXPECT_TRUE(Has(w->cmdInsert, colour));
    };
    offers("Вставить", "Вставить новый виртуальный компонент", Colors::vbButtonFace);

    Type(w->txtVirtPartNameInBOM, QStringLiteral("PinC"));
    Click(w->cmdInsert);
    // The name is put together from the record, the quantity caption and the owner: PinC, then
    // [1шт.], then the suffix. The record box keeps PinC, while the name box shows PinC [1шт.].
    EXPECT_EQ(virtuals(), before + QStringList{QStringLiteral("PinC [1шт.]") + sSuffix});
    offers("Обновить", "Обновить выделенный виртуальный компонент", Colors::RGB(128, 255, 128));
    EXPECT_EQ(w->txtVirtPartNameInBOM->text(), QStringLiteral("PinC"));
    EXPECT_EQ(w->txtVirtPartName->text(), QStringLiteral("PinC [1шт.]"));
    EXPECT_EQ(w->cboVirtualPartsQty->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w->cboVirtualPartsUnit->currentText(), QStringLiteral("шт."));

    // The second click updates the one component.
    Type(w->txtVirtPartNameInBOM, QStringLiteral("PinD"));
    Type(w->cboVirtualPartsQty->lineEdit(), QStringLiteral("2"));
    Click(w->cmdInsert);
    // The list is still one longer than before: PinC [1шт.] has become PinD [2шт.], and no second
    // component was added.
    EXPECT_EQ(virtuals(), before + QStringList{QStringLiteral("PinD [2шт.]") + sSuffix});
    const ComponentPtr pin = asse->FindComponent(QStringLiteral("PinD [2шт.]") + sSuffix);
    ASSERT_TRUE(pin);
    // For pieces the property holds the bare number, 2. A length carries its unit, as the cable
    // test shows with 2 м.
    EXPECT_EQ(Property(pin->GetModelDoc(), QStringLiteral("Количество")), QStringLiteral("2"));
    offers("Обновить", "Обновить выделенный виртуальный компонент", Colors::RGB(128, 255, 128));
    EXPECT_EQ(w->txtVirtPartName->text(), QStringLiteral("PinD [2шт.]"));

    // The user selects a plane: the next click inserts a second one.
    ASSERT_TRUE(demo->UserSelect(QStringLiteral("Сверху"), QStringLiteral("PLANE")));
    offers("Вставить", "Вставить новый виртуальный компонент", Colors::vbButtonFace);
    // The quantity is not typed again. The 2 entered for PinD must not carry over, so PinE is
    // expected as [1шт.].
    Type(w->txtVirtPartNameInBOM, QStringLiteral("PinE"));
    Click(w->cmdInsert);
    const QStringList both{QStringLiteral("PinD [2шт.]") + sSuffix, QStringLiteral("PinE [1шт.]") + sSuffix};
    EXPECT_EQ(virtuals(), before + both);
    offers("Обновить", "Обновить выделенный виртуальный компонент", Colors::RGB(128, 255, 128));
    // The global busy flag has to be down again once the clicks have returned.
    EXPECT_FALSE(bBusy);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // Saves a screenshot if TOVRIN_GRAB names a folder; the result of the test does not depend on
    // it.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/misc-after-insertion.png"));
}

// A record a component's name cannot hold: the name takes it with the
// character replaced, and the frame shows that name.
TEST_F(MiscVirtualComponentsTest, ARecordANameCannotHoldNamesTheComponentWithTheCharacterReplaced)
{
    tovrin.nPauseMs = 0;
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    Type(w->txtVirtPartNameInBOM, QStringLiteral("Pin@B"));
    Click(w->cmdInsert);
    const ComponentPtr pin = asse->FindComponent(QStringLiteral("Pin_B [1шт.]^АБВГ.301318.001 Кронштейн поворотный-1"));
    ASSERT_TRUE(pin) << sink.LastPrompt().toStdString();
    // The record itself stays as typed in the configuration's BOM text; the replacement touches
    // the component's name alone, so Pin@B is stored while the name reads Pin_B.
    EXPECT_EQ(pin->GetModelDoc()->Configurations().GetActiveConfiguration()->GetUserBomText(), QStringLiteral("Pin@B"));
    EXPECT_EQ(w->txtVirtPartNameInBOM->text(), QStringLiteral("Pin@B"));
    EXPECT_EQ(w->txtVirtPartName->text(), QStringLiteral("Pin_B [1шт.]"));
    // The ^ matters most, as it separates the part from its assembly in the full name; kept inside
    // the record's part it would make the name ambiguous.
    Type(w->txtVirtPartNameInBOM, QStringLiteral("Pin^C"));
    Click(w->cmdInsert);
    // Asked of the same pin pointer: the insertion left the component selected, so this second
    // click renamed it in place instead of adding another.
    EXPECT_EQ(pin->GetName(), QStringLiteral("Pin_C [1шт.]^АБВГ.301318.001 Кронштейн поворотный-1"));
    EXPECT_EQ(w->txtVirtPartName->text(), QStringLiteral("Pin_C [1шт.]"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The quantity as typed: its colour and the caption, stored choices of the
// two boxes; a quantity emptied becomes 1 when the box is left.
TEST_F(MiscVirtualComponentsTest, TheQuantityCaptionFollowsWhatIsTyped)
{
    // Saved before the window opens so that the load finds it; the box must start unticked with
    // its caption greyed.
    Settings::SaveSetting(QStringLiteral("QtyToName"), QStringLiteral("0"));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->chkQtyToName->isChecked());
    EXPECT_EQ(ForeColor(w->chkQtyToName), Colour(Colors::vbGrayText));
    QLineEdit* qty = w->cboVirtualPartsQty->lineEdit();
    // With the unit шт. the caption drops the fraction: 2,5 becomes [2шт.]. With metres the
    // fraction stays, as in the [0,5м] of the tape.
    Type(qty, QStringLiteral("2,5"));
    EXPECT_EQ(w->chkQtyToName->text(), QStringLiteral("[2шт.]"));
    // Text that is no number puts a question mark in the caption and turns the box red, but is
    // left standing for the user to correct.
    Type(qty, QStringLiteral("abc"));
    EXPECT_EQ(w->chkQtyToName->text(), QStringLiteral("[?]"));
    EXPECT_EQ(ForeColor(w->cboVirtualPartsQty), Colour(Colors::vbRed));
    Type(qty, QString());
    // Moving the focus away is what makes the empty quantity become 1; until then the box may stay
    // empty while the user types.
    w->txtCompRef->setFocus();
    EXPECT_EQ(w->cboVirtualPartsQty->currentText(), QStringLiteral("1"));
    EXPECT_EQ(ForeColor(w->cboVirtualPartsQty), Colour(Colors::vbWindowText));
    Click(w->chkQtyToName);
    EXPECT_EQ(Stored("QtyToName"), QStringLiteral("1"));
    EXPECT_EQ(ForeColor(w->chkQtyToName), Colour(Colors::vbWindowText));
    // Stored gives "none" for a key that was never written, so this shows that opening the window
    // did not store a choice for the database box.
    EXPECT_EQ(Stored("WorkWithDB"), QStringLiteral("none"));
    // Without the database box the kinds and the row commands are hidden.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(w->optSMP[k]->isVisible()) << k;
        EXPECT_FALSE(w->cmdMiscDB[k]->isVisible()) << k;
    }
    EXPECT_FALSE(w->lvStanPrchMateDB->isEnabled());

    // The name mode: a name of its own, or the record's, locked.
    Click(w->chkNameAsInBOM);
    // The first click turns the mode off, which unlocks the name box; the second one below locks
    // it again and copies the record over.
    EXPECT_FALSE(w->txtVirtPartName->isReadOnly());
    EXPECT_TRUE(Has(w->txtVirtPartName, Colors::vbWindowBackground));
    Type(w->txtVirtPartNameInBOM, QStringLiteral(" Провод МГТФ "));
    Click(w->chkNameAsInBOM);
    // The spaces around the record are trimmed. The quantity is not part of the name here although
    // chkQtyToName is ticked by now; it shows up in this box after an insertion.
    EXPECT_EQ(w->txtVirtPartName->text(), QStringLiteral("Провод МГТФ"));
    EXPECT_TRUE(w->txtVirtPartName->isReadOnly());

    // Copied, cleared and pasted back, trimmed.
    Click(w->cmdVirtCopy);
    EXPECT_EQ(Commun::ClipboardGetText(), QStringLiteral("Провод МГТФ"));
    Click(w->cmdClearPartName);
    EXPECT_TRUE(w->txtVirtPartNameInBOM->text().isEmpty());
    ASSERT_TRUE(Commun::ClipboardSetText(QStringLiteral("  Провод МГШВ 0,35  ")));
    Click(w->cmdVirtPaste);
    EXPECT_EQ(w->txtVirtPartNameInBOM->text(), QStringLiteral("Провод МГШВ 0,35"));
}

// No item chosen in the pick list: the component goes in, the database
// row is left out and nothing is said.
TEST_F(MiscVirtualComponentsTest, AnInsertionWithNoPickListItemChosenWritesNoRow)
{
    UseDatabase(false);
    tovrin.nPauseMs = 0;
    Settings::SaveSetting(QStringLiteral("WorkWithDB"), QStringLiteral("1"));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ListView* lv = w->lvStanPrchMateDB;
    Click(w->optSMP[1]);
    // Choosing a kind selects its first item by itself, so the test has to undo that selection to
    // reach the state it is about.
    ASSERT_TRUE(lv->SelectedItem());
    // Ctrl with a click toggles the item off; a plain click would leave it selected.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::ControlModifier, lv->visualItemRect(lv->Item(1)).center());
    ASSERT_FALSE(lv->SelectedItem());
    Type(w->txtVirtPartNameInBOM, QStringLiteral("Провод МГТФ"));
    Click(w->cmdInsert);
    EXPECT_TRUE(asse->FindComponent(QStringLiteral("Провод МГТФ [1шт.]^АБВГ.301318.001 Кронштейн поворотный-1")));
    // The fixture has no such record, so a count of 0 means that the insertion wrote none. The
    // cable test covers the opposite case, with an item selected.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM PRCHS WHERE PRCH = 'Провод МГТФ'"), QStringList{"0"});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Starts on one kind and types records that match nowhere, in another kind, everywhere and not at
// all, each time waiting for the timer. The search may change the chosen kind, so both the option
// buttons and the bold items are checked.
TEST_F(MiscVirtualComponentsTest, ThePickListSearchTriesTheKindsAndMarksWhatItFinds)
{
    UseDatabase(false);
    Settings::SaveSetting(QStringLiteral("WorkWithDB"), QStringLiteral("1"));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ListView* lv = w->lvStanPrchMateDB;
    EXPECT_TRUE(w->chkWorkWithDB->isChecked());
    // Ticking the database box alone lists nothing; a kind has to be chosen first.
    EXPECT_EQ(lv->ItemCount(), 0);
    Click(w->optSMP[0]);
    ASSERT_EQ(lv->ItemCount(), 2);
    EXPECT_EQ(lv->Item(1)->SmallIcon(), QStringLiteral("stan"));
    EXPECT_EQ(lv->SelectedItem(), lv->Item(1));
    EXPECT_EQ(Stored("WorkWithDB"), QStringLiteral("1"));

    // No kind holds xyz, so after trying them the search has to end on the kind it began with, the
    // list intact and nothing bold.
    TypeRecord(w, QStringLiteral("xyz"));
    EXPECT_TRUE(w->optSMP[0]->isChecked());
    EXPECT_EQ(lv->ItemCount(), 2);
    EXPECT_TRUE(Bold(lv).isEmpty());
    EXPECT_EQ(w->txtVirtPartNameInBOM->toolTip(), QStringLiteral("Найдено  0"));
    EXPECT_EQ(ForeColor(w->txtVirtPartNameInBOM), Colour(Colors::vbRed));
    EXPECT_TRUE(Has(w->txtVirtPartNameInBOM, Colors::RGB(255, 240, 240)));

    // Typed in lower case, it still finds Кабель ПВС 3х1,5. The match lies in another kind, so the
    // choice moves from optSMP[0] to optSMP[1] and the list is refilled.
    TypeRecord(w, QStringLiteral("кабель"));
    EXPECT_TRUE(w->optSMP[1]->isChecked());
    EXPECT_EQ(Bold(lv), QStringList{QStringLiteral("Кабель ПВС 3х1,5")});
    EXPECT_EQ(lv->Item(1)->SmallIcon(), QStringLiteral("prch"));
    EXPECT_EQ(w->txtVirtPartNameInBOM->toolTip(), QStringLiteral("Найдено  1"));
    EXPECT_EQ(ForeColor(w->txtVirtPartNameInBOM), Colour(Colors::vbWindowText));

    Click(w->optSMP[0]);
    // Neither item contains an asterisk, so two bold items show that * matches any text.
    TypeRecord(w, QStringLiteral("*"));
    EXPECT_EQ(Bold(lv).size(), 2);
    // A lone opening bracket must simply find nothing; the check for messages at the end shows
    // that it raised no prompt either.
    TypeRecord(w, QStringLiteral("["));
    EXPECT_TRUE(Bold(lv).isEmpty());
    EXPECT_EQ(w->txtVirtPartNameInBOM->toolTip(), QStringLiteral("Найдено  0"));

    // The box cleared while a search waits: the list empties, the tick
    // finds nothing to do.
    Type(w->txtVirtPartNameInBOM, QStringLiteral("бол"));
    EXPECT_TRUE(w->tmrFind->isActive());
    Click(w->chkWorkWithDB);
    EXPECT_EQ(lv->ItemCount(), 0);
    EXPECT_FALSE(w->optSMP[0]->isChecked());
    // Lets the pending timer run out before the last checks, so that a late tick which refilled
    // the list or the boxes would be noticed.
    WaitForSearch(w);
    EXPECT_TRUE(w->txtVirtPartNameInBOM->text().isEmpty());
    EXPECT_EQ(Stored("WorkWithDB"), QStringLiteral("0"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Runs change, add and delete through the window and compares the list with the table after each.
// Rows are also inserted and deleted straight in the file to bring about duplicates and a row that
// has vanished.
TEST_F(MiscVirtualComponentsTest, RowsAreChangedAddedAndDeletedFromThePickList)
{
    UseDatabase(false);
    Settings::SaveSetting(QStringLiteral("WorkWithDB"), QStringLiteral("1"));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ListView* lv = w->lvStanPrchMateDB;
    Click(w->optSMP[2]);
    ASSERT_EQ(lv->ItemCount(), 1);
    ClickItem(lv, lv->Item(1));
    EXPECT_EQ(w->txtVirtPartNameInBOM->text(), QStringLiteral("Лента ПВХ"));
    // A change of letter case is a change.
    Type(w->txtVirtPartNameInBOM, QStringLiteral("Лента ПВХ красная"));
    // cmdMiscDB[0] writes the record box over the selected item. The table still has a single row
    // afterwards, so the old one was changed and not joined by a new one.
    Click(w->cmdMiscDB[0]);
    EXPECT_EQ(lv->Item(1)->Text(), QStringLiteral("Лента ПВХ красная"));
    EXPECT_EQ(Rows("SELECT MATE FROM MATES"), QStringList{QStringLiteral("Лента ПВХ красная")});
    Type(w->txtVirtPartNameInBOM, QStringLiteral("Капрон"));
    // cmdMiscDB[1] adds the record as a new row and selects it, leaving the previous one in the
    // list.
    Click(w->cmdMiscDB[1]);
    EXPECT_EQ(lv->ItemCount(), 2);
    EXPECT_EQ(lv->SelectedItem()->Text(), QStringLiteral("Капрон"));

    // Delete on the last item: every row of its text goes, the new last is
    // selected and its text is the record.
    Click(w->optSMP[0]);
    ASSERT_EQ(lv->ItemCount(), 2);
    // The text is read from the list because the test does not assume in which order the two items
    // are shown.
    const QString sLast = lv->Item(2)->Text();
    // Makes a duplicate the list does not know of. Two rows now share the text, and the count of 0
    // after the key press proves that one Delete removed both.
    ASSERT_TRUE(Schema::RunSql(sDb, QStringLiteral("INSERT INTO PRCHS (PRCH, SP) VALUES ('%1', '');").arg(sLast)));
    ClickItem(lv, lv->Item(2));
    QTest::keyClick(lv, Qt::Key_Delete);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH = '%1'").arg(sLast)), QStringList{"0"});
    ASSERT_EQ(lv->ItemCount(), 1);
    EXPECT_EQ(lv->SelectedItem(), lv->Item(1));
    EXPECT_EQ(w->txtVirtPartNameInBOM->text(), lv->Item(1)->Text());

    // Its row gone behind the window: nothing is deleted, and it is said.
    ASSERT_TRUE(Schema::RunSql(sDb, QStringLiteral("DELETE FROM PRCHS WHERE PRCH = '%1';").arg(lv->Item(1)->Text())));
    QTest::keyClick(lv, Qt::Key_Delete);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Запись не удалена"));
    // The item stays because nothing was deleted for it.
    EXPECT_EQ(lv->ItemCount(), 1);
}

// On the demo: a cable of 2 m from the purchased items goes into the
// assembly under its record and quantity, and the record into the database.
TEST_F(MiscVirtualComponentsTest, ACableIsInsertedIntoTheDemoAssemblyAndItsRecordStored)
{
    UseDatabase(true);
    tovrin.nPauseMs = 0;
    Settings::SaveSetting(QStringLiteral("WorkWithDB"), QStringLiteral("1"));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ListView* lv = w->lvStanPrchMateDB;
    Click(w->optSMP[1]);
    // The demo has one purchased item, of another size, so the 3х1,5 row found at the end can only
    // come from the insertion.
    ASSERT_EQ(lv->ItemCount(), 1);
    EXPECT_EQ(lv->Item(1)->Text(), QStringLiteral("Кабель ПВС 2х0,75"));
    TypeRecord(w, QStringLiteral("Кабель ПВС 3х1,5"));
    Type(w->cboVirtualPartsQty->lineEdit(), QStringLiteral("2"));
    // The unit is stepped by keys, as a user would do it; four presses of Down lead to м.
    w->cboVirtualPartsUnit->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w->cboVirtualPartsUnit, Qt::Key_Down);
    EXPECT_EQ(w->cboVirtualPartsUnit->currentText(), QStringLiteral("м"));
    EXPECT_EQ(w->chkQtyToName->text(), QStringLiteral("[2м]"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/misc-assembly-tab-typed.png"));
    Click(w->cmdInsert);

    const ComponentPtr cable =
        asse->FindComponent(QStringLiteral("Кабель ПВС 3х1,5 [2м]^АБВГ.301318.001 Кронштейн поворотный-1"));
    ASSERT_TRUE(cable) << sink.LastPrompt().toStdString();
    EXPECT_TRUE(cable->IsVirtual());
    // Number and unit are stored with a space between them, 2 м, unlike the [2м] in the
    // component's name.
    EXPECT_EQ(Property(cable->GetModelDoc(), QStringLiteral("Количество")), QStringLiteral("2 м"));
    // Exactly one row is expected: the record was stored, and stored once.
    EXPECT_EQ(Rows("SELECT PRCH FROM PRCHS WHERE PRCH = 'Кабель ПВС 3х1,5'"),
              QStringList{QStringLiteral("Кабель ПВС 3х1,5")});
    // The pick list has to follow the table: the new record is in it and selected without the kind
    // being chosen again.
    ASSERT_TRUE(lv->SelectedItem());
    EXPECT_EQ(lv->SelectedItem()->Text(), QStringLiteral("Кабель ПВС 3х1,5"));
    EXPECT_FALSE(bBusy);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/misc-assembly-tab.png"));
}
