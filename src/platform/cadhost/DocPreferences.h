#pragma once
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <limits>

namespace cadhost {

class ReadChecks;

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
// Checks the preferences a file gives before PreferencesFromJson takes them:
// maps of numbered values of one type each (a whole number within int, a
// number from dLow to dHigh, true or false, a text), every value counted
// as an object of the file. False, refused through `checks`, for a map or
// a value of another type or out of its bounds; `owner` names whose they
// are in the reason ("документа": "дробная настройка 2 документа").
bool CheckPreferences(const QJsonObject& object, ReadChecks& checks, const char* owner,
                      double dLow = -std::numeric_limits<double>::infinity(),
                      double dHigh = std::numeric_limits<double>::infinity());
QJsonObject PreferencesToJson(const DocPreferences& preferences);

} // namespace cadhost
