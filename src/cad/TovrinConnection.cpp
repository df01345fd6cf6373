/*
 * Attaches to the running SOLIDWORKS and keeps the connection in m_swApp, which the other methods
 * use. A successful attach also reads the version into dSWVersion, and the command-in-progress
 * switch depends on that number. The rest locks, unlocks and redraws the application window and
 * shows error messages with the version text appended.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "cad/SheetFormatNames.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/InstanceFile.h"

using namespace cad;

clsTovrin::clsTovrin() : sBuffer(512, QLatin1Char(' '))
{
    CommonMCAD::FormatsTableInit();
}

bool clsTovrin::IsSWOpen(bool bCreateObject, StatusSink* pnStatus)
{
    Q_UNUSED(bCreateObject); // the program never starts the CAD application
    StatusText(pnStatus, QStringLiteral("Подключение к SolidWorks ..."));
    bool result = false;
    // The application attached so far stays alive while attaching again,
    // so that a running one comes back with its documents as they are.
    SwApplication attached;
    QString sReason;
    try {
        attached = cadhost::Application::Attach();
    } catch (const std::exception& e) {
        sReason = kTwoLines + Commun::ErrorReason(e);
    }
    // The member is replaced on failure too, so after an unsuccessful attempt it is null and no
    // stale connection is used.
    m_swApp = attached;
    if (m_swApp) {
        result = true;
        // Called for its side effect of setting dSWVersion; the text is dropped.
        SWVersion(kTwoLines);
    } else if (sReason.isEmpty()) {
        // An instance file there but unreadable is told as such, not as no
        // application running.
        if (const QString sProblem = cadhost::InstanceFileProblem(cadhost::DefaultInstancePath()); !sProblem.isEmpty())
            sReason = kTwoLines + sProblem;
    }
    if (!result)
        Commun::MsgWarn(QStringLiteral("Не удалось подключиться к SOLIDWORKS") + sReason + SWVersion(kTwoLines),
                        vbOKOnly);
    StatusText(pnStatus, QString());
    return result;
}

// Attaches anew on each call, so a failure shows the warning each time and the caller gets null.
SwApplication clsTovrin::swApp()
{
    return IsSWOpen(false, nullptr) ? m_swApp : nullptr;
}

QString clsTovrin::SWVersion(const QString& sNewline)
{
    if (!m_swApp)
        return {};
    // Called from error messages: a failure here leaves the version out.
    try {
        const QString revision = m_swApp->RevisionNumber();
        dSWVersion = Numbers::LeadingNumber(revision);
        QString text = QStringLiteral("SOLIDWORKS Revision Number ") + revision;
        // The limit picks the wording: a version of 19.5 or more shows the base build, a lower one
        // the plain revision number.
        if (dSWVersion >= 19.5) {
            QString base, current, hotFixes;
            m_swApp->GetBuildNumbers(base, current, hotFixes);
            text = QStringLiteral("   Версия SOLIDWORKS: ") + base;
        }
        return sNewline + text;
    } catch (const std::exception&) {
        return {};
    }
}

void clsTovrin::SetCommandInProgress(bool bValue, bool& bOld)
{
    // bOld is left untouched on this return, so the caller has to initialise it.
    if (dSWVersion < 14.2 || !m_swApp)
        return;
    // The old state must be read before the new one is set, or there would be nothing to restore.
    Step([&] { bOld = m_swApp->GetCommandInProgress(); });
    Step([&] { m_swApp->SetCommandInProgress(bValue); });
    if (!bValue) {
        DoEvents();
        // Events handled just above may have raised the flag again, so it is cleared a second
        // time.
        Step([&] { m_swApp->SetCommandInProgress(false); });
    }
}

void clsTovrin::WindowSWLock()
{
    try {
        cadhost::Frame* frame = Need(Need(m_swApp)->GetFrame());
        if (frame->GetHWnd() != 0)
            frame->LockRedraw();
        DoEvents();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("WindowSWLock"), Commun::ErrorReason(e));
    }
}

void clsTovrin::WindowSWUnlock()
{
    Step([&] { Need(Need(m_swApp)->GetFrame())->UnlockRedraw(); });
    DoEvents();
}

void clsTovrin::RedrawDoc(SwModelDoc& oDoc, bool bUnlock)
{
    // The parameter is a reference: a null document is replaced by the active one, and the caller
    // keeps that.
    if (!oDoc)
        Step([&] { oDoc = ActiveDoc(); });
    // Unlocking comes before the document test, so the window is released even when there is
    // nothing to redraw.
    if (bUnlock)
        WindowSWUnlock();
    if (!oDoc)
        return;
    Step([&] { oDoc->ClearSelection(); });
    Step([&] { oDoc->GraphicsRedraw(); });
    Step([&] { oDoc->ForceRebuild(); });
}

void clsTovrin::ErrorMessage(const QString& sProcName, const QString& sDescription)
{
    Commun::MsgWarn(sProcName + QStringLiteral(":") + kTwoLines + sDescription + SWVersion(kTwoLines), vbOKOnly);
}
