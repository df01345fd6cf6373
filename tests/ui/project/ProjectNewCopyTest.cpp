#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DbFixture.h"
#include "TestSupport.h"
#include "UserTyping.h"
#include "WindowTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/ReferenceDocsFixture.h"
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
class ProjectCopyWindowTest : public WindowTest<ReferenceDocsTest> {
protected:
    using Schema = DbFiles;

    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        Settings::SaveSetting(QStringLiteral("NewProjVisible"), QStringLiteral("1"));
        const QString sDbFolder = PathOf(QStringLiteral("db"));
        ASSERT_TRUE(QDir().mkpath(sDbFolder));
        sDb = sDbFolder + QStringLiteral("/BAZA.db");
        QString error;
        ASSERT_TRUE(Schema::BuildDatabase(sDb, &error)) << error.toStdString();
        halvin.ThisAppPath(sDbFolder);
        oHalvin = &halvin;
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
    // The target folder, made and stored as the one last chosen.
    QString StoredTarget()
    {
        const QString target = PathOf(QStringLiteral("Новый"));
        EXPECT_TRUE(QDir().mkpath(target));
        Settings::SaveSetting(QStringLiteral("NewTopAssePath"), target);
        return target;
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
    static void TypeOver(frmProjSW* proj, QLineEdit* box, const QString& sText)
    {
        proj->activateWindow();
        box->setFocus();
        SelectAllText();
        QTest::keyClick(box, Qt::Key_Delete);
        TypeText(sText);
    }
    static void TypeTarget(frmProjSW* proj, const QString& sTarget)
    {
        TypeOver(proj, proj->txtNewTopAssePath, sTarget);
    }
    // Register rows as designation, project index and name.
    QStringList RegisterRows(const QString& sWhere) const
    {
        return Schema::Rows(sDb, QStringLiteral("SELECT FIRM || '.' || CODE || '.' || NUMB || '|' || IFNULL(INDE, '') "
                                                "|| '|' || IFNULL(NAIM, '') FROM REGISTRY ")
                                     + sWhere + QStringLiteral(" ORDER BY REG_ID;"));
    }
    static QString NewName(const frmProjSW* proj, const QString& key, const char* column)
    {
        const ListItem* item = proj->lvItems->ItemByKey(key);
        return item ? item->SubItem(proj->lvItems->ColumnIndex(QString::fromLatin1(column))) : QStringLiteral("none");
    }

    // The copy pressed with the register's rows, under which the base plate
    // gets no new designation: only the bracket's folder is made and only
    // its designation registered. The messages shown.
    QStringList CopyWithoutANewBase(const QString& sRows)
    {
        AddRows(sRows);
        WriteProject();
        const QString target = StoredTarget();
        const QStringList registerBefore = Register();
        frmProjSW* proj = OpenLoaded();
        if (!proj) {
            ADD_FAILURE() << "the project window did not open";
            return {};
        }
        EXPECT_EQ(NewName(proj, base, "newfile"), QString());
        EXPECT_EQ(NewName(proj, base, "newpath"), QString());
        QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
        EXPECT_EQ(Register(), registerBefore + QStringList{QStringLiteral("АБВГ.301318.002")});
        EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("АБВГ.301318.002 Кронштейн")});
        return sink.Prompts();
    }

    // The copy pressed on the loaded project while the register can be
    // neither read nor written: it says that alone, and makes and registers
    // nothing.
    void ExpectOnlyTheRegisterTold(frmProjSW* proj, const QString& target)
    {
        const QByteArray databaseBefore = ReadFileBytes(sDb);
        QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Новые обозначения не выданы и папки под ними не созданы: реестр "
                                                    "обозначений не удалось прочитать или записать (причину база "
                                                    "данных сообщила выше)."));
        EXPECT_TRUE(QDir(target).isEmpty());
        EXPECT_EQ(ReadFileBytes(sDb), databaseBefore);
    }

    clsHalvin halvin;
    QString sDb;
    QString top, bracket, older, drawing, base, outside;
};

