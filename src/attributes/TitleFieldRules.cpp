/*
 * Decides what the title block's paste buttons show, how designations, document codes and
 * clipboard texts are joined or cut, and how an editing key changes a blank material's text.
 * Results depend on the arguments alone, with no state kept between calls. The key handling
 * rebuilds the whole text and then finds the caret anew by counting line breaks, since tidying can
 * shift character positions. The worker lookup is shared by the check that opens the supplier and
 * technologist fields.
 */
#include "attributes/TitleFieldRules.h"

#include "app/CrLf.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"

namespace TitleFields {

namespace {

constexpr int kKeyBack = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyDelete = 46;

// Index just after the n-th line break (0 for n = 0); the text's length
// when it has fewer.
int LineStart(const QString& sText, int n)
{
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const int p = int(sText.indexOf(kCrLf, k));
        if (p < 0)
            return int(sText.size());
        // Steps over both characters, CR and LF.
        k = p + 2;
    }
    return k;
}

// Where the blank stands that joins line j of the old text to the next:
// after line j as tidied.
int JoinCaret(const QString& sOld, const QString& sNew, int j)
{
    const QString sLine = sOld.split(kCrLf).value(j);
    return LineStart(sNew, j) + int(Text::Trim(Commun::SpacesCollapse(sLine)).size()) + 1;
}

} // namespace

bool ItemIsExist(const QStringList& arrList, const QString& sItem)
{
    if (sItem.isEmpty())
        return false;
    for (const QString& s : arrList)
        if (Commun::SingleLine(s).compare(sItem, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

PasteButtons PasteButtonsFor(const QString& sOboz, const QString& sNaim, const QString& sIzme, const QString& sFromFile,
                             const QString& sFromProps, bool bSpecMode, bool bShowsModel)
{
    PasteButtons b;
    // The change number counts in the comparison with the file name: "А.1", "2" and "Вал" give
    // "А.1(2) Вал". The drawing's properties are compared without it further down.
    const QString sJoined = Text::Trim(sOboz + (sIzme.isEmpty() ? QString() : u'(' + sIzme + u')') + u' ' + sNaim);
    QString sFile = sFromFile;
    if (const qsizetype k = sFile.indexOf(u'['); k >= 0)
        sFile = Text::Trim(sFile.left(k));
    b.sFileTip = sFromFile;
    b.bFileVisible = !bSpecMode && sFile.compare(sJoined, Qt::CaseInsensitive) != 0;
    if (bShowsModel) {
        b.sPropsTip = sFromProps.isEmpty() ? QStringLiteral("(пусто)") : sFromProps;
        b.bPropsVisible = !bSpecMode && sFromProps.compare(Text::Trim(sOboz + u' ' + sNaim), Qt::CaseInsensitive) != 0;
    }
    return b;
}

bool ClipboardObozNaim(const QString& sClip, QString& sOboz, QString& sNaim)
{
    // Starting at the second character keeps a match from leaving the designation without any
    // characters before it.
    const qsizetype p = Text::InStr(sClip, QStringLiteral("     "), 2);
    if (p == 0)
        return false;
    sOboz = Text::Trim(Text::Left(sClip, p - 1));
    // Mid starts at the run of blanks itself; the trim removes it, however long it is.
    sNaim = Text::Trim(Text::Mid(sClip, p));
    return true;
}

QString DocCodeOfOboz(const QString& sOboz)
{
    const qsizetype p = Text::InStr(sOboz, QStringLiteral(" "));
    return p > 0 ? Text::Trim(Text::Mid(sOboz, p + 1)) : QString();
}

QString ObozWithDocCode(const QString& sOboz, const QString& sCode)
{
    // The code is plain text: a "#" or "[" in it is not a pattern.
    if (sCode.isEmpty() || sOboz.endsWith(sCode))
        return sOboz;
    // An existing code is replaced, not added to: "А.1 СБ" with the code "ВО" becomes "А.1 ВО".
    const qsizetype p = Text::InStr(sOboz, QStringLiteral(" "));
    return Text::Trim((p > 0 ? Text::Left(sOboz, p - 1) : sOboz) + u' ' + sCode);
}

bool IsBlankMate(const QString& sMateForDB)
{
    return QString(sMateForDB).remove(u' ').contains(QStringLiteral("Загот"));
}

std::optional<MateKeyEdit> BlankMateKey(const QString& sText, int nCaret, int nKeyCode)
{
    int a = nCaret;
    QString sInsert;
    switch (nKeyCode) {
    case kKeyReturn:
        if (a == 0)
            a = 1;
        // Mid counts from 1, so character a stands just before the caret and a + 1 just after it.
        // A caret at 0 was raised to 1 above to keep the start position valid.
        if (Text::Mid(sText, a, 1) != QStringLiteral(" ") && Text::Mid(sText, a + 1, 1) != QStringLiteral(" "))
            return std::nullopt;
        sInsert = kCrLf;
        break;
    case kKeyBack:
        // The two characters ending at the caret must be the break; a caret of 1 or less has no
        // room for them.
        if (a <= 1 || Text::Mid(sText, a - 1, 2) != kCrLf)
            return std::nullopt;
        sInsert = QStringLiteral(" ");
        break;
    case kKeyDelete:
        if (Text::Mid(sText, a + 1, 2) != kCrLf)
            return std::nullopt;
        sInsert = QStringLiteral(" ");
        break;
    default: return std::nullopt;
    }

    QString t = sText;
    t.insert(qBound(0, nCaret, int(t.size())), sInsert);
    t = Text::Trim(Commun::LineBreaksTidy(Commun::SpacesCollapse(t), sInsert));
    t.replace(kCrLf, kCrLf + kCrLf);
    t = Text::Trim(Commun::LineBreaksTidy(t, kCrLf));

    // Counted in the old text, because the caret's line number is what carries over to the tidied
    // one.
    const int nBreaksBefore = int(Text::Left(sText, nCaret).count(kCrLf));
    int nNewCaret = 0;
    if (nKeyCode == kKeyReturn)
        nNewCaret = LineStart(t, nBreaksBefore + 1);
    else
        nNewCaret = JoinCaret(sText, t, nKeyCode == kKeyBack ? nBreaksBefore - 1 : nBreaksBefore);
    return MateKeyEdit{t, qBound(0, nNewCaret, int(t.size()))};
}

bool SuppTechEnabled(bool bClientMode, const QString& sLogins, const QString& sUser, const QString& sName,
                     const QStringList& arrWorkers)
{
    if (!bClientMode)
        return true;
    // Splitting an empty login list gives one empty entry, which an empty user would otherwise
    // match.
    if (sUser.isEmpty())
        return false;
    bool bListed = false;
    for (const QString& s : sLogins.split(u','))
        bListed = bListed || Text::Trim(s).compare(sUser, Qt::CaseInsensitive) == 0;
    return bListed && ItemIsExist(arrWorkers, Commun::SingleLine(sName));
}

} // namespace TitleFields
