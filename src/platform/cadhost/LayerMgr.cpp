/*
 * Looks up and changes a drawing's layers through one collection. Adding and deleting tell the
 * drawing of a change only once it is certain to happen.
 */
#include "platform/cadhost/LayerMgr.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

int LayerMgr::GetCount() const
{
    if (Failing("LayerMgr.GetCount"))
        return 0;
    return m_layers.Count();
}

QStringList LayerMgr::GetLayerList() const
{
    if (Failing("LayerMgr.GetLayerList"))
        return {};
    return m_layers.Names();
}

Layer* LayerMgr::GetLayer(const QString& name) const
{
    if (Failing("LayerMgr.GetLayer"))
        return nullptr;
    return m_layers.Find(name, Qt::CaseInsensitive);
}

Layer* LayerMgr::AddLayer(const QString& name)
{
    // Checked before the drawing is told, so a refused name does not count as a change.
    if (!m_layers.NameFree(name))
        return nullptr;
    m_drawing->NoteChange();
    return m_layers.Add(std::make_unique<Layer>(name));
}

bool LayerMgr::DeleteLayer(const QString& name)
{
    if (Failing("LayerMgr.DeleteLayer"))
        return false;
    // Lookup and removal both ignore letter case, so a layer is deleted by any spelling GetLayer
    // finds it by.
    if (!m_layers.Remove(name, Qt::CaseInsensitive))
        return false;
    m_drawing->NoteChange();
    return true;
}

} // namespace cadhost