TEST_F(ProjectCopyWindowTest, NewNamesFromTheRegisterAndTheFoldersOfTheCopy)
{
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString target = StoredTarget();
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

    // The copy reserves the designations once, with the new project's index
    // and their names, and makes their folders.
    TypeOver(proj, proj->txtProj, QStringLiteral("КР-20"));
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(sBracketDir).isDir());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/АБВГ.741124.003 Основание")).isDir());
    const QStringList reserved =
        registerBefore + QStringList{QStringLiteral("АБВГ.301318.002"), QStringLiteral("АБВГ.741124.003")};
    EXPECT_EQ(Register(), reserved);
    EXPECT_EQ(RegisterRows(QStringLiteral("WHERE INDE = 'КР-20'")),
              (QStringList{QStringLiteral("АБВГ.301318.002|КР-20|Кронштейн"),
                           QStringLiteral("АБВГ.741124.003|КР-20|Основание")}));
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Созданы папки:\nАБВГ.301318.002 Кронштейн\nАБВГ.741124.003 Основание\n\n"
                             "Зарегистрированы обозначения:\nАБВГ.301318.002 Кронштейн\n"
                             "АБВГ.741124.003 Основание"));
    EXPECT_EQ(NewName(proj, bracket, "newfile"), QStringLiteral("АБВГ.301318.002 Кронштейн.SLDPRT"));
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(Register(), reserved);
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Папки уже были:\nАБВГ.301318.002 Кронштейн\nАБВГ.741124.003 Основание"));
    EXPECT_EQ(sink.messages.size(), 2);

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
    const QStringList registerBefore = RegisterRows(QString());
    TypeOver(proj, proj->txtProj, QStringLiteral("КР-16"));
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/АБВГ.301411.004 Узел")).isDir());
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("АБВГ.301411.004 Узел")});
    // Only the unit's folder was made: the stand's designation stays free.
    EXPECT_EQ(RegisterRows(QString()), registerBefore + QStringList{QStringLiteral("АБВГ.301411.004|КР-16|Узел")});
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Созданы папки:\nАБВГ.301411.004 Узел\n\n"
                                                "Зарегистрированы обозначения:\nАБВГ.301411.004 Узел\n\n"
                                                "Не зарегистрированы обозначения (под ними ничего не создано):\n"
                                                "АБВГ.301411.003"));
    EXPECT_EQ(NewName(proj, top, "newfile"), QStringLiteral("АБВГ.301411.003 Стойка.SLDASM"));
    EXPECT_EQ(NewName(proj, unit, "newpath"), target + QStringLiteral("/АБВГ.301411.004 Узел/"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        proj->lvItems->scrollToItem(proj->lvItems->topLevelItem(0));
        proj->lvItems->horizontalScrollBar()->setValue(proj->lvItems->horizontalScrollBar()->maximum());
        proj->grab().save(sGrabs + QStringLiteral("/project-window-copy-demo.png"));
        // The report as the program's message box shows it.
        QMessageBox box(QMessageBox::Information, QString(), sink.LastPrompt(), QMessageBox::Ok, proj);
        box.show();
        box.grab().save(sGrabs + QStringLiteral("/project-window-copy-report.png"));
    }
}

