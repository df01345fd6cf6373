/*
 * Tests editing of the designation database through the list view of the specification window:
 * showing a section, adding, changing and deleting records, registering names and documents. SetUp
 * seeds the tables by SQL, has the window read them into its arrays and then enters the view, in
 * that order. A test presses a section button, chooses a row, types a text or answers a box, and
 * compares the list shown, the tables read back by SQL and the messages gathered in sink. Rows
 * written by SQL after SetUp stay unknown to the window until it reads its arrays again, and some
 * tests depend on that.
 */
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "InputBoxScript.h"
#include "RecordEditingFixture.h"
#include "UserTyping.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"

// The specification window over the test database in its database-list
// view, entered as the View menu enters it; buttons pressed, texts typed and
// keys struck as the user does, input boxes answered from a script. Every
// user is an administrator unless a test says otherwise.
class SpecDataLists : public RecordEditing, protected InputBoxScript {
protected:
    // The seed fixes the counts the tests expect: one bolt and 59 washers make 60 standard items,
    // the cable, glue and cord have no standard and make up the three other items. NAIMS gets
    // "Болт" but not "Шайба", so washers start with an empty name column, while both standards are
    // in DOCUMS.
    void SetUp() override
    {
        RecordEditing::SetUp();
        QString sWashers;
        // Each washer brings its own leading comma because the string is spliced in after the
        // bolt's row. The sizes 2 to 60 give a list long enough to scroll.
        for (int d = 2; d <= 60; ++d)
            sWashers += QStringLiteral(", ('Шайба %1.01.019 ГОСТ 11371-78', '')").arg(d);
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO PRCHS (PRCH, SP) VALUES ('Болт М8-6gx25.58.019 ГОСТ 7798-70', '')")
                        + sWashers
                        + QStringLiteral(", ('Кабель ПВС 2х0,75', ''), ('Клей БФ-2', ''), ('Шнур капроновый', '');"
                                         "INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Болт', 'Болты');"
                                         "INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70'), ('ГОСТ 11371-78');"
                                         "INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('АБВГ.305311.006', 'Комплект'),"
                                         " ('ЖЮ.123456.001', 'Щит'), ('АБВГ.301318.001', 'Кронштейн'),"
                                         " ('АБВГ.715432.003', 'Ось');")));
        // Names and documents are extracted after the insert, since the name and document columns
        // depend on what these two tables hold.
        halvin.ExtractFromNAIMS();
        halvin.ExtractFromDOCUMS();
        // Read, and nobody flagged: every user administers.
        arrAdmins = QStringList{QString()};
        // The arrays must be filled before the view is entered, as the section lists are shown
        // from them. The click is a toggle: a second one would leave the view.
        form->ArraysFromDB();
        form->mnuViewEditData_Click();
    }

    // First-column texts in the order shown. Items of this list count from 1, unlike the columns,
    // which count from 0.
    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            texts << form->lvOccu->Item(i)->Text();
        return texts;
    }
    // A missing text is recorded as a failure and gives nullptr, so a caller that goes on to use
    // the item needs it to be there.
    ListItem* Item(const QString& sText) const
    {
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
            if (form->lvOccu->Item(i)->Text() == sText)
                return form->lvOccu->Item(i);
        ADD_FAILURE() << sText.toStdString();
        return nullptr;
    }
    QString Selected() const
    {
        const ListItem* item = form->lvOccu->SelectedItem();
        return item ? item->Text() : QStringLiteral("<none>");
    }
    // The row is scrolled into view first: the click goes to a point of the viewport, and the
    // rectangle of a row outside it would not be hit.
    void Choose(ListItem* item) const
    {
        ASSERT_NE(item, nullptr);
        form->lvOccu->scrollToItem(item);
        QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, form->lvOccu->visualItemRect(item).center());
    }
    // The item chosen, the right button on it, then the database menu's item.
    void FromMenu(ListItem* item, QAction* action) const
    {
        // Choosing may scroll the list, so the point for the right button is taken afterwards.
        Choose(item);
        PopupMenuRecording popups;
        const QPoint at = form->lvOccu->visualItemRect(item).center();
        QTest::mousePress(form->lvOccu->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(form->lvOccu->viewport(), Qt::RightButton, {}, at);
        // Exactly one popup, the database menu, must have been asked for. The action is then
        // triggered directly instead of being picked in the menu.
        ASSERT_EQ(popups.menus, QList<QMenu*>{form->mnuData});
        action->trigger();
    }
    static void Press(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void TypeName(const QStringList& lines) const { TypeLines(form->txtNaim, lines); }
    QStringList Prompts() const
    {
        QStringList prompts;
        for (const auto& m : sink.messages)
            prompts << m.prompt;
        return prompts;
    }
    // Text of a status bar panel by its key: "rec" holds the row count, "state" the mode line.
    QString Panel(const char* sKey) const { return form->sbOccu->Panel(QLatin1String(sKey))->Text(); }
};

TEST_F(SpecDataLists, EachSectionButtonShowsItsList)
{
    Press(form->optSbor);
    EXPECT_EQ(form->lvOccu->ColumnCaption(0), "Сборочные единицы");
    EXPECT_EQ(form->lvOccu->ColumnIcon(0), "headsbor");
    // Sorted by designation: the rows were inserted with 006 first and 001 third.
    EXPECT_EQ(Texts(), (QStringList{"АБВГ.301318.001 Кронштейн", "АБВГ.305311.006 Комплект", "ЖЮ.123456.001 Щит"}));
    QStringList icons;
    for (int i = 1; i <= form->lvOccu->ItemCount(); ++i)
        icons << form->lvOccu->Item(i)->SmallIcon();
    // The designation starting with "ЖЮ" is listed among the assembly units but carries the icon
    // "othe".
    EXPECT_EQ(icons, (QStringList{"sbor", "sbor", "othe"}));
    // This list opens with nothing chosen, which leaves both record buttons disabled. The
    // materials below open with their first row chosen, its text in the name box and the buttons
    // enabled.
    EXPECT_EQ(form->lvOccu->SelectedItem(), nullptr);
    EXPECT_FALSE(form->cmdDataChange->isEnabled());
    EXPECT_FALSE(form->cmdDataAdd->isEnabled());
    EXPECT_EQ(Panel("rec"), "3");

    Press(form->optDeta);
    EXPECT_EQ(Texts(), QStringList{"АБВГ.715432.003 Ось"});
    EXPECT_EQ(form->lvOccu->ColumnIcon(0), "headdeta");

    Press(form->optMate);
    EXPECT_EQ(form->lvOccu->ColumnCaption(0), "Материалы");
    EXPECT_EQ(Selected(), "Лист Б-ПН-О-2 ГОСТ 19903-2015");
    EXPECT_EQ(FieldText(form->txtNaim), "Лист Б-ПН-О-2 ГОСТ 19903-2015");
    EXPECT_TRUE(form->cmdDataChange->isEnabled());
    EXPECT_TRUE(form->cmdDataAdd->isEnabled());
    // SetUp adds no materials here, so both rows come from the base fixture.
    EXPECT_EQ(Panel("rec"), "2");
    EXPECT_EQ(Panel("state"), "Редактирование выпадающего списка");

    Press(form->optStan);
    ListItem* bolt = Item(QStringLiteral("Болт М8-6gx25.58.019 ГОСТ 7798-70"));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->SubItem(1), "Болт");
    EXPECT_EQ(bolt->SubItem(2), "ГОСТ 7798-70");
    EXPECT_EQ(bolt->SmallIcon(), "stan");
    // 1 bolt + 59 washers (sizes 2 to 60) = 60. The cable, glue and cord are not counted.
    EXPECT_EQ(Panel("rec"), "60");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecDataLists, ANameAddedKeepsTheChosenItemAndTheViewAndShowsTheName)
{
    Press(form->optStan);
    ListItem* washer = Item(QStringLiteral("Шайба 40.01.019 ГОСТ 11371-78"));
    Choose(washer);
    const int nChosen = washer->Index();
    const int nTop = form->lvOccu->TopIndex();
    // With the list at its top, the later check that the scroll position was kept would pass even
    // if the list had jumped back to the start.
    ASSERT_GT(nTop, 0);
    // No name in NAIMS fits a washer yet, so a name can be added but there is none to change.
    EXPECT_EQ(washer->SubItem(1), "");
    EXPECT_TRUE(form->mnuDataNameAdd->isEnabled());
    EXPECT_FALSE(form->mnuDataNameChange->isEnabled());

    // Two boxes are answered in turn: the singular, offered with the whole text of the row, then
    // the plural, offered with the singular just typed.
    InputBoxAnswering answering(Answers({"Шайба", "Шайбы"}));
    FromMenu(washer, form->mnuDataNameAdd);
    EXPECT_EQ(Rows(QStringLiteral("SELECT NAIMS FROM NAIMS WHERE NAIM = 'Шайба'")), QStringList{"Шайбы"});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, "Название изделия");
    EXPECT_EQ(asked[0].sDefault, "Шайба 40.01.019 ГОСТ 11371-78");
    EXPECT_TRUE(asked[0].prompt.endsWith(QStringLiteral("в единственном числе"))) << asked[0].prompt.toStdString();
    EXPECT_EQ(asked[1].sDefault, "Шайба");
    EXPECT_TRUE(asked[1].prompt.endsWith(QStringLiteral("во множественном числе")));
    // Compared by row number and read again through the list, so the check does not rest on the
    // item pointer taken before the name was added.
    EXPECT_EQ(form->lvOccu->SelectedItem()->Index(), nChosen);
    EXPECT_EQ(form->lvOccu->TopIndex(), nTop);
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(1), "Шайба");
    // One name serves all rows it fits: a washer far from the chosen one shows it too.
    EXPECT_EQ(Item(QStringLiteral("Шайба 2.01.019 ГОСТ 11371-78"))->SubItem(1), "Шайба");
    EXPECT_EQ(Panel("state"), "Редактирование выпадающего списка");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecDataLists, PopupAnswersThatAskForNothingChangeNothing)
{
    Press(form->optStan);
    ListItem* washer = Item(QStringLiteral("Шайба 8.01.019 ГОСТ 11371-78"));
    const QStringList names = Rows(QStringLiteral("SELECT NAIM FROM NAIMS ORDER BY NAIM"));
    // Each case gives up at a different point: a singular left as offered, a blank singular, a
    // good singular followed by a blank plural, and no answer at all. A blank is spaces, so it
    // must be trimmed before it is judged.
    const struct {
        const char* name;
        QStringList typed;
    } cases[] = {
        {"unchanged singular", {"Шайба 8.01.019 ГОСТ 11371-78"}},
        {"blank singular", {"   "}},
        {"blank plural", {"Шайба", " "}},
        {"cancelled", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputBoxAnswering answering(Answers(c.typed));
        FromMenu(washer, form->mnuDataNameAdd);
        // NAIMS is compared whole, so a singular stored before its plural was refused would show
        // up.
        EXPECT_EQ(Rows(QStringLiteral("SELECT NAIM FROM NAIMS ORDER BY NAIM")), names);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecDataLists, ADocumentRenamedAndARecordChangedOnADocumentsList)
{
    Press(form->optStan);
    ListItem* washer = Item(QStringLiteral("Шайба 8.01.019 ГОСТ 11371-78"));
    ASSERT_NE(washer, nullptr);
    EXPECT_EQ(washer->SubItem(2), "ГОСТ 11371-78");
    {
        // The block ends the answering before the checks; what was asked stays in asked.
        InputBoxAnswering answering(Answers({"ГОСТ 11371-2001"}));
        FromMenu(washer, form->mnuDataDocumChange);
    }
    // The pattern fits the old and the new designation, so a single row proves a rename and not an
    // addition.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DOCUM FROM DOCUMS WHERE DOCUM LIKE 'ГОСТ 11371%'")),
              QStringList{"ГОСТ 11371-2001"});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, "Обозначение документа");
    EXPECT_EQ(asked[0].prompt, "Введите новое обозначение документа");
    EXPECT_EQ(asked[0].sDefault, "ГОСТ 11371-78");
    // The washer's own text still says "ГОСТ 11371-78", which DOCUMS no longer holds, so its
    // document column goes empty.
    EXPECT_EQ(form->lvOccu->SelectedItem()->SubItem(2), "");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    Press(form->optSbor);
    const QStringList docs = Rows(QStringLiteral("SELECT OBOZ || ' ' || NAIM FROM DOCUS ORDER BY OBOZ"));
    {
        // On a list of documents a record cannot be changed from the menu: the answer is taken,
        // one warning follows and DOCUS stays as it was.
        InputBoxAnswering answering(Answers({"АБВГ.301318.001 Кронштейн поворотный"}));
        FromMenu(Item(QStringLiteral("АБВГ.301318.001 Кронштейн")), form->mnuDataRecordChange);
    }
    EXPECT_EQ(Prompts(), QStringList{"Запись не изменена"});
    EXPECT_EQ(sink.messages.value(0).style, vbOKOnly + vbExclamation);
    EXPECT_EQ(Rows(QStringLiteral("SELECT OBOZ || ' ' || NAIM FROM DOCUS ORDER BY OBOZ")), docs);
    EXPECT_EQ(form->lvOccu->ItemCount(), 3);
}

