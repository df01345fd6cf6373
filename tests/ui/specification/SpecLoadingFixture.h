#pragma once
#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

#include "SpecDemoFixture.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "attributes/clsAttDoc.h"
#include "specification/SpecTable.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/TabStrip.h"

// The demo database and drawing; the window set up for variant A, as its
// load leaves it, with the demo's executions as the load window hands them
// over.
class SpecLoading : public SpecDemoTest {
protected:
    void SetUp() override
    {
        SpecDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        ASSERT_TRUE(SchemaOf::RunSql(dir.path() + QStringLiteral("/BAZA.db"), QString::fromUtf8(seed.readAll())));
        oTovrin = &tovrin;
        oAttDoc = &attDoc;
        cfgVariantSpec = QStringLiteral("0");
        cfgFindAsseDraw = true;
        form = std::make_unique<frmSpec>();
        form->SpecGridsSetup();
        form->DataEdit();
        form->resize(1500, 900);
        form->SetProjDir(ReadExecutions());
        // The project as the load window lists it.
        for (qsizetype v = 0; v < arrVar.RowCount(); ++v)
            arrVar(VarProj, v) = QStringLiteral("КР-12");
        form->SetPROJ(arrVar.Value(VarProj, 0));
    }
    void TearDown() override
    {
        form.reset();
        SpecDemoTest::TearDown();
    }

    // The window shown and active, loaded as "&Загрузить" loads it, in the
    // detailed component view.
    void LoadShownInDetail()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->LoadData(false);
        ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        form->mnuViewOccuDeta_Click();
        QApplication::processEvents();
    }
    // The rows of grid A whose name holds the text.
    int GridARowsWith(const QString& sText) const
    {
        int nRows = 0;
        for (int r = 0; r < form->fgSpec[0]->Rows(); ++r)
            if (form->fgSpec[0]->TextMatrix(r, SpecCol::Naim).contains(sText))
                ++nRows;
        return nRows;
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (int t = 1; t <= form->tsVars->TabCount(); ++t)
            captions << form->tsVars->TabCaption(t) + u'|' + form->tsVars->TabImage(t);
        return captions;
    }
    QString CaptionStart() const
    {
        return Commun::ProgramTitleVersion() + QStringLiteral(" Спецификация   [Проект — ");
    }

    clsAttDoc attDoc;
    std::unique_ptr<frmSpec> form;
};
