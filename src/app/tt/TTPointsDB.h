#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Table2D;

// The rules of the technical-requirements window's database list that
// need no window: which points a fill lists, where a match found in a row
// stands in the point editor, and the texts and keys its edits use.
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

// A tree node's tag naming a point: its number, a 32-bit whole number;
// -1 for anything else.
int TagToNumber(const QString& sTag);

// The delete's question for a point standing in the slots named, in tree
// order: one quoted name a line, each after a tab.
QString SlotsDeleteQuestion(const QStringList& slotNames);

// The move's question for the group shown as sGroupName.
QString MoveQuestion(const QString& sGroupName);

// A slot point's key ("ST05_3_01.3") with the group after its last "_"
// made sGroup; a key without "_" stays as it is.
QString SlotKeyRegrouped(const QString& sKey, const QString& sGroup);

} // namespace TTPoints
