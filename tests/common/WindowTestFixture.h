#pragma once
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "ui/FormCatalog.h"
#include "ui/events/CadEventSinks.h"

// The program's windows over a CAD fixture (one with `tovrin` and `PathOf`):
// the settings store in the fixture's folder, its CAD layer as the
// program's and the windows registered as the program registers them. The
// tear-down unloads the windows and lets go of what they attached to (the
// CAD event sinks, the desktop's opener, the store) before the CAD
// fixture's own. A window's fixture adds its own set-up after this one's.
template <class CadFixture>
class WindowTest : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        if (this->HasFatalFailure())
            return;
        sExeName = QStringLiteral("tovrin");
        Settings::SetStoreFile(this->PathOf(QStringLiteral("tovrin.ini")));
        oTovrin = &this->tovrin;
        Forms::RegisterForms();
    }
    void TearDown() override
    {
        UnloadForms();
        oEventSW.SetSwApp(nullptr);
        oEventDrawSW.Init(nullptr);
        oEventAsseSW.Init(nullptr);
        Commun::SetDesktopOpener({});
        Settings::SetStoreFile(QString());
        CadFixture::TearDown();
    }

    // The desktop's opener keeps what it is handed in `opened`.
    void RecordDesktopOpens()
    {
        Commun::SetDesktopOpener([this](const QString& sPath) {
            opened.append(sPath);
            return true;
        });
    }

    // What was handed to the desktop's programs.
    QStringList opened;
};
