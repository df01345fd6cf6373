/*
 * Formats quantities with units, splits designations and names that cite a standard, and builds
 * keys that make texts sort in number order. Two extractors split a text at its first number; the
 * natural one feeds the keys that pad runs of digits with zeros. The standard helpers take the
 * first abbreviation of the caller's list that has a digit after it, so the order of that list
 * matters. Further results go out through reference parameters, often cleared before the input is
 * read.
 */
#include "app/clsFunc.h"

#include "app/IHalvinLookups.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"

#include <algorithm>

using Numbers::IsAsciiDigit;
using Text::InStr;
using Text::InStrRev;
using Text::Left;
using Text::Like;
using Text::Mid;
using Text::Trim;

namespace {

constexpr qsizetype kBufferLength = 512;

// Whether the name matches "*<abbreviation>*#*": the abbreviation with a
// digit somewhere after it. Read in place, the first place of the
// abbreviation leaving the most room for the digit; an abbreviation that
// holds a wildcard is matched as the pattern.
bool AbbrBeforeDigit(const QString& sNaim, const QString& sAbbr)
{
    if (sAbbr.contains(u'*') || sAbbr.contains(u'?') || sAbbr.contains(u'#') || sAbbr.contains(u'['))
        return Like(sNaim, u'*' + sAbbr + QStringLiteral("*#*"));
    const qsizetype p = sNaim.indexOf(sAbbr);
    return p >= 0 && std::any_of(sNaim.cbegin() + p + sAbbr.size(), sNaim.cend(), IsAsciiDigit);
}

// A run of digits padded with zeros to nWidth places. A longer run (its
// leading zeros aside) gets a ":" and its length in front: ":" sorts after
// every digit, and the length keeps long runs in number order among
// themselves, so no run is too long for a key.
QString NumberField(const QString& sDigits, qsizetype nWidth)
{
    if (sDigits.size() <= nWidth)
        return QString(nWidth - sDigits.size(), u'0') + sDigits;
    qsizetype k = 0;
    // The last digit stays even when it is 0, so a run of zeros alone still counts as the number
    // 0.
    while (k < sDigits.size() - 1 && sDigits[k] == u'0')
        ++k;
    const QString sSignificant = sDigits.mid(k);
    if (sSignificant.size() <= nWidth)
        return QString(nWidth - sSignificant.size(), u'0') + sSignificant;
    return u':' + QString::number(sSignificant.size()).rightJustified(nWidth, u'0') + sSignificant;
}

// The first matching row of the unit table gives how many characters of
// the unit are kept.
QString CutUnit(const QString& u)
{
    struct Row {
        std::initializer_list<const char16_t*> patterns;
        qsizetype nKeep;
    };
    // Longer forms stand before shorter ones: the last row would match "м^2" too and keep only
    // "м". "кг/м" passes the first two rows and is cut to "кг" by the third.
    static const Row rows[] = {
        {{u"[mмkкcс][mм]^[23]*"}, 4},
        {{u"[mм]^[23]*", u"[mмkкcс][mм][23]*", u"[dд][aа][lл]*", u"[mм][kк][lл]*"}, 3},
        {{u"[mмkкcс][mм]*", u"[hгdдcсmм][lл]*", u"[mм][23]*", u"[mмkк][gг]*", u"tn*"}, 2},
        {{u"[lл]*", u"[mм]*", u"[gг]*", u"т*"}, 1},
    };
    for (const Row& r : rows)
        if (Text::LikeAny(u, r.patterns))
            return Left(u, r.nKeep);
    return u;
}

struct UnitStep {
    const char16_t* from;
    const char16_t* to;
    double factor;
};

// Steps while the condition holds and the unit has a row.
template <typename Cond>
void ScaleLoop(float& q, QString& u, std::initializer_list<UnitStep> steps, Cond cond)
{
    // The unit changes with each step, so its row is looked up again. The loop may end with the
    // condition still true, when the chain of units runs out; a table must therefore not lead back
    // to an earlier unit.
    while (cond(q)) {
        const auto it =
            std::find_if(steps.begin(), steps.end(), [&](const UnitStep& s) { return u == QStringView(s.from); });
        if (it == steps.end())
            return;
        u = QString::fromUtf16(it->to);
        q = static_cast<float>(double(q) * it->factor);
    }
}

// One conversion when the unit has a row.
void ConvertOnce(float& q, QString& u, std::initializer_list<UnitStep> steps)
{
    for (const UnitStep& s : steps)
        if (u == QStringView(s.from)) {
            u = QString::fromUtf16(s.to);
            q = static_cast<float>(double(q) * s.factor);
            return;
        }
}

} // namespace

