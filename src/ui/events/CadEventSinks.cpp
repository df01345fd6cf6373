#include "ui/events/CadEventSinks.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "cad/clsTovrin.h"
#include "ui/events/CadToolWindows.h"
#include "ui/widgets/ControlEvents.h"

namespace {

// Lets go of the event of the source held and hooks the next one's (none:
// unhooked). The handler runs window code trapped, as a window's own
// handlers do: an error it raises is told there and neither unwinds through
// Qt's frames (a change seen in the instance file) nor ends half way the
// command whose change of the document raised the event.
template <class Source>
void Hook(std::shared_ptr<Source>& held, int& connection, std::shared_ptr<Source> next,
          cadhost::CadEvent<> Source::*event, cadhost::CadEvent<>::Handler handler)
{
    if (held)
        ((*held).*event).Disconnect(connection);
    held = std::move(next);
    if (held)
        connection = ((*held).*event).Connect([handler = std::move(handler)] {
            int nResult = 0;
            Events::Trapped([&] { nResult = handler(); });
            return nResult;
        });
}

// The tool window of that name when it is loaded and seen as one.
MiscToolWindow* LoadedMiscWindow()
{
    return dynamic_cast<MiscToolWindow*>(Forms::Find(QStringLiteral("frmMiscSW")));
}

// Reloads the first visible tool window in load order; the others are
// passed over.
void ReloadFirstToolWindow(const cadhost::ModelDocPtr& oActive)
{
    for (QWidget* form : Forms::Loaded()) {
        const QString sName = form->objectName();
        const bool bTool = sName == QLatin1String("frmTitle1") || sName == QLatin1String("frmFrame")
                           || sName == QLatin1String("frmScaleSW") || sName == QLatin1String("frmMiscSW");
        if (!bTool || !form->isVisible())
            continue;
        if (auto* misc = dynamic_cast<MiscToolWindow*>(form)) {
            const QString sTab = misc->SelectedTabKey();
            if (sTab == QLatin1String("draw"))
                oEventDrawSW.Init(oActive);
            else if (sTab == QLatin1String("cont"))
                misc->UpdateContainers(false);
            misc->Form_Activate();
        } else if (auto* window = dynamic_cast<CadToolWindow*>(form)) {
            window->Form_Load();
            if (sName != QLatin1String("frmScaleSW"))
                window->Form_Activate();
        }
        return;
    }
}

} // namespace

bool WaitsForTheCommand(bool& bDue, std::function<void()> read, QObject* owner)
{
    if (!oTovrin || !oTovrin->CommandRunning())
        return false;
    if (!std::exchange(bDue, true))
        oTovrin->AfterCommands(
            [&bDue, read = std::move(read), owner = QPointer<QObject>(owner), bOwned = owner != nullptr] {
                if (bOwned && !owner)
                    return;
                bDue = false;
                Events::Trapped([&] { read(); });
            });
    return true;
}

void ReadWhenNoCommand(bool& bDue, const std::function<void()>& read, QObject* owner)
{
    if (!WaitsForTheCommand(bDue, read, owner))
        read();
}

// --- the application

clsEventSW::~clsEventSW()
{
    SetSwApp(nullptr);
}

void clsEventSW::SetSwApp(const std::shared_ptr<cadhost::Application>& app)
{
    m_bDue = false;
    if (m_swApp)
        m_swApp->ChangeRefusedNotify.Disconnect(m_refusedConnection);
    Hook(m_swApp, m_connection, app, &cadhost::Application::ActiveDocChangeNotify,
         [this] { return swApp_ActiveDocChangeNotify(); });
    // A refused change leaves the document read anew: the window shows it
    // as it now is, not as the change would have left it.
    if (m_swApp)
        m_refusedConnection = m_swApp->ChangeRefusedNotify.Connect([this](const QString&) {
            Events::Trapped([&] { swApp_ActiveDocChangeNotify(); });
            return 0;
        });
}

int clsEventSW::swApp_ActiveDocChangeNotify()
{
    if (bBusy || !m_swApp || WaitsForTheCommand(m_bDue, [this] { swApp_ActiveDocChangeNotify(); }))
        return 0;
    const cadhost::ModelDocPtr oActive = m_swApp->ActiveDoc();
    if (!oActive || oActive->GetType() != cadhost::DocDrawing)
        return 0;
    ReloadFirstToolWindow(oActive);
    return 0;
}

// --- the drawing

clsEventDrawSW::~clsEventDrawSW()
{
    Init(nullptr);
}

void clsEventDrawSW::Init(const cadhost::ModelDocPtr& DocIn)
{
    m_bDue = false;
    Hook(m_oDoc, m_connection, std::dynamic_pointer_cast<cadhost::DrawingDoc>(DocIn),
         &cadhost::DrawingDoc::UserSelectionPostNotify, [this] { return oDoc_UserSelectionPostNotify(); });
}

int clsEventDrawSW::oDoc_UserSelectionPostNotify()
{
    if (bBusy || WaitsForTheCommand(m_bDue, [this] { oDoc_UserSelectionPostNotify(); }))
        return 0;
    if (MiscToolWindow* misc = LoadedMiscWindow(); misc && misc->MiscIsLoaded())
        misc->cmdItemBOMPartNumber_Click();
    return 0;
}

// --- the assembly

clsEventAsseSW::~clsEventAsseSW()
{
    Init(nullptr);
}

void clsEventAsseSW::Init(const std::shared_ptr<cadhost::AssemblyDoc>& DocIn)
{
    m_bDue = false;
    Hook(m_oDoc, m_connection, DocIn, &cadhost::AssemblyDoc::NewSelectionNotify,
         [this] { return oDoc_NewSelectionNotify(); });
}

int clsEventAsseSW::oDoc_NewSelectionNotify()
{
    if (bBusy || WaitsForTheCommand(m_bDue, [this] { oDoc_NewSelectionNotify(); }))
        return 0;
    if (MiscToolWindow* misc = LoadedMiscWindow();
        misc && misc->MiscIsLoaded() && misc->SelectedTabKey() == QLatin1String("asse"))
        misc->cmdVirtCompData_Click();
    return 0;
}
