#pragma once
#include <QTabBar>

class ImageList;

// A row of tabs, counted from 1, each with a caption, a picture, a tag, a
// tool tip and a key.
// Choosing a tab, by the user or by code, raises Click; choosing the chosen
// one again does not, and neither does adding or removing tabs.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    void SetImageList(const ImageList* images);
    int AddTab(const QString& sCaption, const QString& sImage = {}, const QString& sTag = {});
    void ClearTabs();
    int TabCount() const { return count(); }

    QString TabCaption(int tab) const { return tabText(tab - 1); }
    void SetTabCaption(int tab, const QString& sCaption) { setTabText(tab - 1, sCaption); }
    // A picture key the image list lacks shows none.
    QString TabImage(int tab) const;
    void SetTabImage(int tab, const QString& sImage);
    QString TabTag(int tab) const { return tabData(tab - 1).toString(); }
    void SetTabTag(int tab, const QString& sTag) { setTabData(tab - 1, sTag); }
    QString TabToolTip(int tab) const { return tabToolTip(tab - 1); }
    void SetTabToolTip(int tab, const QString& sTip) { setTabToolTip(tab - 1, sTip); }
    QString TabKey(int tab) const { return m_keys.value(tab - 1); }
    // False, and no change, when another tab holds the key.
    bool SetTabKey(int tab, const QString& sKey);
    // The tab holding the key (case-sensitive), 0 for none.
    int TabOfKey(const QString& sKey) const;
    // The tab's width in twips.
    double TabWidth(int tab) const;

    // The chosen tab, 0 for none.
    int SelectedItem() const { return currentIndex() + 1; }
    void SetSelectedItem(int tab);

signals:
    void Click();

private:
    const ImageList* m_images = nullptr;
    QStringList m_imageKeys;
    QStringList m_keys;
    bool m_bQuiet = false;
};