clsFunc::clsFunc() : m_sBlanks(kBufferLength, u' ') {}

QString clsFunc::ZAGOTOV_DLYA()
{
    return QStringLiteral(" (Заготовка для ");
}

// Rewrites sUnit to the unit the returned number is in, so the two belong together. A zero
// quantity or an empty unit gives "0" and leaves sUnit as it was.
QString clsFunc::FormatedMaterialQuantity(float q, QString& sUnit, bool bLenInMeters, bool bWieghtInKg) const
{
    if (q == 0 || sUnit.isEmpty())
        return QStringLiteral("0");
    QString& u = sUnit;
    static const char16_t kLatin[] = u"mkcgdtlan";
    static const char16_t kCyrillic[] = u"мксгдтлан";
    // The tables below know Cyrillic units only, so Latin letters are replaced first; with the "^"
    // gone as well, "m^2" is looked up as "м2".
    for (int k = 0; kLatin[k]; ++k)
        u.replace(QChar(kLatin[k]), QChar(kCyrillic[k]));
    u.remove(u'^');

    const float kTenth = 0.1f;
    if (Like(u, QStringLiteral("*м2"))) {
        // From 1 up the unit grows while the number is 100 or more; below 1 it shrinks until the
        // number passes 1: 0.005 м2 becomes 0.5 дм2, then 50 см2.
        if (q >= 1)
            ScaleLoop(
                q, u,
                {{u"мм2", u"см2", 0.01}, {u"см2", u"дм2", 0.01}, {u"дм2", u"м2", 0.01}, {u"м2", u"км2", 0.000001}},
                [](float x) { return x >= 100; });
        else
            ScaleLoop(q, u,
                      {{u"км2", u"м2", 1000000}, {u"м2", u"дм2", 100}, {u"дм2", u"см2", 100}, {u"см2", u"мм2", 100}},
                      [](float x) { return x <= 1; });
    } else if (Like(u, QStringLiteral("*м3"))) {
        if (q >= 1)
            ScaleLoop(q, u,
                      {{u"мм3", u"см3", 0.001},
                       {u"см3", u"дм3", 0.001},
                       {u"дм3", u"м3", 0.001},
                       {u"м3", u"км3", 0.000000001}},
                      [](float x) { return x >= 1000; });
        else
            ScaleLoop(
                q, u,
                {{u"км3", u"м3", 1000000000}, {u"м3", u"дм3", 1000}, {u"дм3", u"см3", 1000}, {u"см3", u"мм3", 1000}},
                [](float x) { return x <= 1; });
    } else if (q >= kTenth) {
        // Millimetres change at 10 already and go first, so that the next loop can carry the
        // result on: 2500 мм becomes 250 см, then 2.5 м.
        ScaleLoop(q, u, {{u"мм", u"см", 0.1}}, [](float x) { return x >= 10; });
        ScaleLoop(q, u,
                  {{u"см", u"м", 0.01},
                   {u"м", u"км", 0.001},
                   {u"г", u"кг", 0.001},
                   {u"кг", u"т", 0.001},
                   {u"мл", u"л", 0.001}},
                  [](float x) { return x >= 100; });
    } else {
        // Only numbers under 0.1 come here: 0.005 м becomes 0.5 см, then 5 мм. From 0.1 up to 1
        // the unit stays as given.
        ScaleLoop(q, u,
                  {{u"мм", u"мкм", 1000},
                   {u"см", u"мм", 10},
                   {u"м", u"см", 100},
                   {u"км", u"м", 1000},
                   {u"г", u"мг", 1000},
                   {u"кг", u"г", 1000},
                   {u"т", u"кг", 1000},
                   {u"л", u"мл", 1000},
                   {u"мл", u"мкл", 1000}},
                  [](float x) { return x <= 1; });
    }

    if (bLenInMeters) {
        ConvertOnce(q, u,
                    {{u"мкм", u"м", 0.000001},
                     {u"мм", u"м", 0.001},
                     {u"см", u"м", 0.01},
                     {u"дм", u"м", 0.1},
                     {u"км", u"м", 1000}});
        if (u == u"м")
            return FormatedMaterialValue(q);
    }
    if (bWieghtInKg)
        ConvertOnce(q, u, {{u"мг", u"кг", 0.000001}, {u"г", u"кг", 0.001}, {u"т", u"кг", 1000}});
    return FormatedMaterialValue(q);
}

