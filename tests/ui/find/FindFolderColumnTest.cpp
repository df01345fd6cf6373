/*
 * Drives the find window's folder mode with simulated clicks, typing, pasting and modal pickers,
 * then reads the result back from the list, the all-items box, the counters and the status bar.
 * The fixtures write small drawing files to disk first; a test then switches the window to a
 * folder, and the listing passes through the class boxes and the name mask before the texts are
 * compared. A picked folder is listed before the click returns, while a typed or pasted one needs
 * a wait for the pause timer. Actions inside a modal dialog or a running listing must be armed
 * before the click that starts it.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "ui/find/FindWindowFixture.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// The five names fall into five different class boxes, so unticking one box removes exactly one
// name. Two also serve the mask: the lower-case one shows that letter case is ignored, and the one
// starting with Ё lies outside the range А-Я.
const QString kColumnAssembly = QStringLiteral("АБВГ.301318.001 СБ.SLDDRW");
const QString kColumnCable = QStringLiteral("АБВГ.685621.001 Жгут.SLDDRW");
const QString kColumnLowerPart = QStringLiteral("абвг.741124.003.SLDDRW");
const QString kColumnBoard = QStringLiteral("АБВГ.758712.001 Плата печатная.SLDDRW");
const QString kColumnYo = QStringLiteral("ЁБВГ.741124.004.SLDDRW");

} // namespace

// A folder of five drawings of every class, a temporary file of the CAD
// application and a file of another kind.
class FindFolderColumnTest : public FindWindowTest {
protected:
    void SetUp() override
    {
        FindWindowTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so the derived set-up has
        // to ask whether the base one failed before building on it.
        if (HasFatalFailure())
            return;
        // Seven files go in and five are expected in the list: the "~$" temporary and the .txt
        // file are there to be left out.
        sFolder =
            MakeFolder(QStringLiteral("Чертежи"), {kColumnAssembly, kColumnCable, kColumnLowerPart, kColumnBoard,
                                                   kColumnYo, QStringLiteral("~$a.SLDDRW"), QStringLiteral("a.txt")});
        // One sheet with one dimension, which is why the count reads "1" once folder mode is
        // switched off again.
        OpenCounted(QStringLiteral("D.SLDDRW"), {1}, 1);
    }
    QString sFolder;
};

TEST_F(FindFolderColumnTest, FolderListedThroughTheClassBoxesAndTheMask)
{
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    Click(find->cmdMore);
    EXPECT_FALSE(find->txtFolder->isEnabled());
    Click(find->chkFindFiles);
    EXPECT_TRUE(find->txtFolder->isEnabled());
    EXPECT_TRUE(find->optSheets[0]->isChecked());
    EXPECT_FALSE(find->optSheets[1]->isEnabled());
    EXPECT_TRUE(find->lblAll->text().isEmpty());
    EXPECT_EQ(find->chkFindIn[0]->text(), find->chkFindIn[0]->property("Tag").toString());

    QString sTitle;
    // Armed before the click, because the click does not return until the picker is closed. The
    // cast to QDialog is needed since accept() is protected in QFileDialog but public in its base.
    WhenModal([&](QWidget* modal) {
        auto* picker = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(picker);
        sTitle = picker->windowTitle();
        picker->setDirectory(sFolder);
        static_cast<QDialog*>(picker)->accept();
    });
    Click(find->cmdFolder);
    EXPECT_EQ(sTitle, QStringLiteral("Выберите папку c чертежами"));
    EXPECT_EQ(find->txtFolder->text(), sFolder);
    EXPECT_EQ(find->txtFolder->toolTip(), sFolder);
    EXPECT_EQ(ForeColor(find->txtFolder), QColor(0, 0, 0));
    const QStringList all{kColumnAssembly, kColumnCable, kColumnLowerPart, kColumnBoard, kColumnYo};
    EXPECT_EQ(Listed(find, true), all);
    // List items count from 1. The text is the bare file name, while the key holds the full path.
    EXPECT_EQ(find->lvFiles->Item(1)->Key(), sFolder + u'/' + kColumnAssembly);
    EXPECT_EQ(find->lvFiles->Item(1)->SmallIcon(), QStringLiteral("SLDDRW"));
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("5 / 5"));
    EXPECT_EQ(find->chkCheckAll->checkState(), Qt::Checked);
    // The number after the slash follows the ticked items, not the listed ones: with two of five
    // ticked it becomes "0/2".
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("0/5"));
    EXPECT_EQ(find->lblPrintCount->text(), QStringLiteral("0/5"));

    // Pairs a class box with the names left once it is unticked. The boxes start ticked, so the
    // first click in the loop removes a name.
    const struct {
        QCheckBox* box;
        QStringList kept;
    } cases[] = {
        {find->chkWire, {kColumnAssembly, kColumnLowerPart, kColumnBoard, kColumnYo}},
        {find->chkAsse, {kColumnCable, kColumnLowerPart, kColumnBoard, kColumnYo}},
        {find->chkParts, {kColumnAssembly, kColumnCable, kColumnBoard, kColumnYo}},
        {find->chkPcb, {kColumnAssembly, kColumnCable, kColumnLowerPart, kColumnYo}},
        {find->chkOther, {kColumnAssembly, kColumnCable, kColumnLowerPart, kColumnBoard}},
    };
    for (const auto& c : cases) {
        Click(c.box);
        EXPECT_EQ(Listed(find), c.kept) << c.box->objectName().toStdString();
        EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("4 / 4"));
        // The second click ticks the box again and must restore the full list in its old order, so
        // the next case starts from the same state.
        Click(c.box);
        EXPECT_EQ(Listed(find), all) << c.box->objectName().toStdString();
    }

    // The mask lists again at Enter only.
    TypeInto(find->txtMaskFileName, QStringLiteral("сб"));
    EXPECT_EQ(find->txtMaskFileName->text(), QStringLiteral("сб"));
    EXPECT_EQ(Listed(find), all);
    QTest::keyClick(find->txtMaskFileName, Qt::Key_Return);
    // The mask is found anywhere in the name and without regard to case: "сб" picks the name
    // holding "СБ".
    EXPECT_EQ(Listed(find), QStringList{kColumnAssembly});
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("1 / 1"));
    // A mask that is no pattern lists nothing and says nothing.
    TypeInto(find->txtMaskFileName, QStringLiteral("[сб"));
    QTest::keyClick(find->txtMaskFileName, Qt::Key_Return);
    EXPECT_TRUE(Listed(find).isEmpty());
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("0 / 0"));
    TypeInto(find->txtMaskFileName, QStringLiteral("[А-Я]Б"));
    QTest::keyClick(find->txtMaskFileName, Qt::Key_Return);
    // "абвг…" passes because case is ignored. "ЁБВГ…" does not: Ё is U+0401, outside А-Я (U+0410
    // to U+042F), and no other letter in that name stands before a Б.
    EXPECT_EQ(Listed(find), (QStringList{kColumnAssembly, kColumnCable, kColumnLowerPart, kColumnBoard}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    Grab(find, QStringLiteral("find-folder.png"));

    // Cancelling the picker empties the folder and the list.
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    Click(find->cmdFolder);
    EXPECT_TRUE(find->txtFolder->text().isEmpty());
    EXPECT_EQ(find->lvFiles->ItemCount(), 0);
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("0 / 0"));
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("0/0"));

    // A folder that is not there shows red and lists nothing.
    PasteInto(find->txtFolder, sFolder + QStringLiteral("/нет"));
    // Returns false if the pause timer is still running after 2000 ms. Without this wait the
    // checks would read the list as it was before the paste.
    ASSERT_TRUE(FolderListed(find));
    EXPECT_EQ(ForeColor(find->txtFolder), QColor(255, 0, 0));
    EXPECT_EQ(find->lvFiles->ItemCount(), 0);

    // Folder mode off: folder and mask emptied, the drawing counted again.
    PasteInto(find->txtFolder, sFolder);
    ASSERT_TRUE(FolderListed(find));
    // Four and not five, because the mask "[А-Я]Б" is still in its box and keeps the Ё name out.
    EXPECT_EQ(find->lvFiles->ItemCount(), 4);
    Click(find->chkFindFiles);
    EXPECT_TRUE(find->txtFolder->text().isEmpty());
    EXPECT_TRUE(find->txtMaskFileName->text().isEmpty());
    EXPECT_EQ(find->lvFiles->ItemCount(), 0);
    EXPECT_FALSE(find->txtFolder->isEnabled());
    EXPECT_TRUE(find->optSheets[1]->isEnabled());
    EXPECT_EQ(find->lblAll->text(), QStringLiteral("1"));
    EXPECT_TRUE(find->optSheets[0]->isChecked());
}

TEST_F(FindFolderColumnTest, LastChangesLeaveTheHighestNumberOfNeighbours)
{
    // X, X(1) and X(2) are neighbours and shrink to X(2). The two Z(2) files share a number but
    // differ in the text after it, so both stay: five items become three.
    const QString sChanges =
        MakeFolder(QStringLiteral("Изм"),
                   {QStringLiteral("X(1).SLDDRW"), QStringLiteral("X(2).SLDDRW"), QStringLiteral("X.SLDDRW"),
                    QStringLiteral("Z(2) a.SLDDRW"), QStringLiteral("Z(2) b.SLDDRW")});
    frmFindSW* find = OpenedOnFolder(sChanges);
    ASSERT_TRUE(find);
    EXPECT_EQ(find->lvFiles->ItemCount(), 5);
    Click(find->chkLastIzme);
    EXPECT_EQ(Listed(find), (QStringList{QStringLiteral("X(2).SLDDRW"), QStringLiteral("Z(2) a.SLDDRW"),
                                         QStringLiteral("Z(2) b.SLDDRW")}));
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("3 / 3"));
}

TEST_F(FindFolderColumnTest, ClipboardCommandsAndTicksKeepTheAllBoxAndCounters)
{
    frmFindSW* find = OpenedOnFolder(sFolder);
    ASSERT_TRUE(find);
    ASSERT_EQ(find->lvFiles->ItemCount(), 5);
    {
        // The commands are the list's pop-up menu.
        PopupMenuRecording popups;
        // The point lies in the viewport's first row. The enclosing braces end the recorder's life
        // before the menu's commands are triggered below.
        QTest::mouseClick(find->lvFiles->viewport(), Qt::RightButton, {}, QPoint(20, 5));
        ASSERT_EQ(popups.menus.size(), 1);
        EXPECT_EQ(popups.menus[0], find->popFoles);
    }
    // Two beginnings of names parted by a space. The first command ticks the items that match
    // either of them, here the assembly and the board, and clears the rest.
    QGuiApplication::clipboard()->setText(QStringLiteral("АБВГ.301318 АБВГ.758712"));
    find->popFilesChecked[0]->trigger();
    EXPECT_EQ(Listed(find, true), (QStringList{kColumnAssembly, kColumnBoard}));
    EXPECT_EQ(find->chkCheckAll->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("2 / 5"));
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("0/2"));
    // The second command is the complement: with the same clipboard it ticks the three items that
    // the first left unticked.
    find->popFilesChecked[1]->trigger();
    EXPECT_EQ(Listed(find, true), (QStringList{kColumnCable, kColumnLowerPart, kColumnYo}));
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("3 / 5"));

    // With nothing on the clipboard no item matches, so the second command ticks all five and the
    // first ticks none. Run in this order, both have to change the state: 3, then 5, then 0.
    QGuiApplication::clipboard()->clear();
    find->popFilesChecked[1]->trigger();
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("5 / 5"));
    EXPECT_EQ(find->chkCheckAll->checkState(), Qt::Checked);
    find->popFilesChecked[0]->trigger();
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("0 / 5"));
    EXPECT_EQ(find->chkCheckAll->checkState(), Qt::Unchecked);

    // The user's ticks and the all-items box.
    ClickCheck(find->lvFiles, find->lvFiles->Item(2));
    EXPECT_EQ(Listed(find, true), QStringList{kColumnCable});
    EXPECT_EQ(find->chkCheckAll->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(find->lblPrintCount->text(), QStringLiteral("0/1"));
    // From the partly checked state a click ticks everything; the next click, from fully checked,
    // clears everything.
    Click(find->chkCheckAll);
    EXPECT_EQ(find->chkCheckAll->checkState(), Qt::Checked);
    EXPECT_EQ(Listed(find, true).size(), 5);
    EXPECT_EQ(find->lblPdfCount->text(), QStringLiteral("0/5"));
    Click(find->chkCheckAll);
    EXPECT_TRUE(Listed(find, true).isEmpty());
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("0 / 5"));
}

TEST_F(FindFolderColumnTest, AClickShowsTheItemAndADoubleClickOpensItsFile)
{
    frmFindSW* find = OpenedOnFolder(sFolder);
    ASSERT_TRUE(find);
    QStringList opened;
    // Records the paths instead of handing them to the desktop, and reports success.
    Commun::SetDesktopOpener([&](const QString& sPath) {
        opened << sPath;
        return true;
    });
    ListItem* item = find->lvFiles->Item(2);
    const QRect rect = find->lvFiles->visualItemRect(item);
    QTest::mouseClick(find->lvFiles->viewport(), Qt::LeftButton, {}, rect.center());
    StatusPanel* panel = find->sbStatus->Panel(1);
    EXPECT_EQ(panel->Text(), item->Key());
    // Equal cache keys mean that both pictures share the same data, so no pixels need comparing.
    EXPECT_EQ(panel->Picture().cacheKey(), find->imlFiles.Picture(QStringLiteral("SLDDRW")).cacheKey());
    QTest::mouseDClick(find->lvFiles->viewport(), Qt::LeftButton, {}, rect.center());
    // The whole list is compared, which also proves that the single click before it opened
    // nothing.
    EXPECT_EQ(opened, QStringList{item->Key()});

    // A PDF made for it opens in its place; a file that is gone opens nothing.
    const QString sPdf = PathOf(QStringLiteral("x.pdf"));
    ASSERT_TRUE(WriteFileBytes(sPdf, QByteArray("%PDF")));
    // Sets by hand the icon and the tag that mark an item as having a PDF. The tag holds the path
    // to open in place of the key.
    item->SetSmallIcon(QStringLiteral("MakedPDF"));
    item->SetTag(sPdf);
    QTest::mouseDClick(find->lvFiles->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(opened.last(), sPdf);
    QFile::remove(sPdf);
    QTest::mouseDClick(find->lvFiles->viewport(), Qt::LeftButton, {}, rect.center());
    // Still two, the drawing and then the PDF: when the tagged file is gone, the double click does
    // not fall back to the drawing.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(FindFolderColumnTest, SubfoldersAreListedAfterTheFolderWhileTheirBoxIsTicked)
{
    // The parent holds Б and the subfolder А, so one alphabetical order over the whole tree would
    // put А first. The expected list shows that the folder's own files come before those below it.
    // The lower-case extension checks that case does not matter there either.
    const QString sTree = MakeFolder(QStringLiteral("Дерево"), {QStringLiteral("Б.SLDDRW")});
    MakeFolder(QStringLiteral("Дерево/Под"), {QStringLiteral("А.SLDDRW"), QStringLiteral("В.slddrw")});
    frmFindSW* find = OpenedOnFolder(sTree);
    ASSERT_TRUE(find);
    EXPECT_EQ(Listed(find),
              (QStringList{QStringLiteral("Б.SLDDRW"), QStringLiteral("А.SLDDRW"), QStringLiteral("В.slddrw")}));
    EXPECT_EQ(find->lvFiles->Item(2)->Key(), sTree + QStringLiteral("/Под/А.SLDDRW"));
    Click(find->chkSubFolders);
    EXPECT_EQ(Listed(find), QStringList{QStringLiteral("Б.SLDDRW")});
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("1 / 1"));
}

// A mask of many stars on a long file name lists at once.
TEST_F(FindFolderColumnTest, AMaskOfManyStarsListsALongNameAtOnce)
{
    // The long name has no B, so it can never match, yet a backtracking matcher could try about 59
    // billion ways to place seven A's among 120. "AAAAAAAB" has just the seven A's and the B that
    // the mask needs; "AB" has too few.
    const QString sLong = QString(120, u'A') + QStringLiteral(".SLDDRW");
    const QString sLongFolder =
        MakeFolder(QStringLiteral("Длинные"), {sLong, QStringLiteral("AAAAAAAB.SLDDRW"), QStringLiteral("AB.SLDDRW")});
    frmFindSW* find = OpenedOnFolder(sLongFolder);
    ASSERT_TRUE(find);
    EXPECT_EQ(find->lvFiles->ItemCount(), 3);
    TypeInto(find->txtMaskFileName, QStringLiteral("A*A*A*A*A*A*A*B"));
    QTest::keyClick(find->txtMaskFileName, Qt::Key_Return);
    EXPECT_EQ(Listed(find), QStringList{QStringLiteral("AAAAAAAB.SLDDRW")});
}

// Typing a folder lists it once, after the typing pauses: the folders on
// the way ("/", "/tmp") are not searched, however deep they go.
TEST_F(FindFolderColumnTest, ATypedFolderIsListedOnceTheTypingPauses)
{
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    Click(find->cmdMore);
    Click(find->chkFindFiles);
    TypeInto(find->txtFolder, sFolder);
    EXPECT_EQ(find->txtFolder->text(), sFolder);
    // Read straight after typing, while the pause timer is still running: the tool tip already
    // follows the text, but the list is empty.
    EXPECT_EQ(find->lvFiles->ItemCount(), 0);
    EXPECT_EQ(find->txtFolder->toolTip(), sFolder);
    ASSERT_TRUE(FolderListed(find));
    EXPECT_EQ(find->lvFiles->ItemCount(), 5);
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("5 / 5"));
    EXPECT_TRUE(find->sbStatus->Panel(1)->Text().isEmpty());
    // A letter more lists again after the pause; one taken back as well.
    TypeText(QStringLiteral("/"));
    // The old five items stay in place until the pause is over; typing alone does not clear a
    // finished list.
    EXPECT_EQ(find->lvFiles->ItemCount(), 5);
    QTest::keyClick(find->txtFolder, Qt::Key_Backspace);
    ASSERT_TRUE(FolderListed(find));
    EXPECT_EQ(find->lvFiles->ItemCount(), 5);
}

// A tree of a drawing in each of 13 nested folders.
class FindDeepFolderTest : public FindFolderColumnTest {
protected:
    void SetUp() override
    {
        FindFolderColumnTest::SetUp();
        if (HasFatalFailure())
            return;
        QString sPath = QStringLiteral("Глубоко");
        sTree = MakeFolder(sPath, {QStringLiteral("0.SLDDRW")});
        // The path grows by one level a turn, ending at "Глубоко/1/2/…/12". With the root that
        // makes 13 folders and 13 drawings, the number in a file name being its depth.
        for (int i = 1; i <= 12; ++i) {
            sPath += u'/' + QString::number(i);
            MakeFolder(sPath, {QString::number(i) + QStringLiteral(".SLDDRW")});
        }
    }
    // Runs f as soon as a listing lets the window's events run.
    void WhileListing(frmFindSW* find, std::function<void()> f)
    {
        // Kept in a member so that the lambda can post itself again. It polls with zero timers
        // until the stop button is visible, the sign of a running listing, then calls f once and
        // is not posted again. With the window as context, a pending timer is dropped if the
        // window is destroyed.
        whileListing = [this, find, f] {
            if (find->cmdStopToPDF->isVisible())
                f();
            else
                QTimer::singleShot(0, find, whileListing);
        };
        // Has to be posted before the click that starts the listing, since that click returns only
        // when the listing has ended.
        QTimer::singleShot(0, find, whileListing);
    }
    QString sTree;
    std::function<void()> whileListing;
};

TEST_F(FindDeepFolderTest, AListingStopsAtItsBoundAndSaysSo)
{
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    // Set before the folder is picked, so that the first listing already obeys it. OpenedOnFolder
    // loads the form by the same name and has to get this same window.
    find->mnMaxListFolders = 5;
    find = OpenedOnFolder(sTree);
    // The bound counts folders, not files: the root and levels 1 to 4 are five folders with one
    // drawing each.
    EXPECT_EQ(Listed(find), (QStringList{"0.SLDDRW", "1.SLDDRW", "2.SLDDRW", "3.SLDDRW", "4.SLDDRW"}));
    EXPECT_EQ(find->chkCheckAll->text(), QStringLiteral("5 / 5"));
    EXPECT_EQ(find->sbStatus->Panel(1)->Text(), QStringLiteral("Список неполный: просмотрено папок — 5"));
    // Within the bound the whole tree is there and nothing is said.
    find->mnMaxListFolders = 13;
    Click(find->cmdFolderUpdate);
    EXPECT_EQ(find->lvFiles->ItemCount(), 13);
    EXPECT_TRUE(find->sbStatus->Panel(1)->Text().isEmpty());
}

TEST_F(FindDeepFolderTest, AListingIsStoppedByTheStopButtonATypedLetterOrClosing)
{
    frmFindSW* find = OpenedOnFolder(sTree);
    ASSERT_TRUE(find);
    ASSERT_EQ(find->lvFiles->ItemCount(), 13);
    EXPECT_FALSE(find->cmdStopToPDF->isVisible());

    // «Прерват&ь» shows while it lists, a run waits; what was found stays.
    bool bRunHeld = false;
    WhileListing(find, [&] {
        // Read inside the listing because the buttons are enabled again once it ends. The flag
        // starts as false, so the check after the click also fails if this code never ran.
        bRunHeld = !find->picButtons->isEnabled() && !find->cmdStart[2]->isEnabled();
        Click(find->cmdStopToPDF);
    });
    Click(find->cmdFolderUpdate);
    EXPECT_TRUE(bRunHeld);
    EXPECT_EQ(Listed(find), QStringList{"0.SLDDRW"});
    EXPECT_EQ(find->sbStatus->Panel(1)->Text(), QStringLiteral("Поиск чертежей прерван: список неполный"));
    EXPECT_FALSE(find->cmdStopToPDF->isVisible());
    EXPECT_TRUE(find->picButtons->isEnabled());

    // A letter typed meanwhile: listed again after the pause.
    WhileListing(find, [&] {
        // End moves the cursor behind the path, so that "/1" is appended and names the first
        // nested folder.
        QTest::keyClick(find->txtFolder, Qt::Key_End);
        TypeText(find->txtFolder, QStringLiteral("/1"));
    });
    Click(find->cmdFolderUpdate);
    // Unlike the stop button, which keeps what was found, a changed folder leaves the list empty
    // until the new listing.
    EXPECT_EQ(find->lvFiles->ItemCount(), 0);
    ASSERT_TRUE(FolderListed(find));
    // From folder 1 down there are 12 folders, the root's drawing being left out.
    EXPECT_EQ(find->lvFiles->ItemCount(), 12);

    // Closed meanwhile: the listing stops and the window goes after it.
    const QPointer<frmFindSW> window(find);
    WhileListing(find, [&] { find->close(); });
    Click(find->cmdFolderUpdate);
    // Deferred deletions are not carried out by ordinary event processing at this level, so they
    // are sent explicitly before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
