#pragma once
#include <QList>
#include <QString>

// The heads by which the state of a document sheet is recognised, as data:
// one test per entry, run in list order, the first that holds deciding.
// Captions are compared code point by code point; several kinds differ
// only by a Latin letter that looks like a Cyrillic one.

// One place of a head: a caption in a cell, or, when sOrCell is given,
// either that or the second caption in the second cell (the same cell with
// another caption, or another cell with the same caption).
struct HeadCaption {
    QString sCell;
    QString sCaption;
    QString sOrCell;
    QString sOrCaption;
};

struct HeadSignature {
    qint32 nCode = 0;
    QList<HeadCaption> arrCaptions;
    // The specifications hand out the columns of their format and note
    // captions; empty for the other kinds.
    QString sFrmtCell;
    QString sPrimCell;
    // The group specification sets its code before its columns are read;
    // the specification reads them first.
    bool bCodeFirst = false;
    // The head row, when not row 1.
    qint32 nRowHead = 0;
    // The inventory register: its code says whether its head has border lines.
    bool bByBorders = false;
};

const QList<HeadSignature>& HeadSignatures();
