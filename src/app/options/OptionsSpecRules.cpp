/*
 * Turns the texts of a settings page into the form they are kept in, and checks its number boxes.
 * Number checks all end in NumberTextIn, with the range chosen by key and box; ItemRowsChange uses
 * them to decide whether a whole row may replace the stored list. No state is kept between calls.
 */
#include "app/options/OptionsSpecRules.h"

#include <QRegularExpression>

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"

namespace OptionsSpec {

namespace {

const QString sNoteBreak = QStringLiteral("\r\n");

void NoteReplaceWhile(QString& s, const QString& sPair, const QString& sOne)
{
    // One pass does not look again at what it has put in: four blanks become two, and only the
    // next pass makes them one. sOne must not contain sPair, or the loop would not end.
    while (s.contains(sPair))
        s.replace(sPair, sOne);
}

} // namespace

QString TidyNote(const QString& sTyped)
{
    QString s = Text::Trim(sTyped);
    NoteReplaceWhile(s, sNoteBreak + sNoteBreak, sNoteBreak);
    NoteReplaceWhile(s, QStringLiteral("  "), QStringLiteral(" "));
    // Runs of blanks are single by now, so one pass frees a break of the blank beside it.
    s.replace(sNoteBreak + QLatin1Char(' '), sNoteBreak);
    s.replace(QLatin1Char(' ') + sNoteBreak, sNoteBreak);
    return Text::Trim(s);
}

bool NoteChanged(const QString& sTidy, const QString& sInEffect)
{
    return Commun::OneLineText(sTidy) != sInEffect;
}

QString WiringShown(const QString& sInEffect)
{
    return QString(sInEffect).replace(QLatin1Char(','), QStringLiteral(", "));
}

QString WiringList(const QString& sTyped)
{
    // Blanks go wherever they stand, not only after commas, so this undoes WiringShown.
    return QString(sTyped).remove(QLatin1Char(' '));
}

QString StandardsList(const QStringList& prefixes, const QList<bool>& ticked)
{
    QString s = QStringLiteral("GOST,ГОСТ");
    // The fixed start stands for the first two prefixes whatever their ticks; the shorter of the
    // two lists ends the loop.
    for (qsizetype i = 2; i < prefixes.size() && i < ticked.size(); ++i)
        if (ticked[i])
            s += QLatin1Char(',') + prefixes[i];
    return s;
}

std::optional<SymbolPair> SymbolPairOf(const QString& sKind)
{
    if (sKind == QLatin1String("0"))
        return SymbolPair{{QStringLiteral("SymbolOriginal"), QStringLiteral("SymbolBorrow")},
                          {cfgSymbolOriginal, cfgSymbolBorrow},
                          {QStringLiteral("ориг."), QStringLiteral("заим.")}};
    if (sKind == QLatin1String("1"))
        return SymbolPair{{QStringLiteral("SymbolPrimaryUsed"), QStringLiteral("SymbolSecondaryUsed")},
                          {cfgSymbolPrimaryUsed, cfgSymbolSecondaryUsed},
                          {QStringLiteral("перв."), QStringLiteral("втор.")}};
    return std::nullopt;
}

QString RowDefaultList(const QString& sKey)
{
    if (sKey == QLatin1String(kItemsStepKey))
        return QStringLiteral("1,1,1,1,1,1");
    if (sKey == QLatin1String(kItemsReserveKey))
        return QStringLiteral("0,0,0,0,0,0");
    if (sKey == QLatin1String(kEmptyRowsRecKey))
        return QStringLiteral("0,0,0,0,0,0,0,0");
    return QStringLiteral("1,1,1,1,1,1,1");
}

NumberRange RowRange(const QString& sKey, qsizetype i)
{
    if (sKey == QLatin1String(kItemsReserveKey) || sKey == QLatin1String(kEmptyRowsRecKey))
        return {0, 99};
    // Boxes count from 0, so this is the ninth box.
    if (sKey == QLatin1String(kEmptyRowsSectKey) && i == 8)
        return {1, 9};
    return {1, 99};
}

bool NumberTextIn(const QString& sText, NumberRange range)
{
    // At most nine digits pass, so the number stays below 2147483647 and toInt cannot overflow;
    // "07" and "" fail.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("0|[1-9][0-9]{0,8}")));
    return digits.match(sText).hasMatch() && range.Holds(sText.toInt());
}

bool FirstItemValid(const QString& sText)
{
    return NumberTextIn(sText, kFirstItemRange);
}

bool RowNumberValid(const QString& sKey, qsizetype i, const QString& sText)
{
    return NumberTextIn(sText, RowRange(sKey, i));
}

RowChange ItemRowsChange(const QString& sKey, const QStringList& texts, const QList<bool>& red, int k,
                         const QString& sStored)
{
    RowChange change;
    change.bBoxRed = !RowNumberValid(sKey, k, texts[k]);
    bool bAnyRed = change.bBoxRed;
    // red[k] is the state before this edit, so the fresh result stands in for it.
    for (qsizetype i = 0; i < red.size(); ++i)
        if (i != k && red[i])
            bAnyRed = true;
    // One red box holds back the whole row: a step list with "0" in a box stays pending as stored,
    // and so unchanged.
    change.sPending = bAnyRed ? sStored : texts.join(QLatin1Char(','));
    change.bChanged = change.sPending != sStored;
    return change;
}

} // namespace OptionsSpec