// The demo's bracket keeps all its files in the project folder: copied into
// an empty folder of the projects it gets new names but no new folder, so
// nothing is made, nothing reserved, and the user is told.
TEST_F(ProjectCopyWindowTest, TheDemoBracketMakesNothingAndReservesNothing)
{
    CopyDemoProjects();
    AddRows(QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))));
    top = PathOf(QStringLiteral("РАЗРАБОТКА/КР-12/АБВГ.301318.001 Кронштейн поворотный.SLDASM"));
    const QString target = PathOf(QStringLiteral("РАЗРАБОТКА/КР-16"));
    ASSERT_TRUE(QDir().mkpath(target));
    const QStringList registerBefore = RegisterRows(QString());
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    TypeTarget(proj, target);
    const int nFile = proj->lvItems->ColumnIndex(QStringLiteral("newfile"));
    EXPECT_NE(proj->lvItems->ColumnCaption(nFile), QStringLiteral("Новое имя (0)"));
    EXPECT_EQ(proj->lvItems->ColumnCaption(nFile + 1), QStringLiteral("Новая папка (0)"));

    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(RegisterRows(QString()), registerBefore);
    EXPECT_TRUE(QDir(target).isEmpty());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Папки не созданы: ни у одного файла нет новой папки.\n"
                                                            "Новую папку получает файл, лежащий в подпапке папки "
                                                            "верхней сборки, в имени которой есть обозначение.\n\n"
                                                            "Не зарегистрированы обозначения (под ними ничего не "
                                                            "создано):\nАБВГ.301318.002\n")))
        << sink.LastPrompt().toStdString();
}

// A target folder that is not there (not given, missing, a file at its
// place) is named with what to do, and nothing is made or registered: the
// copy said that no file had a new folder and advised rearranging the
// project's subfolders.
TEST_F(ProjectCopyWindowTest, ATargetThatIsNoFolderIsNamed)
{
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString file = PathOf(QStringLiteral("Файл"));
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    const QString missing = PathOf(QStringLiteral("Нет/Новый"));
    const struct {
        QString target;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Папки не созданы: не указана папка для копирования проекта.\n"
                                   "Выберите её кнопкой «...» в рамке «Новый проект».")},
        {missing, QStringLiteral("Папки не созданы: нет папки для копирования проекта\n") + missing
                      + QStringLiteral("\nСоздайте эту папку или выберите другую кнопкой «...» в рамке «Новый "
                                       "проект».")},
        {file, QStringLiteral("Папки не созданы: на месте папки для копирования проекта файл\n") + file
                   + QStringLiteral("\nВыберите папку кнопкой «...» в рамке «Новый проект».")},
    };
    const QStringList registerBefore = Register();
    const QStringList entriesBefore = QDir(PathOf(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        sink.messages.clear();
        TypeTarget(proj, c.target);
        ASSERT_EQ(proj->txtNewTopAssePath->text(), c.target);
        QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
        EXPECT_EQ(sink.Prompts(), QStringList{c.message});
    }
    EXPECT_EQ(Register(), registerBefore);
    EXPECT_EQ(QDir(PathOf(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

// «Копировать проект» works from what the folder field names when it is
// pressed. A target missing when the names were shown, and made when the
// copy said so, gets the copy at the next press: it said that no file had a
// new folder, the path stayed red and the column empty. One removed after
// the names were shown is named as missing, in red, the columns emptied.
TEST_F(ProjectCopyWindowTest, TheCopyWorksFromTheFolderAsItIsWhenPressed)
{
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString target = PathOf(QStringLiteral("Новый"));
    Settings::SaveSetting(QStringLiteral("NewTopAssePath"), target);
    const QString missing = QStringLiteral("Папки не созданы: нет папки для копирования проекта\n") + target
                            + QStringLiteral("\nСоздайте эту папку или выберите другую кнопкой «...» в рамке «Новый "
                                             "проект».");
    const QStringList registerBefore = Register();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    const int nPath = proj->lvItems->ColumnIndex(QStringLiteral("newpath"));
    EXPECT_EQ(ForeColor(proj->txtNewTopAssePath), QColor(255, 0, 0));
    EXPECT_EQ(NewName(proj, bracket, "newpath"), QString());
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(sink.Prompts(), QStringList{missing});

    ASSERT_TRUE(QDir().mkpath(target));
    sink.messages.clear();
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Созданы папки:\nАБВГ.301318.002 Кронштейн\n"
                                                         "АБВГ.741124.003 Основание\n\n"
                                                         "Зарегистрированы обозначения:\nАБВГ.301318.002 Кронштейн\n"
                                                         "АБВГ.741124.003 Основание")});
    EXPECT_NE(ForeColor(proj->txtNewTopAssePath), QColor(255, 0, 0));
    EXPECT_EQ(NewName(proj, bracket, "newpath"), target + QStringLiteral("/АБВГ.301318.002 Кронштейн/"));
    EXPECT_EQ(proj->lvItems->ColumnCaption(nPath), QStringLiteral("Новая папка (3)"));
    const QStringList reserved =
        registerBefore + QStringList{QStringLiteral("АБВГ.301318.002"), QStringLiteral("АБВГ.741124.003")};
    EXPECT_EQ(Register(), reserved);
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);

    ASSERT_TRUE(QDir(target).removeRecursively());
    sink.messages.clear();
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(sink.Prompts(), QStringList{missing});
    EXPECT_EQ(ForeColor(proj->txtNewTopAssePath), QColor(255, 0, 0));
    EXPECT_EQ(NewName(proj, bracket, "newpath"), QString());
    EXPECT_EQ(NewName(proj, base, "newfile"), QString());
    EXPECT_EQ(Register(), reserved);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// While the copy makes its folders the window goes on being drawn: events
// run, the frame of the copy is closed to the user meanwhile, and a load
// asked for then leaves the list the copy works on as it is.
TEST_F(ProjectCopyWindowTest, WhileTheCopyMakesFoldersTheWindowIsDrawnAndItsListKept)
{
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString target = StoredTarget();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    const int nItems = proj->lvItems->ItemCount();
    bool bSeenCopying = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, proj, [&] {
        if (proj->fraNewProj->isEnabled())
            return;
        bSeenCopying = true;
        watch.stop();
        QTest::mouseClick(proj->cmdLoadUpdate, Qt::LeftButton);
    });
    watch.start();
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    watch.stop();
    EXPECT_TRUE(bSeenCopying);
    EXPECT_TRUE(proj->fraNewProj->isEnabled());
    EXPECT_EQ(proj->lvItems->ItemCount(), nItems);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Созданы папки:"))) << sink.LastPrompt().toStdString();
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(NewName(proj, bracket, "newpath"), target + QStringLiteral("/АБВГ.301318.002 Кронштейн/"));
}

