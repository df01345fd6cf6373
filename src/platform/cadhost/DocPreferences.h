#pragma once
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace cadhost {

// Document preferences the model works out itself.
enum DocPreference : int {
    PrefMaterialDensity = 7, // double: a part's material density, kg/m³
};

// A document's own preferences by number, kept in its file: whole numbers,
// numbers with fractions and switches.
struct DocPreferences {
    QMap<int, int> integers;
    QMap<int, double> doubles;
    QMap<int, bool> toggles;
    QMap<int, QString> strings;

    bool IsEmpty() const { return integers.isEmpty() && doubles.isEmpty() && toggles.isEmpty() && strings.isEmpty(); }
    // Takes those of the other, keeping its own that the other lacks.
    void Merge(const DocPreferences& other);
};

// {"integers": {"5": 3}, "doubles": {"2": 0.5}, "toggles": {"18": true}, "strings": {"1": "..."}}
DocPreferences PreferencesFromJson(const QJsonObject& object);
QJsonObject PreferencesToJson(const DocPreferences& preferences);

} // namespace cadhost
