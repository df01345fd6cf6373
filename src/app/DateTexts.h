#pragma once
#include <QString>

// Date texts of the title block's date boxes.
namespace Commun {

// A real calendar date written d.M.yy or d.M.yyyy with ".", "/" or "-"
// between the parts, or yyyy-MM-dd; blanks around are allowed. Two-digit
// years 00-29 are 20xx, 30-99 19xx.
bool IsDateText(const QString& sText);
// Today (Clock::Today) as "dd.MM.yy".
QString TodayText();
// The date box's text after a toggle: empty becomes today, a date becomes
// empty, any other text stays.
QString DateToggled(const QString& sDateBox);
// The date a renewal box leaves in its date box and in the record: nCheck
// 1 ticked, 2 grey, 0 unticked; sName the name box's text, sDateBox the
// date box's text, sDate the record's date. Ticked with a name toggles the
// box; grey toggles it only for a name without a record date; unticked
// empties it; otherwise the record's date.
QString DateByCheckBoxText(const QString& sName, const QString& sDateBox, int nCheck, const QString& sDate);

} // namespace Commun