// A file where a new folder is to be made is left as it is and named to the
// user; the designation of that folder is not reserved, the others' are.
TEST_F(ProjectCopyWindowTest, AFileWhereANewFolderGoesIsToldAndKept)
{
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString target = StoredTarget();
    const QString sFile = target + QStringLiteral("/АБВГ.741124.003 Основание");
    ASSERT_TRUE(WriteFileBytes(sFile, "чужой файл"));
    const QStringList registerBefore = Register();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);

    EXPECT_TRUE(QFileInfo(sFile).isFile());
    EXPECT_EQ(ReadFileBytes(sFile), QByteArray("чужой файл"));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/АБВГ.301318.002 Кронштейн")).isDir());
    EXPECT_EQ(Register(), registerBefore + QStringList{QStringLiteral("АБВГ.301318.002")});
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Созданы папки:\nАБВГ.301318.002 Кронштейн\n\n"
                                                "Папки не созданы:\nАБВГ.741124.003 Основание — на этом месте файл\n\n"
                                                "Зарегистрированы обозначения:\nАБВГ.301318.002 Кронштейн\n\n"
                                                "Не зарегистрированы обозначения (под ними ничего не создано):\n"
                                                "АБВГ.741124.003"));
}

// A code whose three-digit numbers are all taken gives no new designation:
// the copy says so and writes no «1000».
TEST_F(ProjectCopyWindowTest, ACodeWithEveryNumberTakenIsRefused)
{
    const QStringList prompts = CopyWithoutANewBase(
        QString::fromUtf8(kCopyRegister)
        + QStringLiteral("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '999', 'Опора');"));
    EXPECT_EQ(Schema::Rows(sDb, QStringLiteral("SELECT COUNT(*) FROM REGISTRY WHERE LENGTH(NUMB) > 3;")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Созданы папки:\nАБВГ.301318.002 Кронштейн\n\n"
                                                  "Зарегистрированы обозначения:\nАБВГ.301318.002 Кронштейн\n\n"
                                                  "Обозначения не выданы: у кода 741124 заняты все номера до 999.")});
}

