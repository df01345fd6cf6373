#pragma once
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QString>

#include "app/Status.h"
#include "app/StatusSink.h"
#include "platform/cadhost/CadError.h"

// Helpers of the CAD layer's members.
namespace cad {

// What separates a message's parts: two line breaks.
inline const QString kTwoLines = QStringLiteral("\r\n\r\n");

// What a call on an object that is not there raises.
inline const QString kObjectNotSet = QStringLiteral("Переменная объекта или переменная блока With не задана");

template <class Pointer>
const Pointer& Need(const Pointer& object)
{
    if (!object)
        throw cadhost::CadError(kObjectNotSet);
    return object;
}

// One step of a member in ignoring mode: a failure skips the step.
template <class F>
void Step(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The description of whatever a reporting member caught.
inline QString Description(const std::exception& e)
{
    if (const auto* cadError = dynamic_cast<const cadhost::CadError*>(&e))
        return cadError->Description();
    return QString::fromUtf8(e.what());
}

inline void DoEvents() { QCoreApplication::processEvents(); }

using Commun::BusyCursor;
using Commun::StatusText;

} // namespace cad
