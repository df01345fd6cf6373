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
    void TearDown() override
    {
        UnloadForms();
        sSectToShow.clear();
        LoadWindowDemo::TearDown();
    }

    // The window grabbed beside the TOVRIN_GRAB file, named by its section.
    static void Grab(QWidget* window, const char* sSuffix)
    {
        QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
        if (sGrab.isEmpty())
            return;
        QApplication::processEvents();
        sGrab.insert(sGrab.lastIndexOf(u'.'), u'-' + QLatin1String(sSuffix));
        EXPECT_TRUE(window->grab().save(sGrab));
    }

    // The demo as "-sp" and "&Загрузить" load it with the files opened in
    // the CAD, the last one active.
    void LoadDemo(const QStringList& files)
    {
        for (const QString& sFile : files)
            OpenInProject(sFile);
        spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        ASSERT_NE(spec, nullptr);
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(load->cmdLoad->isEnabled()) << sink.LastPrompt().toStdString();
        load->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(spec->isVisible());
    }
    // The demo loaded with the assembly drawing active, then "&Документация"
    // of the specification window.
    void OpenDemoDocuments()
    {
        ASSERT_NO_FATAL_FAILURE(LoadDemo({kAssembly, kBracketDrawing}));
        ASSERT_NO_FATAL_FAILURE(ReopenDocuments());
    }
    void ReopenDocuments()
    {
        if (sect)
            CloseByButton(sect);
        spec->mnuSectDoku->trigger();
        sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
        ASSERT_NE(sect, nullptr);
        Activate(sect);
    }
    frmSpec* spec = nullptr;
    frmSect* sect = nullptr;
};

TEST_F(SectWindowDemo, NotesWrittenInTheWindowReachGridAAndTheAssemblyDrawingIsTicked)
{
    ASSERT_NO_FATAL_FAILURE(
        LoadDemo({kAssembly, QStringLiteral("АБВГ.301318.001-01 Кронштейн поворотный.SLDASM"), kBracketDrawing}));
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
    const qsizetype head = grid.indexOf(QStringLiteral("   Примечания."));
    ASSERT_GE(head, 0) << grid.join('|').toStdString();
    EXPECT_EQ(grid.value(head + 1), "   1 Размеры для справок");
    EXPECT_EQ(grid.value(head + 2), "   2 Покрытие — эмаль ПФ-115");

    spec->mnuSectDoku->trigger();
    sect = qobject_cast<frmSect*>(Forms::Find(QStringLiteral("frmSect")));
    ASSERT_NE(sect, nullptr);
    EXPECT_EQ(sect->windowTitle(), "Документация");
    const QStringList entries = Entries(sect);
    EXPECT_TRUE(entries.contains(QStringLiteral("[x] СБ\tСборочный чертеж"))) << entries.join('|').toStdString();
    EXPECT_EQ(entries.filter(QStringLiteral("[x]")).size(), 1);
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
    const int nPZ = int(entries.indexOf(QStringLiteral("[ ] ПЗ\tПояснительная записка")));
    const int nSB = int(entries.indexOf(QStringLiteral("[x] СБ\tСборочный чертеж")));
    ASSERT_GE(nPZ, 0) << entries.join('|').toStdString();
    ASSERT_GE(nSB, 0);
    TickEntry(sect->lstNaim, nPZ);
    ClickEntry(sect->lstNaim, nSB);
    QTest::mouseClick(sect->chkLU, Qt::LeftButton);
    EXPECT_TRUE(sect->chkLU->isChecked());
    Grab(sect, "doku-ticked");
    Grab(spec, "spec-ticked");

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
    ASSERT_GT(nVP, 0) << Entries(sect).join('|').toStdString();
    ClickEntry(sect->lstNaim, nVP);
    QTest::mouseClick(sect->cmdArrow[1], Qt::LeftButton);
    EXPECT_EQ(Entries(sect).indexOf(sVP), nVP - 1);
    EXPECT_EQ(sect->lstNaim->ListIndex(), nVP - 1);
    const QString sDb = sAppPath + QStringLiteral("/BAZA.db");
    EXPECT_EQ(Schema::Rows(sDb, QStringLiteral("SELECT NUMB FROM TDOCS WHERE TDOC_ID IN (6, 7) ORDER BY TDOC_ID;")),
              QStringList({"006", "005"}));

    ASSERT_EQ(FieldText(sect->txtNaim), QStringLiteral("Ведомость покупных изделий"));
    sect->txtNaim->setFocus();
    QTextCursor cursor = sect->txtNaim->textCursor();
    cursor.setPosition(10);
    sect->txtNaim->setTextCursor(cursor);
    QTest::keyClick(sect->txtNaim, Qt::Key_Return);
    EXPECT_EQ(FieldText(sect->txtNaim), QStringLiteral("Ведомость\r\nпокупных изделий"));
    EXPECT_EQ(Schema::Rows(sDb, QStringLiteral("SELECT COUNT(*) FROM MASKS WHERE SP <> '';")), QStringList({"1"}));
    EXPECT_EQ(halvin.StringWithBreak(QStringLiteral("Ведомость покупных изделий"), QStringLiteral("SP")),
              QStringLiteral("Ведомость\r\nпокупных изделий"));
    Grab(sect, "doku-moved");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
