/*
 * Keeps pixmaps in a hash by key, hands them out as pixmaps or icons, and paints new ones through
 * a callback.
 */
#include "ui/widgets/ImageList.h"

#include <QPainter>

void ImageList::Add(const QString& sKey, const QPixmap& picture)
{
    // Replacing the first picture later leaves this size as it was, even when the new one is
    // larger.
    if (m_pictures.isEmpty())
        m_size = picture.size();
    m_pictures.insert(sKey, picture);
}

bool ImageList::Exists(const QString& sKey) const
{
    return m_pictures.contains(sKey);
}

QPixmap ImageList::Picture(const QString& sKey) const
{
    return m_pictures.value(sKey);
}

QIcon ImageList::Icon(const QString& sKey) const
{
    const auto it = m_pictures.constFind(sKey);
    return it == m_pictures.constEnd() ? QIcon() : QIcon(*it);
}

QSize ImageList::ImageSize() const
{
    return m_pictures.isEmpty() ? QSize(16, 16) : m_size;
}

QPixmap PaintedPicture(int nWidth, int nHeight, const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(nWidth, nHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter has to let go of the pixmap before it is returned.
    p.end();
    return pixmap;
}
