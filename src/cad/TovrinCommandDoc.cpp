#include <QFileInfo>
#include <QTimer>

#include "app/Commun.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

CommandDoc::CommandDoc(clsTovrin* tovrin) : m_tovrin(tovrin)
{
    if (!m_tovrin || m_tovrin->m_nCommands++ > 0)
        return;
    m_tovrin->m_bCommandDocGoneTold = false;
    m_tovrin->CommandTakes(nullptr);
    if (!m_tovrin->m_swApp)
        return;
    // The drawing shown as the user starts the command is its own, whatever
    // becomes active while it waits for its turn.
    Step([&] { m_tovrin->CommandTakes(m_tovrin->m_swApp->ActiveDoc()); });
    if (!m_tovrin->TakeCommandTurn())
        m_tovrin->CommandTakes(nullptr);
}

CommandDoc::~CommandDoc()
{
    if (!m_tovrin || --m_tovrin->m_nCommands > 0)
        return;
    // What the command changed goes over before another process's turn.
    if (m_tovrin->m_commandTurn && m_tovrin->m_swApp)
        Step([&] { m_tovrin->m_swApp->WriteBack(); });
    m_tovrin->m_commandTurn.reset();
    m_tovrin->m_bCommandTurnRefused = false;
    m_tovrin->m_bCommandDocTaken = false;
    m_tovrin->m_commandDoc = nullptr;
    m_tovrin->m_sCommandDocTitle.clear();
    m_tovrin->m_sCommandDocKey.clear();
    const QList<std::function<void()>> waiting = std::exchange(m_tovrin->m_afterCommands, {});
    if (waiting.isEmpty())
        return;
    if (!m_tovrin->m_afterCommandsQueue)
        m_tovrin->m_afterCommandsQueue = std::make_unique<QObject>();
    // From the event loop, so that the command's handler ends first; another
    // command running by then makes them wait again.
    for (const std::function<void()>& then : waiting)
        QTimer::singleShot(0, m_tovrin->m_afterCommandsQueue.get(),
                           [tovrin = m_tovrin, then] { tovrin->AfterCommands(then); });
}

bool clsTovrin::TakeCommandTurn()
{
    const QString sInstance = m_swApp->InstancePath();
    // A stopped instance is no one's turn: the command finds it gone.
    if (!QFileInfo(sInstance).isFile())
        return true;
    m_commandTurn.emplace(sInstance);
    if (!m_commandTurn->Locked()) {
        m_bCommandTurnRefused = true;
        if (m_commandTurn->Result() != cadhost::InstanceLock::Outcome::GivenUp)
            Commun::MsgWarn(m_commandTurn->Refusal() + QStringLiteral(".\nКоманда не выполнена."));
        m_commandTurn.reset();
        return false;
    }
    // The command works on the documents as they are now.
    Step([&] {
        m_swApp->WriteBack();
        m_swApp->Sync();
    });
    return true;
}

void clsTovrin::CommandTakes(const SwModelDoc& oDoc)
{
    if (m_nCommands == 0)
        return;
    m_commandDoc = oDoc;
    m_sCommandDocTitle.clear();
    m_sCommandDocKey.clear();
    if (oDoc)
        Step([&] {
            m_sCommandDocTitle = oDoc->GetTitle();
            m_sCommandDocKey = cadhost::InstanceKeyOf(*oDoc);
        });
    m_bCommandDocTaken = m_swApp != nullptr;
}

SwModelDoc clsTovrin::ActiveDoc()
{
    const SwApplication& app = Need(m_swApp);
    if (m_nCommands == 0)
        return app->ActiveDoc();
    if (!m_bCommandDocTaken)
        CommandTakes(app->ActiveDoc());
    // A document closed, or listed no more, is gone for the command; one
    // read anew (changed by another process) is the same document.
    bool bListed = false;
    if (m_commandDoc)
        Step([&] {
            const QList<cadhost::ModelDocPtr> docs = app->GetDocuments();
            bListed = !m_commandDoc->IsClosed() && docs.contains(m_commandDoc);
            for (qsizetype i = 0; !bListed && i < docs.size(); ++i)
                if (cadhost::InstanceKeyOf(*docs.at(i)) == m_sCommandDocKey) {
                    m_commandDoc = docs.at(i);
                    bListed = true;
                }
            // A save under another name renames it.
            if (bListed) {
                m_sCommandDocTitle = m_commandDoc->GetTitle();
                m_sCommandDocKey = cadhost::InstanceKeyOf(*m_commandDoc);
            }
        });
    return bListed ? m_commandDoc : nullptr;
}

bool clsTovrin::CommandDocOpen(const QString& sUndone)
{
    if (m_bCommandTurnRefused)
        return false;
    if (m_nCommands == 0 || !m_commandDoc || !m_swApp || ActiveDoc())
        return true;
    if (!std::exchange(m_bCommandDocGoneTold, true))
        Commun::MsgWarn(QStringLiteral("Документ «") + m_sCommandDocTitle + QStringLiteral("» закрыт.\n") + sUndone);
    return false;
}

bool clsTovrin::CommandChangesHanded(const QString& sUndone)
{
    QString sWhy;
    if (!m_swApp || m_swApp->WriteBack(&sWhy))
        return true;
    Commun::MsgWarn(QStringLiteral("Изменения документов не переданы в SOLIDWORKS: ") + sWhy + u'\n' + sUndone);
    return false;
}

void clsTovrin::AfterCommands(std::function<void()> then)
{
    if (m_nCommands > 0)
        m_afterCommands.append(std::move(then));
    else
        then();
}
