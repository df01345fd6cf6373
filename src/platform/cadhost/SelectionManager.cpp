#include "platform/cadhost/SelectionManager.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

const SelectionManager::Item* SelectionManager::ItemAt(int index, int mark) const
{
    int seen = 0;
    for (const Item& item : m_items) {
        if (mark != -1 && item.mark != mark)
            continue;
        if (++seen == index)
            return &item;
    }
    return nullptr;
}

int SelectionManager::GetSelectedObjectCount(int mark) const
{
    if (Failing("SelectionManager.GetSelectedObjectCount"))
        return 0;
    int count = 0;
    for (const Item& item : m_items)
        if (mark == -1 || item.mark == mark)
            ++count;
    return count;
}

int SelectionManager::GetSelectedObjectType(int index, int mark) const
{
    if (Failing("SelectionManager.GetSelectedObjectType"))
        return SelNothing;
    const Item* item = ItemAt(index, mark);
    return item ? item->object->SelectionType() : SelNothing;
}

CadObject* SelectionManager::GetSelectedObject(int index, int mark) const
{
    if (Failing("SelectionManager.GetSelectedObject"))
        return nullptr;
    const Item* item = ItemAt(index, mark);
    return item ? item->object : nullptr;
}

int SelectionManager::GetSelectedObjectMark(int index) const
{
    if (Failing("SelectionManager.GetSelectedObjectMark"))
        return 0;
    const Item* item = ItemAt(index, -1);
    return item ? item->mark : 0;
}

bool SelectionManager::SetSelectedObjectMark(int index, int mark)
{
    if (Failing("SelectionManager.SetSelectedObjectMark") || index < 1 || index > m_items.size())
        return false;
    m_items[index - 1].mark = mark;
    return true;
}

void SelectionManager::Select(CadObject* object, int mark, bool append)
{
    if (!append)
        m_items.clear();
    for (Item& item : m_items) {
        if (item.object == object) {
            item.mark = mark;
            return;
        }
    }
    m_items.append({object, mark});
}

void SelectionManager::Forget(const CadObject* object)
{
    m_items.removeIf([object](const Item& item) { return item.object == object; });
}

} // namespace cadhost
