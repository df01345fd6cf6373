/*
 * Checks the Windows-1251 conversion and the checksums clsCRC makes of strings, bytes and files.
 * The digits 123456789 are the common input, so that a whole string, its pieces and a file can be
 * held against the same expected value.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Cp1251.h"
#include "app/clsCRC.h"

TEST(Cp1251, RoundTripsCyrillicAndMarksUnknown)
{
    const QString text = QStringLiteral("Товрин ЁёЖ №—«»");
    const QByteArray bytes = Cp1251::Encode(text);
    // One byte per character; in UTF-8 each Cyrillic letter would take two.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(quint8(bytes[0]), 0xD2); // Т
    // Index 7 follows six letters and a space. Ё has its own place outside the unbroken run from А
    // to я, so it is checked apart.
    EXPECT_EQ(quint8(bytes[7]), 0xA8); // Ё
    EXPECT_EQ(Cp1251::Decode(bytes), text);
    EXPECT_EQ(Cp1251::Encode(QStringLiteral("漢")), QByteArray("?"));
}

TEST(clsCRC, CheckValuesAndPieces)
{
    clsCRC crc;
    EXPECT_EQ(crc.Algorithm(), -1);
    EXPECT_EQ(crc.Value(), 0);
    EXPECT_EQ(crc.CalculateString("123456789"), qint32(0xCBF43926u));
    // The same 32 bits read as signed: 3421780262 - 4294967296 = -873187034.
    EXPECT_EQ(crc.CalculateString("123456789"), -873187034);
    // The Add methods carry on from the register, so it is cleared before the pieces; the
    // Calculate calls above gave the same result twice without that.
    crc.Clear();
    crc.AddBytes("1234");
    EXPECT_EQ(crc.AddBytes("56789"), -873187034);
    EXPECT_EQ(crc.Value(), -873187034); // reading does not disturb the register
    EXPECT_EQ(crc.CalculateString(""), 0);

    crc.SetAlgorithm(0);
    EXPECT_EQ(crc.Algorithm(), 0);
    EXPECT_EQ(crc.Value(), 0);
    EXPECT_EQ(crc.CalculateString("123456789"), 0x31C3);
    crc.Clear();
    crc.AddString("1234");
    EXPECT_EQ(crc.AddString("56789"), 0x31C3);

    // An unknown number brings back -1 and does not leave the earlier choice of 0 standing.
    crc.SetAlgorithm(5);
    EXPECT_EQ(crc.Algorithm(), -1);
}

TEST(clsCRC, StringsAreTakenAsWindows1251Bytes)
{
    clsCRC crc;
    const QString text = QStringLiteral("Спецификация");
    EXPECT_EQ(crc.CalculateString(text), crc.CalculateBytes(Cp1251::Encode(text)));
    // Twelve letters are 12 bytes in one encoding and 24 in the other.
    EXPECT_NE(crc.CalculateString(text), crc.CalculateBytes(text.toUtf8()));
}

TEST(clsCRC, Files)
{
    QTemporaryDir dir;
    clsCRC crc;
    ASSERT_TRUE(WriteFileBytes(dir.filePath("empty"), QByteArray()));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("digits"), "123456789"));
    bool ok = false;
    // An empty file and a missing one both give no value; only ok tells them apart.
    EXPECT_FALSE(crc.CalculateFile(dir.filePath("empty"), &ok).has_value());
    EXPECT_TRUE(ok);
    EXPECT_EQ(crc.CalculateFile(dir.filePath("digits")).value(), -873187034);
    EXPECT_FALSE(crc.CalculateFile(dir.filePath("missing"), &ok).has_value());
    EXPECT_FALSE(ok);
}
