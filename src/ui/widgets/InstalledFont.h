#pragma once
#include <QFont>
#include <QStringList>

// The first of the families that is installed, at dPoints; with none of
// them installed, the fallback font at that size. Layouts drawn for a font
// the platform may lack name the narrow fonts that keep their texts inside
// the controls after it.
QFont FirstInstalledFont(const QStringList& families, const QFont& fallback, double dPoints);

// The windows' own font: the narrow sans serif their layouts were drawn
// for, or the metric twin that takes its place; the fallback, by default
// the platform's general font, where neither is installed.
QFont FormsFont(double dPoints);
QFont FormsFont(double dPoints, const QFont& fallback);
