#pragma once
#include <QListWidget>

// A list box with a check box before each entry; entries count from 0 and
// carry an item data number. A tab in an entry's text is a column stop, so
// entries written as "code<tab>name" line their names up.
//
// Click comes whenever ListIndex changes, by the user or by code;
// ItemCheck(i) on every change of entry i's tick, by the user or by code. A
// click on an entry's box selects the entry first (Click) and ticks it
// second (ItemCheck). Adding, removing and clearing entries raise neither.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void AddItem(const QString& sText);
    void RemoveItem(int i);
    void Clear();
    int ListCount() const { return count(); }
    // "" outside 0 .. count - 1.
    QString List(int i) const;

    // 0 outside 0 .. count - 1, where setting does nothing.
    long long ItemData(int i) const;
    void SetItemData(int i, long long nData);
    // The tick of entry i.
    bool Selected(int i) const;
    void SetSelected(int i, bool bTicked);

    // The selected entry, -1 for none.
    int ListIndex() const;
    void SetListIndex(int i);
    // The entry shown at the top.
    int TopIndex() const;
    void SetTopIndex(int i);

signals:
    void Click();
    void ItemCheck(int i);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Raises Click when the selected entry is another than last time.
    void FollowListIndex();

    bool m_bQuiet = false;
    int m_lastListIndex = -1;
};
