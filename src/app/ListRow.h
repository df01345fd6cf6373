#pragma once
#include <QString>
#include <QStringList>

// One row for a list view, made by code without windows; the window adds
// the rows it is given.
struct ListRow {
    QString key;
    QString text;
    QString smallIcon;
    bool checked = false;
    QString toolTip;
    // The texts of the columns after the first, in order.
    QStringList subItems = {};
    QString tag = {};

    bool operator==(const ListRow&) const = default;
};
