#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// CRC-16/XMODEM and CRC-32 (IEEE) over bytes, strings (as Windows-1251
// bytes) and files, whole or piece by piece.
class clsCRC {
public:
    clsCRC();

    // 0 selects CRC-16, anything else CRC-32; always clears both registers.
    void SetAlgorithm(qint32 nAlgorithm);
    // -1 (all bits) for CRC-32, 0 for CRC-16.
    qint32 Algorithm() const;

    void Clear();
    qint32 AddBytes(const QByteArray& bytes);
    qint32 AddString(const QString& text);
    qint32 CalculateBytes(const QByteArray& bytes);
    qint32 CalculateString(const QString& text);
    // Nothing for an empty file; nothing with *ok false when it cannot be read.
    std::optional<qint32> CalculateFile(const QString& path, bool* ok = nullptr);
    qint32 Value() const;

private:
    void BuildTables();

    bool crc32_ = true;
    quint32 reg32_ = 0xFFFFFFFFu;
    quint16 reg16_ = 0;
    std::array<quint32, 256> table32_{};
    std::array<quint16, 256> table16_{};
    bool built32_ = false;
    bool built16_ = false;
};
