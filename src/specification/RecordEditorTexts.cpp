/*
 * Computes the record editor's captions, animation delay and copied name from the arguments alone,
 * keeping no state between calls.
 */
#include "specification/RecordEditorTexts.h"

#include "app/CrLf.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/VbText.h"

namespace RecordEditor {

QString LineCount(const QString& sText, qsizetype& nCount)
{
    if (sText.isEmpty()) {
        nCount = 0;
        return QStringLiteral("Текст отсутствует");
    }
    // Counts separators, so "a", CR LF, "b" gives 2.
    nCount = sText.count(kCrLf) + 1;
    if (nCount > 20)
        return QStringLiteral("Больше двадцати строк");
    const QString sCount = QString::number(nCount);
    if (nCount == 1)
        return sCount + QStringLiteral(" строка");
    // 0, 1 and counts above 20 have already returned, so this takes 2 to 4 and leaves 5 to 20 for
    // the last form.
    if (nCount <= 4)
        return sCount + QStringLiteral(" строки");
    return sCount + QStringLiteral(" строк");
}

QString CountedCaption(const QString& sCaption, qsizetype nCount)
{
    return nCount == 0 ? sCaption : sCaption + QString::number(nCount);
}

int CharacterWait(qsizetype i)
{
    // Halves go to the even neighbour: i = 1 gives 8.5 and waits 8, i = 3 gives 9.5 and waits 10.
    return int(Numbers::RoundHalfEven(double(i) * 0.5 + 8));
}

QString MovedName(const QString& sSource1, bool bFileName, const QString& sSource2)
{
    QString sName = sSource1;
    if (bFileName) {
        // Only the last dot counts: "A.01.ipt" becomes "A.01".
        const qsizetype nDot = sName.lastIndexOf(u'.');
        if (nDot >= 0)
            sName.truncate(nDot);
    }
    const qsizetype nBracket = sName.indexOf(u'[');
    if (nBracket >= 0)
        sName = Text::RTrim(sName.left(nBracket));
    QString sNone;
    Commun::QuotesNormalize(sName, sNone);
    // Joined after the bracket cut, so a "[" in sSource2 stays.
    if (!sSource2.isEmpty())
        sName += u' ' + sSource2;
    return Text::Trim(sName);
}

} // namespace RecordEditor
