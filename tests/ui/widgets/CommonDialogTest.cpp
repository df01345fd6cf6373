/*
 * Checks that CommonDialog turns bar-separated filter strings into Qt name filters, and that
 * ChooseFile gives the picked path or an empty string. ChooseFile blocks in a modal dialog, so
 * each answer is queued before the call and runs in that dialog's own event loop.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/widgets/CommonDialog.h"

TEST(CommonDialogTest, FiltersBecomeNameFilters)
{
    struct Case {
        QString vb;
        QStringList qt;
    };
    // Description and pattern alternate between bars and semicolons become spaces, so
    // "A|*.a|B|*.b" gives two filters; text without a bar gives none.
    const Case cases[] = {
        {"Microsoft Excel Files (*.xls)|*.xls", {"Microsoft Excel Files (*.xls) (*.xls)"}},
        {"SolidWorks Files|*.SLDASM;*.SLDPRT", {"SolidWorks Files (*.SLDASM *.SLDPRT)"}},
        {"A|*.a|B|*.b", {"A (*.a)", "B (*.b)"}},
        {"", {}},
        {"no patterns", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonDialog::NameFilters(c.vb), c.qt) << c.vb.toStdString();
}

TEST(CommonDialogTest, TheChosenFileOrNothingWhenCancelled)
{
    QTemporaryDir dir;
    const QString sPath = dir.filePath(QStringLiteral("АБВГ.301234.001.xlsx"));
    QFile file(sPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CommonDialog dialog(nullptr);

    struct Seen {
        QString title;
        QString folder;
        QStringList filters;
    } seen;
    // bChoose is captured by value because this call has returned by the time the timer fires.
    auto answer = [&](bool bChoose) {
        QTimer::singleShot(0, [&, bChoose] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            seen = {shown->windowTitle(), shown->directory().absolutePath(), shown->nameFilters()};
            if (bChoose) {
                shown->selectFile(sPath);
                // accept is protected in QFileDialog but public in QDialog; being virtual, the
                // call still runs the file dialog's version.
                static_cast<QDialog*>(shown)->accept();
            } else {
                shown->reject();
            }
        });
    };

    answer(true);
    const QString sTitle = QStringLiteral("Выбор файла для вывода спецификации");
    EXPECT_EQ(dialog.ChooseFile(sTitle, QStringLiteral("Excel|*.xlsx"), dir.path()), QDir::toNativeSeparators(sPath));
    EXPECT_EQ(seen.title, sTitle);
    EXPECT_EQ(seen.folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Excel (*.xlsx)")});

    answer(false);
    EXPECT_EQ(dialog.ChooseFile(sTitle, QStringLiteral("Excel|*.xlsx"), dir.path()), QString());
}
