#pragma once
#include <QList>

#include "platform/cadhost/CadObject.h"

namespace cadhost {

// The selection of one document. Indices are 1-based; a mark of -1 takes
// every item whatever its mark.
class SelectionManager {
public:
    int GetSelectedObjectCount(int mark = -1) const;
    int GetSelectedObjectType(int index, int mark = -1) const;
    CadObject* GetSelectedObject(int index, int mark = -1) const;
    int GetSelectedObjectMark(int index) const;
    bool SetSelectedObjectMark(int index, int mark);

    void Select(CadObject* object, int mark, bool append);
    void Clear() { m_items.clear(); }
    CadObject* First() const { return m_items.isEmpty() ? nullptr : m_items.first().object; }
    void Forget(const CadObject* object);

private:
    struct Item {
        CadObject* object;
        int mark;
    };
    const Item* ItemAt(int index, int mark) const;

    QList<Item> m_items;
};

} // namespace cadhost
