/*
 * Drives the title-block window through its defaults mode and its approval-sheet box, against the
 * demo database. One menu action works both ways: the first trigger swaps the drawing's values for
 * this computer's defaults, the second stores the edited defaults in SETTS and brings the
 * drawing's values back. The steps of the test share one window, so each relies on the state the
 * previous one left.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

// The window the launcher opens, on the demo computer.
class TitleDefaultsDemoTest : public TitleLauncherDemoTest {
protected:
    void SetUp() override
    {
        TitleLauncherDemoTest::SetUp();
        // Must follow the base SetUp, which sets the name to PC-1; the defaults are looked up by
        // this name.
        sComputerName = QStringLiteral("DEMO-PC");
    }
    // TOVRIN_GRAB names a PNG file (the state's name is put before its
    // extension) or a folder.
    static void Grab(QWidget* w, const QString& sState)
    {
        const QString sGrab = qEnvironmentVariable("TOVRIN_GRAB");
        if (sGrab.isEmpty())
            return;
        const QFileInfo info(sGrab);
        // With the state "defaults", shots/a.b.png gives shots/a.b-defaults.png, while the folder
        // shots gives shots/defaults.png.
        const QString sFile =
            info.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0
                ? info.path() + u'/' + info.completeBaseName() + u'-' + sState + QStringLiteral(".png")
                : QDir(sGrab).filePath(sState + QStringLiteral(".png"));
        w->grab().save(sFile);
    }
    QString Setts(const char* sColumn) const
    {
        // With no row for this computer, value(0) yields an empty string, so the comparison fails
        // without an out-of-range access.
        return Db::Rows(DbPath(),
                        QStringLiteral("SELECT %1 FROM SETTS WHERE CMPU = 'DEMO-PC';").arg(QLatin1String(sColumn)))
            .value(0);
    }
};

TEST_F(TitleDefaultsDemoTest, DefaultTextsAndTheApprovalSheetInTheWindowTheLauncherOpened)
{
    frmTitle1* title = TitleFromLauncher();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    // Taken before the switch, because defaults mode reuses these same fields.
    const QString sDesi = title->txtDesi->text();
    const QString sNaim = title->txtNaim->toPlainText();

    // This computer's defaults; the fields without one greyed and shut.
    title->mnuSettDefu->trigger();
    EXPECT_EQ(title->txtDesi->text(), "Иванов");
    EXPECT_EQ(title->txtChec->text(), "Сидоров");
    EXPECT_EQ(title->txtProj->text(), "КР-12");
    EXPECT_EQ(title->txtOboz->text(), "");
    EXPECT_FALSE(title->txtIzme->isEnabled());
    EXPECT_EQ(BackColor(title->txtDesd), Colors::Color(Colors::vbButtonFace));
    Grab(title, QStringLiteral("defaults"));

    // Selected so that the typing replaces "Иванов" instead of adding to it.
    title->txtDesi->selectAll();
    // Key by key; the test keyboard has no Cyrillic keys.
    for (const QChar c : QStringLiteral("Петрова"))
        QTest::sendKeyEvent(QTest::Click, title->txtDesi, Qt::Key_unknown, QString(c), Qt::NoModifier);
    title->mnuSettDefu->trigger();
    EXPECT_EQ(Setts("DESI"), "Петрова");
    EXPECT_EQ(Setts("CHEC"), "Сидоров");
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    EXPECT_EQ(title->txtNaim->toPlainText(), sNaim);
    // The drawing's own name wins; only an empty field takes the default just stored.
    EXPECT_EQ(title->txtDesi->text(), sDesi.isEmpty() ? QStringLiteral("Петрова") : sDesi);
    EXPECT_TRUE(title->txtIzme->isEnabled());

    QTest::mouseClick(title->chkLU, Qt::LeftButton);
    ASSERT_TRUE(title->chkLU->isChecked());
    EXPECT_TRUE(title->txtObozLU->isVisible());
    EXPECT_EQ(title->txtObozLU->text(), "АБВГ.741124.002-ЛУ");
    Grab(title, QStringLiteral("approval-sheet"));
}
