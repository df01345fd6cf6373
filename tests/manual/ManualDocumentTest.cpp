#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Commun.h"
#include "app/StartTovrinSwitches.h"
#include "manual/ManualWindows.h"

namespace {

const QString kManualFile = QString::fromUtf8(TOVRIN_MANUAL_FILE);

// The text of the PDF as a reader finds it, every run of blanks and line
// breaks made one blank; empty when it cannot be read.
QString PdfWords(const QString& pdf)
{
    QProcess read;
    read.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    if (!read.waitForFinished(60000) || read.exitCode() != 0)
        return QString();
    return QString::fromUtf8(read.readAllStandardOutput()).simplified();
}

} // namespace

TEST(UserManual, IsBuiltIntoTheProgramFolderUnderTheNameTheProgramLooksFor)
{
    EXPECT_EQ(kManualFile, Commun::ProgramTitleMajorMinor() + QStringLiteral(".docx"));
    EXPECT_TRUE(ReadFileBytes(BinaryPath(kManualFile)).startsWith("PK")) << "build the manual target";
}

// The built manual printed by the office suite has a section for every
// window the program shows and one for the command-line switches that names
// each switch and the exit status.
TEST(UserManual, PrintsASectionForEveryWindowAndTheSwitches)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "no office suite (soffice) or PDF reader (pdftotext) on this machine";
    const QString docx = BinaryPath(kManualFile);
    ASSERT_TRUE(QFileInfo::exists(docx)) << "build the manual target";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess convert;
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           "-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                           dir.path(), docx});
    ASSERT_TRUE(convert.waitForFinished(600000) && convert.exitCode() == 0)
        << convert.readAllStandardError().toStdString();
    const QString pdf = dir.filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    ASSERT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));
    const QString text = PdfWords(pdf);
    ASSERT_FALSE(text.isEmpty());

    for (const ManualWindow& w : kManualWindows) {
        if (w.caption) {
            EXPECT_TRUE(text.contains(QStringLiteral("Окно «%1»").arg(QString::fromUtf8(w.caption))))
                << "no section for " << w.name;
        }
    }

    const qsizetype from = text.lastIndexOf(QStringLiteral("Ключи командной строки"));
    ASSERT_GE(from, 0);
    const QString switches = text.mid(from, text.indexOf(QStringLiteral("Страницы настроек"), from) - from);
    for (const StartTovrin::StartSwitch& sw : StartTovrin::SwitchTable())
        EXPECT_TRUE(switches.contains(sw.sSwitch)) << sw.sSwitch.toStdString();
    EXPECT_TRUE(switches.contains(QStringLiteral("Код завершения")));
}
