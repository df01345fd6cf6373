// The specification window's load: the executions of arrVar read by the CAD
// layer into arrOccu, normalised and shown; the database pick lists.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <exception>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/PacedProgress.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/clsFunc.h"
#include "attributes/clsAttDoc.h"
#include "cad/ModelFileOboz.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "specification/ExecutionsTable.h"
#include "specification/LastSpecBook.h"
#include "specification/OccuArray.h"
#include "specification/SpecCaption.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecFirstDokuRow.h"
#include "specification/SpecLists.h"
#include "specification/SpecRecordProcessing.h"
#include "specification/SpecRecordTexts.h"
#include "specification/SpecWorkbookReading.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

namespace {

const QString kStartState = QStringLiteral("Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");

// Grid rows emptied: the row count cut to the head rows, then set again.
void GridEmptied(FlexGrid* grid, int nHeadRows)
{
    grid->SetRows(nHeadRows);
    grid->SetRows(36);
}

} // namespace

void frmSpec::ConnectLoading()
{
    // The command follows its menu, which a running load disables.
    Events::Connect(mnuViewRefresh, &QAction::triggered, this, [this] {
        if (mnuView->menuAction()->isEnabled())
            LoadData(false);
    });
}

void frmSpec::LoadData(bool /*bOneVar*/, QList<std::shared_ptr<cadhost::ModelDoc>> listedModels)
{
    QString ffnActive;
    if (!oTovrin || !oTovrin->ActiveDrawOrAsseDoc(ffnActive, nullptr)) {
        Commun::MsgWarn(QStringLiteral("Это не сборочная единица и не ее чертеж"));
        return;
    }
    {
        // The hourglass until the end steps below.
        arrDocTypes = oHalvin ? oHalvin->DocTypeFromDB() : Table2D(SpecLists::DokuFieldCount, 1);
        ControlsEnabled(false);
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();

        // The window emptied.
        cmdAddItem->hide();
        if (lvOccu->ItemCount() > 0)
            lvOccu->ClearItems();
        GridEmptied(fgSpec[0], 2);
        fgSpec[0]->setVisible(cfgVariantSpec == u"0");
        FlexGrid* gridB = fgSpec[1];
        GridEmptied(gridB, 7);
        for (int c = 9; c <= 14; ++c)
            gridB->SetTextMatrix(0, c, QStringLiteral(" "));
        for (int r = 1; r <= 5; ++r)
            for (int c = 5; c <= 14; ++c)
                gridB->SetTextMatrix(r, c, QStringLiteral(" "));
        gridB->setVisible(cfgVariantSpec == u"1");
        for (PictureBox* pic : {picOccuModel, picOccuDraw, picTopAsse})
            ModelPictureShow(pic, QString());
        for (QLabel* label : {lblOccuMate, lblOccuMass, lblTopAsseConfig, lblTopAsseMass})
            label->clear();
        txtOccuDrawFileName->clear();
        txtTopAsseFileName->clear();

        // A tab per execution, the first one chosen.
        tsVars->ClearTabs();
        for (qsizetype k = 0; k < arrVar.RowCount(); ++k)
            tsVars->AddTab(arrVar(VarCode, k), k == 0 ? QStringLiteral("headsbor") : QStringLiteral("headsbordis"));
        const bool bSeveral = tsVars->TabCount() >= 2;
        cmdApply[2]->setEnabled(bSeveral);
        mnuOccuApplyIsp->setEnabled(bSeveral);
        show();
        QCoreApplication::processEvents();

        m_arrDoku = SpecLists::EmptyDoku();
        m_arrKomt = SpecLists::EmptyKomt();
        m_arrNote = SpecLists::EmptyNote();
        // The workbook of another product is not this one's.
        Spec::LastSpecBook() = {};
        if (oAttDoc && (cfgReadSpecOstrelDoc || cfgSpecByDrawing)) {
            oAttDoc->set_aOboz(Spec::LoadOboz(arrVar));
            const SpecOutputHost host{sbOccu, nullptr, nullptr, oTovrin};
            Spec::WorkWithSpec(*oAttDoc, m_sDirPj, m_sPj, arrVar, arrDocTypes, m_arrDoku, m_arrKomt, m_arrNote, host,
                               cfgExcelFontName);
        }

        // Without a workbook read the record holds no name, nor a designation
        // when no placement looked for one: the caption names the assembly as
        // loaded rather than lose its name.
        QString sOboz = oAttDoc ? oAttDoc->aOboz() : QString();
        QString sNaim = oAttDoc ? oAttDoc->aNaimForDB() : QString();
        if (sOboz.isEmpty())
            sOboz = Spec::LoadOboz(arrVar);
        if (sNaim.isEmpty())
            sNaim = QString(arrVar.Value(VarDescription, 0)).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        setWindowTitle(SpecCaption(arrVar.Value(VarProj, 0), sOboz, sNaim)
                       + (oTovrin ? oTovrin->SWVersion(QString()) : QString()));
        QCoreApplication::processEvents();

        ArraysFromDB();
        bCancel = false;
        cmdStop->show();
        sbOccu->Panel(QStringLiteral("rec"))->SetPicture(ilOccu.Picture(QStringLiteral("nothing")));
        mnMousePointer = 11;

        const clsFunc ownFunc;
        QElapsedTimer elapsed;
        elapsed.start();
        bool bRead = false;
        if (oTovrin) {
            // Repainting and laying out the bar at every record would cost
            // more than reading it.
            PacedProgress paced(sbOccu);
            bRead = oTovrin->SP_OccurrencesQuery(oFunc ? *oFunc : ownFunc, arrVar, msFfnAsseDoc, mnVarIndex,
                                                 cfgFindAsseDraw, cfgFindPartDraw, cfgTovrinBomTableHidden, paced.Bar(),
                                                 ExecutionHandOff());
        }
        // Let go once read: the pictures shown next open and close their
        // documents as any command does, leaving no listed model changed.
        listedModels.clear();
        // A hand-off not shown yet would choose a tab after the load.
        Timer2->stop();
        if (!bRead) {
            cmdAddItem->show();
        } else {
            sbOccu->SetPanelText(QStringLiteral("state"),
                                 QStringLiteral("Загрузка ")
                                     + Numbers::NumberText(Numbers::RoundHalfEven(elapsed.elapsed() / 1000.0, 1))
                                     + QStringLiteral(" с"));
            Commun::Pause(nLoadPauseMs);
            sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Обработка..."));
            QCoreApplication::processEvents();
            if (bCancel)
                LoadCancelled();
            else
                LoadCompleted();
        }
    }
    ControlsEnabled(true);
    mnMousePointer = 0;
    QApplication::beep();
}

