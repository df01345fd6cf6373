/*
 * Turns a caught exception into text for the user by testing its runtime type, with a quoting
 * fallback.
 */
#include "app/ErrorReason.h"

#include <new>

// The base keeps a UTF-8 copy, so what() also works for handlers knowing only std::exception.
DescribedError::DescribedError(const QString& description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

namespace Commun {

QString ErrorReason(const std::exception& e)
{
    // Pointer casts give null on a mismatch instead of throwing std::bad_cast.
    if (const auto* described = dynamic_cast<const DescribedError*>(&e))
        return described->Description();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Не хватает памяти");
    if (dynamic_cast<const std::out_of_range*>(&e))
        return kErrSubscript;
    return QStringLiteral("Непредвиденная ошибка программы: «%1»").arg(QString::fromUtf8(e.what()));
}

} // namespace Commun
