/*
 * Reads zip archives through libzip and writes them with zlib and hand-built headers. For reading,
 * the whole file sits in m_bytes and libzip works directly on that buffer; until Open has
 * succeeded, Contains, Names and Read find no entries. For writing, each ZipEntry deflates its
 * bytes as they arrive while counting checksum and size, and Finish ends its stream. ZipWriter
 * collects finished entries, and Commit lays them out one after another, followed by the directory
 * and the end record.
 */
#include "platform/workbook/XlsxZip.h"

#include <algorithm>
#include <ctime>
#include <zip.h>
#include <zlib.h>

#include "app/FileBytes.h"
#include "platform/workbook/XlsxLimits.h"

namespace wb::xlsx {

namespace {

// What went wrong with an archive or one of its entries, as the user reads it.
QString ZipErrorText(zip_error_t* e)
{
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_CRC: return QStringLiteral("контрольная сумма не сходится");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("сжатые данные испорчены");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("способ сжатия не поддерживается");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("данные зашифрованы");
    case ZIP_ER_MEMORY: return QStringLiteral("не хватает памяти");
    case ZIP_ER_EOF: return QStringLiteral("данные обрываются");
    case ZIP_ER_MULTIDISK: return QStringLiteral("архив из нескольких томов не поддерживается");
    default: return QStringLiteral("ошибка zip-архива %1").arg(zip_error_code_zip(e));
    }
}

QString NotZip()
{
    return QStringLiteral("это не книга .xlsx или она повреждена: файл не является полным zip-архивом");
}

// The little-endian fields of the archive's headers.
class Fields {
public:
    // The low byte goes first and bits above 16 are dropped. U32 sends its low half first, so
    // 0x04034b50 becomes the bytes 50 4B 03 04.
    Fields& U16(quint32 v)
    {
        m_bytes.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF));
        return *this;
    }
    Fields& U32(quint32 v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Fields& Bytes(const QByteArray& b)
    {
        m_bytes.append(b);
        return *this;
    }
    const QByteArray& Data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

ZipReader::~ZipReader()
{
    // Frees the handle without writing anything back. This runs before m_bytes is destroyed, which
    // the handle still points into.
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipReader::Open(const QString& path, QString* error)
{
    QString reason;
    if (!FileBytes::ReadRegular(path, limits::kFileBytes, m_bytes, &reason)) {
        *error = QStringLiteral("файл не читается: %1").arg(reason);
        return false;
    }
    if (m_bytes.isEmpty()) {
        // An empty file would open as an archive without entries.
        *error = NotZip();
        return false;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The source borrows m_bytes without copying it (the 0 leaves freeing to the owner), so
    // m_bytes must not change while m_zip is open.
    zip_source_t* source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &zerr);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!m_zip) {
        const int code = zip_error_code_zip(&zerr);
        *error = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                     ? NotZip()
                     : QStringLiteral("архив не читается: %1").arg(ZipErrorText(&zerr));
        // libzip takes the source over only when the open succeeds; after a failure it still
        // belongs to this function.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    return true;
}

bool ZipReader::Contains(const QString& name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QStringList ZipReader::Names() const
{
    QStringList names;
    if (!m_zip)
        return names;
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), 0))
            names.append(QString::fromUtf8(name));
    return names;
}

