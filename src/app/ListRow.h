#pragma once
#include <QString>

// One row for a list view, made by code without windows; the window adds
// the rows it is given.
struct ListRow {
    QString key;
    QString text;
    QString smallIcon;
    bool checked = false;
    QString toolTip;

    bool operator==(const ListRow&) const = default;
};
