#pragma once
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"

// A settings store in an INI file of a temporary folder, and a program
// folder beside it for the client marker files.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        ASSERT_TRUE(dir.isValid());
        sExeName = QStringLiteral("tovrin");
        sAppPath = dir.path() + QStringLiteral("/program");
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        Settings::SetStoreFile(dir.path() + QStringLiteral("/settings/tovrin.ini"));
    }
    void TearDown() override
    {
        Settings::SetStoreFile(QString());
        ResetGlobals();
    }

    void Put(const QString& sKey, const QString& sValue)
    {
        ASSERT_TRUE(Settings::SaveSetting(sKey, sValue)) << sKey.toStdString();
    }
    void Marker(const QString& sName)
    {
        ASSERT_TRUE(WriteFileBytes(sAppPath + QLatin1Char('/') + sName, QByteArray()));
    }

    QTemporaryDir dir;
};
