/*
 * Drives the load window of the specification program through its real widgets and checks the list
 * rows, field colours, buttons, stored settings and messages that result. Tests start it in one of
 * three ways: through the specification window with a drawing open, from the launcher with some
 * document active, or with no CAD document and rows fed in by hand. What a load hands over is read
 * from the shared globals arrVar and record and, where it is created, from the specification
 * window. Windows are closed through deferred deletion, so tests flush those events before they
 * look for a window again or expect it gone. List rows count from 1, while table rows count from
 * 0.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "specification/ExecutionsList.h"
#include "ui/FormCatalog.h"
#include "ui/launcher/frmSelect.h"
#include "ui/specification/LoadWindowFixture.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/VbColor.h"

using namespace ExecutionsList;

namespace {

// VB colour numbers keep red in the low byte, so 255 is pure red. This is the colour a field's
// text takes when its value is refused.
const QColor kRedText = Colors::Color(255);

} // namespace

class frmLoadTest : public LoadWindowTest {
protected:
    // The load window as the launcher's "&Сп" opens it.
    frmLoad* FromLauncher()
    {
        // The launcher is loaded and shown first because the load window is reached through its
        // menu action, which runs the same path as a user's choice.
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        launcher->show();
        launcher->mnuSpec->trigger();
        // Null when the menu brought up no such window, so callers assert the result before they
        // use it.
        return qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
    }
    // A window opened with no CAD document to read, then given the rows of
    // a table laid out as arrVar: one execution per number, all of base
    // "АБВГ.1" in project "КР-12".
    frmLoad* WithRows(const QStringList& numbers)
    {
        // Cleared before the form is loaded, because opening the window is what reads the active
        // document. Rows found there would mix with the ones given below.
        oTovrin = nullptr;
        auto* load = qobject_cast<frmLoad*>(Forms::Load(QStringLiteral("frmLoad")));
        load->show();
        // Added after show(), when the opening sequence has already run, so the list holds exactly
        // the rows of the table.
        load->AddListItem(Table(numbers));
        load->lvVars->SetSelectedItem(load->lvVars->Item(1));
        // The click handler is called directly, so that the edit fields are filled from row 1 as
        // after a user's click. Tests that type into a field then change that row.
        load->lvVars_ItemClick(load->lvVars->Item(1));
        return load;
    }
    Table2D Table(const QStringList& numbers) const
    {
        // The field comes first and the row second, so numbers.size() is the row count. Fields not
        // set below stay empty.
        Table2D arr(VarFieldCount, numbers.size());
        for (qsizetype v = 0; v < numbers.size(); ++v) {
            arr(VarProj, v) = QStringLiteral("КР-12");
            arr(VarBase, v) = QStringLiteral("АБВГ.1");
            arr(VarIsp, v) = numbers[v];
            arr(VarCode, v) = QStringLiteral("К") + numbers[v];
            // Number "02" gives code "К02" and the file "АБВГ.1-02 Сборка.SLDASM" in the project
            // folder. Distinct numbers therefore give distinct codes and paths, which the load
            // button and the duplicate check depend on.
            arr(VarAssePath, v) = InProject(QStringLiteral("АБВГ.1-%1 Сборка.SLDASM").arg(numbers[v]));
        }
        return arr;
    }
    // Returns the texts in the order the list shows them, so one comparison checks values, row
    // count and sorting. The project can't be read this way: it is the item's own text, not a
    // subitem.
    static QStringList Column(const frmLoad* load, int column)
    {
        QStringList texts;
        for (int i = 1; i <= load->lvVars->ItemCount(); ++i)
            texts << load->lvVars->Item(i)->SubItem(column);
        return texts;
    }
    static QStringList Entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }
    // Replaces the whole text in one change, so the field rule judges the final value and not the
    // partial texts that single keystrokes would give.
    static void Type(QComboBox* field, const QString& sText) { field->setEditText(sText); }
};

TEST_F(frmLoadTest, SpecSwitchOnTheDemoDrawingListsBothExecutions)
{
    // The drawing is opened last so that it is the active document, with both assemblies it refers
    // to already open.
    OpenInProject(kAssembly);
    OpenInProject(QStringLiteral("АБВГ.301318.001-01 Кронштейн поворотный.SLDASM"));
    OpenInProject(kBracketDrawing);
    // What "-sp" does: the specification window loads and opens this one.
    ASSERT_NE(Forms::Load(QStringLiteral("frmSpec")), nullptr);
    auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isVisible());

    const QString sVersion = tovrin.SWVersion(QString());
    // With an empty version the caption comparison below would pass without showing that the
    // version is appended.
    ASSERT_FALSE(sVersion.isEmpty());
    EXPECT_EQ(load->windowTitle(), Commun::CaptionWithVersion(QStringLiteral("Загрузка")) + sVersion);
    ASSERT_EQ(load->lvVars->ItemCount(), 2);
    EXPECT_EQ(load->lvVars->Item(1)->Text(), "КР-12");
    EXPECT_EQ(Column(load, ColBase), (QStringList{"АБВГ.301318.001", "АБВГ.301318.001"}));
    // The base execution counts as "00" and adds no suffix to its code, while "01" gives
    // "АБВГ.301318.001-01".
    EXPECT_EQ(Column(load, ColVar), (QStringList{"00", "01"}));
    EXPECT_EQ(Column(load, ColCode), (QStringList{"АБВГ.301318.001", "АБВГ.301318.001-01"}));
    EXPECT_EQ(Column(load, ColLite), (QStringList{"О1", "О1"}));
    EXPECT_EQ(Column(load, ColPict), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(load, ColSheet), (QStringList{"Лист1", "Лист1"}));
    EXPECT_EQ(Column(load, ColView),
              (QStringList{"АБВГ.301318.001[Исп.=00][Лит.=О1]", "АБВГ.301318.001-01[Исп.=01][Лит.=О1]"}));
    EXPECT_EQ(Column(load, ColFileName),
              (QStringList{kAssembly, QStringLiteral("АБВГ.301318.001-01 Кронштейн поворотный.SLDASM")}));
    for (const QString& mass : Column(load, ColMass))
        EXPECT_FALSE(mass.isEmpty());
    EXPECT_EQ(load->lblVarCount->text(), "2");
    EXPECT_TRUE(load->cmdLoad->isEnabled());
    EXPECT_TRUE(load->cmdLoad->font().bold());
    EXPECT_TRUE(load->chkTableProdsUpdate->isEnabled());
    EXPECT_FALSE(load->cmdUpd->isHidden());
    EXPECT_EQ(Entries(load->cboConfig), (QStringList{"По умолчанию", "01"}));
    EXPECT_EQ(load->cboConfig->currentIndex(), 0);
    EXPECT_EQ(load->cmdCancel->text(), "Отм&ена");
    // The label shortens the path to start at the project folder, with dots for what precedes it.
    EXPECT_EQ(load->lblFilePath->text(), "...КР-12/" + kAssembly);
    EXPECT_EQ(load->lvVars->headerItem()->text(ColCode), "Код");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // Screenshots are saved only when the environment variable names a file, so an ordinary run
    // writes none.
    if (const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB"); !sGrab.isEmpty()) {
        // Every column in view: the list scrolled to its right end after
        // the first grab.
        EXPECT_TRUE(load->grab().save(sGrab));
        load->lvVars->horizontalScrollBar()->setValue(load->lvVars->horizontalScrollBar()->maximum());
        QString sRight = sGrab;
        // The suffix goes before the last dot, so "load.png" is followed by "load-right.png" and
        // the image format, taken from the extension, stays the same.
        sRight.insert(sRight.lastIndexOf(u'.'), QStringLiteral("-right"));
        EXPECT_TRUE(load->grab().save(sRight));
    }

    // "&Обновить" reads the list again and keeps the configurations.
    QTest::mouseClick(load->cmdUpd, Qt::LeftButton);
    EXPECT_EQ(load->lvVars->ItemCount(), 2);
    EXPECT_EQ(Entries(load->cboConfig), (QStringList{"По умолчанию", "01"}));
    EXPECT_EQ(load->cboConfig->currentText(), "По умолчанию");
    EXPECT_TRUE(load->cmdLoad->isEnabled());

    // "&Загрузить": the specification window shows both executions and
    // the load window goes.
    load->cmdLoad->click();
    // No event loop runs between test steps, so the closed window would still exist. Sending the
    // deferred deletes by hand destroys it before the registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmLoad")), nullptr);
    auto* spec = qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(spec->isVisible());
    EXPECT_EQ(spec->tsVars->TabCount(), 2);
    EXPECT_GT(spec->lvOccu->ItemCount(), 3);
    EXPECT_EQ(spec->pj(), "КР-12");
    EXPECT_EQ(spec->dirPj(), project);
    EXPECT_EQ(arrVar.RowCount(), 2);
    // Index 1 is the second execution, which shows that the drawing path is filled beyond the
    // first row.
    EXPECT_FALSE(arrVar(VarDrawPath, 1).isEmpty());
    // Both rows carry "О1", so the document takes that value. Rows that differ give a dash
    // instead.
    EXPECT_EQ(record.aLite(), "О1");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmLoadTest, FromTheLauncherByTheActiveDocument)
{
    OpenInProject(kAssembly);
    frmLoad* load = FromLauncher();
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(load->lvVars->ItemCount(), 1);
    EXPECT_EQ(load->lvVars->Item(1)->Text(), "КР-12");
    EXPECT_EQ(load->lvVars->Item(1)->SubItem(ColBase), "АБВГ.301318.001");
    EXPECT_EQ(load->lvVars->Item(1)->SubItem(ColVar), "00");
    // With an assembly active instead of a drawing, the code column holds the project, not the
    // designation that the drawing gives.
    EXPECT_EQ(load->lvVars->Item(1)->SubItem(ColCode), "КР-12");
    EXPECT_EQ(load->lvVars->Item(1)->Tag(), InProject(kAssembly));
    // Opened from the launcher on an assembly, the window hides the re-read button and offers to
    // exit rather than cancel.
    EXPECT_TRUE(load->cmdUpd->isHidden());
    EXPECT_EQ(load->cmdCancel->text(), "В&ыход");
    EXPECT_EQ(load->cboVar[1]->currentText(), "АБВГ.301318.001");
    EXPECT_TRUE(load->cmdLoad->isEnabled());
    // One row is enough to load, but the executions table stays unavailable. Two rows enable it
    // even without a drawing.
    EXPECT_FALSE(load->chkTableProdsUpdate->isEnabled());
    EXPECT_EQ(load->cboConfig->currentText(), "По умолчанию");
    load->close();
    // The first window must really be gone, or the second call could find it again and test stale
    // contents.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    OpenInProject(kBushingPart);
    load = FromLauncher();
    ASSERT_NE(load, nullptr);
    // Refreshing twice shows that the fixed choices are refilled and not appended: the number
    // field still has ten entries and the picture field twenty-one.
    for (int i = 0; i < 2; ++i)
        load->mnuViewRefresh->trigger();
    EXPECT_EQ(load->lvVars->ItemCount(), 0);
    EXPECT_FALSE(load->cmdLoad->isEnabled());
    EXPECT_FALSE(load->chkTableProdsUpdate->isEnabled());
    EXPECT_FALSE(load->cmdUpd->isHidden());
    EXPECT_EQ(load->cboConfig->count(), 0);
    EXPECT_EQ(load->lblVarCount->text(), "0");
    EXPECT_EQ(load->windowTitle(),
              Commun::CaptionWithVersion(QStringLiteral("Загрузка")) + tovrin.SWVersion(QString()));
    EXPECT_EQ(Entries(load->cboVar[2]), (QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    EXPECT_EQ(load->cboVar[3]->count(), 21);
    EXPECT_EQ(Entries(load->cboLite), (QStringList{"", "И", "Э", "О", "О1", "А", "Б"}));
    // The choices are filled in, but none is picked, as there is no row to show.
    EXPECT_EQ(load->cboVar[2]->currentIndex(), -1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmLoadTest, ANumberIsTestedSortedAndColouredByTheFieldRule)
{
    frmLoad* load = WithRows({"01", "02"});
    ListItem* selected = load->lvVars->Item(1);
    ASSERT_EQ(selected->SubItem(ColVar), "01");
    // Refused in turn for being too short, too long, not a number, and already used by the second
    // row. In each case the row keeps "01", and loading is blocked while the field holds the
    // refused text, although the list itself is still consistent.
    for (const char* typed : {"1", "0001", "01a", "02"}) {
        SCOPED_TRACE(typed);
        Type(load->cboVar[2], QString::fromUtf8(typed));
        EXPECT_EQ(ForeColor(load->cboVar[2]), kRedText);
        EXPECT_EQ(selected->SubItem(ColVar), "01");
        EXPECT_EQ(Column(load, ColVar), (QStringList{"01", "02"}));
        EXPECT_FALSE(load->cmdLoad->isEnabled());
    }
    // Accepted: the row moves to its place by number.
    Type(load->cboVar[2], QStringLiteral("03"));
    // The colour must return to normal here, since the four refusals before it left the field red.
    EXPECT_EQ(ForeColor(load->cboVar[2]), Colors::Color(Colors::vbWindowText));
    EXPECT_EQ(Column(load, ColVar), (QStringList{"02", "03"}));
    // The same item object is still selected after the sort, so the row was moved rather than
    // rebuilt and further typing still goes to it.
    EXPECT_EQ(load->lvVars->SelectedItem(), selected);
    EXPECT_TRUE(load->cmdLoad->isEnabled());
    // A blank is refused like a malformed number, and the last accepted value "03" survives.
    Type(load->cboVar[2], QStringLiteral(" "));
    EXPECT_EQ(ForeColor(load->cboVar[2]), kRedText);
    EXPECT_EQ(selected->SubItem(ColVar), "03");
}

TEST_F(frmLoadTest, BaseIndexAndPictureFields)
{
    // The tests use cboVar[0] for the code, [1] for the base, [2] for the number and [3] for the
    // picture.
    frmLoad* load = WithRows({"01", "02"});
    Type(load->cboVar[1], QString());
    EXPECT_EQ(ForeColor(load->cboVar[1]), kRedText);
    EXPECT_EQ(Column(load, ColBase), (QStringList{"АБВГ.1", "АБВГ.1"}));
    // The base is common to the list, so an accepted value goes into both rows, not just the
    // selected one. The refused empty text above changed neither.
    Type(load->cboVar[1], QStringLiteral("АБВГ.2"));
    EXPECT_EQ(ForeColor(load->cboVar[1]), QColor(Qt::black));
    EXPECT_EQ(Column(load, ColBase), (QStringList{"АБВГ.2", "АБВГ.2"}));

    // "К02" already belongs to the second row, so it is refused. "Б" is free and replaces the code
    // of the selected row alone.
    Type(load->cboVar[0], QStringLiteral("К02"));
    EXPECT_EQ(ForeColor(load->cboVar[0]), kRedText);
    EXPECT_EQ(Column(load, ColCode), (QStringList{"К01", "К02"}));
    Type(load->cboVar[0], QStringLiteral("Б"));
    EXPECT_EQ(Column(load, ColCode), (QStringList{"Б", "К02"}));

    Type(load->cboVar[3], QStringLiteral("7"));
    // A value is typed first because setting an empty field to empty text would signal no change.
    // Unlike the base, the picture may be cleared.
    Type(load->cboVar[3], QString());
    EXPECT_EQ(ForeColor(load->cboVar[3]), QColor(Qt::black));
    EXPECT_EQ(Column(load, ColPict), (QStringList{"", ""}));
    // The litera is taken as typed, leading space included, and only into the selected row.
    Type(load->cboLite, QStringLiteral(" О1"));
    EXPECT_EQ(Column(load, ColLite), (QStringList{" О1", ""}));
}

TEST_F(frmLoadTest, TheLoadButtonFollowsTheListsConsistency)
{
    // Each case alters one value of the first row against an untouched second row with number
    // "02", code "К02", base "АБВГ.1" and project "КР-12". A repeated or empty code, a repeated
    // number, or a second base or project blocks loading, while the unused code "Х" does not.
    struct Case {
        const char* what;
        int column;
        const char* value;
        bool bEnabled;
    } const cases[] = {
        {"same index", ColCode, "К02", false},   {"same number", ColVar, "02", false},
        {"two bases", ColBase, "АБВГ.9", false}, {"two projects", ColProj, "КР-13", false},
        {"an empty index", ColCode, "", false},  {"another index", ColCode, "Х", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmLoad* load = WithRows({"01", "02"});
        ListItem* first = load->lvVars->Item(1);
        // The project is the item's main text, so it is set by another call than the subitem
        // columns.
        if (c.column == ColProj)
            first->SetText(QString::fromUtf8(c.value));
        else
            first->SetSubItem(c.column, QString::fromUtf8(c.value));
        // Writing to the item bypasses the edit fields and their handlers, so the check has to be
        // run by hand.
        load->LoadEnabled(0);
        EXPECT_EQ(load->cmdLoad->isEnabled(), c.bEnabled);
        EXPECT_EQ(load->cmdLoad->font().bold(), c.bEnabled);
        EXPECT_EQ(load->chkTableProdsUpdate->isEnabled(), c.bEnabled);
        load->close();
        // Destroys this round's window, so that the next case starts with two fresh rows instead
        // of the altered list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmLoad* load = WithRows({"01"});
    // With a single row there is nothing to tell apart, so an empty code and number don't block
    // loading. Only the executions table stays unavailable.
    load->lvVars->Item(1)->SetSubItem(ColCode, QString());
    load->lvVars->Item(1)->SetSubItem(ColVar, QString());
    load->LoadEnabled(0);
    EXPECT_TRUE(load->cmdLoad->isEnabled());
    EXPECT_FALSE(load->chkTableProdsUpdate->isEnabled());
}

TEST_F(frmLoadTest, DeleteRemovesOneRowAndShowsTheNext)
{
    frmLoad* load = WithRows({"01", "02", "03"});
    // The last row is removed to test the edge: no row follows it, so the selection falls back to
    // the new last one and the fields show "02".
    load->lvVars->SetSelectedItem(load->lvVars->Item(3));
    QTest::keyClick(load->lvVars, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Column(load, ColVar), (QStringList{"01", "02"}));
    EXPECT_EQ(load->lvVars->SelectedItem(), load->lvVars->Item(2));
    EXPECT_EQ(load->cboVar[2]->currentText(), "02");
    EXPECT_EQ(load->lblVarCount->text(), "2");

    load->lvVars->SetSelectedItem(load->lvVars->Item(1));
    load->cmdDel_Click();
    ASSERT_EQ(load->lvVars->ItemCount(), 1);
    // Puts text into the litera field, so that the check after the last deletion proves the field
    // was cleared and not merely empty from the start.
    load->cboLite->setEditText(QStringLiteral("О1"));
    load->cmdDel_Click();
    EXPECT_EQ(load->lvVars->ItemCount(), 0);
    for (QComboBox* field : {load->cboVar[0], load->cboVar[1], load->cboVar[2], load->cboVar[3], load->cboLite})
        EXPECT_EQ(field->currentText(), "") << field->objectName().toStdString();
    EXPECT_EQ(load->lblFilePath->text(), "");
    EXPECT_EQ(load->lblFilePath->toolTip(), "");
    EXPECT_EQ(load->lblVarCount->text(), "0");
    EXPECT_FALSE(load->cmdLoad->isEnabled());
}

TEST_F(frmLoadTest, AddedRowsTakeDefaultNumbersAndADuplicateIsToldOnce)
{
    frmLoad* load = WithRows({"01", "02"});
    Table2D more = Table({""});
    // Table() makes the code "К" even for an empty number, so it is cleared to let the window
    // supply both. After "01" and "02" the next number is "03", and the code takes the same text.
    more(VarCode, 0).clear();
    more(VarAssePath, 0) = InProject(QStringLiteral("Б.SLDASM"));
    load->AddListItem(more);
    EXPECT_EQ(Column(load, ColVar), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(Column(load, ColCode), (QStringList{"К01", "К02", "03"}));

    struct Case {
        bool bShow;
        int nMessages;
    } const cases[] = {{true, 1}, {false, 0}};
    // The file is the one just added with its name in other letter case, and it still counts as a
    // duplicate. The setting decides only whether the user is told: the row is added either way,
    // so the list grows from 3 to 4 and then to 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bShow);
        cfgShowMessage = c.bShow;
        // Messages collect in the sink across rounds, so it is emptied to count this round's
        // alone.
        sink.messages.clear();
        const int nBefore = load->lvVars->ItemCount();
        Table2D again = Table({"05"});
        again(VarAssePath, 0) = InProject(QStringLiteral("б.sldasm"));
        load->AddListItem(again);
        ASSERT_EQ(sink.messages.size(), c.nMessages);
        if (c.nMessages) {
            EXPECT_EQ(sink.messages[0].prompt, "Файл\r\n...КР-12/б.sldasm\r\nуже добавлен!");
            EXPECT_EQ(sink.messages[0].style, vbInformation);
        }
        EXPECT_EQ(load->lvVars->ItemCount(), nBefore + 1);
    }
}

TEST_F(frmLoadTest, LoadSetsTheTableLiteraAndMassAndUnloadsTheWindow)
{
    // Equal values pass to the document as they are. Differing literas "О1" and "А" become a dash,
    // and masses "2,35" and "3,1" become a reference to the table.
    struct Case {
        QStringList literas;
        QStringList masses;
        const char* sLite;
        const char* sMass;
    } const cases[] = {
        {{"О1", "О1"}, {"2,35", "2,35"}, "О1", "2,35"},
        {{"О1", "А"}, {"2,35", "3,1"}, "—", "См. табл."},
    };
    // Leaves the load window as the one registered form, so the hand-off is checked through arrVar
    // and record without a specification window taking part.
    Forms::ClearRegistrations();
    Forms::Register(QStringLiteral("frmLoad"), [] { return new frmLoad; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sLite);
        frmLoad* load = WithRows({"01", "02"});
        for (int i = 1; i <= 2; ++i) {
            // List items count from 1 and the case lists from 0, hence the shift by one.
            load->lvVars->Item(i)->SetSubItem(ColLite, c.literas[i - 1]);
            load->lvVars->Item(i)->SetSubItem(ColMass, c.masses[i - 1]);
        }
        load->cmdLoad->click();
        EXPECT_EQ(arrVar.RowCount(), 2);
        EXPECT_EQ(arrVar(VarAssePath, 1), InProject("АБВГ.1-02 Сборка.SLDASM"));
        EXPECT_EQ(record.aLite(), QString::fromUtf8(c.sLite));
        EXPECT_EQ(record.aMass(), QString::fromUtf8(c.sMass));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::Find(QStringLiteral("frmLoad")), nullptr);
    }
}

TEST_F(frmLoadTest, ReadingOptionsExcludeEachOtherAndAreStored)
{
    oTovrin = nullptr;
    auto* load = qobject_cast<frmLoad*>(Forms::Load(QStringLiteral("frmLoad")));
    // A click handled while the sequence lets events run stores nothing.
    QTimer::singleShot(0, load->chkFindAsseDraw, &QCheckBox::click);
    load->show();
    EXPECT_TRUE(load->chkFindAsseDraw->isChecked());
    // The default "none" tells a missing key from a stored value. The box is checked, yet nothing
    // was written.
    EXPECT_EQ(Settings::GetSetting("FindAsseDraw", "none"), "none");

    load->chkSpByDraw->click();
    EXPECT_EQ(Settings::GetSetting("SpecByDrawing"), "1");
    // Checking one box clears the other and stores both, so the settings never keep the two modes
    // on together. The global flags follow at once.
    load->chkReadSpOstrelDoc->click();
    EXPECT_FALSE(load->chkSpByDraw->isChecked());
    EXPECT_EQ(Settings::GetSetting("SpecByDrawing"), "0");
    EXPECT_EQ(Settings::GetSetting("ReadSpecOstrelDoc"), "1");
    EXPECT_FALSE(cfgSpecByDrawing);
    EXPECT_TRUE(cfgReadSpecOstrelDoc);
    // Unchecking is not a switch to the other mode: both may be off.
    load->chkReadSpOstrelDoc->click();
    EXPECT_FALSE(load->chkSpByDraw->isChecked());
    EXPECT_EQ(Settings::GetSetting("ReadSpecOstrelDoc"), "0");

    // The index itself is stored as text, and the picture beside the combo changes to match it.
    load->optOccuNameSpecFrom->setCurrentIndex(2);
    EXPECT_EQ(Settings::GetSetting("OccuNameSpecFrom"), "2");
    EXPECT_EQ(cfgOccuNameSpecFrom, "2");
    EXPECT_TRUE(load->imgFromParam->isVisible());
    EXPECT_FALSE(load->imgFromCompName->isVisible());
    load->close();

    // Set before the next window opens. Both reading boxes are then disabled, while the name
    // source comes back as index 2 from the earlier choice.
    bClientDalvo = true;
    load = qobject_cast<frmLoad*>(Forms::Load(QStringLiteral("frmLoad")));
    load->show();
    EXPECT_FALSE(load->chkReadSpOstrelDoc->isEnabled());
    EXPECT_FALSE(load->chkSpByDraw->isEnabled());
    EXPECT_EQ(load->optOccuNameSpecFrom->currentIndex(), 2);
    EXPECT_TRUE(load->imgFromParam->isVisible());
}

TEST_F(frmLoadTest, TheTableBoxRebuildsTheExecutionsTable)
{
    frmLoad* load = WithRows({"01", "02"});
    ASSERT_TRUE(load->chkTableProdsUpdate->isEnabled());
    // The box works as a button: the click fills arrVar from the list, and the box then unchecks
    // itself so it can be used again.
    load->chkTableProdsUpdate->click();
    EXPECT_EQ(arrVar.RowCount(), 2);
    EXPECT_EQ(arrVar(VarIsp, 1), "02");
    EXPECT_FALSE(load->chkTableProdsUpdate->isChecked());
}

TEST_F(frmLoadTest, AFailingConfigurationListIsToldOnceAndTheWindowStays)
{
    OpenInProject(kAssembly);
    // The failure is raised for one call. The window reports it and still lists the assembly, and
    // the later refresh gets both configurations.
    cadhost::InjectFailure(QStringLiteral("ConfigurationManager.GetConfigurationNames"), cadhost::FailMode::Raise, 1,
                           QStringLiteral("Сбой списка"));
    frmLoad* load = FromLauncher();
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Form_Load: Сбой списка");
    EXPECT_TRUE(load->isVisible());
    EXPECT_EQ(load->lvVars->ItemCount(), 1);

    load->mnuViewRefresh->trigger();
    ASSERT_EQ(load->cboConfig->count(), 2);
    cadhost::InjectFailure(QStringLiteral("ConfigurationManager.ShowConfiguration"), cadhost::FailMode::Raise, 1,
                           QStringLiteral("Сбой конфигурации"));
    // The switch fails, so the order of the entries must stay as it was. A successful pick would
    // have moved "01" to the front.
    load->cboConfig->setCurrentIndex(1);
    EXPECT_EQ(sink.LastPrompt(), "cboConfig_Click: Сбой конфигурации");
    EXPECT_EQ(Entries(load->cboConfig), (QStringList{"По умолчанию", "01"}));
    // The next picks are handled again: the one picked comes first.
    load->cboConfig->setCurrentIndex(0);
    // Going through index 0 first makes this a real change of index, since a combo signals nothing
    // when it is set to the index it already has.
    load->cboConfig->setCurrentIndex(1);
    EXPECT_EQ(Entries(load->cboConfig), (QStringList{"01", "По умолчанию"}));
    EXPECT_EQ(load->cboConfig->currentIndex(), 0);
}

TEST_F(frmLoadTest, LoadHandsTheProjectAndTheNameSourceToTheSpecificationWindow)
{
    frmLoad* load = WithRows({"01", "02"});
    // No document was read, so the project folder is set by hand. The hand-off passes it on to the
    // specification window.
    load->msDirProj = project;
    load->optOccuNameSpecFrom->setCurrentIndex(2);
    load->cmdLoad->click();
    auto* spec = qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->pj(), "КР-12");
    EXPECT_EQ(spec->dirPj(), project);
    const int naim = spec->lvOccu->ColumnIndex(QStringLiteral("naim"));
    // The column is looked up by key, and a missing one must stop the test before its index is
    // used on the header.
    ASSERT_GE(naim, 0);
    EXPECT_EQ(spec->lvOccu->headerItem()->text(naim), "Наименование из \"ОБОЗНАЧЕНИЕ\" \"НАИМЕНОВАНИЕ\"");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmLoad")), nullptr);
}

TEST_F(frmLoadTest, ReReadingWithoutADrawingLeavesTheListEmpty)
{
    OpenInProject(kBushingPart);
    frmLoad* load = FromLauncher();
    ASSERT_NE(load, nullptr);
    // Opening on a part is silent, as is refreshing from the menu. The button explains itself with
    // two messages for the same document.
    ASSERT_TRUE(sink.messages.isEmpty());
    load->cmdUpd->click();
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].prompt, "Путь текущего документа не определен.\r\n"
                                       "Если документ ни разу не сохранен, сначала сохраните его.");
    EXPECT_TRUE(sink.messages[1].prompt.startsWith("Должен быть активным сборочный чертеж"));
    EXPECT_EQ(load->lvVars->ItemCount(), 0);
    EXPECT_EQ(load->lblVarCount->text(), "0");
    EXPECT_FALSE(load->cmdLoad->isEnabled());
}

TEST_F(frmLoadTest, SettingsWindowAndStayOnTop)
{
    // The settings window changes the name source; the combo follows and
    // nothing is stored by this window.
    struct Options : QDialog {
        void showEvent(QShowEvent*) override
        {
            cfgOccuNameSpecFrom = QStringLiteral("1");
            QTimer::singleShot(0, this, &QDialog::accept);
        }
    };
    Forms::Register(QStringLiteral("frmOptions"), [] { return new Options; });
    oTovrin = nullptr;
    // Read while the window opens, so it is set beforehand. The menu title in capitals marks the
    // stay-on-top state.
    cfgLoadTopMost = true;
    auto* load = qobject_cast<frmLoad*>(Forms::Load(QStringLiteral("frmLoad")));
    load->show();
    EXPECT_TRUE(load->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(load->mnuView->title(), "&ВИД");

    load->cmdOptions->click();
    EXPECT_EQ(load->optOccuNameSpecFrom->currentIndex(), 1);
    EXPECT_TRUE(load->imgFromConfig->isVisible());
    // The combo was moved by the program and not by the user, so the key must still be missing.
    EXPECT_EQ(Settings::GetSetting("OccuNameSpecFrom", "none"), "none");
    EXPECT_TRUE(load->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    load->mnuViewWtop->trigger();
    EXPECT_FALSE(load->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(load->mnuView->title(), "&Вид");
    // Switching stay-on-top off stores an empty value. The default "none" would show that nothing
    // had been written.
    EXPECT_EQ(Settings::GetSetting("frmLoad", "none"), "");
}

// Opened at the parts-list window's start, before anything was loaded,
// «Отмена» leaves as ever: the load window goes and the empty specification
// window stays hidden for the end watchdog. (After a load it comes back:
// SpecWindowsOnScreen.LeavingTheLoadWindowBringsTheEditedSpecificationBack.)
TEST_F(frmLoadTest, CancelAtTheStartLeavesTheEmptySpecificationHidden)
{
    OpenDemoExecutions();
    auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
    auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
    ASSERT_TRUE(spec && load);
    ASSERT_TRUE(load->isVisible());
    QTest::mouseClick(load->cmdCancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmLoad")), nullptr);
    // The pointer to the specification window is still valid: cancelling hides nothing new and
    // destroys only the load window.
    EXPECT_FALSE(spec->isVisible());
}

// The assemblies the window lists stay loaded, unlisted, while it lists
// them, and go with it, whether it loads them or is cancelled. (A load
// whose hand-off showed an assembly's picture while it was held leaves that
// assembly loaded as changed by the picture's preference toggle: after a
// load only the documents listed are checked.)
TEST_F(frmLoadTest, TheListedAssembliesAreHeldUntilTheWindowGoes)
{
    OpenInProject(kBracketDrawing);
    // Taken before any window opens. The held assemblies can be found by name but must not appear
    // in this list, neither while the window is open nor afterwards.
    const QList<SwModelDoc> documents = tovrin.m_swApp->GetDocuments();
    // Cancelling comes first, because a load may leave an assembly loaded and the next round would
    // then not start from the same state.
    for (const bool bLoad : {false, true}) {
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_TRUE(spec && load) << bLoad;
        ASSERT_EQ(load->lvVars->ItemCount(), 2) << bLoad;
        for (const QString& name : {kAssembly, kAssembly01})
            EXPECT_NE(tovrin.m_swApp->GetOpenDocumentByName(InProject(name)), nullptr) << bLoad;
        EXPECT_EQ(tovrin.m_swApp->GetDocuments(), documents) << bLoad;
        QTest::mouseClick(bLoad ? load->cmdLoad : load->cmdCancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::Find(QStringLiteral("frmLoad")), nullptr) << bLoad;
        EXPECT_EQ(tovrin.m_swApp->GetDocuments(), documents) << bLoad;
        if (!bLoad) {
            for (const QString& name : {kAssembly, kAssembly01})
                EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(InProject(name)), nullptr);
        }
        // The specification window appears after a load and stays hidden after a cancel.
        EXPECT_EQ(spec->isVisible(), bLoad);
        if (bLoad) {
            EXPECT_EQ(spec->tsVars->TabCount(), 2);
            EXPECT_GT(spec->lvOccu->ItemCount(), 3);
        } else {
            // The next round starts as the program does, from a new window.
            Forms::Unload(spec);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Refreshed by F5 with no drawing in front, the window lists nothing and
// holds nothing it listed before.
TEST_F(frmLoadTest, RefreshingWithoutTheDrawingLetsTheListedAssembliesGo)
{
    OpenInProject(kBracketDrawing);
    ASSERT_NE(Forms::Load(QStringLiteral("frmSpec")), nullptr);
    auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(load->lvVars->ItemCount(), 2);
    // Proves that the assembly is held before the refresh. Otherwise the final check would also
    // pass if it had never been loaded.
    ASSERT_NE(tovrin.m_swApp->GetOpenDocumentByName(InProject(kAssembly)), nullptr);
    // The drawing is closed and a part opened in its place, so the refresh finds an active
    // document that lists no executions.
    ASSERT_TRUE(tovrin.m_swApp->CloseDoc(tovrin.m_swApp->ActiveDoc()));
    OpenInProject(kBushingPart);
    load->activateWindow();
    QTest::keyClick(load, Qt::Key_F5);
    for (const QString& name : {kAssembly, kAssembly01})
        EXPECT_EQ(tovrin.m_swApp->GetOpenDocumentByName(InProject(name)), nullptr) << name.toStdString();
}