TEST_F(SpecDataLists, AddedAndChangedRecordsAreTidiedStoredAndChosen)
{
    Press(form->optStan);
    // Outer and doubled spaces go, empty lines are dropped and the rest is joined by a space. SP
    // keeps where the line broke: "Шайба 8" has 7 characters, so the joining space is character 8.
    TypeName({"  Шайба  8 ", " ГОСТ 11371-78 ", "", ""});
    Press(form->cmdDataAdd);
    // The space after the 8 in the pattern keeps out the seeded "Шайба 8.01.019".
    EXPECT_EQ(Rows(QStringLiteral("SELECT PRCH || '|' || SP FROM PRCHS WHERE PRCH LIKE 'Шайба 8 %'")),
              QStringList{"Шайба 8 ГОСТ 11371-78|8"});
    EXPECT_EQ(Selected(), "Шайба 8 ГОСТ 11371-78");

    // The one-line text stored already: its breaks rewritten, no second row.
    Choose(Item(QStringLiteral("Болт М8-6gx25.58.019 ГОСТ 7798-70")));
    TypeName({"Болт М8-6gx25.58.019", "ГОСТ 7798-70"});
    Press(form->cmdDataAdd);
    // "Болт М8-6gx25.58.019" has 20 characters, so the break is at 21. The seeded row had an empty
    // SP, and one result row shows it was updated in place.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SP FROM PRCHS WHERE PRCH = 'Болт М8-6gx25.58.019 ГОСТ 7798-70'")),
              QStringList{"21"});
    EXPECT_EQ(Selected(), "Болт М8-6gx25.58.019 ГОСТ 7798-70");

    // A change rewrites the chosen record and keeps it chosen.
    TypeName({"Болт М8-6gx30.58.019 ГОСТ 7798-70"});
    Press(form->cmdDataChange);
    // The pattern fits the old and the new bolt; a count of 1 means the old text was replaced.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH LIKE 'Болт М8-6gx%'")), QStringList{"1"});
    EXPECT_EQ(Selected(), "Болт М8-6gx30.58.019 ГОСТ 7798-70");

    Press(form->optPrch);
    // Both kinds of quotes must reach the table unaltered, though the single quote also delimits
    // texts in SQL.
    TypeName({"Болт \"М6\" 'А'"});
    Press(form->cmdDataAdd);
    EXPECT_EQ(Rows(QStringLiteral("SELECT PRCH FROM PRCHS WHERE PRCH LIKE 'Болт \"М6%'")),
              QStringList{"Болт \"М6\" 'А'"});
    EXPECT_EQ(Selected(), "Болт \"М6\" 'А'");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecDataLists, TextsOutsideTheListShownAreRefusedOrWarnedOf)
{
    // A text without a standard is refused on the standard items. A standard item typed on the
    // other items is stored with a warning, but does not appear there. The DIN screw counts as an
    // other item, and with no section chosen nothing is stored. The second text spells its
    // standard with a leading G and is still taken as a standard item.
    const struct {
        const char* typed;
        QRadioButton* frmSpec::*button;
        QStringList messages;
        bool bStored;
        bool bStanRead;
        bool bShownAgain;
    } cases[] = {
        {"Кольцо 20", &frmSpec::optStan, {"Эта запись не для раздела \"Стандартные изделия\""}, false, false, false},
        {"Винт М4 GОСТ 17473",
         &frmSpec::optPrch,
         {"Эта запись для раздела \"Стандартные изделия\""},
         true,
         true,
         false},
        {"Винт DIN 912 M6", &frmSpec::optPrch, {}, true, false, true},
        {"Шнур 2", nullptr, {"Не выбран раздел спецификации", "Запись не добавлена"}, false, false, false},
    };
    for (const auto& c : cases) {
        const QString sTyped = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        sink.messages.clear();
        if (c.button) {
            Press(form.get()->*c.button);
        } else {
            // Leaving and entering the view again clears the section button pressed by an earlier
            // case.
            form->mnuViewEditData_Click();
            form->mnuViewEditData_Click();
        }
        // Written behind the window: the standard items read again show it.
        const QString sNut = QStringLiteral("Гайка М%1 ГОСТ 5915-70").arg(form->arrStan.RowCount());
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES ('%1');").arg(sNut)));
        const QStringList shown = Texts();
        TypeName({sTyped});
        Press(form->cmdDataAdd);
        EXPECT_EQ(Prompts(), c.messages);
        for (const auto& m : sink.messages)
            EXPECT_EQ(m.style, vbOKOnly + vbExclamation);
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH = '%1'").arg(sTyped)),
                  QStringList{c.bStored ? "1" : "0"});
        // arrPrch gains every text that was stored, the standard screw included, even though the
        // list shown leaves that screw out.
        EXPECT_EQ(PickTexts(form->arrPrch).contains(sTyped), c.bStored);
        // The nut turns up only where the added text belonged to the standard items and made the
        // window read them again.
        EXPECT_EQ(PickTexts(form->arrStan).contains(sNut), c.bStanRead);
        EXPECT_EQ(Texts().contains(sTyped), c.bShownAgain);
        if (!c.bShownAgain && c.button) {
            EXPECT_EQ(Texts(), shown);
        }
    }
}

