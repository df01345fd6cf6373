#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/MsgBox.h"
#include "app/widgets/MessageDialog.h"
#include "app/widgets/QtTranslations.h"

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

namespace {

// The texts of the buttons of the box MsgBox opens with the style, in
// sorted order and without their access-key marks; the box is answered with
// its default button.
QStringList ButtonTextsOfBox(int style)
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const QAbstractButton* button : box->buttons())
            texts.append(QString(button->text()).remove(u'&'));
        box->defaultButton()->click();
    });
    MsgBox(QStringLiteral("Сохранить?"), style, QStringLiteral("Товрин"));
    texts.sort();
    return texts;
}

} // namespace

// The standard buttons read in Russian once Qt's translation is in; where
// the translation file is missing they stay English and nothing fails.
TEST(MessageDialog, ButtonsReadInRussianWithQtTranslation)
{
    Commun::InstallMessageDialog();
    const QTemporaryDir noTranslations;
    const auto restore = qScopeGuard([&] {
        Commun::InstallQtTranslations(noTranslations.path());
        SetProgramMessageSink(nullptr);
    });
    ASSERT_TRUE(Commun::InstallQtTranslations());
    const struct {
        int style;
        QStringList texts;
    } cases[] = {
        {vbYesNo, {QStringLiteral("Да"), QStringLiteral("Нет")}},
        {vbYesNoCancel, {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}},
        {vbRetryCancel, {QStringLiteral("Отмена"), QStringLiteral("Повторить")}},
        {vbOKCancel, {QStringLiteral("OK"), QStringLiteral("Отмена")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(ButtonTextsOfBox(c.style | vbQuestion), c.texts);
    }

    EXPECT_FALSE(Commun::InstallQtTranslations(noTranslations.path()));
    EXPECT_EQ(ButtonTextsOfBox(vbYesNo), (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
}
