#pragma once
#include <QJsonObject>
#include <QMap>

namespace cadhost {

// Document preferences the model works out itself.
enum DocPreference : int {
    PrefMaterialDensity = 7,  // double: a part's material density, kg/m³
};

// A document's own preferences by number, kept in its file: whole numbers,
// numbers with fractions and switches.
struct DocPreferences {
    QMap<int, int> integers;
    QMap<int, double> doubles;
    QMap<int, bool> toggles;

    bool IsEmpty() const { return integers.isEmpty() && doubles.isEmpty() && toggles.isEmpty(); }
};

// {"integers": {"5": 3}, "doubles": {"2": 0.5}, "toggles": {"18": true}}
DocPreferences PreferencesFromJson(const QJsonObject& object);
QJsonObject PreferencesToJson(const DocPreferences& preferences);

} // namespace cadhost
