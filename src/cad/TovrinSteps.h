#pragma once
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <type_traits>
#include <utility>

#include "app/Globals.h"
#include "app/KeyedStatusSink.h"
#include "app/Status.h"
#include "app/StatusSink.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "cad/MissingObjects.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"

// Helpers of the CAD layer's members.
namespace cad {

// What separates a message's parts: two line breaks.
inline const QString kTwoLines = QStringLiteral("\r\n\r\n");

// A text in double quotes, as messages name files and designations.
inline QString Quoted(const QString& s)
{
    return u'"' + s + u'"';
}

// The object itself; raises, naming what is missing, when there is none.
template <class Pointer>
const Pointer& Need(const Pointer& object)
{
    using Kind = std::remove_cvref_t<decltype(*object)>;
    if (!object)
        throw cadhost::CadError(Missing(static_cast<const Kind*>(nullptr)));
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

inline void DoEvents()
{
    QCoreApplication::processEvents();
}

// A text into a panel of the caller's status bar, when it gave one.
inline void PanelText(KeyedStatusSink* sbBar, const QString& sKey, const QString& sText)
{
    if (sbBar)
        sbBar->SetPanelText(sKey, sText);
}

// A status text of parts: those up to the first empty one, trimmed on the right.
template <class... Parts>
QString StatusParts(const Parts&... parts)
{
    QString s;
    Commun::StrConcat10(s, parts...);
    return Text::RTrim(s);
}

// The path up to and including its last separator; "" without one.
inline QString FolderOfPath(const QString& ffn)
{
    return ffn.left(ffn.lastIndexOf(u'/') + 1);
}

using Commun::BusyCursor;
using Commun::StatusText;

// --- guards of long operations: each gives back what it took on every way out

// Application preference toggle: update component names when documents are replaced.
constexpr int kToggleUpdateCompNames = 18;

// Switches an application preference toggle off for its lifetime.
class PreferenceToggleOff {
public:
    PreferenceToggleOff(cadhost::Application& app, int nToggle)
        : m_app(app), m_nToggle(nToggle), m_bOld(app.GetUserPreferenceToggle(nToggle))
    {
        m_app.SetUserPreferenceToggle(m_nToggle, false);
    }
    ~PreferenceToggleOff()
    {
        Step([&] { m_app.SetUserPreferenceToggle(m_nToggle, m_bOld); });
    }
    PreferenceToggleOff(const PreferenceToggleOff&) = delete;
    PreferenceToggleOff& operator=(const PreferenceToggleOff&) = delete;

private:
    cadhost::Application& m_app;
    int m_nToggle;
    bool m_bOld;
};

// Closes a document that an operation opened only for itself when the
// operation ends, whichever way; one open before stays open.
class OpenedForItself {
public:
    OpenedForItself(cadhost::Application& app, cadhost::ModelDocPtr doc, bool bWasOpen)
        : m_app(app), m_doc(bWasOpen ? nullptr : std::move(doc))
    {
    }
    ~OpenedForItself()
    {
        if (m_doc)
            Step([&] { m_app.CloseDoc(m_doc); });
    }
    OpenedForItself(const OpenedForItself&) = delete;
    OpenedForItself& operator=(const OpenedForItself&) = delete;

private:
    cadhost::Application& m_app;
    cadhost::ModelDocPtr m_doc;
};

} // namespace cad
