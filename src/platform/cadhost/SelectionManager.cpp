/*
 * Keeps the ordered selection of one document and answers questions about it by index and mark.
 * Lookups by index and mark go through ItemAt(), which yields null when nothing matches, and the
 * callers turn that into their neutral answer. Methods that alter the selection tell the listener
 * through Changed(). Select(), Clear(), Contains(), Forget() and Keys() have no failure name and
 * so are not stopped by Failing().
 */
#include "platform/cadhost/SelectionManager.h"

#include <algorithm>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Component.h"

namespace cadhost {

// The index counts matching items only: with marks 1, 2, 1, index 2 of mark 1 is the third item,
// and index 2 of mark -1 the second. The pointer is into m_items and must not be kept across a
// change of the list.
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
    // The index here runs over the whole selection, whatever the marks, so it is checked against
    // the list's size.
    if (Failing("SelectionManager.SetSelectedObjectMark") || index < 1 || index > m_items.size())
        return false;
    m_items[index - 1].mark = mark;
    Changed();
    return true;
}

bool SelectionManager::DeSelect2(int index, int mark)
{
    if (Failing("SelectionManager.DeSelect2"))
        return false;
    const Item* item = ItemAt(index, mark);
    if (!item)
        return false;
    // The item's address less the start of the list is its position, which can differ from index -
    // 1 when a mark filters.
    m_items.removeAt(item - m_items.constData());
    Changed();
    return true;
}

std::shared_ptr<Component> SelectionManager::GetSelectedObjectsComponent(int index, int mark) const
{
    if (Failing("SelectionManager.GetSelectedObjectsComponent"))
        return nullptr;
    const Item* item = ItemAt(index, mark);
    Component* component = item ? item->object->SelectedComponent() : nullptr;
    // shared_from_this() needs a component that a shared_ptr already owns.
    return component ? component->shared_from_this() : nullptr;
}

std::shared_ptr<SelectData> SelectionManager::CreateSelectData() const
{
    if (Failing("SelectionManager.CreateSelectData"))
        return nullptr;
    return std::make_shared<SelectData>();
}

void SelectionManager::Select(CadObject* object, int mark, bool append)
{
    if (!append)
        m_items.clear();
    Changed();
    // An object already selected keeps its place and only takes the new mark, so it is listed
    // once.
    for (Item& item : m_items) {
        if (item.object == object) {
            item.mark = mark;
            return;
        }
    }
    // The raw pointer is stored with what KeepAlive() returns, held as long as the item stays. The
    // object must not be null.
    m_items.append({object, mark, object->KeepAlive()});
}

void SelectionManager::Clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    Changed();
}

bool SelectionManager::Contains(const CadObject* object) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [object](const Item& item) { return item.object == object; });
}

void SelectionManager::Forget(const CadObject* object)
{
    // Objects are matched by address alone, and the listener hears of it only if an item was
    // removed.
    if (m_items.removeIf([object](const Item& item) { return item.object == object; }) > 0)
        Changed();
}

QList<SelectionKey> SelectionManager::Keys() const
{
    QList<SelectionKey> keys;
    for (const Item& item : m_items) {
        SelectionKey key = item.object->KeyForSelection();
        // Objects without a name in their key are left out, so positions in the result need not
        // match selection indices.
        if (key.name.isEmpty())
            continue;
        key.mark = item.mark;
        keys.append(key);
    }
    return keys;
}

} // namespace cadhost
