#pragma once
#include <QString>

// The change-notice record: builds a notice's designation from the parts the
// database keeps for it.
class clsAttrECO {
public:
    // Code and number in the form the code calls for, the kit part when the
    // kit holds more than one notice, the mark after a dash, then both
    // suffixes. An unrecognised code gives no code-and-number part.
    QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                       const QString& sYear, const QString& sZhio, const QString& sSuff, const QString& sDSP) const;
};