bool ZipReader::Read(const QString& name, QByteArray* out, QString* error) const
{
    const zip_int64_t index = m_zip ? zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) : -1;
    if (index < 0) {
        *error = QStringLiteral("в архиве нет части «%1»").arg(name);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    zip_file_t* f = nullptr;
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        // The size is checked before anything is inflated; an entry whose
        // data runs past its stated size fails its check below.
        const qint64 budget = qMax(limits::kInflatedFloor, limits::kInflation * qint64(m_bytes.size()));
        if (st.size > zip_uint64_t(limits::kPartBytes) || m_inflated + qint64(st.size) > budget) {
            *error = QStringLiteral("часть «%1» распаковывается в %2 байт — больше, чем может содержать книга в "
                                    "файле из %3 байт: файл поврежден или составлен так, чтобы исчерпать память")
                         .arg(name)
                         .arg(st.size)
                         .arg(m_bytes.size());
            return false;
        }
        // Counted before the read and kept for the life of the reader, so the budget bounds the
        // sum of what is inflated: an entry read twice counts twice, and one that then proves
        // damaged stays counted.
        m_inflated += qint64(st.size);
        f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    }
    if (!f) {
        *error = QStringLiteral("часть «%1» не читается: %2").arg(name, ZipErrorText(zip_get_error(m_zip)));
        return false;
    }
    out->resize(qsizetype(st.size));
    zip_int64_t done = 0;
    // A call may deliver fewer bytes than asked for, so it is repeated up to the stated size. A
    // result of 0 or less leaves done short, which fails the check below.
    while (done < zip_int64_t(st.size)) {
        const zip_int64_t got = zip_fread(f, out->data() + done, st.size - zip_uint64_t(done));
        if (got <= 0)
            break;
        done += got;
    }
    // The checksum is verified when the whole entry has been read.
    char extra;
    // Asking for one byte more drives libzip to the end of the data: 0 means the entry ended at
    // its stated size, 1 that it goes on, -1 that reading or the checksum failed.
    const bool ok = done == zip_int64_t(st.size) && zip_fread(f, &extra, 1) == 0;
    // Taken before zip_fclose, which frees the error together with f.
    const QString reason = ok ? QString() : ZipErrorText(zip_file_get_error(f));
    zip_fclose(f);
    if (!ok) {
        *error = QStringLiteral("часть «%1» повреждена: %2").arg(name, reason);
        out->clear();
        return false;
    }
    return true;
}

