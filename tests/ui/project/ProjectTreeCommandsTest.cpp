/*
 * Checks that the project window's tree and list stay in step, and that menu commands act on the
 * file the user pressed. Tests load either the small set with a shared part built here or the
 * fixture's project with drawings, then click rows. PopupMenuRecording notes which menu was asked
 * for, and the test triggers the entry itself. Results are read from the selection, bold marks,
 * status bar, clipboard, opened folders and message sink. The last tests cover the name search and
 * the preview button, which keep state of their own between clicks.
 */
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "UserTyping.h"
#include "app/widgets/Clipboard.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/project/ProjectWindowFixture.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"

// A part used in two sub-assemblies and a Toolbox part in each, loaded
// into the window as the user loads it; the tests then click, right-click
// and pick menu entries as a user does.
class ProjectTreeCommandsTest : public ProjectWindowTest {
protected:
    // Parts are written before the assemblies that list them, and the sub-assemblies before the
    // top one. The shared part gets two nodes, one under each unit, while each bolt gets one.
    frmProjSW* OpenShared()
    {
        shared = Part(QStringLiteral("top/P Деталь.SLDPRT"));
        tb1 = Part(QStringLiteral("SOLIDWORKS Data/browser/GOST/Болт М6.SLDPRT"));
        tb2 = Part(QStringLiteral("SOLIDWORKS Data/browser/GOST/Болт М8.SLDPRT"));
        unitA = Assembly(QStringLiteral("top/A Узел.SLDASM"), {shared, tb1});
        unitB = Assembly(QStringLiteral("top/B Узел.SLDASM"), {shared, tb2});
        top = Assembly(QStringLiteral("top/Top.SLDASM"), {unitA, unitB});
        return OpenLoaded(top);
    }
    // The node of the file under the parent.
    static TreeNode* NodeUnder(const frmProjSW* proj, const QString& parent, const QString& ffn)
    {
        // A lookup by key reaches only one of a shared file's nodes, so the search goes through
        // the parent's children and compares file names. An unknown parent skips the loop and
        // gives null. Children count from 0, unlike the tree's own nodes.
        const TreeNode* up = proj->tvTree->Node(parent);
        for (int i = 0; up && i < up->Children(); ++i)
            if (frmProjSW::NodeFullFileName(up->Child(i)) == ffn)
                return up->Child(i);
        return nullptr;
    }
    // Bold marks where a chosen file is found. Keys are returned in tree order, so a shared file's
    // first node precedes its second.
    static QStringList BoldNodes(const frmProjSW* proj)
    {
        QStringList keys;
        for (int i = 1; i <= proj->tvTree->NodeCount(); ++i)
            if (proj->tvTree->Node(i)->Bold())
                keys.append(proj->tvTree->Node(i)->Key());
        return keys;
    }
    // The same for the list; a click in one view is expected to move the bold marks to the other.
    static QStringList BoldItems(const frmProjSW* proj)
    {
        QStringList keys;
        for (int i = 1; i <= proj->lvItems->ItemCount(); ++i)
            if (proj->lvItems->Item(i)->Bold())
                keys.append(proj->lvItems->Item(i)->Key());
        return keys;
    }

    QString shared, tb1, tb2, unitA, unitB;
};

