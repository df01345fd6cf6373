#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include "TestSupport.h"

#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "ui/FormCatalog.h"
#include "ui/launcher/frmSelect.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

namespace {

// The demo documents and database; the title-block window as the launcher
// opens it, on the demo computer.
class TitleDefaultsDemoTest : public TitleDocsWindowTest {
protected:
    void SetUp() override
    {
        TitleDocsWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_TRUE(Db::RunSql(DbPath(), QString::fromUtf8(seed.readAll()), &error)) << error.toStdString();
        sComputerName = QStringLiteral("DEMO-PC");
        Forms::RegisterForms();
    }
    void TearDown() override
    {
        for (QWidget* w : Forms::Loaded())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::ClearRegistrations();
        TitleDocsWindowTest::TearDown();
    }
    // TOVRIN_GRAB names a PNG file (the state's name is put before its
    // extension) or a folder.
    static void Grab(QWidget* w, const QString& sState)
    {
        const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
        if (sGrab.isEmpty())
            return;
        const QFileInfo info(sGrab);
        const QString sFile = info.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0
                                  ? info.path() + u'/' + info.completeBaseName() + u'-' + sState + QStringLiteral(".png")
                                  : QDir(sGrab).filePath(sState + QStringLiteral(".png"));
        w->grab().save(sFile);
    }
    QString Setts(const char* sColumn) const
    {
        return Db::Rows(DbPath(), QStringLiteral("SELECT %1 FROM SETTS WHERE CMPU = 'DEMO-PC';")
                                      .arg(QLatin1String(sColumn)))
            .value(0);
    }
};

} // namespace

TEST_F(TitleDefaultsDemoTest, DefaultTextsAndTheApprovalSheetInTheWindowTheLauncherOpened)
{
    Open(QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"));
    Open(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    ASSERT_NE(launcher, nullptr);
    launcher->show();
    launcher->mnuTitle->trigger();
    auto* title = qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(title));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    const QString sDesi = title->txtDesi->text();
    const QString sNaim = title->txtNaim->toPlainText();

    // This computer's defaults; the fields without one greyed and shut.
    title->mnuSettDefu->trigger();
    EXPECT_EQ(title->txtDesi->text(), "Иванов");
    EXPECT_EQ(title->txtChec->text(), "Сидоров");
    EXPECT_EQ(title->txtProj->text(), "КР-12");
    EXPECT_EQ(title->txtOboz->text(), "");
    EXPECT_FALSE(title->txtIzme->isEnabled());
    EXPECT_EQ(BackColor(title->txtDesd), Vb::Color(Vb::vbButtonFace));
    Grab(title, QStringLiteral("defaults"));

    title->txtDesi->selectAll();
    // Key by key; the test keyboard has no Cyrillic keys.
    for (const QChar c : QStringLiteral("Петрова"))
        QTest::sendKeyEvent(QTest::Click, title->txtDesi, Qt::Key_unknown, QString(c), Qt::NoModifier);
    title->mnuSettDefu->trigger();
    EXPECT_EQ(Setts("DESI"), "Петрова");
    EXPECT_EQ(Setts("CHEC"), "Сидоров");
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    EXPECT_EQ(title->txtNaim->toPlainText(), sNaim);
    EXPECT_EQ(title->txtDesi->text(), sDesi.isEmpty() ? QStringLiteral("Петрова") : sDesi);
    EXPECT_TRUE(title->txtIzme->isEnabled());

    QTest::mouseClick(title->chkLU, Qt::LeftButton);
    ASSERT_TRUE(title->chkLU->isChecked());
    EXPECT_TRUE(title->txtObozLU->isVisible());
    EXPECT_EQ(title->txtObozLU->text(), "АБВГ.741124.002-ЛУ");
    Grab(title, QStringLiteral("approval-sheet"));
}
