#pragma once
#include <QString>
#include <QStringList>

#include "app/tt/TTPointFields.h"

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

// The TT stored with a document: the points' texts joined by "•". A "•"
// inside a point is written "&#8226;" and a "&" "&amp;", so that no point
// splits when it is read back.
QString TTJoined(const QStringList& points);
// The points of a stored TT: cut at every "•", then "&#8226;" and "&amp;"
// turned back. An empty text gives one empty point.
QStringList TTSplit(const QString& sTT);

} // namespace HalvinTT