TEST_F(ProjectTreeCommandsTest, AFileInTwoSubAssembliesIsMarkedInBothAndItsSecondNodeGivesThePlainPath)
{
    frmProjSW* proj = OpenShared();
    ASSERT_TRUE(proj);
    TreeNode* second = NodeUnder(proj, unitB, shared);
    ASSERT_TRUE(second);
    // Keys are unique, so the path serves as the key of the first node only. The second has a
    // different one, and commands must not take it for a path.
    ASSERT_NE(second->Key(), shared);

    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(shared));
    // Both nodes are marked but only the first can be selected, as the next line checks.
    EXPECT_EQ(BoldNodes(proj), (QStringList{shared, second->Key()}));
    EXPECT_EQ(proj->tvTree->SelectedNode(), proj->tvTree->Node(shared));
    EXPECT_TRUE(BoldItems(proj).isEmpty());
    // The part lies in the top assembly's folder, which the status bar shortens to "...".
    EXPECT_EQ(proj->sbStatus->Panel(1)->Text(), QStringLiteral(".../P Деталь.SLDPRT"));

    // A node click shows its file in the list.
    ClickOn(proj->tvTree, second);
    EXPECT_EQ(BoldNodes(proj), QStringList());
    EXPECT_EQ(BoldItems(proj), QStringList{shared});
    EXPECT_EQ(proj->lvItems->SelectedItem(), proj->lvItems->ItemByKey(shared));

    PopupMenuRecording menus;
    ClickOn(proj->tvTree, second, Qt::RightButton);
    ASSERT_EQ(menus.menus, QList<QMenu*>{proj->PopUpTree});
    EXPECT_EQ(proj->PopUpTree->defaultAction(), proj->mnuTreeOpen);
    // The part is still used by both units, so deleting it is not offered.
    EXPECT_FALSE(proj->mnuTreeDelete[1]->isEnabled());
    proj->mnuTreeCopy[2]->trigger();
    // The clicked node's key is not this path, so the command must have taken the file name from
    // the node and not its key.
    EXPECT_EQ(Commun::ClipboardGetText(), shared);
    proj->mnuTreeCopy[1]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), QStringLiteral("P Деталь.SLDPRT"));
    proj->mnuTreeFolder[1]->trigger();
    EXPECT_EQ(opened, QStringList{PathOf(QStringLiteral("top/"))});

    // The list's copy of ticked items with none ticked empties the clipboard.
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(unitA));
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(unitA), Qt::RightButton);
    ASSERT_EQ(menus.menus.last(), proj->PopUpList);
    EXPECT_EQ(proj->PopUpList->defaultAction(), proj->mnuListOpen);
    proj->mnuListCopy[3]->trigger();
    // The clipboard still held the part's name from the tree's menu, so an empty text shows that
    // the command really wrote to it.
    EXPECT_EQ(Commun::ClipboardGetText(), QString());
    proj->mnuListFolder[1]->trigger();
    EXPECT_EQ(opened.last(), PathOf(QStringLiteral("top/")));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// A right press chooses the row it is on before its menu shows: the first
// press with nothing selected shows the menu, and the menu's commands act
// on the pressed row, not on the one selected before. The other view and
// the status bar show that row, as a click shows it.
TEST_F(ProjectTreeCommandsTest, ARightPressChoosesItsRowForTheMenu)
{
    frmProjSW* proj = OpenShared();
    ASSERT_TRUE(proj);
    const QString gost = PathOf(QStringLiteral("SOLIDWORKS Data/browser/GOST/"));
    // Starting with no selection in either view is the point of the test: the right press alone
    // has to choose the row.
    ASSERT_FALSE(proj->tvTree->SelectedNode());
    ASSERT_FALSE(proj->lvItems->SelectedItem());
    PopupMenuRecording menus;

    ClickOn(proj->tvTree, proj->tvTree->Node(tb1), Qt::RightButton);
    ASSERT_EQ(menus.menus, QList<QMenu*>{proj->PopUpTree});
    EXPECT_EQ(proj->lvItems->SelectedItem(), proj->lvItems->ItemByKey(tb1));
    // The bolt lies outside the top assembly's folder, so the panel gives its full path and not
    // the shortened form.
    EXPECT_EQ(proj->sbStatus->Panel(1)->Text(), tb1);
    EXPECT_EQ(proj->sbStatus->toolTip(), tb1);
    proj->mnuTreeFolder[1]->trigger();
    EXPECT_EQ(opened, QStringList{gost});
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(tb2), Qt::RightButton);
    ASSERT_EQ(menus.menus.size(), 2);
    EXPECT_EQ(menus.menus.last(), proj->PopUpList);
    EXPECT_EQ(proj->tvTree->SelectedNode(), proj->tvTree->Node(tb2));
    EXPECT_EQ(proj->sbStatus->toolTip(), tb2);
    proj->mnuListCopy[1]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), QStringLiteral("Болт М8.SLDPRT"));

    // The shared part chosen in both views; the presses land elsewhere.
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(shared));
    // Makes sure that a command acting on the old selection would take the shared part, which the
    // presses below never touch.
    ASSERT_EQ(proj->tvTree->SelectedNode(), proj->tvTree->Node(shared));
    ClickOn(proj->tvTree, proj->tvTree->Node(tb1), Qt::RightButton);
    proj->mnuTreeFolder[1]->trigger();
    EXPECT_EQ(opened.last(), gost);
    proj->mnuTreeOpen->trigger();
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(tb2), Qt::RightButton);
    proj->mnuListOpen->trigger();
    // Each bolt was opened from a different view's menu. The shared part, selected before both
    // presses, must have stayed closed.
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(tb1));
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(tb2));
    EXPECT_FALSE(tovrin.m_swApp->GetOpenDocumentByName(shared));
    EXPECT_EQ(menus.menus.size(), 4);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// «Удалить» asks about and deletes the file pressed, never the one selected
