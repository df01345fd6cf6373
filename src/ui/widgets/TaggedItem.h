#pragma once
#include <QTreeWidgetItem>

class ImageList;

// What list items and tree nodes keep alike on their first column: a tag,
// the key of their picture, bold text and a text colour.
class TaggedItem : public QTreeWidgetItem {
public:
    QString Tag() const;
    void SetTag(const QString& sTag);
    bool Bold() const { return font(0).bold(); }
    void SetBold(bool bBold);
    // Without a colour of its own, the text colour of its list or tree.
    QColor ForeColor() const;
    void SetForeColor(const QColor& color);

protected:
    QString PictureKey() const;
    void SetPictureKey(const QString& sKey);
    // The picture of the key in the images; none without images or for a
    // key they lack.
    QVariant PictureIn(const ImageList* images) const;
};