void frmSpec::LoadCancelled()
{
    StatusPanel* rec = sbOccu->Panel(QStringLiteral("rec"));
    rec->SetText(QString());
    rec->ClearPicture();
    sbOccu->SetPanelText(QStringLiteral("state"), kStartState);
    bCancel = false;
    OccuArrayInit();
    arrVar = Spec::EmptyExecutions();
    cmdAddItem->show();
    cmdStop->hide();
    QApplication::beep();
    Commun::MsgPlain(QStringLiteral("Остановлено пользователем"));
}

void frmSpec::LoadCompleted()
{
    Spec::VirtualZagotRemarks();
    const clsOccu& top = OccuAt(arrOccu, 0);
    QString sDrawIsp;
    CommonMCAD::ObozIspFromModelName(top.DrawPath, sDrawIsp);
    Spec::FirstDokuRow(m_arrDoku, arrVar.Value(VarBase, 0), sDrawIsp, top.DrawSize, top.DrawPrim);
    Spec::FirstDokuRowType(m_arrDoku, arrDocTypes);
    cmdStop->hide();
    RecordProcessing();
    try {
        {
            // The reading chose the last execution's tab; the list and the
            // top assembly shown are the first execution's.
            const FlagGuard byLoad(mbTabByTimer);
            tsVars->SetSelectedItem(1);
        }
        FillingDocsForWiring(false);
        // The first record chosen while the grids fill compares the top
        // assembly's box with this load's assembly: one the reading showed
        // already stays and is not pictured again.
        TopAsseRemember(0);
        FillingSpecAndOccu(true, QString(), false, true, 0);
        TopAsseShow(0);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("LoadData: ") + Commun::ErrorReason(e), vbOKOnly, Commun::ProgramTitle());
    }
}

void frmSpec::ArraysFromDB()
{
    bool bConn = false;
    if (!oHalvin || !oHalvin->ConnIsExist(bConn))
        return;
    oHalvin->ExtractObozNaimFromDocus(arrSbor, QStringLiteral("Сборочные единицы"));
    oHalvin->ExtractObozNaimFromDocus(arrDeta, QStringLiteral("Детали"));
    const QString sPrch = QStringLiteral("PRCHS");
    const QString sPrchField = QStringLiteral("PRCH");
    const QString sMask = QStringLiteral("SP");
    oHalvin->StanPrchMateFromDB(sPrch, sPrchField, sMask, arrStan, arrStandards, true, QString());
    oHalvin->StanPrchMateFromDB(sPrch, sPrchField, sMask, arrPrch, arrStandards, false, QString());
    oHalvin->StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), sMask, arrMate, arrStandards, false,
                                QString());
    arrPrimaryUsed = oHalvin->PrimaryUsed();
    oHalvin->ConnEnd(bConn);
}

void frmSpec::RecordProcessing()
{
    Spec::RecordProcessing([this](const QString& sLine) { return Spec::SectByNaim(sLine, arrMate, arrPrch); },
                           cfgObozRecognition);
}

QString frmSpec::IncludeExclude(const QString& sNaim, bool bInclude)
{
    return Spec::IncludeExclude(sNaim, bInclude);
}
