#pragma once
#include <memory>

#include "DbFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/frmTitle1.h"

// A designation database with the test's own rows and the title-block
// window made on it, not shown.
class TitleDbWindowTest : public DbFixture {
protected:
    // The rows the test adds before the window is made.
    void SetUpWithRows(const char* sRows)
    {
        DbFixture::SetUp();
        ResetGlobals();
        QString error;
        ASSERT_TRUE(RunSql(DbPath(), QString::fromUtf8(sRows), &error)) << error.toStdString();
        halvin.ThisAppPath(AppPath());
        Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
        oHalvin = &halvin;
        oAttDoc = &record;
        form = std::make_unique<frmTitle1>();
    }
    void TearDown() override
    {
        form.reset();
        Settings::SetStoreFile(QString());
        ResetGlobals();
    }

    clsAttDoc record;
    std::unique_ptr<frmTitle1> form;
};