// A register number another tool left out of 1 to 999: the copy passes it
// over, says so once, and makes and registers only the next true number.
TEST_F(ProjectCopyWindowTest, ANumberPast999InTheRegisterIsPassedOverAndToldOnce)
{
    AddRows(QString::fromUtf8(kCopyRegister)
            + QStringLiteral(
                "INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '2147483647', 'Опора');"));
    WriteProject();
    const QString target = StoredTarget();
    const QStringList registerBefore = Register();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    const QString sTold = QStringLiteral("Номера в реестре обозначений, которые не являются числами от 1 до 999, "
                                         "при выдаче новых обозначений пропущены:\nАБВГ.741124: «2147483647»");
    EXPECT_EQ(sink.Prompts(), QStringList{sTold});
    EXPECT_EQ(NewName(proj, base, "newfile"), QStringLiteral("АБВГ.741124.003 Основание.SLDPRT"));
    EXPECT_EQ(NewName(proj, base, "newpath"), target + QStringLiteral("/АБВГ.741124.003 Основание/"));

    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("АБВГ.301318.002 Кронштейн"), QStringLiteral("АБВГ.741124.003 Основание")}));
    const QStringList reserved{QStringLiteral("АБВГ.301318.002"), QStringLiteral("АБВГ.741124.003")};
    EXPECT_EQ(Register(), registerBefore + reserved);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Созданы папки:"))) << sink.LastPrompt().toStdString();
}

// A code whose only number is no registration number gives no new
// designation: nothing is made or registered under it.
TEST_F(ProjectCopyWindowTest, ACodeWhoseOnlyNumberIsNoneGivesNoDesignation)
{
    const QStringList prompts = CopyWithoutANewBase(
        QStringLiteral("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '301318', '001', 'Кронштейн');"
                       "INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '741124', '-5', 'Плита');"));
    EXPECT_EQ(prompts, (QStringList{QStringLiteral("Номера в реестре обозначений, которые не являются числами от 1 "
                                                   "до 999, при выдаче новых обозначений пропущены:\n"
                                                   "АБВГ.741124: «-5»"),
                                    QStringLiteral("Созданы папки:\nАБВГ.301318.002 Кронштейн\n\n"
                                                   "Зарегистрированы обозначения:\nАБВГ.301318.002 Кронштейн")}));
}

// The last page of a register of 700 rows damaged: the window shows no new
// designation, and the copy says the register could not be read, not that
// no file has a new folder.
TEST_F(ProjectCopyWindowTest, ACopyOverADamagedRegisterSaysSoAlone)
{
    AddRows(QString::fromUtf8(kCopyRegister)
            + QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 697) "
                             "INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) "
                             "SELECT 'ЖЗИК', '400000', printf('%03d', i), 'Изделие ' || i || ' ' || "
                             "printf('%.200c', '-') FROM n;"));
    ASSERT_EQ(Schema::Rows(sDb, QStringLiteral("SELECT COUNT(*) FROM REGISTRY;")), QStringList{QStringLiteral("700")});
    QByteArray bytes = ReadFileBytes(sDb);
    const qsizetype at = bytes.lastIndexOf(QStringLiteral("Изделие 697 ").toUtf8());
    const qsizetype page = Schema::Rows(sDb, QStringLiteral("PRAGMA page_size;")).value(0).toLongLong();
    ASSERT_GT(at, 0);
    ASSERT_GT(page, 0);
    bytes.replace(at / page * page, page, QByteArray(page, '\xA5'));
    ASSERT_TRUE(WriteFileBytes(sDb, bytes));
    WriteProject();
    const QString target = StoredTarget();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    EXPECT_EQ(NewName(proj, bracket, "newfile"), QString());
    ASSERT_FALSE(sink.Prompts().filter(QStringLiteral("Файл базы данных поврежден")).isEmpty())
        << sink.Prompts().join(u'|').toStdString();
    ExpectOnlyTheRegisterTold(proj, target);
}

