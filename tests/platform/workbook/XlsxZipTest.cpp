#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "TestSupport.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb::xlsx;

namespace {

class XlsxZipTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // A small archive with a compressible and an incompressible entry.
    QString WriteSample(const QString& name)
    {
        ZipWriter zip;
        zip.Add(QStringLiteral("[Content_Types].xml"), QByteArray(2000, 'a'));
        zip.Add(QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("<лист/>").toUtf8());
        QString error;
        EXPECT_TRUE(zip.Commit(Path(name), &error)) << error.toStdString();
        return Path(name);
    }

    QTemporaryDir dir;
};

TEST_F(XlsxZipTest, WrittenEntriesReadBackInOrderAndIgnoringCase)
{
    const QString path = WriteSample(QStringLiteral("книга.xlsx"));
    ZipReader zip;
    QString error;
    ASSERT_TRUE(zip.Open(path, &error)) << error.toStdString();
    EXPECT_EQ(zip.Names(),
              (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/worksheets/sheet1.xml")}));
    EXPECT_TRUE(zip.Contains(QStringLiteral("XL/Worksheets/Sheet1.xml")));
    EXPECT_FALSE(zip.Contains(QStringLiteral("xl/styles.xml")));
    QByteArray bytes;
    ASSERT_TRUE(zip.Read(QStringLiteral("xl/worksheets/SHEET1.xml"), &bytes, &error));
    EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("<лист/>"));
    ASSERT_TRUE(zip.Read(QStringLiteral("[Content_Types].xml"), &bytes, &error));
    EXPECT_EQ(bytes, QByteArray(2000, 'a'));

    EXPECT_FALSE(zip.Read(QStringLiteral("xl/styles.xml"), &bytes, &error));
    EXPECT_EQ(error, QStringLiteral("The part 'xl/styles.xml' is missing."));
}

TEST_F(XlsxZipTest, CommitReplacesAnExistingFileWhole)
{
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("a.xlsx")), QByteArray(100000, 'x')));
    WriteSample(QStringLiteral("a.xlsx"));
    ZipReader zip;
    QString error;
    EXPECT_TRUE(zip.Open(Path(QStringLiteral("a.xlsx")), &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.xlsx")});
}

TEST_F(XlsxZipTest, FailedWriteLeavesTheOldFile)
{
    const QByteArray old(64, 'o');
    const QString path = Path(QStringLiteral("old.xlsx"));
    ASSERT_TRUE(WriteFileBytes(path, old));

    // Writes beyond a small size fail, for every user.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    QByteArray noise(5000, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    ZipWriter zip;
    zip.Add(QStringLiteral("noise.bin"), noise);
    QString error;
    const bool committed = zip.Commit(path, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(committed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("'%1' cannot be saved: ").arg(path))) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.xlsx")});
}

TEST_F(XlsxZipTest, FilesThatAreNoCompleteArchiveAreRefusedWithAReason)
{
    const QByteArray whole = ReadFileBytes(WriteSample(QStringLiteral("whole.xlsx")));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text.xlsx", QByteArray("just some text, no archive")},
        {"empty.xlsx", QByteArray()},
        {"truncated.xlsx", whole.left(whole.size() / 2)},
        {"tail-cut.xlsx", whole.left(whole.size() - 10)},
    };
    for (const auto& c : cases) {
        const QString path = Path(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        ZipReader zip;
        QString error;
        EXPECT_FALSE(zip.Open(path, &error)) << c.name;
        EXPECT_EQ(error,
                  QStringLiteral("'%1' is not a workbook file or is damaged: it is no complete zip archive.").arg(path))
            << c.name;
        EXPECT_FALSE(zip.Contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    }

    ZipReader zip;
    QString error;
    EXPECT_FALSE(zip.Open(Path(QStringLiteral("absent.xlsx")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("'%1' cannot be read: ").arg(Path(QStringLiteral("absent.xlsx")))));
}

TEST_F(XlsxZipTest, DamagedEntryDataFailsItsRead)
{
    QByteArray bytes = ReadFileBytes(WriteSample(QStringLiteral("d.xlsx")));
    // The first entry's compressed data follows its 30-byte local header
    // and its name; spoil a few bytes of it.
    const int start = 30 + int(qstrlen("[Content_Types].xml"));
    for (int i = start + 2; i < start + 8; ++i)
        bytes[i] = char(~bytes[i]);
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("d.xlsx")), bytes));
    ZipReader zip;
    QString error;
    ASSERT_TRUE(zip.Open(Path(QStringLiteral("d.xlsx")), &error)) << error.toStdString();
    QByteArray data;
    EXPECT_FALSE(zip.Read(QStringLiteral("[Content_Types].xml"), &data, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The part '[Content_Types].xml' is damaged: "))) << error.toStdString();
    EXPECT_TRUE(zip.Read(QStringLiteral("xl/worksheets/sheet1.xml"), &data, &error));
}

} // namespace
