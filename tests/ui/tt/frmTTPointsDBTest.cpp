/*
 * Checks the database side of the same window against a filled database: choosing a group,
 * searching, stepping through matches, and acting on the clicked point. The shared fixture
 * supplies the window, the named points and the helpers for clicks and searches. A group and a
 * search pattern together decide what the list holds, and the tests follow how rows, counters,
 * colours and editor change as either one does. The later tests turn to the menus, whose items
 * depend on the clicked point, the active side and the user's rights, and to the delayed search in
 * the trees.
 */
#include "TTPointsDBFixture.h"

TEST_F(frmTTPointsDBTest, TheListFollowsTheClickedGroupAndTheFindBox)
{
    // The start: the root with the hint in the box lists every point.
    EXPECT_EQ(Listed().size(), 8);
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("0/0"));
    EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("0/0"));
    EXPECT_EQ(SelectedRow(), 1);
    // Column 1 holds the group code for the program's use and is kept at zero width.
    EXPECT_EQ(tt->lvPointsDB->ColumnWidth(1), 0);
    const ListItem* coating = tt->lvPointsDB->Item(RowOf(sCoating));
    EXPECT_EQ(coating->SmallIcon(), QStringLiteral("mat_prop"));
    EXPECT_EQ(coating->SubItem(1), QStringLiteral("01.3"));
    EXPECT_EQ(coating->SubItem(2), QStringLiteral("     цинковое"));
    // The row's tag is its index in arrPointsDB, which leads from a list row back to its record
    // whatever the order of the list.
    EXPECT_EQ(tt->arrPointsDB(0, coating->Tag().toInt()), QStringLiteral("18"));

    // A group lists the points of its sub-groups too: the resistance point belongs to 01.3.1 and
    // appears here among the four.
    ClickGroup(QStringLiteral("01.3"));
    EXPECT_EQ(Listed(),
              (QStringList{"Магнитная проницаемость не менее 1000.", sCoating, sResistance, "Твердость 40...45 HRC."}));
    EXPECT_FALSE(tt->fraDB->isVisible());
    EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("0/0"));
    ClickGroup(QStringLiteral("01.3.1"));
    EXPECT_EQ(Listed(), QStringList{sResistance});
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-db-leaf-group.png"));
    // The frame shows for this group, which has no sub-groups, and stays hidden for 01.3, which
    // has some.
    EXPECT_TRUE(tt->fraDB->isVisible());
    EXPECT_TRUE(tt->picDB->isVisible());

    // The box emptied with the focus in it: a group click by the program
    // (a move of points, a storage) lists every point, whatever group.
    FindBoxFocused();
    EXPECT_TRUE(tt->txtFindDB->text().isEmpty());
    EXPECT_EQ(ForeColor(tt->txtFindDB), Colors::Color(Colors::vbWindowText));
    TreeNode* dimensions = tt->tvGroupsDB->Node(QStringLiteral("_02"));
    tt->tvGroupsDB->SetSelectedNode(dimensions);
    // The handler is called directly because a real click on the tree would take the focus out of
    // the find box, and the focus is what this step is about.
    tt->tvGroupsDB_NodeClick(dimensions);
    EXPECT_EQ(Listed().size(), 8);
    EXPECT_EQ(QApplication::focusWidget(), tt->txtFindDB);

    // An asterisk is a character: in the text or in the description.
    Find(QStringLiteral("*"));
    // The second point has no asterisk in its text, so it is found through its description. Both
    // belong to group 02, which is still selected.
    EXPECT_EQ(Listed(),
              (QStringList{"* Размеры для справок.", "Неуказанные предельные отклонения размеров по H14, h14."}));
    // The counter reads the current match and the number of matches.
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("1/2"));
    EXPECT_EQ(tt->lvPointsDB->ColumnCaption(0), QStringLiteral("    База данных   Найдено по шаблону \"*\""));

    // A text no point of the group holds.
    TypeText(QStringLiteral("ъъ"));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("0/0"));
    EXPECT_EQ(ForeColor(tt->txtFindDB), QColor(255, 0, 0));
    EXPECT_EQ(BackColor(tt->txtFindDB), QColor(255, 192, 192));
    // The next change gives the colours back; emptying keeps the rows.
    Key(tt->txtFindDB, Qt::Key_Backspace);
    // Two steps back lead to "*" again; the third one below empties the box. The two rows then
    // stay, but the selection and the pattern in the heading go.
    Key(tt->txtFindDB, Qt::Key_Backspace);
    EXPECT_EQ(ForeColor(tt->txtFindDB), Colors::Color(Colors::vbWindowText));
    EXPECT_EQ(BackColor(tt->txtFindDB), Colors::Color(Colors::vbWindowBackground));
    Key(tt->txtFindDB, Qt::Key_Backspace);
    EXPECT_EQ(Listed().size(), 2);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(tt->lvPointsDB->ColumnCaption(0), QStringLiteral("    База данных"));

    // Leaving the box: the hint again, grey, and the group's points.
    tt->lvPointsDB->setFocus();
    QApplication::processEvents();
    // The hint is ordinary text in the box, yet it does not count as a pattern: the counter is
    // back at 0/0.
    EXPECT_EQ(tt->txtFindDB->text(), QStringLiteral("Найти"));
    EXPECT_EQ(ForeColor(tt->txtFindDB), Commun::HintGrayTextColor());
    EXPECT_EQ(Listed().size(), 2);
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("0/0"));

    // "X" empties the box and gives it the focus.
    Find(QStringLiteral("мом"));
    tt->lvPointsDB->setFocus();
    QApplication::processEvents();
    // A real pattern stays when the focus leaves and is shown bold, which sets it apart from the
    // hint.
    EXPECT_TRUE(tt->txtFindDB->font().bold());
    tt->cmdClearFindDB->click();
    EXPECT_TRUE(tt->txtFindDB->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), tt->txtFindDB);
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("0/0"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmTTPointsDBTest, AnEmptyDatabaseListsNothing)
{
    // Rows without a text in TT stay in the table, and group 02 can still be clicked afterwards.
    RunSql("DELETE FROM TTS WHERE TT IS NOT NULL;");
    // The window keeps the rows it has read, so the deletion shows after a reload.
    tt->mnuFileLoad->trigger();
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("0/0"));
    ClickGroup(QStringLiteral("02"));
    EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("0/0"));
    Find(QStringLiteral("а"));
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("0/0"));
    // A search in an empty list is marked as failed in the same way as one without a match.
    EXPECT_EQ(BackColor(tt->txtFindDB), QColor(255, 192, 192));
}

