/*
 * Turns failures into a thrown Error; the two specific helpers word their own message and pass
 * through Raise with ErrApplication, so one handler catches all three.
 */
#include "platform/workbook/Error.h"

namespace wb {

void Raise(int number, const QString& description)
{
    throw Error(number, description);
}

void RaiseNoFileFormat(const QString& path)
{
    Raise(ErrApplication, QStringLiteral("Файлы книг не читаются и не записываются: «%1» не обработан").arg(path));
}

void RaiseUnableToSet(const char* object, const char* member)
{
    Raise(ErrApplication,
          QStringLiteral("Недопустимое значение свойства «%1.%2»").arg(QLatin1String(object), QLatin1String(member)));
}

} // namespace wb