// before: in the list and in the tree.
TEST_F(ProjectTreeCommandsTest, DeleteTakesThePressedFile)
{
    PopupMenuRecording menus;
    // Lets one body run for both views: each entry tells how to get the view, a row by its key,
    // and the delete action. The lambdas capture nothing, so they convert to plain function
    // pointers.
    const struct {
        const char* sWhere;
        TreeWidgetBase* (*view)(frmProjSW*);
        QTreeWidgetItem* (*row)(frmProjSW*, const QString&);
        QAction* (*item)(frmProjSW*);
    } cases[] = {
        {"the list", [](frmProjSW* proj) -> TreeWidgetBase* { return proj->lvItems; },
         [](frmProjSW* proj, const QString& key) -> QTreeWidgetItem* { return proj->lvItems->ItemByKey(key); },
         [](frmProjSW* proj) { return proj->mnuListDelete[1]; }},
        {"the tree", [](frmProjSW* proj) -> TreeWidgetBase* { return proj->tvTree; },
         [](frmProjSW* proj, const QString& key) -> QTreeWidgetItem* { return proj->tvTree->Node(key); },
         [](frmProjSW* proj) { return proj->mnuTreeDelete[1]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sWhere);
        // Written again for each view, because the first turn deletes the older drawing.
        WriteProject();
        frmProjSW* proj = OpenLoaded(top);
        ASSERT_TRUE(proj);
        TreeWidgetBase* view = c.view(proj);
        const auto row = [&](const QString& key) { return c.row(proj, key); };
        // Selects the other drawing first, so a command that took the earlier selection would ask
        // about the wrong file.
        ClickOn(view, row(newer));
        ClickOn(view, row(older), Qt::RightButton);
        // The entry is disabled for the newer drawing, so its being enabled already shows that it
        // was set for the pressed row.
        ASSERT_TRUE(c.item(proj)->isEnabled());
        c.item(proj)->trigger();
        EXPECT_EQ(sink.LastPrompt(),
                  QStringLiteral("Вы действительно хотите удалить файл\r\r") + QFileInfo(older).fileName() + " ?");
        EXPECT_FALSE(QFile::exists(older));
        EXPECT_TRUE(QFile::exists(newer));
        EXPECT_TRUE(proj->lvItems->ItemByKey(newer));
    }
}

TEST_F(ProjectTreeCommandsTest, DeleteIsOfferedForDeletableFilesOnlyAndDoubleClicksOpenTheFile)
{
    WriteProject();
    frmProjSW* proj = OpenLoaded(top);
    ASSERT_TRUE(proj);
    PopupMenuRecording menus;
    const struct {
        // Of these four only the older drawing may be deleted; the newer drawing, the part and the
        // top assembly may not.
        QString key;
        bool bDeletable;
    } cases[] = {{older, true}, {newer, false}, {p1, false}, {top, false}};
    for (const auto& c : cases) {
        ListItem* item = proj->lvItems->ItemByKey(c.key);
        ClickOn(proj->lvItems, item);
        ClickOn(proj->lvItems, item, Qt::RightButton);
        EXPECT_EQ(proj->mnuListDelete[1]->isEnabled(), c.bDeletable) << c.key.toStdString();
        TreeNode* node = proj->tvTree->Node(c.key);
        ClickOn(proj->tvTree, node);
        ClickOn(proj->tvTree, node, Qt::RightButton);
        EXPECT_EQ(proj->mnuTreeDelete[1]->isEnabled(), c.bDeletable) << c.key.toStdString();
    }
    // Four files pressed in two views make 8 menus, so the menu shows even where its delete entry
    // is disabled.
    EXPECT_EQ(menus.menus.size(), 8);

    // The list opens one part and the tree another, so neither check can pass because of the other
    // view's double click.
    DoubleClickOn(proj->lvItems, proj->lvItems->ItemByKey(p2));
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(p2));
    DoubleClickOn(proj->tvTree, proj->tvTree->Node(p1));
    EXPECT_TRUE(tovrin.m_swApp->GetOpenDocumentByName(p1));

    // The deletable drawing goes through the list's menu, after the question.
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(older));
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(older), Qt::RightButton);
    proj->mnuListDelete[1]->trigger();
    EXPECT_FALSE(QFile::exists(older));
    // The row goes together with the file, without loading the project again by hand.
    EXPECT_FALSE(proj->lvItems->ItemByKey(older));
    // The drawing beside it is shown in both views.
    EXPECT_EQ(proj->tvTree->SelectedNode(), proj->tvTree->Node(newer));
    EXPECT_EQ(proj->lvItems->SelectedItem(), proj->lvItems->ItemByKey(newer));
    // A plain click on a node marks the list's item in bold; the selection made after a deletion
    // must leave the same marks.
    EXPECT_TRUE(proj->lvItems->ItemByKey(newer)->Bold());
    EXPECT_EQ(proj->sbStatus->Panel(1)->Text(), QStringLiteral(".../P1 Деталь.SLDDRW"));
}

