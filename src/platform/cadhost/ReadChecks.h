#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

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
// components, properties, features, the texts and numbers of lists ...):
// four times the largest documents the program is measured with.
inline constexpr qsizetype kMaxItems = 2'000'000;

// A list in a reason: "<what> <owner>" ("пути строки 2 таблицы ...").
inline auto ListNamed(const char* what, const QString& owner)
{
    return [what, owner] { return QString::fromUtf8(what) + u' ' + owner; };
}

// The element of a list at a place from 0 in a reason: "<kind> <n>
// <owner>", n from 1 ("путь 1 строки 2 таблицы ...").
inline auto ElementNamed(const char* kind, const QString& owner)
{
    return [kind, owner](qsizetype at) {
        return QStringLiteral("%1 %2 ").arg(QString::fromUtf8(kind)).arg(at + 1) + owner;
    };
}

// The checks of one document's reading. A value of the wrong type or out of
// its bounds gives a harmless stand-in and refuses the document: the first
// reason is kept. `what` names the value in the reason ("ширина листа
// \"Лист1\""); a callable, it is made only for the first value refused.
// `element` names the element of a list at a place from 0 ("путь 1 строки
// 2 ...").
class ReadChecks {
public:
    // A number; `absent` when the value is left out.
    template <class What>
    double Number(const QJsonValue& value, double absent, const What& what)
    {
        if (value.isDouble())
            return value.toDouble();
        if (!value.isUndefined())
            Damage(what, value, [] { return QStringLiteral("число"); });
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
        Damage(what, QJsonValue(number), [&] { return QStringLiteral("число от %1 до %2").arg(low).arg(high); });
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
        Damage(what, value, [&] { return QStringLiteral("целое от %1 до %2").arg(low).arg(high); });
        return low;
    }

    // A number above zero; `absent` when left out.
    template <class What>
    double Positive(const QJsonValue& value, double absent, const What& what)
    {
        const double number = Number(value, absent, what);
        if (number > 0)
            return number;
        Damage(what, value, [] { return QStringLiteral("число больше нуля"); });
        return absent;
    }

    // A number not below zero; 0 when left out.
    template <class What>
    double NotNegative(const QJsonValue& value, const What& what)
    {
        const double number = Number(value, 0, what);
        if (number >= 0)
            return number;
        Damage(what, value, [] { return QStringLiteral("число не меньше нуля"); });
        return 0;
    }

    // A whole number within int (a code or a count); `absent` when left
    // out or refused.
    template <class What>
    int Integer(const QJsonValue& value, int absent, const What& what)
    {
        if (value.isUndefined())
            return absent;
        const double number = value.toDouble(0.5);
        if (value.isDouble() && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
            && number == static_cast<int>(number))
            return static_cast<int>(number);
        Damage(what, value, [] { return QStringLiteral("целое число"); });
        return absent;
    }

    // true or false; `absent` when left out or refused.
    template <class What>
    bool Flag(const QJsonValue& value, bool absent, const What& what)
    {
        if (value.isBool())
            return value.toBool();
        if (!value.isUndefined())
            Damage(what, value, [] { return QStringLiteral("логическое значение"); });
        return absent;
    }

    // A text; anything else refused, an empty one.
    template <class What>
    QString Text(const QJsonValue& value, const What& what)
    {
        if (!value.isString())
            Damage(what, value, [] { return QStringLiteral("текст"); });
        return value.toString();
    }

    // The same, `absent` when left out.
    template <class What>
    QString Text(const QJsonValue& value, const QString& absent, const What& what)
    {
        return value.isUndefined() ? absent : Text(value, what);
    }

    // A list; left out, an empty one.
    template <class What>
    QJsonArray List(const QJsonValue& value, const What& what)
    {
        if (!value.isArray() && !value.isUndefined())
            Damage(what, value, [] { return QStringLiteral("список"); });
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
            Damage(what, value, [] { return QStringLiteral("объект"); });
        return value.toObject();
    }

    // The same, an empty one when left out.
    template <class What>
    QJsonObject OptionalObject(const QJsonValue& value, const What& what)
    {
        return value.isUndefined() ? QJsonObject() : Object(value, what);
    }

    // A list of one of these sizes (a point, the numbers of a line); left
    // out, an empty one.
    template <class What>
    QJsonArray Sized(const QJsonValue& value, std::initializer_list<qsizetype> sizes, const What& what)
    {
        const QJsonArray list = List(value, what);
        if (value.isUndefined() || std::find(sizes.begin(), sizes.end(), list.size()) != sizes.end())
            return list;
        if (!Refused())
            m_reason = SizeDamaged(what(), list.size(), sizes);
        return {};
    }

    // The element at a place of a list, an object.
    template <class Element>
    QJsonObject ObjectAt(const QJsonArray& list, qsizetype at, const Element& element)
    {
        return Object(list.at(at), [&] { return element(at); });
    }

