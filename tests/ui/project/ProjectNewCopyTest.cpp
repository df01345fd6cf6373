#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "LoadedForms.h"
#include "TestSupport.h"
#include "UserTyping.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/ReferenceDocsFixture.h"
#include "ui/FormCatalog.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"

namespace {

// The register: code 301318 up to 001, 741124 up to 002.
const char* const kCopyRegister = R"(
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '301318', '001', 'Кронштейн');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '001', 'Плита');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '002', 'Основание');
)";

} // namespace

// A project whose models lie in folders named after their designations, a
// register of designations, and the project window with the copy's frame.
class ProjectCopyWindowTest : public ReferenceDocsTest {
protected:
    struct Schema : DbFixture {
        using DbFixture::BuildDatabase;
        using DbFixture::Rows;
        using DbFixture::RunSql;
    };

    void SetUp() override
    {
        ReferenceDocsTest::SetUp();
        if (HasFatalFailure())
            return;
        sExeName = QStringLiteral("tovrin");
        Settings::SetStoreFile(PathOf(QStringLiteral("tovrin.ini")));
        Settings::SaveSetting(QStringLiteral("NewProjVisible"), QStringLiteral("1"));
        const QString sDbFolder = PathOf(QStringLiteral("db"));
        ASSERT_TRUE(QDir().mkpath(sDbFolder));
        sDb = sDbFolder + QStringLiteral("/BAZA.db");
        QString error;
        ASSERT_TRUE(Schema::BuildDatabase(sDb, &error)) << error.toStdString();
        halvin.ThisAppPath(sDbFolder);
        oHalvin = &halvin;
        oTovrin = &tovrin;
        Forms::RegisterForms();
    }
    void TearDown() override
    {
        UnloadForms();
        Settings::SetStoreFile(QString());
        ReferenceDocsTest::TearDown();
    }

    void AddRows(const QString& sql)
    {
        QString error;
        ASSERT_TRUE(Schema::RunSql(sDb, sql, &error)) << error.toStdString();
    }
    QStringList Register() const
    {
        return Schema::Rows(sDb,
                            QStringLiteral("SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY ORDER BY REG_ID;"));
    }
    // The top assembly, the bracket with its drawing and an older one, the
    // base plate, and a part of another folder.
    void WriteProject()
    {
        const QString sBracket = QStringLiteral("top/АБВГ.301318.001 Кронштейн/АБВГ.301318.001 Кронштейн");
        bracket = Part(sBracket + QStringLiteral(".SLDPRT"));
        older = Drawing(sBracket + QStringLiteral(" (2).SLDDRW"), {bracket});
        drawing = Drawing(sBracket + QStringLiteral(".SLDDRW"), {bracket});
        base = Part(QStringLiteral("top/АБВГ.741124.002 Основание/АБВГ.741124.002 Основание.SLDPRT"));
        outside = Part(QStringLiteral("other/АБВГ.741124.005 Чужая.SLDPRT"));
        top = Assembly(QStringLiteral("top/Стойка.SLDASM"), {bracket, base, outside});
        const QDateTime time(QDate(2024, 3, 1), QTime(10, 0));
        SetTime(bracket, time);
        SetTime(older, time.addSecs(1800));
        SetTime(drawing, time.addSecs(3600));
    }
    frmProjSW* OpenLoaded()
    {
        Settings::SaveSetting(QStringLiteral("SelTopAsseFFN0"), top);
        auto* proj = qobject_cast<frmProjSW*>(Forms::Load(QStringLiteral("frmProjSW")));
        if (!proj)
            return nullptr;
        QTest::mouseClick(proj->optSelect[1], Qt::LeftButton, {}, QPoint(6, proj->optSelect[1]->height() / 2));
        QTest::mouseClick(proj->cmdLoadUpdate, Qt::LeftButton);
        return proj;
    }
    static void TypeTarget(frmProjSW* proj, const QString& sTarget)
    {
        proj->activateWindow();
        proj->txtNewTopAssePath->setFocus();
        SelectAllText();
        QTest::keyClick(proj->txtNewTopAssePath, Qt::Key_Delete);
        TypeText(sTarget);
    }
    static QString NewName(const frmProjSW* proj, const QString& key, const char* column)
    {
        const ListItem* item = proj->lvItems->ItemByKey(key);
        return item ? item->SubItem(proj->lvItems->ColumnIndex(QString::fromLatin1(column))) : QStringLiteral("none");
    }

    clsHalvin halvin;
    QString sDb;
    QString top, bracket, older, drawing, base, outside;
};

