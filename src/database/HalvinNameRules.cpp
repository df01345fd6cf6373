/*
 * Takes the text of an item apart into a name, a document and a blank-for tail, and exchanges
 * plural names for singular ones and back. Names and documents are recognised by the tables
 * arrNaims and arrDocums, which must be filled beforehand, except in DocumByNaim, which goes by
 * the standards given and the form of the text. The longest path is DocumFromNaim: it evens out
 * the quotes, cuts the tail, looks the document up, joins the subtitle and makes the name singular
 * last. Positions from InStr and InStrRev count from 1 with 0 for not found, those of the QString
 * calls beside them from 0.
 */
#include "app/VbText.h"
#include "database/clsHalvin.h"

using Text::InStr;
using Text::InStrRev;
using Text::Left;
using Text::Like;
using Text::Mid;
using Text::RTrim;
using Text::Trim;

namespace {

// arrNaims: 0 singular, 1 plural, 2 section. arrDocums: 0 document,
// 1 section, 2 code, 3 supplier.

// Cuts the blank-for tail " (Заготовка для ..." off the name.
bool CutZagotTail(QString& sNaim, QString& sTail)
{
    // sTail is written only when the marker is found, so a caller's earlier value survives
    // otherwise.
    const qsizetype p = InStr(sNaim, clsFunc::ZAGOTOV_DLYA(), 1, Qt::CaseInsensitive);
    if (p == 0)
        return false;
    sTail = Mid(sNaim, p);
    sNaim = RTrim(Left(sNaim, p - 1));
    return true;
}

// The last occurrence of sFind that lies wholly within the first nEnd
// characters; 0 when none.
qsizetype LastWithin(const QString& s, const QString& sFind, qsizetype nEnd, Qt::CaseSensitivity cs)
{
    return nEnd < 1 ? 0 : InStrRev(Left(s, nEnd), sFind, -1, cs);
}

} // namespace

// Reading stops at the first empty name, so the names must fill the table without gaps. An unknown
// name comes back as it was given.
QString clsHalvin::OneToMany(const QString& strOne) const
{
    for (int r = 0; r < arrNaims.RowCount() && !arrNaims(NaimsNaim, r).isEmpty(); ++r)
        if (arrNaims(NaimsNaim, r).compare(strOne, Qt::CaseInsensitive) == 0)
            return arrNaims(NaimsPlural, r);
    return strOne;
}

// Gives the row of the plural that begins sText, or -1. A blank must follow and letter case
// counts: "Болты М6" fits the plural "Болты", while "Болты" alone does not.
int clsHalvin::ManyFromNaim(const QString& sText) const
{
    auto fits = [&](int r) {
        const QString& pl = arrNaims(NaimsPlural, r);
        return !pl.isEmpty() && sText.size() > pl.size() && sText.at(pl.size()) == u' ' && sText.startsWith(pl);
    };
    int found = -1;
    int r = 0;
    for (; r < arrNaims.RowCount(); ++r)
        if (fits(r)) {
            found = r;
            break;
        }
    if (found < 0)
        return found;
    // Names that extend the plural follow it in the cache; the longest that
    // fits wins.
    for (++r; r < arrNaims.RowCount(); ++r) {
        // found moves on to each longer plural that fits, and the rows after it must then contain
        // that longer one. The result therefore depends on the order of the rows.
        if (!arrNaims(NaimsPlural, r).contains(arrNaims(NaimsPlural, found)))
            break;
        if (fits(r))
            found = r;
    }
    return found;
}

void clsHalvin::PluralToSingular(QString& sString) const
{
    const int r = ManyFromNaim(sString);
    if (r < 0)
        return;
    const QString& sg = arrNaims(NaimsNaim, r);
    const QString& pl = arrNaims(NaimsPlural, r);
    // ManyFromNaim has made sure that the text begins with the plural and a blank, so the rest
    // starts at pl.size() + 1. For "Гайки М6" that is 6, which gives "Гайка М6".
    if (sg.size() == pl.size())
        sString = sg + u' ' + sString.mid(pl.size() + 1);
    else
        sString.replace(pl + u' ', sg + u' ');
}