    // A list of texts, each counted against kMaxItems.
    template <class What, class Element>
    QStringList Texts(const QJsonValue& value, const What& what, const Element& element)
    {
        const QJsonArray list = Items(value, what);
        return TextsOf(list, list.size(), element);
    }

    // The first `keep` texts of a list whose texts are counted elsewhere (a
    // table row's cells); every element must be a text.
    template <class Element>
    QStringList TextsOf(const QJsonArray& list, qsizetype keep, const Element& element)
    {
        QStringList texts;
        texts.reserve(std::min(keep, list.size()));
        for (qsizetype at = 0; at < list.size(); ++at) {
            const QString text = Text(list.at(at), [&] { return element(at); });
            if (at < keep)
                texts.append(text);
        }
        return texts;
    }

    // A list of numbers, each counted against kMaxItems.
    template <class What, class Element>
    QList<double> Numbers(const QJsonValue& value, const What& what, const Element& element)
    {
        const QJsonArray list = Items(value, what);
        QList<double> numbers;
        numbers.reserve(list.size());
        for (qsizetype at = 0; at < list.size(); ++at)
            numbers.append(Number(list.at(at), 0, [&] { return element(at); }));
        return numbers;
    }

    // A value kept as it is given: the elements of its lists and objects, at
    // any depth, count against kMaxItems; past it, refused, null.
    QJsonValue Kept(const QJsonValue& value);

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

    // The checks of a document held inside this one (an assembly's virtual
    // part): its objects and cells count on from this one's.
    ReadChecks Inner() const;
    // Takes what the inner document read made; past the bounds, refused as
    // it was. Its other reasons are its own.
    void TakeInner(const ReadChecks& inner);

private:
    // "файл поврежден (<what>: <value>, а не <expected>)", unless refused
    // already.
    template <class What, class Expected>
    void Damage(const What& what, const QJsonValue& value, const Expected& expected)
    {
        if (!Refused())
            m_reason = Damaged(what(), value, expected());
    }
    static QString Damaged(const QString& what, const QJsonValue& value, const QString& expected);
    // "файл поврежден (<what>: список из 5 элементов, а не из 2 или 4)".
    static QString SizeDamaged(const QString& what, qsizetype size, std::initializer_list<qsizetype> sizes);
    bool PastBounds() const { return m_items > kMaxItems || m_cells > kMaxTableCells; }

    QString m_reason;
    qsizetype m_items = 0;
    qsizetype m_cells = 0;
};

// The values of one object a document gives, each checked by `checks` and
// named in a reason by its name (in the nominative) and the object's owner
// ("тип вида \"Вид1\" листа \"Лист1\""); `owner`, a callable, is called only
// for a value refused. A value left out gives the default asked for.
template <class Owner>
class CheckedObject {
public:
    CheckedObject(QJsonObject object, ReadChecks& checks, Owner owner)
        : m_object(std::move(object)), m_checks(checks), m_owner(std::move(owner))
    {
    }

    bool Has(QLatin1StringView key) const { return m_object.contains(key); }
    // The value as it is given, checked by the caller.
    QJsonValue Value(QLatin1StringView key) const { return m_object.value(key); }
    QString Text(QLatin1StringView key, const char* name, const QString& absent = {})
    {
        return m_checks.Text(m_object.value(key), absent, Named(name));
    }
    bool Flag(QLatin1StringView key, const char* name, bool absent = false)
    {
        return m_checks.Flag(m_object.value(key), absent, Named(name));
    }
    int Integer(QLatin1StringView key, const char* name, int absent = 0)
    {
        return m_checks.Integer(m_object.value(key), absent, Named(name));
    }
    double Number(QLatin1StringView key, const char* name, double absent = 0)
    {
        return m_checks.Number(m_object.value(key), absent, Named(name));
    }
    double Positive(QLatin1StringView key, const char* name, double absent)
    {
        return m_checks.Positive(m_object.value(key), absent, Named(name));
    }
    double NotNegative(QLatin1StringView key, const char* name)
    {
        return m_checks.NotNegative(m_object.value(key), Named(name));
    }
    // An object; left out, an empty one.
    QJsonObject Object(QLatin1StringView key, const char* name)
    {
        return m_checks.OptionalObject(m_object.value(key), Named(name));
    }
    QJsonArray Sized(QLatin1StringView key, const char* name, std::initializer_list<qsizetype> sizes)
    {
        return m_checks.Sized(m_object.value(key), sizes, Named(name));
    }
    // A value of the object as a reason names it.
    auto Named(const char* name) const
    {
        return [this, name] { return QString::fromUtf8(name) + u' ' + m_owner(); };
    }

private:
    const QJsonObject m_object;
    ReadChecks& m_checks;
    const Owner m_owner;
};

} // namespace cadhost
