#pragma once
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

class PartDoc : public ModelDoc {
public:
    explicit PartDoc(const QString& title) : ModelDoc(DocPart, title) { CreateRootComponent(); }
};

} // namespace cadhost
