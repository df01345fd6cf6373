#pragma once
#include <QString>
#include <QStringList>

// The process-wide objects and flags, under their original names. Each
// module adds its own in a section of its own; ResetGlobals() brings every
// one back to its start value for tests. The objects are created at start
// and owned by the start-up code; here they are plain pointers.

class clsTovrin;
class clsAttDoc;
class clsHalvin;
class clsFunc;
class clsAttrECO;
class clsQuorel;
class clsSpecification;

// --- global objects
inline clsTovrin* oTovrin = nullptr;
inline clsAttDoc* oAttDoc = nullptr;
inline clsHalvin* oHalvin = nullptr;
inline clsFunc* oFunc = nullptr;
inline clsAttrECO* oAttrECO = nullptr;
inline clsQuorel* oQuorel = nullptr;
inline clsSpecification* oSpecification = nullptr;

// --- start-up
inline bool bHostTovrin = false;
inline bool bSWConnected = false;
inline QString sVersion;
inline QString sAppPath;      // program folder
inline QString sExeName;      // executable name without extension
inline QString sUserName;
inline QString sComputerName;
inline QStringList arrAdmins;
inline bool bIsAdmin = false;
inline QString sDBPanelText;
inline QString sDBPanelTip;

// --- client marker files
inline bool bClientPernik = false;
inline bool bClientDalvo = false;
inline bool bClientSorvek = false;
inline bool bClientGolma = false;
inline bool bClientWirsk = false;

// --- status and cancel
// Set by stop buttons, polled by long loops.
inline bool bCancel = false;

// --- standards list
// The standard abbreviations chosen in the settings, always in the fixed
// order "GOST", "ГОСТ", "ОСТ", "СТП", "СТО", "ANSI", "BSI", "DIN", "GB",
// "ISO", "JIS"; built by the settings loader, read by the standard-product
// rules and sort keys as it stands (it may hold empty entries).
inline QStringList arrStandards;

void ResetGlobals();
