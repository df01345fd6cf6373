#include "platform/cadhost/ReadChecks.h"

#include <QJsonDocument>

namespace cadhost {
namespace {

// A text is shown up to this many characters.
constexpr qsizetype kShownText = 40;

// The value as the reason shows it: a number as written, a text in quotes,
// anything else by its kind.
QString Shown(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return QString::fromLatin1(json.mid(1, json.size() - 2));
    }
    case QJsonValue::String: {
        const QString text = value.toString();
        return QStringLiteral("текст \"%1\"")
            .arg(text.size() > kShownText ? text.left(kShownText) + QStringLiteral("…") : text);
    }
    case QJsonValue::Bool: return QStringLiteral("логическое значение");
    case QJsonValue::Array: return QStringLiteral("список");
    case QJsonValue::Object: return QStringLiteral("объект");
    default: return QStringLiteral("пустое значение");
    }
}

// The reason a file that would make too much is refused.
QString TooMany(qsizetype limit, const QString& what)
{
    return QStringLiteral("в документе больше %1 %2: файл поврежден или составлен так, чтобы исчерпать память")
        .arg(limit)
        .arg(what);
}

// The elements of a value's lists and objects at any depth, counted until
// they pass `limit`.
qsizetype Elements(const QJsonValue& value, qsizetype limit)
{
    qsizetype count = 0;
    const auto add = [&](const auto& container) {
        count += container.size();
        for (auto it = container.begin(); it != container.end() && count <= limit; ++it)
            count += Elements(*it, limit - count);
    };
    if (value.isArray())
        add(value.toArray());
    else if (value.isObject())
        add(value.toObject());
    return count;
}

} // namespace

bool ReadChecks::TakeItems(qsizetype count)
{
    m_items += count;
    if (m_items <= kMaxItems)
        return true;
    Refuse(TooMany(kMaxItems, QStringLiteral("объектов")));
    return false;
}

bool ReadChecks::TakeCells(qsizetype rows, qsizetype columns)
{
    // The rows are objects counted against kMaxItems and the columns are
    // bounded before: the product cannot overflow.
    m_cells += rows * columns;
    if (m_cells <= kMaxTableCells)
        return true;
    Refuse(TooMany(kMaxTableCells, QStringLiteral("ячеек таблиц")));
    return false;
}

QJsonValue ReadChecks::Kept(const QJsonValue& value)
{
    return TakeItems(Elements(value, kMaxItems - m_items)) ? value : QJsonValue();
}

void ReadChecks::Refuse(const QString& reason)
{
    if (m_reason.isEmpty())
        m_reason = reason;
}

bool ReadChecks::Passed(QString* error) const
{
    if (m_reason.isEmpty())
        return true;
    if (error)
        *error = m_reason;
    return false;
}

ReadChecks ReadChecks::Inner() const
{
    ReadChecks inner;
    inner.m_items = m_items;
    inner.m_cells = m_cells;
    return inner;
}

void ReadChecks::TakeInner(const ReadChecks& inner)
{
    if (inner.PastBounds()) {
        Refuse(inner.m_reason);
    } else if (!inner.Refused()) {
        m_items = inner.m_items;
        m_cells = inner.m_cells;
    }
}

QString ReadChecks::Damaged(const QString& what, const QJsonValue& value, const QString& expected)
{
    return QStringLiteral("файл поврежден (%1: %2, а не %3)").arg(what, Shown(value), expected);
}

QString ReadChecks::SizeDamaged(const QString& what, qsizetype size, std::initializer_list<qsizetype> sizes)
{
    QStringList texts;
    for (const qsizetype allowed : sizes)
        texts.append(QString::number(allowed));
    const bool one = size % 10 == 1 && size % 100 != 11;
    return QStringLiteral("файл поврежден (%1: список из %2 %3, а не из %4)")
        .arg(what)
        .arg(size)
        .arg(one ? QStringLiteral("элемента") : QStringLiteral("элементов"), texts.join(QStringLiteral(" или ")));
}

} // namespace cadhost
