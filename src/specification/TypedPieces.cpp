#include "specification/TypedPieces.h"

namespace Spec {

namespace {

bool IsDigitOfCount(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsDecimalMark(QChar c)
{
    return c == u',' || c == u'.';
}

} // namespace

QString TypedPieces(const QString& sAnswer)
{
    const qsizetype n = sAnswer.size();
    qsizetype i = 0;
    while (i < n && !IsDigitOfCount(sAnswer[i]))
        ++i;
    if (i == n)
        return {};
    qsizetype j = i;
    while (j < n && IsDigitOfCount(sAnswer[j]))
        ++j;
    // A sign or a decimal mark makes it another number than a count: «-3»,
    // «2,5», «,5»; a full stop after a word («шт.5») is no decimal mark.
    if (i > 0 && (sAnswer[i - 1] == u'-' || sAnswer[i - 1] == QChar(0x2212)))
        return {};
    if (i > 0 && IsDecimalMark(sAnswer[i - 1]) && (i == 1 || !sAnswer[i - 2].isLetter()))
        return {};
    if (j + 1 < n && IsDecimalMark(sAnswer[j]) && IsDigitOfCount(sAnswer[j + 1]))
        return {};
    while (i < j && sAnswer[i] == u'0')
        ++i;
    return sAnswer.mid(i, j - i);
}

} // namespace Spec
