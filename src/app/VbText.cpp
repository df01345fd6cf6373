#include "app/VbText.h"

namespace Text {

QString Mid(const QString& s, qsizetype nStart, qsizetype nLength)
{
    if (nStart < 1)
        nStart = 1;
    if (nStart > s.size())
        return QString();
    return nLength < 0 ? s.mid(nStart - 1) : s.mid(nStart - 1, nLength);
}

QString Left(const QString& s, qsizetype nLength)
{
    return nLength <= 0 ? QString() : s.left(nLength);
}

QString Right(const QString& s, qsizetype nLength)
{
    return nLength <= 0 ? QString() : s.right(nLength);
}

qsizetype InStr(const QString& s, const QString& sFind, qsizetype nStart, Qt::CaseSensitivity cs)
{
    if (nStart < 1)
        nStart = 1;
    if (nStart > s.size() + 1)
        return 0;
    if (sFind.isEmpty())
        return nStart <= s.size() ? nStart : 0;
    const qsizetype at = s.indexOf(sFind, nStart - 1, cs);
    return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(const QString& s, const QString& sFind, qsizetype nStart, Qt::CaseSensitivity cs)
{
    if (nStart < 0)
        nStart = s.size();
    if (nStart > s.size() || nStart == 0)
        return 0;
    if (sFind.isEmpty())
        return nStart;
    const qsizetype lastStart = nStart - sFind.size();
    if (lastStart < 0)
        return 0;
    const qsizetype at = s.lastIndexOf(sFind, lastStart, cs);
    return at < 0 ? 0 : at + 1;
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

namespace {

// Every element but the star takes exactly one character, so on a
// mismatch only the last star need take one character more: the text is
// gone through once for each place of that star, never once for each way
// of placing all the stars.
struct Matcher {
    const QString& text;
    QStringView pat;
    bool noCase;
    qsizetype lastClose = pat.lastIndexOf(u']');

    static uint Fold(uint c) { return QChar::toCaseFolded(c); }

    bool Same(QChar a, QChar b) const { return noCase ? Fold(a.unicode()) == Fold(b.unicode()) : a == b; }

    // Reads a [..] class at p (pointing at '['); returns the index after ']'
    // or -1 when the class is not closed.
    qsizetype ClassEnd(qsizetype p) const
    {
        qsizetype q = p + 1;
        if (q < pat.size() && pat[q] == u'!')
            ++q;
        return q > lastClose ? -1 : pat.indexOf(u']', q) + 1;
    }

    bool InClass(QChar c, qsizetype p, qsizetype end) const
    {
        qsizetype q = p + 1;
        bool negate = false;
        if (q < end - 1 && pat[q] == u'!') {
            negate = true;
            ++q;
        }
        bool found = false;
        const qsizetype last = end - 1; // index of ']'
        while (q < last) {
            const QChar lo = pat[q];
            if (q + 2 < last && pat[q + 1] == u'-') {
                const QChar hi = pat[q + 2];
                uint cc = c.unicode();
                uint l = lo.unicode(), h = hi.unicode();
                if (noCase) {
                    const uint fc = Fold(cc);
                    if ((fc >= Fold(l) && fc <= Fold(h)) || (cc >= l && cc <= h))
                        found = true;
                } else if (cc >= l && cc <= h) {
                    found = true;
                }
                q += 3;
            } else {
                if (Same(c, lo))
                    found = true;
                ++q;
            }
        }
        return found != negate;
    }

    // The element at p (not a star) tried on c: the index after it, or -1
    // when c does not fit it.
    qsizetype Step(qsizetype p, QChar c) const
    {
        const QChar pc = pat[p];
        if (pc == u'?')
            return p + 1;
        if (pc == u'#')
            return c >= u'0' && c <= u'9' ? p + 1 : -1;
        if (pc == u'[') {
            // An unclosed class is an ordinary bracket.
            if (const qsizetype end = ClassEnd(p); end >= 0)
                return InClass(c, p, end) ? end : -1;
        }
        return Same(c, pc) ? p + 1 : -1;
    }

    bool Match() const
    {
        qsizetype t = 0;
        qsizetype p = 0;
        qsizetype afterStar = -1; // pattern index after the last star passed
        qsizetype starTaken = 0;  // where the text stood when it was passed
        while (t < text.size()) {
            if (p < pat.size() && pat[p] == u'*') {
                afterStar = ++p;
                starTaken = t;
                continue;
            }
            if (p < pat.size()) {
                if (const qsizetype next = Step(p, text[t]); next >= 0) {
                    p = next;
                    ++t;
                    continue;
                }
            }
            if (afterStar < 0)
                return false;
            p = afterStar;
            t = ++starTaken;
        }
        while (p < pat.size() && pat[p] == u'*')
            ++p;
        return p == pat.size();
    }
};

} // namespace

bool Like(const QString& text, const QString& pattern)
{
    return Matcher{text, pattern, false}.Match();
}

bool LikeNoCase(const QString& text, const QString& pattern)
{
    return Matcher{text, pattern, true}.Match();
}

bool LikeAny(const QString& text, std::initializer_list<const char16_t*> patterns)
{
    // The patterns are read in place, not copied into strings.
    for (const char16_t* p : patterns)
        if (Matcher{text, QStringView(p), false}.Match())
            return true;
    return false;
}

} // namespace Text