QString clsFunc::FormatedMaterialValue(float q) const
{
    if (q < 0.001f)
        q = 0.001f;
    // The single-precision text: seven significant digits, no trailing zeros.
    const QString t = QString::number(double(q), 'g', 7);
    int nDecimals = 0;
    // Each pattern covers the whole text and ends in a nonzero digit, so 2.5 gives "2,5" and 0.125
    // gives "0,125". A text of none of these shapes, such as 2500, prints without decimals.
    if (Like(t, QStringLiteral("[0-9][.,][0-9][0-9][1-9]")))
        nDecimals = 3;
    else if (Text::LikeAny(t, {u"[0-9][.,][0-9][1-9]", u"[1-9][0-9][.,][0-9][1-9]"}))
        nDecimals = 2;
    else if (Text::LikeAny(t, {u"[0-9][.,][1-9]", u"[1-9][0-9][.,][1-9]", u"[1-9][0-9][0-9][.,][1-9]"}))
        nDecimals = 1;
    return QString::number(double(q), 'f', nDecimals).replace(u'.', u',');
}

QString clsFunc::AbbrStanOrg(const QString& sNaim, const QStringList& arrStd) const
{
    // The order of the list decides, not the place in the name. With "ГОСТ" listed before "ГОСТ
    // Р", the name "Болт ГОСТ Р 50" gives "ГОСТ", so the longer one has to come first.
    for (const QString& a : arrStd)
        if (AbbrBeforeDigit(sNaim, a))
            return a;
    return QString();
}

bool clsFunc::StandardProduct(const QString& sNaim, const QStringList& arrStd, QString& sStan) const
{
    for (const QString& a : arrStd) {
        sStan = a;
        if (AbbrBeforeDigit(sNaim, a) || sNaim.contains(QStringLiteral("-ОСТ")))
            return true;
    }
    sStan.clear();
    return false;
}

QString clsFunc::StandardWithNumber(const QString& sNaim, const QStringList& arrStd) const
{
    const QString a = AbbrStanOrg(sNaim, arrStd);
    if (a.isEmpty())
        return QString();
    // Positions count from 1, and 0 means not found. In "Болт ГОСТ 7798" the space is at k = 5, so
    // the result starts at 6: "ГОСТ 7798". An abbreviation only at the very start gives nothing.
    const qsizetype k = InStr(sNaim, u' ' + a);
    return k == 0 ? QString() : Mid(sNaim, k + 1);
}

// Returns the designation without its execution, and its parts in the outputs. These are cleared
// before sObozIsp is read, so none of them may be the same string as the input.
QString clsFunc::BaseOboz(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode) const
{
    sBase.clear();
    sIsp.clear();
    sDocCode.clear();
    const QString s = Trim(sObozIsp);
    if (s.isEmpty())
        return QString();

    if (Like(s, QStringLiteral("RU.????.#####*"))) {
        sBase = s;
        const qsizetype k = InStrRev(s, QStringLiteral(" "));
        if (k > 0)
            sDocCode = Trim(Mid(s, k));
        return s;
    }

    const qsizetype b = InStr(s, QStringLiteral(" "));
    // The execution is the suffix the designation (the first word) ends in.
    const qsizetype d = Commun::ObozIspDash(b > 0 ? Left(s, b - 1) : s);
    // With the dash of "А-02 СБ" at d = 2 and the space at b = 5, sIsp takes b - d - 1 = 2
    // characters, "02"; sBase is "А", sDocCode "СБ" and the result "А СБ".
    if (d > 0 && b > 0) {
        sBase = Left(s, d - 1);
        sDocCode = Trim(Mid(s, b));
        sIsp = Trim(Mid(s, d + 1, b - d - 1));
        return sBase + u' ' + sDocCode;
    }
    if (d > 0) {
        sBase = Left(s, d - 1);
        sIsp = Mid(s, d + 1);
        return sBase;
    }
    if (b > 0) {
        sBase = Left(s, b - 1);
        sDocCode = Trim(Mid(s, b));
    } else {
        sBase = s;
    }
    return s;
}

