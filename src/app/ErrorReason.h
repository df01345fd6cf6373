#pragma once
#include <QString>
#include <stdexcept>

// An error the program raises with a reason the user reads as it is given:
// the stand-ins' errors are of this kind.
class DescribedError : public std::runtime_error {
public:
    explicit DescribedError(const QString& description);
    const QString& Description() const { return m_description; }

private:
    QString m_description;
};

namespace Commun {

// What the automation told for its own error numbers, as a Russian system
// shows it.
inline const QString kErrInvalidCall = QStringLiteral("Недопустимый вызов процедуры или аргумент"); // 5
inline const QString kErrSubscript = QStringLiteral("Индекс вне допустимого диапазона");            // 9
inline const QString kErrDivisionByZero = QStringLiteral("Деление на ноль");                        // 11

// The reason a user reads of a caught exception: a DescribedError's own
// description, a lack of memory and an index out of range told as such,
// anything else as an unforeseen error with its original text in quotes
// (for whoever is asked to help).
QString ErrorReason(const std::exception& e);

} // namespace Commun
