// The find window's runs: the start buttons, the walk over the ticked
// drawings (search, replace or PDF), their states in the list and the
// status bar, the stop, the count label and the report.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/find/FindFolderList.h"
#include "app/find/FindReport.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/RecentList.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "ui/find/FindHistoryCombo.h"
#include "ui/find/frmFindSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

constexpr int kRunSilentOpen = 1;

// The count label as the search's caption sink: every text it gets runs
// the label's change handler.
class FindReportLabelSink : public StatusSink {
public:
    explicit FindReportLabelSink(frmFindSW* window) : m_window(window) {}
    void SetText(const QString& sText) override
    {
        m_window->lblReport->setText(sText);
        // QLabel has no signal for a changed text, so the handler is called by hand here and in
        // SetReportText; a bare setText on lblReport would leave the old colour.
        m_window->lblReport_Change();
    }

private:
    frmFindSW* m_window;
};

} // namespace

void frmFindSW::ConnectRun()
{
    for (int i = 0; i < int(cmdStart.size()); ++i)
        Events::Connect(cmdStart[i], &QPushButton::clicked, this, [this, i] { cmdStart_Click(i); });
    Events::Connect(cmdStopToPDF, &QPushButton::clicked, this, &frmFindSW::cmdStopToPDF_Click);
    Events::Connect(cmdExit, &QPushButton::clicked, this, &frmFindSW::cmdExit_Click);
}

void frmFindSW::SetReportText(const QString& sText)
{
    lblReport->setText(sText);
    lblReport_Change();
}

void frmFindSW::lblReport_Change()
{
    // Worked out anew with each text; a click on chkSelFoundText gets here too, through
    // CommonStep.
    SetForeColor(lblReport, Colors::Color(chkSelFoundText->isChecked() ? Colors::vbRed : Colors::vbWindowText));
}

// Runs the whole batch before it returns; the stop button shown here can be clicked meanwhile
// because the walk keeps processing events. Index 1 replaces, any other index searches. The
// histories get the texts as typed, while RunBatch trims its own copies.
void frmFindSW::cmdStart_Click(int index)
{
    SetReportText(QString());
    SetStatus(QString());
    cmdStopToPDF->show();
    // A history holds no empty entry.
    if (const QString sFind = cbFind[0]->currentText(); !sFind.isEmpty())
        CommunQuorelKelumTovrin::RecentListAdd(cbFind[0], sFind, true, QStringLiteral("FindFind"));
    if (const QString sReplace = cbFind[1]->currentText(); index == 1 && !sReplace.isEmpty())
        CommunQuorelKelumTovrin::RecentListAdd(cbFind[1], sReplace, true, QStringLiteral("FindReplace"));
    RunBatch(index == 1, chkToPdf->isChecked());
    cmdStopToPDF->hide();
}

// Leaves out cmdStart[0] and cmdStart[1], whose state depends on the texts and kinds: RunBatch
// disables them itself and FindReplaceEnabled decides them afterwards.
void frmFindSW::RunCommandsEnabled(bool bEnabled)
{
    for (QAction* command : {mnuViewUpdate, mnuProj, mnuFrame, mnuTitle, mnuSpec, mnuTT, mnuScale, mnuMisc, mnuPDF,
                             mnuCreateMCAD->menuAction()})
        command->setEnabled(bEnabled);
    cmdStart[2]->setEnabled(bEnabled);
}