TEST_F(frmTTPointsDBTest, EnterStepsThroughTheMatchesAndStartsOverAfterTheLast)
{
    // "покры": in the marking's description only, twice in the coating.
    Find(QStringLiteral("покры"));
    ASSERT_EQ(Listed(), (QStringList{sMarking, sCoating}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_TRUE(tt->lvPointsDB->Item(1)->Bold());
    EXPECT_EQ(Editor(), QStringLiteral("   ") + sMarking);
    // The match lies in the description, so there is nothing to select in the editor.
    EXPECT_EQ(tt->txtPoint->SelLength(), 0);
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("1/2"));
    EXPECT_EQ(FieldText(tt->txtDescrDB), QStringLiteral("место маркировки без покрытия"));

    Key(tt->txtFindDB, Qt::Key_Return);
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(Editor(), QStringLiteral("   Покрытие: Ц9.хр.") + kCrLf + QStringLiteral("Толщина покрытия 9 мкм."));
    // Position 3 is the first character behind the blanks. The capital letter shows that the
    // search ignores case.
    EXPECT_EQ(tt->txtPoint->SelStart(), 3);
    EXPECT_EQ(EditorSelection(), QStringLiteral("Покры"));
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("2/2"));

    // The second occurrence lies in the second line: p + 1 in the editor.
    Key(tt->txtFindDB, Qt::Key_Return);
    // The lookup here heeds case, so it passes the capital at the start and finds the word in the
    // second line. p counts from 1 in the stored text, the editor from 0. Less one for that, plus
    // three blanks, less one because the line break is a character shorter in the editor, gives p
    // + 1.
    const int p = int(sCoating.indexOf(QStringLiteral("покры"))) + 1;
    EXPECT_EQ(tt->txtPoint->SelStart(), p + 1);
    EXPECT_EQ(EditorSelection(), QStringLiteral("покры"));
    EXPECT_EQ(tt->nFoundPos, p);
    EXPECT_EQ(SelectedRow(), 2);
    // The counter counts rows, not occurrences, so it does not move while the search stays within
    // one point.
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("2/2"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-db-find-step.png"));

    // Past the last match the first row is found again.
    Key(tt->txtFindDB, Qt::Key_Return);
    // In the marking the match is in the description, so the row is selected again and the editor
    // has no selection.
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("1/2"));
    EXPECT_EQ(tt->txtPoint->SelLength(), 0);
    EXPECT_FALSE(tt->bFindNext);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmTTPointsDBTest, APointClickFillsTheEditorSelectsItsCurrentPointsAndSetsTheItemsByRights)
{
    // The second current point is the resistance point in lower case; the click further down must
    // find it all the same.
    CurrentPoints({QStringLiteral("Другое"), QStringLiteral("сопротивление изоляции не менее 20 мом.")});
    ClickRow(tt->lvPointsDB, RowOf(sCoating));
    EXPECT_EQ(Editor(), QStringLiteral("   Покрытие: Ц9.хр.") + kCrLf + QStringLiteral("Толщина покрытия 9 мкм."));
    EXPECT_EQ(FieldText(tt->txtDescrDB), QStringLiteral("цинковое"));
    EXPECT_EQ(tt->imgIconBD->Picture().toImage(), tt->ilGroup.Picture(QStringLiteral("mat_prop")).toImage());
    // 01.3 has sub-groups, so the chooser has no item for it.
    const int nChosen = tt->icGroupsDB->SelectedIndex();
    EXPECT_TRUE(tt->bFocusDB);
    EXPECT_FALSE(tt->bFocusTT);
    EXPECT_TRUE(tt->fraDB->isVisible());
    // The coating is not the first row, so the 1 is not its position. Without a clicked row it
    // falls to 0, as the end of this test shows.
    EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("1/8"));

    ClickRow(tt->lvPointsDB, RowOf(sResistance));
    EXPECT_EQ(tt->icGroupsDB->ItemKey(tt->icGroupsDB->SelectedIndex()), QStringLiteral("_01.3.1"));
    EXPECT_NE(tt->icGroupsDB->SelectedIndex(), nChosen);
    ASSERT_NE(tt->lvPointsTT->SelectedItem(), nullptr);
    EXPECT_EQ(tt->lvPointsTT->SelectedItem()->Index(), 2);
    // Not typical: the add items are offered.
    EXPECT_TRUE(tt->mnuTextFavorites[0]->isVisible());
    // The items come in pairs: index 0 adds the point to the typical ones, index 1 removes it.
    // While the point is not typical just the first is offered.
    EXPECT_TRUE(tt->mnuTextFavorites[0]->isEnabled());
    EXPECT_FALSE(tt->mnuPointFavor[1]->isVisible());
    EXPECT_FALSE(tt->mnuTextFavorites[1]->isEnabled());
    EXPECT_TRUE(tt->mnuPointDbDel->isEnabled());

    // A typical point, as the typical-points tree holds it.
    tt->tvFavorDB->AddNode(QString(), QStringLiteral("f1"), QStringLiteral("Маркировка"), QStringLiteral("mar"));
    // The node's text is the group code, a colon and the text of the point, and by this text the
    // clicked point is recognised as typical.
    TreeNode* typical =
        tt->tvFavorDB->AddNode(QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("01.3.1: ") + sResistance,
                               QStringLiteral("mat_prop_elec"));
    // The items are set anew by a click on a row, so the same row is clicked again after the tree
    // has changed.
    ClickRow(tt->lvPointsDB, RowOf(sResistance));
    EXPECT_TRUE(typical->Bold());
    for (QAction* const* items : {tt->mnuTextFavorites.data(), tt->mnuPointFavor.data()}) {
        EXPECT_FALSE(items[0]->isVisible());
        EXPECT_FALSE(items[0]->isEnabled());
        EXPECT_TRUE(items[1]->isVisible());
        EXPECT_TRUE(items[1]->isEnabled());
    }
    EXPECT_TRUE(tt->mnuPointFavorSepa->isVisible());

    // Under the marker a user not listed may neither remove nor delete.
    bClientSorvek = true;
    sUserName = QStringLiteral("sidorov");
    // The user set above is not among the names in this setting. The remove item stays visible,
    // because the point is still typical, but it is disabled, and so is deleting.
    Put(QStringLiteral("TTEditLogins"), QStringLiteral("ivanov, petrov"));
    ClickRow(tt->lvPointsDB, RowOf(sResistance));
    EXPECT_TRUE(tt->mnuPointFavor[1]->isVisible());
    EXPECT_FALSE(tt->mnuPointFavor[1]->isEnabled());
    EXPECT_FALSE(tt->mnuTextFavorites[1]->isEnabled());
    EXPECT_FALSE(tt->mnuPointDbDel->isEnabled());

    // Handed on by the typical-points tree, the point counts as typical.
    tt->tvFavorDB->ClearNodes();
    // The tree has just been emptied, so the flag alone can make the point typical. It is set for
    // this one click and taken back at once, or later clicks would count as typical too.
    tt->bFromFavorites = true;
    ClickRow(tt->lvPointsDB, RowOf(sMarking));
    tt->bFromFavorites = false;
    EXPECT_TRUE(tt->mnuPointFavor[1]->isVisible());
    EXPECT_FALSE(tt->mnuPointFavor[0]->isVisible());

    // Called without a row, the handler must bring the counter to 0 and leave the total.
    tt->lvPointsDB_ItemClick(nullptr);
    EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("0/8"));
}

