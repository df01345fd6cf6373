/*
 * Drives the project window by clicks, keys and sent mouse events, then checks its tree, list,
 * filter boxes, settings and recorded messages. A case usually writes documents with the fixture's
 * helpers, makes one active or names it in the settings, opens the window directly or through the
 * launcher, and loads with F5 or the load button. Settings the window should read at opening have
 * to be saved before it opens. To prove that a choice was stored, a case unloads the forms,
 * registers them again and looks at a second window. Messages end in a recording sink that also
 * supplies the answers, so a question never waits for a person.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <utility>

#include "LoadedForms.h"
#include "RecordingFileChooser.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"
#include "app/widgets/FormRegistry.h"
#include "cad/ReferenceDocsFixture.h"
#include "platform/cadhost/CadError.h"
#include "ui/FormCatalog.h"
#include "ui/launcher/frmSelect.h"
#include "ui/project/ProjectWindowFixture.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsGeometry.h"

TEST_F(ProjectWindowTest, FromTheLauncherF5LoadsTheActiveAssemblyMarksAndCounts)
{
    WriteProject();
    OutsideOpen(top);
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    launcher->show();
    launcher->mnuProj->trigger();
    auto* proj = qobject_cast<frmProjSW*>(Forms::Find(QStringLiteral("frmProjSW")));
    ASSERT_TRUE(proj);
    EXPECT_TRUE(proj->isVisible());
    // The registry no longer finds the launcher once the project window is up, so the launcher
    // pointer must not be used from here on.
    EXPECT_EQ(Forms::Find(QStringLiteral("frmSelect")), nullptr);
    // Widget sizes are whole pixels, so 17000 twips can come out short by part of a pixel; the
    // bound gives way by one pixel.
    EXPECT_GE(Twips::Width(proj), 17000 - Twips::kPerPixel);
    EXPECT_EQ(proj->txtActTopAsseFFN->text(), top);
    // Opening only names the active assembly. The tree stays empty and the button offers a first
    // load until the user asks for one; after it the same button reads as an update.
    EXPECT_EQ(proj->tvTree->NodeCount(), 0);
    EXPECT_EQ(proj->cmdLoadUpdate->text(), QStringLiteral("Загрузит&ь"));
    EXPECT_FALSE(proj->PopUpList->menuAction()->isVisible());

    // Choosing the first option takes the active assembly's folder as the project folder and
    // stores the option's index at once, before anything is loaded.
    Click(proj->optSelect[0]);
    EXPECT_EQ(proj->txtDirProj->text(), PathOf(QStringLiteral("top")));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LastSelectIndex")), QStringLiteral("0"));
    // Qt fires a window's shortcuts only while that window is active, so the activation has to
    // come before the key.
    proj->activateWindow();
    QTest::keyClick(proj, Qt::Key_F5);

    ASSERT_GT(proj->tvTree->NodeCount(), 0);
    // Node takes either a position counted from 1 or a key. The keys here are full file names, so
    // the root is found as number 1 and the part by its path.
    const TreeNode* root = proj->tvTree->Node(1);
    EXPECT_EQ(root->Key(), top);
    const TreeNode* model = proj->tvTree->Node(p1);
    ASSERT_TRUE(model);
    // Both drawings of the part hang under it, the older one first. The icon name tells them
    // apart: slddrwdel for the older, slddrw for the newer.
    ASSERT_EQ(model->Children(), 2);
    EXPECT_EQ(model->FirstChild()->Text(), QStringLiteral(" P1 Деталь (2).SLDDRW"));
    EXPECT_EQ(model->FirstChild()->Image(), QStringLiteral("slddrwdel"));
    // The list is flat but keeps the tree's order: the assembly, the first part, that part's two
    // drawings, then the second part.
    EXPECT_EQ(ListKeys(proj), (QStringList{top, p1, older, newer, p2}));
    EXPECT_EQ(proj->lvItems->ItemByKey(older)->SmallIcon(), QStringLiteral("slddrwdel"));
    EXPECT_EQ(proj->lvItems->ItemByKey(newer)->SmallIcon(), QStringLiteral("slddrw"));
    // The captions count the rows: the five keys above give (5) in the name column and in the date
    // column alike.
    EXPECT_EQ(proj->lvItems->ColumnCaption(0), QStringLiteral("Имя (5)"));
    EXPECT_EQ(proj->lvItems->ColumnCaption(3), QStringLiteral("Дата (5)"));
    EXPECT_EQ(proj->chkDraw->text(), QStringLiteral("Сохранены ПОСЛЕ сохранения модели (2)"));
    EXPECT_EQ(proj->chkProj->text(), QStringLiteral("На модели из &папки проекта с чертежами (2)"));
    EXPECT_EQ(proj->chkNodraw->text(), QStringLiteral("На модели из папки проекта без чертежей (1)"));
    // This caption has no number in brackets, unlike the three before it.
    EXPECT_EQ(proj->chkEmpty->text(), QStringLiteral("На &отсутствующие файлы"));
    EXPECT_EQ(proj->msProjDir, PathOf(QStringLiteral("top")));
    EXPECT_EQ(proj->cmdLoadUpdate->text(), QStringLiteral("Обновит&ь"));
    EXPECT_EQ(BackColor(proj->cmdLoadUpdate), QColor(192, 255, 192));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(proj->txtDirProj->toolTip(), proj->txtDirProj->text());

    // What the list and tree commands build on: the status line, the name
    // search and the bolding by key.
    proj->StatusFileShow(p1, QStringLiteral("sldprt"));
    // The panel shows the path cut down to its last part, and the tooltip keeps the full one.
    EXPECT_EQ(proj->sbStatus->Panel(1)->Text(), QStringLiteral(".../P1 Деталь.SLDPRT"));
    EXPECT_EQ(proj->sbStatus->toolTip(), p1);
    EXPECT_TRUE(proj->sbStatus->Panel(1)->HasPicture());
    // The search ignores case and matches part of a name. The text with the bracket fits one row
    // of five, which becomes selected and bold; the bare word two checks below fits four.
    EXPECT_EQ(proj->ListFindName(QStringLiteral("деталь (")), 1);
    EXPECT_EQ(proj->lvItems->SelectedItem(), proj->lvItems->ItemByKey(older));
    EXPECT_TRUE(proj->lvItems->ItemByKey(older)->Bold());
    EXPECT_FALSE(proj->lvItems->ItemByKey(newer)->Bold());
    EXPECT_EQ(proj->ListFindName(QStringLiteral("ДЕТАЛЬ")), 4);
    // Part of a key is enough here too. Only the tree is touched: the list row of the same file
    // stays plain.
    proj->TreeBoldByKey(true, QStringLiteral("p2 "));
    EXPECT_TRUE(proj->tvTree->Node(p2)->Bold());
    EXPECT_FALSE(proj->tvTree->Node(p1)->Bold());
    EXPECT_FALSE(proj->lvItems->ItemByKey(p2)->Bold());

    // The window is drawn into an image on every run, so its painting is exercised even when no
    // folder is named to save the picture in.
    const QImage shot = proj->grab().toImage();
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        shot.save(sGrabs + QStringLiteral("/project-window.png"));
}

// Follows the filter boxes through opening, clicks and a reopening. The rule behind most steps is
// that a user's click is stored, while a box cleared because its option or leading box went off is
// not.
TEST_F(ProjectWindowTest, FiltersFollowTheirRulesAndAreStored)
{
    // A stored 2 has to read as a plain tick: the loop below expects chkVirt checked like the
    // boxes that have no setting.
    Settings::SaveSetting(QStringLiteral("DependsVirt"), QStringLiteral("2"));
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    // No settings: all models, every kind, the drawings.
    EXPECT_TRUE(proj->optDepends[1]->isChecked());
    for (QCheckBox* box : {proj->chkLibr, proj->chkToolbox, proj->chkVirt, proj->chkImport, proj->chkOther})
        EXPECT_TRUE(box->isChecked() && box->isEnabled()) << box->objectName().toStdString();
    EXPECT_TRUE(proj->chkDraw->isChecked());
    // This is a three-state box, and the partial state is the one it opens in.
    EXPECT_EQ(proj->chkDrawBefore->checkState(), Qt::PartiallyChecked);

    // The click stores the box's new state right away. This 0 is what later keeps the box off when
    // the other boxes come back.
    Click(proj->chkOther);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("DependsOther")), QStringLiteral("0"));
    // The first option clears and disables all five kind boxes together.
    Click(proj->optDepends[0]);
    for (QCheckBox* box : {proj->chkLibr, proj->chkToolbox, proj->chkVirt, proj->chkImport, proj->chkOther})
        EXPECT_TRUE(!box->isChecked() && !box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("LastDependsIndex")), QStringLiteral("0"));
    // The clearing above must not reach the settings. With 1 as the default, the check passes for
    // a missing value or a 1 and fails only if the option had written a 0.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("DependsLibr"), QStringLiteral("1")), QStringLiteral("1"));
    // Going back restores each box from its stored value: chkOther stays off because of its 0, and
    // the other four are ticked again.
    Click(proj->optDepends[1]);
    EXPECT_FALSE(proj->chkOther->isChecked());
    for (QCheckBox* box : {proj->chkLibr, proj->chkToolbox, proj->chkVirt, proj->chkImport})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(ForeColor(proj->chkLibr), QColor(0, 128, 0));

    // One click must leave each of these partially checked. chkDrawBefore was so at opening
    // already, where Qt's own three-state cycle takes a partial box on to checked.
    for (QCheckBox* grey : {proj->chkProj, proj->chkEmpty, proj->chkDrawBefore, proj->chkNodraw}) {
        Click(grey);
        EXPECT_EQ(grey->checkState(), Qt::PartiallyChecked) << grey->objectName().toStdString();
    }
    // The drawings box leads two others: switched off, it unticks and disables them and hides the
    // picture beside one; switched on, it gives chkNodraw its partial state back.
    Click(proj->chkDraw);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("DependsDraw")), QStringLiteral("0"));
    for (QCheckBox* follower : {proj->chkDrawBefore, proj->chkNodraw}) {
        EXPECT_EQ(follower->checkState(), Qt::Unchecked);
        EXPECT_FALSE(follower->isEnabled());
    }
    // isVisibleTo asks about the picture's own state within the window, so the answer does not
    // depend on whether the window itself is showing.
    EXPECT_FALSE(proj->imgDrawBefore[0]->isVisibleTo(proj));
    Click(proj->chkDraw);
    EXPECT_EQ(proj->chkNodraw->checkState(), Qt::PartiallyChecked);

    // Unloading drops the registered forms too, so they are registered again before the next Open.
    // The new window can know the earlier clicks only from the settings, and proj has to be taken
    // anew.
    UnloadForms();
    Forms::RegisterForms();
    proj = Open();
    EXPECT_FALSE(proj->chkOther->isChecked());
    EXPECT_TRUE(proj->chkVirt->isChecked());
}

TEST_F(ProjectWindowTest, LayoutSplitterAndColumnSwitches)
{
    // Boxes are numbered from 1 and list columns from 0, so chkCol[9] stands for column 8. That
    // column stays visible at its 6000 twips in spite of the stored 0.
    Settings::SaveSetting(QStringLiteral("ListColumnVisible9"), QStringLiteral("0"));
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    EXPECT_TRUE(proj->chkCol[9]->isChecked());
    EXPECT_DOUBLE_EQ(proj->lvItems->ColumnWidth(8), 6000);
    // The asked size is far below the window's minimum, so the window must stop at 17000 by 10000
    // twips, less a pixel of rounding.
    proj->resize(300, 200);
    EXPECT_GE(Twips::Width(proj), 17000 - Twips::kPerPixel);
    EXPECT_GE(Twips::Height(proj), 10000 - Twips::kPerPixel);

    // The bar stops 3000 twips from either edge; the list takes where it stopped.
    QWidget* splitter = proj->imgSplitter;
    // The press brings up picSplitter, a marker that follows the mouse; the list and tree are
    // checked for their new places only after the release.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_TRUE(proj->picSplitter->isVisible());
    // The move is built by hand to say that the left button is held: a move event itself names no
    // button, and the held ones go in the next argument. The position is relative to the bar, so
    // -2000 lies far beyond the left edge.
    QMouseEvent far(QEvent::MouseMove, QPointF(-2000, 5), splitter->mapToGlobal(QPointF(-2000, 5)), Qt::NoButton,
                    Qt::LeftButton, {});
    // sendEvent returns after the event was handled, so the marker's place can be checked at once.
    // The event stays ours and is sent a second time below.
    QCoreApplication::sendEvent(splitter, &far);
    EXPECT_NEAR(Twips::Left(proj->picSplitter), 3000, Twips::kPerPixel);
    QMouseEvent right(QEvent::MouseMove, QPointF(4000, 5), splitter->mapToGlobal(QPointF(4000, 5)), Qt::NoButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(splitter, &right);
    EXPECT_NEAR(Twips::Left(proj->picSplitter), Twips::Width(proj) - 3000, Twips::kPerPixel);
    // Back to the left end, so that the release happens with the marker at 3000 twips.
    QCoreApplication::sendEvent(splitter, &far);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(-2000, 5));
    EXPECT_FALSE(proj->picSplitter->isVisible());
    EXPECT_NEAR(Twips::Width(proj->lvItems), 3000, Twips::kPerPixel);
    // The three parts stand side by side: the tree begins where the list's 3000 twips and the
    // bar's own width end.
    EXPECT_NEAR(Twips::Left(proj->tvTree), Twips::Left(proj->lvItems) + 3000 + Twips::Width(splitter),
                Twips::kPerPixel);

    // Box 4 drives column 3. A hidden column is one of width 0, and it remains in the list, so the
    // other columns keep their numbers.
    Click(proj->chkCol[4]);
    EXPECT_DOUBLE_EQ(proj->lvItems->ColumnWidth(3), 0);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("ListColumnVisible4")), QStringLiteral("0"));
    Click(proj->chkCol[4]);
    // The date column's given 1700 twips, or a date and time whole.
    EXPECT_GE(proj->lvItems->ColumnWidth(3), 1700);
    EXPECT_GE(proj->lvItems->ColumnWidth(3),
              Twips::TextWidth(proj->lvItems->font(), QStringLiteral("15.12.2026 20:08")));
    // Left hidden on purpose, for the second window below to read from the settings.
    Click(proj->chkCol[4]);

    // One menu item switches the check boxes of the list and of the tree together and stores the
    // state.
    proj->mnuViewCheckBoxes[1]->trigger();
    EXPECT_TRUE(proj->lvItems->Checkboxes() && proj->tvTree->Checkboxes());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("DependsCheckboxes")), QStringLiteral("1"));

    UnloadForms();
    Forms::RegisterForms();
    proj = Open();
    EXPECT_FALSE(proj->chkCol[4]->isChecked());
    EXPECT_DOUBLE_EQ(proj->lvItems->ColumnWidth(3), 0);
    EXPECT_TRUE(proj->mnuViewCheckBoxes[1]->isChecked());
    EXPECT_TRUE(proj->lvItems->Checkboxes() && proj->tvTree->Checkboxes());
    // Triggered from the restored state, the item has to switch off, which shows that its tick and
    // the two controls agree after the reopening.
    proj->mnuViewCheckBoxes[1]->trigger();
    EXPECT_FALSE(proj->lvItems->Checkboxes());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("DependsCheckboxes")), QStringLiteral("0"));
}

TEST_F(ProjectWindowTest, DialogChoiceLoadsAndDeletionTakesEveryNodeOfTheFile)
{
    WriteProject();
    const QString second = Part(QStringLiteral("top/S.SLDPRT"));
    // The drawing refers to two parts of the same assembly, so the loaded tree holds it twice.
    const QString shared = Drawing(QStringLiteral("top/Общий.SLDDRW"), {p2, second});
    const QString other = Assembly(QStringLiteral("top/Other.SLDASM"), {p2, second});
    // The assemblies used before are stored by number, the latest as 0, and the window opens with
    // that one in the box.
    Settings::SaveSetting(QStringLiteral("SelTopAsseFFN0"), top);
    Settings::SaveSetting(QStringLiteral("SelTopAsseFFN1"), other);
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    EXPECT_EQ(proj->cboSelTopAsseFFN->currentText(), top);
    auto* chooser = new RecordingFileChooser(other);
    // The window owns the chooser from here. The plain pointer is kept only to read what was
    // asked, and is good as long as the window holds the chooser.
    proj->cdSelect.reset(chooser);

    // Choosing a file loads it without a click on the load button. A known file moves to the front
    // instead of being added again: top, other becomes other, top, and the count stays 2.
    Click(proj->cmdSelect);
    ASSERT_EQ(chooser->asked.size(), 1);
    EXPECT_EQ(chooser->asked[0].title, QStringLiteral("Выбор сборки"));
    EXPECT_EQ(proj->cboSelTopAsseFFN->count(), 2);
    EXPECT_EQ(proj->cboSelTopAsseFFN->itemText(0), other);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SelTopAsseFFN0")), other);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SelTopAsseFFN1")), top);
    ASSERT_TRUE(proj->tvTree->Node(1));
    EXPECT_EQ(proj->tvTree->Node(1)->Key(), other);

    // The drawing hangs under both models; both nodes and its item go.
    int nNodes = 0;
    // Compares the file behind each node, because a look-up by key yields a single node. Each
    // match adds 1.
    for (int i = 1; i <= proj->tvTree->NodeCount(); ++i)
        nNodes += frmProjSW::NodeFullFileName(proj->tvTree->Node(i)) == shared;
    EXPECT_EQ(nNodes, 2);
    // FileDelete asks first. No answer is queued here, and what the sink gives by itself lets the
    // deletion go ahead.
    proj->FileDelete(shared);
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Вы действительно хотите удалить файл")));
    for (int i = 1; i <= proj->tvTree->NodeCount(); ++i)
        EXPECT_NE(frmProjSW::NodeFullFileName(proj->tvTree->Node(i)), shared);
    EXPECT_EQ(proj->lvItems->ItemByKey(shared), nullptr);

    // Cancel keeps the file.
    sink.answers = {vbCancel};
    // The question is answered with Cancel this time, so neither the file nor its node may go.
    proj->FileDelete(second);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_TRUE(proj->tvTree->Node(second));
}

// The two options are one choice: every click, on the chosen one too,
// leaves the clicked one chosen and the other not, and «Загрузить» then
// loads the assembly the chosen one names.
TEST_F(ProjectWindowTest, OneOfTheTwoOptionsIsAlwaysChosen)
{
    WriteProject();
    const QString other = Assembly(QStringLiteral("other/Другая.SLDASM"), {p2});
    OutsideOpen(top);
    // The first option will name the active assembly and the second this stored one, so the root's
    // key shows which option a load obeyed.
    Settings::SaveSetting(QStringLiteral("SelTopAsseFFN0"), other);
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    proj->activateWindow();
    // The repeated numbers matter most: for 0, 0 a plain toggle would switch the option off at the
    // second click. Each sequence starts from the state the one before it left.
    const std::vector<int> sequences[] = {{0, 0}, {1, 1}, {0, 1, 0, 0}, {1, 0, 1, 1}};
    for (const std::vector<int>& clicks : sequences) {
        for (const int i : clicks) {
            Click(proj->optSelect[i]);
            EXPECT_TRUE(proj->optSelect[i]->isChecked()) << i;
            // 1 - i is the index of the other option: 0 gives 1 and 1 gives 0.
            EXPECT_FALSE(proj->optSelect[1 - i]->isChecked()) << i;
            EXPECT_EQ(Settings::GetSetting(QStringLiteral("LastSelectIndex")), QString::number(i));
        }
        Click(proj->cmdLoadUpdate);
        ASSERT_TRUE(proj->tvTree->Node(1)) << clicks.size();
        // The last click decides what is loaded: 0, 1, 0, 0 ends in the active assembly and 1, 0,
        // 1, 1 in the stored one.
        EXPECT_EQ(proj->tvTree->Node(1)->Key(), clicks.back() == 0 ? top : other);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The active document is a lone part, so the load gives one row and one root. Deleting that file
// leaves no neighbour for the selection to move to, and it must end up null.
TEST_F(ProjectWindowTest, DeletingTheOnlyItemLeavesNothingSelected)
{
    const QString lone = Part(QStringLiteral("lone/Один.SLDPRT"));
    OutsideOpen(lone);
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    Click(proj->optSelect[0]);
    Click(proj->cmdLoadUpdate);
    ASSERT_EQ(proj->lvItems->ItemCount(), 1);
    proj->FileDelete(lone);
    EXPECT_EQ(proj->lvItems->ItemCount(), 0);
    EXPECT_EQ(proj->lvItems->SelectedItem(), nullptr);
    EXPECT_EQ(proj->tvTree->NodeCount(), 0);
}

TEST_F(ProjectWindowTest, TheDemoAssemblyLoadsWithEachModelFollowedByItsDrawings)
{
    // Copied into a folder of the test's own, so the load works on copies.
    CopyDemoDocuments(QStringLiteral("demo"));
    const QString assembly = PathOf(QStringLiteral("demo/АБВГ.301318.001 Кронштейн поворотный.SLDASM"));
    OutsideOpen(assembly);
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    launcher->show();
    launcher->mnuProj->trigger();
    auto* proj = qobject_cast<frmProjSW*>(Forms::Find(QStringLiteral("frmProjSW")));
    ASSERT_TRUE(proj);
    EXPECT_EQ(proj->txtActTopAsseFFN->text(), assembly);
    Click(proj->optSelect[0]);
    proj->activateWindow();
    QTest::keyClick(proj, Qt::Key_F5);

    ASSERT_TRUE(proj->tvTree->Node(1));
    EXPECT_EQ(proj->tvTree->Node(1)->Key(), assembly);
    const TreeNode* first = proj->tvTree->Node(assembly)->FirstChild();
    ASSERT_TRUE(first);
    // The drawing's name has СБ in it and the assembly's has not, so equal file names alone could
    // not have paired them.
    EXPECT_EQ(first->Text(), QStringLiteral(" АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"));
    int nDrawings = 0;
    // Starts at 2 because each drawing is held against the row above it.
    for (int i = 2; i <= proj->lvItems->ItemCount(); ++i) {
        const ListItem* item = proj->lvItems->Item(i);
        // The prefix takes in slddrwdel as well, so drawings with either icon are counted.
        if (!item->SmallIcon().startsWith(QStringLiteral("slddrw")))
            continue;
        ++nDrawings;
        const ListItem* before = proj->lvItems->Item(i - 1);
        // A drawing's Tag holds the key of its model. The row above is therefore either that model
        // or another drawing with the same Tag.
        EXPECT_TRUE(before->Key() == item->Tag() || before->Tag() == item->Tag()) << item->Key().toStdString();
    }
    EXPECT_EQ(nDrawings, 3);
    EXPECT_TRUE(proj->lvItems->ColumnCaption(0).startsWith(QStringLiteral("Имя (")));
    // Either of the two captions may carry the count, so the check does not depend on how the
    // copied files' times compare.
    EXPECT_EQ(proj->chkDraw->text().contains(QStringLiteral(" (")) || proj->chkDrawBefore->text().contains(" ("), true);
    EXPECT_EQ(proj->cmdLoadUpdate->text(), QStringLiteral("Обновит&ь"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    const QImage shot = proj->grab().toImage();
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        shot.save(sGrabs + QStringLiteral("/project-window-demo.png"));
}

// A load asked for while one fills the tree (from events the first lets
// run) does nothing.
TEST_F(ProjectWindowTest, ALoadAskedForDuringALoadDoesNothing)
{
    WriteProject();
    OutsideOpen(top);
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    Click(proj->optSelect[0]);
    bool bAsked = false;
    bool bNestedShowedTheList = false;
    // A hidden list is the sign that a load is under way. Until then the function posts itself
    // again; once the list is hidden it asks for the second load from inside the first.
    std::function<void()> askAgain = [&] {
        if (proj->lvItems->isVisible()) {
            QTimer::singleShot(0, proj, askAgain);
            return;
        }
        bAsked = true;
        proj->LoadProjectTree();
        // The second call must return with the list still hidden. Had it run a load of its own to
        // the end, the list would be showing again.
        bNestedShowedTheList = proj->lvItems->isVisible();
    };
    // Posted before the click, because the click returns only when the load is over. The load lets
    // waiting events run, and that is when the timer fires.
    QTimer::singleShot(0, proj, askAgain);
    Click(proj->cmdLoadUpdate);
    // Without this the case would pass even if the second load had never been asked for.
    ASSERT_TRUE(bAsked);
    EXPECT_FALSE(bNestedShowedTheList);
    // One set of rows, with none doubled by the second request.
    EXPECT_EQ(ListKeys(proj), (QStringList{top, p1, older, newer, p2}));
    EXPECT_TRUE(proj->lvItems->isVisible());
}

// A CAD error raised under a click is told where the wiring hands control
// to the window and goes no further: the first option reads the active
// document, a tools-menu item loads its window.
TEST_F(ProjectWindowTest, ACadErrorUnderAClickIsToldAndTheWindowStays)
{
    WriteProject();
    OutsideOpen(top);
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    // Puts the choice on the other option, so that the click under test is a real change. The
    // messages so far are then dropped.
    Click(proj->optSelect[1]);
    sink.messages.clear();
    // Set only after the window is open, so that opening does not meet the failure; it is lifted
    // right after the one click.
    cadhost::InjectFailure(QStringLiteral("Application.ActiveDoc"), cadhost::FailMode::Raise, -1,
                           QStringLiteral("Сбой"));
    Click(proj->optSelect[0]);
    cadhost::ClearFailures();
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Сбой")});
    // The option stays chosen although reading the active document failed.
    EXPECT_TRUE(proj->optSelect[0]->isChecked());

    sink.messages.clear();
    // Registering the name again puts a factory that throws in place of the real window. The
    // return type is spelled out because a body that only throws would otherwise be taken as
    // returning nothing.
    Forms::Register(QStringLiteral("frmFrame"),
                    []() -> QWidget* { throw cadhost::CadError(QStringLiteral("Чертеж недоступен")); });
    QMenuBar* bar = proj->menuBar();
    // A mouse click at the item's place on the bar takes the same way as a user's, through the
    // menu bar's own handling.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(proj->mnuFrame).center());
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Чертеж недоступен")});
    // The failed switch must leave the project window registered and showing.
    EXPECT_EQ(Forms::Find(QStringLiteral("frmProjSW")), proj);
    EXPECT_TRUE(proj->isVisible());
}

// A help label's click comes through the window's event filter, not a
// connection: an error raised while its help shows is told all the same,
// and the next click shows the help.
TEST_F(ProjectWindowTest, AnErrorUnderAHelpLabelsClickIsToldAndTheNextClickHelps)
{
    frmProjSW* proj = Open();
    ASSERT_TRUE(proj);
    // Each row names a label, the error thrown while its help is up, and the text the user should
    // then read. A CAD error is told in its own words, running out of memory in a fixed sentence.
    const struct {
        QLabel* label;
        std::function<void()> fail;
        QString told;
    } cases[] = {
        {proj->lblHelpRefCorrect, [] { throw cadhost::CadError(QStringLiteral("Сбой")); }, QStringLiteral("Сбой")},
        {proj->lblHelpToolbox, [] { throw std::bad_alloc(); }, QStringLiteral("Не хватает памяти")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        sink.messages.clear();
        bool bFailed = false;
        sink.onShow = [&](const RecordingMessageSink::Message&) {
            // exchange returns the old value, so only the first message throws. The second one is
            // the report of that error and must get through.
            if (!std::exchange(bFailed, true))
                c.fail();
        };
        QTest::mouseClick(c.label, Qt::LeftButton);
        // The handler refers to bFailed, which lives for this round only, so it is removed before
        // the round ends.
        sink.onShow = nullptr;
        QTest::mouseClick(c.label, Qt::LeftButton);
        const QStringList prompts = sink.Prompts();
        // Three messages in order: the help, the error it ran into, and the help again from the
        // second click.
        ASSERT_EQ(prompts.size(), 3);
        EXPECT_EQ(prompts[1], c.told);
        EXPECT_EQ(prompts[2], prompts[0]);
        EXPECT_TRUE(proj->isVisible());
    }
}
