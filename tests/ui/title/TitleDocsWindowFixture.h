#pragma once
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "DbFixture.h"
#include "LoadedForms.h"
#include "TestSupport.h"
#include "UserTyping.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"
#include "ui/FormCatalog.h"
#include "ui/events/CadEventSinks.h"
#include "ui/launcher/frmSelect.h"
#include "ui/title/frmTitle1.h"

// The demo documents in a running CAD stand-in, a designation database made
// from the schema, the settings store and log of a program folder, and the
// title-block window made and shown on demand.
class TitleDocsWindowTest : public TitleDocsTest {
protected:
    using Db = DbFiles;

    void SetUp() override
    {
        TitleDocsTest::SetUp();
        CopyDemoDocuments();
        sExeName = QStringLiteral("tovrin");
        sAppPath = PathOf(QStringLiteral("app"));
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        Settings::SetStoreFile(PathOf(QStringLiteral("tovrin.ini")));
        QString error;
        ASSERT_TRUE(Db::BuildDatabase(DbPath(), &error)) << error.toStdString();
        halvin.ThisAppPath(sAppPath);
        oHalvin = &halvin;
        oTovrin = &tovrin;
        oAttDoc = &record;
        sComputerName = QStringLiteral("PC-1");
    }
    void TearDown() override
    {
        form.reset();
        Settings::SetStoreFile(QString());
        TitleDocsTest::TearDown();
    }
    QString DbPath() const { return PathOf(QStringLiteral("app/BAZA.db")); }
    frmTitle1* Shown()
    {
        form = std::make_unique<frmTitle1>();
        form->show();
        // The activation's own reading runs here, before the test acts.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return form.get();
    }

    clsHalvin halvin;
    clsAttDoc record;
    std::unique_ptr<frmTitle1> form;
};

// The demo database, and the title-block window as the launcher opens it
// on the demo part's drawing.
class TitleLauncherDemoTest : public TitleDocsWindowTest {
protected:
    void SetUp() override
    {
        TitleDocsWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(Db::RunSql(
            DbPath(), QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))), &error))
            << error.toStdString();
        Forms::RegisterForms();
    }
    void TearDown() override
    {
        oEventSW.SetSwApp(nullptr);
        UnloadForms();
        TitleDocsWindowTest::TearDown();
    }
    // The settings as the program loads them, the documents opened in
    // order, and the application's events followed as the program follows
    // them.
    void OpenFollowingEvents(const QStringList& files)
    {
        Commun::GetSettingReg();
        for (const QString& file : files)
            Open(file);
        oEventSW.SetSwApp(tovrin.m_swApp);
    }
    // The documents opened in order (by default the part and its drawing),
    // the window opened from the launcher and its reading run; nullptr when
    // it did not open.
    frmTitle1* TitleFromLauncher(const QStringList& files = {QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"),
                                                             QStringLiteral("АБВГ.741124.002 Основание.SLDDRW")})
    {
        for (const QString& file : files)
            Open(file);
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        if (!launcher)
            return nullptr;
        launcher->show();
        launcher->mnuTitle->trigger();
        auto* title = qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
        if (!title || !QTest::qWaitForWindowExposed(title))
            return nullptr;
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return title;
    }
    // The tool window the launcher's item opens (the window's object
    // name), shown; nullptr when it did not open.
    QWidget* FromLauncher(QAction* frmSelect::*item, const char* window)
    {
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        if (!launcher)
            return nullptr;
        launcher->show();
        (launcher->*item)->trigger();
        QWidget* w = Forms::Find(QString::fromLatin1(window));
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }
    // A click into the field, as a user enters it.
    static void ClickInto(QWidget* field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        QApplication::processEvents();
    }
    // The text typed as a user types it into a field with a value list: into
    // the list a click opens over the field.
    static void TypedInto(frmTitle1* title, QLineEdit* field, const QString& sText)
    {
        // A click may first leave the list of another field.
        for (int i = 0; i < 3 && title->FloatListTarget() != field; ++i)
            ClickInto(field);
        ASSERT_EQ(title->FloatListTarget(), field);
        ASSERT_TRUE(title->cboFloat->lineEdit());
        title->cboFloat->lineEdit()->selectAll();
        TypeText(sText);
        ASSERT_EQ(title->cboFloat->currentText(), sText);
    }
    // The inspector typed into his field as a user types him.
    static void InspectorTyped(frmTitle1* title, const QString& sName) { TypedInto(title, title->txtNcon, sName); }
};
