#pragma once
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "UserTyping.h"
#include "WindowTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/DemoProjectFixture.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/SFSymbol.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"
#include "ui/launcher/frmSelect.h"
#include "ui/tools/frmMiscSW.h"

using namespace cadhost;

// The demo project in a running CAD stand-in and the program's windows as
// the program registers them; the window opens from the launcher, and the
// tests read back what the stand-in and the settings hold.
class MiscWindowTest : public WindowTest<DemoProjectTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        swApp = tovrin.m_swApp;
        cfgViewNameLanguage = QStringLiteral("0");
        cfgViewRenameOrder = QStringLiteral("0");
    }

    frmMiscSW* FromLauncher()
    {
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
        launcher->show();
        launcher->mnuMisc->trigger();
        return qobject_cast<frmMiscSW*>(Forms::Find(QStringLiteral("frmMiscSW")));
    }
    // A drawing of sheets of these names (0.42 x 0.297 m), opened and active.
    std::shared_ptr<DrawingDoc> OpenSheets(const QStringList& names)
    {
        DrawingDoc drawing(QStringLiteral("S.SLDDRW"));
        for (const QString& name : names)
            drawing.AddSheet(name)->SetSize(0.42, 0.297);
        const QString path = Save(drawing, QStringLiteral("S.SLDDRW"));
        return std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->OpenDoc(path, DocDrawing, 0, QString()));
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The box's text replaced as typed.
    static void Type(QLineEdit* box, const QString& sText)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        TypeText(sText);
    }
    static QString Stored(const char* key)
    {
        return Settings::GetSetting(QString::fromLatin1(key), QStringLiteral("none"));
    }
    // The entry picked from the list's drop-down.
    static void Pick(QComboBox* list, const QString& sEntry)
    {
        const int index = list->findText(sEntry);
        ASSERT_GE(index, 0) << sEntry.toStdString();
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
    }
    static bool Underlined(const QWidget* w) { return w->font().underline(); }
    static SFSymbol* Sign(const std::shared_ptr<DrawingDoc>& d)
    {
        return d->GetCurrentSheet()->SheetView()->SFSymbols().Find(QStringLiteral("TovrinSFSybol"));
    }
};
