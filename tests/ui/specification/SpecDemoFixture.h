#pragma once
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "RecordingKeyedStatus.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/clsFunc.h"
#include "cad/DemoProjectFixture.h"
#include "specification/OccuArray.h"
#include "specification/SpecLists.h"
#include "specification/SpecSections.h"
#include "ui/specification/frmSpec.h"

// The demo bracket assembly read from its drawing as the window loads it,
// then filled into the window's grids with default settings.
class SpecDemoTest : public DemoProjectTest {
protected:
    void SetUp() override
    {
        DemoProjectTest::SetUp();
        if (HasFatalFailure())
            return;
        sExeName = QStringLiteral("tovrin");
        Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
        Commun::GetSettingReg();
        const QString sDb = dir.path() + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(SchemaOf::BuildDatabase(sDb));
        halvin.ThisAppPath(dir.path());
        func.SetHalvin(&halvin);
        oHalvin = &halvin;
        oFunc = &func;
    }
    void TearDown() override
    {
        Settings::SetStoreFile(QString());
        DemoProjectTest::TearDown();
    }

    // The demo drawing opened and its executions read into arrVar; gives
    // the project folder.
    QString ReadExecutions()
    {
        OpenDemoDrawing();
        arrVar = Table2D(VarFieldCount, 0);
        QString sProjDir;
        tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, &panel, 0);
        return sProjDir;
    }

    // The demo drawing read as the load reads it, the records given the
    // sections the load gives them.
    void LoadDemo()
    {
        ReadExecutions();
        QString ffnAsseDoc;
        qsizetype vv = -1;
        ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
        ASSERT_GT(arrOccu.size(), 2);
        SectionsAsLoaded();
    }

    // The window with both grids filled from the loaded records, shown.
    void ShowFilled(frmSpec& form)
    {
        form.SpecGridsSetup();
        form.SetArrDoku(SpecLists::EmptyDoku());
        form.SetArrKomt(SpecLists::EmptyKomt());
        form.SetArrNote(SpecLists::EmptyNote());
        form.resize(1300, 900);
        form.ControlsSize(0);
        form.show();
        form.FillingSpecAndOccu(true, QString(), false, false, 0);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    }

    // The schema as the tests' database fixture builds it.
    using SchemaOf = DbFiles;

    // The sections the load gives the records: standard items, the tape as
    // a material, the others by their designations.
    static void SectionsAsLoaded()
    {
        for (qsizetype i = 1; i < arrOccu.size(); ++i) {
            clsOccu& occu = *arrOccu[i];
            const QString sect = occu.LineNew.contains(u"ГОСТ") ? QStringLiteral("4")
                                 : occu.LineNew.startsWith(u"Лента")
                                     ? QStringLiteral("6")
                                     : Spec::SectByOboz(occu.LineNew.section(u' ', 0, 0));
            occu.set_Sect(sect);
        }
    }

    clsHalvin halvin;
    clsFunc func;
    RecordingKeyedStatus bar;
};
