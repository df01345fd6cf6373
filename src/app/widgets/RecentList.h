#pragma once
#include <QString>

class QComboBox;

// Combo boxes that remember their last ten entries, newest first, in the
// settings store under a key prefix followed by the index.
namespace CommunQuorelKelumTovrin {

// Puts sText first, drops its other copies among entries 1 to 9 (case
// ignored), stores the first ten with bSave and selects entry 0.
void RecentListAdd(QComboBox* combo, const QString& sText, bool bSave, const QString& sPrefix);
// Fills the combo box from the stored entries, skipping empty ones and
// copies, and selects entry 0.
void RecentListLoad(QComboBox* combo, const QString& sPrefix);
// True when sText is none of entries 0 to 9 (case ignored).
bool NotInList(const QComboBox* combo, const QString& sText);

} // namespace CommunQuorelKelumTovrin