// Walks the list from first to last, hands each ticked drawing to RunItem, then unlocks the window
// and reports. Texts and kinds are copied into members at the start and ViewReport reads those
// copies, so the report shows what was run. With bPdf set RunItem exports instead of searching,
// whatever bReplace says.
void frmFindSW::RunBatch(bool bReplace, bool bPdf)
{
    // While this is set the CAD event sinks return at once, so the drawings the run opens and
    // closes reload no tool window. Left set after the run, it would keep those windows from
    // following the user.
    bBusy = true;
    const int nStart = int(Commun::TimerSeconds());
    msFind = Text::Trim(cbFind[0]->currentText());
    msReplace = Text::Trim(cbFind[1]->currentText());
    ControlsEnabled(false);
    RunCommandsEnabled(false);
    cmdStart[0]->setEnabled(false);
    cmdStart[1]->setEnabled(false);
    QCoreApplication::processEvents();
    {
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        for (int k = 0; k < kFindKindCount; ++k)
            mbArrFindIn[k] = chkFindIn[k]->isChecked();
        marrFindReplace = {};
        mFailures.clear();
        mbRunning = true;

        if (lvFiles->ItemCount() > 0) {
            for (int i = 1; i <= lvFiles->ItemCount(); ++i)
                if (ListItem* item = lvFiles->Item(i); item->Checked()) {
                    item->SetSmallIcon(QStringLiteral("SLDDRW"));
                    // A tag left from an earlier run holds a PDF path, which ShowItemStatus would
                    // show in place of the drawing's own.
                    item->SetTag(QString());
                }
        } else {
            const std::optional<clsTovrin::ActiveDrawing> drawing =
                oTovrin ? oTovrin->IsDrawDoc(nullptr) : std::nullopt;
            if (drawing) {
                // For D:/work/a.slddrw the last slash is at 7, so the first 8 characters,
                // D:/work/, go into the folder box with the slash kept.
                const QString& ffn = drawing->ffnDrawDoc;
                // The folder box lists nothing while the run works.
                txtFolder->setText(ffn.left(ffn.lastIndexOf(u'/') + 1));
                ListItem* item = lvFiles->Add(ffn, Commun::FileNameOfPath(ffn), QStringLiteral("SLDDRW"));
                item->SetToolTipText(item->Text());
                item->SetChecked(true);
            }
        }
        lvFiles->SetSelectedItem(lvFiles->Item(1));
        lvFiles->EnsureVisible(lvFiles->Item(1));

        // Counted once, so the total in the counters stays put when ticks change during the run,
        // though the walk follows the new ticks.
        const int nChecked = CheckedFilesCount();
        SetReportText(QStringLiteral("0"));
        lblPrintCount->setText(FindFolder::CounterText(0, nChecked));
        lblPdfCount->setText(FindFolder::CounterText(0, nChecked));
        QCoreApplication::processEvents();

        int nPdfCount = 0;
        // A tick changed meanwhile counts for the drawings still to come.
        for (int i = 1; i <= lvFiles->ItemCount(); ++i) {
            ListItem* item = lvFiles->Item(i);
            if (item->Checked() && !RunItem(item, bReplace, bPdf, nChecked, nPdfCount))
                break;
        }

        lvFiles->SetSelectedItem(lvFiles->Item(1));
        lvFiles->EnsureVisible(lvFiles->Item(1));
        ShowItemStatus(nullptr);
    }
    const QString sFindTime = Commun::ElapsedTimeText(nStart);
    SetReportText(FindReport::CountLabel(marrFindReplace, bReplace));
    SetStatus(QStringLiteral("Выполнялось — ") + sFindTime);
    // Has to precede the close() below: with mbRunning still set closeEvent would ignore that
    // close as well.
    mbRunning = false;
    bBusy = false;
    ControlsEnabled(true);
    RunCommandsEnabled(true);
    FindReplaceEnabled();

    if (m_bEndAfterRun) {
        // Closed during the run: the report is offered, then the program ends.
        ViewReport(sFindTime);
        mbStop = false;
        if (QWidget* end = Forms::Find(QStringLiteral("frmEnd")))
            Forms::Unload(end);
        else
            close();
        return;
    }
    if (chkShowReport->isChecked()) {
        ViewReport(sFindTime);
    } else if (mbStop || !mFailures.isEmpty()) {
        // Drawings left as they were are told even without the report.
        QStringList lines;
        if (mbStop)
            lines << QStringLiteral("Прервано пользователем.");
        if (mbStop && !mFailures.isEmpty())
            lines << QString();
        lines << FindReport::FailureLines(mFailures);
        Commun::MsgWarn(lines.join(kCrLf));
    }
    // RunBatch does not clear the flag at its start, so one left set would end the next run after
    // the first drawing it opens.
    mbStop = false;
}

