#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The floating value list of the title-block window without a window: the
// entries it shows and what an entry chosen writes into the fields.
namespace FloatList {

// The entries shown for a field's source list. With the worker filter on
// (bWorkersList, and neither the source's nor the workers' first entry
// empty) an entry that is no worker's surname, case ignored, is dropped.
// Below 20 source entries an empty entry comes first, so a short list can
// clear the field; then the non-empty entries in source order.
QStringList Entries(const QStringList& arrSource, const QStringList& arrWorkers, bool bWorkersList);

// First use offered for the designation: nothing for an empty one; the
// assembly that uses the document (sWhereUsed); the base designation when
// the designation carries a document code; else every registered assembly
// unit (asked of assemblies only then).
QStringList PervSource(const QString& sOboz, const QString& sWhereUsed, const std::function<QStringList()>& assemblies);

// A first-use entry: the designation before its first blank, unless it
// ends in one of the program codes " ПО", " СПО", " ВПО"; the tip is the
// whole text when it holds a blank.
struct Perv {
    QString sText;
    std::optional<QString> sTip;
};
Perv PervApplied(const QString& sText);

// A change-notice entry: the notice before three blanks, the change number
// after them (none without three blanks).
struct Ndoc {
    QString sNdoc;
    std::optional<QString> sIzme;
};
Ndoc NdocApplied(const QString& sText);

// The inventory number at the start of an entry without leading zeros;
// "0" when it begins with no digit, "" for a blank text.
QString InpoApplied(const QString& sText);

// A litera "См." and a letter as two lines ("См.", CR LF, the letter).
QString LiteApplied(const QString& sText);

// A designation entry: the designation (with a document code of two
// capital Cyrillic letters that follows it) and the name after it. An
// entry ending in " ВН" or "-УД", or one without a blank after its first
// character, is the designation alone and leaves the name alone.
struct ObozNaim {
    QString sOboz;
    std::optional<QString> sNaim;
};
ObozNaim ObozApplied(const QString& sText);

} // namespace FloatList
