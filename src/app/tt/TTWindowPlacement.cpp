/*
 * Reads and writes the window's placement as text and limits splitter drags. WinPosText writes the
 * comma-separated form that FromStored parses, and a rectangle that fails its checks also discards
 * both stored splitters. Numbers are written whole because the reader accepts digits only.
 */
#include "app/tt/TTWindowPlacement.h"

#include <QStringList>

#include "app/Numbers.h"
#include "app/VbText.h"

namespace TTPlacement {

namespace {

bool IsDigitsOnly(const QString& s)
{
    // The pattern finds a character outside 0 to 9, so a sign, a decimal point or an inner blank
    // fails the test.
    return !s.isEmpty() && !Text::Like(s, QStringLiteral("*[!0-9]*"));
}

double SplitFromStored(const QString& sStored, double dDefault)
{
    return IsDigitsOnly(sStored) ? sStored.toDouble() : dDefault;
}

QString WholeText(double dValue)
{
    return QString::number(Numbers::RoundHalfEven(dValue), 'f', 0);
}

} // namespace

Positions FromStored(const QString& sUpper, const QString& sUnder, const QString& sWinPos, double dScreenWidth,
                     double dScreenHeight)
{
    Positions p;
    const QStringList parts = sWinPos.split(QLatin1Char(','));
    bool bValid = parts.size() == 4;
    double values[4] = {};
    // bValid in the condition guards parts[i] when there are fewer than four parts and stops at
    // the first bad one.
    for (int i = 0; bValid && i < 4; ++i) {
        const QString sPart = Text::Trim(parts[i]);
        bValid = IsDigitsOnly(sPart) && !sPart.startsWith(QLatin1Char('0'));
        values[i] = sPart.toDouble();
    }
    if (!bValid) {
        p.window =
            QRectF((dScreenWidth - kTtWinWidth) / 2, (dScreenHeight - kTtWinHeight) / 2, kTtWinWidth, kTtWinHeight);
        return p;
    }
    p.upper = SplitFromStored(sUpper, kTtSplitUpper);
    p.under = SplitFromStored(sUnder, kTtSplitUnder);
    p.window = QRectF(values[0], values[1], values[2], values[3]);
    return p;
}

QString WinPosText(const QRectF& window, bool bMaximized, double dScreenWidth, double dScreenHeight)
{
    QRectF r = window;
    if (bMaximized) {
        // On a screen 20000 wide, a maximized width of 20000 is stored as 18000 with its left edge
        // at 1000.
        const QSizeF size = 0.9 * window.size();
        r = QRectF(QPointF((dScreenWidth - size.width()) / 2, (dScreenHeight - size.height()) / 2), size);
    }
    return WholeText(r.left()) + u',' + WholeText(r.top()) + u',' + WholeText(r.width()) + u',' + WholeText(r.height());
}

QString SplitText(double dTop)
{
    return Numbers::NumberText(dTop);
}

double DragLimited(double dCandidate, double dLower, double dUpper)
{
    // Crossed limits still give a defined result: with lower 500 and upper 300, 400 becomes 500
    // and 600 becomes 300.
    if (dCandidate < dLower)
        return dLower;
    if (dCandidate > dUpper)
        return dUpper;
    return dCandidate;
}

} // namespace TTPlacement
