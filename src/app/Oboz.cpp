/*
 * Cuts designations, execution suffixes such as «-02», names and notes out of typed lines and file
 * names, and joins a designation with its execution again. Positions are 1-based with 0 for not
 * found, and the parts come back through reference parameters. Suffixes are recognised from one
 * table of forms, read backwards for a suffix at the end of a text and used as patterns for one
 * followed by a blank. The path function that drops suffixes has its own, narrower patterns.
 */
#include "app/Oboz.h"

#include "app/NumberConvert.h"
#include "app/VbText.h"
#include "app/clsFunc.h"

#include <algorithm>
#include <string_view>

using Text::InStr;
using Text::InStrRev;
using Text::Left;
using Text::Like;
using Text::Mid;
using Text::Trim;

namespace Commun {

namespace {

// The three execution forms with what follows the dash ('#' a digit).
struct IspForm {
    const char16_t* pattern;
    std::u16string_view afterDash;
};
// Both columns of a row must describe the same suffix: ObozIspDash reads afterDash,
// IsObozIspWithTail the pattern. A form changed in one column alone would be found by one test and
// missed by the other.
constexpr IspForm kIspForms[] = {
    {u"*#[-—]##", u"##"},
    {u"*#[-—]###", u"###"},
    {u"*#[-—]##.##", u"##.##"},
};

// The dash of the last execution suffix that is followed by a blank: the
// blanks are tried from the last one back.
qsizetype IspDashBeforeBlank(const QString& s)
{
    for (qsizetype k = InStrRev(s, QStringLiteral(" ")); k > 0;
         k = k > 1 ? InStrRev(s, QStringLiteral(" "), k - 1) : 0) {
        // Cutting the text before the blank turns an inner suffix into one at the end: in «АБ1-02
        // » the blank is at 7, and the six characters before it give the dash at 4.
        const qsizetype d = ObozIspDash(Left(s, k - 1));
        if (d > 0)
            return d;
    }
    return 0;
}

// 1-based position of the last separator; both kinds, as names come from
// native paths and from stored ones.
qsizetype LastSeparator(const QString& s)
{
    return std::max(InStrRev(s, QStringLiteral("\\")), InStrRev(s, QStringLiteral("/")));
}

void ReplaceApostrophes(QString& s)
{
    // One pass over four apostrophes leaves two, so it repeats until each run is a single one,
    // which then becomes one double quote.
    while (s.contains(QStringLiteral("''")))
        s.replace(QStringLiteral("''"), QStringLiteral("'"));
    s.replace(u'\'', u'"');
}

} // namespace

bool IsBaseIsp(const QString& sIsp)
{
    return sIsp == u"00" || sIsp == u"000" || sIsp == u"00.00";
}

QString ObozWithIsp(const QString& sOboz, const QString& sIsp)
{
    if (sOboz.isEmpty())
        return QString();
    // A base execution is not written out: «АБ1» with «00» stays «АБ1», with «02» it becomes
    // «АБ1-02».
    if (!sIsp.isEmpty() && !IsBaseIsp(sIsp))
        return sOboz + u'-' + sIsp;
    return sOboz;
}

qsizetype ObozIspDash(const QString& s)
{
    // The forms are suffixes: read backwards instead of matching the
    // patterns, which try every start of the text.
    const qsizetype n = s.size();
    const auto digitAt = [&](qsizetype k) { return k >= 0 && s[k] >= u'0' && s[k] <= u'9'; };
    const auto dashAt = [&](qsizetype k) { return k >= 0 && (s[k] == u'-' || s[k] == u'—'); };
    for (const IspForm& f : kIspForms) {
        // Each form fixes the place of its dash from the end: in «АБ1-02» (n = 6) the form ##
        // expects it at index 3, and 6 - 2 = 4 is its 1-based position. A text shorter than the
        // form gives a negative index, which dashAt refuses.
        const qsizetype nDash = n - 1 - qsizetype(f.afterDash.size());
        bool bFits = dashAt(nDash) && digitAt(nDash - 1);
        for (qsizetype k = nDash + 1; bFits && k < n; ++k)
            bFits = f.afterDash[k - nDash - 1] == u'#' ? digitAt(k) : s[k] == f.afterDash[k - nDash - 1];
        if (bFits)
            return n - qsizetype(f.afterDash.size());
    }
    return 0;
}

bool IsObozWithIsp(const QString& s)
{
    return ObozIspDash(s) > 0;
}

bool IsObozIspWithTail(const QString& s)
{
    for (const IspForm& f : kIspForms)
        if (Like(s, QString::fromUtf16(f.pattern) + QStringLiteral(" *")))
            return true;
    return false;
}

bool IsIspNumber(const QString& s)
{
    return Text::LikeAny(s, {u"##", u"###", u"##.##"});
}

QString ObozSplit(const QString& sText, QString& sOboz, QString& sIsp, QString& sDocCode)
{
    // The outputs are cleared before sText is read, so sText must not be one of them.
    sOboz.clear();
    sIsp.clear();
    sDocCode.clear();
    const QString s = Trim(sText);
    if (s.isEmpty())
        return QString();

    const qsizetype nLast = InStrRev(s, QStringLiteral(" "));
    if (nLast == 0) {
        const qsizetype d = ObozIspDash(s);
        if (d > 0) {
            sOboz = Left(s, d - 1);
            sIsp = Mid(s, d + 1);
        } else {
            sOboz = s;
        }
        return sOboz;
    }

    // The execution belongs to the designation, the first word; a suffix
    // further on (a standard's number after a name) is no execution.
    const qsizetype nFirst = InStr(s, QStringLiteral(" "));
    const qsizetype d = ObozIspDash(Left(s, nFirst - 1));
    sDocCode = Mid(s, nLast + 1);
    if (d > 0) {
        sIsp = Trim(Mid(s, d + 1, nFirst - d - 1));
        // «АБ1-02 СБ» gives «АБ1», «02» and «СБ». With a further word between, as in «АБ1-02 Вал
        // СБ», the designation is all before the last word, suffix included, and sIsp still holds
        // «02».
        sOboz = nFirst < nLast ? Left(s, nLast - 1) : Left(s, d - 1);
    } else {
        sOboz = Left(s, nLast - 1);
    }
    return sOboz;
}

QString ObozSplit(const QString& sText)
{
    QString sOboz, sIsp, sDocCode;
    return ObozSplit(sText, sOboz, sIsp, sDocCode);
}

QString ObozIspSplit(const QString& sText, QString& sIsp, QString& sNaim)
{
    sNaim.clear();
    const qsizetype b = InStr(sText, QStringLiteral(" "));
    QString sHead;
    if (b <= 1) {
        // The suffix test wants a blank after the suffix, so a text without one gets it here.
        sHead = sText + u' ';
    } else {
        sNaim = Mid(sText, b + 1);
        sHead = Left(sText, b);
    }
    if (IsObozIspWithTail(sHead)) {
        const qsizetype d = IspDashBeforeBlank(sHead);
        // sIsp is written only when a suffix is found; otherwise the caller's value stays.
        sIsp = Trim(Mid(sHead, d + 1));
        sHead = Left(sHead, d - 1);
    }
    return Trim(sHead);
}

void ObozNaimSplit(const QString& sText, QString& sOboz, QString& sNaim, QString& sObozNaim)
{
    sOboz.clear();
    sNaim.clear();
    sObozNaim.clear();
    QString s = sText;
    const qsizetype k = InStrRev(s, QStringLiteral("["));
    // A bracket in first place is left alone, as cutting there would leave no text.
    if (k >= 2)
        s = Left(s, k - 1);
    const qsizetype b = InStr(s, QStringLiteral(" "));
    if (b == 0) {
        sOboz = s;
    } else {
        sOboz = Left(s, b - 1);
        sNaim = Trim(Mid(s, b));
    }
    QuotesNormalize(sOboz, sNaim);
    sObozNaim = Trim(sOboz + u' ' + sNaim);
}

void ObozNaimFromFileName(const QString& sPath, QString& sOboz, QString& sNaim, QString& sObozNaim)
{
    QString s = sPath;
    const qsizetype nSep = LastSeparator(s);
    if (nSep >= 1)
        s = Mid(s, nSep + 1);
    const qsizetype nDot = InStrRev(s, QStringLiteral("."));
    if (nDot >= 2)
        s = Left(s, nDot - 1);
    ObozNaimSplit(s, sOboz, sNaim, sObozNaim);
}

QString BaseObozNaimFromPath(const QString& sPath, QString& sFolder)
{
    sFolder.clear();
    const qsizetype nSep = LastSeparator(sPath);
    if (nSep == 0)
        return QString();
    sFolder = Left(sPath, nSep - 1);
    QString sTitle = Mid(sPath, nSep + 1);
    const qsizetype nDot = InStrRev(sTitle, QStringLiteral("."));
    if (nDot > 0)
        sTitle = Left(sTitle, nDot - 1);
    QString sBase = sTitle;
    QString sNaim;
    const qsizetype nBlank = InStr(sTitle, QStringLiteral(" "));
    if (nBlank > 0) {
        sNaim = Trim(Mid(sTitle, nBlank));
        sBase = Left(sTitle, nBlank - 1);
    }
    // Only a plain hyphen counts here, and a three-digit suffix stays. «АБ1-02 Вал» becomes «АБ1
    // Вал».
    if (Like(sBase, QStringLiteral("*-##")))
        sBase.chop(3);
    if (Like(sBase, QStringLiteral("*-##.##")))
        sBase.chop(6);
    return Trim(sBase + u' ' + sNaim);
}

void QuotesNormalize(QString& sOboz, QString& sNaim)
{
    ReplaceApostrophes(sOboz);
    if (!Trim(sNaim).isEmpty())
        ReplaceApostrophes(sNaim);
}

QString SpecNameParse(const QString& sLine, QString& sBraces, QString& sPrim, QString& sZagot, QString& sColon)
{
    sBraces.clear();
    sPrim.clear();
    QString s = sLine;
    while (s.startsWith(u'—'))
        s.remove(0, 1);
    if (Like(s, QStringLiteral("[СД][БЕ] ?*")))
        s = Mid(s, 4);

    // The order of the cuts matters: the colon part goes first, then the bracket note, so that
    // braces standing before them come to the end, where the last step looks. «СБ Вал {А} [x]:5»
    // gives «:5», «x», «{А}» and the name «Вал». sColon and sZagot keep the caller's value when
    // their part is absent.
    const qsizetype nColon = InStrRev(s, QStringLiteral(":"));
    if (nColon >= 2) {
        sColon = Mid(s, nColon);
        s = Left(s, nColon - 1);
    }

    const qsizetype nBracket = InStrRev(s, QStringLiteral("["));
    if (nBracket >= 2) {
        if (nBracket < s.size())
            sPrim = Trim(Mid(s, nBracket + 1));
        s = Trim(Left(s, nBracket - 1));
        const qsizetype nClose = InStr(sPrim, QStringLiteral("]"));
        if (!sPrim.isEmpty() && nClose >= 2)
            sPrim = Left(sPrim, nClose - 1);
    }

    const qsizetype nZagot = InStr(s, QStringLiteral("(Заготовка для"));
    if (nZagot >= 2) {
        sZagot = Trim(Mid(s, nZagot));
        s = Trim(Left(s, nZagot - 1));
    }

    s = Trim(s);
    if (s.endsWith(u'}')) {
        const qsizetype nOpen = InStrRev(s, QStringLiteral("{"));
        if (nOpen > 0) {
            sBraces = Mid(s, nOpen);
            s = Trim(Left(s, nOpen - 1));
        }
    }

    clsFunc::SingleString(s);
    return s;
}

QString ApprovedOboz(const QString& sText)
{
    const QString s = Trim(sText);
    if (s.isEmpty())
        return QString();
    QString sWord = QStringLiteral("Утвержден");
    qsizetype k = InStr(s, sWord);
    if (k == 0) {
        sWord = QStringLiteral("Approved");
        k = InStr(s, sWord);
    }
    if (k == 0)
        return QString();
    QString r = Mid(s, k + sWord.size());
    // Line breaks are removed, not replaced by blanks, so a designation broken over two lines is
    // joined again.
    r.remove(QStringLiteral("\r\n"));
    r = Trim(r);
    r.remove(u'\n');
    return Trim(r);
}

int NumberInParentheses(const QString& sText, QString& sNaim)
{
    sNaim = sText;
    const QStringList parts = sText.split(u'(');
    if (sText.isEmpty() || parts.size() < 2)
        return 0;
    // The name keeps the blank before the parenthesis: «Вал (3)» gives «Вал » and 3. It is cut
    // even when the closing parenthesis is missing and the number is 0.
    sNaim = parts[0];
    const qsizetype nClose = parts[1].indexOf(u')');
    if (nClose < 0)
        return 0;
    return ValLong(parts[1].left(nClose));
}

bool NamesCompareNumbered(const QString& s1, const QString& s2, int& n1, int& n2)
{
    QString a, b;
    n1 = NumberInParentheses(s1, a);
    n2 = NumberInParentheses(s2, b);
    // A prefix is enough, so «Вал (2)», cut to «Вал », matches plain «Вал»; «Вал» also matches
    // «Валик». The numbers are set whatever the result, for the caller to compare.
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.startsWith(b, Qt::CaseInsensitive)
           || b.startsWith(a, Qt::CaseInsensitive);
}

} // namespace Commun
