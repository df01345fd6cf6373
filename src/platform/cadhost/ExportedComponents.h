#pragma once
#include <QList>

#include "platform/cadhost/Component.h"

namespace cadhost {

// The components an export shows: the suppressed ones and those excluded
// from the BOM are left out (and so is what lies below them).
QList<ComponentPtr> ExportedComponents(const QList<ComponentPtr>& components);

} // namespace cadhost
