/*
 * Tidies point texts and turns them into list form, search patterns and the arrays for display,
 * link and preview. ReplaceString does the common work of swapping one text for another, and
 * MaskPoint and TTArraysFromList build on it. It reduces blanks again after each replacement,
 * because the line marker brings blanks of its own that may meet others.
 */
#include "app/tt/TTListTexts.h"

#include "app/CrLf.h"
#include "app/VbText.h"
#include "app/tt/TTText.h"

namespace TTPoints {
namespace {

QString SingleBlanks(const QString& sText)
{
    QString text;
    text.reserve(sText.size());
    for (const QChar c : sText) {
        if (c == u' ' && text.endsWith(u' '))
            continue;
        text.append(c);
    }
    return text;
}

// A "[" with no "]" after it would open a class up to the "]" of a later
// "[*]"; as "[[]" it stands for itself.
QString OpenBracketsLiteral(const QString& sText)
{
    // In "A[1]B[2" the last "]" is at index 3, so the first "[" stays and the second is escaped:
    // "A[1]B[[]2".
    const qsizetype lastClose = sText.lastIndexOf(u']');
    QString text;
    text.reserve(sText.size());
    for (qsizetype i = 0; i < sText.size(); ++i) {
        if (sText.at(i) == u'[' && i > lastClose)
            text += QStringLiteral("[[]");
        else
            text += sText.at(i);
    }
    return text;
}

} // namespace

QString LineMarker()
{
    return QStringLiteral(" ¶ ");
}

QString ReplaceString(const QString& sExpression, const QString& sFind, const QString& sReplace)
{
    QString text = SingleBlanks(sExpression);
    if (!sFind.isEmpty())
        text = SingleBlanks(text.replace(sFind, sReplace));
    text = SingleBlanks(text.replace(QStringLiteral("\r\r"), sReplace));
    return Text::Trim(text);
}

QString MaskPoint(const QString& sPointText)
{
    // Brackets are escaped before the asterisks become "[*]"; the other way round, the added "]"
    // would make an open "[" look closed.
    const QString listForm = OpenBracketsLiteral(ReplaceString(sPointText, kCrLf, LineMarker()));
    QString pattern = ReplaceString(listForm, QStringLiteral("*"), QStringLiteral("[*]"));
    // Has to follow the bracketing of asterisks, or these new wildcards would be bracketed too and
    // match only a real asterisk.
    pattern.replace(u'?', u'*').replace(u'#', u'*');
    return Text::Trim(pattern).toUpper();
}

TTListArrays TTArraysFromList(const QList<TTListRow>& rows)
{
    TTListArrays arrays;
    if (rows.isEmpty()) {
        arrays.display = QStringList{QString()};
        arrays.link = QStringList{QString()};
        return arrays;
    }
    const QString s = CommonMCAD::LineSeparator();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TTListRow& row = rows.at(i);
        arrays.display.append(row.sDisplay);
        if (!arrays.preview.isEmpty())
            arrays.preview += kCrLf;
        arrays.preview +=
            QStringLiteral(" • ") + QString::number(i + 1) + u' ' + ReplaceString(row.sDisplay, LineMarker(), kCrLf);
        // Two passes, so a break becomes s whether the link holds it as the marker or as CR LF.
        arrays.link.append(ReplaceString(ReplaceString(row.sLink, LineMarker(), s), kCrLf, s));
    }
    return arrays;
}

} // namespace TTPoints
