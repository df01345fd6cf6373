#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/MsgBox.h"
#include "app/widgets/MessageDialog.h"

// The program's own dialog opens over a window that stays on top: owned by
// the active window, else on top itself.
TEST(MessageDialog, OpensOverAWindowThatStaysOnTop)
{
    Commun::InstallMessageDialog();
    const auto restore = qScopeGuard([] { SetProgramMessageSink(nullptr); });
    const struct {
        bool takesFocus;
        bool ownedByWindow;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takesFocus ? "the window is active" : "no window is active");
        QWidget launcher(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        launcher.setAttribute(Qt::WA_ShowWithoutActivating, !c.takesFocus);
        launcher.setWindowFlag(Qt::WindowDoesNotAcceptFocus, !c.takesFocus);
        launcher.show();
        if (c.takesFocus) {
            launcher.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&launcher));
        }
        QWidget* parent = &launcher;
        bool onTop = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(MsgBox(QStringLiteral("Готово"), vbOKOnly, QStringLiteral("Товрин")), vbOK);
        EXPECT_EQ(parent, c.ownedByWindow ? &launcher : nullptr);
        EXPECT_EQ(onTop, !c.ownedByWindow);
    }
}
