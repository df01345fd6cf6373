#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "app/widgets/FormRegistry.h"

// Deletes every window the registry still holds, lets the deferred
// deletions run, and forgets the registrations, so the next test starts
// without windows.
inline void UnloadForms()
{
    for (QWidget* w : Forms::Loaded())
        delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::ClearRegistrations();
}
