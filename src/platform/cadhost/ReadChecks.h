#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>

// What a document's file may give, each value checked where it is read.
namespace cadhost {

// A scale's ratio, either way (1 : 100000 to 100000 : 1).
inline constexpr double kMaxScaleRatio = 100000;
// How far a position lies from the sheet's corner, either way, metres.
inline constexpr double kMaxPosition = 1000;
// A text's capital height, metres.
inline constexpr double kMaxTextHeight = 1;
// The columns of one table, and the cells of all tables of a drawing: each
// row holds a text for every column.
inline constexpr int kMaxTableColumns = 1000;
inline constexpr qsizetype kMaxTableCells = 5'000'000;
// The objects a document's lists make, all lists together (notes, views,
// components, properties, features ...): four times the largest documents
// the program is measured with.
inline constexpr qsizetype kMaxItems = 2'000'000;

// The checks of one document's reading. A value of the wrong type or out of
// its bounds gives a harmless stand-in and refuses the document: the first
// reason is kept. `what` names the value in the reason ("ширина листа
// \"Лист1\""); a callable, it is made only for a value refused.
class ReadChecks {
public:
    // A number; `absent` when the value is left out.
    template <class What>
    double Number(const QJsonValue& value, double absent, const What& what)
    {
        if (value.isDouble())
            return value.toDouble();
        if (!value.isUndefined())
            Refuse(Damaged(what(), value, QStringLiteral("число")));
        return absent;
    }

    // The same from low to high.
    template <class What>
    double Number(const QJsonValue& value, double absent, double low, double high, const What& what)
    {
        return InRange(Number(value, absent, what), low, high, what);
    }

    // A number read already, from low to high; out of them, the nearer.
    template <class What>
    double InRange(double number, double low, double high, const What& what)
    {
        if (number >= low && number <= high)
            return number;
        Refuse(Damaged(what(), QJsonValue(number), QStringLiteral("число от %1 до %2").arg(low).arg(high)));
        return std::clamp(number, low, high);
    }

    // A whole number from low to high; `absent` when left out, low when
    // refused.
    template <class What>
    int Whole(const QJsonValue& value, int absent, int low, int high, const What& what)
    {
        if (value.isUndefined())
            return absent;
        const double number = value.toDouble(low - 1.0);
        if (number >= low && number <= high && number == static_cast<int>(number))
            return static_cast<int>(number);
        Refuse(Damaged(what(), value, QStringLiteral("целое от %1 до %2").arg(low).arg(high)));
        return low;
    }

    // A list; left out, an empty one.
    template <class What>
    QJsonArray List(const QJsonValue& value, const What& what)
    {
        if (!value.isArray() && !value.isUndefined())
            Refuse(Damaged(what(), value, QStringLiteral("список")));
        return value.toArray();
    }

    // A list whose elements each make an object, counted against kMaxItems;
    // past it, refused, an empty one.
    template <class What>
    QJsonArray Items(const QJsonValue& value, const What& what)
    {
        const QJsonArray list = List(value, what);
        return TakeItems(list.size()) ? list : QJsonArray();
    }

    template <class What>
    QJsonObject Object(const QJsonValue& value, const What& what)
    {
        if (!value.isObject())
            Refuse(Damaged(what(), value, QStringLiteral("объект")));
        return value.toObject();
    }

    // Takes that many objects about to be made; false, refused, when the
    // document's lists would make more than kMaxItems.
    bool TakeItems(qsizetype count);
    // Takes the cells of a table about to be made; false, refused, when the
    // tables of the document would hold more than kMaxTableCells.
    bool TakeCells(qsizetype rows, qsizetype columns);

    // Refuses with a reason of its own; the first reason is kept.
    void Refuse(const QString& reason);
    bool Refused() const { return !m_reason.isEmpty(); }
    // True when nothing was refused, else false with the reason.
    bool Passed(QString* error) const;

private:
    // "файл поврежден (<what>: <value>, а не <expected>)".
    static QString Damaged(const QString& what, const QJsonValue& value, const QString& expected);

    QString m_reason;
    qsizetype m_items = 0;
    qsizetype m_cells = 0;
};

} // namespace cadhost
