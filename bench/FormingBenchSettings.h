#pragma once
#include "excel/clsQuorel.h"

// The settings both forming benchmarks form with: every field, for print,
// with a change-registration sheet.
inline clsQuorel::FormingSettings PrintedFormingSettings()
{
    clsQuorel::FormingSettings settings;
    settings.sFontName = QStringLiteral("Arial");
    settings.bCustFields = true;
    settings.bAccoFields = true;
    settings.bForPrint = true;
    settings.bAddLR = true;
    settings.sLinesIntWeight = QStringLiteral("1");
    settings.sLinesExtWeight = QStringLiteral("2");
    settings.iLRSheets = 2;
    return settings;
}
