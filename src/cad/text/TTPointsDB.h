#pragma once
#include <QList>
#include <QString>

class Table2D;

// The rules of the technical-requirements window's database list that
// need no window: which points a fill lists and where a match found in a
// row stands in the point editor.
namespace TTPoints {

// The group prefix of a groups-tree key: "_01.3" → "01.3"; the root "_0"
// and no key → "" (every group).
QString GroupPrefix(const QString& sNodeKey);

// One listed point: its row in the points (number, text, group code,
// description), its text in list form and whether the search found it.
struct DBListRow {
    int nPoint = 0;
    QString sText;
    bool bFound = false;
};

struct DBList {
    QList<DBListRow> rows;
    int nFound = 0;
};

// The points a fill lists, in the points' order; points without text never.
// An empty sFind lists every point whatever the group; the hint lists the
// group's points (the code begins with the prefix, compared as
// clsFunc::StringForCompare compares); any other text lists the group's
// points holding it, letter case ignored and every character itself, in
// the text or else in the description, each of them found.
DBList PointsDBList(const Table2D& points, const QString& sGroup, const QString& sFind, const QString& sHint);

// The zero-based start in the editor of a match at the 1-based nPos of a
// row's list text: the editor holds three leading blanks and CR LF where
// the row shows " ¶ ".
int EditorMatchStart(const QString& sRowText, int nPos);

} // namespace TTPoints