// True goes on with the next drawing, false ends the walk. A drawing that fails to open or to be
// saved is noted in mFailures and still gives true. The body is one lambda handed to
// RunWindowCommand, so its returns leave the work on this drawing, not the batch.
bool frmFindSW::RunItem(ListItem* item, bool bReplace, bool bPdf, int nChecked, int& nPdfCount)
{
    // The drawing opened for the item is the one searched, exported, saved
    // and closed, whatever is made active meanwhile.
    return RunWindowCommand(oTovrin, [&] {
        lvFiles->SetSelectedItem(item);
        lvFiles->EnsureVisible(item);
        const QString ffn = item->Key();
        QCoreApplication::processEvents();
        item->SetSmallIcon(QStringLiteral("OpenDraw"));
        ShowItemStatus(item);
        // Filled by DrawDocIsOpen and read at the end: when it is false the drawing is neither
        // saved nor closed here, and what was replaced stays in the open document.
        bool bWasClosed = false;
        bool bOpen = false;
        QString sError;
        // An exception while opening becomes an ordinary failure with its reason; let through, it
        // would break off the batch before the window is unlocked.
        try {
            bOpen = oTovrin && oTovrin->DrawDocIsOpen(ffn, bWasClosed, kRunSilentOpen, &sError);
        } catch (const std::exception& e) {
            bOpen = false;
            sError = Commun::ErrorReason(e);
        }
        if (!bOpen) {
            // The middle value tells the failures apart: false for a drawing that did not open,
            // true below for one that could not be saved.
            mFailures.append({ffn, false, sError});
            item->SetSmallIcon(QStringLiteral("SLDDRW"));
            ShowItemStatus(item);
            return true;
        }

        // The counts add up over the batch, so this copy serves twice: to see whether this drawing
        // added replacements, and to take them back if saving fails. With 4 before and 7 after,
        // bReplaced is true and a failed save returns the count to 4.
        const FindKindNumbers replacedBefore = marrFindReplace[1];
        bool bReplaced = false;
        if (bPdf) {
            item->SetSmallIcon(QStringLiteral("MakePdf"));
            ShowItemStatus(item);
            QString ffnPDF;
            // oTovrin needs no test here, since bOpen is true only when it is set. The export
            // leaves marrFindReplace alone, so bReplaced stays false and closing saves nothing.
            if (oTovrin->CreatePDF(arrPathUser[0], arrPathDefault[0], ffnPDF, chkOpenPDF->isChecked(), arrCreateMCAD,
                                   nullptr, nullptr, cfgAddSheetsSizesToPDF)) {
                item->SetSmallIcon(QStringLiteral("MakedPDF"));
                item->SetTag(ffnPDF);
                ++nPdfCount;
                lblPdfCount->setText(FindFolder::CounterText(nPdfCount, nChecked));
            } else {
                item->SetSmallIcon(QStringLiteral("SLDDRW"));
            }
            ShowItemStatus(item);
        } else {
            item->SetSmallIcon(QStringLiteral("SLDDRW"));
            const std::optional<clsTovrin::ActiveDrawing> drawing = oTovrin->IsDrawDoc(nullptr);
            if (drawing) {
                int nOption = -1;
                for (int i = 0; i < int(optSheets.size()) && nOption < 0; ++i)
                    if (optSheets[i]->isChecked())
                        nOption = i;
                QList<bool> listed;
                bool bListValid = false;
                if (nOption == FindChoice::kListedSheets) {
                    // Has to come before the colour is read: it paints txtSheets, and red is how
                    // the next line learns that the list is bad.
                    listed = SheetNumbersTextColor();
                    bListValid = ForeColor(txtSheets) != Colors::Color(Colors::vbRed);
                }
                const FindReport::SheetScope scope = FindReport::Scope(
                    nOption, drawing->nSheetsCount, nOption < 0 ? QString() : optSheets[nOption]->text(),
                    lblAll->text(), lblCurr->text(), listed, bListValid);
                // A scope without a place keeps the msPlace set before, and the report shows that
                // one.
                if (scope.sPlace)
                    msPlace = *scope.sPlace;
                if (FormWidth() == kLargeWidth)
                    SetStatus(item->Text() + QStringLiteral("... "));
                QList<int> points;
                FindReportLabelSink label(this);
                oTovrin->FT_FindReplaceText({.bReplace = bReplace,
                                             .sFind = msFind,
                                             .sReplace = msReplace,
                                             .nCompareMetod = chkLetterCase->isChecked() ? 0 : 1,
                                             .bWholeWord = chkWholeWord->isChecked(),
                                             .bArrSheets = scope.sheets,
                                             .bArrFindIn = mbArrFindIn,
                                             .bSelectFounded = chkSelFoundText->isChecked(),
                                             .sArrDelim = {QString()}},
                                            marrFindReplace, points, sbStatus->Panel(1), &label);
                bReplaced = marrFindReplace[1] != replacedBefore;
            }
        }
        // Lets a waiting click on the stop button reach its handler before mbStop is tested.
        QCoreApplication::processEvents();
        // Stopped: the drawing just worked on stays as it is, open.
        if (mbStop)
            return false;
        if (bWasClosed) {
            // In a PDF run the icon stays as the export left it, so the list goes on showing which
            // drawings got their PDF.
            if (!bPdf)
                item->SetSmallIcon(QStringLiteral("CloseDraw"));
            // What was replaced is kept. A drawing that cannot be saved is
            // closed without it: its file, and the counts, are as before.
            if (bReplaced && !oTovrin->SaveActiveDocInPlace(&sError)) {
                marrFindReplace[1] = replacedBefore;
                mFailures.append({ffn, true, sError});
            }
            oTovrin->CloseActiveDoc();
            if (!bPdf)
                item->SetSmallIcon(QStringLiteral("SLDDRW"));
        }
        return true;
    });
}

