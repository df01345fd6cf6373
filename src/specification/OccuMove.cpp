/*
 * Moves a block of same-named records past its neighbour: one pass finds the section's range
 * s1..s2 and the block's range b1..b2, then the neighbour is widened over equal names and both
 * ranges go to the CommonMCAD exchange.
 */
#include "specification/OccuMove.h"

namespace OccuMove {

qsizetype MoveBlock(OccuArray& arr, qsizetype i, bool bDown)
{
    if (i < 1 || i >= arr.size() || !arr[i])
        return 0;
    const QString sSect = arr[i]->Sect();
    const QString sNaim = OccuSpecName(*arr[i]);
    QList<QString> names(arr.size());
    qsizetype s1 = 0, s2 = 0, b1 = 0, b2 = 0;
    for (qsizetype j = 1; j < arr.size(); ++j) {
        const clsOccu& occu = OccuAt(arr, j);
        if (occu.Sect() != sSect)
            continue;
        names[j] = OccuSpecName(occu);
        if (s1 == 0)
            s1 = j;
        s2 = j;
        if (names[j] == sNaim) {
            if (b1 == 0)
                b1 = j;
            b2 = j;
        }
    }
    // Measures the span b1..b2, so whatever stands between the name's first and last record moves
    // along.
    const qsizetype nCount = b2 - b1 + 1;
    if (!bDown) {
        if (b1 == s1)
            return 0;
        const qsizetype p2 = b1 - 1;
        qsizetype p1 = p2;
        while (p1 - 1 >= s1 && names[p1 - 1] == names[p2])
            --p1;
        // With the neighbour at 3..4 and the block at 5..6, the block then starts at 3.
        return CommonMCAD::OccuBlockMoveUp(arr, nCount, p1, p2, b2) ? p1 : 0;
    }
    if (b2 == s2)
        return 0;
    const qsizetype q1 = b2 + 1;
    qsizetype q2 = q1;
    while (q2 + 1 <= s2 && names[q2 + 1] == names[q1])
        ++q2;
    return CommonMCAD::OccuBlockMoveDown(arr, nCount, q1, q2, b1) ? q2 : 0;
}

} // namespace OccuMove
