/*
 * Computes CRC-32 or CRC-16 with one table lookup per byte. Each algorithm has its own running
 * register, so data may come in pieces: the Add calls go on from it, while the Calculate calls
 * clear it first. Choosing an algorithm builds its table the first time and starts afresh.
 */
#include "app/clsCRC.h"

#include <QFile>
#include <QFileInfo>

#include "app/Cp1251.h"

clsCRC::clsCRC()
{
    SetAlgorithm(1);
}

void clsCRC::BuildTables()
{
    if (crc32_ && !built32_) {
        for (quint32 e = 0; e < 256; ++e) {
            quint32 r = e;
            for (int k = 0; k < 8; ++k)
                r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
            table32_[e] = r;
        }
        built32_ = true;
    }
    if (!crc32_ && !built16_) {
        for (quint32 e = 0; e < 256; ++e) {
            quint32 s = e << 8;
            quint32 r = 0;
            for (int k = 0; k < 8; ++k) {
                // r gathers overflow above bit 15, where nothing tests it, and the mask after the
                // loop drops it. For e = 1 the set bit reaches bit 15 in the last round, giving
                // 0x1021.
                r = ((r ^ s) & 0x8000u) ? (r << 1) ^ 0x1021u : r << 1;
                s <<= 1;
            }
            table16_[e] = quint16(r & 0xFFFFu);
        }
        built16_ = true;
    }
}

void clsCRC::SetAlgorithm(qint32 nAlgorithm)
{
    crc32_ = nAlgorithm != 0;
    // Looks at crc32_, so the choice has to be stored first.
    BuildTables();
    Clear();
}

qint32 clsCRC::Algorithm() const
{
    return crc32_ ? -1 : 0;
}

void clsCRC::Clear()
{
    reg16_ = 0;
    reg32_ = 0xFFFFFFFFu;
}

qint32 clsCRC::AddBytes(const QByteArray& bytes)
{
    if (crc32_) {
        for (char c : bytes)
            reg32_ = (reg32_ >> 8) ^ table32_[(reg32_ ^ quint8(c)) & 0xFFu];
    } else {
        for (char c : bytes)
            reg16_ = quint16((reg16_ << 8) ^ table16_[((reg16_ >> 8) & 0xFFu) ^ quint8(c)]);
    }
    return Value();
}

qint32 clsCRC::AddString(const QString& text)
{
    return AddBytes(Cp1251::Encode(text));
}

qint32 clsCRC::CalculateBytes(const QByteArray& bytes)
{
    Clear();
    return AddBytes(bytes);
}

qint32 clsCRC::CalculateString(const QString& text)
{
    Clear();
    return AddString(text);
}

std::optional<qint32> clsCRC::CalculateFile(const QString& path, bool* ok)
{
    if (ok)
        *ok = true;
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() == 0)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return std::nullopt;
    }
    return CalculateBytes(file.readAll());
}

qint32 clsCRC::Value() const
{
    // Only the result is inverted, not the register, so more bytes can still be added. With no
    // bytes it is 0.
    if (crc32_)
        return qint32(~reg32_);
    return qint32(reg16_);
}
