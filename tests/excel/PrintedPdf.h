#pragma once
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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
