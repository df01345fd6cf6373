/*
 * Maps window names to factories and tracks the windows made from them. Load returns a living
 * window or runs the factory, names the result and appends it to a list of guarded pointers, which
 * Find and Loaded then filter through IsLoaded. AnyWindowVisible works apart from that list, on
 * Qt's top-level windows and the hold counter.
 */
#include "app/widgets/FormRegistry.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace Forms {

namespace {

QHash<QString, Factory>& Factories()
{
    static QHash<QString, Factory> factories;
    return factories;
}

QList<QPointer<QWidget>>& LoadedList()
{
    // A QPointer turns null when its window is deleted, so stale entries are skipped here and
    // swept out by the next Load that makes a window.
    static QList<QPointer<QWidget>> loaded;
    return loaded;
}

// A loaded window is deleted on close; Qt clears the attribute when the
// close is accepted, so a window on its way out no longer counts.
bool IsLoaded(const QPointer<QWidget>& w)
{
    return !w.isNull() && w->testAttribute(Qt::WA_DeleteOnClose);
}

// The ScreenHolds living.
int nScreenHolds = 0;

} // namespace

void Register(const QString& sName, Factory make)
{
    Factories().insert(sName, std::move(make));
}

void ClearRegistrations()
{
    Factories().clear();
}

QStringList Names()
{
    QStringList names = Factories().keys();
    names.sort();
    return names;
}

QWidget* Find(const QString& sName)
{
    for (const QPointer<QWidget>& w : LoadedList())
        if (IsLoaded(w) && w->objectName() == sName)
            return w.data();
    return nullptr;
}

QWidget* Load(const QString& sName)
{
    if (QWidget* w = Find(sName))
        return w;
    const auto it = Factories().constFind(sName);
    if (it == Factories().constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (!w)
        return nullptr;
    w->setObjectName(sName);
    // This attribute also serves as the loaded mark: without it IsLoaded would reject the window
    // and a second Load would make another.
    w->setAttribute(Qt::WA_DeleteOnClose);
    LoadedList().removeAll(nullptr);
    LoadedList().append(QPointer<QWidget>(w));
    return w;
}

QList<QWidget*> Loaded()
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& w : LoadedList())
        if (IsLoaded(w))
            result.append(w.data());
    return result;
}

bool Unload(QWidget* form)
{
    if (!form)
        return true;
    return form->close();
}

bool AnyWindowVisible()
{
    if (nScreenHolds > 0)
        return true;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (!w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        // Tooltips and popups come and go on their own and do not count as windows of the program.
        if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::Desktop)
            continue;
        return true;
    }
    return false;
}

ScreenHold::ScreenHold()
{
    // A counter rather than a flag, so that holds may overlap.
    ++nScreenHolds;
}

ScreenHold::~ScreenHold()
{
    --nScreenHolds;
}

} // namespace Forms
