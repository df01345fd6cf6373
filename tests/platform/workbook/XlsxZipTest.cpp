/*
 * Checks ZipWriter, ZipEntry and ZipReader on real files in a temporary directory. Entries are
 * added to a writer, Commit puts the archive on disk, and a reader opens it and returns entries by
 * name. The archive is also compared with one libzip builds from the same data. The other tests
 * make writing or reading fail and check the error text, what remains on disk and what the reader
 * still answers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <zip.h>

#include "TestSupport.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb::xlsx;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory and
// may count the files in it.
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
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. The
        // path is therefore returned even after a failed commit.
        EXPECT_TRUE(zip.Commit(Path(name), &error)) << error.toStdString();
        return Path(name);
    }

    QTemporaryDir dir;
};

// The archive with the modification times of its entries cleared.
QByteArray WithoutTimes(QByteArray zip)
{
    // Zip stores numbers low byte first. The cast to uchar matters where char is signed: a byte
    // 0xFF would otherwise become -1 and spoil the sum. The bytes 1E 00 give 30.
    const auto u16 = [&](qsizetype at) { return int(uchar(zip[at])) | int(uchar(zip[at + 1])) << 8; };
    // The upper half is widened before the shift, so that its top bit cannot run into the sign of
    // an int.
    const auto u32 = [&](qsizetype at) { return qsizetype(u16(at)) | qsizetype(u16(at + 2)) << 16; };
    qsizetype at = 0;
    // Walks the local headers: 30 fixed bytes, then the name, the extra field and the compressed
    // data, whose lengths stand at 26, 28 and 18. This works only while the compressed size is in
    // the header itself and not in a descriptor after the data.
    while (zip.mid(at, 4) == "PK\x03\x04") {
        // Time and date take two bytes each. Four zeros replace four bytes, so the offsets that
        // follow stay right.
        zip.replace(at + 10, 4, QByteArray(4, '\0'));
        at += 30 + u16(at + 26) + u16(at + 28) + u32(at + 18);
    }
    // The central directory has 46 fixed bytes for an entry, followed by name, extra field and
    // comment; here the time and date start at 12.
    while (zip.mid(at, 4) == "PK\x01\x02") {
        zip.replace(at + 12, 4, QByteArray(4, '\0'));
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    // The walk must end exactly at the end record. If it stops elsewhere, a length was misread and
    // some times may not have been cleared.
    EXPECT_EQ(zip.mid(at, 4), "PK\x05\x06");
    return zip;
}

// The same entries written by libzip, fast deflate, as workbooks always were.
QByteArray LibzipArchive(const QList<std::pair<QString, QByteArray>>& entries)
{
    zip_error_t zerr;
    zip_error_init(&zerr);
    // An empty source in memory that libzip writes the archive into, so no file is needed.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerr);
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the data with the caller. libzip reads it only when the
        // archive is closed, so entries must live until then.
        zip_source_t* s = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    // zip_close releases the archive's hold on the buffer. The extra reference keeps the buffer
    // alive so that the finished bytes can be read from it; zip_source_free below gives it back.
    zip_source_keep(buffer);
    EXPECT_EQ(zip_close(zip), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray archive;
    // If the buffer cannot be read, the archive returned is empty and the comparison in the
    // calling test fails.
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        archive.resize(qsizetype(st.size));
        zip_source_read(buffer, archive.data(), st.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&zerr);
    return archive;
}

// The entries are chosen for their differences: well compressible, empty, with a Cyrillic name,
// incompressible and long. Their order counts too, as it shows in the bytes.
TEST_F(XlsxZipTest, ArchiveIsByteForByteWhatLibzipWrites)
{
    QByteArray noise(300000, Qt::Uninitialized);
    // The fixed seed gives the same noise in each run. The size must be a multiple of 4 to be
    // filled completely: 300000 bytes are 75000 numbers.
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    QByteArray rows;
    for (int i = 0; i < 20000; ++i)
        rows +=
            "<row r=\"" + QByteArray::number(i) + "\"><c t=\"s\"><v>" + QByteArray::number(i % 97) + "</v></c></row>";
    const QList<std::pair<QString, QByteArray>> entries = {
        {QStringLiteral("[Content_Types].xml"), QByteArray(2000, 'a')},
        {QStringLiteral("xl/empty.xml"), QByteArray()},
        {QStringLiteral("xl/media/картинка.png"), QStringLiteral("<лист/>").toUtf8()},
        {QStringLiteral("xl/media/noise.bin"), noise},
        {QStringLiteral("xl/worksheets/sheet1.xml"), rows},
    };
    ZipWriter zip;
    for (const auto& [name, data] : entries.first(entries.size() - 1))
        zip.Add(name, data);
    // The last entry comes in pieces of every size, the way a part is written.
    ZipEntry streamed(entries.last().first);
    // The piece sizes run 1, 4, 13, 40 and so on, at offsets 0, 1, 5, 18. The offset moves by the
    // old size before the size grows, and qMin cuts the last piece to what is left.
    for (qsizetype at = 0, piece = 1; at < rows.size(); at += piece, piece = piece * 3 + 1)
        streamed.Write(rows.constData() + at, qMin(piece, rows.size() - at));
    // The entry is moved into the archive and must not be written to afterwards. Added last, it
    // keeps the place it has in entries.
    zip.Add(std::move(streamed));
    QString error;
    ASSERT_TRUE(zip.Commit(Path(QStringLiteral("ours.xlsx")), &error)) << error.toStdString();

    const QByteArray ours = ReadFileBytes(Path(QStringLiteral("ours.xlsx")));
    // The two archives are made at different moments, so their times have to be cleared before
    // they can be equal.
    EXPECT_EQ(WithoutTimes(ours), WithoutTimes(LibzipArchive(entries)));
    ZipReader reader;
    ASSERT_TRUE(reader.Open(Path(QStringLiteral("ours.xlsx")), &error)) << error.toStdString();
    for (const auto& [name, data] : entries) {
        QByteArray back;
        EXPECT_TRUE(reader.Read(name, &back, &error)) << error.toStdString();
        EXPECT_EQ(back, data) << name.toStdString();
    }
}

// Names gives the entries in the order and letter case they were added with, while Contains and
// Read find them in another case too.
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
    // The same array still holds the bytes of the sheet; Read has to replace them, not append to
    // them.
    ASSERT_TRUE(zip.Read(QStringLiteral("[Content_Types].xml"), &bytes, &error));
    EXPECT_EQ(bytes, QByteArray(2000, 'a'));

    EXPECT_FALSE(zip.Read(QStringLiteral("xl/styles.xml"), &bytes, &error));
    EXPECT_EQ(error, QStringLiteral("в архиве нет части «xl/styles.xml»"));
}

// The old file is longer than the new archive. Writing over it without cutting it would leave a
// tail of x after the archive's end.
TEST_F(XlsxZipTest, CommitReplacesAnExistingFileWhole)
{
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("a.xlsx")), QByteArray(100000, 'x')));
    WriteSample(QStringLiteral("a.xlsx"));
    ZipReader zip;
    QString error;
    EXPECT_TRUE(zip.Open(Path(QStringLiteral("a.xlsx")), &error)) << error.toStdString();
    // The one name in the list also shows that no temporary file is left behind.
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
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that Commit can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so an ordinary user may raise it again. 5000 bytes of noise
    // cannot be packed into 100, so the write is sure to exceed it.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    QByteArray noise(5000, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    ZipWriter zip;
    zip.Add(QStringLiteral("noise.bin"), noise);
    QString error;
    const bool committed = zip.Commit(path, &error);
    // The limit holds for the whole process, so it and the signal handler are restored before the
    // first check can print or leave the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(committed);
    EXPECT_EQ(error, QStringLiteral("Книга «%1» не сохранена: файл слишком велик").arg(path));
    // The old content is intact, and the next check shows that no half-written file stays beside
    // it.
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.xlsx")});
}

TEST_F(XlsxZipTest, FilesThatAreNoCompleteArchiveAreRefusedWithAReason)
{
    // The two cut cases come from an archive that is good when whole. The end record of a zip
    // without a comment is 22 bytes long, so taking off 10 cuts through it.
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
        EXPECT_EQ(error, QStringLiteral("это не книга .xlsx или она повреждена: файл не является полным zip-архивом"))
            << c.name;
        // After a failed Open the reader must hold no entries, even where the entry's data is
        // still in the file.
        EXPECT_FALSE(zip.Contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    }

    ZipReader zip;
    QString error;
    // A file that is not there gets another reason than one that is no archive. Only the beginning
    // is compared, as the rest is left open.
    EXPECT_FALSE(zip.Open(Path(QStringLiteral("absent.xlsx")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("файл не читается: "))) << error.toStdString();
}

TEST_F(XlsxZipTest, DamagedEntryDataFailsItsRead)
{
    QByteArray bytes = ReadFileBytes(WriteSample(QStringLiteral("d.xlsx")));
    // The first entry's compressed data follows its 30-byte local header
    // and its name; spoil a few bytes of it.
    const int start = 30 + int(qstrlen("[Content_Types].xml"));
    // The name has 19 characters, so the data starts at 49 and the bytes 51 to 56 are inverted.
    // Inverting changes a byte whatever its value was.
    for (int i = start + 2; i < start + 8; ++i)
        bytes[i] = char(~bytes[i]);
    ASSERT_TRUE(WriteFileBytes(Path(QStringLiteral("d.xlsx")), bytes));
    ZipReader zip;
    QString error;
    // Opening still succeeds because the directory at the end is untouched; the damage shows only
    // when the entry is read.
    ASSERT_TRUE(zip.Open(Path(QStringLiteral("d.xlsx")), &error)) << error.toStdString();
    QByteArray data;
    EXPECT_FALSE(zip.Read(QStringLiteral("[Content_Types].xml"), &data, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("часть «[Content_Types].xml» повреждена: "))) << error.toStdString();
    // One bad entry must not stop the reader from giving the others.
    EXPECT_TRUE(zip.Read(QStringLiteral("xl/worksheets/sheet1.xml"), &data, &error));
}

} // namespace
