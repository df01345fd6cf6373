/*
 * Compares a typed mass or scale with the measured one after normalising both texts, and converts
 * the spinner's number to field text and back, keeping no state between calls.
 */
#include "attributes/TitleRightCellRules.h"

#include "app/NumberConvert.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"

namespace TitleFields {

namespace {

void CollapseDoubled(QString& s, const QString& sBreak)
{
    const QString sDoubled = sBreak + sBreak;
    // One pass at best halves a run, so four breaks become two and then one; each pass shortens
    // the text, so the loop ends.
    while (s.contains(sDoubled))
        s.replace(sDoubled, sBreak);
}

} // namespace

QString MassCollapsed(const QString& sMass)
{
    QString s = sMass;
    CollapseDoubled(s, QStringLiteral("\r"));
    CollapseDoubled(s, QStringLiteral("\n"));
    // "\r\n\r\n" has no two equal characters side by side, so the two passes above leave it for
    // this one.
    CollapseDoubled(s, QStringLiteral("\r\n"));
    return s;
}

bool MassDiffers(const QString& sMass, const QString& sTrueMass)
{
    const QString s = Text::Trim(Commun::WithoutKg(MassCollapsed(sMass)));
    const QString m = Text::Trim(Commun::WithoutKg(sTrueMass));
    return s.compare(m, Qt::CaseInsensitive) != 0;
}

bool ScaleDiffers(const QString& sScal, const QString& sTrueScal)
{
    QString s = QString(sScal).remove(u' ');
    // With the blanks already gone, "1 : 2 *" ends in "*" here and compares as "1:2".
    if (s.endsWith(u'*'))
        s.chop(1);
    return s != QString(sTrueScal).remove(u' ');
}

QString SpinnerText(SpinnerField field, int nValue)
{
    if (field == SpinnerField::SheetNumber)
        return QString::number(qMax(nValue, 1));
    if (nValue <= 0)
        return {};
    return nValue == 1 ? QStringLiteral("—") : QString::number(nValue - 1);
}

int SpinnerValue(SpinnerField field, const QString& sText)
{
    constexpr int nTop = 32767;
    const QString t = Text::Trim(sText);
    if (t.isEmpty())
        return 0;
    if (field == SpinnerField::ChangeNumber && t == QStringLiteral("—"))
        return 1;
    const int n = Commun::ValLong(t);
    // A change number is shifted by one: "5" gives 6, which SpinnerText shows as "5" again. At
    // 32767 nothing is added, so the result stays in range.
    return qBound(0, field == SpinnerField::ChangeNumber && n < nTop ? n + 1 : n, nTop);
}

} // namespace TitleFields
