/*
 * Tracks the chain of files from the top assembly down to the one being walked, and turns what
 * cannot be walked into messages. Begin clears the state of a whole reading, while Top restarts
 * only the chain, so reports already made and the left-out count carry over from one execution to
 * the next. Enter and Leave work as a stack: Leave belongs only after an Enter that returned true,
 * since after a refusal it would drop the caller's own file.
 */
#include "cad/ComponentWalkReport.h"

#include <QDir>

#include "app/Commun.h"
#include "app/KeyedStatusSink.h"
#include "app/Log.h"
#include "app/PathHelpers.h"

namespace {

QString PathKey(const QString& ffn)
{
    // Separators and dot segments are evened out so that one file compares equal however its path
    // was written; letter case still counts.
    return QDir::cleanPath(QDir::fromNativeSeparators(ffn));
}

} // namespace

void ComponentWalkReport::Begin()
{
    m_path.clear();
    m_cycles.clear();
    m_leftOutFiles.clear();
    m_nLeftOut = 0;
}

void ComponentWalkReport::Top(const QString& ffnTop)
{
    m_path = {PathKey(ffnTop)};
}

bool ComponentWalkReport::Enter(const QString& ffn, KeyedStatusSink* sbOccu)
{
    const QString key = PathKey(ffn);
    const qsizetype at = m_path.indexOf(key);
    if (at >= 0) {
        Cycle(at, key, sbOccu);
        return false;
    }
    m_path.append(key);
    return true;
}

void ComponentWalkReport::Leave()
{
    if (!m_path.isEmpty())
        m_path.removeLast();
}

void ComponentWalkReport::NoModel(const QString& ffn, KeyedStatusSink* sbOccu)
{
    const QString key = PathKey(ffn);
    if (const qsizetype at = m_path.indexOf(key); at >= 0) {
        Cycle(at, key, sbOccu);
        return;
    }
    // Components are counted, not files: one unreadable file used three times adds 3 here but
    // gives one log line.
    ++m_nLeftOut;
    if (m_leftOutFiles.contains(key))
        return;
    m_leftOutFiles.insert(key);
    Commun::LogWrite(QStringLiteral("не включен в спецификацию, файл не читается: ") + QDir::toNativeSeparators(key));
}

void ComponentWalkReport::Cycle(qsizetype at, const QString& key, KeyedStatusSink* sbOccu)
{
    // The key is added again to close the ring: path A, B, C and key B give B → C → B. The text is
    // also what tells cycles apart, so the same ring met from C is reported separately.
    const QStringList cycle = m_path.mid(at) << key;
    const QString sCycle = cycle.join(QStringLiteral(" → "));
    if (m_cycles.contains(sCycle))
        return;
    m_cycles.insert(sCycle);
    QStringList names;
    for (const QString& file : cycle)
        names.append(Commun::FileNameOfPath(file));
    if (sbOccu)
        sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Сборка входит сама в себя, не раскрыта: ")
                                                          + names.join(QStringLiteral(" → ")));
    Commun::LogWrite(QStringLiteral("сборка входит сама в себя, не раскрыта: ") + QDir::toNativeSeparators(sCycle));
}

void ComponentWalkReport::Finish()
{
    if (m_nLeftOut == 0)
        return;
    Commun::MsgWarn(QStringLiteral("Не включено в спецификацию компонентов: ") + QString::number(m_nLeftOut)
                        + QStringLiteral(" (их файлы не читаются).\r\nСписок файлов — в журнале ")
                        + QDir::toNativeSeparators(Commun::UserLogFile()),
                    vbOKOnly);
}