QString clsFunc::BaseOboz(const QString& sObozIsp) const
{
    QString sBase, sIsp, sDocCode;
    return BaseOboz(sObozIsp, sBase, sIsp, sDocCode);
}

// Takes the first run of digits after the leading zeros: "007-12" gives "7", prefix "00" and
// suffix "-12". Text before the run replaces the zeros in the prefix. The outputs are cleared
// before sStr is read, so it must not be one of them.
QString clsFunc::ExtractNaturalNumber(const QString& sStr, QString& sPrefix, QString& sSuffix) const
{
    sPrefix.clear();
    sSuffix.clear();
    qsizetype k = 0;
    while (k < sStr.size() && sStr[k] == u'0')
        ++k;
    sPrefix = QString(k, u'0');
    const QString t = sStr.mid(k);
    if (t.isEmpty())
        return QString();

    qsizetype i = 0; // 0-based start of the run
    while (i < t.size() && !IsAsciiDigit(t[i]))
        ++i;
    // Without digits both outputs hold the text; NameKey relies on the prefix to get the tail of a
    // name.
    if (i == t.size()) {
        sPrefix = t;
        sSuffix = t;
        return QString();
    }
    qsizetype j = i;
    while (j < t.size() && IsAsciiDigit(t[j]))
        ++j;
    if (i > 0)
        sPrefix = t.left(i);
    if (j < t.size())
        sSuffix = t.mid(j);
    return t.mid(i, std::min(j - i, kBufferLength));
}

QString clsFunc::ExtractRealNumber(const QString& sStr, QString& sUnit, QString& sPrefix, QString& sSuffix) const
{
    if (sStr.isEmpty())
        return QString();
    sUnit.clear();
    sPrefix.clear();
    sSuffix.clear();

    const auto isSep = [](QChar c) { return c == u'.' || c == u','; };
    qsizetype i = 0;
    // Zeros are passed over like text, so "М0,5 кг" starts at the comma: the number is rebuilt as
    // "0,5", and "М0" goes to the prefix.
    while (i < sStr.size() && !(IsAsciiDigit(sStr[i]) && sStr[i] != u'0') && !isSep(sStr[i]))
        ++i;
    if (i == sStr.size()) {
        sPrefix = sStr;
        sSuffix = sStr;
        return QString();
    }

    QString num;
    num.reserve(kBufferLength);
    const auto put = [&](QStringView part) { num += part.left(kBufferLength - num.size()); };
    put(isSep(sStr[i]) ? QStringView(u"0,") : QStringView(sStr).mid(i, 1));
    qsizetype e = i + 1;
    while (e < sStr.size()) {
        const QChar c = sStr[e];
        if (IsAsciiDigit(c)) {
            put(QStringView(sStr).mid(e, 1));
            ++e;
        } else if (isSep(c)) {
            if (num.contains(u','))
                break;
            put(u",");
            ++e;
            while (e < sStr.size() && IsAsciiDigit(sStr[e])) {
                put(QStringView(sStr).mid(e, 1));
                ++e;
            }
            break;
        } else {
            break;
        }
    }

    if (i > 0)
        sPrefix = sStr.left(i);
    if (e < sStr.size())
        sSuffix = sStr.mid(e);

    if (num.endsWith(u',')) {
        num.chop(1);
    } else if (num.contains(u',')) {
        // Zeros go only after a comma: "2,50" becomes "2,5" and "2,0" becomes "2", while "20"
        // stays.
        while (num.endsWith(u'0'))
            num.chop(1);
        if (num.endsWith(u','))
            num.chop(1);
    }

    if (e < sStr.size())
        sUnit = CutUnit(Trim(sStr.mid(e)));
    return num;
}

