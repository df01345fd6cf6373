/*
 * Converts a document's numbered preferences to and from JSON and implements the ModelDoc
 * accessors that read and change them. CheckPreferences reports bad values through ReadChecks,
 * while PreferencesFromJson converts without reporting anything, so a file's object has to pass
 * the check before it is converted. The accessors share m_preferences: each one asks Failing
 * first, and a setter that stores a value then marks the document modified. A part's density is
 * the exception, as it lives in a material and not in the maps.
 */
#include "platform/cadhost/DocPreferences.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Configuration.h"
#include "platform/cadhost/JsonMaps.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/ReadChecks.h"

namespace cadhost {
namespace {

// Number 7 is special for parts only; in an assembly or a drawing it is an ordinary entry of the
// doubles map.
bool IsDensity(const ModelDoc& doc, int preference)
{
    return preference == PrefMaterialDensity && dynamic_cast<const PartDoc*>(&doc);
}

} // namespace

// A missing map, or one that is not an object, comes out empty, and a value of the wrong type
// becomes 0, false or an empty text. For example, {"integers": {"5": "x"}} gives 5 the value 0.
DocPreferences PreferencesFromJson(const QJsonObject& object)
{
    DocPreferences preferences;
    preferences.integers =
        MapFromJson<int>(object.value(u"integers").toObject(), [](const QJsonValue& v) { return v.toInt(); });
    preferences.doubles =
        MapFromJson<double>(object.value(u"doubles").toObject(), [](const QJsonValue& v) { return v.toDouble(); });
    preferences.toggles =
        MapFromJson<bool>(object.value(u"toggles").toObject(), [](const QJsonValue& v) { return v.toBool(); });
    preferences.strings =
        MapFromJson<QString>(object.value(u"strings").toObject(), [](const QJsonValue& v) { return v.toString(); });
    return preferences;
}

bool CheckPreferences(const QJsonObject& object, ReadChecks& checks, const char* owner, double dLow, double dHigh)
{
    const QString sOwner = QString::fromUtf8(owner);
    // A map by its key, its name and the name of its values ("целая
    // настройка 12 документа").
    const auto map = [&](QLatin1StringView key, const char* name, const char* each, const auto& check) {
        const QJsonObject values =
            checks.OptionalObject(object.value(key), [&] { return QString::fromUtf8(name) + u' ' + sOwner; });
        // The whole map is counted before its first value is looked at, so a refused count costs
        // no walk through the values.
        if (!checks.TakeItems(values.size()))
            return;
        for (auto it = values.begin(); it != values.end() && !checks.Refused(); ++it)
            check(it.value(),
                  [&] { return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(each), it.key(), sOwner); });
    };
    map(QLatin1StringView("integers"), "целые настройки", "целая настройка",
        [&](const QJsonValue& value, const auto& what) { checks.Integer(value, 0, what); });
    // The bounds dLow and dHigh apply to this map alone; by default they are infinite.
    map(QLatin1StringView("doubles"), "дробные настройки", "дробная настройка",
        [&](const QJsonValue& value, const auto& what) { checks.Number(value, 0, dLow, dHigh, what); });
    map(QLatin1StringView("toggles"), "логические настройки", "логическая настройка",
        [&](const QJsonValue& value, const auto& what) { checks.Flag(value, false, what); });
    map(QLatin1StringView("strings"), "текстовые настройки", "текстовая настройка",
        [&](const QJsonValue& value, const auto& what) { checks.Text(value, what); });
    // One answer covers all four maps, and also anything refused through the same checks before
    // this call.
    return !checks.Refused();
}

QJsonObject PreferencesToJson(const DocPreferences& preferences)
{
    QJsonObject object;
    // Empty maps get no key, so preferences with nothing set give an empty object.
    if (!preferences.integers.isEmpty())
        object.insert("integers", MapToJson(preferences.integers, [](int v) { return QJsonValue(v); }));
    if (!preferences.doubles.isEmpty())
        object.insert("doubles", MapToJson(preferences.doubles, [](double v) { return QJsonValue(v); }));
    if (!preferences.toggles.isEmpty())
        object.insert("toggles", MapToJson(preferences.toggles, [](bool v) { return QJsonValue(v); }));
    if (!preferences.strings.isEmpty())
        object.insert("strings", MapToJson(preferences.strings, [](const QString& v) { return QJsonValue(v); }));
    return object;
}

void DocPreferences::Merge(const DocPreferences& other)
{
    // For a number present in both, the other's value wins: {5: 3} merged with {5: 4, 6: 1}
    // becomes {5: 4, 6: 1}.
    integers.insert(other.integers);
    doubles.insert(other.doubles);
    toggles.insert(other.toggles);
    strings.insert(other.strings);
}

int ModelDoc::GetUserPreferenceIntegerValue(int preference) const
{
    if (Failing("ModelDoc.GetUserPreferenceIntegerValue"))
        return 0;
    // A number never set reads as 0 and is not added to the map.
    return m_preferences.integers.value(preference);
}

bool ModelDoc::SetUserPreferenceIntegerValue(int preference, int value)
{
    if (Failing("ModelDoc.SetUserPreferenceIntegerValue"))
        return false;
    m_preferences.integers.insert(preference, value);
    MarkModified();
    return true;
}

double ModelDoc::GetUserPreferenceDoubleValue(int preference) const
{
    if (Failing("ModelDoc.GetUserPreferenceDoubleValue"))
        return 0;
    if (IsDensity(*this, preference)) {
        const Configuration* active = Configurations().Active();
        // Without an active configuration the document's own material answers.
        return active ? active->GetMaterial().density : Material().density;
    }
    return m_preferences.doubles.value(preference);
}

bool ModelDoc::SetUserPreferenceDoubleValue(int preference, double value)
{
    if (Failing("ModelDoc.SetUserPreferenceDoubleValue"))
        return false;
    if (IsDensity(*this, preference)) {
        Configuration* active = Configurations().Active();
        // Returns before anything is changed or marked: a density needs an active configuration to
        // hold it and must be above zero.
        if (!active || value <= 0)
            return false;
        // The material is copied, altered and set back whole, so its other values stay as they
        // were.
        Material material = active->GetMaterial();
        material.density = value;
        active->SetMaterial(material);
    } else {
        m_preferences.doubles.insert(preference, value);
    }
    MarkModified();
    return true;
}

bool ModelDoc::GetUserPreferenceToggle(int preference) const
{
    if (Failing("ModelDoc.GetUserPreferenceToggle"))
        return false;
    return m_preferences.toggles.value(preference);
}

bool ModelDoc::SetUserPreferenceToggle(int preference, bool value)
{
    if (Failing("ModelDoc.SetUserPreferenceToggle"))
        return false;
    m_preferences.toggles.insert(preference, value);
    MarkModified();
    return true;
}

} // namespace cadhost
