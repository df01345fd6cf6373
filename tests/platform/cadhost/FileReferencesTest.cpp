/*
 * Asks a running instance about documents on disk that need not be open: the files they refer to,
 * their configurations and mass, and the replacement of a reference in a saved file. The fixture
 * starts the instance and attaches to it; apart from the demo assembly, the tests write small JSON
 * documents and then query them by path. A relative reference comes back as a full path next to
 * the file that names it, and a missing file gives an empty list.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"

using namespace cadhost;

class FilesOnDisk : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        StartInstance();
        app = Application::Attach();
        ASSERT_TRUE(app);
    }
    ApplicationPtr app;
};

TEST_F(FilesOnDisk, TheDemoAssemblyNamesEachPartOnceAfterItsFileName)
{
    const QString path = SourcePath(QStringLiteral("data/demo/cad/АБВГ.301318.001 Кронштейн поворотный.SLDASM"));
    const QStringList pairs = app->GetDocumentDependencies2(path);
    // Seven files behind twenty components: six on disk, the support a
    // sub-assembly, and the tape a virtual part kept inside the assembly.
    ASSERT_EQ(pairs.size(), 14);
    QStringList files;
    // The list is flat, file name then path, so seven files make the 14 entries and the loop moves
    // on by a pair at a time.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        EXPECT_EQ(pairs.at(i), QFileInfo(pairs.at(i + 1)).fileName());
        // A virtual part has no file of its own at the path given, so the check on disk is waived
        // for it.
        const bool inside = pairs.at(i).startsWith(QStringLiteral("Лента ПВХ^"));
        EXPECT_TRUE(inside || QFileInfo::exists(pairs.at(i + 1))) << pairs.at(i + 1).toStdString();
        files.append(pairs.at(i + 1));
    }
    files.removeDuplicates();
    EXPECT_EQ(files.size(), 7);
    EXPECT_TRUE(files.contains(QFileInfo(path).dir().filePath(QStringLiteral("АБВГ.303651.005 Опора.SLDASM"))));
    EXPECT_EQ(app->GetDocumentDependenciesCount(path), 14);
}

TEST_F(FilesOnDisk, DirectReferencesOfEachKindOfFile)
{
    // The virtual part gets a path below the temporary folder, in a folder named after its
    // assembly, without the instance number.
    const QString virtualPath = QDir(QDir::tempPath()).filePath(QStringLiteral("VC~~/S/Лента^S.SLDPRT"));
    const struct {
        const char* name;
        const char* content;
        QStringList references;
    } cases[] = {
        {"D.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1", "views": [{"name": "Вид1", "model": "S.SLDASM"}]}]})",
         {PathOf(QStringLiteral("S.SLDASM"))}},
        {"S.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "U-1", "file": "U.SLDASM"},
            {"name": "Лента^S-1", "virtual": {"format": "tovrin-cad-document"}}, {"name": "U-2", "file": "U.SLDASM"}]})",
         {PathOf(QStringLiteral("U.SLDASM")), virtualPath}},
        {"U.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "P-1", "file": "P.SLDPRT"}]})",
         {PathOf(QStringLiteral("P.SLDPRT"))}},
        {"P.SLDPRT",
         R"({"format": "tovrin-cad-document", "features": [{"name": "Заготовка", "type": "Stock", "file": "/m/Пруток.SLDPRT"}]})",
         {QStringLiteral("/m/Пруток.SLDPRT")}},
        {"Bare.SLDPRT", R"({"format": "tovrin-cad-document"})", {}},
        {"notes.txt", "Деталь-1 P.SLDPRT", {}},
    };
    // All files are written before any is asked about. S.SLDASM refers to U.SLDASM twice and that
    // one to P.SLDPRT, so the expected answer shows a repeated file once and nothing from the
    // level below.
    for (const auto& c : cases)
        ASSERT_TRUE(WriteFileBytes(PathOf(QString::fromUtf8(c.name)), c.content));
    for (const auto& c : cases) {
        const QString path = PathOf(QString::fromUtf8(c.name));
        QStringList pairs;
        for (const QString& reference : c.references)
            pairs << QFileInfo(reference).fileName() << reference;
        EXPECT_EQ(app->GetDocumentDependencies2(path), pairs) << c.name;
        EXPECT_EQ(app->GetDocumentDependenciesCount(path), pairs.size()) << c.name;
    }
    EXPECT_TRUE(app->GetDocumentDependencies2(PathOf(QStringLiteral("Missing.SLDASM"))).isEmpty());
    EXPECT_EQ(app->GetDocumentCount(), 0); // nothing was opened
}

TEST_F(FilesOnDisk, ConfigurationsAndMassOfAFileAsSaved)
{
    const QString path = PathOf(QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(WriteFileBytes(path, R"({"format": "tovrin-cad-document", "activeConfiguration": "02",
        "configurations": [{"name": "01", "volume": 0.001, "material": {"name": "Сталь", "density": 7800}},
                           {"name": "02", "volume": 0.002}]})"));
    EXPECT_EQ(app->GetConfigurationNames(path), (QStringList{"01", "02"}));
    EXPECT_EQ(app->GetActiveConfigurationName(path), QStringLiteral("02"));
    // Item 5 is the mass: the volume 0.001 times the density 7800 gives 7.8.
    EXPECT_DOUBLE_EQ(app->GetMassProperties(path, QStringLiteral("01")).value(5), 7.8);
    // An empty name takes the active configuration, 02; it has no material, and 0.002 giving 2.0
    // means a density of 1000 is used.
    EXPECT_DOUBLE_EQ(app->GetMassProperties(path, QString()).value(5), 2.0);
    EXPECT_TRUE(app->GetMassProperties(PathOf(QStringLiteral("Missing.SLDPRT")), QString()).isEmpty());
    EXPECT_TRUE(app->GetConfigurationNames(PathOf(QStringLiteral("Missing.SLDPRT"))).isEmpty());
}

TEST_F(FilesOnDisk, AReferenceIsReplacedInAContainerThatIsNotOpen)
{
    const QString container = PathOf(QStringLiteral("S.SLDASM"));
    const QString a = PathOf(QStringLiteral("A.SLDPRT"));
    const QString b = PathOf(QStringLiteral("B.SLDPRT"));
    const QString copy = PathOf(QStringLiteral("copies/A.SLDPRT"));
    ASSERT_TRUE(WriteFileBytes(container, R"({"format": "tovrin-cad-document", "components": [
        {"name": "A-1", "file": "A.SLDPRT"}, {"name": "B-1", "file": "B.SLDPRT"}, {"name": "A-2", "file": "A.SLDPRT"}]})"));
    // The file is dated a day back so that rewriting it shows as a later time even when the clock
    // of the file system is coarse.
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);
    QFile file(container);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(before, QFileDevice::FileModificationTime));
    file.close();

    ASSERT_TRUE(app->ReplaceReferencedDocument(container, a, copy)) << app->LastError().toStdString();
    // A-1 and A-2 both named the old part; had one been left, its path would still be in this
    // list.
    EXPECT_EQ(app->GetDocumentDependencies(container), (QStringList{copy, b}));
    EXPECT_GT(QFileInfo(container).lastModified(), before);
    const QByteArray written = ReadFileBytes(container);

    // Nothing to replace, an open container, a folder that cannot be written:
    // refused, the file as it was.
    EXPECT_FALSE(app->ReplaceReferencedDocument(container, a, copy));
    ASSERT_TRUE(app->OpenDoc(container, DocAssembly, 0, QString()));
    EXPECT_FALSE(app->ReplaceReferencedDocument(container, b, copy));
    // Closed again so that the next refusal can come only from the folder's permissions.
    ASSERT_TRUE(app->CloseDoc(container));
    QFile::Permissions folder = QFile::permissions(dir.path());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(dir.path()).isWritable()) { // an administrator writes anyway
        EXPECT_FALSE(app->ReplaceReferencedDocument(container, b, copy));
    }
    // Write permission is given back so that the temporary folder can be cleaned up; the check
    // above is an EXPECT, which does not return, so this line is reached even when it fails.
    QFile::setPermissions(dir.path(), folder);
    EXPECT_EQ(ReadFileBytes(container), written);
}
