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

} // namespace wb