TEST_F(ProjectTreeCommandsTest, SameKindTicksTheToolboxPartsAndCollapsingKeepsTheSelectedNodeInView)
{
    frmProjSW* proj = OpenShared();
    ASSERT_TRUE(proj);
    EXPECT_FALSE(proj->lvItems->Checkboxes());
    PopupMenuRecording menus;
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(tb2));
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(tb2), Qt::RightButton);
    // Pressed on one bolt, the command ticks the other as well and turns the check boxes on by
    // itself.
    proj->mnuListCheck[1]->trigger();
    EXPECT_TRUE(proj->lvItems->Checkboxes());
    QStringList ticked;
    for (int i = 1; i <= proj->lvItems->ItemCount(); ++i)
        if (proj->lvItems->Item(i)->Checked())
            ticked.append(proj->lvItems->Item(i)->Key());
    EXPECT_EQ(ticked, (QStringList{tb1, tb2}));
    EXPECT_EQ(proj->sbStatus->Panel(1)->Text(), QStringLiteral("Отмечено - 2"));
    // The boxes are shown for this command only: the menu entry stays unticked and no setting is
    // written. The default "unset" tells a setting that was never saved from one saved as off.
    EXPECT_FALSE(proj->mnuViewCheckBoxes[1]->isChecked());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("DependsCheckboxes"), QStringLiteral("unset")),
              QStringLiteral("unset"));
    proj->mnuListCopy[4]->trigger();
    // Full paths in list order, joined by a line break, with none after the last.
    EXPECT_EQ(Commun::ClipboardGetText(), tb1 + "\r\n" + tb2);

    TreeNode* node = NodeUnder(proj, unitB, tb2);
    ASSERT_TRUE(node);
    ClickOn(proj->tvTree, node);
    ClickOn(proj->tvTree, node, Qt::RightButton);
    proj->mnuTreeExpand[2]->trigger();
    // Collapsing keeps open just the way down to the selected node: the root and unit B stay
    // expanded, while unit A, which does not hold it, is closed.
    EXPECT_TRUE(proj->tvTree->Node(1)->Expanded());
    EXPECT_FALSE(proj->tvTree->Node(unitA)->Expanded());
    EXPECT_EQ(proj->tvTree->SelectedNode(), node);
    EXPECT_TRUE(proj->tvTree->Node(unitB)->Expanded());
    // An item under a collapsed parent has no visible rectangle, so this holds only if the node is
    // both uncovered and scrolled into view.
    EXPECT_TRUE(proj->tvTree->viewport()->rect().intersects(proj->tvTree->visualItemRect(node)));
    EXPECT_TRUE(proj->tvTree->isVisible());
    proj->mnuTreeExpand[1]->trigger();
    EXPECT_TRUE(proj->tvTree->Node(unitA)->Expanded());
}

TEST_F(ProjectTreeCommandsTest, ANodeWhoseFileHasNoItemIsReported)
{
    frmProjSW* proj = OpenShared();
    ASSERT_TRUE(proj);
    // Takes the row out of the list alone, leaving a node whose file has no item to select.
    proj->lvItems->RemoveItem(proj->lvItems->ItemByKey(tb1)->Index());
    ClickOn(proj->tvTree, proj->tvTree->Node(tb1));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("tvTree_NodeClick:Элемент не найден"));
}