// sSectVP is set only together with a name; when none is found it keeps the caller's value.
QString clsHalvin::NameFromNaim(const QString& sNaim, QString& sSectVP) const
{
    if (sNaim.isEmpty())
        return QString();
    // Every beginning that ends before a blank or at the end, read in
    // place; the longest known one wins.
    qsizetype found = -1;
    // "Болт с гайкой" is tried as "Болт", "Болт с" and the whole text; a later hit overwrites an
    // earlier, shorter one. A leading blank gives an empty beginning, which is skipped.
    for (qsizetype end = sNaim.indexOf(u' ');; end = sNaim.indexOf(u' ', end + 1)) {
        const QStringView sBegin = end < 0 ? QStringView(sNaim) : QStringView(sNaim).left(end);
        if (!sBegin.isEmpty())
            if (const qsizetype r = oFuncDB.FindTwoDimArray(arrNaims, sBegin, NaimsNaim); r >= 0)
                found = r;
        if (end < 0)
            break;
    }
    if (found < 0)
        return QString();
    sSectVP = arrNaims(NaimsSectVP, found);
    return arrNaims(NaimsNaim, found);
}

// Blanks are dropped from both texts before comparing, so a stored "ГОСТ 7798-70" is found in a
// line that has "ГОСТ7798-70".
QString clsHalvin::DocumFromLine(const QString& sLine, QString& sSectVP, QString& sCodeVP, QString& sSuppVP) const
{
    sSectVP.clear();
    sCodeVP.clear();
    sSuppVP.clear();
    const QString sCompact = QString(sLine).remove(u' ');
    if (sCompact.isEmpty())
        return QString();
    int taken = -1;
    for (int r = 0; r < arrDocums.RowCount(); ++r) {
        const QString& sDocum = arrDocums(DocumsDocum, r);
        const QString sDocumCompact = QString(sDocum).remove(u' ');
        // The longest stored writing wins, so that a document contained in another does not hide
        // the fuller one. Of equal lengths the earlier row stays.
        if (!sDocumCompact.isEmpty() && sCompact.contains(sDocumCompact, Qt::CaseInsensitive)
            && (taken < 0 || sDocum.size() > arrDocums(DocumsDocum, taken).size()))
            taken = r;
    }
    if (taken < 0)
        return QString();
    sSectVP = arrDocums(DocumsSectVP, taken);
    sCodeVP = arrDocums(DocumsCodeVP, taken);
    sSuppVP = arrDocums(DocumsSuppVP, taken);
    return arrDocums(DocumsDocum, taken);
}

QString clsHalvin::QuoteCorrection(const QString& sStr)
{
    QString s = sStr;
    s.replace(QStringLiteral("''"), QStringLiteral("\""));
    for (const QChar c : {QChar(0x201C), QChar(0x201D), QChar(0x201E), QChar(0x00AB), QChar(0x00BB)})
        s.replace(c, u'"');
    return s;
}

// With "Болт"/"Болты" in arrNaims and "ГОСТ 7798-70" in arrDocums, the line "М6" under the
// subtitle "Болты ГОСТ 7798-70" becomes "Болт М6 ГОСТ 7798-70".
QString clsHalvin::DocumFromNaim(QString& sNaim, QString& sSubtitle, QString& sZagotDlya)
{
    sNaim = QuoteCorrection(sNaim);
    if (sNaim.isEmpty())
        return QString();
    QString sTail;
    if (CutZagotTail(sNaim, sTail))
        sZagotDlya = Trim(sTail);

    QString sSect, sCode, sSupp;
    QString doc = DocumFromLine(sNaim, sSect, sCode, sSupp);
    QString sDoc = Trim(doc);
    // The document takes the writing stored in DOCUMS.
    if (!sDoc.isEmpty())
        sNaim.replace(sDoc, sDoc, Qt::CaseInsensitive);

    // The subtitle is searched for a document only when the line has none of its own.
    if (!sDoc.isEmpty() && !sSubtitle.isEmpty()) {
        sNaim = sSubtitle + u' ' + sNaim;
    } else if (sDoc.isEmpty() && !sSubtitle.isEmpty()) {
        doc = DocumFromLine(sSubtitle, sSect, sCode, sSupp);
        sDoc = Trim(doc);
        sNaim = NaimFromSubtitle(sSubtitle, sNaim, doc);
    }

    const qsizetype p = InStr(sNaim, sDoc);
    if (p > 0 && sNaim.size() == p + sDoc.size() + 1) {
        if (!sDoc.isEmpty())
            sNaim.remove(sDoc);
        sNaim = RTrim(sNaim);
    }
    // Has to follow the joining: the plural may come from the subtitle, and it is looked for only
    // at the start of the text.
    PluralToSingular(sNaim);
    return doc;
}

