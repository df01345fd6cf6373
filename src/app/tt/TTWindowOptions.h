#pragma once
#include <QList>
#include <QString>

#include <array>
#include <limits>

class Table2D;

// What the technical-requirements window reads from its stored options,
// its rights and its group tree, without the window.
namespace TTOptions {

// The line spacings the window's list offers, the least first.
inline constexpr std::array<double, 7> kLineSpacings = {0.5, 0.75, 1, 1.25, 1.5, 1.75, 2};

// "TTLastTab": "1" to "5" select that tab, anything else the first.
int LastTab(const QString& sStored);
// "TtWinFontSize": 8, 10 or 12 points; anything else 10.
int FontSize(const QString& sStored);
// "TTFirstXOffset1": millimetres; a text that is no number, or a negative
// one, gives 0.
double FirstXOffset(const QString& sStored);

// The storage menu, the typical-point items and the database edits: open
// to everyone without the client marker; with it only to a logged-in user
// on the comma list of logins (blanks around a login and letter case
// ignored).
bool EditRights(bool bClientMarker, const QString& sLogins, const QString& sUser);

// The check of a number box of three characters. An empty text becomes
// "0" and a longer one its first three characters (the new text is checked
// again when it is set); otherwise the text is a valid number, made whole
// halves to even, or it is invalid. A number outside the limits is invalid.
struct BoxCheck {
    enum class Kind { Replace, Valid, Invalid };
    Kind kind = Kind::Invalid;
    // The text that replaces the box's (Replace).
    QString sText;
    // The whole number of a valid text.
    int nValue = 0;
    double dValue = 0;
};
BoxCheck OffsetBoxCheck(const QString& sText, double dMin = -std::numeric_limits<double>::infinity(),
                        double dMax = std::numeric_limits<double>::infinity());

// A node of the group tree: key "_" and the code, hung under the group of
// the code before its last "."; when that code is no group, under the
// nearest shorter one that is, else under the root "_0". A code listed
// twice keeps its first row.
struct GroupNode {
    QString sKey;
    QString sParentKey;
    QString sName;
    QString sCode;
};
// Fields of a groups table, as clsHalvin::TTGroups gives it.
enum GroupField : qsizetype { GroupCode = 0, GroupName, GroupFieldCount };
// The groups of code/name rows, ordered by code, in that order.
QList<GroupNode> GroupNodes(const Table2D& groups);

} // namespace TTOptions
