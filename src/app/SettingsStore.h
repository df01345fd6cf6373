#pragma once
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <utility>

// The per-user settings store: string values under the application name
// (sExeName) and the section "Settings". A missing key reads as the default
// the caller passes; nothing is ever deleted. The file is read once and
// again only when it has changed (another program's change shows at the
// next read); the store's own writes keep what was read current. A write
// replaces the whole file, under the lock "<file>.lock", leaving the lines
// it does not write as they were; it waits up to 10 s for another writer's
// lock and takes one whose holder is gone at once. A file that is no
// regular file or larger than 64 MiB reads as empty and is never written
// over.
namespace Settings {

// Points the store at an INI file of its own (tests, a portable set-up);
// an empty path brings back the per-user file named after sExeName.
void SetStoreFile(const QString& sPath);
// The file the store reads and writes now; empty while no application name
// is known.
QString StoreFile();

// The stored text of sKey exactly as the file holds it (a hand-edited
// "ГОСТ, ISO" is one text, blanks kept), or sDefault when the key is missing
// or the store cannot be read.
QString GetSetting(const QString& sKey, const QString& sDefault = QString());
// False when the store could not be written.
bool SaveSetting(const QString& sKey, const QString& sValue);
// Key and text pairs written in the order given, in one replacement of the
// file: all of them, or none when the store could not be written. Why it
// could not (the file, its folder or its lock not made, or the file there
// unreadable, as a folder in its place) goes to error; without one, a file
// that cannot be read or written is told once a process.
bool SaveSettings(const QList<std::pair<QString, QString>>& entries, QString* error = nullptr);
// A flag stored as "1" or "0"; false when the store could not be written.
bool SaveFlag(const QString& sKey, bool bOn);

// On-top state of a tool window: one key per window, named after the window
// (frmTitle1, frmFrame ...), holding "LoadTopMost" or "".
inline constexpr QLatin1StringView sTopMostValue{"LoadTopMost"};
bool WindowTopMost(const QString& sFormName);
bool SaveWindowTopMost(const QString& sFormName, bool bTopMost);

// Recent lists keep their first ten entries under prefix + index (0 to 9),
// newest first, as «FindFind0» .. «FindFind9».
inline constexpr int nRecentListSize = 10;
inline constexpr QLatin1StringView sRecentFindFind{"FindFind"};
inline constexpr QLatin1StringView sRecentFindReplace{"FindReplace"};
inline constexpr QLatin1StringView sRecentMiscFind{"MiscFind"};
inline constexpr QLatin1StringView sRecentMiscReplace{"MiscReplace"};
inline constexpr QLatin1StringView sRecentSelTopAsseFFN{"SelTopAsseFFN"};
QString RecentListKey(const QString& sPrefix, int nIndex);

} // namespace Settings
