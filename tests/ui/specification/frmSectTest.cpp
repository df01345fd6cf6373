/*
 * Drives the section window the way a user does, with typed keys, clicks and menu commands, and
 * checks what it shows and what it hands back to the specification window spec. A test first
 * prepares spec, then opens the window on a tree node, because the lists and notes are taken over
 * at opening. The window works on its own arrNote and arrDoku, and the tests read spec's copies
 * after closing, when the edits have gone back. TypeText names no widget, so Activate and setFocus
 * come before it. SetFieldText names its field and needs neither.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

#include "SectWindowFixture.h"
#include "UserTyping.h"
#include "app/CrLf.h"
#include "ui/specification/frmIconsEX.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsGeometry.h"

using frmSectTest = SectWindowTest;
using namespace SectUse;

TEST_F(frmSectTest, NotesAtOpeningShowTheLinesWithoutTheirHeading)
{
    // Both headings serve twice, as the first part of a stored note and as the text expected in
    // the label and the window title. The blank at the end of the singular one is therefore part
    // of the comparison.
    const QString kSingular = QStringLiteral("П р и м е ч а н и е — ");
    const QString kPlural = QStringLiteral("П р и м е ч а н и я.");
    struct Case {
        QStringList notes;
        QString box;
        QStringList kept;
        QString heading;
        const char* image;
    };
    // The singular heading shares a string with its note and is cut from the front, while the
    // plural one is a list entry of its own and is dropped whole. A list holding just the plural
    // heading comes out as one empty line, with the singular heading and the "nonote" picture,
    // exactly like a list that was empty of text from the start.
    const Case cases[] = {
        {{kSingular + "Размеры для справок"}, "Размеры для справок", {"Размеры для справок"}, kSingular, "note"},
        {{kPlural, "1 Первое", "2 Второе"}, "1 Первое\r\n2 Второе", {"1 Первое", "2 Второе"}, kPlural, "note"},
        {{kPlural}, "", {""}, kSingular, "nonote"},
        {{""}, "", {""}, kSingular, "nonote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes.join('|').toStdString());
        // Set before Open, since the window takes the notes over when it opens. The same spec
        // serves each pass, so the value from the pass before is overwritten here.
        spec->SetArrNote(c.notes);
        frmSect* sect = Open(QStringLiteral("Примечание"));
        ASSERT_NE(sect, nullptr);
        EXPECT_EQ(FieldText(sect->txtNote), c.box);
        EXPECT_EQ(sect->arrNote, c.kept);
        EXPECT_EQ(sect->lblNote->text(), c.heading);
        EXPECT_EQ(sect->windowTitle(), c.heading);
        EXPECT_EQ(sect->tvSect->Node(QStringLiteral("Примечание"))->Image(), c.image);
        // The two pictures live in different image lists: "note" comes from the section tree,
        // "nonote" from spec. The picture is fetched before CloseByButton, after which sect must
        // not be used.
        const QPixmap picture = c.image == QLatin1String("note")
                                    ? sect->tvSect->Images()->Picture(QStringLiteral("note"))
                                    : spec->ilOccu.Picture(QStringLiteral("nonote"));
        EXPECT_TRUE(Shows(spec->cmdNote->icon(), picture));
        EXPECT_TRUE(sect->picNote->isVisibleTo(sect));
        EXPECT_FALSE(sect->picNaim->isVisibleTo(sect));
        EXPECT_EQ(sect->lstNaim->ListCount(), 0);
        EXPECT_EQ(sect->lstNaim->ListIndex(), -1);
        CloseByButton(sect);
        // What returns to spec is the list without its heading, so {kPlural, "1 Первое", "2
        // Второе"} comes back two entries long, not three.
        EXPECT_EQ(spec->arrNote(), c.kept);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmSectTest, NotesEditorFollowsTheBoxAndItsButtons)
{
    frmSect* sect = Open(QStringLiteral("Примечание"));
    ASSERT_NE(sect, nullptr);
    const QPixmap note = sect->tvSect->Images()->Picture(QStringLiteral("note"));
    // The keys typed below go to whichever widget has the focus, so the window has to be active
    // before the box is given it.
    Activate(sect);
    sect->txtNote->setFocus();
    TypeText(QStringLiteral("1. Один"));
    // The first character switches both pictures at once.
    EXPECT_EQ(sect->tvSect->Node(QStringLiteral("Примечание"))->Image(), "note");
    EXPECT_TRUE(Shows(spec->cmdNote->icon(), note));
    QTest::keyClick(sect->txtNote, Qt::Key_Return);
    TypeText(QStringLiteral("3. Три"));
    // Two lines do not make the heading plural by themselves. Numbered 1 and 3 they keep the
    // singular, while 1 and 2 further down switch it.
    EXPECT_EQ(sect->arrNote, QStringList({"1. Один", "3. Три"}));
    EXPECT_EQ(sect->lblNote->text(), "П р и м е ч а н и е — ");

    // Blanks before the first number hide it until "+" takes them off.
    SetFieldText(sect->txtNote, QStringLiteral("   1. Один") + kCrLf + QStringLiteral("2. Два  "));
    EXPECT_EQ(sect->lblNote->text(), "П р и м е ч а н и е — ");
    // cmdNote[0] strips the blanks at both ends of the text, three in front and two behind here.
    // The first line then starts with its number, and the heading turns plural without any typing.
    QTest::mouseClick(sect->cmdNote[0], Qt::LeftButton);
    EXPECT_EQ(FieldText(sect->txtNote), "1. Один" + kCrLf + "2. Два");
    EXPECT_EQ(sect->lblNote->text(), "П р и м е ч а н и я.");
    EXPECT_EQ(sect->arrNote, QStringList({"1. Один", "2. Два"}));
    EXPECT_EQ(sect->tvSect->Node(QStringLiteral("Примечание"))->Image(), "note");

    // cmdNote[1] empties the box. The list has to fall back to the layout of SpecLists::EmptyNote,
    // which the opening and the closing also work with, and both pictures go back to "nonote"
    // together.
    QTest::mouseClick(sect->cmdNote[1], Qt::LeftButton);
    EXPECT_EQ(FieldText(sect->txtNote), "");
    EXPECT_EQ(sect->arrNote, SpecLists::EmptyNote());
    EXPECT_EQ(sect->tvSect->Node(QStringLiteral("Примечание"))->Image(), "nonote");
    EXPECT_TRUE(Shows(spec->cmdNote->icon(), spec->ilOccu.Picture(QStringLiteral("nonote"))));
}

TEST_F(frmSectTest, SectionNodesListTheirDocumentTypesAndKits)
{
    frmSect* sect = Open(QStringLiteral("Документация"));
    ASSERT_NE(sect, nullptr);
    EXPECT_EQ(sect->windowTitle(), "Документация");
    EXPECT_EQ(sSectToShow, "Документация");
    // The type of the other family (SPDS) is not listed; only the document
    // of every execution ticks its type.
    EXPECT_EQ(Entries(sect),
              QStringList({"[x] СБ\tСборочный чертеж", "[ ] Э3\tСхема электрическая принципиальная",
                           "[ ] Г3\tСхема гидравлическая принципиальная", "[ ] ПЗ\tПояснительная записка"}));
    // Ticked entries over listed entries: one of the four types has its document.
    EXPECT_EQ(sect->lblCount->text(), "1 / 4");
    EXPECT_EQ(sect->lblCount->toolTip(), "1 / 4");
    EXPECT_EQ(sect->lstNaim->toolTip(), "АБВГ.301318.001");
    EXPECT_TRUE(sect->tvSect->Node(QStringLiteral("Документация"))->Expanded());
    EXPECT_FALSE(sect->tvSect->Node(QStringLiteral("Комплекты"))->Expanded());
    // The first entry, ticked, shows its document's fields.
    EXPECT_EQ(sect->lstNaim->ListIndex(), 0);
    EXPECT_EQ(sect->cboSize->currentText(), "A3");
    EXPECT_EQ(sect->txtBase->text(), "АБВГ.301318.001");
    EXPECT_EQ(sect->cboIsp->currentText(), "00");
    EXPECT_EQ(FieldText(sect->txtNaim), "Сборочный чертеж");
    // The status panel joins the base designation, the type code and the name of the current
    // entry. It goes blank when the entry has no document, as the electrical type shows below.
    EXPECT_EQ(sect->sbSect->Panel(1)->Text(), "АБВГ.301318.001 СБ Сборочный чертеж");
    EXPECT_TRUE(sect->chkLU->isVisibleTo(sect));
    EXPECT_FALSE(sect->cboQty->isVisibleTo(sect));
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (QWidget* w : {(QWidget*)sect->cmdArrow[0], (QWidget*)sect->cmdArrow[1], (QWidget*)sect->cmdSequByESKD})
        EXPECT_TRUE(w->isVisibleTo(sect)) << w->objectName().toStdString();
    EXPECT_TRUE(sect->cmdClear->isVisibleTo(sect));

    // A kind node filters the table the documents root read: no database read.
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM TDOCS;")));
    ClickNode(sect, QStringLiteral("Электрические"));
    EXPECT_EQ(Entries(sect), QStringList({"[ ] Э3\tСхема электрическая принципиальная"}));
    // The count covers the filtered list alone. The ticked СБ is not an electrical type, so it
    // adds to neither number.
    EXPECT_EQ(sect->lblCount->text(), "0 / 1");
    // An unticked type shows its default format and the main execution.
    EXPECT_EQ(sect->cboSize->currentText(), "A3");
    EXPECT_EQ(sect->cboIsp->currentText(), "00");
    EXPECT_EQ(sect->txtBase->text(), "");
    EXPECT_EQ(sect->sbSect->Panel(1)->Text(), "");

    // A node without types leaves no current entry, so the index is -1 and the fields must be
    // blanked instead of keeping the values of the entry shown before.
    ClickNode(sect, QStringLiteral("Производство"));
    EXPECT_EQ(sect->lstNaim->ListCount(), 0);
    EXPECT_EQ(sect->lstNaim->ListIndex(), -1);
    EXPECT_EQ(sect->lblCount->text(), "0 / 0");
    EXPECT_EQ(sect->cboSize->currentText(), "");
    EXPECT_FALSE(sect->chkLU->isChecked());

    ClickNode(sect, QStringLiteral("Комплекты"));
    EXPECT_EQ(sect->windowTitle(), "Комплекты");
    // The list shows a kit's name on one line, while the name field further down breaks it after
    // the first word: the line break becomes a blank in the entry.
    EXPECT_EQ(Entries(sect), QStringList({"[ ]АБВГ.305311.006 Комплект монтажных частей",
                                          "[ ]АБВГ.305311.007 Комплект запасных частей"}));
    EXPECT_EQ(sect->lstNaim->ListIndex(), 0);
    EXPECT_EQ(sect->txtBase->text(), "АБВГ.305311.006");
    EXPECT_EQ(FieldText(sect->txtNaim), "Комплект" + kCrLf + "монтажных частей");
    // A kit has neither format nor execution, so both boxes are blank and the format is locked.
    // The quantity box takes the place of the chkLU tick.
    EXPECT_EQ(sect->cboSize->currentText(), "");
    EXPECT_FALSE(sect->cboSize->isEnabled());
    EXPECT_EQ(sect->cboIsp->currentText(), "");
    EXPECT_TRUE(sect->cboQty->isVisibleTo(sect));
    EXPECT_FALSE(sect->chkLU->isVisibleTo(sect));
    EXPECT_FALSE(sect->cmdSequByESKD->isVisibleTo(sect));

    // Choosing the notes swaps the two panels and empties the entry list. The title becomes the
    // note heading and not the key of the node.
    ClickNode(sect, QStringLiteral("Примечание"));
    EXPECT_TRUE(sect->picNote->isVisibleTo(sect));
    EXPECT_FALSE(sect->picNaim->isVisibleTo(sect));
    EXPECT_EQ(sect->windowTitle(), "П р и м е ч а н и е — ");
    EXPECT_EQ(sect->lstNaim->ListCount(), 0);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmSectTest, FindBoxAndTickedFilterNarrowTheList)
{
    frmSect* sect = Open(QStringLiteral("Документация"));
    ASSERT_NE(sect, nullptr);
    Activate(sect);
    QLineEdit* find = sect->txtFind;
    // The prompt is real text in the box, so a click has to remove it before typing, and the
    // filter must not take it for a search word.
    EXPECT_EQ(find->text(), "Поиск");
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(find->text(), "");
    TypeText(QStringLiteral("принцип"));
    // Typing alone filters nothing.
    EXPECT_EQ(sect->lstNaim->ListCount(), 4);
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Entries(sect), QStringList({"[ ] Э3\tСхема электрическая принципиальная",
                                          "[ ] Г3\tСхема гидравлическая принципиальная"}));
    EXPECT_EQ(sect->lblCount->text(), "0 / 2");

    // Letter case counts.
    find->selectAll();
    TypeText(QStringLiteral("Сбор"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Entries(sect), QStringList({"[x] СБ\tСборочный чертеж"}));
    find->selectAll();
    TypeText(QStringLiteral("сбор"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Entries(sect), QStringList());
    EXPECT_EQ(sect->sbSect->Panel(1)->Text(), "");

    // Left empty, the box shows its prompt again and keeps every entry.
    find->clear();
    // One click checks two things. No entry contains the word "Поиск", so if the prompt were
    // searched for, the list would be empty here instead of holding the ticked entry.
    QTest::mouseClick(sect->chkOnlySel, Qt::LeftButton);
    EXPECT_EQ(find->text(), "Поиск");
    EXPECT_EQ(Entries(sect), QStringList({"[x] СБ\tСборочный чертеж"}));
    // The buttons that change the order are hidden while the list shows ticked entries alone, and
    // they return with the full list.
    for (QWidget* w : {(QWidget*)sect->cmdArrow[0], (QWidget*)sect->cmdArrow[1], (QWidget*)sect->cmdSequByESKD})
        EXPECT_FALSE(w->isVisibleTo(sect)) << w->objectName().toStdString();
    QTest::mouseClick(sect->chkOnlySel, Qt::LeftButton);
    EXPECT_EQ(sect->lstNaim->ListCount(), 4);
    EXPECT_TRUE(sect->cmdSequByESKD->isVisibleTo(sect));
}

TEST_F(frmSectTest, SplitterStopsAtItsLimitsAndLaysTheTreesOutOnRelease)
{
    frmSect* sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    PictureBox* bar = sect->picLimitVar;
    // Laid out at opening around a bar at half the list's height.
    EXPECT_EQ(Twips::Top(bar), 3135);
    EXPECT_EQ(Twips::Height(sect->tvVar), 3135 - 420);
    EXPECT_EQ(Twips::Top(sect->tvSect), 3210);
    EXPECT_EQ(Twips::Top(sect->tvSect) + Twips::Height(sect->tvSect), 420 + 6270);

    // Presses, moves and releases on the bar, with dy in pixels. The move event is built by hand
    // so that it carries the held button in its button state; Qt::NoButton is what Qt expects as
    // the cause of a move. sendEvent delivers it at once, before the release.
    const auto drag = [bar](Qt::MouseButton button, int dy) {
        const QPoint at(20, 2);
        QTest::mousePress(bar, button, {}, at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at.x(), at.y() + dy),
                         bar->mapToGlobal(QPointF(at.x(), at.y() + dy)), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, button, {}, at + QPoint(0, dy));
    };
    // With the right button held the same gesture must change nothing, neither the bar nor the
    // trees.
    drag(Qt::RightButton, -100);
    EXPECT_EQ(Twips::Top(bar), 3135);
    EXPECT_EQ(Twips::Height(sect->tvVar), 3135 - 420);

    // Far beyond the upper end, so the limit decides: the upper tree keeps 75, the bar stops at
    // 495 and the lower tree starts at 570, its bottom edge unmoved.
    drag(Qt::LeftButton, -1000);
    EXPECT_EQ(Twips::Top(bar), 420 + 75);
    EXPECT_EQ(Twips::Height(sect->tvVar), 75);
    EXPECT_EQ(Twips::Top(sect->tvSect), 420 + 150);
    EXPECT_EQ(Twips::Top(sect->tvSect) + Twips::Height(sect->tvSect), 6690);

    // The mirror case: the bar stops at 6540, its lower edge is at 6615, and 75 remain for the
    // lower tree down to 6690.
    drag(Qt::LeftButton, 1000);
    EXPECT_EQ(Twips::Top(bar), 6690 - 150);
    EXPECT_EQ(Twips::Top(sect->tvSect), 6690 - 75);
    EXPECT_EQ(Twips::Height(sect->tvSect), 75);
    EXPECT_FALSE(sect->bSplitterDrag);
}

TEST_F(frmSectTest, ClosingHandsTheTablesBackAndTheNextOpeningBuildsAfresh)
{
    frmSect* sect = Open(QStringLiteral("Примечание"));
    ASSERT_NE(sect, nullptr);
    EXPECT_TRUE(bFromSpecWindow);
    EXPECT_EQ(sect->arrDoku, doku);
    // A document of the wiring set added in the window goes back before
    // the wiring list is rebuilt.
    sect->arrDoku.AppendRow({"7", "", "АБВГ.301318.001", "00", "МЭ", "Электромонтажный чертеж",
                             "Электромонтажный чертеж", "A3", "", "1", "006", "1,6"});
    Activate(sect);
    sect->txtNote->setFocus();
    TypeText(QStringLiteral("1 Первое"));
    QTest::keyClick(sect->txtNote, Qt::Key_Return);
    TypeText(QStringLiteral("2 Второе"));
    CloseByButton(sect);

    EXPECT_EQ(Forms::Find(QStringLiteral("frmSect")), nullptr);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmIconsEX")), nullptr);
    EXPECT_EQ(spec->arrNote(), QStringList({"1 Первое", "2 Второе"}));
    EXPECT_EQ(spec->arrDoku().RowCount(), 3);
    ASSERT_EQ(spec->cboForWiring->count(), 3);
    // Made from the designation and type code of the appended row, which proves that the tables
    // were handed back before the list was rebuilt.
    EXPECT_EQ(spec->cboForWiring->itemText(2), "Устанавливают по АБВГ.301318.001 МЭ");
    QStringList grid;
    for (int r = 0; r < spec->fgSpec[0]->Rows(); ++r)
        grid << spec->fgSpec[0]->TextMatrix(r, 3);
    // indexOf gives -1 when the heading is missing, and head + 1 would then read the first row of
    // the grid. The assertion stops the test before that.
    const qsizetype head = grid.indexOf(QStringLiteral("   Примечания."));
    ASSERT_GE(head, 0) << grid.join('|').toStdString();
    EXPECT_EQ(grid.value(head + 1), "   1 Первое");
    EXPECT_EQ(grid.value(head + 2), "   2 Второе");

    // The old window is gone, so the pointer has to be set anew. The notes box is filled although
    // the window opens on the kits.
    sect = Open(QStringLiteral("Комплекты"));
    ASSERT_NE(sect, nullptr);
    EXPECT_EQ(FieldText(sect->txtNote), "1 Первое" + kCrLf + "2 Второе");
    EXPECT_EQ(sect->windowTitle(), "Комплекты");
}

TEST_F(frmSectTest, ASectionCommandRaisesTheOpenWindow)
{
    spec->mnuSectKomt_Click();
    auto* sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    EXPECT_TRUE(sect->isVisible());
    EXPECT_TRUE(sect->windowFlags() & Qt::WindowStaysOnTopHint);
    // With the window already open, the command just brings it up: the same object is found, and
    // it stays on the kits although the notes were asked for.
    spec->mnuSectNote_Click();
    EXPECT_EQ(Forms::Find(QStringLiteral("frmSect")), sect);
    EXPECT_EQ(sect->windowTitle(), "Комплекты");
    EXPECT_EQ(sect->tvSect->SelectedNode()->Key(), "Комплекты");
}

TEST_F(frmSectTest, TheSpecificationWindowClosesItFirstWhenItClosesOrLoadsAnother)
{
    // The lambdas capture this and not spec itself, so they act on the window loaded in the
    // current pass.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"close", [this] { spec->close(); }},
        {"load", [this] { spec->mnuFileLoad_Click(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // A fresh window for each way, since the pass before has closed or reloaded the last one.
        spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        ASSERT_NE(spec, nullptr);
        // The load command lets events run, which may already delete it.
        QPointer<frmSect> sect = Open(QStringLiteral("Примечание"));
        ASSERT_FALSE(sect.isNull());
        SetFieldText(sect->txtNote, QStringLiteral("Размеры для справок"));
        leave();
        // The notes are back before anything goes.
        EXPECT_TRUE(sect.isNull() || !sect->isVisible());
        EXPECT_EQ(spec->arrNote(), QStringList({"Размеры для справок"}));
        // Runs what deleteLater has queued. Until here the section window may be merely hidden,
        // which is why the check above accepts either state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::Find(QStringLiteral("frmSect")), nullptr);
    }
}

// A fixed dialog frame (close box only) over the middle of the
// specification window, wherever that stands.
TEST_F(frmSectTest, OpensAsAFixedDialogCentredOnTheSpecificationWindow)
{
    // Moved off its usual place, so that a dialog centred on the screen instead would be noticed.
    spec->move(240, 130);
    spec->mnuSectDoku_Click();
    auto* sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    ASSERT_TRUE(sect->isVisible());
    const Qt::WindowFlags flags = sect->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal limits leave the window no size to be dragged to.
    EXPECT_EQ(sect->minimumSize(), sect->maximumSize());
    const QPoint offset = sect->frameGeometry().center() - spec->frameGeometry().center();
    // Within the few pixels the frame adds, which the window learns only once
    // shown.
    EXPECT_LE(offset.manhattanLength(), 6) << offset.x() << "," << offset.y();
}
