#pragma once
#include <QFile>

#include "DbFixture.h"
#include "LoadWindowFixture.h"
#include "TestSupport.h"
#include "app/clsFunc.h"
#include "database/clsHalvin.h"

// The demo project in its project folder, the demo database in the
// program folder and the program's windows registered as the program
// registers them.
class LoadWindowDemo : public LoadWindowTest {
protected:
    void SetUp() override
    {
        LoadWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString sDb = sAppPath + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(Schema::BuildDatabase(sDb));
        QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        ASSERT_TRUE(Schema::RunSql(sDb, QString::fromUtf8(seed.readAll())));
        halvin.ThisAppPath(sAppPath);
        func.SetHalvin(&halvin);
        oHalvin = &halvin;
        oFunc = &func;
    }

    // The database schema as the tests' database fixture builds it.
    using Schema = DbFiles;

    clsHalvin halvin;
    clsFunc func;
};
