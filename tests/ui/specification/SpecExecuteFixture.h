/*
 * Prepares a specification window on the demo drawing and puts a recorder in place of its output,
 * so that a test can examine what an execution hands over without a workbook being written. SetUp
 * loads the documents, gives the window its lists and tabs, fills it and installs the recorder
 * last. The helpers then read the status panels, the list, the drawing's table and the lock state.
 * The execution records and rows live in globals that the window and the tests share, so changing
 * them directly affects the next run.
 */
#pragma once
#include <QAction>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "cad/BomDrawingFixture.h"
#include "ui/specification/SpecDemoFixture.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"

// One call of the output.
struct OutputCall {
    SpecTable table;
    qint32 nFirstPage = 0;
    bool bForPrint = false;
    bool bForming = false;
    QString sProj;
    QString sFolder;
};

// The demo drawing active with its two executions loaded into the window,
// the grids and the list filled, the first tab chosen, every execute option
// off; the output records what it is given.
class SpecExecuteFixture : public SpecDemoTest {
protected:
    void SetUp() override
    {
        SpecDemoTest::SetUp();
        // A fatal assertion inside a called function leaves that function alone, so the failure
        // has to be asked for here and again after the loading; otherwise the setup would go on
        // with missing documents.
        if (HasFatalFailure())
            return;
        oTovrin = &tovrin;
        sAppPath = PathOf(QStringLiteral("Товрин"));
        ASSERT_TRUE(QDir().mkpath(sAppPath + "/TovrinDocumentTemplates"));
        CopyBomTableTemplate();
        ChangeDemo();
        LoadDemo();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(arrVar.RowCount(), 2);
        // The cast gives null both when the document is not open and when it is not a drawing, and
        // the assertion below catches either.
        drawing =
            std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(PathOf(kDemoDrawing)));
        ASSERT_TRUE(drawing);

        cfgVariantSpec = QStringLiteral("0");
        // The lists, project and folder are set before FillingSpecAndOccu, which works with what
        // the window holds by then. Tests expect the project and folder given here to arrive
        // unchanged in the output call.
        form.SpecGridsSetup();
        form.DataEdit();
        form.SetArrDoku(SpecLists::EmptyDoku());
        form.SetArrKomt(SpecLists::EmptyKomt());
        form.SetArrNote(SpecLists::EmptyNote());
        form.SetPROJ(QStringLiteral("КР-12"));
        form.SetProjDir(dir.path());
        // Rows of arrVar count from 0 and tabs from 1, so row 0 becomes tab 1 with the picture
        // "headsbor" and row 1 becomes tab 2 with "headsbordis".
        for (qsizetype v = 0; v < arrVar.RowCount(); ++v)
            form.tsVars->AddTab(arrVar(VarCode, v),
                                v == 0 ? QStringLiteral("headsbor") : QStringLiteral("headsbordis"));
        form.resize(1500, 900);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.FillingSpecAndOccu(true, QString(), false, true, 0);
        ASSERT_GT(form.lvOccu->ItemCount(), 0);
        // The answer is read from bOutputDone at the moment of the call, so a test can switch
        // between success and failure from one run to the next.
        form.OutputSpec = [this](const SpecTable& t, qint32 nFirst, bool bPrint, bool bForming, const QString& sProj,
                                 const QString& sFolder) {
            outputs.append({t, nFirst, bPrint, bForming, sProj, sFolder});
            return bOutputDone;
        };
    }

    // What a test changes in the demo's documents before they are loaded.
    virtual void ChangeDemo() {}

    StatusPanel* Panel(const char* key) const { return form.sbOccu->Panel(QString::fromLatin1(key)); }
    QString State() const { return Panel("state")->Text(); }
    // Every record given a new item number, as a renumbering leaves them.
    static void Renumber()
    {
        // Records start at index 1. Adding a zero turns 8 into 80, so the new number is sure to
        // differ from the old; records without an old number are left alone.
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            if (!arrOccu[i]->PoziOld().isEmpty())
                arrOccu[i]->CompPozi = arrOccu[i]->PoziOld() + u'0';
    }
    static bool ItemsAsLoaded()
    {
        // A single differing record gives false. Blank old numbers are compared too, so a record
        // that had none must still have none.
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            if (arrOccu[i]->PoziOld() != arrOccu[i]->CompPozi)
                return false;
        return true;
    }
    QStringList ListNames() const
    {
        QStringList names;
        // List items count from 1, so the last index is ItemCount itself.
        for (int i = 1; i <= form.lvOccu->ItemCount(); ++i)
            names << form.lvOccu->Item(i)->SubItem(2);
        return names;
    }
    // Reads the first column of the drawing's table afresh at each call, so lists taken before and
    // after a run can be compared.
    QStringList Items() const { return Column(TableNamed(*drawing, QStringLiteral("TovrinBomTable00")), 0); }
    // The menus and controls the lock switches, all enabled.
    bool Unlocked() const
    {
        for (QAction* a : {form.mnuView->menuAction(), form.mnuFileExec, form.mnuAsse->menuAction(),
                           form.mnuOccu->menuAction(), form.mnuDocu->menuAction(), form.mnuTitle,
                           form.mnuSect->menuAction(), form.mnuSett->menuAction(), form.mnuReg, form.mnuEco})
            if (!a->isEnabled())
                return false;
        // A widget also reports itself disabled when its parent is, so locking a container is
        // noticed here as well.
        for (const QWidget* w : std::initializer_list<const QWidget*>{form.txtNaim, form.txtHead[0], form.txtHead[1],
                                                                      form.txtPrim, form.picLimit[0], form.picLimit[1],
                                                                      form.imcNaim, form.tbOccu, form.fraOccu})
            if (!w->isEnabled())
                return false;
        return true;
    }
    // Both are checked because the window keeps its own pointer value beside Qt's stack of
    // override cursors, and either could be left behind after a run.
    bool PointerDefault() const { return form.mnMousePointer == 0 && !QGuiApplication::overrideCursor(); }

    frmSpec form;
    SwDrawingDoc drawing;
    QList<OutputCall> outputs;
    bool bOutputDone = true;
};
