#pragma once
#include <QString>

namespace Commun {

// The column of the table USERS that marks the administrators of this
// executable; "" for an executable name outside the list.
QString AdminFieldName();
// The logged-in user counts as an administrator: the list holds the user's
// login (case ignored), or it was read and lists nobody (one empty entry).
// A list that could not be read (no entry at all) makes nobody one.
bool IsAdmin();

} // namespace Commun
