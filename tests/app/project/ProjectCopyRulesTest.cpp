#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "BoundedChild.h"

#include "app/project/ProjectCopyRules.h"

namespace {

QString Cy(const char* s)
{
    return QString::fromUtf8(s);
}

// A project folder /p with a model and its drawing in their designation's
// folder, another model, a superfluous drawing, a file outside the project
// and the top assembly without a designation.
QList<ProjCopy::CopyItem> CopyFixture()
{
    return {
        {Cy("Top.SLDASM"), Cy("/p/"), Cy("sldasm")},
        {Cy("АБВГ.301318.001 Кронштейн.SLDPRT"), Cy("/p/АБВГ.301318.001 Кронштейн/"), Cy("sldprt")},
        {Cy("АБВГ.301318.001 Кронштейн.SLDDRW"), Cy("/p/АБВГ.301318.001 Кронштейн/"), Cy("slddrwbefore")},
        {Cy("АБВГ.301318.001 Кронштейн (2).SLDDRW"), Cy("/p/АБВГ.301318.001 Кронштейн/"), Cy("slddrwdel")},
        {Cy("АБВГ.741124.002 Основание.SLDPRT"), Cy("/p/АБВГ.741124.002 Основание/"), Cy("sldprt")},
        {Cy("АБВГ.715432.005 Чужая.SLDPRT"), Cy("/pp/"), Cy("sldprt")},
        {Cy("Болт АБВГ.741124.002.SLDPRT"), Cy("/p/Крепёж/"), Cy("sldprt")},
    };
}

} // namespace

TEST(ProjectCopyRules, BasesComeOnceInListOrderFromTheFilesOfTheProject)
{
    const Table2D bases = ProjCopy::Bases(CopyFixture(), Cy("/p"));
    ASSERT_EQ(bases.RowCount(), 2);
    EXPECT_EQ(bases(ProjCopy::ObozBase, 0), Cy("АБВГ.301318.001"));
    EXPECT_EQ(bases(ProjCopy::ObozBase, 1), Cy("АБВГ.741124.002"));
    EXPECT_EQ(ProjCopy::Bases(CopyFixture(), Cy("/p/АБВГ.741124.002 Основание/")).RowCount(), 1);
    EXPECT_EQ(ProjCopy::Bases({{Cy("абвг.301318.001 x.SLDPRT"), Cy("/p/"), Cy("sldprt")},
                               {Cy("ЁБВГ.301318.001 x.SLDPRT"), Cy("/p/"), Cy("sldprt")}},
                              Cy("/p"))
                  .RowCount(),
              0);
}

TEST(ProjectCopyRules, NewNamesAndFoldersUnderTheTarget)
{
    Table2D arrOboz = ProjCopy::Bases(CopyFixture(), Cy("/p"));
    arrOboz(ProjCopy::ObozNew, 0) = Cy("АБВГ.301318.002");
    arrOboz(ProjCopy::ObozNew, 1) = Cy("АБВГ.741124.003");
    const ProjCopy::CopyPlan plan(CopyFixture(), Cy("/p"), arrOboz);
    const QList<ProjCopy::CopyNames> names = plan.NewNames(Cy("/t/"), arrOboz);
    const struct {
        const char* file;
        const char* path;
    } expected[] = {
        {"", ""},
        {"АБВГ.301318.002 Кронштейн.SLDPRT", "/t/АБВГ.301318.002 Кронштейн/"},
        {"АБВГ.301318.002 Кронштейн.SLDDRW", "/t/АБВГ.301318.002 Кронштейн/"},
        {"", ""},
        {"АБВГ.741124.003 Основание.SLDPRT", "/t/АБВГ.741124.003 Основание/"},
        {"", ""},
        // a base inside another file's name; a folder without a base
        {"Болт АБВГ.741124.003.SLDPRT", ""},
    };
    ASSERT_EQ(names.size(), std::size(expected));
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].newFile, Cy(expected[i].file)) << i;
        EXPECT_EQ(names[i].newPath, Cy(expected[i].path)) << i;
    }

    // A base without a new designation gives its files nothing.
    arrOboz(ProjCopy::ObozNew, 0).clear();
    const QList<ProjCopy::CopyNames> partly = plan.NewNames(Cy("/t"), arrOboz);
    EXPECT_TRUE(partly[1].newFile.isEmpty() && partly[1].newPath.isEmpty());
    EXPECT_EQ(partly[4].newPath, Cy("/t/АБВГ.741124.003 Основание/"));
}

