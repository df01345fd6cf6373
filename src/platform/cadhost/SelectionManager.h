#pragma once
#include <QList>
#include <functional>
#include <memory>

#include "platform/cadhost/CadObject.h"

namespace cadhost {

// What an object is selected with: the mark it gets.
class SelectData {
public:
    int Mark() const { return m_mark; }
    void SetMark(int mark) { m_mark = mark; }

private:
    int m_mark = 0;
};

// The selection of one document. Indices are 1-based; a mark of -1 takes
// every item whatever its mark.
class SelectionManager {
public:
    int GetSelectedObjectCount(int mark = -1) const;
    int GetSelectedObjectType(int index, int mark = -1) const;
    CadObject* GetSelectedObject(int index, int mark = -1) const;
    int GetSelectedObjectMark(int index) const;
    bool SetSelectedObjectMark(int index, int mark);
    // Takes the index-th object of that mark (-1: any) out of the selection.
    bool DeSelect2(int index, int mark);
    // The component of the selected object: the object itself, or the one
    // it belongs to; nullptr for none.
    std::shared_ptr<Component> GetSelectedObjectsComponent(int index, int mark = -1) const;
    std::shared_ptr<SelectData> CreateSelectData() const;

    void Select(CadObject* object, int mark, bool append);
    void Clear();
    CadObject* First() const { return m_items.isEmpty() ? nullptr : m_items.first().object; }
    bool Contains(const CadObject* object) const;
    void Forget(const CadObject* object);
    // The selected objects that can be selected by name, with their marks.
    QList<SelectionKey> Keys() const;
    // Called whenever what is selected or a mark changes.
    void OnChange(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    struct Item {
        CadObject* object;
        int mark;
        std::shared_ptr<const void> keep;
    };
    const Item* ItemAt(int index, int mark) const;

    void Changed() const
    {
        if (m_changed)
            m_changed();
    }

    QList<Item> m_items;
    std::function<void()> m_changed;
};

} // namespace cadhost
