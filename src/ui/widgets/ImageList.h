#pragma once
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

// Pictures by key for the lists, trees, combos, tabs, toolbars and status
// bars. A key the list does not hold gives no picture: the caller decides
// what that means (Exists tells).
class ImageList {
public:
    // A second picture under a key replaces the first.
    void Add(const QString& sKey, const QPixmap& picture);
    bool Exists(const QString& sKey) const;
    // A null pixmap or icon for a key the list does not hold (or an empty key).
    QPixmap Picture(const QString& sKey) const;
    QIcon Icon(const QString& sKey) const;
    int Count() const { return int(m_pictures.size()); }
    // The size of the first picture added; 16 x 16 for an empty list.
    QSize ImageSize() const;

private:
    QHash<QString, QPixmap> m_pictures;
    QSize m_size;
};

// A transparent picture of that size drawn by paint with smoothed edges: how
// the windows draw their own pictures for these lists.
QPixmap PaintedPicture(int nWidth, int nHeight, const std::function<void(QPainter&)>& paint);