TEST_F(frmTTPointsDBTest, EnterAddsSpaceReplacesCtrlCCopiesAndAColumnClickTurnsTheOrder)
{
    CurrentPoints({QStringLiteral("Первый")});
    ClickRow(tt->lvPointsDB, RowOf(sMarking));
    Key(tt->lvPointsDB, Qt::Key_Return);
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 2);
    EXPECT_EQ(tt->lvPointsTT->Item(2)->SubItem(2), sMarking);

    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(1));
    ClickRow(tt->lvPointsDB, RowOf(sResistance));
    // Selected once more because a click on a database row can move the selection in the current
    // list to a point that fits it, and Space replaces whichever point is selected.
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(1));
    Key(tt->lvPointsDB, Qt::Key_Space);
    EXPECT_EQ(tt->lvPointsTT->Item(1)->SubItem(2), sResistance);

    // A double click adds as Enter does.
    const ListItem* hardness = tt->lvPointsDB->Item(RowOf(QStringLiteral("Твердость 40...45 HRC.")));
    QTest::mouseDClick(tt->lvPointsDB->viewport(), Qt::LeftButton, {},
                       tt->lvPointsDB->visualItemRect(hardness).center());
    QApplication::processEvents();
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 3);
    // Looked up through the selection and not by a row number, as the group code decides where the
    // added point goes.
    EXPECT_EQ(tt->lvPointsTT->SelectedItem()->SubItem(2), QStringLiteral("Твердость 40...45 HRC."));

    QApplication::clipboard()->setText(QStringLiteral("before"));
    ClickRow(tt->lvPointsDB, RowOf(sCoating));
    Key(tt->lvPointsDB, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Покрытие: Ц9.хр.\nТолщина покрытия 9 мкм."));

    // Each click on a heading turns the order; fills and counts follow it.
    const QStringList ascending = Listed();
    QHeaderView* header = tt->lvPointsDB->header();
    const auto clickHeading = [&] {
        // Twenty pixels into the heading keeps the click off the section's edge, where a press
        // would start resizing the column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
        QApplication::processEvents();
    };
    clickHeading();
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // The turned order is the exact reverse of the first one, and it holds for the group fill and
    // the search that follow.
    EXPECT_EQ(Listed(), descending);
    ClickGroup(QStringLiteral("01.3"));
    EXPECT_EQ(Listed().first(), QStringLiteral("Твердость 40...45 HRC."));
    Find(QStringLiteral("не менее"));
    EXPECT_EQ(Listed(), (QStringList{sResistance, "Магнитная проницаемость не менее 1000."}));
    // The first match is the first row as shown, so with the order turned it is the resistance
    // point.
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("1/2"));
    EXPECT_EQ(Editor(), QStringLiteral("   ") + sResistance);
    // The rows found are put in the other order without a new search.
    clickHeading();
    EXPECT_EQ(Listed(), (QStringList{"Магнитная проницаемость не менее 1000.", sResistance}));
}

