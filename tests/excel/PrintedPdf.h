#pragma once
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/workbook/Workbook.h"

// Saves the workbook and has a spreadsheet program, run headless in a
// profile of its own, print it to PDF; skips where none is installed. The
// PDF's path goes to pdf when given, left empty after a skip or a failure.
inline void PrintToPdf(wb::Workbook& book, const QString& path, QString* pdf = nullptr)
{
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) {
        GTEST_SKIP() << "no spreadsheet program (soffice) on this machine";
    }
    book.SaveAs(path);
    const QString folder = QFileInfo(path).dir().filePath("pdf");
    QProcess p;
    p.start(office, {"--headless", "--norestore",
                     "-env:UserInstallation=" + QUrl::fromLocalFile(folder + "/profile").toString(), "--convert-to",
                     "pdf", "--outdir", folder, path});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(5000);
        FAIL() << "conversion failed: " << p.readAllStandardError().toStdString();
    }
    const QString file = QDir(folder).filePath(QFileInfo(path).completeBaseName() + ".pdf");
    ASSERT_TRUE(ReadFileBytes(file).startsWith("%PDF"));
    if (pdf)
        *pdf = file;
}

// The PDF has nPages pages, each an A4 sheet, portrait or landscape.
inline void ExpectA4Pages(const QString& pdf, int nPages, bool bLandscape)
{
    const QString text = QString::fromLatin1(ReadFileBytes(pdf));
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page[^s]")), nPages);
    const double width = bLandscape ? 841.9 : 595.3;
    const double height = bLandscape ? 595.3 : 841.9;
    const QRegularExpression box("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)");
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        EXPECT_NEAR(m.captured(1).toDouble(), width, 0.5);
        EXPECT_NEAR(m.captured(2).toDouble(), height, 0.5);
    }
}
