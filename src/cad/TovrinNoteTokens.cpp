/*
 * Splits a note's stored text into pieces and matches them with the text on display, so that each
 * property link found on the way can carry its shown value. The other methods strip the search
 * marks from a text and take the property name out of a link.
 */
#include "app/QuickSort.h"
#include "app/find/AnnotationTextSearch.h"
#include "cad/clsTovrin.h"

namespace {

const QString kTokensLinkOpen = QStringLiteral("$PRP:");

// Every doubled mark made one, however often it stands doubled.
void SingleMarks(QString& sText, const QString& sMark)
{
    // One pass is not enough for longer rows: five marks become three, then two, then one. The
    // mark must not be empty, or the loop would not end.
    const QString sDoubled = sMark + sMark;
    while (sText.contains(sDoubled, Qt::CaseInsensitive))
        sText.replace(sDoubled, sMark, Qt::CaseInsensitive);
}

bool IsLinkPiece(const QString& sPiece)
{
    // Tested without the colon, so $PRPSHEET: counts as a link as well as $PRP:.
    return sPiece.startsWith(u"$PRP");
}

} // namespace

Table2D clsTovrin::ArrayTexts(const QString& sLnkTxt, const QString& sDispTotalText, bool bFormatToDispText)
{
    Q_UNUSED(bFormatToDispText);
    static const QString kObjectShown = QStringLiteral("<OBJECT >");
    static const QString kFontShown = QStringLiteral("<FONT >");
    constexpr qsizetype kModShownLength = 6; // "<MOD >"

    QString sStored = sLnkTxt;
    SingleMarks(sStored, CommonMCAD::kRedTextOpen);
    SingleMarks(sStored, CommonMCAD::kRedTextClose);
    Table2D pieces = Sort::NoteTextParts(sStored);
    if (sDispTotalText.isEmpty())
        return pieces;

    // rest is the part of the shown text not yet matched. With the pieces "Mass ", a link and "
    // kg" and the shown text "Mass 12 kg", the first run leaves "12 kg"; " kg" is then found at 2,
    // so "12" becomes the link's shown value.
    QStringView rest(sDispTotalText);
    for (qsizetype k = 0; k < pieces.RowCount() && !rest.isEmpty(); ++k) {
        const QString& sShown = pieces(Sort::NotePartShown, k);
        if (sShown == u"«OBJ»") {
            if (rest.startsWith(kObjectShown))
                rest = rest.sliced(kObjectShown.size());
        } else if (sShown == u"«MOD»") {
            const QString& sTag = pieces(Sort::NotePartText, k);
            // The tag is dropped at its full length if shown as stored, otherwise six characters
            // are; the minimum keeps the cut inside a shorter rest.
            rest = rest.sliced(std::min(rest.size(), rest.startsWith(sTag) ? sTag.size() : kModShownLength));
        } else if (sShown == u"«FON»") {
            if (rest.startsWith(kFontShown))
                rest = rest.sliced(kFontShown.size());
        } else {
            const qsizetype at = rest.indexOf(sShown);
            if (at < 0)
                continue;
            if (at > 0) {
                // What stands before the run is the value of the link before it.
                for (qsizetype j = k; j >= 0; --j) {
                    if (IsLinkPiece(pieces(Sort::NotePartText, j))) {
                        pieces(Sort::NotePartShown, j) = rest.first(at).toString();
                        break;
                    }
                }
            }
            // The run and what stood before it are used up, placed or not,
            // so that the pieces after it stay in line with what is shown.
            rest = rest.sliced(at + sShown.size());
        }
    }
    return pieces;
}

bool clsTovrin::TextUnmarkFound(QString& sText)
{
    // The opening mark decides: a text with only closing marks is left unchanged.
    if (!sText.contains(CommonMCAD::kRedTextOpen))
        return false;
    sText.remove(CommonMCAD::kRedTextOpen);
    sText.remove(CommonMCAD::kRedTextClose);
    return true;
}

QString clsTovrin::PrpLinkName(const QString& sText)
{
    if (sText.size() <= 7 || !sText.startsWith(kTokensLinkOpen))
        return {};
    const QString sRest = sText.mid(kTokensLinkOpen.size());
    if (sRest.size() <= 2)
        return {};
    // Drops the first and last character, the quotes: $PRP:"Mass" gives Mass. Names beginning with
    // SW- give an empty result.
    const QString sName = sRest.mid(1, sRest.size() - 2);
    return sName.startsWith(u"SW-") ? QString() : sName;
}
