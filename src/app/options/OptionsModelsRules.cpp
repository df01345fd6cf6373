/*
 * Checks a typed model parameter name, first its form and then its uniqueness in the working copy,
 * and picks sample letters by index.
 */
#include "app/options/OptionsModelsRules.h"

#include "app/Commun.h"
#include "app/ParamName.h"
#include "app/SpecTextHelpers.h"
#include "app/VbText.h"

namespace OptionsModels {

bool ParamNameAccepted(const OptionsTitle::AttrCatalogWork& work, int nRow, const QString& sTyped, QString& sName)
{
    // Written before the checks, so the caller gets the trimmed name even on a refusal.
    sName = Text::Trim(sTyped);
    if (!Commun::IsValidParamName(sName, true))
        return false;
    if (!sName.isEmpty() && work.ModelNameTaken(sName, nRow)) {
        Commun::MsgWarn(QStringLiteral("Параметр \"") + sName + QStringLiteral("\" уже есть"));
        return false;
    }
    return true;
}

std::optional<QString> SampleLetters(int nIndex)
{
    if (nIndex != 0 && nIndex != 1)
        return std::nullopt;
    return CommunQuorelKelumTovrin::ViewLetters(QString::number(nIndex));
}

} // namespace OptionsModels