QString clsFunc::StringForNumericSort(const QString& sText) const
{
    if (sText.isEmpty())
        return QString(16, u'я');
    QString p, s;
    const QString n = ExtractNaturalNumber(sText, p, s);
    if (n == sText)
        return sText;
    // Without digits the text is its own key.
    if (n.isEmpty())
        return sText;
    // "а9" gets fifteen zeros before its 9 and "а10" fourteen before its 10, so the 9 sorts first.
    // The recursion ends at a suffix that is empty or has no digits.
    QString key = p + NumberField(n, 16);
    // Further runs of digits compare in number order as well.
    if (!s.isEmpty())
        key += StringForNumericSort(s);
    return key;
}

// For "Болт ГОСТ 7798-70" and the abbreviation "ГОСТ", sNameBeforeStan is "Болт", sStanNumb "ГОСТ
// 7798-70" and sStanWithNumb "ГОСТ 7798"; the key is "ГОСТ", 17 spaces and "7798".
QString clsFunc::StanForSort(const QString& sNaim, const QStringList& arrStd, QString& sStanWithNumb,
                             QString& sNameBeforeStan, QString& sStanNumb) const
{
    sNameBeforeStan.clear();
    sStanNumb.clear();
    const QString a = AbbrStanOrg(sNaim, arrStd);
    const qsizetype p = InStr(sNaim, a);

    QString w;
    if (p > 0) {
        sNameBeforeStan = Trim(Left(sNaim, p - 1));
        sStanNumb = Trim(Mid(sNaim, p));
        const auto upTo = [&](const QString& sMark) -> bool {
            const qsizetype q = InStr(sNaim, sMark, p + 1);
            if (q == 0)
                return false;
            w = Trim(Mid(sNaim, p, q - p + 1));
            w.replace(u' ' + sMark, sMark);
            w.replace(sMark + u' ', sMark);
            return true;
        };
        // Each mark is sought through the rest of the name before the next is tried, so a hyphen
        // wins over a nearer colon.
        if (!upTo(QStringLiteral("-")) && !upTo(QStringLiteral("—")) && !upTo(QStringLiteral(":")))
            w = Trim(Mid(sNaim, p));
    } else {
        w = a;
    }

    QString m;
    for (const QString& e : arrStd) {
        if (InStr(w, e) > 0) {
            m = w;
            if (!e.isEmpty())
                m.remove(e);
            w = e;
            break;
        }
    }
    if (!m.isEmpty() && (m.endsWith(u'-') || m.endsWith(u'—') || m.endsWith(u':'))) {
        m.chop(1);
        m = Trim(m);
    }
    sStanWithNumb = Trim(w + u' ' + m);
    m = Trim(m);
    if (m.isEmpty())
        return QString();

    constexpr qsizetype kKeyLength = 25;
    // Aligning the number to the right puts 397 before 7798. The abbreviation then overwrites the
    // front instead of being inserted there, which keeps the key at 25 characters.
    QString key = m.size() >= kKeyLength ? m.left(kKeyLength) : QString(kKeyLength - m.size(), u' ') + m;
    const qsizetype nOver = std::min(w.size(), kKeyLength);
    key.replace(0, nOver, w.left(nOver));
    return key;
}

QString clsFunc::NameKey(const QString& t) const
{
    QString p, s;
    QString n = ExtractNaturalNumber(t, p, s);
    QString k = p.isEmpty() ? t : p;
    while (!n.isEmpty()) {
        k += NumberField(n, 10);
        // The zero fraction puts a whole number before the same one with decimals: "Болт 8" ends
        // in "0000000008,0000000000", "Болт 8,5" in "0000000008,0000000005,0000000000".
        if (!s.startsWith(u','))
            k += QStringLiteral(",0000000000");
        if (s.isEmpty())
            break;
        // The copy is needed because the call clears s before it reads its input. Once no digits
        // are left, the remaining text comes back in p and is added, and the empty n ends the
        // loop.
        n = ExtractNaturalNumber(QString(s), p, s);
        if (!p.isEmpty())
            k += p;
    }
    return k;
}

QString clsFunc::NaimBeforeStanForSort(const QString& sNaim, const QStringList& arrStd) const
{
    const QString a = AbbrStanOrg(sNaim, arrStd);
    if (a.isEmpty())
        return QString();
    return NameKey(Trim(Left(sNaim, InStr(sNaim, a) - 1)));
}

