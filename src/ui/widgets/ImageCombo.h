#pragma once
#include <QComboBox>

class ImageList;

// A combo box of items with a picture and a tag, whose text may also be
// typed. Click comes when the chosen item changes (by the user or by code),
// Change when the text is typed or set by code, DropDown just before the
// list opens. Items count from 0; -1 is no item.
class ImageCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ImageCombo(QWidget* parent = nullptr);

    void SetImageList(const ImageList* images);
    // A picture key the image list lacks shows none.
    void AddItem(const QString& sText, const QString& sImage = {}, const QString& sTag = {});
    // An item under a key, at the end; -1, and nothing added, when an item
    // holds that key already.
    int AddKeyedItem(const QString& sKey, const QString& sText, const QString& sImage = {});
    // The item holding the key (case-sensitive), -1 when none does.
    int IndexOfKey(const QString& sKey) const;
    QString ItemKey(int index) const;
    QString ItemTag(int index) const;
    void SetItemTag(int index, const QString& sTag);
    QString ItemImage(int index) const;
    // Empties the list without raising Click.
    void ClearItems();

    int SelectedIndex() const { return currentIndex(); }
    void SetSelectedIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }
    void SetText(const QString& sText);

    // Raises DropDown, then opens the list.
    void showPopup() override;

signals:
    void Click();
    void Change();
    void DropDown();

private:
    const ImageList* m_images = nullptr;
    bool m_bClearing = false;
};