TEST_F(SpecDataLists, AnAdministratorsDeleteKeyRemovesTheRowAndChoosesItsPlace)
{
    Press(form->optPrch);
    ASSERT_EQ(Texts(), (QStringList{"Кабель ПВС 2х0,75", "Клей БФ-2", "Шнур капроновый"}));
    // The window stays locked through the delete, its fills included: a
    // "1" for each choice made while it is locked.
    QString lockedAtChoice;
    // Connected before the steps, this records the lock state at the moment of each choice, which
    // the state after the delete could not show.
    QObject::connect(form->lvOccu, &ListView::ItemClick, form.get(),
                     [this, &lockedAtChoice] { lockedAtChoice += form->updatesEnabled() ? u'0' : u'1'; });
    // The row that moves into the deleted place is chosen; when the last row goes, the new last
    // one is; when none is left, nothing is.
    const struct {
        const char* chosen;
        QStringList left;
        QString selected;
    } steps[] = {
        {"Клей БФ-2", {"Кабель ПВС 2х0,75", "Шнур капроновый"}, "Шнур капроновый"},
        {"Шнур капроновый", {"Кабель ПВС 2х0,75"}, "Кабель ПВС 2х0,75"},
        {"Кабель ПВС 2х0,75", {}, "<none>"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.chosen);
        Choose(Item(QString::fromUtf8(s.chosen)));
        // The click in Choose reports a choice too, so the record is emptied before the key is
        // struck.
        lockedAtChoice.clear();
        QTest::keyClick(form->lvOccu, Qt::Key_Delete);
        EXPECT_EQ(Texts(), s.left);
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH = '%1'").arg(QString::fromUtf8(s.chosen))),
                  QStringList{"0"});
        EXPECT_EQ(Selected(), s.selected);
        // Each delete that leaves rows makes two choices, both under the lock, hence "11"; an
        // emptied list makes none. A 0 would mean the window was unlocked too early.
        EXPECT_EQ(lockedAtChoice, QString(s.left.isEmpty() ? 0 : 2, u'1'));
        EXPECT_TRUE(form->updatesEnabled());
        EXPECT_FALSE(form->mbDataDelete);
        EXPECT_EQ(Panel("rec"), QString::number(s.left.size()));
        EXPECT_EQ(Panel("state"), "Редактирование выпадающего списка");
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // Assembly units: the document's row goes.
    Press(form->optSbor);
    Choose(Item(QStringLiteral("ЖЮ.123456.001 Щит")));
    QTest::keyClick(form->lvOccu, Qt::Key_Delete);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'ЖЮ.123456.001'")), QStringList{"0"});
    EXPECT_EQ(Texts(), (QStringList{"АБВГ.301318.001 Кронштейн", "АБВГ.305311.006 Комплект"}));
    // The last row was deleted, so the choice falls back to the one before it.
    EXPECT_EQ(Selected(), "АБВГ.305311.006 Комплект");
}

