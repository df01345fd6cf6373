#include "platform/workbook/Error.h"

namespace wb {

Error::Error(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

void Raise(int number, const QString& description)
{
    throw Error(number, description);
}

QString Description(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->Description();
    return QString::fromUtf8(e.what());
}

void RaiseUnableToSet(const char* object, const char* member)
{
    Raise(ErrApplication, QStringLiteral("Unable to set the %1 property of the %2 class")
                              .arg(QLatin1String(member), QLatin1String(object)));
}

} // namespace wb
