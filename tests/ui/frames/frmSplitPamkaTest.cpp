#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "ui/frames/frmSplitPamka.h"

// The regeneration drives the window through its progress interface only.
TEST(SplitPamkaWindow, ShowsEachStepThenTheClosingText)
{
    frmSplitPamka window;
    window.nFinishPauseMs = 0;
    FormatsProgress& progress = window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Обновление шаблонов рамок"));
    EXPECT_TRUE(window.Label1->font().bold());
    EXPECT_TRUE(window.ProgressBar1->isHidden());

    progress.Start(94);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.ProgressBar1->isVisible());
    EXPECT_EQ(window.ProgressBar1->maximum(), 94);
    const QString sFirst = QStringLiteral("Обновление основного формата  ...ESKD_A0h1.SLDDRT  1/94");
    progress.Advance(sFirst);
    progress.Advance(QStringLiteral("Обновление основного формата  ...ESKD_A0v1.SLDDRT  2/94"));
    EXPECT_EQ(window.ProgressBar1->value(), 2);
    EXPECT_EQ(window.lblState->text(), QStringLiteral("Обновление основного формата  ...ESKD_A0v1.SLDDRT  2/94"));
    // The longest step text fits the window.
    EXPECT_LE(window.lblState->fontMetrics().horizontalAdvance(
                  QStringLiteral("Обновление кратного формата  ...ESKD_A4x9v2.SLDDRT  94/94")),
              window.lblState->width());

    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
        window.grab().save(sShot);

    progress.Finish();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Обновление форматов завершено успешно!"));
    EXPECT_TRUE(window.lblState->text().isEmpty());
    EXPECT_TRUE(window.ProgressBar1->isHidden());
    EXPECT_FALSE(window.isVisible());

    // With no format chosen the bar keeps its maximum; a failed run closes
    // the window at once, the waiting text left as it was.
    frmSplitPamka failed;
    failed.Start(0);
    EXPECT_EQ(failed.ProgressBar1->maximum(), 100);
    failed.Abort();
    EXPECT_FALSE(failed.isVisible());
    EXPECT_EQ(failed.Label1->text(), QStringLiteral("Пожалуйста, подождите. Идет обновление форматов..."));
}
