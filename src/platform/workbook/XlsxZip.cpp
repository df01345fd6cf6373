#include "platform/workbook/XlsxZip.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <zip.h>

#include "platform/workbook/XlsxLimits.h"

namespace wb::xlsx {

namespace {

QString ZipErrorText(zip_error_t* e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

QString NotZip(const QString& path)
{
    return QStringLiteral("'%1' is not a workbook file or is damaged: it is no complete zip archive.").arg(path);
}

} // namespace

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipReader::Open(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("'%1' cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    m_path = path;
    m_bytes = file.readAll();
    if (m_bytes.isEmpty()) {
        // An empty file would open as an archive without entries.
        *error = NotZip(path);
        return false;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &zerr);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!m_zip) {
        const int code = zip_error_code_zip(&zerr);
        *error = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                     ? NotZip(path)
                     : QStringLiteral("'%1' cannot be read: %2").arg(path, ZipErrorText(&zerr));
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
        *error = QStringLiteral("The part '%1' is missing.").arg(name);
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
            *error = QStringLiteral("'%1' cannot be opened: the part '%2' would inflate to %3 bytes, more than a "
                                    "workbook file of %4 bytes may hold; the file is damaged or made to exhaust "
                                    "memory.")
                         .arg(m_path, name)
                         .arg(st.size)
                         .arg(m_bytes.size());
            return false;
        }
        m_inflated += qint64(st.size);
        f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    }
    if (!f) {
        *error = QStringLiteral("The part '%1' cannot be read: %2").arg(name, ZipErrorText(zip_get_error(m_zip)));
        return false;
    }
    out->resize(qsizetype(st.size));
    zip_int64_t done = 0;
    while (done < zip_int64_t(st.size)) {
        const zip_int64_t got = zip_fread(f, out->data() + done, st.size - zip_uint64_t(done));
        if (got <= 0)
            break;
        done += got;
    }
    // The checksum is verified when the whole entry has been read.
    char extra;
    const bool ok = done == zip_int64_t(st.size) && zip_fread(f, &extra, 1) == 0;
    const QString reason = ok ? QString() : ZipErrorText(zip_file_get_error(f));
    zip_fclose(f);
    if (!ok) {
        *error = QStringLiteral("The part '%1' is damaged: %2").arg(name, reason);
        out->clear();
        return false;
    }
    return true;
}

void ZipWriter::Add(const QString& name, const QByteArray& data)
{
    m_entries.append({name, data});
}

bool ZipWriter::Commit(const QString& path, QString* error)
{
    QByteArray archive;
    {
        zip_error_t zerr;
        zip_error_init(&zerr);
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerr);
        zip_t* zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &zerr) : nullptr;
        QString failure;
        if (!zip) {
            failure = ZipErrorText(&zerr);
            if (buffer)
                zip_source_free(buffer);
            zip_error_fini(&zerr);
            *error = QStringLiteral("'%1' cannot be saved: %2").arg(path, failure);
            return false;
        }
        zip_error_fini(&zerr);
        for (const auto& [name, data] : m_entries) {
            zip_source_t* s = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
            const zip_int64_t index = s ? zip_file_add(zip, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                if (s)
                    zip_source_free(s);
                failure = ZipErrorText(zip_get_error(zip));
                break;
            }
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
        }
        zip_source_keep(buffer);
        if (failure.isEmpty() && zip_close(zip) != 0)
            failure = ZipErrorText(zip_get_error(zip));
        if (!failure.isEmpty())
            zip_discard(zip);
        if (failure.isEmpty()) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
                archive.resize(qsizetype(st.size));
                if (zip_source_read(buffer, archive.data(), st.size) != zip_int64_t(st.size))
                    failure = ZipErrorText(zip_source_error(buffer));
                zip_source_close(buffer);
            } else {
                failure = ZipErrorText(zip_source_error(buffer));
            }
        }
        zip_source_free(buffer);
        if (!failure.isEmpty()) {
            *error = QStringLiteral("'%1' cannot be saved: %2").arg(path, failure);
            return false;
        }
    }
    // Unbuffered, so that a short write shows in the count written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("'%1' cannot be saved: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(archive) != archive.size()) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the disk refused the data");
        file.cancelWriting();
        *error = QStringLiteral("'%1' cannot be saved: %2").arg(path, reason);
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("'%1' cannot be saved: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace wb::xlsx
