#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The checks of the title-block window's dated rows, signatures, first use
// and change record that need no window.
namespace TitleFields {

// A date box's text: today's date exactly as "dd.mm.yy", another date, or
// no date at all (the empty text included). The text is trimmed first.
enum class DateKind { Today, OtherDate, NotDate };
DateKind DateKindOf(const QString& sText, const QString& sToday);

// A renewal box's next state (0 unticked, 1 ticked, 2 grey) after the state
// stored as "0", "1" or "2"; none for any other text.
std::optional<int> RenewBoxNext(const QString& sStored);

// A signature of someone no longer among the workers: the list is kept on
// (bWorkersList), the name is not blank, the list is not empty and does
// not hold the name (letter case ignored).
bool WorkerDismissed(bool bWorkersList, const QString& sName, const QStringList& arrWorkers);

// The first use agrees with the designation: it is the designation's base
// and the designation carries a document code other than "ПО", "СПО" and
// "ВПО"; or the using assembly (sWhereUsed, else the record's first use)
// begins with it, letter case ignored. An empty first use never agrees.
bool PervConfirmed(const QString& sPerv, const QString& sOboz, const QString& sWhereUsed, const QString& sRecordPerv);

// The action a change number calls for: none for no change, "Нов." for a
// new document ("—"), else the configured action.
QString IzmlForIzme(const QString& sIzme, const QString& sIzmlValue);

// The change record against the last open notice of the document
// (sLastEco: the notice's designation, three blanks, its change number; ""
// for none). Nothing to judge when the number, action and notice are all
// empty. A notice designation opening with four capital Cyrillic letters
// and a point is compared without them, on both sides.
struct IzmeVerdict {
    bool bIzme = false;
    bool bIzml = false;
    bool bNdoc = false;
};
std::optional<IzmeVerdict> IzmeFieldsVerdict(const QString& sIzme, const QString& sIzml, const QString& sNdoc,
                                             const QString& sIzmlValue, const QString& sLastEco);

// The action after a double click: "" -> "Все" -> "Зам." -> "—" -> "";
// any other text stays.
QString IzmlCycled(const QString& sIzml);

} // namespace TitleFields
