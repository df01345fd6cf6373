#pragma once
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

class PartDoc : public ModelDoc {
public:
    explicit PartDoc(const QString& title) : ModelDoc(DocPart, title) { CreateRootComponent(); }

    // The material of the named configuration (empty: the active one) and
    // its database; empty texts without a material or configuration.
    QString GetMaterialPropertyName(const QString& configuration, QString& database) const;
};

} // namespace cadhost
