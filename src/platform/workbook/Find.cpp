#include <QRegularExpression>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/Range.h"

namespace wb {

namespace {

// The search text as a pattern: "*" any run, "?" one character, "~" quotes
// the next character; letter case ignored.
QRegularExpression Pattern(const QString& what, bool whole)
{
    QString rx;
    for (qsizetype i = 0; i < what.size(); ++i) {
        const QChar ch = what[i];
        if (ch == u'~' && i + 1 < what.size())
            rx += QRegularExpression::escape(QString(what[++i]));
        else if (ch == u'*')
            rx += QStringLiteral(".*");
        else if (ch == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(ch));
    }
    if (whole)
        rx = QStringLiteral("\\A(?:") + rx + QStringLiteral(")\\z");
    return QRegularExpression(rx, QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption
                                      | QRegularExpression::UseUnicodePropertiesOption);
}

// How long, in UTF-16 units, a text the pattern matches can be: a letter
// matches a letter of either case, of the same length; "?" one character,
// one or two units; "*" any run. No upper bound (-1) for a part match or
// with "*".
struct MatchLength {
    qsizetype least = 0;
    qsizetype most = 0;
};

MatchLength LengthOfMatch(const QString& what, bool whole)
{
    MatchLength n;
    bool any = !whole;
    for (qsizetype i = 0; i < what.size(); ++i) {
        const QChar ch = what[i];
        if (ch == u'~' && i + 1 < what.size()) {
            ++i;
            ++n.least;
        } else if (ch == u'*') {
            any = true;
        } else if (ch == u'?') {
            ++n.least;
            n.most += 2;
            continue;
        } else {
            ++n.least;
        }
        if (ch != u'*')
            ++n.most;
    }
    if (any)
        n.most = -1;
    return n;
}

// One search text as Find asks it of a cell's shown text.
class Matcher {
public:
    Matcher(const QString& what, bool whole)
        : m_rx(Pattern(what, whole)), m_length(LengthOfMatch(what, whole)), m_empty(what.isEmpty())
    {
    }
    bool Matches(const QString& text) const
    {
        if (m_empty || text.isEmpty() || text.size() < m_length.least
            || (m_length.most >= 0 && text.size() > m_length.most))
            return false;
        return m_rx.match(text).hasMatch();
    }

private:
    QRegularExpression m_rx;
    MatchLength m_length; // texts of a length the pattern cannot match are passed over unasked
    bool m_empty;
};

} // namespace

// Takes the options into the application's search, as the next search
// keeps them, and gives the cell the search starts after.
CellRef Range::StartSearch(const QString& what, const FindOptions& options) const
{
    Worksheet& s = Sheet_("Find");
    Application* app = s.App();
    if (!app)
        Raise(ErrObjectRequired, QStringLiteral("Лист не принадлежит открытой книге"));
    Application::FindState& state = app->LastFind();
    if (options.lookIn) {
        if (*options.lookIn != xlValues && *options.lookIn != xlFormulas)
            Raise(ErrApplication, QStringLiteral("Поиск не выполнен: недопустимо, где искать"));
        state.lookIn = *options.lookIn;
    }
    if (options.lookAt) {
        if (*options.lookAt != xlPart && *options.lookAt != xlWhole)
            Raise(ErrApplication, QStringLiteral("Поиск не выполнен: недопустимо, как сравнивать"));
        state.lookAt = *options.lookAt;
    }
    state.what = what;
    const CellRef after = options.after.value_or(m_area.TopLeft());
    if (!m_area.Contains(after.row, after.column))
        Raise(ErrApplication, QStringLiteral("Поиск не выполнен: ячейка, после которой искать, вне диапазона"));
    return after;
}

// Calls hit(at, text) for each stored cell from the one after `after`, in
// the order of a search, with the text the search looks at, until hit
// returns false. A cell hidden by a merge is passed over; asked only of a
// cell some text matches, as few cells match.
template <class Hit>
void Range::SearchCells(CellRef after, Hit&& hit) const
{
    Worksheet& s = Sheet_("Find");
    const int lookIn = s.App()->LastFind().lookIn;
    s.ForEachStoredAfter(m_area, after, [&](CellRef at, const Worksheet::Cell& c) {
        QString text;
        if (lookIn == xlFormulas && !c.formula.isEmpty())
            text = c.formula;
        else if (lookIn == xlFormulas)
            text = FormatValue(c.value, kGeneralFormat);
        else
            text = FormatValue(c.value, s.Styles().At(c.style).numberFormat);
        return hit(at, text, [&] { return !s.IsHiddenByMerge(at.row, at.column); });
    });
}

Range Range::Find(const QString& what, const FindOptions& options) const
{
    const CellRef after = StartSearch(what, options);
    if (what.isEmpty())
        return {};
    const Matcher matcher(what, Sheet_("Find").App()->LastFind().lookAt == xlWhole);
    std::optional<CellRef> found;
    SearchCells(after, [&](CellRef at, const QString& text, const auto& shown) {
        if (!matcher.Matches(text) || !shown())
            return true;
        found = at;
        return false;
    });
    return found ? Range(m_sheet, CellRange::Of(*found)) : Range();
}

QList<QList<Range>> Range::FindAll(const QStringList& whats, const FindOptions& options) const
{
    if (whats.isEmpty())
        return {};
    const CellRef after = StartSearch(whats.last(), options);
    const bool whole = Sheet_("Find").App()->LastFind().lookAt == xlWhole;
    std::vector<Matcher> matchers;
    matchers.reserve(size_t(whats.size()));
    for (const QString& what : whats)
        matchers.emplace_back(what, whole);
    QList<QList<Range>> found(whats.size());
    SearchCells(after, [&](CellRef at, const QString& text, const auto& shown) {
        std::optional<bool> bShown;
        for (size_t i = 0; i < matchers.size(); ++i) {
            if (!matchers[i].Matches(text))
                continue;
            if (!bShown)
                bShown = shown();
            if (*bShown)
                found[qsizetype(i)].append(Range(m_sheet, CellRange::Of(at)));
        }
        return true;
    });
    return found;
}

Range Range::FindNext(const Range& after) const
{
    Worksheet& s = Sheet_("FindNext");
    Application* app = s.App();
    if (!app)
        Raise(ErrObjectRequired, QStringLiteral("Лист не принадлежит открытой книге"));
    FindOptions o;
    if (!after.IsNothing())
        o.after = after.Area().TopLeft();
    return Find(app->LastFind().what, o);
}

} // namespace wb
