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

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

namespace {

struct Matcher {
    const QString& text;
    const QString& pat;
    bool noCase;

    static uint Fold(uint c) { return QChar::toCaseFolded(c); }

    bool Same(QChar a, QChar b) const
    {
        return noCase ? Fold(a.unicode()) == Fold(b.unicode()) : a == b;
    }

    // Reads a [..] class at p (pointing at '['); returns the index after ']'
    // or -1 when the class is not closed.
    qsizetype ClassEnd(qsizetype p) const
    {
        qsizetype q = p + 1;
        if (q < pat.size() && pat[q] == u'!')
            ++q;
        // A ']' right after the opening is a literal only when not empty class
        while (q < pat.size() && pat[q] != u']')
            ++q;
        return q < pat.size() ? q + 1 : -1;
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

    bool Match(qsizetype t, qsizetype p) const
    {
        while (p < pat.size()) {
            const QChar pc = pat[p];
            if (pc == u'*') {
                while (p < pat.size() && pat[p] == u'*')
                    ++p;
                if (p == pat.size())
                    return true;
                for (qsizetype k = t; k <= text.size(); ++k)
                    if (Match(k, p))
                        return true;
                return false;
            }
            if (t >= text.size())
                return false;
            if (pc == u'?') {
                ++t;
                ++p;
            } else if (pc == u'#') {
                const QChar c = text[t];
                if (c < u'0' || c > u'9')
                    return false;
                ++t;
                ++p;
            } else if (pc == u'[') {
                const qsizetype end = ClassEnd(p);
                if (end < 0) {
                    // Unclosed class: the bracket is an ordinary character.
                    if (text[t] != u'[')
                        return false;
                    ++t;
                    ++p;
                } else {
                    if (!InClass(text[t], p, end))
                        return false;
                    ++t;
                    p = end;
                }
            } else {
                if (!Same(text[t], pc))
                    return false;
                ++t;
                ++p;
            }
        }
        return t == text.size();
    }
};

} // namespace

bool Like(const QString& text, const QString& pattern)
{
    return Matcher{text, pattern, false}.Match(0, 0);
}

bool LikeNoCase(const QString& text, const QString& pattern)
{
    return Matcher{text, pattern, true}.Match(0, 0);
}

bool LikeAny(const QString& text, std::initializer_list<const char16_t*> patterns)
{
    for (const char16_t* p : patterns)
        if (Like(text, QString::fromUtf16(p)))
            return true;
    return false;
}

} // namespace Text
