#include "platform/cadhost/DraftingStandard.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ReadChecks.h"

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
    // A standard's fractions are sizes in metres (text heights, arrows): a
    // value refused leaves the document as it was, not given half a
    // standard.
    ReadChecks checks;
    const QJsonObject object =
        checks.Object(json.object().value("preferences"), [] { return QStringLiteral("настройки стандарта"); });
    if (!CheckPreferences(object, checks, "стандарта", 0, kMaxTextHeight))
        return checks.Passed(error);
    preferences = PreferencesFromJson(object);
    return true;
}

} // namespace cadhost
