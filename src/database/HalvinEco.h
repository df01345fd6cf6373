#pragma once
#include <QString>

// Change notices: the five-part notice designation, who may edit a notice
// and when a designation counts as annulled.
namespace HalvinEco {

// The notice designation from code, number, kit number, kit count and year;
// empty for a code of no known form.
QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                   const QString& sYY);

// True when the list of logins ("a,b" or "a, b") holds sLogin as a whole
// entry, letter case ignored.
bool ListHoldsLogin(const QString& sList, const QString& sLogin);

// The greatest change number of a designation marks it annulled when it
// lies above 999 or below 0.
bool IsAnnulledIzme(qint64 nMaxIzme);

} // namespace HalvinEco
