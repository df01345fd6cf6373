/*
 * Translates between measured sheet sides, ESKD size names and the names of sheet formats.
 * FormatsTableInit fills the two arrays of the header, which share one row index; FormatBySize and
 * SizeByFormat read them, so it has to run before either. SizeByFormat first has FormatNameSplit
 * cut the name into size and orientation, then looks the size up in the table. ESKDFormatNames
 * builds its list from a size order of its own and does not need the table.
 */
#include "cad/SheetFormatNames.h"

#include <cmath>

#include "app/VbText.h"

namespace CommonMCAD {
namespace {

const QString kBasicPattern = QStringLiteral("ESKD_A[0-4][vVhH][12]");
const QString kMultiplePattern = QStringLiteral("ESKD_A[0-4][xX][2-9][vVhH][12]");

} // namespace

void FormatsTableInit()
{
    static const struct {
        const char* name;
        double shortSide;
        double longSide;
    } rows[24] = {
        {"A0", 841, 1189},   {"A1", 594, 841},    {"A2", 420, 594},     {"A3", 297, 420},     {"A4", 210, 297},
        {"A4x3", 297, 630},  {"A4x4", 297, 841},  {"A4x5", 297, 1051},  {"A4x6", 297, 1261},  {"A4x7", 297, 1471},
        {"A4x8", 297, 1682}, {"A4x9", 297, 1892}, {"A3x3", 420, 891},   {"A3x4", 420, 1189},  {"A3x5", 420, 1486},
        {"A3x6", 420, 1783}, {"A3x7", 420, 2080}, {"A2x3", 594, 1261},  {"A2x4", 594, 1682},  {"A2x5", 594, 2102},
        {"A1x3", 841, 1783}, {"A1x4", 841, 2378}, {"A0x2", 1189, 1682}, {"A0x3", 1189, 2523},
    };
    for (size_t i = 0; i < arrFormatSizeNames.size(); ++i) {
        arrFormatSizeNames[i] = QString::fromLatin1(rows[i].name);
        arrFormatSides[i] = {rows[i].shortSide, rows[i].longSide};
    }
}

QString FormatBySize(double d1, double d2)
{
    if (d1 == 0 || d2 == 0)
        return {};
    // The limit is exclusive: 420 by 298.5 is taken as A3 (297 by 420), 420 by 299 is not.
    const auto near = [](double a, double b) { return std::fabs(a - b) < 2; };
    for (size_t i = 0; i < arrFormatSides.size(); ++i) {
        const auto& [shortSide, longSide] = arrFormatSides[i];
        if ((near(shortSide, d2) && near(longSide, d1)) || (near(shortSide, d1) && near(longSide, d2)))
            return arrFormatSizeNames[i];
    }
    return {};
}

bool IsEskdFormatName(const QString& sName)
{
    return Text::Like(sName, kBasicPattern) || Text::Like(sName, kMultiplePattern);
}

void FormatNameSplit(const QString& sFormatName, QString& sSize, QString& sOrientation)
{
    if (Text::Like(sFormatName, kBasicPattern)) {
        // The pattern fixes the positions: "ESKD_A3h1" has its size at 5 and 6 and its letter at
        // 7.
        sSize = sFormatName.mid(5, 2);
        sOrientation = sFormatName.mid(7, 1);
    } else if (Text::Like(sFormatName, kMultiplePattern)) {
        // A multiple is two characters longer: "ESKD_A4x3h1" gives "A4x3" from 5 and "h" from 9.
        sSize = sFormatName.mid(5, 4);
        sOrientation = sFormatName.mid(9, 1);
    }
}

void SizeByFormat(const QString& sFormatName, double& dHeight, double& dWidth, double dFactor)
{
    // Both start empty, so a text that is no format name finds no size in the filled table and
    // keeps the zeros; so does a well-formed name without a row, as "ESKD_A1x5v1".
    QString sSize, sOrientation;
    FormatNameSplit(sFormatName, sSize, sOrientation);
    dHeight = 0;
    dWidth = 0;
    for (size_t i = 0; i < arrFormatSizeNames.size(); ++i) {
        if (arrFormatSizeNames[i].compare(sSize, Qt::CaseInsensitive) != 0)
            continue;
        const auto& [shortSide, longSide] = arrFormatSides[i];
        if (sOrientation.contains(u'v', Qt::CaseInsensitive)) {
            // Upright puts the long side into the height: "ESKD_A4x3v1" with a factor of 0.001
            // gives 0.63 by 0.297.
            dHeight = longSide * dFactor;
            dWidth = shortSide * dFactor;
        } else if (sOrientation.contains(u'h', Qt::CaseInsensitive)) {
            dHeight = shortSide * dFactor;
            dWidth = longSide * dFactor;
        }
        return;
    }
}

QStringList ESKDFormatNames()
{
    static const char* const sizes[] = {"A0",   "A0x2", "A0x3", "A1",   "A1x3", "A1x4", "A2",   "A2x3",
                                        "A2x4", "A2x5", "A3",   "A3x3", "A3x4", "A3x5", "A3x6", "A3x7",
                                        "A4",   "A4x3", "A4x4", "A4x5", "A4x6", "A4x7", "A4x8", "A4x9"};
    const QString prefix = QStringLiteral("ESKD_");
    // Starts with the empty slot 0, so that size number s, counted from 0, takes slots 4s + 1 to
    // 4s + 4; A4 is number 16 and starts at 65.
    QStringList names(1);
    for (const char* size : sizes) {
        const QString name = prefix + QLatin1String(size);
        if (qstrcmp(size, "A4") == 0) {
            // Portrait only; its four slots end with two empty ones.
            names << name + QStringLiteral("v1") << name + QStringLiteral("v2") << QString() << QString();
            continue;
        }
        names << name + QStringLiteral("h1") << name + QStringLiteral("v1") << name + QStringLiteral("h2")
              << name + QStringLiteral("v2");
    }
    return names;
}

} // namespace CommonMCAD
