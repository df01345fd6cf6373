#pragma once
#include <functional>
#include <memory>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DrawingDoc.h"

class QObject;

// The program follows what the user does in the CAD application. Every
// handler returns 0 at once while bBusy is set, so that the documents the
// program itself opens, closes and activates make no window reload; while
// a command holds its document (CommandDoc), it waits for the command's end.

// The application's sink: when another drawing becomes active, or a change
// was refused and its document read anew, the first visible tool window, in
// load order, reloads.
class clsEventSW {
public:
    clsEventSW() = default;
    ~clsEventSW();
    clsEventSW(const clsEventSW&) = delete;
    clsEventSW& operator=(const clsEventSW&) = delete;

    const std::shared_ptr<cadhost::Application>& swApp() const { return m_swApp; }
    // Hooks the application's events (those of the one before are let go).
    void SetSwApp(const std::shared_ptr<cadhost::Application>& app);
    int swApp_ActiveDocChangeNotify();

private:
    std::shared_ptr<cadhost::Application> m_swApp;
    int m_connection = 0;
    int m_refusedConnection = 0;
    bool m_bDue = false; // a reload waits for the running command
};

// The sink of the drawing whose selection the miscellaneous-tools window follows.
class clsEventDrawSW {
public:
    clsEventDrawSW() = default;
    ~clsEventDrawSW();
    clsEventDrawSW(const clsEventDrawSW&) = delete;
    clsEventDrawSW& operator=(const clsEventDrawSW&) = delete;

    // Hooks the document when it is a drawing; anything else unhooks.
    void Init(const cadhost::ModelDocPtr& DocIn);
    const std::shared_ptr<cadhost::DrawingDoc>& oDoc() const { return m_oDoc; }
    int oDoc_UserSelectionPostNotify();

private:
    std::shared_ptr<cadhost::DrawingDoc> m_oDoc;
    int m_connection = 0;
    bool m_bDue = false;
};

// The sink of the assembly whose selection the miscellaneous-tools window follows.
class clsEventAsseSW {
public:
    clsEventAsseSW() = default;
    ~clsEventAsseSW();
    clsEventAsseSW(const clsEventAsseSW&) = delete;
    clsEventAsseSW& operator=(const clsEventAsseSW&) = delete;

    // Hooks the assembly; nullptr unhooks.
    void Init(const std::shared_ptr<cadhost::AssemblyDoc>& DocIn);
    const std::shared_ptr<cadhost::AssemblyDoc>& oDoc() const { return m_oDoc; }
    int oDoc_NewSelectionNotify();

private:
    std::shared_ptr<cadhost::AssemblyDoc> m_oDoc;
    int m_connection = 0;
    bool m_bDue = false;
};

// A window is not read again under a running command: while one holds its
// document (CommandDoc), `read` waits and runs once after it, however often
// it was asked for meanwhile (bDue: it waits already), and only while
// `owner`, when given, lives. False when no command runs: read now.
bool WaitsForTheCommand(bool& bDue, std::function<void()> read, QObject* owner = nullptr);
// A window's own reading of the active document: now, or after the
// running command.
void ReadWhenNoCommand(bool& bDue, const std::function<void()>& read, QObject* owner);

inline clsEventSW oEventSW;
inline clsEventDrawSW oEventDrawSW;
inline clsEventAsseSW oEventAsseSW;
