/*
 * Puts 1-based numbering, picture keys and unique tab keys on a zero-based tab bar. m_imageKeys
 * and m_keys run parallel to the tabs, so tabs have to be added and removed through AddTab and
 * ClearTabs. m_bQuiet holds Click back while those two change the current tab.
 */
#include "ui/widgets/TabStrip.h"

#include "ui/widgets/ImageList.h"
#include "ui/widgets/TwipsGeometry.h"

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!m_bQuiet)
            emit Click();
    });
}

void TabStrip::SetImageList(const ImageList* images)
{
    m_images = images;
    if (images)
        setIconSize(images->ImageSize());
    // Picture keys are kept without an image list too, so the pictures appear once one is set.
    for (int i = 0; i < count(); ++i)
        setTabIcon(i, images ? images->Icon(m_imageKeys.value(i)) : QIcon());
}

int TabStrip::AddTab(const QString& sCaption, const QString& sImage, const QString& sTag)
{
    // The first tab added becomes the current one, which would otherwise raise Click.
    m_bQuiet = true;
    const int index = addTab(m_images ? m_images->Icon(sImage) : QIcon(), sCaption);
    m_bQuiet = false;
    m_imageKeys.insert(index, sImage);
    m_keys.insert(index, QString());
    setTabData(index, sTag);
    return index + 1;
}

void TabStrip::ClearTabs()
{
    m_bQuiet = true;
    while (count() > 0)
        removeTab(count() - 1);
    m_bQuiet = false;
    m_imageKeys.clear();
    m_keys.clear();
}

QString TabStrip::TabImage(int tab) const
{
    return m_imageKeys.value(tab - 1);
}

void TabStrip::SetTabImage(int tab, const QString& sImage)
{
    if (tab < 1 || tab > count())
        return;
    m_imageKeys[tab - 1] = sImage;
    setTabIcon(tab - 1, m_images ? m_images->Icon(sImage) : QIcon());
}

bool TabStrip::SetTabKey(int tab, const QString& sKey)
{
    if (tab < 1 || tab > count())
        return false;
    const int holder = TabOfKey(sKey);
    // Several tabs may have the empty key, and setting a tab's own key again succeeds.
    if (!sKey.isEmpty() && holder != 0 && holder != tab)
        return false;
    m_keys[tab - 1] = sKey;
    return true;
}

int TabStrip::TabOfKey(const QString& sKey) const
{
    // indexOf gives -1 for a key no tab holds, which becomes 0.
    return sKey.isEmpty() ? 0 : int(m_keys.indexOf(sKey)) + 1;
}

double TabStrip::TabWidth(int tab) const
{
    return tab >= 1 && tab <= count() ? Twips::FromPixels(tabRect(tab - 1).width()) : 0;
}

void TabStrip::SetSelectedItem(int tab)
{
    if (tab >= 1 && tab <= count())
        setCurrentIndex(tab - 1);
}
