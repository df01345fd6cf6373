/*
 * An editable combo whose items carry a tag, an image name and a key in separate data roles beside
 * their text. A change of index raises Click, typing or SetText raises Change, and opening the
 * list raises DropDown. While m_bClearing is set, index changes made by the combo's own code stay
 * silent.
 */
#include "ui/widgets/ImageCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

#include "ui/widgets/ImageList.h"

namespace {

constexpr int kComboTagRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

} // namespace

ImageCombo::ImageCombo(QWidget* parent) : QComboBox(parent)
{
    // Must come first: the line edit used below exists only in an editable combo.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // A chosen item longer than the box shows from its start.
        lineEdit()->setCursorPosition(0);
        if (!m_bClearing)
            emit Click();
    });
    // textEdited reports the user's typing only, so SetText has to emit Change itself.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ImageCombo::Change);
}

void ImageCombo::SetImageList(const ImageList* images)
{
    m_images = images;
    if (images)
        setIconSize(images->ImageSize());
    // Icons are looked up again from the stored image names, so the list may be set before or
    // after the items.
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, images ? images->Icon(ItemImage(i)) : QIcon());
}

void ImageCombo::AddItem(const QString& sText, const QString& sImage, const QString& sTag)
{
    // Adding to an empty combo chooses nothing: the typed text stays.
    const QString sTyped = currentText();
    const bool bWasEmpty = count() == 0;
    // Qt makes the first item of an empty combo current, and the reset to -1 changes the index
    // again; the flag mutes Click for both.
    m_bClearing = bWasEmpty;
    addItem(m_images ? m_images->Icon(sImage) : QIcon(), sText);
    const int index = count() - 1;
    setItemData(index, sTag, kComboTagRole);
    setItemData(index, sImage, kImageRole);
    if (bWasEmpty) {
        setCurrentIndex(-1);
        // Follows the reset because index -1 empties the edit field.
        setEditText(sTyped);
        m_bClearing = false;
    }
}

int ImageCombo::AddKeyedItem(const QString& sKey, const QString& sText, const QString& sImage)
{
    // A key already present adds nothing and returns -1; case counts.
    if (IndexOfKey(sKey) >= 0)
        return -1;
    AddItem(sText, sImage);
    const int index = count() - 1;
    setItemData(index, sKey, kKeyRole);
    return index;
}

int ImageCombo::IndexOfKey(const QString& sKey) const
{
    return findData(sKey, kKeyRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString ImageCombo::ItemKey(int index) const
{
    return itemData(index, kKeyRole).toString();
}

QString ImageCombo::ItemTag(int index) const
{
    return itemData(index, kComboTagRole).toString();
}

void ImageCombo::SetItemTag(int index, const QString& sTag)
{
    setItemData(index, sTag, kComboTagRole);
}

QString ImageCombo::ItemImage(int index) const
{
    return itemData(index, kImageRole).toString();
}

void ImageCombo::ClearItems()
{
    m_bClearing = true;
    clear();
    m_bClearing = false;
}

void ImageCombo::SetText(const QString& sText)
{
    if (sText == currentText())
        return;
    setEditText(sText);
    emit Change();
}

void ImageCombo::showPopup()
{
    // Emitted before the list opens, so items a handler adds are shown and measured too.
    emit DropDown();
    QComboBox::showPopup();
    // The list is as wide as its widest item, within the screen, so that no
    // item is cut.
    QWidget* popup = view()->window();
    const QScrollBar* bar = view()->verticalScrollBar();
    // Measured once the popup is up, when its sizes are known. Column 300, frame 1, bar 17, popup
    // 152 and view 150 give 300 + 2 + 17 + 2 = 321.
    const int nWidest = view()->sizeHintForColumn(0) + 2 * view()->frameWidth()
                        + (bar->isVisible() ? bar->sizeHint().width() : 0) + popup->width() - view()->width();
    if (nWidest <= popup->width())
        return;
    QRect place = popup->geometry();
    place.setWidth(nWidest);
    if (const QScreen* shown = popup->screen()) {
        const QRect free = shown->availableGeometry();
        place.setWidth(std::min(nWidest, free.width()));
        // Shifts the list left, keeping its width: 321 wide against a right edge of 1919, it
        // starts at 1599.
        if (place.right() > free.right())
            place.moveRight(free.right());
    }
    popup->setGeometry(place);
}
