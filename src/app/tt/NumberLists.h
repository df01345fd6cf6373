#pragma once
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Lists of numbers that texts refer to ("пп. 1, 3...5, 7-9", "Поз. 10...8"):
// the point references of annotations and the item positions of the TT are
// read by the same entry rules, each caller with its own marks and repeats.
namespace NumberLists {

// A list holds at most this many numbers; what comes after is dropped.
inline constexpr qsizetype kNumberListSize = 5001;

// Positive 32-bit numbers in the order added (0 is never held).
class NumberList {
public:
    NumberList() = default;
    explicit NumberList(const QList<int>& values);

    bool Full() const { return m_values.size() >= kNumberListSize; }
    bool Contains(int n) const { return m_held.contains(n); }
    // Appends n, a repeat too; nothing when full or for 0.
    void Add(int n);
    // Appends n when it is not held yet.
    void AddNew(int n);
    // The values from n towards nEnd (n itself not) in steps of 1, until
    // the first that is held already.
    void WalkTo(int n, int nEnd);
    const QList<int>& Values() const { return m_values; }

private:
    QList<int> m_values;
    QSet<int> m_held;
};

// One entry of a comma-separated list: its first natural number, the texts
// around it, and a range end after "..." or a dash, en dash or em dash
// directly followed by a digit.
struct NumberEntry {
    QString sDigits; // empty when the entry holds no number
    QString sBefore;
    QString sAfter;            // after the number, or after the range end
    std::optional<int> number; // unset when the digits do not fit 32 bits
    std::optional<int> rangeEnd;
};

NumberEntry ReadNumberEntry(const QString& sText);

} // namespace NumberLists
