/*
 * Text rules for specifications: view letters and the view names built from them, a test for
 * metric units, the search for a document's row, and the install line. The view letters follow the
 * global cfgViewNameLanguage, while the other functions depend on their arguments alone.
 * SpecRowFind splits the designation once and compares its parts with each row until one fits.
 */
#include "app/SpecTextHelpers.h"

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"

namespace CommunQuorelKelumTovrin {

namespace {

// Fields of the documents list.
constexpr qsizetype nDokuIsp = 1;
constexpr qsizetype nDokuBase = 2;
constexpr qsizetype nDokuBaseIsp = 3;
constexpr qsizetype nDokuCode = 4;

// True for an empty text as well, so a blank execution counts as the base one, like "0" or "00".
bool OnlyZeros(const QString& s)
{
    for (QChar c : s)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

QString ViewLetters()
{
    return ViewLetters(cfgViewNameLanguage);
}

QString ViewLetters(const QString& sLanguage)
{
    if (sLanguage == u"0")
        return QStringLiteral("А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я");
    if (sLanguage == u"1")
        return QStringLiteral("A B C D E F G H J K L M N P Q R S T U V W X Y Z");
    return QString();
}

QStringList ViewNamesList()
{
    const QStringList letters = ViewLetters().split(u' ', Qt::SkipEmptyParts);
    QStringList names = letters;
    // The digit is the outer loop, so the order is А, Б ... Я, А1, Б1 ... Я1, А2. An unknown
    // language gives no letters and hence an empty list.
    for (int n = 1; n <= 9; ++n)
        for (const QString& sLetter : letters)
            names << sLetter + QString::number(n);
    return names;
}

bool IsMeasureUnit(const QString& sUnit)
{
    return Text::LikeAny(sUnit, {u"[мm]", u"[мm][23]", u"[кдсмkdcm][мm]", u"[кдсмkdcm][мm][23]", u"[тгtg]",
                                 u"[кмkm][тгtg]", u"[lл]", u"[hгdдcсmм][lл]", u"[dдmм][aаkк][lл]"});
}

qsizetype SpecRowFind(const Table2D& arrDoku, const QString& sIsp, const QString& sOboz)
{
    QString sBase, sObozIsp, sCode;
    Commun::ObozSplit(sOboz, sBase, sObozIsp, sCode);
    for (qsizetype i = 0; i < arrDoku.RowCount(); ++i) {
        const QString sRowIsp = arrDoku.Value(nDokuIsp, i);
        // A row without an execution fits only "", "0", "00" and the like; for "01" the row must
        // say "01".
        if (sRowIsp != sIsp && !(sRowIsp.isEmpty() && OnlyZeros(sIsp)))
            continue;
        if (arrDoku.Value(nDokuBase, i) != sBase)
            continue;
        const QString sRowBaseIsp = arrDoku.Value(nDokuBaseIsp, i);
        // A row whose own designation has an empty or all-zero execution serves every execution of
        // that base; the first fitting row wins.
        if (sRowBaseIsp != sObozIsp && !OnlyZeros(sRowBaseIsp))
            continue;
        if (arrDoku.Value(nDokuCode, i) == sCode)
            return i;
    }
    return -1;
}

QString InstallNoteText(const QString& sOboz)
{
    if (Text::Like(sOboz, QStringLiteral("*Э3")))
        return QStringLiteral("Устанавливают при электромонтаже");
    return QStringLiteral("Устанавливают по ") + sOboz;
}

} // namespace CommunQuorelKelumTovrin
