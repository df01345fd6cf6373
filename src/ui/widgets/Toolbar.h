#pragma once
#include <QHash>
#include <QToolBar>

class ImageList;
class QMenu;

// A toolbar of buttons by key: plain buttons, separators, check buttons
// that stay pressed, and drop-down buttons with a menu of keyed items. A
// button's picture comes from three image lists by one key: the normal
// one, the one shown while disabled and the one under the pointer.
// ButtonClick and ButtonMenuClick come for the user's clicks.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    enum class Style { Default, Check, Separator, DropDown };

    explicit Toolbar(QWidget* parent = nullptr);

    void SetImageList(const ImageList* images);
    void SetDisabledImageList(const ImageList* images);
    void SetHotImageList(const ImageList* images);

    // A key already taken gives nullptr.
    QAction* AddButton(const QString& sKey, Style style, const QString& sImage = {}, const QString& sToolTip = {});
    // nullptr for an unknown key. Visible, enabled and pressed (checked)
    // are the action's.
    QAction* Button(const QString& sKey) const { return m_buttons.value(sKey); }
    QString ButtonImage(const QString& sKey) const { return m_imageKeys.value(sKey); }
    void SetButtonImage(const QString& sKey, const QString& sImage);

    // An item of a drop-down button's menu; nullptr when the button is no
    // drop-down or the item key is taken.
    QAction* AddButtonMenu(const QString& sButtonKey, const QString& sItemKey, const QString& sText);
    QAction* ButtonMenu(const QString& sButtonKey, const QString& sItemKey) const;

signals:
    void ButtonClick(const QString& sKey);
    void ButtonMenuClick(const QString& sButtonKey, const QString& sItemKey);

private:
    QIcon IconOf(const QString& sImage) const;
    void RefreshIcons();

    const ImageList* m_images = nullptr;
    const ImageList* m_disabledImages = nullptr;
    const ImageList* m_hotImages = nullptr;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, QString> m_imageKeys;
};