void frmFindSW::ShowItemStatus(ListItem* item)
{
    StatusPanel* panel = sbStatus->Panel(1);
    if (!item) {
        panel->SetText(QString());
        panel->ClearPicture();
        return;
    }
    // The tag is empty until a PDF is made; from then on its path is shown instead of the
    // drawing's.
    panel->SetText(item->Tag().isEmpty() ? item->Key() : item->Tag());
    panel->SetPicture(imlFiles.Picture(item->SmallIcon()));
    QCoreApplication::processEvents();
}

// After a stop it asks first, and No leaves without a report; mbStop is cleared before the
// question, whatever the answer.
void frmFindSW::ViewReport(const QString& sFindTime)
{
    if (mbStop) {
        mbStop = false;
        if (MsgBox(QStringLiteral("Прервано пользователем.") + kCrLf + kCrLf + QStringLiteral("Показать отчет?"),
                   vbExclamation + vbYesNo, Commun::ProgramTitle())
            == vbNo)
            return;
    }
    FindReport::Report report;
    report.sFind = msFind;
    report.sReplace = msReplace;
    report.sPlace = msPlace;
    // The captions on screen are rewritten by optSheets_Click, so the names come from the Tag
    // property, set once in CreateChoices.
    for (int k = 0; k < kFindKindCount; ++k)
        report.tags[k] = chkFindIn[k]->property("Tag").toString();
    report.findIn = mbArrFindIn;
    report.counts = marrFindReplace;
    report.sTime = sFindTime;
    report.failures = mFailures;
    MsgBox(FindReport::ReportText(report), vbOKOnly, QStringLiteral("Найдено и заменено"));
}

void frmFindSW::cmdStopToPDF_Click()
{
    // Interrupts nothing by itself: RunItem looks at the flag after its work on an opened drawing,
    // so that work is finished first.
    mbStop = true;
}

void frmFindSW::cmdExit_Click()
{
    SetReportText(QString());
    SetStatus(QString());
    Forms::Unload(this);
}

void frmFindSW::closeEvent(QCloseEvent* event)
{
    if (mbRunning) {
        // The run is under way on this window: it stops after the drawing
        // it works on, and ends the program then.
        mbStop = true;
        m_bEndAfterRun = true;
        // RunBatch is still on the stack and goes on using the window's controls, so the window
        // has to outlive it.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
