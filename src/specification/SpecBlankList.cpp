/*
 * Builds and edits the parenthesised list of finished parts in a blank item's line. ZagotDlyaText
 * scans the shared arrOccu for those parts, collects their first words and records in the blank's
 * ThisZagot whether the scan matched. ZagotDlyaUpdate works on line text alone: it splits the list
 * with NextZagotSeparator, swaps matching entries and joins it again.
 */
#include "specification/SpecBlankList.h"

#include <QList>
#include <QStringList>

#include <utility>

#include "app/Oboz.h"
#include "app/VbText.h"
#include "specification/OccuArray.h"

namespace Spec {

using Text::InStr;
using Text::Left;
using Text::Mid;
using Text::Trim;

namespace {

const QString sOr = QStringLiteral("или");
constexpr qsizetype nMaxZagotWords = 101;

// The text before the first blank; the whole text when it holds none or
// begins with one.
QString FirstWord(const QString& s)
{
    const qsizetype p = InStr(s, QStringLiteral(" "));
    return p > 1 ? Left(s, p - 1) : s;
}

} // namespace

bool NextZagotSeparator(const QString& sList, qsizetype& nPos, bool& bComma)
{
    const qsizetype a = InStr(sList, QStringLiteral(","));
    const qsizetype b = InStr(sList, sOr);
    if (a == 0 && b == 0)
        return false;
    // Position 0 means not found, so a lone separator wins outright; with both present the earlier
    // one does: in "Вал, Ось или Втулка" the comma at 4 beats "или" at 10.
    bComma = a > 0 && (b == 0 || a < b);
    nPos = bComma ? a : b;
    return true;
}

QString ZagotDlyaText(qsizetype i, QString& sList)
{
    sList.clear();
    if (i < 1 || i >= arrOccu.size() || !arrOccu[i])
        return QString();
    clsOccu& zagot = *arrOccu[i];
    const QStringList paths = zagot.FinishedPaths();
    if (paths.isEmpty() || paths[0].isEmpty())
        return QString();

    zagot.ThisZagot = false;
    QStringList words;
    for (qsizetype k = 1; k < arrOccu.size(); ++k) {
        const clsOccu& o = OccuAt(arrOccu, k);
        if (k == i || o.VarNumb != zagot.VarNumb || o.FullFileName.isEmpty() || !paths.contains(o.FullFileName))
            continue;
        // Set ahead of the duplicate and limit checks, so the flag holds even when the word itself
        // is not added.
        zagot.ThisZagot = true;
        QString sBraces, sPrim, sZagot, sColon;
        const QString sWord = FirstWord(Commun::SpecNameParse(o.LineNew, sBraces, sPrim, sZagot, sColon));
        if (!words.contains(sWord) && words.size() < nMaxZagotWords)
            words << sWord;
    }
    if (words.isEmpty())
        return QString();
    sList = words.join(QStringLiteral(", "));
    return sZagotDlya + u' ' + sList + u')';
}

QString ZagotDlyaUpdate(const QString& sLine, const QString& sNew, const QString& sOld)
{
    const qsizetype p = InStr(sLine, sZagotDlya, 2);
    if (p == 0)
        return sLine;
    const QString sHead = Left(sLine, p - 1);
    const qsizetype nClose = InStr(sLine, QStringLiteral(")"), p + sZagotDlya.size());
    const QString sListPart = nClose > 0 ? Mid(sLine, p, nClose - p + 1) : QString();
    // Without a closing bracket the list part stays empty and the tail starts at the marker, so
    // head and tail together give back the line unchanged.
    const QString sTail = nClose > 0 ? Mid(sLine, nClose + 1) : Mid(sLine, p);

    // Each entry with the separator that stood before it.
    QList<std::pair<bool, QString>> items;
    QString s = Trim(QString(sListPart).remove(sZagotDlya).remove(u')'));
    bool bCommaBefore = true;
    for (;;) {
        qsizetype nPos = 0;
        bool bComma = false;
        const bool bFound = NextZagotSeparator(s, nPos, bComma);
        const QString sItem = bFound ? Trim(Left(s, nPos - 1)) : s;
        if (!sItem.isEmpty())
            items.append({bCommaBefore, sItem == sOld ? sNew : sItem});
        if (!bFound)
            break;
        bCommaBefore = bComma;
        s = Trim(Mid(s, nPos + (bComma ? 1 : sOr.size())));
    }

    QString sList;
    // The first item's flag goes unused, since a separator is written only once sList has text.
    // Replacing "Ось" by "Палец" in "Вал, Ось или Втулка" gives "Вал, Палец или Втулка".
    for (const auto& [bComma, sItem] : items) {
        if (!sList.isEmpty())
            sList += bComma ? QStringLiteral(", ") : QStringLiteral(" или ");
        sList += sItem;
    }
    if (!sList.isEmpty())
        sList = sZagotDlya + u' ' + sList + u')';
    return sHead + sList + sTail;
}

} // namespace Spec
