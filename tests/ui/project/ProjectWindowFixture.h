#pragma once
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "app/SettingsStore.h"
#include "cad/ReferenceDocsFixture.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

// A running CAD stand-in with a small project on disk; the project window
// opens as the program registers it, and the tests read back what the
// window shows and what it stored.
class ProjectWindowTest : public WindowTest<ReferenceDocsTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        RecordDesktopOpens();
    }

    // Top with parts P1 (two drawings, the first listed older) and P2 (none).
    void WriteProject()
    {
        p1 = Part(QStringLiteral("top/P1 Деталь.SLDPRT"));
        p2 = Part(QStringLiteral("top/P2 Деталь.SLDPRT"));
        top = Assembly(QStringLiteral("top/Top.SLDASM"), {p1, p2});
        older = Drawing(QStringLiteral("top/P1 Деталь (2).SLDDRW"), {p1});
        newer = Drawing(QStringLiteral("top/P1 Деталь.SLDDRW"), {p1});
        const QDateTime base(QDate(2024, 3, 1), QTime(10, 0));
        SetTime(p1, base);
        SetTime(older, base.addSecs(1800));
        SetTime(newer, base.addSecs(3600));
    }
    frmProjSW* Open() { return qobject_cast<frmProjSW*>(Forms::Load(QStringLiteral("frmProjSW"))); }
    static void Click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static QStringList ListKeys(const frmProjSW* proj)
    {
        QStringList keys;
        for (int i = 1; i <= proj->lvItems->ItemCount(); ++i)
            keys.append(proj->lvItems->Item(i)->Key());
        return keys;
    }

    // The window opened on the chosen assembly, loaded by its button.
    frmProjSW* OpenLoaded(const QString& ffnTop)
    {
        Settings::SaveSetting(QStringLiteral("SelTopAsseFFN0"), ffnTop);
        frmProjSW* proj = Open();
        if (!proj)
            return nullptr;
        proj->activateWindow();
        Click(proj->optSelect[1]);
        Click(proj->cmdLoadUpdate);
        return proj;
    }
    // A click on the text of the item or node, shown first, as a user
    // gives it.
    static void ClickOn(TreeWidgetBase* view, QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view->viewport(), button, {}, OnText(view, item));
    }
    static void DoubleClickOn(TreeWidgetBase* view, QTreeWidgetItem* item)
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, OnText(view, item));
    }
    static QPoint OnText(TreeWidgetBase* view, QTreeWidgetItem* item)
    {
        view->scrollToItem(item);
        const QRect r = view->visualItemRect(item);
        return {r.left() + 30, r.center().y()};
    }

    QString top, p1, p2, older, newer;
};