TEST_F(frmTTPointsDBTest, TheDatabaseSideIsActiveAfterAClickAndItsPopUpOffersItsItems)
{
    CurrentPoints({QStringLiteral("Первый")});
    ClickRow(tt->lvPointsTT, 1);
    // Checked first, so that the change of the active side below is the work of the right click.
    ASSERT_TRUE(tt->bFocusTT);
    ClickRow(tt->lvPointsDB, 2, Qt::RightButton);
    EXPECT_TRUE(tt->bFocusDB);
    EXPECT_FALSE(tt->bFocusTT);
    EXPECT_EQ(BackColor(tt->lvPointsDB), Colors::Color(Colors::vbWindowBackground));
    EXPECT_TRUE(tt->mnuPopUp->isVisible());
    for (const QAction* shown : {tt->mnuPointAdd, tt->mnuPointReplace, tt->mnuAddEmptyUp, tt->mnuAddEmptyDown,
                                 tt->mnuPointDbDel, tt->mnuPointCopy})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    for (const QAction* hidden : {tt->mnuPointDel, tt->mnuAddCopy, tt->mnuJoinUp, tt->mnuUpDown[1], tt->mnuStorRen})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    tt->mnuPopUp->close();

    // The tree, the chooser and the find box make the database side active.
    const QColor inactive(247, 247, 247);
    // The chooser opens with the move of points.
    tt->icGroupsDB->setEnabled(true);
    // Each round starts with a click on the current list. Without it the database side would still
    // be active from the round before and the test would prove nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{tt->tvGroupsDB, tt->icGroupsDB, tt->txtFindDB}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ClickRow(tt->lvPointsTT, 1);
        ASSERT_EQ(BackColor(tt->lvPointsDB), inactive);
        w->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(BackColor(tt->lvPointsDB), Colors::Color(Colors::vbWindowBackground));
        EXPECT_EQ(BackColor(tt->lvPointsTT), inactive);
    }

    // The groups tree: only below the root.
    ClickGroup(QStringLiteral("0"), Qt::RightButton);
    EXPECT_FALSE(tt->mnuPopUp->isVisible());
    // Made visible by hand, so that finding it hidden afterwards shows that opening the pop-up on
    // the tree sets the items itself.
    tt->mnuPointDel->setVisible(true);
    ClickGroup(QStringLiteral("02"), Qt::RightButton);
    EXPECT_TRUE(tt->mnuPopUp->isVisible());
    EXPECT_FALSE(tt->mnuPointDel->isVisible());
    EXPECT_FALSE(tt->mnuPointAdd->isVisible());
    tt->mnuPopUp->close();
}

