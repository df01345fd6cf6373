// The frame window's sheet commands: insert a format, add a sheet with one,
// delete a sheet; each works on the drawing active when it starts and saves
// it when it changed it and the user asked to.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "ui/frames/frmFrame.h"
#include "ui/widgets/StatusBar.h"

// What a sheet command takes from the window while it works: the three
// commands (the events it lets run could start another on a half-changed
// drawing), the exit (Esc, or Enter once the focus has moved on to it,
// would unload the window under the command) and the pointer; all given
// back, and the status panel cleared, on every way out. The window itself
// stays as it is: a change of its place among the others would make the
// system's window anew, placed afresh.
class FrameCommandGuard {
public:
    explicit FrameCommandGuard(frmFrame& frame) : m_frame(frame)
    {
        m_frame.CommandsEnabled(false);
        ExitEnabled(false);
    }
    ~FrameCommandGuard()
    {
        m_frame.sbStatus->Panel(1)->SetText(QString());
        ExitEnabled(true);
        m_frame.CommandsEnabled(true);
    }
    FrameCommandGuard(const FrameCommandGuard&) = delete;
    FrameCommandGuard& operator=(const FrameCommandGuard&) = delete;

private:
    void ExitEnabled(bool bEnabled)
    {
        m_frame.cmdExit->setEnabled(bEnabled);
        m_frame.mnuFileExit->setEnabled(bEnabled);
    }

    frmFrame& m_frame;
    Commun::BusyCursor m_cursor;
};

namespace {

// The active document as the sheet commands see it.
struct FrameActiveDrawing {
    bool bDrawing = false;
    int nSheets = 0;
    QString sActiveSheet;
    QString sTitle;
};

FrameActiveDrawing ActiveDrawingOf(clsTovrin& tovrin)
{
    FrameActiveDrawing drawing;
    if (const std::optional<clsTovrin::ActiveDrawing> active = tovrin.IsDrawDoc(nullptr)) {
        drawing.bDrawing = true;
        drawing.nSheets = active->nSheetsCount;
        drawing.sActiveSheet = active->sActiveSheetName;
        if (const std::optional<clsTovrin::DocIdentity> identity = tovrin.ActiveDocIdentity())
            drawing.sTitle = identity->sTitle;
    }
    return drawing;
}

// The base name of the active sheet's template; "" for none.
QString ActiveSheetTemplate(clsTovrin& tovrin)
{
    const std::optional<clsTovrin::SheetFormat> format = tovrin.FR_FormatIsExist(nullptr);
    return format ? format->sTemplateName : QString();
}

} // namespace

void frmFrame::CommandsEnabled(bool bEnabled)
{
    for (QPushButton* button : {cmdInsert, cmdAdd, cmdDel})
        button->setEnabled(bEnabled);
    for (QAction* item : {mnuFileInsert, mnuFileAdd, mnuFileDelete})
        item->setEnabled(bEnabled);
}

void frmFrame::InsertFormat(const QString& sFrName, int nComboBoxIndex, bool bSheetAdd)
{
    clsAttDoc oNoRecord;
    clsAttDoc& oAD = oAttDoc ? *oAttDoc : oNoRecord;
    oTovrin->FR_FormatIsInsert(oAD, sFrName, nComboBoxIndex, bSheetAdd, cfgFormatsFolder, sbStatus->Panel(1));
}

void frmFrame::SaveStep()
{
    if (!chkSaveFile->isChecked())
        return;
    chkSaveFile->setText(QStringLiteral("С О Х Р А Н Е Н И Е"));
    QCoreApplication::processEvents();
    QString fn;
    if (oTovrin->CommandDocOpen(QStringLiteral("Чертеж не сохранен.")))
        oTovrin->SaveActiveDoc(nullptr, fn);
    chkSaveFile->setText(chkSaveFile->property("Tag").toString());
}

void frmFrame::ShowActiveSheet()
{
    Form_Activate();
    activateWindow();
}

void frmFrame::cmdInsert_Click()
{
    if (!oTovrin)
        return;
    const bool bRan = RunWindowCommand(oTovrin, [&] {
        const FrameCommandGuard guard(*this);
        QCoreApplication::processEvents();
        if (!oTovrin->CommandDocOpen(QStringLiteral("Формат не вставлен.")))
            return;
        QString sName = FormatName();
        if (ActiveDrawingOf(*oTovrin).bDrawing) {
            if (chkUpdateAllFormats->isChecked())
                sName.clear();
            InsertFormat(sName, -1, false);
            // Saved only when the sheet took the format.
            if (sName.isEmpty() || ActiveSheetTemplate(*oTovrin).compare(sName, Qt::CaseInsensitive) == 0)
                SaveStep();
        } else if (oTovrin->AddDrawDoc(sbStatus->Panel(1))) {
            InsertFormat(sName, -1, false);
        }
    });
    if (bRan)
        ShowActiveSheet();
}

void frmFrame::cmdAdd_Click()
{
    if (!oTovrin)
        return;
    const bool bRan = RunWindowCommand(oTovrin, [&] {
        const FrameCommandGuard guard(*this);
        QCoreApplication::processEvents();
        if (!oTovrin->CommandDocOpen(QStringLiteral("Лист не добавлен.")))
            return;
        const QString sName = FormatName();
        const FrameActiveDrawing before = ActiveDrawingOf(*oTovrin);
        InsertFormat(sName, 0, true);
        // Saved only when a sheet was added.
        if (before.bDrawing && ActiveDrawingOf(*oTovrin).nSheets > before.nSheets)
            SaveStep();
    });
    if (bRan)
        ShowActiveSheet();
}

void frmFrame::cmdDel_Click()
{
    if (!oTovrin)
        return;
    // The sheet and the drawing asked about are the ones deleted from,
    // whatever is made active while the question waits.
    const bool bRan = RunWindowCommand(oTovrin, [&] {
        const FrameActiveDrawing drawing = ActiveDrawingOf(*oTovrin);
        if (!drawing.bDrawing)
            return;
        if (drawing.nSheets == 1) {
            Commun::MsgWarn(QStringLiteral("Единственный лист не может быть удален"), vbOKOnly);
            return;
        }
        if (MsgBox(QStringLiteral("Вы действительно хотите удалить выбранный лист?") + kCrLf + kCrLf
                       + QStringLiteral("Лист «") + drawing.sActiveSheet + QStringLiteral("» чертежа «")
                       + drawing.sTitle + u'»',
                   vbYesNo + vbExclamation + vbDefaultButton1, Commun::ProgramTitle())
            != vbYes)
            return;
        if (!oTovrin->CommandDocOpen(QStringLiteral("Лист не удален.")))
            return;
        const FrameCommandGuard guard(*this);
        Commun::StatusText(sbStatus->Panel(1), QStringLiteral("Удаление листа..."));
        if (oTovrin->FR_SheetIsDelete(drawing.sActiveSheet, drawing.nSheets, sbStatus->Panel(1)))
            SaveStep();
        else
            Commun::MsgWarn(QStringLiteral("Не могу удалить выбранный лист"), vbOKOnly);
    });
    if (bRan)
        ShowActiveSheet();
}
