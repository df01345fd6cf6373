#pragma once
#include <QtGlobal>

// Copies the shared settings from the store into the cfg* globals, checking
// each value and putting the default in place of a missing or invalid one;
// an invalid stored value (a number beyond what the windows offer, a number
// list of another count, a logo that is no picture) is reported, each value
// once a process however often the settings are loaded.
// Client marker files in the program folder force firm-specific values.
namespace Commun {

// Loads every setting, in a fixed order. Runs twice at start: the second
// run, after AttrCatalogInit, gives the catalogue its drawing-property names.
void GetSettingReg();

// The four number-list families; each global gets nDefault unless the stored
// list has exactly the family's count of numbers, each in the range of its
// box in the settings window. A stored list that cannot be used is reported.
void ItemsStepLoad(qint32 nDefault);
void ItemsReserveLoad(qint32 nDefault);
void EmptyRowsRecLoad(qint32 nDefault);
void EmptyRowsSectLoad(qint32 nDefault);

// Rebuilds arrStandardsAll and arrStandards from cfgStandards.
void StandardsListBuild();

} // namespace Commun
