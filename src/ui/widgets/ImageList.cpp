#include "ui/widgets/ImageList.h"

void ImageList::Add(const QString& sKey, const QPixmap& picture)
{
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
