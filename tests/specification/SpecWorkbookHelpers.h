#pragma once
#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>

#include "DbFixture.h"
#include "RecordingKeyedStatus.h"
#include "TestSupport.h"
#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/ActiveDocumentPath.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecTable.h"

// The CAD layer's answer about the active document, prepared by the test.
class FakeActiveDocument : public ActiveDocumentPath {
public:
    bool ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink*) override
    {
        ++asked;
        ffnDoc = path;
        return isDrawOrAsse;
    }
    QString path;
    bool isDrawOrAsse = true;
    int asked = 0;
};

// Table A with its caption row and nothing else.
inline SpecTable TableAWithHead()
{
    SpecTable t(SpecCol::ColumnsA, 1);
    const QStringList head = {QStringLiteral("Формат"),       QStringLiteral("Зона"),         QStringLiteral("Поз."),
                              QStringLiteral("Обозначение"),  QStringLiteral("Наименование"), QStringLiteral("Кол."),
                              QStringLiteral("Приме-\nчание")};
    for (qsizetype c = 0; c < head.size(); ++c)
        t.Set(0, c, head[c]);
    return t;
}

// The globals a specification workbook needs (database, record, document
// engine, .xlsx files), the record of «АБВГ.301318.001 Кронштейн», the
// project folder «КР-12», a temporary folder of the test's own and the
// window's host; files handed to the desktop are recorded, the spreadsheet
// application is quit at the end.
class SpecWorkbookFixture : public DbFixture {
protected:
    void SetUp() override
    {
        ResetGlobals();
        DbFixture::SetUp();
        wb::Application::SetFileFormat(&format);
        oHalvin = &halvin;
        oAttDoc = &attDoc;
        oQuorel = &quorel;
        sAppPath = AppPath();
        cfgExcelFontName = QStringLiteral("Arial");
        attDoc.set_aOboz(QStringLiteral("АБВГ.301318.001"));
        attDoc.set_aNaim(QStringLiteral("Кронштейн"));
        project = dir.filePath(QStringLiteral("КР-12"));
        ASSERT_TRUE(QDir().mkpath(project));
        ASSERT_TRUE(QDir().mkpath(TempFolder()));
        tempFolder.emplace(TempFolder());
        Commun::SetDesktopOpener([this](const QString& p) {
            opened << p;
            return true;
        });
        host.sbOccu = &status;
        host.cad = &cad;
    }
    void TearDown() override
    {
        Commun::SetDesktopOpener({});
        wb::FailureInjector::Clear();
        if (wb::Application::Running())
            wb::Application::Running()->Quit();
        wb::Application::SetFileFormat(nullptr);
        ResetGlobals();
        tempFolder.reset();
    }
    QString InProject(const QString& name) const { return project + u'/' + name; }
    QString TempFolder() const { return dir.filePath(QStringLiteral("tmp")); }
    QStringList Prompts() const
    {
        QStringList p;
        for (const auto& m : sink.messages)
            p << m.prompt;
        return p;
    }

    wb::XlsxFileFormat format;
    clsAttDoc attDoc;
    clsQuorel quorel;
    RecordingKeyedStatus status;
    FakeActiveDocument cad;
    SpecOutputHost host;
    QString project;
    QStringList opened;
    std::optional<TempFolderOverride> tempFolder;
};
