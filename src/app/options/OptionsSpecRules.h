#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the settings page of the specification that need no window:
// the approval-sheet note, the wiring codes, the standards list, the pair
// of mark symbols of a kind, and the number boxes of the item numbers and
// empty rows.
namespace OptionsSpec {

// The note as typed, tidied: trimmed, no empty lines, no double blanks and
// no blanks at either end of a line; the line breaks (CR LF) kept.
QString TidyNote(const QString& sTyped);
// Whether the tidy note differs from the note in effect, which is kept on
// one line: line breaks alone make no difference.
bool NoteChanged(const QString& sTidy, const QString& sInEffect);

// The wiring codes as the box shows them ("СБ, МЭ") and as they are kept
// ("СБ,МЭ").
QString WiringShown(const QString& sInEffect);
QString WiringList(const QString& sTyped);

// The pending standards list: "GOST,ГОСТ", then every ticked prefix from
// the third on, in the list's order.
QString StandardsList(const QStringList& prefixes, const QList<bool>& ticked);

// The keys, values in effect and labels of the mark-symbol pair of a kind
// ("0" own/borrowed, "1" primary/secondary use); none for another kind.
struct SymbolPair {
    QString sKey[2];
    QString sInEffect[2];
    QString sLabel[2];
};
std::optional<SymbolPair> SymbolPairOf(const QString& sKind);

// The numbers a box takes, as its label shows them.
struct NumberRange {
    qint32 nMin = 0;
    qint32 nMax = 0;
    bool Holds(qint32 n) const { return n >= nMin && n <= nMax; }
};
inline constexpr NumberRange kFirstItemRange{1, 999};

// The stored lists of the rows and their defaults (the last row's default
// holds seven values for its nine boxes).
inline constexpr const char* kItemsStepKey = "ItemsStepBeteenRecords";
inline constexpr const char* kItemsReserveKey = "ItemsReserveBeteenSections";
inline constexpr const char* kEmptyRowsRecKey = "EmptyRowsBeteenRecords";
inline constexpr const char* kEmptyRowsSectKey = "EmptyRowsBeteenSections";
QString RowDefaultList(const QString& sKey);
// The range of box i of the row stored under sKey, as its label shows it:
// a step and the rows before a heading 1 to 99, the rows before the note
// 1 to 9, a reserve and the rows between records 0 to 99.
NumberRange RowRange(const QString& sKey, qsizetype i);

// Digits without a leading zero, a number within the range.
bool NumberTextIn(const QString& sText, NumberRange range);
// 1 to 999.
bool FirstItemValid(const QString& sText);
// Box i of the row stored under sKey.
bool RowNumberValid(const QString& sKey, qsizetype i, const QString& sText);

// An edit of box k of the row stored under sKey: box k red when its text
// is not valid; the row pending as its texts joined with "," unless a box is
// red (box k as now, the others as given), else as stored; changed when
// that differs from the stored list.
struct RowChange {
    bool bBoxRed = false;
    QString sPending;
    bool bChanged = false;
};
RowChange ItemRowsChange(const QString& sKey, const QStringList& texts, const QList<bool>& red, int k,
                         const QString& sStored);

} // namespace OptionsSpec