TEST_F(SpecDataLists, DeleteDoesNothingForOtherUsersOrDuringAChoiceAndReportsARowGone)
{
    arrAdmins = QStringList{QStringLiteral("boss")};
    sUserName = QStringLiteral("ivanov");
    // The view is left and entered again so that its buttons follow the changed list of
    // administrators.
    form->mnuViewEditData_Click();
    form->mnuViewEditData_Click();
    EXPECT_FALSE(form->cmdDataDel->isVisible());
    Press(form->optPrch);
    Choose(Item(QStringLiteral("Клей БФ-2")));
    EXPECT_FALSE(form->mnuDataRecordDel->isEnabled());
    // Key and menu action are both tried: neither may get round the missing right.
    QTest::keyClick(form->lvOccu, Qt::Key_Delete);
    form->mnuDataRecordDel->trigger();
    EXPECT_EQ(Texts().size(), 3);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH = 'Клей БФ-2'")), QStringList{"1"});

    // "Ivanov" must match the user "ivanov", so case is ignored. The view is not entered again:
    // the delete that gets as far as the warning below shows the key consults the current list.
    arrAdmins = QStringList{QStringLiteral("boss"), QStringLiteral("Ivanov")};
    // Set by hand to put the window in the middle of a choice, when the key must be ignored
    // without a message.
    form->mbItemClick = true;
    QTest::keyClick(form->lvOccu, Qt::Key_Delete);
    form->mbItemClick = false;
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH = 'Клей БФ-2'")), QStringList{"1"});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // The row goes behind the window, which still lists it. The delete then finds nothing to
    // remove, warns, and leaves the list and the choice alone.
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM PRCHS WHERE PRCH = 'Клей БФ-2';")));
    QTest::keyClick(form->lvOccu, Qt::Key_Delete);
    EXPECT_EQ(Prompts(), QStringList{"Запись не удалена из базы данных. Возможно, ее там нет"});
    EXPECT_EQ(Texts().size(), 3);
    EXPECT_EQ(Selected(), "Клей БФ-2");
}

TEST_F(SpecDataLists, AnEmptyMaterialsTableTakesItsFirstRecord)
{
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM MATES;")));
    // The arrays still hold the deleted materials until they are read again.
    form->ArraysFromDB();
    Press(form->optMate);
    ASSERT_EQ(form->lvOccu->ItemCount(), 0);
    EXPECT_EQ(Panel("rec"), "0");
    TypeName({"Паронит ПОН-Б 2 ГОСТ 481-80"});
    // With no record chosen there is nothing to change: the button neither stores the typed text
    // nor complains, and the text stays in the box for the addition that follows.
    Press(form->cmdDataChange);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MATES")), QStringList{"0"});
    Press(form->cmdDataAdd);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE FROM MATES")), QStringList{"Паронит ПОН-Б 2 ГОСТ 481-80"});
    EXPECT_EQ(Texts(), QStringList{"Паронит ПОН-Б 2 ГОСТ 481-80"});
    EXPECT_EQ(Selected(), "Паронит ПОН-Б 2 ГОСТ 481-80");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
