#pragma once
#include <QHash>
#include <QString>
#include <QtGlobal>

#include "specification/SpecTable.h"

// Runs of like standard items, other items or materials written as one
// group: a heading of the name words (in the plural, for materials as they
// stand) and the document, then one row per size. Two items are alike when
// their name words and documents are equal; items without name words never
// group, nor does a blank (the stock of other parts).
namespace Spec {

// What a table writer keeps between records; cleared at every section
// heading.
struct ItemGroup {
    bool bGroup = false; // a group is open
    QString sWordsPrev;  // the previous record's name words
    QString sDocumPrev;  // and document
    QString sNaim;       // table A: the name of the row copied last
    QString sSize;       // and its size

    void Clear() { *this = ItemGroup(); }
};

// One record of table B for WriteItemRow.
struct ItemRecord {
    qsizetype i = 0;        // the occurrence in arrOccu
    qsizetype n = 0;        // the last occurrence
    qsizetype nColKoli = 0; // the quantity column of its execution
    QString sOboz;          // designation (the code)
    QString sNaim;          // name line
    QString sWords;         // in and out: name words,
    QString sSize;          // size
    QString sDocum;         // and document of the name
    QString sPrim;          // remark
    QString sSeeItem;       // "См. поз. " and an item, or empty
    qint32 nStep = 1;       // item step of the section
    QString sObozPrev;      // the previous record's designation
    QString sNaimPrev;      // and name line
    QString sNaimNext;      // in and out: the next record's name
    qint32 nEmptyRows = 0;  // empty rows between records of the section
    bool bKeep = false;     // the occurrence takes the previous item
    QString sVarNumb;       // execution numbers of this record
    QString sVarNumbNext;   // and of the next one
    bool bMate = false;     // a material
};

// The size of an item name, the rest that tells items of one group apart;
// sWords gets the leading words that are a known name (spelled as stored),
// sDocum the standard or specification the item is made to. A size written
// after the document comes back without the dash that joined it. Empty
// name words give an empty size.
QString SplitStandardNaim(const QString& sNaim, QString& sWords, QString& sDocum);

// While one lives, SplitStandardNaim splits each name once and gives the
// same split again: a table writer splits a name for its record and again
// for every record before it that looks ahead for a group. The database's
// names and documents must stay as they are meanwhile. Only the outermost
// of nested ones keeps.
class KeptNaimSplits {
public:
    // A name's split, as SplitStandardNaim gives it.
    struct Split {
        QString sSize;
        QString sWords;
        QString sDocum;
    };

    KeptNaimSplits();
    ~KeptNaimSplits();
    KeptNaimSplits(const KeptNaimSplits&) = delete;
    KeptNaimSplits& operator=(const KeptNaimSplits&) = delete;

private:
    QHash<QString, Split> m_splits;
};

// The beginning a record's name shares with the group heading above it:
// always empty, so that reading table B appends the heading's document to
// the name instead of replacing part of the heading.
QString CommonNaimBegin(const QString& sNaim, const QString& sHeading);

// Writes one record of table B from the cursor on: a group continues while
// the records stay alike; otherwise the empty rows come first, and a group
// opens (heading, with an empty row before it when the row above holds a
// name and there are no empty rows between records) when the next
// occurrence of the section with other name words is alike and no blank.
// In a group only the size is written under the heading. The item is
// numbered unless designation and name repeat the previous record's;
// materials get their quantity (a plain number when the next record of the
// same name and execution adds to it) and their unit in the note column,
// the remark below it. nRowFirst gets the record's row; the group's
// previous name words and document become this record's.
void WriteItemRow(ItemRecord& rec, SpecTable& t, qsizetype& nRow, qsizetype& nRowFirst, qint64& nItem, QString& sPozi,
                  ItemGroup& g);

// Copies row r of the intermediate table of table A (2 item, 3
// designation, 4 name, 5 quantity, 6 note, 7 execution) into table A the
// same way, item not renumbered; the look-ahead passes over rows of other
// executions and rows of the same name up to nLastRow. A material's remark
// is broken as its first line and the rest.
void CopyRowGrouped(SpecTable& a, qsizetype& nRow, const SpecTable& t, qsizetype r, qsizetype nLastRow, ItemGroup& g,
                    qint32 nEmptyRows, bool bMate);

} // namespace Spec