// Of the bases a name or a folder holds, the first in the table's order
// counts, wherever it stands in the text; a base counts only where it stands
// whole.
TEST(ProjectCopyRules, TheFirstBaseOfTheTableCountsWhereverItStands)
{
    Table2D arrOboz(ProjCopy::ObozFieldCount, 0);
    arrOboz.AppendRow({Cy("АБВГ.301318.001"), Cy("АБВГ.301318.002")});
    arrOboz.AppendRow({Cy("АБВГ.741124.002"), Cy("АБВГ.741124.003")});
    const QList<ProjCopy::CopyItem> items{
        {Cy("АБВГ.741124.002 к АБВГ.301318.001.SLDPRT"), Cy("/p/АБВГ.741124.002 Основание/АБВГ.301318.001/"),
         Cy("sldprt")},
        {Cy("АБВГ.741124.002 Основание.SLDPRT"), Cy("/p/АБВГ.741124.00/"), Cy("sldprt")},
        {Cy("БВГ.301318.001 АБВГ.741124.0021.SLDPRT"), Cy("/p/"), Cy("sldprt")},
    };
    const ProjCopy::CopyPlan plan(items, Cy("/p"), arrOboz);
    const QList<ProjCopy::CopyNames> names = plan.NewNames(Cy("/t"), arrOboz);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0].newFile, Cy("АБВГ.741124.002 к АБВГ.301318.002.SLDPRT"));
    EXPECT_EQ(names[0].newPath, Cy("/t/АБВГ.741124.002 Основание/АБВГ.301318.002/"));
    EXPECT_EQ(names[1].newFile, Cy("АБВГ.741124.003 Основание.SLDPRT"));
    EXPECT_EQ(names[1].newPath, QString());
    EXPECT_EQ(names[2].newFile, Cy("БВГ.301318.001 АБВГ.741124.0031.SLDPRT"));
    EXPECT_EQ(plan.NewFoldersOf(Cy("/t"), 0, Cy("АБВГ.301318.005")),
              QStringList{Cy("/t/АБВГ.741124.002 Основание/АБВГ.301318.005/")});
    EXPECT_TRUE(plan.NewFoldersOf(Cy("/t"), 1, Cy("АБВГ.741124.005")).isEmpty());
}