// The register damaged after the window read it, where only a whole
// reading meets the damage (a long name's link to its overflow): the copy
// registers and makes the bracket's folder, a file stands where the base
// plate's would go, and the register cannot be read again for that one.
// The message tells what was made, and that the rest was not read, not
// that nothing was handed out.
TEST_F(ProjectCopyWindowTest, ARegisterDamagedAfterTheListWasLoadedIsToldAsItIs)
{
    AddRows(QString::fromUtf8(kCopyRegister)
            + QStringLiteral("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('ЖЗИК', '400000', '001', "
                             "'Изделие ' || printf('%.9000c', '-'));"));
    WriteProject();
    const QString target = StoredTarget();
    ASSERT_TRUE(WriteFileBytes(target + QStringLiteral("/АБВГ.741124.003 Основание"), "чужой файл"));
    const QStringList registerBefore = Register();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    ASSERT_EQ(NewName(proj, bracket, "newfile"), QStringLiteral("АБВГ.301318.002 Кронштейн.SLDPRT"));
    QByteArray bytes = ReadFileBytes(sDb);
    const qsizetype page = Schema::Rows(sDb, QStringLiteral("PRAGMA page_size;")).value(0).toLongLong();
    ASSERT_GT(page, 0);
    qsizetype overflow = page;
    while (overflow < bytes.size() && bytes.mid(overflow + 4, 64) != QByteArray(64, '-'))
        overflow += page;
    ASSERT_LT(overflow, bytes.size());
    bytes.replace(overflow, 4, QByteArray(4, '\xA5'));
    ASSERT_TRUE(WriteFileBytes(sDb, bytes));
    sink.messages.clear();
    QTest::mouseClick(proj->cmdCopy, Qt::LeftButton);
    EXPECT_EQ(sink.Prompts().filter(QStringLiteral("Файл базы данных поврежден")).size(), 1)
        << sink.Prompts().join(u'|').toStdString();
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Созданы папки:\nАБВГ.301318.002 Кронштейн\n\n"
                             "Папки не созданы:\nАБВГ.741124.003 Основание — на этом месте файл\n\n"
                             "Зарегистрированы обозначения:\nАБВГ.301318.002 Кронштейн\n\n"
                             "Новые обозначения остальных файлов не прочитаны: реестр обозначений не удалось "
                             "прочитать (причину база данных сообщила выше)."));
    EXPECT_EQ(Register(), registerBefore + QStringList{QStringLiteral("АБВГ.301318.002")});
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("АБВГ.301318.002 Кронштейн"), QStringLiteral("АБВГ.741124.003 Основание")}));
}

// The database held by another program past the wait: the lock is told,
// then that the copy could not register, and nothing else.
TEST_F(ProjectCopyWindowTest, ACopyOverALockedRegisterTellsTheLockThenThatAlone)
{
    const PauseWithoutTime pause;
    AddRows(QString::fromUtf8(kCopyRegister));
    WriteProject();
    const QString target = StoredTarget();
    frmProjSW* proj = OpenLoaded();
    ASSERT_TRUE(proj);
    ASSERT_EQ(NewName(proj, bracket, "newfile"), QStringLiteral("АБВГ.301318.002 Кронштейн.SLDPRT"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(sDb.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO FIRMS (FIRM) VALUES ('ООО Другой');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sink.messages.clear();
    ExpectOnlyTheRegisterTold(proj, target);
    EXPECT_EQ(sink.messages.size(), 2) << sink.Prompts().join(u'|').toStdString();
    EXPECT_TRUE(sink.Prompts().value(0).startsWith(
        QStringLiteral("ReserveNewOboz: база данных занята другой программой («database is locked»)")))
        << sink.Prompts().value(0).toStdString();
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(NewName(proj, bracket, "newfile"), QStringLiteral("АБВГ.301318.002 Кронштейн.SLDPRT"));
}
