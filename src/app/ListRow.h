#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Colours of rows and nodes as the windows take them: red + 256 × green +
// 65536 × blue.
namespace RowColor {
constexpr qint32 Black = 0;
constexpr qint32 Red = 255;
constexpr qint32 Green = 128 * 256;
constexpr qint32 Blue = 255 * 65536;
} // namespace RowColor

// One row for a list view, made by code without windows; the window adds
// the rows it is given.
struct ListRow {
    QString key;
    QString text;
    QString smallIcon;
    bool checked = false;
    QString toolTip = {};
    // The texts of the columns after the first, in order.
    QStringList subItems = {};
    QString tag = {};
    qint32 color = RowColor::Black;

    bool operator==(const ListRow&) const = default;
};
