#include "ui/FormCatalog.h"

#include "app/widgets/FormRegistry.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"

namespace Forms {

void RegisterForms()
{
    Register(QStringLiteral("frmSelect"), [] { return new frmSelect; });
    Register(QStringLiteral("frmEnd"), [] { return new frmEnd; });
}

} // namespace Forms
