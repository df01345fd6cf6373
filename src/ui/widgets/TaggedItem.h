#pragma once
#include <QTreeWidgetItem>

class ImageList;

// What list items and tree nodes keep alike on their first column: a tag,
// the key of their picture, bold text, a text colour and a check mark.
class TaggedItem : public QTreeWidgetItem {
public:
    QString Tag() const;
    void SetTag(const QString& sTag);
    bool Bold() const { return font(0).bold(); }
    void SetBold(bool bBold);
    // Without a colour of its own, the text colour of its list or tree.
    QColor ForeColor() const;
    void SetForeColor(const QColor& color);
    bool Checked() const { return m_bChecked; }
    void SetChecked(bool bChecked);

protected:
    // The check mark as the view draws it: none while it shows no boxes.
    QVariant CheckState(bool bBoxesShown) const;
    QString PictureKey() const;
    void SetPictureKey(const QString& sKey);
    // The picture of the key in the images; none without images or for a
    // key they lack.
    QVariant PictureIn(const ImageList* images) const;

private:
    bool m_bChecked = false;
};