TEST_F(ProjectTreeCommandsTest, NameSearchMarksEveryNameHoldingTheTextAfterThePause)
{
    CopyDemoDocuments(QStringLiteral("demo"));
    frmProjSW* proj = OpenLoaded(PathOf(QStringLiteral("demo/АБВГ.301318.001 Кронштейн поворотный.SLDASM")));
    ASSERT_TRUE(proj);
    QLineEdit* box = proj->txtFind;
    EXPECT_EQ(box->text(), QStringLiteral("Найти имя"));
    // Remembered now, while the hint is shown, to compare with the colour when the hint comes
    // back.
    const QColor grey = box->palette().color(QPalette::Text);

    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QString());
    // Neither text has the case of the name "Втулка", so the match must ignore it. Typing over the
    // selected text also checks that the search uses the final text.
    TypeText(QStringLiteral("ВТУЛК"));
    SelectAllText();
    TypeText(QStringLiteral("втулка"));
    EXPECT_TRUE(proj->tmrFind->isActive());
    EXPECT_EQ(proj->tmrFind->interval(), 800);
    // Nothing may be marked while the timer is still waiting.
    EXPECT_TRUE(BoldItems(proj).isEmpty());
    // Calling the handler directly spares the test the 800 ms wait. The handler also has to stop
    // the timer, or the search would repeat.
    proj->tmrFind_Timer(); // the pause is over
    EXPECT_FALSE(proj->tmrFind->isActive());
    const QString bushing = PathOf(QStringLiteral("demo/АБВГ.713161.004 Втулка.SLDPRT"));
    EXPECT_EQ(BoldItems(proj), QStringList{bushing});
    EXPECT_EQ(proj->lvItems->SelectedItem(), proj->lvItems->ItemByKey(bushing));
    EXPECT_EQ(box->toolTip(), QStringLiteral("Найдено  1"));
    EXPECT_NE(box->palette().color(QPalette::Text), QColor(255, 0, 0));

    // Typed at the end of the text, which becomes "втулкая" and is found in no name.
    TypeText(QStringLiteral("я"));
    proj->tmrFind_Timer();
    EXPECT_EQ(box->toolTip(), QStringLiteral("Найдено  0"));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(BoldItems(proj).isEmpty());

    // "X" empties the box and searches again: nothing marked, the first
    // item selected.
    ProjectWindowTest::Click(proj->cmdFindClear);
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(proj->tmrFind->isActive());
    proj->tmrFind_Timer();
    // An empty search clears the tool tip instead of reporting a count of 0.
    EXPECT_EQ(box->toolTip(), QString());
    EXPECT_EQ(proj->lvItems->SelectedItem(), proj->lvItems->Item(1));

    // Left empty, the box shows its hint again; focused, it is empty.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent straight to the box and handled before the call returns, so the check does not depend
    // on another widget taking the focus.
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), QStringLiteral("Найти имя"));
    EXPECT_EQ(box->palette().color(QPalette::Text), grey);
    Focus(box);
    EXPECT_EQ(box->text(), QString());
}

TEST_F(ProjectTreeCommandsTest, PreviewShowsTheSelectedNodesPictureUntilAnotherNodeIsClicked)
{
    frmProjSW* proj = OpenShared();
    ASSERT_TRUE(proj);
    QToolButton* preview = proj->cmdPreview;
    const QString sTag = QStringLiteral("Показать изображение");
    EXPECT_EQ(preview->text(), sTag);
    EXPECT_EQ(preview->toolTip(), sTag);

    ClickOn(proj->tvTree, proj->tvTree->Node(shared));
    ProjectWindowTest::Click(preview);
    EXPECT_FALSE(preview->icon().isNull());
    // The button shows the bare file name and keeps the full path for the tool tip, which the
    // checks below use to tell whose picture it is.
    EXPECT_EQ(preview->text(), QStringLiteral("P Деталь.SLDPRT"));
    EXPECT_EQ(preview->toolTip(), shared);
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        proj->grab().save(sGrabs + QStringLiteral("/project-window-preview.png"));
    // The same file's list item keeps it.
    ClickOn(proj->lvItems, proj->lvItems->ItemByKey(shared));
    EXPECT_EQ(preview->toolTip(), shared);
    // Another file's node takes the picture away, and the button returns to its first caption
    // without being pressed.
    ClickOn(proj->tvTree, proj->tvTree->Node(unitA));
    EXPECT_TRUE(preview->icon().isNull());
    EXPECT_EQ(preview->text(), sTag);
    EXPECT_EQ(preview->toolTip(), sTag);

    ProjectWindowTest::Click(preview);
    EXPECT_FALSE(preview->icon().isNull());
    // The selection is cleared by code and not by a click, with the unit's picture still up.
    // Pressing the button with no node selected then removes the picture and gives no message.
    proj->tvTree->SetSelectedNode(nullptr);
    ProjectWindowTest::Click(preview);
    EXPECT_TRUE(preview->icon().isNull());
    EXPECT_EQ(preview->text(), sTag);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
