#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "TestSupport.h"
#include "WindowTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/FormatsFixture.h"
#include "ui/frames/FramePoints.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmSelect.h"

// A running CAD stand-in with the project's formats master, the settings
// store of a program folder and the program's windows registered as the
// program registers them; the frame window opens on drawings written here.
class FrameWindowTest : public WindowTest<FormatsTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        cfgShowFormatsComboboxes = true;
    }

    // A drawing whose sheets have these templates and sizes in metres; the
    // last sheet is active.
    void OpenDrawing(const QString& name, const QList<std::tuple<const char*, double, double>>& sheets, int nLayers = 0)
    {
        QJsonArray list;
        QString sActive;
        for (int i = 0; i < sheets.size(); ++i) {
            const auto& [tmpl, width, height] = sheets.at(i);
            sActive = QStringLiteral("Лист%1").arg(i + 1);
            list.append(QJsonObject{{"name", sActive},
                                    {"width", width},
                                    {"height", height},
                                    {"template", QString::fromUtf8(tmpl) + QStringLiteral(".SLDDRT")}});
        }
        QJsonArray layers;
        for (int i = 1; i <= nLayers; ++i)
            layers.append(QStringLiteral("Слой%1").arg(i));
        Write(name, {{"sheets", list}, {"activeSheet", sActive}, {"layers", layers}});
        ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(name), cadhost::DocDrawing, 0, QString()));
    }
    // The window as the launcher's "&Рамка" opens it.
    frmFrame* FromLauncher()
    {
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        launcher->show();
        launcher->mnuFrame->trigger();
        auto* frame = qobject_cast<frmFrame*>(Forms::Find(QStringLiteral("frmFrame")));
        // The pointer parked on the menu bar: a move to where an earlier
        // test left it would reach no window.
        if (frame)
            QTest::mouseMove(frame->menuBar(), QPoint(1, 1));
        return frame;
    }
    static QWidget* Client(frmFrame* frame) { return frame->findChild<QWidget*>(QStringLiteral("frmFrameClient")); }
    // A point of the window's client area given in points.
    static QPoint At(double x, double y) { return {FramePoints::ToPixels(x), FramePoints::ToPixels(y)}; }
    static QPointF ScreenCentreFor(const frmFrame* frame)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {(FramePoints::FromPixels(screen.width()) - frame->FormWidth()) / 2,
                (FramePoints::FromPixels(screen.height()) - frame->FormHeight()) / 2};
    }
    // Anchored at the bottom-right corner of the window.
    static void ExpectAnchored(const frmFrame* frame, const QWidget* picture, double w, double h)
    {
        EXPECT_EQ(FramePoints::Width(picture), w) << picture->objectName().toStdString();
        EXPECT_EQ(FramePoints::Height(picture), h) << picture->objectName().toStdString();
        EXPECT_EQ(FramePoints::Left(picture) + w, frame->FormWidth() - 10);
        EXPECT_EQ(FramePoints::Top(picture) + h, frame->FormHeight() - 120);
    }
};

// Also the program folder with its drawing template, a designation database
// and the attribute record: what the sheet commands work with.
class FrameCommandsTest : public FrameWindowTest {
protected:
    using Db = DbFiles;

    void SetUp() override
    {
        FrameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        sAppPath = PathOf(QStringLiteral("program"));
        const QString templates = sAppPath + QStringLiteral("/TovrinDocumentTemplates");
        ASSERT_TRUE(QDir().mkpath(templates));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/Drawing.drwdot")),
                                templates + QStringLiteral("/Drawing.drwdot")));
        QString error;
        ASSERT_TRUE(Db::BuildDatabase(DbPath(), &error)) << error.toStdString();
        halvin.ThisAppPath(sAppPath);
        oHalvin = &halvin;
        oAttDoc = &record;
        sComputerName = QStringLiteral("PC-1");
        cfgFormatsFolder = folder;
        // Shown at once, so that a test sees each message's first line.
        tovrin.nPauseMs = 0;
    }

    QString DbPath() const { return sAppPath + QStringLiteral("/BAZA.db"); }
    std::shared_ptr<cadhost::DrawingDoc> ActiveDrawing() const
    {
        return std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    }
    // The base name of a sheet's template.
    static QString TemplateOf(const cadhost::Sheet* sheet)
    {
        return sheet ? QFileInfo(sheet->GetTemplateName()).completeBaseName() : QString();
    }
    // The sheets of the drawing's file as last saved: name and template.
    QStringList SavedSheets(const QString& name) const
    {
        QStringList sheets;
        const QJsonObject json = QJsonDocument::fromJson(ReadFileBytes(PathOf(name))).object();
        for (const QJsonValue& sheet : json.value("sheets").toArray())
            sheets << sheet.toObject().value("name").toString() + u' '
                          + QFileInfo(sheet.toObject().value("template").toString()).completeBaseName().toUpper();
        return sheets;
    }

    clsHalvin halvin;
    clsAttDoc record;
};
