#pragma once
#include <QString>

// Technical-requirement points: storage columns and the keys under which
// the TT of other drawings are grouped.
namespace HalvinTT {

// Storages the window offers: 00 to 39.
constexpr int kStorageCount = 40;
// Rows 1 to 11 of TTS are reserved and never listed as points.
constexpr int kLastReservedId = 11;

// "ST" and the two-digit number: the storage's column of TTS and its key in
// TTSTORS; empty outside 0..39.
QString StorageColumn(int nStor);

// Key of a drawing by its designation: the classification code with its
// leading dot (".301234" of "АБВГ.301234.005"); a designation with one dot
// or none stays whole. Blanks around it are dropped.
QString KeyByOboz(const QString& sOboz);
// Key by a name or material: one line, trimmed.
QString KeyByText(const QString& sText);

} // namespace HalvinTT