TEST(ProjectCopyRules, FolderLevelsStayBelowTheTarget)
{
    const struct {
        const char* newPath;
        const char* target;
        QStringList levels;
    } cases[] = {
        {"/t/A/B/", "/t", {Cy("/t/A"), Cy("/t/A/B")}},
        {"/t/A/", "/t/", {Cy("/t/A")}},
        {"/t/", "/t", {}},
        {"/tt/A/", "/t", {}},
        {"/t/../x/", "/t", {}},
        {"", "/t", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjCopy::FolderLevels(Cy(c.newPath), Cy(c.target)), c.levels) << c.newPath;
}

TEST(ProjectCopyRules, NewFoldersOfOneBaseWithItsNewDesignation)
{
    Table2D arrOboz = ProjCopy::Bases(CopyFixture(), Cy("/p"));
    arrOboz(ProjCopy::ObozNew, 1) = Cy("АБВГ.741124.003");
    const ProjCopy::CopyPlan plan(CopyFixture(), Cy("/p"), arrOboz);
    EXPECT_EQ(plan.NewFoldersOf(Cy("/t"), 0, Cy("АБВГ.301318.007")), QStringList{Cy("/t/АБВГ.301318.007 Кронштейн/")});
    EXPECT_EQ(plan.NewFoldersOf(Cy("/t"), 1, Cy("АБВГ.741124.009")), QStringList{Cy("/t/АБВГ.741124.009 Основание/")});
    EXPECT_TRUE(plan.NewFoldersOf(Cy("/t"), 0, QString()).isEmpty());

    EXPECT_EQ(ProjCopy::NameInFolders({Cy("/t/АБВГ.301318.007 Кронштейн/Чертежи/")}, Cy("АБВГ.301318.007")),
              Cy("Кронштейн"));
    EXPECT_EQ(ProjCopy::NameInFolders({Cy("/t/АБВГ.301318.007/")}, Cy("АБВГ.301318.007")), QString());
}

// Levels are made from the target down; a file at any level keeps the whole
// folder from being made and is named.
TEST(ProjectCopyRules, MakeFolderStopsAtAFileInItsPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString t = dir.path();
    ASSERT_TRUE(QDir(t).mkpath(Cy("Есть")));
    QFile file(t + Cy("/Файл"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ProjCopy::CopyReport report;
    EXPECT_TRUE(ProjCopy::MakeFolder(t + Cy("/А/Б/"), t, report));
    EXPECT_FALSE(ProjCopy::MakeFolder(t + Cy("/Есть/"), t, report));
    EXPECT_FALSE(ProjCopy::MakeFolder(t + Cy("/Файл/В/"), t, report));
    // A level only named like the file, elsewhere, is made.
    EXPECT_TRUE(ProjCopy::MakeFolder(t + Cy("/Г/Файл/"), t, report));
    EXPECT_EQ(report.made, (QStringList{Cy("А/Б"), Cy("Г/Файл")}));
    EXPECT_EQ(report.existed, QStringList{Cy("Есть")});
    EXPECT_EQ(report.notMade, QStringList{Cy("Файл — на этом месте файл")});
    EXPECT_TRUE(QFileInfo(t + Cy("/Файл")).isFile());
    EXPECT_FALSE(QFileInfo::exists(t + Cy("/Файл/В")));
}

// A folder the system does not make is told with the system's reason: a
// full disk (here a small disk of its own without a free inode) apart from
// a missing right to write, which names the folder that lacks it. Both
// said only «не удалось создать».
TEST(ProjectCopyRules, AFolderNotMadeIsToldWithTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString full = QFileInfo(dir.path()).canonicalFilePath() + Cy("/full");
    const bool bOwnDisk = InMountsOfItsOwn([&] {
        ASSERT_TRUE(MountSmallDisk(full, "size=64k,nr_inodes=2"));
        ProjCopy::CopyReport report;
        // Room for one folder: «А» is made, «Б» in it is not.
        EXPECT_TRUE(ProjCopy::MakeFolder(full + Cy("/А/Б/"), full, report));
        EXPECT_EQ(report.notMade, QStringList{Cy("А/Б — не удалось создать: на диске нет места")});
    });
    const QString closed = QFileInfo(dir.path()).canonicalFilePath() + Cy("/closed");
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const bool bAnotherUser = AsAnotherUser([&] {
        ProjCopy::CopyReport report;
        EXPECT_FALSE(ProjCopy::MakeFolder(closed + Cy("/А/"), closed, report));
        EXPECT_EQ(report.notMade, QStringList{Cy("А — не удалось создать: нет прав на запись в папку ") + closed});
    });
    if (!bOwnDisk || !bAnotherUser)
        GTEST_SKIP() << "only the administrator may mount a disk or run checks as another user";
}

TEST(ProjectCopyRules, TheReportListsAFewOfEachKindAndCountsTheRest)
{
    ProjCopy::CopyReport report;
    EXPECT_EQ(ProjCopy::ReportText(report), Cy("Папки не созданы: ни у одного файла нет новой папки.\n"
                                               "Новую папку получает файл, лежащий в подпапке папки верхней "
                                               "сборки, в имени которой есть обозначение."));
    for (int i = 1; i <= 12; ++i)
        report.made.append(QString::number(i));
    report.fullCodes = {Cy("741124"), Cy("715432")};
    const QStringList lines = ProjCopy::ReportText(report).split(u'\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.first(), Cy("Созданы папки:"));
    EXPECT_EQ(lines[10], Cy("10"));
    EXPECT_EQ(lines[11], Cy("… и ещё 2"));
    EXPECT_EQ(lines[12], QString());
    EXPECT_EQ(lines[13], Cy("Обозначения не выданы: у кодов 741124, 715432 заняты все номера до 999."));
}
