#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

typedef struct zip zip_t;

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

    // False with a reason in `error` when the file cannot be read or is no
    // zip archive (a truncated archive is none).
    bool Open(const QString& path, QString* error);
    bool Contains(const QString& name) const;
    QStringList Names() const;
    // The bytes of one entry; false with a reason when it is missing or
    // damaged.
    bool Read(const QString& name, QByteArray* out, QString* error) const;

private:
    QString m_path;
    QByteArray m_bytes;
    zip_t* m_zip = nullptr;
    mutable qint64 m_inflated = 0; // bytes of the entries read so far
};

// A new zip archive assembled in memory and written over its file in one
// step: the bytes go to a temporary file beside it, which then replaces the
// file, so a failed write leaves the old file as it was.
class ZipWriter {
public:
    // Entries keep the order they were added in.
    void Add(const QString& name, const QByteArray& data);
    bool Commit(const QString& path, QString* error);

private:
    QList<std::pair<QString, QByteArray>> m_entries;
};

} // namespace wb::xlsx
