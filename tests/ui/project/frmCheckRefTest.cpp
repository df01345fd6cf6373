/*
 * Drives the reference check window from end to end: folders and CAD documents are laid out on
 * disk, folders are marked by a typed rule or a click, and the find button fills a list and a tree
 * with references leading from marked folders into unmarked ones. The fixture holds the shared
 * steps: paths, the answered input box, clicks and a compact picture of the marks. Folders are
 * made before the window opens, because its folder list is checked right after opening, and marks
 * are set before a search. Later tests stop or close a running search and follow the handover with
 * the project window.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "WindowTestFixture.h"
#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"
#include "app/project/CheckRefRules.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/FormRegistry.h"
#include "cad/ReferenceDocsFixture.h"
#include "ui/project/frmCheckRef.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsGeometry.h"

// A running CAD stand-in and a projects folder in the temporary folder; the
// reference check opens as the program registers it, and the tests mark,
// search and read back what the window shows.
class CheckRefWindowTest : public WindowTest<ReferenceDocsTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A failed ASSERT in the base leaves just the base's SetUp, so the failure has to be asked
        // for here before anything is built on a half-made fixture.
        if (HasFatalFailure())
            return;
        // Set before a test opens the window, which takes its folder rows and the caption of their
        // first column from this global.
        cfgProjectsFolder = PathOf(QStringLiteral("projects"));
        RecordDesktopOpens();
    }

    // Builds a path and creates nothing, so a test can also use it to name a file that is meant to
    // be missing.
    QString Project(const QString& sRelative) const { return PathOf(QStringLiteral("projects/") + sRelative); }
    void Folders(const QStringList& names)
    {
        // mkpath makes the parent folders too and accepts a folder that exists. A failed ASSERT
        // leaves this helper but not the calling test.
        for (const QString& name : names)
            ASSERT_TRUE(QDir().mkpath(Project(name)));
    }
    // Gives nullptr when the loaded form is absent or of another type, so the tests assert the
    // result before using it.
    frmCheckRef* Open() { return qobject_cast<frmCheckRef*>(Forms::Load(QStringLiteral("frmCheckRef"))); }

    // "О&тметить" answered by typing the text and OK, or Cancel for nullptr.
    void MarkBy(frmCheckRef* check, const char* sTyped)
    {
        // The handler plays the user on the input box and has to be in place before the click at
        // the end, which brings the box up. It keeps what the box showed in the seen fields, so
        // that the test can check it after the box is gone.
        InputBoxAnswering answering([this, sTyped](QInputDialog& box) {
            seenTitle = box.windowTitle();
            seenPrompt = box.labelText();
            // Read before typing: textValue follows the edit field and would otherwise give the
            // typed text instead of the offered default.
            seenDefault = box.textValue();
            box.show();
            auto* buttons = box.findChild<QDialogButtonBox*>();
            if (sTyped) {
                auto* field = box.findChild<QLineEdit*>();
                field->setFocus();
                // Selects the offered default so that the first typed character replaces it;
                // without this the new rule would be mixed with the old one.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                for (const QChar c : QString::fromUtf8(sTyped)) {
                    // Each character travels as the text of a key event with no key code, since
                    // Cyrillic letters and "±" have no plain ASCII key to press.
                    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                }
            }
            QTest::mouseClick(buttons->button(sTyped ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            // The click has already accepted or rejected the box, so its result tells OK from
            // Cancel.
            return box.result();
        });
        QTest::mouseClick(check->cmdCheckDirs, Qt::LeftButton);
    }
    // Each folder row: "+" marked, "-" not; bold rows in capitals' place: "*".
    static QString Marks(const frmCheckRef* check)
    {
        // Rows count from 1 and are written in list order with no separator: "-*+" is a first row
        // unmarked and bold, then a second row marked and not bold.
        QString s;
        for (int i = 1; i <= check->lvDirs->ItemCount(); ++i) {
            const ListItem* item = check->lvDirs->Item(i);
            s += item->Checked() ? u'+' : u'-';
            if (item->Bold())
                s += u'*';
        }
        return s;
    }
    // A user's click on the folder row's check box.
    static void ClickMark(frmCheckRef* check, const QString& sName)
    {
        ListView* list = check->lvDirs;
        ListItem* item = list->FindItem(sName);
        ASSERT_TRUE(item) << sName.toStdString();
        // Scrolled first, because a row outside the viewport has a rectangle that a click cannot
        // reach.
        list->scrollToItem(item);
        QStyleOptionViewItem opt;
        opt.initFrom(list);
        opt.rect = list->visualItemRect(item);
        // The style places the check box from these options. Without the check indicator feature
        // it would have no box to lay out, and the click would miss the mark.
        opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = item->Text();
        const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    }
    static void ClickRow(ListView* list, int row)
    {
        // The row counts from 1 and is not scrolled to, so it must already be in view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->Item(row)).center());
    }
    static QString Header(const ListView* list, int column) { return list->ColumnCaption(column); }
    static void Grab(QWidget* w, const char* name)
    {
        // Pictures are saved just when the variable names a folder. A failed save goes unnoticed
        // and does not affect the test's outcome.
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            w->grab().save(sGrabs + u'/' + QString::fromLatin1(name));
    }

    // What the last answered input box showed. The values stay from the box before if a click
    // brings up no new one.
    QString seenTitle, seenPrompt, seenDefault;
};

TEST_F(CheckRefWindowTest, MarkingByTypedRulesIsStoredAndCounted)
{
    Folders({QStringLiteral("КР-12"), QStringLiteral("КР-15"), QStringLiteral("АРХИВ")});
    frmCheckRef* check = Open();
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(check->windowTitle(),
              QStringLiteral("Поиск в файлах отмеченных проектов ссылок  на файлы неотмеченных проектов"));
    ASSERT_EQ(check->lvDirs->ItemCount(), 3);
    EXPECT_EQ(check->lvDirs->Item(1)->Text(), QStringLiteral("АРХИВ"));
    EXPECT_EQ(check->lvDirs->Item(1)->Key(), Project(QStringLiteral("АРХИВ")));
    // A fresh window has nothing marked, and unmarked rows are the bold ones.
    EXPECT_EQ(Marks(check), QStringLiteral("-*-*-*"));
    EXPECT_EQ(Header(check->lvDirs, 0), cfgProjectsFolder + QStringLiteral(" (0 из 3)"));

    // The steps run in order on one window, each starting from the marks the one before left. "кр"
    // marks the folders that do not contain it, whatever the case, so АРХИВ alone is marked; "±"
    // then turns "+-*-*" into "-*++". Cancel and blanks change neither marks nor stored rule, and
    // " + " is stored without its spaces.
    const struct {
        const char* typed; // nullptr: Cancel
        const char* marks; // АРХИВ, КР-12, КР-15
        const char* stored;
    } steps[] = {
        {"+", "+++", "+"},      {"-", "-*-*-*", "-"}, {"кр", "+-*-*", "кр"}, {"±", "-*++", "±"},
        {nullptr, "-*++", "±"}, {"   ", "-*++", "±"}, {" + ", "+++", "+"},
    };
    for (const auto& s : steps) {
        // Taken before the box opens, as OK overwrites the setting. The box must offer the rule
        // stored last, so after Cancel and after blanks it still offers "±".
        const QString sBefore = Settings::GetSetting(QStringLiteral("LastDirInput"));
        MarkBy(check, s.typed);
        EXPECT_EQ(seenTitle, QStringLiteral("Отметить папки")) << s.typed;
        EXPECT_EQ(seenDefault, sBefore) << s.typed;
        EXPECT_EQ(Marks(check), QString::fromUtf8(s.marks)) << (s.typed ? s.typed : "Cancel");
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("LastDirInput")), QString::fromUtf8(s.stored));
        if (s.typed && QString::fromUtf8(s.typed) == QStringLiteral("±")) {
            EXPECT_EQ(Header(check->lvDirs, 0), cfgProjectsFolder + QStringLiteral(" (2 из 3)"));
        }
    }
    EXPECT_TRUE(seenPrompt.contains(QStringLiteral("инвертировать выбор:")));
    EXPECT_TRUE(seenPrompt.contains(QStringLiteral("отметить все папки, кроме содержащих текст:")));

    // A user's click on a mark.
    ClickMark(check, QStringLiteral("КР-15"));
    // The last rule marked all three folders, so one click takes КР-15 out and the caption counts
    // two.
    EXPECT_EQ(Marks(check), QStringLiteral("++-*"));
    EXPECT_EQ(Header(check->lvDirs, 0), cfgProjectsFolder + QStringLiteral(" (2 из 3)"));
    Grab(check, "check-ref-marked.png");
}

// Projects A, AB and C; AB alone marked. The assembly of AB refers to a
// part of its own and to three files of A, one of them missing.
TEST_F(CheckRefWindowTest, SearchListsReferencesIntoUnmarkedFoldersAsListAndTree)
{
    Folders({QStringLiteral("C")});
    const QString own = Part(QStringLiteral("projects/AB/Своя.SLDPRT"));
    const QString p1 = Part(QStringLiteral("projects/A/Деталь 1.SLDPRT"));
    const QString p2 = Part(QStringLiteral("projects/A/Деталь 2.SLDPRT"));
    // A path with no file behind it: the assembly refers to it, and the search has to report it as
    // missing.
    const QString gone = Project(QStringLiteral("A/Нет.SLDPRT"));
    const QString asm_ = Assembly(QStringLiteral("projects/AB/Сборка.SLDASM"), {own, p1, p2, gone});
    // A file whose references cannot be read is counted and passed over.
    ASSERT_TRUE(WriteFileBytes(Project(QStringLiteral("AB/Битый.SLDDRW")), "не документ"));
    frmCheckRef* check = Open();
    ASSERT_TRUE(check);
    ClickMark(check, QStringLiteral("AB"));
    // The rows are A, AB and C in that order. AB is found by its whole name, although A is a part
    // of it.
    EXPECT_EQ(Marks(check), QStringLiteral("-*+-*"));
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);

    // Four references go in and three come out, because the part in AB itself does not lead into
    // an unmarked folder.
    ASSERT_EQ(check->lvCont->ItemCount(), 3);
    const QStringList refs{QStringLiteral("A/Деталь 1.SLDPRT"), QStringLiteral("A/Деталь 2.SLDPRT"),
                           CheckRef::kMissingMarker + QStringLiteral("A/Нет.SLDPRT")};
    for (int i = 1; i <= 3; ++i) {
        const ListItem* row = check->lvCont->Item(i);
        EXPECT_EQ(row->Text(), QStringLiteral("AB/Сборка.SLDASM"));
        EXPECT_EQ(row->SubItem(1), refs[i - 1]);
        EXPECT_EQ(row->SmallIcon(), QStringLiteral("SLDASM"));
        // Row 1 has the normal colour; rows 2 and 3 repeat its container and are grey.
        EXPECT_EQ(row->ForeColor() == QColor(192, 192, 192), i > 1) << i;
    }
    // The first caption counts different containers and the second counts references, so one
    // assembly with three references gives 1 and 3.
    EXPECT_EQ(Header(check->lvCont, 0), QStringLiteral("Контейнер (1)"));
    EXPECT_EQ(Header(check->lvCont, 1), QStringLiteral("Ссылка (3)"));
    // One node for the container and three below it. Node counts from 1, while Child counts from
    // 0, so Child(2) is the third reference.
    ASSERT_EQ(check->tvCont->NodeCount(), 4);
    const TreeNode* root = check->tvCont->Node(1);
    EXPECT_EQ(root->Key(), asm_);
    EXPECT_EQ(root->Text(), QStringLiteral("AB/Сборка.SLDASM"));
    ASSERT_EQ(root->Children(), 3);
    EXPECT_EQ(root->Child(2)->Text(), QStringLiteral("A/Нет.SLDPRT"));
    // The tree shows a missing file by red text and leaves its name bare, whereas the list puts
    // the marker before the name.
    EXPECT_EQ(root->Child(2)->ForeColor(), QColor(255, 0, 0));
    EXPECT_NE(root->Child(0)->ForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(root->Child(0)->Image(), QStringLiteral("SLDPRT"));
    // The part, the assembly and the unreadable drawing in AB make three; a file counts even when
    // it yields no reference.
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  3"));
    EXPECT_TRUE(check->sbStatus->Panel(1)->Text().startsWith(QStringLiteral("Выполнялось — ")));
    EXPECT_FALSE(check->sbStatus->Panel(1)->HasPicture());
    EXPECT_TRUE(check->cmdFind->isEnabled() && check->cmdCheckDirs->isEnabled());
    EXPECT_FALSE(check->cmdCancel->isEnabled());
    EXPECT_EQ(check->lvDirs->FindItem(QStringLiteral("AB"))->SmallIcon(), QStringLiteral("folder_col"));
    EXPECT_EQ(check->lvCont->SelectedItem(), check->lvCont->Item(1));
    Grab(check, "check-ref-list.png");

    // The commands on the missing file's row.
    ClickRow(check->lvCont, 3);
    ASSERT_EQ(check->lvCont->SelectedItem(), check->lvCont->Item(3));
    // Indexes 1 and 2 copy the container's name and full path, 3 and 4 those of the reference. The
    // copied text is free of the missing marker shown in the row.
    check->mnuCopy[4]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), gone);
    check->mnuCopy[3]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), QStringLiteral("Нет.SLDPRT"));
    check->mnuCopy[1]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), QStringLiteral("Сборка.SLDASM"));
    check->mnuCopy[2]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), asm_);
    check->mnuFolder[2]->trigger();
    check->mnuFolder[1]->trigger();
    // Index 2 opens the reference's folder and index 1 the container's, recorded in the order
    // triggered. The folder of a missing file is still opened.
    EXPECT_EQ(opened, (QStringList{Project(QStringLiteral("A/")), Project(QStringLiteral("AB/"))}));
    {
        PopupMenuRecording popups;
        const QPoint at = check->lvCont->visualItemRect(check->lvCont->Item(3)).center();
        // Press and release are sent apart, and the count of one checks that the pair brings the
        // menu up once, not twice.
        QTest::mousePress(check->lvCont->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(check->lvCont->viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(popups.menus.size(), 1);
        EXPECT_EQ(popups.menus[0], check->mnuAct);
        EXPECT_EQ(check->mnuAct->defaultAction(), check->mnuActOpen[1]);
    }
    QTest::mouseDClick(check->lvCont->viewport(), Qt::LeftButton, {},
                       check->lvCont->visualItemRect(check->lvCont->Item(1)).center());
    // A double click opens the container of the row, not the file it refers to.
    EXPECT_EQ(tovrin.FullFileNameActiveDoc(), asm_);

    // The tree and its commands.
    check->tsView->SetSelectedItem(2);
    EXPECT_TRUE(check->tvCont->isVisible());
    EXPECT_FALSE(check->lvCont->isVisible());
    // The tree's commands work on the selected node, so the missing file is selected before they
    // are triggered.
    check->tvCont->SetSelectedNode(root->Child(2));
    check->popTreeCopy[2]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), gone);
    check->popTreeCopy[1]->trigger();
    EXPECT_EQ(Commun::ClipboardGetText(), QStringLiteral("Нет.SLDPRT"));
    check->popTreeFolder[1]->trigger();
    EXPECT_EQ(opened.last(), Project(QStringLiteral("A/")));
    Grab(check, "check-ref-tree.png");

    // C marked too: its drawing's DWG reference into A shows "nosw".
    const QString sheet = Drawing(QStringLiteral("projects/C/Лист.SLDDRW"), {Project(QStringLiteral("A/План.DWG"))});
    // AB stays marked, so the second search covers both folders: three references from AB and one
    // from C give four rows in two containers.
    ClickMark(check, QStringLiteral("C"));
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    ASSERT_EQ(check->lvCont->ItemCount(), 4);
    EXPECT_EQ(Header(check->lvCont, 0), QStringLiteral("Контейнер (2)"));
    EXPECT_EQ(Header(check->lvCont, 1), QStringLiteral("Ссылка (4)"));
    ASSERT_TRUE(check->tvCont->Node(sheet));
    EXPECT_EQ(check->tvCont->Node(sheet)->FirstChild()->Image(), QStringLiteral("nosw"));
    EXPECT_EQ(check->lvCont->Item(4)->SmallIcon(), QStringLiteral("SLDDRW"));
    // The third child was selected before this search; the new results start again at the first
    // node.
    EXPECT_EQ(check->tvCont->SelectedNode(), check->tvCont->Node(1));
    // Neither the unreadable drawing nor the missing files may bring up a message.
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Nine files of a marked folder refer to an unmarked one.
TEST_F(CheckRefWindowTest, CountsStopAndClose)
{
    // The target lies in a folder that stays unmarked, so each of the nine assemblies gives one
    // row.
    const QString target = Part(QStringLiteral("projects/Цель/Деталь.SLDPRT"));
    for (int i = 1; i <= 9; ++i)
        Assembly(QStringLiteral("projects/Поиск/Сборка %1.SLDASM").arg(i), {target});
    frmCheckRef* check = Open();
    ASSERT_TRUE(check);

    // Nothing marked: no file is read.
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  0"));
    EXPECT_EQ(check->lvCont->ItemCount(), 0);
    EXPECT_TRUE(check->sbStatus->Panel(1)->Text().startsWith(QStringLiteral("Выполнялось — ")));

    ClickMark(check, QStringLiteral("Поиск"));
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  9"));
    EXPECT_EQ(check->lvCont->ItemCount(), 9);

    // Without the CAD application no file's references can be read: each is
    // counted and passed over, and the window comes back to idle.
    {
        clsTovrin detached;
        // The global is pointed at a local object, so it has to be set back before the block ends,
        // or later searches would use a destroyed object. No ASSERT stands between, since it could
        // return without restoring it.
        oTovrin = &detached;
        QTest::mouseClick(check->cmdFind, Qt::LeftButton);
        oTovrin = &tovrin;
    }
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  9"));
    EXPECT_EQ(check->lvCont->ItemCount(), 0);
    EXPECT_TRUE(check->cmdFind->isEnabled());
    EXPECT_FALSE(check->cmdCancel->isEnabled());

    // Stopped at once: the pointer over the stop button first, then its click.
    QList<Qt::CursorShape> shapes;
    // Queued before the click because the click does not return until the search ends. The timer
    // fires when the search lets events through, and the captured locals are still alive then.
    QTimer::singleShot(0, check, [&] {
        QPushButton* stop = check->cmdCancel;
        // The middle of the button must give the arrow, so that it looks usable during a search.
        // The point one pixel from its corner must already give the wait cursor back.
        for (const QPoint at : {QPoint(stop->width() / 2, stop->height() / 2), QPoint(1, 1)}) {
            QMouseEvent move(QEvent::MouseMove, at, stop->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
            QCoreApplication::sendEvent(stop, &move);
            // The bitmap shape stands for no override cursor, which keeps that case apart from
            // both expected shapes.
            shapes.append(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                            : Qt::BitmapCursor);
        }
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    EXPECT_EQ(shapes, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor}));
    EXPECT_EQ(check->lvCont->ItemCount(), 0);
    EXPECT_EQ(check->tvCont->NodeCount(), 0);
    // A stopped search leaves the number out, unlike a finished one that found nothing and shows
    // 0. The captions drop their counts too.
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  "));
    EXPECT_EQ(Header(check->lvCont, 0), QStringLiteral("Контейнер "));
    EXPECT_TRUE(check->cmdFind->isEnabled());
    EXPECT_FALSE(check->cmdCancel->isEnabled());
    // The stop flag is global, so it must be down again once the search ends or it would carry
    // over to the next one.
    EXPECT_FALSE(bCancel);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Closed during a search: it stops, then closes.
    QTimer::singleShot(0, check, [check] { check->close(); });
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    // A deferred delete waits for the event loop, which a test does not return to by itself. After
    // this line the window is gone and the pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmCheckRef")), nullptr);
    EXPECT_FALSE(bCancel);
}

TEST_F(CheckRefWindowTest, WithoutAProjectsFolderTheListStaysEmpty)
{
    // Cleared after SetUp has filled it and before the window opens, since the message is expected
    // from opening.
    cfgProjectsFolder.clear();
    frmCheckRef* check = Open();
    ASSERT_TRUE(check);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не задана папка проектов"));
    EXPECT_EQ(check->lvDirs->ItemCount(), 0);
    // The folder's name is empty, so the caption begins with the space before the counts.
    EXPECT_EQ(Header(check->lvDirs, 0), QStringLiteral(" (0 из 0)"));
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  0"));
}

TEST_F(CheckRefWindowTest, TheProjectWindowGivesWayAndComesBack)
{
    Folders({QStringLiteral("КР-12")});
    auto* proj = qobject_cast<frmProjSW*>(Forms::Load(QStringLiteral("frmProjSW")));
    ASSERT_TRUE(proj);
    proj->mnuActCheckRef->trigger();
    auto* check = qobject_cast<frmCheckRef*>(Forms::Find(QStringLiteral("frmCheckRef")));
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(proj->isVisible());
    // The tree's popup menu must not show up as an entry of the menu bar.
    EXPECT_FALSE(check->popTree->menuAction()->isVisible());

    // The floor of the window's size; the columns keep their shares.
    check->resize(200, 150);
    // The requested size is far below the floor, so the window has to stay at 16000 by 10000
    // twips. One pixel is allowed for rounding between pixels and twips.
    EXPECT_GE(Twips::Width(check), 16000 - Twips::kPerPixel);
    EXPECT_GE(Twips::Height(check), 10000 - Twips::kPerPixel);
    // The first column's part of the list's width, about 0.49, is kept to compare with the part
    // after widening.
    const double dShare = check->lvCont->ColumnWidth(0) / Twips::Width(check->lvCont);
    EXPECT_NEAR(dShare, 0.49, 0.01);
    check->resize(check->width() + 300, check->height());
    EXPECT_NEAR(check->lvCont->ColumnWidth(0) / Twips::Width(check->lvCont), dShare, 0.01);
    EXPECT_EQ(check->tvCont->geometry(), check->lvCont->geometry());
    // The gap right of the results equals the gap left of the folder list: left edge plus width
    // plus that gap make up the whole client width, to within a pixel.
    EXPECT_NEAR(Twips::Left(check->lvCont) + Twips::Width(check->lvCont) + Twips::Left(check->lvDirs),
                Twips::Width(check->centralWidget()), Twips::kPerPixel);

    check->mnuFileExit->trigger();
    // Carries out the pending deletion so that the registry can be checked for the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmCheckRef")), nullptr);
    EXPECT_TRUE(proj->isVisible());

    // Opened anew, nothing kept but the rule typed last.
    proj->mnuActCheckRef->trigger();
    check = qobject_cast<frmCheckRef*>(Forms::Find(QStringLiteral("frmCheckRef")));
    ASSERT_TRUE(check);
    EXPECT_EQ(Marks(check), QStringLiteral("-*"));
    check->close();
    // Checked with no deletion carried out in between: the project window returns on closing, not
    // on destruction.
    EXPECT_TRUE(proj->isVisible());
}

// The demo's projects: "КР-15" marked by a rule, its references into "КР-12"
// listed, the bushing through the missing archive folder among them.
TEST_F(CheckRefWindowTest, TheDemoSecondProjectRefersIntoTheFirst)
{
    CopyDemoProjects();
    cfgProjectsFolder = PathOf(QStringLiteral("РАЗРАБОТКА"));
    Settings::SaveSetting(QStringLiteral("ProjectsFolder"), cfgProjectsFolder);
    const QString stand = PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/АБВГ.301411.001 Стойка.SLDASM"));
    // Stored before the project window loads, as its top assembly is taken from this setting later
    // on.
    Settings::SaveSetting(QStringLiteral("SelTopAsseFFN0"), stand);
    auto* proj = qobject_cast<frmProjSW*>(Forms::Load(QStringLiteral("frmProjSW")));
    ASSERT_TRUE(proj);
    proj->mnuActCheckRef->trigger();
    auto* check = qobject_cast<frmCheckRef*>(Forms::Find(QStringLiteral("frmCheckRef")));
    ASSERT_TRUE(check);
    EXPECT_FALSE(proj->isVisible());
    // The rule leaves out folders containing "12", so КР-12 stays unmarked and КР-15 is marked.
    MarkBy(check, "12");
    EXPECT_EQ(Marks(check), QStringLiteral("-*+"));
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    ASSERT_EQ(check->lvCont->ItemCount(), 2);
    EXPECT_EQ(check->lvCont->Item(1)->Text(), QStringLiteral("КР-15/АБВГ.301411.001 Стойка.SLDASM"));
    EXPECT_EQ(check->lvCont->Item(1)->SubItem(1), QStringLiteral("КР-12/АБВГ.715432.003 Ось.SLDPRT"));
    EXPECT_EQ(check->lvCont->Item(2)->SubItem(1),
              CheckRef::kMissingMarker + QStringLiteral("КР-12/Архив/АБВГ.713161.004 Втулка.SLDPRT"));
    EXPECT_EQ(check->lblFilesChkCount->text(), QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  2"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    Grab(check, "check-ref-demo.png");
    check->tsView->SetSelectedItem(2);
    Grab(check, "check-ref-demo-tree.png");

    check->close();
    EXPECT_TRUE(proj->isVisible());

    // Corrected in the project window, the reference is found without the marker.
    QTest::mouseClick(proj->optSelect[1], Qt::LeftButton, {}, QPoint(6, proj->optSelect[1]->height() / 2));
    QTest::mouseClick(proj->cmdLoadUpdate, Qt::LeftButton);
    // The correction relies on this option to find the part outside the missing folder, so the
    // test stops here if it is off.
    ASSERT_TRUE(proj->chkAdvancedSearch->isChecked());
    QTest::mouseClick(proj->cmdRefCorrect, Qt::LeftButton);
    proj->mnuActCheckRef->trigger();
    check = qobject_cast<frmCheckRef*>(Forms::Find(QStringLiteral("frmCheckRef")));
    ASSERT_TRUE(check);
    // Marks are not kept between openings, so the rule is typed again.
    MarkBy(check, "12");
    QTest::mouseClick(check->cmdFind, Qt::LeftButton);
    ASSERT_EQ(check->lvCont->ItemCount(), 2);
    // The same reference now leads straight into КР-12 without the archive folder, and the row has
    // lost its marker.
    EXPECT_EQ(check->lvCont->Item(2)->SubItem(1), QStringLiteral("КР-12/АБВГ.713161.004 Втулка.SLDPRT"));
    // Child counts from 0, so this is the second reference, the bushing; it is no longer red.
    EXPECT_NE(check->tvCont->Node(stand)->Child(1)->ForeColor(), QColor(255, 0, 0));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    check->close();
}
