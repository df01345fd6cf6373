/*
 * Loads the demo specification through the real load window, opens the sections window from the
 * specification's menu and works in it with mouse and keys. Ticks, moves and notes made there have
 * to arrive in the specification's own records and then in grid A, its first grid, so the tests
 * compare all three. LoadDemo has to run before ReopenDocuments, which works through the spec
 * pointer it sets. The message sink is expected to stay empty, so an unexpected prompt fails a
 * test too.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "LoadWindowDemoFixture.h"
#include "SectWindowFixture.h"
#include "TestSupport.h"
#include "UserTyping.h"
#include "app/clsFunc.h"
#include "database/clsHalvin.h"
#include "ui/specification/frmLoad.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"

using namespace SectUse;

// The sections window over the demo specification as "&Загрузить" loads it.
class SectWindowDemo : public LoadWindowDemo {
protected:
    // The windows are unloaded first, while what the base fixture set up is still there; its own
    // TearDown comes last.
    void TearDown() override
    {
        UnloadForms();
        sSectToShow.clear();
        LoadWindowDemo::TearDown();
    }

    // The window grabbed beside the TOVRIN_GRAB file, named by its section.
    static void Grab(QWidget* window, const char* sSuffix)
    {
        // Without the variable nothing is written, so the grabs cost an ordinary run nothing.
        QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
        if (sGrab.isEmpty())
            return;
        // Pending layout and paint events are handled first, so that the picture shows the result
        // of the last click.
        QApplication::processEvents();
        // The suffix goes in before the last dot: "out.png" with "note" becomes "out-note.png".
        // The path therefore needs a file extension.
        sGrab.insert(sGrab.lastIndexOf(u'.'), u'-' + QLatin1String(sSuffix));
        EXPECT_TRUE(window->grab().save(sGrab));
    }

    // The demo as "-sp" and "&Загрузить" load it with the files opened in
    // the CAD, the last one active.
    void LoadDemo(const QStringList& files)
    {
        for (const QString& sFile : files)
            OpenInProject(sFile);
        // Loading the specification window also brings up the load window, which is then looked up
        // by name.
        spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        ASSERT_NE(spec, nullptr);
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(load->cmdLoad->isEnabled()) << sink.LastPrompt().toStdString();
        load->cmdLoad->click();
        // Objects given to deleteLater() are normally deleted only when control returns to an
        // event loop. Here their deletion is forced, so the test goes on without leftovers of the
        // load window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(spec->isVisible());
    }
    // The demo loaded with the assembly drawing active, then "&Документация"
    // of the specification window.
    void OpenDemoDocuments()
    {
        // An ASSERT that fails inside a helper leaves only that helper. The wrapper makes the
        // caller stop as well, before it uses a null spec or sect.
        ASSERT_NO_FATAL_FAILURE(LoadDemo({kAssembly, kBracketDrawing}));
        ASSERT_NO_FATAL_FAILURE(ReopenDocuments());
    }
    void ReopenDocuments()
    {
        // On the first call sect is null and there is nothing to close, so the same method serves
        // for opening and for reopening.
        if (sect)
            CloseByButton(sect);
        spec->mnuSectDoku->trigger();
        sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
        ASSERT_NE(sect, nullptr);
        Activate(sect);
    }
    int EntryOf(const QString& sCode) const
    {
        // A document line is a space, the code, a tab and the name. The tab in the pattern keeps a
        // short code from matching a longer one that begins with it. The position found holds only
        // until the next move, so the tests ask again after moving entries.
        for (int i = 0; i < sect->lstNaim->ListCount(); ++i)
            if (sect->lstNaim->List(i).startsWith(u' ' + sCode + u'\t'))
                return i;
        return -1;
    }
    // "code number" of each record the specification window holds.
    QStringList HandedOver() const
    {
        // The records keep their order, so a comparison checks the sequence as well as the
        // numbers: "ТУ 008" followed by "ТУ-ЛУ 008".
        const Table2D arrDoku = spec->arrDoku();
        QStringList records;
        for (qsizetype d = 0; d < arrDoku.RowCount(); ++d)
            records << arrDoku(SpecLists::DokuCode, d) + u' ' + arrDoku(SpecLists::DokuNumb, d);
        return records;
    }
    // What the list shows against the records handed over: each ticked
    // entry has one document record, an unticked one none, and each
    // approval sheet follows its document with its order number.
    QStringList RecordFaults() const
    {
        using namespace SpecLists;
        const Table2D arrDoku = spec->arrDoku();
        QStringList faults;
        for (int i = 0; i < sect->lstNaim->ListCount(); ++i) {
            // The item data, not the place in the list, leads to the row of arrDocTypes, so the
            // check still holds after entries have been moved.
            const QString sId = arrDocTypes.Value(DokuTypeId, sect->lstNaim->ItemData(i));
            int nRecords = 0;
            // Approval sheets are left out of the count: ТУ together with ТУ-ЛУ is one record for
            // a ticked entry, not two.
            for (qsizetype d = 0; d < arrDoku.RowCount(); ++d)
                nRecords += arrDoku(DokuTypeId, d) == sId && !arrDoku(DokuCode, d).endsWith(u"-ЛУ") ? 1 : 0;
            if (nRecords != (sect->lstNaim->Selected(i) ? 1 : 0))
                faults << sect->lstNaim->List(i) + QStringLiteral(": %1 records").arg(nRecords);
        }
        for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
            const QString& sCode = arrDoku(DokuCode, d);
            // A sheet must stand right after its document and carry the same number. "ТУ 007",
            // "ТУ-ЛУ 007" passes; with "ПЗ 008" between them the code before gives "ПЗ-ЛУ" and the
            // sheet is reported. The test for d == 0 comes first, as there is no record before the
            // first.
            if (sCode.endsWith(u"-ЛУ")
                && (d == 0 || arrDoku(DokuCode, d - 1) + QStringLiteral("-ЛУ") != sCode
                    || arrDoku(DokuNumb, d - 1) != arrDoku(DokuNumb, d)))
                faults << sCode + QStringLiteral(" apart from its document");
        }
        // An empty list means that all agrees. Otherwise a failed comparison prints the entries at
        // fault.
        return faults;
    }
    // The codes of the assembly's documents grid A shows, in its order.
    QStringList GridADocuments() const
    {
        // The space at the end leaves out rows with the bare designation, and cutting the prefix
        // off turns "АБВГ.301318.001 СБ" into "СБ".
        const QString sBase = QStringLiteral("АБВГ.301318.001 ");
        QStringList codes;
        const FlexGrid* grid = spec->fgSpec[0];
        for (int r = 0; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 3).startsWith(sBase))
                codes << grid->TextMatrix(r, 3).mid(sBase.size());
        return codes;
    }

    frmSpec* spec = nullptr;
    // Set on opening and not cleared on closing, so after CloseByButton it must be looked up again
    // before use.
    frmSect* sect = nullptr;
};

TEST_F(SectWindowDemo, NotesWrittenInTheWindowReachGridAAndTheAssemblyDrawingIsTicked)
{
    ASSERT_NO_FATAL_FAILURE(LoadDemo({kAssembly, kAssembly01, kBracketDrawing}));
    ASSERT_GT(spec->lvOccu->ItemCount(), 3);

    spec->mnuSectNote->trigger();
    sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    EXPECT_TRUE(sect->isVisible());
    Activate(sect);
    sect->txtNote->setFocus();
    TypeText(QStringLiteral("1 Размеры для справок"));
    QTest::keyClick(sect->txtNote, Qt::Key_Return);
    TypeText(QStringLiteral("2 Покрытие — эмаль ПФ-115"));
    EXPECT_EQ(sect->windowTitle(), "П р и м е ч а н и е — ");
    EXPECT_EQ(sect->lblNote->text(), "П р и м е ч а н и я.");
    Grab(sect, "note");
    CloseByButton(sect);

    QStringList grid;
    for (int r = 0; r < spec->fgSpec[0]->Rows(); ++r)
        grid << spec->fgSpec[0]->TextMatrix(r, 3);
    // Each typed line is expected in a row of its own right under this heading. If the heading is
    // missing, indexOf gives -1 and the assertion prints the whole column.
    const qsizetype head = grid.indexOf(QStringLiteral("   Примечания."));
    ASSERT_GE(head, 0) << grid.join('|').toStdString();
    EXPECT_EQ(grid.value(head + 1), "   1 Размеры для справок");
    EXPECT_EQ(grid.value(head + 2), "   2 Покрытие — эмаль ПФ-115");

    // The menu is triggered directly, because sect still points to the window closed above and
    // ReopenDocuments would try to close it again.
    spec->mnuSectDoku->trigger();
    sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    EXPECT_EQ(sect->windowTitle(), "Документация");
    const QStringList entries = Entries(sect);
    EXPECT_TRUE(entries.contains(QStringLiteral("[x] СБ\tСборочный чертеж"))) << entries.join('|').toStdString();
    EXPECT_EQ(entries.filter(QStringLiteral("[x]")).size(), 1);
    // The label shows ticked entries against all entries, here one ticked.
    EXPECT_EQ(sect->lblCount->text(), QStringLiteral("1 / %1").arg(entries.size()));
    EXPECT_EQ(sect->lstNaim->ListIndex(), 0);
    Grab(sect, "doku");

    ClickNode(sect, QStringLiteral("Комплекты"));
    EXPECT_EQ(Entries(sect), QStringList({"[ ]АБВГ.305311.006 Комплект монтажных частей"}));
    Grab(sect, "komt");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectWindowDemo, TickedExplanatoryNoteAndAnApprovalSheetReachGridAAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoDocuments());
    const QStringList entries = Entries(sect);
    // Entries gives the lines in list order, so an index in it also serves as the position to
    // click.
    const int nPZ = int(entries.indexOf(QStringLiteral("[ ] ПЗ\tПояснительная записка")));
    const int nSB = int(entries.indexOf(QStringLiteral("[x] СБ\tСборочный чертеж")));
    ASSERT_GE(nPZ, 0) << entries.join('|').toStdString();
    ASSERT_GE(nSB, 0);
    TickEntry(sect->lstNaim, nPZ);
    // The approval sheet box works on the current entry, so the assembly drawing is made current
    // again after the tick on the note.
    ClickEntry(sect->lstNaim, nSB);
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    EXPECT_TRUE(sect->chkLU->isChecked());
    Grab(sect, "doku-ticked");
    Grab(spec, "spec-ticked");

    // The window is still open here: the specification has the change without waiting for it to
    // close.
    EXPECT_EQ(spec->arrDoku(), sect->arrDoku);
    const QString sGrid = GridLines(spec->fgSpec[0]).join(u'\n');
    EXPECT_TRUE(sGrid.contains(QStringLiteral("Пояснительная записка"))) << sGrid.toStdString();
    EXPECT_TRUE(sGrid.contains(QStringLiteral("Лист утверждения"))) << sGrid.toStdString();
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectWindowDemo, PurchasedItemsListMovesUpAndKeepsItsLayout)
{
    ASSERT_NO_FATAL_FAILURE(LoadDemo({kAssembly}));
    ASSERT_NO_FATAL_FAILURE(ReopenDocuments());
    const QString sVP = QStringLiteral("[ ] ВП\tВедомость покупных изделий");
    const int nVP = int(Entries(sect).indexOf(sVP));
    // Zero is not enough, since the first entry has no place above it to move to.
    ASSERT_GT(nVP, 0) << Entries(sect).join('|').toStdString();
    ClickEntry(sect->lstNaim, nVP);
    QTest::mouseClick(sect->cmdArrow[1], Qt::LeftButton);
    EXPECT_EQ(Entries(sect).indexOf(sVP), nVP - 1);
    EXPECT_EQ(sect->lstNaim->ListIndex(), nVP - 1);
    const QString sDb = sAppPath + QStringLiteral("/BAZA.db");
    // The rows come sorted by id, so "006" before "005" shows that the move is stored as numbers
    // running against the ids.
    EXPECT_EQ(Schema::Rows(sDb, QStringLiteral("SELECT NUMB FROM TDOCS WHERE TDOC_ID IN (6, 7) ORDER BY TDOC_ID;")),
              QStringList({"006", "005"}));

    ASSERT_EQ(FieldText(sect->txtNaim), QStringLiteral("Ведомость покупных изделий"));
    sect->txtNaim->setFocus();
    QTextCursor cursor = sect->txtNaim->textCursor();
    // After the nine letters of "Ведомость" and the space, so that Return turns this space into
    // the break.
    cursor.setPosition(10);
    sect->txtNaim->setTextCursor(cursor);
    QTest::keyClick(sect->txtNaim, Qt::Key_Return);
    EXPECT_EQ(FieldText(sect->txtNaim), QStringLiteral("Ведомость\r\nпокупных изделий"));
    // One row with a layout in the whole table: the break has been stored, and once only.
    EXPECT_EQ(Schema::Rows(sDb, QStringLiteral("SELECT COUNT(*) FROM MASKS WHERE SP <> '';")), QStringList({"1"}));
    EXPECT_EQ(halvin.StringWithBreak(QStringLiteral("Ведомость покупных изделий"), QStringLiteral("SP")),
              QStringLiteral("Ведомость\r\nпокупных изделий"));
    Grab(sect, "doku-moved");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectWindowDemo, ATickAfterATypeMovedUpWithItsApprovalSheetReachesTheSpecification)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoDocuments());
    const int nTU = EntryOf(QStringLiteral("ТУ"));
    // The two types have to be neighbours, so that a single move up makes them change places.
    ASSERT_EQ(EntryOf(QStringLiteral("ПЗ")), nTU - 1) << Entries(sect).join('|').toStdString();
    TickEntry(sect->lstNaim, nTU);
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    ASSERT_TRUE(sect->chkLU->isChecked());
    ASSERT_EQ(HandedOver(), QStringList({"СБ 001", "ТУ 008", "ТУ-ЛУ 008"}));

    // The move exchanges the numbers of the two types. ТУ goes from 008 to 007 and takes its sheet
    // along, while ПЗ gets 008, which is seen only once it is ticked and has a record.
    QTest::mouseClick(sect->cmdArrow[1], Qt::LeftButton);
    ASSERT_EQ(EntryOf(QStringLiteral("ТУ")), nTU - 1);
    ASSERT_EQ(sect->lstNaim->ListIndex(), nTU - 1);
    EXPECT_EQ(HandedOver(), QStringList({"СБ 001", "ТУ 007", "ТУ-ЛУ 007"}));
    // The explanatory note, now below, ticked from the keyboard.
    QTest::keyClick(sect->lstNaim, Qt::Key_Down);
    ASSERT_EQ(sect->lstNaim->ListIndex(), nTU);
    QTest::keyClick(sect->lstNaim, Qt::Key_Space);
    ASSERT_TRUE(sect->lstNaim->Selected(nTU));
    // Three entries are ticked although four records are handed over: the approval sheet has no
    // line of its own in the list.
    EXPECT_EQ(sect->lblCount->text(), QStringLiteral("3 / %1").arg(sect->lstNaim->ListCount()));
    EXPECT_EQ(HandedOver(), QStringList({"СБ 001", "ТУ 007", "ТУ-ЛУ 007", "ПЗ 008"}));
    EXPECT_EQ(sect->arrDoku, spec->arrDoku());
    EXPECT_EQ(RecordFaults(), QStringList());
    EXPECT_EQ(GridADocuments(), QStringList({"СБ", "ТУ", "ТУ-ЛУ", "ПЗ"}));
    Grab(sect, "doku-moved-ticked");
    Grab(spec, "spec-moved-ticked");

    // Reopened, the window shows what the specification holds.
    ASSERT_NO_FATAL_FAILURE(ReopenDocuments());
    // ТУ comes before ПЗ here too, so the new order has outlived the window.
    EXPECT_EQ(
        Entries(sect).filter(QStringLiteral("[x]")),
        QStringList({"[x] СБ\tСборочный чертеж", "[x] ТУ\tТехнические условия", "[x] ПЗ\tПояснительная записка"}));
    EXPECT_EQ(RecordFaults(), QStringList());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SectWindowDemo, EskdOrderAndMovesKeepTheApprovalSheetUnderItsDocumentAndUntickTakesBoth)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoDocuments());
    TickEntry(sect->lstNaim, EntryOf(QStringLiteral("ПЗ")));
    TickEntry(sect->lstNaim, EntryOf(QStringLiteral("ТУ")));
    // ТУ was ticked last and is the current entry, so the sheet is made for it and not for ПЗ.
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    ASSERT_EQ(HandedOver(), QStringList({"СБ 001", "ПЗ 007", "ТУ 008", "ТУ-ЛУ 008"}));

    // The order of the weights, the same as the stored one.
    QTest::mouseClick(sect->cmdSequByESKD, Qt::LeftButton);
    EXPECT_EQ(HandedOver(), QStringList({"СБ 001", "ПЗ 007", "ТУ 008", "ТУ-ЛУ 008"}));
    EXPECT_EQ(sect->arrDoku, spec->arrDoku());
    EXPECT_EQ(RecordFaults(), QStringList());
    EXPECT_EQ(GridADocuments(), QStringList({"СБ", "ПЗ", "ТУ", "ТУ-ЛУ"}));

    // A ticked document moved past a ticked one, then put back by weight.
    ClickEntry(sect->lstNaim, EntryOf(QStringLiteral("ТУ")));
    // Both documents have records this time, so 007 and 008 change hands in the array, and the
    // sheet has to move past ПЗ together with ТУ.
    QTest::mouseClick(sect->cmdArrow[1], Qt::LeftButton);
    EXPECT_EQ(HandedOver(), QStringList({"СБ 001", "ТУ 007", "ТУ-ЛУ 007", "ПЗ 008"}));
    EXPECT_EQ(RecordFaults(), QStringList());
    EXPECT_EQ(GridADocuments(), QStringList({"СБ", "ТУ", "ТУ-ЛУ", "ПЗ"}));
    QTest::mouseClick(sect->cmdSequByESKD, Qt::LeftButton);
    EXPECT_EQ(HandedOver(), QStringList({"СБ 001", "ПЗ 007", "ТУ 008", "ТУ-ЛУ 008"}));
    EXPECT_EQ(RecordFaults(), QStringList());

    // ТУ is ticked already, so the same click takes the tick off. Its sheet must go with it, or a
    // "ТУ-ЛУ" record would be left without a document.
    TickEntry(sect->lstNaim, EntryOf(QStringLiteral("ТУ")));
    EXPECT_FALSE(sect->lstNaim->Selected(EntryOf(QStringLiteral("ТУ"))));
    EXPECT_EQ(HandedOver(), QStringList({"СБ 001", "ПЗ 007"}));
    EXPECT_EQ(RecordFaults(), QStringList());
    EXPECT_EQ(GridADocuments(), QStringList({"СБ", "ПЗ"}));
    Grab(sect, "doku-eskd-unticked");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
