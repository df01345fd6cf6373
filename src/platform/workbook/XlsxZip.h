#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

typedef struct zip zip_t;
struct z_stream_s;

namespace wb::xlsx {

// A zip archive read whole into memory. Entry names are looked up ignoring
// letter case, as package part names compare. What entries inflate to is
// bounded (see XlsxLimits.h): an entry past the bound is refused unread.
class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False with a reason in `error` when the file cannot be read (no
    // regular file: a pipe is never waited for), is larger than
    // limits::kFileBytes or is no zip archive (a truncated archive is none).
    bool Open(const QString& path, QString* error);
    // The file's bytes as read, also when they are no archive.
    const QByteArray& Bytes() const { return m_bytes; }
    bool Contains(const QString& name) const;
    QStringList Names() const;
    // The bytes of one entry; false with a reason when it is missing or
    // damaged.
    bool Read(const QString& name, QByteArray* out, QString* error) const;

private:
    QByteArray m_bytes;
    zip_t* m_zip = nullptr;
    mutable qint64 m_inflated = 0; // bytes of the entries read so far
};

// One entry of an archive being written, deflated as its bytes come: only
// the compressed bytes are held, with the checksum and the size counted on
// the way.
class ZipEntry {
public:
    explicit ZipEntry(QString name);
    ZipEntry(QString name, const QByteArray& data);
    ZipEntry(ZipEntry&&) noexcept;
    ZipEntry& operator=(ZipEntry&&) noexcept;
    ~ZipEntry();

    void Write(const char* bytes, qsizetype size);
    // After the last bytes written.
    void Finish();

private:
    friend class ZipWriter;
    void Deflate(int flush);

    QString m_name;
    QByteArray m_compressed;
    quint32 m_crc = 0;
    qint64 m_size = 0;
    std::unique_ptr<z_stream_s> m_stream; // while bytes may come
};

// A new zip archive written over its file in one step: the bytes go to a
// temporary file beside it, which then replaces the file, so a failed write
// leaves the old file as it was.
class ZipWriter {
public:
    // Entries keep the order they were added in.
    void Add(const QString& name, const QByteArray& data);
    void Add(ZipEntry entry);
    bool Commit(const QString& path, QString* error);

private:
    std::vector<ZipEntry> m_entries;
};

} // namespace wb::xlsx