// The negative window size makes zlib emit raw deflate data without its own header and trailer,
// the form a zip entry holds.
ZipEntry::ZipEntry(QString name) : m_name(std::move(name)), m_stream(std::make_unique<z_stream_s>())
{
    // Deflated fast, as the package has always been written: the files stay
    // what they were byte for byte.
    if (deflateInit2(m_stream.get(), 1, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        qBadAlloc();
}

ZipEntry::ZipEntry(QString name, const QByteArray& data) : ZipEntry(std::move(name))
{
    Write(data.constData(), data.size());
    Finish();
}

// zlib's state points back at its z_stream, so the stream lives on the heap: moving the entry
// hands over the pointer and the address stays the same. The source is left with a null m_stream,
// which its destructor skips.
ZipEntry::ZipEntry(ZipEntry&&) noexcept = default;
ZipEntry& ZipEntry::operator=(ZipEntry&&) noexcept = default;

ZipEntry::~ZipEntry()
{
    if (m_stream)
        deflateEnd(m_stream.get());
}

// Must not be called after Finish, which releases the stream. Checksum and size cover the bytes
// before compression and run on from call to call, so the data may be split anywhere.
void ZipEntry::Write(const char* bytes, qsizetype size)
{
    m_crc = quint32(crc32_z(m_crc, reinterpret_cast<const Bytef*>(bytes), z_size_t(size)));
    m_size += size;
    while (size > 0) {
        // avail_in is a 32-bit count, so larger input goes through in pieces of at most 1 GiB.
        const uInt chunk = uInt(qMin<qsizetype>(size, 1 << 30));
        m_stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        m_stream->avail_in = chunk;
        Deflate(Z_NO_FLUSH);
        bytes += chunk;
        size -= chunk;
    }
}

// A null stream marks a finished entry, which makes a second call harmless. An entry that got no
// bytes still needs this call to obtain its valid empty deflate stream.
void ZipEntry::Finish()
{
    if (!m_stream)
        return;
    Deflate(Z_FINISH);
    deflateEnd(m_stream.get());
    m_stream.reset();
    m_compressed.squeeze();
}

void ZipEntry::Deflate(int flush)
{
    // The compressed bytes grow by half again whenever they fill their room.
    for (;;) {
        // At least 4096 bytes of room are kept for each call. With 40000 bytes held and too little
        // room, the reserve becomes 40000 + 20000 + 16384 = 76384.
        if (m_compressed.capacity() - m_compressed.size() < 4096)
            m_compressed.reserve(m_compressed.size() + m_compressed.size() / 2 + 16384);
        const qsizetype used = m_compressed.size();
        const uInt room = uInt(qMin<qsizetype>(m_compressed.capacity() - used, 1 << 30));
        // Stretches the array over its reserved room so that zlib can write there; the resize
        // after the call cuts it back to the bytes really produced.
        m_compressed.resize(used + room);
        m_stream->next_out = reinterpret_cast<Bytef*>(m_compressed.data() + used);
        m_stream->avail_out = room;
        const int result = deflate(m_stream.get(), flush);
        m_compressed.resize(used + room - m_stream->avail_out);
        // When finishing, only Z_STREAM_END shows that the trailing bytes are out. Otherwise all
        // input must be taken and room left over, since a full output buffer may mean that zlib
        // holds more.
        if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream->avail_in == 0 && m_stream->avail_out > 0)
            return;
    }
}

void ZipWriter::Add(const QString& name, const QByteArray& data)
{
    m_entries.emplace_back(name, data);
}

void ZipWriter::Add(ZipEntry entry)
{
    // Commit needs the final compressed size, so the stream is ended here; an entry already
    // finished passes unchanged.
    entry.Finish();
    m_entries.push_back(std::move(entry));
}

bool ZipWriter::Commit(const QString& path, QString* error)
{
    // The headers say what each entry was made by and with, as libzip writes
    // them: Unix, fast deflate, no data descriptor, files readable by all.
    constexpr quint32 kMadeBy = 3 << 8 | 63, kNeeded = 20, kFastDeflate = 2 << 1, kUtf8Name = 1 << 11;
    // The Unix file mode sits in the upper 16 bits of the external attributes.
    constexpr quint32 kUnixFile = 0100666u << 16;
    const auto fail = [&](const QString& reason) {
        *error = QStringLiteral("Книга «%1» не сохранена: %2").arg(path, reason);
        return false;
    };
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // Seconds are stored halved: 13:45:31 gives 13 << 11 | 45 << 5 | 15 = 28079. All entries share
    // this one time.
    const quint32 dosTime = quint32(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec >> 1);
    const quint32 dosDate =
        quint32(qMax(0, local.tm_year + 1900 - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);

    FileBytes::WholeFile file(path);
    QString reason;
    if (!file.Open(&reason))
        return fail(reason);
    const auto put = [&](const QByteArray& bytes) { return file.Write(bytes, &reason) || fail(reason); };
    const auto tooLarge = [&] { return fail(QStringLiteral("книга слишком велика для файла .xlsx")); };
    // The end record counts entries in 16 bits; sizes and offsets below have 32-bit fields.
    // Leaving early skips file.Commit, so the target is not replaced.
    if (m_entries.size() > 0xFFFF)
        return tooLarge();
    Fields directory;
    qint64 offset = 0;
    for (const ZipEntry& e : m_entries) {
        const QByteArray name = e.m_name.toUtf8();
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
        // The UTF-8 flag is set only for names that need it; ASCII names read the same without it.
        const quint32 flags = kFastDeflate | (ascii ? 0 : kUtf8Name);
        if (e.m_size > 0xFFFFFFFF || e.m_compressed.size() > 0xFFFFFFFF || offset > 0xFFFFFFFF)
            return tooLarge();
        // These fields stand in the same order in the local header and the directory record, so
        // both are built from here and cannot disagree.
        const auto common = [&](Fields& f) {
            f.U16(kNeeded).U16(flags).U16(Z_DEFLATED).U16(dosTime).U16(dosDate).U32(e.m_crc);
            f.U32(quint32(e.m_compressed.size())).U32(quint32(e.m_size)).U16(quint32(name.size())).U16(0);
        };
        Fields local;
        local.U32(0x04034b50);
        common(local);
        if (!put(local.Bytes(name).Data()) || !put(e.m_compressed))
            return false;
        directory.U32(0x02014b50).U16(kMadeBy);
        common(directory);
        directory.U16(0).U16(0).U16(0).U32(kUnixFile).U32(quint32(offset)).Bytes(name);
        // offset is where the next local header begins. An 11-byte name with 100 compressed bytes
        // takes 30 + 11 + 100, so an entry after a first one like that starts at 141.
        offset += local.Data().size() + e.m_compressed.size();
    }
    // The loop tests offset only before each entry, so the end of the last one, where the
    // directory starts, is tested here.
    if (offset > 0xFFFFFFFF)
        return tooLarge();
    const quint32 count = quint32(m_entries.size());
    Fields end;
    end.U32(0x06054b50).U16(0).U16(0).U16(count).U16(count);
    end.U32(quint32(directory.Data().size())).U32(quint32(offset)).U16(0);
    if (!put(directory.Data()) || !put(end.Data()))
        return false;
    return file.Commit(&reason) || fail(reason);
}

} // namespace wb::xlsx