QString clsHalvin::NaimFromSubtitle(QString sSub, const QString& sName, const QString& sDoc) const
{
    QString sTail;
    // What follows a single comma is set aside to go behind the document. With two or more commas
    // the subtitle is left whole.
    if (sSub.count(u',') == 1) {
        const qsizetype c = sSub.indexOf(u',');
        const QString t = Trim(sSub.mid(c + 1));
        sSub = sSub.left(c);
        if (!t.isEmpty())
            sTail = QStringLiteral(", ") + t;
    }
    // A document ending the subtitle is cut, as it is put in again behind the name. In "Болты ГОСТ
    // 7798-70" p is 7, and 7 + 12 - 1 = 18 is the subtitle's length.
    const qsizetype p = InStr(sSub, sDoc, 1, Qt::CaseInsensitive);
    if (p > 0 && !sDoc.isEmpty() && p + sDoc.size() - 1 == sSub.size())
        sSub = RTrim(Left(sSub, p - 1));

    // Words before the word that the line begins with lead, words after it
    // trail.
    QString sKey;
    QString sLeading;
    QString sTrailing;
    for (const QString& w : sSub.split(u' ')) {
        // The matching word goes into neither part, since sName already begins with it.
        if (!sName.isEmpty() && sName.startsWith(w))
            sKey = w;
        else if (!sKey.isEmpty())
            sTrailing += u' ' + w;
        else
            sLeading += u' ' + w;
    }
    if (!Trim(sDoc).isEmpty())
        sTrailing = sDoc;
    if (!sTrailing.isEmpty())
        sLeading.remove(sTrailing);
    sLeading = Trim(sLeading);

    if (sTrailing.startsWith(u' ')) {
        const QString sTrimmed = Trim(sTrailing);
        if (sSub.contains(sTrimmed))
            return sSub + u' ' + sName;
        return sSub + u' ' + sTrimmed + u' ' + sName;
    }
    return sLeading + u' ' + sName + u' ' + sTrailing + sTail;
}

// The first rule that fits decides: when it finds no place to cut, the later ones are not tried.
// Without a document sNaim loses nothing but its blank-for tail.
QString clsHalvin::DocumByNaim(QString& sNaim, const QStringList& arrStd, QString& sZagotDlya) const
{
    if (sNaim.isEmpty())
        return QString();
    CutZagotTail(sNaim, sZagotDlya);
    const qsizetype n = sNaim.size();

    // Each rule gives the position its document starts at; 0 when the rule
    // applies but finds no place to cut, which gives no document.
    // The standard's document runs as written; the "ТУ" rules lose leading
    // blanks, the others blanks on both sides.
    enum class Cut { AsIs, Leading, Both };
    qsizetype p = 0;
    Cut cut = Cut::Both;
    QString sStan;
    if (oFuncDB.StandardProduct(sNaim, arrStd, sStan)) {
        p = InStr(sNaim, sStan);
        cut = Cut::AsIs;
    } else if (Like(sNaim, QStringLiteral("* ТУ[ 0-9]*"))) {
        p = InStr(sNaim, QStringLiteral(" ТУ"));
        cut = Cut::Leading;
    } else if (Like(sNaim, QStringLiteral("* ТУ"))) {
        // The word before "ТУ" belongs to the document, so the cut is at the last blank but one.
        // In "Лента АБВ ТУ" b is 10 and p is 6, which leaves "Лента" and "АБВ ТУ".
        const qsizetype b = InStrRev(sNaim, QStringLiteral(" "));
        p = b > 1 ? InStrRev(sNaim, QStringLiteral(" "), b - 1) : 0;
        cut = Cut::Leading;
    } else if (Like(sNaim, QStringLiteral("*[! ]ТУ"))) {
        p = InStrRev(sNaim, QStringLiteral(" "));
        cut = Cut::Leading;
    } else if (Like(sNaim, QStringLiteral("*[Фф]ирма*"))) {
        p = LastWithin(sNaim, QStringLiteral("фирма"), n - 1, Qt::CaseInsensitive);
    } else if (Like(sNaim, QStringLiteral("*[Фф].*"))) {
        p = LastWithin(sNaim, QStringLiteral("ф."), n - 1, Qt::CaseInsensitive);
    } else if (Like(sNaim, QStringLiteral("*?\""))) {
        // The closing quote is the last character, so searching n - 1 characters finds the opening
        // one: in `Клей "Марс"` n is 11 and p is 6.
        p = LastWithin(sNaim, QStringLiteral("\""), n - 1, Qt::CaseSensitive);
    }
    if (p == 0)
        return QString();
    QString doc = Mid(sNaim, p);
    if (cut == Cut::Leading)
        doc = Text::LTrim(doc);
    else if (cut == Cut::Both)
        doc = Trim(doc);
    sNaim = RTrim(QString(sNaim).remove(doc));
    return doc;
}

QString clsHalvin::AbbrStanPlusName(const QString& sNaim, const QStringList& arrStd) const
{
    QString sSectVP;
    return oFuncDB.AbbrStanOrg(sNaim, arrStd) + NameFromNaim(sNaim, sSectVP);
}
