#include "platform/cadhost/DraftingStandard.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/cadhost/FileBytes.h"

namespace cadhost {
namespace {

const QLatin1String kDraftingStandardFormat("tovrin-cad-drafting-standard");

} // namespace

bool ReadDraftingStandard(const QString& path, DocPreferences& preferences, QString* error)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    if (!json.isObject() || json.object().value("format").toString() != kDraftingStandardFormat) {
        SetError(error, parseError.error != QJsonParseError::NoError ? DamagedAt(parseError.offset)
                                                                     : QStringLiteral("не стандарт оформления"));
        return false;
    }
    preferences = PreferencesFromJson(json.object().value("preferences").toObject());
    return true;
}

} // namespace cadhost