TEST_F(frmTTPointsDBTest, TheTypicalTabListsTheWholeDatabaseAndTheTreeBoxMarksGroupsAfterAPause)
{
    ClickGroup(QStringLiteral("02"));
    ASSERT_EQ(Listed().size(), 2);
    // Tab rectangles count from 0, so this is the fourth tab; the setting stores it as "4",
    // counted from 1.
    QTest::mouseClick(tt->TabStrip1, Qt::LeftButton, {}, tt->TabStrip1->tabRect(3).center());
    EXPECT_EQ(tt->tvGroupsDB->SelectedNode(), tt->tvGroupsDB->Node(QStringLiteral("_0")));
    EXPECT_EQ(Listed().size(), 8);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("TTLastTab")), QStringLiteral("4"));

    QTest::mouseClick(tt->TabStrip1, Qt::LeftButton, {}, tt->TabStrip1->tabRect(0).center());
    QTest::mouseClick(tt->txtFind, Qt::LeftButton);
    EXPECT_TRUE(tt->txtFind->text().isEmpty());
    // Set up before the typing, so that no tick of the timer can be missed.
    QSignalSpy ticks(tt->tmrFind, &QTimer::timeout);
    TypeText(QStringLiteral("свойства"));
    EXPECT_TRUE(tt->tmrFind->isActive());
    EXPECT_EQ(tt->tmrFind->interval(), 700);
    const TreeNode* properties = tt->tvGroupsDB->Node(QStringLiteral("_01.3"));
    const TreeNode* electric = tt->tvGroupsDB->Node(QStringLiteral("_01.3.1"));
    // Typing has only started the pause of 700 ms, and no node may be marked before it ends.
    EXPECT_FALSE(properties->Bold());
    // 5000 ms is an upper limit; the wait returns with the first tick.
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_TRUE(properties->Bold());
    EXPECT_TRUE(electric->Bold());
    EXPECT_FALSE(tt->tvGroupsDB->Node(QStringLiteral("_01.3.2"))->Bold());
    // The count is of marked nodes: the group and one of its two sub-groups checked here.
    EXPECT_EQ(tt->txtFind->toolTip(), QStringLiteral("Найдено  2"));

    TypeText(QStringLiteral("ъ"));
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(ForeColor(tt->txtFind), QColor(255, 0, 0));
    EXPECT_EQ(tt->txtFind->toolTip(), QStringLiteral("Найдено  0"));
    // A search without a match also takes away the marks of the one before.
    EXPECT_FALSE(properties->Bold());

    // The item positions are no tree: the pause does nothing there.
    QTest::mouseClick(tt->TabStrip1, Qt::LeftButton, {}, tt->TabStrip1->tabRect(4).center());
    QTest::mouseClick(tt->txtFind, Qt::LeftButton);
    Key(tt->txtFind, Qt::Key_Backspace);
    ASSERT_TRUE(ticks.wait(5000));
    // The timer does tick on this tab, but the tooltip still shows the count of the last search in
    // the tree, so no search was made.
    EXPECT_EQ(tt->txtFind->toolTip(), QStringLiteral("Найдено  0"));

    // "X" empties the box and gives it the focus.
    tt->cmdClear->click();
    EXPECT_TRUE(tt->txtFind->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), tt->txtFind);
}
