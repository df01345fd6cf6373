#pragma once
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LoadedForms.h"
#include "SettingsTestFixture.h"
#include "UserTyping.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"
#include "attributes/AttrCatalog.h"
#include "ui/settings/frmOptions.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsGeometry.h"

// A settings store and program folder of the test's own; the window opened
// over the values the loader puts into effect from them.
class frmOptionsTest : public SettingsTest {
protected:
    void TearDown() override
    {
        timer.stop();
        dialog.reset();
        UnloadForms();
        SettingsTest::TearDown();
    }

    // Each case of a table starts from an empty store and program folder.
    void FreshStore()
    {
        dialog.reset();
        ResetGlobals();
        sExeName = QStringLiteral("tovrin");
        sAppPath = dir.path() + QStringLiteral("/program%1").arg(++nStore);
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        Settings::SetStoreFile(dir.path() + QStringLiteral("/settings/case%1.ini").arg(nStore));
    }
    frmOptions* Open()
    {
        Commun::AttrCatalogInit();
        Commun::GetSettingReg();
        dialog = std::make_unique<frmOptions>();
        dialog->Form_Load();
        dialog->show();
        // Active, as a window the user types into.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog.get();
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void ClickTab(TabStrip* tabs, int tab)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab - 1).center());
    }
    // Replaces the whole text of the box as a user does.
    static void Retype(QLineEdit* box, const QString& sText)
    {
        box->setFocus();
        SelectAllText();
        if (sText.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            TypeText(sText);
    }
    // The page standing in view: enabled at the page place; -1 when none is.
    static int PageInView(const frmOptions* w)
    {
        int shown = -1;
        for (int i = 0; i < 10; ++i)
            if (w->fraOptions[i]->isEnabled() && Twips::Left(w->fraOptions[i]) == 240)
                shown = shown == -1 ? i : -2;
        return shown;
    }
    static bool ApplyOn(const frmOptions* w)
    {
        EXPECT_EQ(w->cmdOK->isEnabled(), w->cmdApply->isEnabled());
        return w->cmdApply->isEnabled();
    }
    bool Shows(const PictureBox* box, const char* key) const
    {
        return !box->Picture().isNull()
               && box->Picture().cacheKey() == dialog->ilOptions.Picture(QLatin1String(key)).cacheKey();
    }
    // Runs f on the modal window once it is up.
    void WhenModal(std::function<void(QWidget*)> f)
    {
        timer.setInterval(5);
        QObject::disconnect(&timer, nullptr, nullptr, nullptr);
        QObject::connect(&timer, &QTimer::timeout, [this, f] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer.stop();
                f(modal);
            }
        });
        timer.start();
    }

    std::unique_ptr<frmOptions> dialog;
    QTimer timer;
    int nStore = 0;
};
