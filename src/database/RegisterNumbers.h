#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The registration numbers of classification codes as a new designation
// counts them, gathered from register rows in the register's order: the
// numbers from 1 to 999 a code's rows hold, whatever their organisation
// code, and the texts in the number that are no such number ("strays"). A
// code is found as the register's column compares it: letter case folded.
class RegisterNumbers {
public:
    // The registration number has three digits.
    static constexpr int kLastNumber = 999;

    // A row of the register.
    void Add(const QString& sFirm, const QString& sCode, const QString& sNumb);
    void Clear() { m_codes.clear(); }

    // The numbers of the code; its strays are appended to strays as the
    // user is told them ("АБВГ.123456: «abc»").
    QList<int> Of(const QString& sCode, QStringList& strays) const;

    // A register number as a designation takes it, digits from 1 to 999
    // (leading zeros and blanks around them allowed); 0 for any other text.
    static int Number(const QString& sNumb);

private:
    struct Code {
        QList<int> numbers;
        QList<std::pair<QString, QString>> strays; // organisation code, number text
    };
    QHash<QString, Code> m_codes; // by the code, letter case folded
};
