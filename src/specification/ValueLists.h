#pragma once
#include <QString>

// The database's value lists as the specification window's database-list
// view shows and edits them, without the window.
namespace ValueLists {

// The list a section button shows; None before a button is chosen.
enum Kind : int { Sbor, Deta, Stan, Prch, Mate, None };

// What the list shows of a kind: the first column's caption and picture and
// the items' picture.
struct Look {
    QString sCaption;
    QString sColumnIcon;
    QString sItemIcon;
};
Look LookOf(Kind k);
// The kind whose caption the first column shows; None for any other.
Kind KindOfCaption(const QString& sCaption);
// The product and material lists; the other two list documents.
bool IsItemList(Kind k);

// Where a kind's records live: the table, its text field (empty for the
// documents) and its id field.
struct Storage {
    QString sTable;
    QString sField;
    QString sIdField;
};
Storage StorageOf(Kind k);

// A documents-list item: designation and name, with the list's picture, or
// "othe" for a designation that belongs to another section than sSect.
struct DocumentItem {
    QString sText;
    QString sIcon;
};
DocumentItem DocumentItemOf(const QString& sOboz, const QString& sNaim, const QString& sSect, const QString& sIcon);

// A record's text as it is written: runs of blanks made one, no blank
// beside a line break (CR LF), no empty line and no break at either end.
QString TidyRecordText(const QString& sText);
// The text on one line, each line break a blank.
QString OneLine(const QString& sText);
// The letters of GOST, each Cyrillic or Latin, with a digit after them: a
// standard item typed among the other items.
bool NamesGost(const QString& sText);

// An input box's answer that asks for something: not blank and not the
// default it was given.
bool IsNewAnswer(const QString& sAnswer, const QString& sDefault);
// Nothing but blanks.
bool IsBlankAnswer(const QString& sAnswer);

// A position (1-based) kept inside a list of nCount items: past the end the
// last, before the start the first; 0 for an empty list.
int ClampedPosition(int nPosition, int nCount);

} // namespace ValueLists