QString clsFunc::NaimBeforeDocumForSort(const QString& sNaim) const
{
    QString t = sNaim;
    if (m_pHalvin) {
        // The call gets the copy t, and the key is built from what t holds afterwards; without
        // m_pHalvin that is the whole name.
        QString sSubtitle, sZagot;
        m_pHalvin->DocumFromNaim(t, sSubtitle, sZagot);
    }
    return NameKey(t);
}

void clsFunc::SingleString(QString& sString)
{
    // Most texts hold none of what is replaced: looking first is much
    // cheaper than a replacement that finds nothing.
    QString& s = sString;
    // Breaks become spaces before the collapse, so that it covers them too. "\r\n" goes first, or
    // its "\r" would be left behind.
    if (s.contains(u'\n')) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        s.replace(u'\n', u' ');
    }
    s = Trim(Commun::SpacesCollapse(s));
    if (s.contains(QStringView(u"- ")) || s.contains(QStringView(u" -"))) {
        s.replace(QStringLiteral("- "), QStringLiteral("-"));
        s.replace(QStringLiteral(" -"), QStringLiteral("-"));
    }
}

QString clsFunc::StringForCompare(const QString& sText)
{
    QString s = sText.toUpper();
    static const QString kDropped = QStringLiteral(" -–—\u00AD'\"«»“”„");
    s.removeIf([](QChar c) { return kDropped.contains(c); });
    for (QChar& c : s)
        if (c == u',' || c == u':' || c == u';')
            c = u'.';
    static const QString kCyrillic = QStringLiteral("АВСЕНКМОРТХЗ");
    static const QString kLatin = QStringLiteral("ABCEHKMOPTX3");
    for (QChar& c : s) {
        // The two strings run in parallel, so a change to one needs the same place changed in the
        // other. They hold capitals only, which is why the text is put in upper case first. "З"
        // becomes the digit 3.
        const qsizetype k = kCyrillic.indexOf(c);
        if (k >= 0)
            c = kLatin[k];
    }
    return s;
}

QString clsFunc::NaimFrom_WD_Zagot(const QString& sNaim, QString& sAfterNaim)
{
    sAfterNaim.clear();
    if (!sNaim.contains(u' '))
        return sNaim;
    const QStringList words = sNaim.split(u' ');
    QString sName = words[0];
    for (qsizetype k = 1; k < words.size(); ++k) {
        const QString& w = words[k];
        // The first word is not tested and so stays in the name, as do words of up to three
        // characters: "Лист Ст3 Круг 20" splits into "Лист Ст3" and "Круг 20".
        if (w.size() > 3 && Like(w, QStringLiteral("[А-ЯA-Z(]*"))) {
            sAfterNaim = Trim(words.mid(k).join(u' '));
            break;
        }
        sName += u' ' + w;
    }
    return sName;
}

// Writes the pieces one after another into sRezult, whose length the caller sets and which does
// not change. It is blanked first, so it must not be passed as a piece itself. The first empty
// piece ends the list.
void clsFunc::StrCon(QString& sRezult, const QString& str0, const QString& str1, const QString& str2,
                     const QString& str3, const QString& str4, const QString& str5, const QString& str6,
                     const QString& str7, const QString& str8, const QString& str9, const QString& str10,
                     const QString& str11, const QString& str12, const QString& str13) const
{
    const qsizetype nBlank = std::min(sRezult.size(), m_sBlanks.size());
    sRezult.replace(0, nBlank, m_sBlanks.left(nBlank));
    qsizetype pos = 0;
    for (const QString* piece :
         {&str0, &str1, &str2, &str3, &str4, &str5, &str6, &str7, &str8, &str9, &str10, &str11, &str12, &str13}) {
        if (piece->isEmpty())
            break;
        const qsizetype n = std::min(piece->size(), sRezult.size() - pos);
        if (n <= 0)
            break;
        sRezult.replace(pos, n, piece->left(n));
        // Moves by the whole length even when the piece was cut: "abc" and "defg" in five places
        // give "abcde" and pos 7, so n is negative for the next piece and the loop stops.
        pos += piece->size();
    }
}
