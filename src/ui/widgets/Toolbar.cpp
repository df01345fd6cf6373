/*
 * Builds tool bar buttons as actions found by key, with the picture key of each kept beside them
 * in a second hash. Icons are composed from up to three image lists, and they are composed again
 * whenever a list is replaced, which is why the picture keys are kept. Clicks on buttons and on
 * menu items are turned into signals that carry keys instead of actions.
 */
#include "ui/widgets/Toolbar.h"

#include <QMenu>
#include <QToolButton>

#include "ui/widgets/ImageList.h"

namespace {

const char* const kItemKey = "toolbarItemKey";

} // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

QIcon Toolbar::IconOf(const QString& sImage) const
{
    QIcon icon;
    const std::pair<const ImageList*, QIcon::Mode> lists[] = {
        {m_images, QIcon::Normal}, {m_disabledImages, QIcon::Disabled}, {m_hotImages, QIcon::Active}};
    // A list that is not set or lacks the key adds nothing for its mode; QIcon then derives that
    // mode from the pixmaps it does have. With no match at all the icon is empty.
    for (const auto& [images, mode] : lists)
        if (images && images->Exists(sImage))
            icon.addPixmap(images->Picture(sImage), mode);
    return icon;
}

void Toolbar::RefreshIcons()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        if (!it.value()->isSeparator())
            it.value()->setIcon(IconOf(m_imageKeys.value(it.key())));
}

void Toolbar::SetImageList(const ImageList* images)
{
    m_images = images;
    // The normal list alone decides the icon size; taking it away leaves the last size in force.
    if (images)
        setIconSize(images->ImageSize());
    RefreshIcons();
}

void Toolbar::SetDisabledImageList(const ImageList* images)
{
    m_disabledImages = images;
    RefreshIcons();
}

void Toolbar::SetHotImageList(const ImageList* images)
{
    m_hotImages = images;
    RefreshIcons();
}

QAction* Toolbar::AddButton(const QString& sKey, Style style, const QString& sImage, const QString& sToolTip)
{
    if (m_buttons.contains(sKey))
        return nullptr;
    QAction* action = nullptr;
    if (style == Style::Separator) {
        action = addSeparator();
    } else {
        action = addAction(IconOf(sImage), QString());
        action->setToolTip(sToolTip);
        action->setCheckable(style == Style::Check);
        if (style == Style::DropDown) {
            action->setMenu(new QMenu(this));
            // The arrow part belongs to the QToolButton the bar made for the action. With
            // MenuButtonPopup a press on the arrow opens the menu, while the button's main part
            // still triggers ButtonClick.
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        // triggered does not come for setChecked, so code can press a check button without raising
        // ButtonClick. The key is captured by value because the lambda outlives this call.
        connect(action, &QAction::triggered, this, [this, sKey] { emit ButtonClick(sKey); });
    }
    action->setObjectName(sKey);
    m_buttons.insert(sKey, action);
    m_imageKeys.insert(sKey, sImage);
    return action;
}

void Toolbar::SetButtonImage(const QString& sKey, const QString& sImage)
{
    QAction* action = Button(sKey);
    if (!action || action->isSeparator())
        return;
    m_imageKeys.insert(sKey, sImage);
    action->setIcon(IconOf(sImage));
}

QAction* Toolbar::AddButtonMenu(const QString& sButtonKey, const QString& sItemKey, const QString& sText)
{
    QAction* button = Button(sButtonKey);
    // Item keys need to be unique within one button's menu only, as ButtonMenuClick names the
    // button as well.
    if (!button || !button->menu() || ButtonMenu(sButtonKey, sItemKey))
        return nullptr;
    QAction* item = button->menu()->addAction(sText);
    // The key travels on the action itself, where ButtonMenu looks for it; there is no separate
    // table of menu items.
    item->setProperty(kItemKey, sItemKey);
    connect(item, &QAction::triggered, this,
            [this, sButtonKey, sItemKey] { emit ButtonMenuClick(sButtonKey, sItemKey); });
    return item;
}

QAction* Toolbar::ButtonMenu(const QString& sButtonKey, const QString& sItemKey) const
{
    QAction* button = Button(sButtonKey);
    if (!button || !button->menu())
        return nullptr;
    for (QAction* item : button->menu()->actions())
        if (item->property(kItemKey).toString() == sItemKey)
            return item;
    return nullptr;
}
