#pragma once
#include "platform/cadhost/CadEvent.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

// An assembly: its component tree hangs under the root component.
class AssemblyDoc : public ModelDoc {
public:
    explicit AssemblyDoc(const QString& title) : ModelDoc(DocAssembly, title) { CreateRootComponent(); }

    Component* AddComponent(const QString& name, const QString& path, const QString& configuration)
    {
        return MutableRoot()->AddChild(name, path, configuration);
    }

    // Raised after a selection changes.
    CadEvent<> NewSelectionNotify;

protected:
    void RaiseUserSelection() override { NewSelectionNotify.Raise(); }
};

} // namespace cadhost
