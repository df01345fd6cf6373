#include "platform/workbook/Error.h"

namespace wb {

void Raise(int number, const QString& description)
{
    throw Error(number, description);
}

void RaiseUnableToSet(const char* object, const char* member)
{
    Raise(ErrApplication, QStringLiteral("Unable to set the %1 property of the %2 class")
                              .arg(QLatin1String(member), QLatin1String(object)));
}

} // namespace wb
