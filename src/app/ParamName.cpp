/*
 * Tests a name for blanks, first letter, remaining characters and length, in that order, and stops
 * at the first failure, so one call shows at most one message.
 */
#include "app/ParamName.h"

#include "app/Commun.h"
#include "app/VbText.h"

namespace Commun {

bool IsValidParamName(const QString& sName, bool bShowMessages)
{
    // Without messages an empty name goes on and fails at the first-letter pattern, which needs
    // one character.
    if (bShowMessages && Text::Trim(sName).isEmpty())
        return true;
    const QString name = sName.toUpper();
    if (name.contains(u' ')) {
        if (bShowMessages)
            MsgPlain(QStringLiteral("Имя параметра включает пробелы"));
        return false;
    }
    if (!Text::Like(name, QStringLiteral("[A-Za-zА-Яа-я]*"))) {
        if (bShowMessages)
            MsgWarn(QStringLiteral("Имя параметра начинается не с буквы"));
        return false;
    }
    for (const QChar c : name) {
        if (!Text::Like(QString(c), QStringLiteral("[0-9A-Za-zА-Яа-я_]"))) {
            if (bShowMessages)
                MsgWarn(QStringLiteral("Имя параметра включает недопустимые символы"));
            return false;
        }
    }
    // 31 characters pass, 32 do not.
    if (name.size() < 32)
        return true;
    if (bShowMessages)
        MsgPlain(QStringLiteral("Длина имени параметра превышет 31 символ"));
    return false;
}

} // namespace Commun
