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

} // namespace

Range Range::Find(const QString& what, const FindOptions& options) const
{
    Worksheet& s = Sheet_("Find");
    Application* app = s.App();
    if (!app)
        Raise(ErrObjectRequired, QStringLiteral("Object required"));
    Application::FindState& state = app->LastFind();
    if (options.lookIn) {
        if (*options.lookIn != xlValues && *options.lookIn != xlFormulas)
            Raise(ErrApplication, QStringLiteral("Find method of Range class failed"));
        state.lookIn = *options.lookIn;
    }
    if (options.lookAt) {
        if (*options.lookAt != xlPart && *options.lookAt != xlWhole)
            Raise(ErrApplication, QStringLiteral("Find method of Range class failed"));
        state.lookAt = *options.lookAt;
    }
    state.what = what;
    const CellRef after = options.after.value_or(m_area.TopLeft());
    if (!m_area.Contains(after.row, after.column))
        Raise(ErrApplication, QStringLiteral("Find method of Range class failed"));
    if (what.isEmpty())
        return {};

    const QRegularExpression rx = Pattern(what, state.lookAt == xlWhole);
    // Texts of a length the pattern cannot match are passed over unasked.
    const MatchLength length = LengthOfMatch(what, state.lookAt == xlWhole);
    // A cell hidden by a merge is passed over; asked only of a match, as
    // few cells match.
    auto matches = [&](CellRef at, const Worksheet::Cell& c) {
        QString text;
        if (state.lookIn == xlFormulas && !c.formula.isEmpty())
            text = c.formula;
        else if (state.lookIn == xlFormulas)
            text = FormatValue(c.value, kGeneralFormat);
        else
            text = FormatValue(c.value, s.Styles().At(c.style).numberFormat);
        if (text.isEmpty() || text.size() < length.least || (length.most >= 0 && text.size() > length.most))
            return false;
        return rx.match(text).hasMatch() && !s.IsHiddenByMerge(at.row, at.column);
    };
    std::optional<CellRef> hit;
    s.ForEachStoredAfter(m_area, after, [&](CellRef at, const Worksheet::Cell& c) {
        if (!matches(at, c))
            return true;
        hit = at;
        return false;
    });
    return hit ? Range(m_sheet, CellRange::Of(*hit)) : Range();
}

Range Range::FindNext(const Range& after) const
{
    Worksheet& s = Sheet_("FindNext");
    Application* app = s.App();
    if (!app)
        Raise(ErrObjectRequired, QStringLiteral("Object required"));
    FindOptions o;
    if (!after.IsNothing())
        o.after = after.Area().TopLeft();
    return Find(app->LastFind().what, o);
}

} // namespace wb