TEST_F(ProjectCopyWindowTest, NewNamesFromTheRegisterAndTheFoldersOfTheCopy)
{
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString target = PathOf(QStringLiteral("Новый"));
    ASSERT_TRUE(QDir().mkpath(target));
    Settings::SaveSetting(QStringLiteral("NewTopAssePath"), target);
    const QStringList registerBefore = Register();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    EXPECT_TRUE(proj->fraNewProj->isVisible());
    EXPECT_EQ(proj->txtNewTopAssePath->text(), target);
    ASSERT_TRUE(proj->lvItems->ItemByKey(older));
    EXPECT_EQ(proj->lvItems->ItemByKey(older)->SmallIcon(), QStringLiteral("slddrwdel"));

    const QString sBracketDir = target + QStringLiteral("/АБВГ.301318.002 Кронштейн/");
    const struct {
        QString key;
        const char* file;
        QString path;
    } rows[] = {
        {top, "", {}},
        {bracket, "АБВГ.301318.002 Кронштейн.SLDPRT", sBracketDir},
        {drawing, "АБВГ.301318.002 Кронштейн.SLDDRW", sBracketDir},
        {older, "", {}},
        {base, "АБВГ.741124.003 Основание.SLDPRT", target + QStringLiteral("/АБВГ.741124.003 Основание/")},
        {outside, "", {}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(NewName(proj, r.key, "newfile"), QString::fromUtf8(r.file)) << r.key.toStdString();
        EXPECT_EQ(NewName(proj, r.key, "newpath"), r.path) << r.key.toStdString();
    }
    // The model and its drawings share one base.
    EXPECT_EQ(proj->marrOboz.RowCount(), 2);
    const int nFile = proj->lvItems->ColumnIndex(QStringLiteral("newfile"));
    EXPECT_EQ(proj->lvItems->ColumnCaption(nFile), QStringLiteral("Новое имя (3)"));
    EXPECT_EQ(proj->lvItems->ColumnCaption(nFile + 1), QStringLiteral("Новая папка (3)"));
    EXPECT_EQ(Register(), registerBefore);

    // The copy reserves the designations once and makes their folders.
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(sBracketDir).isDir());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/АБВГ.741124.003 Основание")).isDir());
    const QStringList reserved =
        registerBefore + QStringList{QStringLiteral("АБВГ.301318.002"), QStringLiteral("АБВГ.741124.003")};
    EXPECT_EQ(Register(), reserved);
    EXPECT_EQ(NewName(proj, bracket, "newfile"), QStringLiteral("АБВГ.301318.002 Кронштейн.SLDPRT"));
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(Register(), reserved);
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // A missing target: red, both columns empty, the register untouched.
    TypeTarget(proj, PathOf(QStringLiteral("Нет")));
    EXPECT_EQ(ForeColor(proj->txtNewTopAssePath), QColor(255, 0, 0));
    EXPECT_EQ(NewName(proj, bracket, "newfile"), QString());
    EXPECT_EQ(NewName(proj, base, "newpath"), QString());
    EXPECT_EQ(proj->lvItems->ColumnCaption(nFile), QStringLiteral("Новое имя"));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("NewTopAssePath")), PathOf(QStringLiteral("Нет")));
    TypeTarget(proj, target);
    EXPECT_NE(ForeColor(proj->txtNewTopAssePath), QColor(255, 0, 0));
    EXPECT_EQ(NewName(proj, base, "newfile"), QStringLiteral("АБВГ.741124.004 Основание.SLDPRT"));
    EXPECT_EQ(Register(), reserved);

    // Cancelling the folder dialog empties the target and the columns.
    QTimer::singleShot(0, proj, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QTest::mouseClick(proj->cmdNewTopAssePath, Qt::LeftButton);
    EXPECT_EQ(proj->txtNewTopAssePath->text(), QString());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("NewTopAssePath"), QStringLiteral("x")), QString());
    EXPECT_EQ(NewName(proj, base, "newfile"), QString());
}

// Without the setting the frame stays hidden, and without a stored target
// every load leaves the columns empty.
TEST_F(ProjectCopyWindowTest, HiddenByDefaultAndEmptyWithoutATarget)
{
    Settings::SaveSetting(QStringLiteral("NewProjVisible"), QStringLiteral("0"));
    WriteProject();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    EXPECT_FALSE(proj->fraNewProj->isVisible());
    EXPECT_EQ(proj->cmdPreview->x(), proj->fraNewProj->x());
    EXPECT_GT(proj->lvItems->ItemCount(), 0);
    EXPECT_EQ(NewName(proj, bracket, "newfile"), QString());
    EXPECT_EQ(NewName(proj, bracket, "newpath"), QString());
    EXPECT_EQ(proj->lvItems->ColumnCaption(proj->lvItems->ColumnIndex(QStringLiteral("newfile"))),
              QStringLiteral("Новое имя"));
}

// The demo's second project, its register rows as the demo seeds them.
TEST_F(ProjectCopyWindowTest, TheDemoStandCopiesUnderTheNextNumbers)
{
    CopyDemoProjects();
    AddRows(QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))));
    top = PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/АБВГ.301411.001 Стойка.SLDASM"));
    const QString unit = PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/АБВГ.301411.002 Узел/АБВГ.301411.002 Узел.SLDASM"));
    const QString target = PathOf(QStringLiteral("Копия"));
    ASSERT_TRUE(QDir().mkpath(target));
    Settings::SaveSetting(QStringLiteral("NewTopAssePath"), target);
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    proj->resize(proj->width() + 300, proj->height());
    EXPECT_EQ(NewName(proj, top, "newfile"), QStringLiteral("АБВГ.301411.003 Стойка.SLDASM"));
    EXPECT_EQ(NewName(proj, top, "newpath"), QString());
    EXPECT_EQ(NewName(proj, unit, "newfile"), QStringLiteral("АБВГ.301411.004 Узел.SLDASM"));
    EXPECT_EQ(NewName(proj, unit, "newpath"), target + QStringLiteral("/АБВГ.301411.004 Узел/"));
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/АБВГ.301411.004 Узел")).isDir());
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("АБВГ.301411.004 Узел")});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        proj->grab().save(sGrabs + QStringLiteral("/project-window-copy-demo.png"));
}
