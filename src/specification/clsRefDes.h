#pragma once
#include <QString>
#include <QStringList>

#include "app/clsFunc.h"

// Reference designators of electrical items: Latin letters, a number and
// possibly trailing "*" marks (R1, XS12, C3*). Splits them, sorts a list in
// number order, compresses runs into ranges (R1...R4) and lays a compressed
// list out over the rows of a note column. Keeps no state between calls.
class clsRefDes {
public:
    // The designator without its trailing "*" marks, which go to sAsterics.
    QString WithoutAsterics(const QString& sRefDes, QString& sAsterics) const;
    // The letter part (R3 -> R, 2DA1 -> DA); "No" for a bare number.
    QString Char(const QString& sRefDes) const;
    // Type: all before the trailing number; number: that number, "0" when
    // the designator ends in none (the type is then the whole designator).
    void RefDesTypeNumber(const QString& sRefDes, QString& sRefDesType, QString& sRefDesNumber) const;
    // Designators first..last in number order.
    void SortByRefDes(QStringList& arrRefDes, qsizetype first, qsizetype last) const;
    // The list sorted and compressed: runs of three or more designators of
    // one type with consecutive numbers become first, sRefDesDelim, last.
    // A list without a comma comes back as it is.
    QString SingleToGroup(const QString& sStringRefDes, const QString& sRefDesDelim) const;
    // The compressed list over rows: one range or at most two designators a
    // row, every row but the last ending with ",".
    QStringList RefDesByRows(const QString& sStrRefDes, bool bSpaceAfterComma) const;

private:
    clsFunc m_func;
};

// The program's one instance.
extern clsRefDes oRefDes;
