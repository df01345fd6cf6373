/*
 * Turns occurrence records into rows of the component list and folds equal neighbours together.
 * RowsOfExecution picks the records of one execution, numbers them, and takes each icon from the
 * caller's keyIn and each name from NaimFromLine; MergeNeighbours then works on such rows alone,
 * without the records. RowIconKey builds an icon key from a record, and KeyInImages replaces one
 * the images lack. Sub-items are addressed by Column numbers, so the order in which
 * RowsOfExecution fills them and the Column values must change together.
 */
#include "specification/OccuList.h"

#include <QHash>

#include <limits>

#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "specification/SpecLine.h"

namespace OccuList {

namespace {

constexpr qsizetype kWidth = 512;

// Sub-items of a row, counted as the list counts its columns (0 the text).
enum Column : qsizetype { ColPozi = 1, ColNaim = 2, ColPieces = 4, ColMaterial = 10 };

QString SectWord(const QString& sSect)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("2"), QStringLiteral("sbor")}, {QStringLiteral("3"), QStringLiteral("deta")},
        {QStringLiteral("4"), QStringLiteral("stan")}, {QStringLiteral("5"), QStringLiteral("prch")},
        {QStringLiteral("6"), QStringLiteral("mate")}, {QStringLiteral("7"), QStringLiteral("komt")},
        {QStringLiteral("9"), QStringLiteral("othe")}};
    return words.value(sSect);
}

QString Blanks(qsizetype n)
{
    return QString(n, u' ');
}

// s written from position 1 over 512 blanks.
QString Fixed(const QString& s)
{
    return s.size() >= kWidth ? s.left(kWidth) : s + Blanks(kWidth - s.size());
}

// s shifted n places to the left, blanks entering at the end.
QString ShiftLeft(const QString& s, qsizetype n)
{
    return s.mid(n) + Blanks(n);
}

QString& Sub(ListRow& row, qsizetype column)
{
    // subItems begins with column 1, because column 0 is the row's own text.
    return row.subItems[column - 1];
}

const QString& Sub(const ListRow& row, qsizetype column)
{
    return row.subItems[column - 1];
}

bool WholeNumber(const QString& s, qint64& n)
{
    bool bOk = false;
    n = s.toInt(&bOk);
    return bOk;
}

QString SizeText(const QString& s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

// The pieces of two merged rows; false when they cannot be added.
bool PiecesTogether(const QString& sUpper, const QString& sLower, QString& sMerged)
{
    if (sLower.isEmpty() || sUpper.isEmpty()) {
        sMerged = sUpper.isEmpty() ? sLower : sUpper;
        return true;
    }
    qint64 nUpper = 0;
    qint64 nLower = 0;
    if (!WholeNumber(sUpper, nUpper) || !WholeNumber(sLower, nLower))
        return false;
    // Added in 64 bits, so the sum cannot overflow before the range test: 2147483647 and 1 give
    // false, and the rows stay apart.
    const qint64 nSum = nUpper + nLower;
    if (nSum > std::numeric_limits<qint32>::max() || nSum < std::numeric_limits<qint32>::min())
        return false;
    sMerged = QString::number(nSum);
    return true;
}

// What two rows must share to merge: all but the pieces and the row's own
// keys; the name compared as the specification reduces it.
bool SameRow(const ListRow& a, const QString& sNaimA, const ListRow& b, const QString& sNaimB)
{
    if (a.smallIcon != b.smallIcon || a.checked != b.checked || sNaimA != sNaimB)
        return false;
    // The two skipped columns are dealt with elsewhere: the names come in already reduced, and the
    // pieces go through PiecesTogether.
    for (qsizetype c = ColPozi; c <= ColMaterial; ++c)
        if (c != ColNaim && c != ColPieces && Sub(a, c) != Sub(b, c))
            return false;
    return true;
}

} // namespace

QString IconKey(const QString& sSect, const QString& sFilename, const QString& sFullFileName, const QString& sDirPj)
{
    const QString sWord = SectWord(sSect);
    // Tested first, so that a component with an empty file name but "/VC~~/" in its path gets "vc"
    // and not "nocomp".
    if (sFilename.contains(kVirtualCompMarker) || sFullFileName.contains(QStringLiteral("/VC~~/")))
        return QStringLiteral("vc") + sWord;
    if (sFilename.contains(QStringLiteral("{Leader Note}")))
        return QStringLiteral("ln") + sWord;
    if (sFilename.isEmpty())
        return QStringLiteral("nocomp") + sWord;
    if (sDirPj.isEmpty() || Commun::PathIsInFolder(sFullFileName, sDirPj))
        return sWord;
    return sWord + QStringLiteral("_adop");
}

QString RowIconKey(const clsOccu& occu, const QString& sDirPj)
{
    QString sKey = IconKey(occu.Sect(), occu.Filename, occu.FullFileName, sDirPj);
    if (!occu.ThisVirtComp && (occu.ThisSubstitute || occu.ThisZagot))
        sKey += QStringLiteral("_lock");
    return sKey;
}

QString KeyInImages(const QString& sKey, const QString& sSect, const std::function<bool(const QString&)>& bHas)
{
    if (bHas(sKey))
        return sKey;
    // "deta_adop_lock" is tried as "detaadoplock" and then as "deta". The final "othe" is returned
    // without asking bHas, so the images have to hold it.
    const QString sJoined = QString(sKey).remove(u'_');
    if (bHas(sJoined))
        return sJoined;
    const QString sWord = SectWord(sSect);
    if (bHas(sWord))
        return sWord;
    return QStringLiteral("othe");
}

QString NaimFromLine(const QString& sLine, QString& sOut)
{
    if (sLine.isEmpty())
        return QString();
    // Take "—СБ Вал [1]:5": ":5" is set aside, the dash goes, then "СБ ", then "[1]", and ":5" is
    // joined on again to give "Вал:5". Each step leaves w at 512 characters, which the position
    // arithmetic below relies on.
    QString w = Fixed(sLine);
    QString n = Blanks(kWidth);

    // The colon part waits aside while the marks go.
    const qsizetype p = Text::InStrRev(w, QStringLiteral(":"));
    if (p > 0) {
        n = Fixed(w.mid(p - 1));
        w = w.left(p - 1) + Blanks(kWidth - p + 1);
    }

    for (int nShift = 0; nShift < kWidth && w.startsWith(u'—'); ++nShift)
        w = ShiftLeft(w, 1);
    // The mark is looked for at the very start, so the dashes must be gone by now. Either mark is
    // three characters long with its blank.
    if (w.startsWith(QStringLiteral("СБ ")) || w.startsWith(QStringLiteral("ДЕ ")))
        w = ShiftLeft(w, 3);

    const qsizetype q = Text::InStrRev(w, QStringLiteral("["));
    if (q > 0) {
        const qsizetype r = Text::InStr(w, QStringLiteral("]"), q + 1);
        // A "]" in the last place has nothing after it and is handled like a missing one: the text
        // is cut from the "[" on.
        if (r > 0 && r < kWidth)
            w = Fixed(Text::Trim(w.left(q - 1)) + u' ' + w.mid(r));
        else
            w = w.left(q - 1) + Blanks(kWidth - q + 1);
    }

    // The colon part goes back where the text's blanks begin; without a run
    // of ten blanks, straight after the text as far as room allows.
    qsizetype t = Text::InStr(w, Blanks(10));
    if (t == 0)
        t = Text::RTrim(w).size() + 1;
    w = Fixed(w.left(t - 1) + n);

    sOut = w;
    return Text::Trim(w);
}

ExecutionRows RowsOfExecution(OccuArray& arr, const QString& sVarNumb, bool bForWiringFilter,
                              const QString& sNaimForSel, const std::function<QString(const clsOccu&)>& keyIn)
{
    ExecutionRows result;
    bool bFound = false;
    QString sOut;
    for (qsizetype i = 1; i < arr.size(); ++i) {
        if (!arr[i] || arr[i]->VarNumb != sVarNumb)
            continue;
        clsOccu& occu = *arr[i];
        // Written into the shared record itself, so the number shows through every array that
        // holds this record. Numbering starts again at 1 with each call.
        occu.OccuNumber = qint32(result.rows.size() + 1);
        ListRow row;
        row.smallIcon = keyIn(occu);
        row.tag = occu.CompPozi;
        // The row number and the array index part ways once records of other executions or empty
        // slots are skipped; the index leads back to arr[i].
        row.toolTip = QString::number(i);
        row.subItems = {occu.PoziAsPrev == QLatin1String("1") ? u'(' + occu.CompPozi + u')' : occu.CompPozi,
                        NaimFromLine(occu.LineNew, sOut),
                        occu.InstanceName.isEmpty() ? occu.Filename : occu.InstanceName,
                        occu.Pieces,
                        occu.Quantity(),
                        SizeText(occu.Density),
                        SizeText(occu.Lenght()),
                        SizeText(occu.Area),
                        SizeText(occu.Volume),
                        occu.Material};
        row.checked = !occu.LineNew.startsWith(u'—') && occu.Sect() != QLatin1String("9")
                      && (!bForWiringFilter || occu.ForWiring());
        if (occu.ForWiring()) {
            row.text = QStringLiteral("Э");
            result.bWiring = true;
        }
        // bFound is needed because an nSelected of 0 can be a real match; without it a later row
        // of the same name would take over the selection.
        if (!bFound && Sub(row, ColNaim) == sNaimForSel) {
            bFound = true;
            result.nSelected = result.rows.size();
        }
        if (row.checked)
            ++result.nTicked;
        result.rows.append(row);
    }
    return result;
}

QList<qsizetype> MergeNeighbours(QList<ListRow>& rows)
{
    QList<qsizetype> into(rows.size());
    if (rows.isEmpty())
        return into;
    QString sCode, sPrim, sZagot;
    QList<QString> names;
    names.reserve(rows.size());
    for (const ListRow& row : rows)
        names.append(Spec::NaimFromLine(Sub(row, ColNaim), sCode, sPrim, sZagot));

    // Walked from the bottom; kept holds the rows that stay, last first.
    QList<ListRow> kept;
    QList<QString> keptNaim;
    QList<qsizetype> owner(rows.size());
    for (qsizetype r = rows.size() - 1; r >= 0; --r) {
        QString sMerged;
        // Going upwards, the kept row already carries the sum of the rows below it: pieces 2, 3
        // and 4 become 7 and then 9.
        if (!kept.isEmpty() && SameRow(rows[r], names[r], kept.back(), keptNaim.back())
            && PiecesTogether(Sub(rows[r], ColPieces), Sub(kept.back(), ColPieces), sMerged)) {
            ListRow upper = rows[r];
            Sub(upper, ColPieces) = sMerged;
            kept.back() = upper;
        } else {
            kept.append(rows[r]);
            keptNaim.append(names[r]);
        }
        owner[r] = kept.size() - 1;
    }
    const qsizetype nKept = kept.size();
    // kept is in reverse order, so its indexes are mirrored. For rows A, A, B it holds B at 0 and
    // A at 1; owner is 1, 1, 0 and into becomes 0, 0, 1.
    for (qsizetype r = 0; r < rows.size(); ++r)
        into[r] = nKept - 1 - owner[r];
    rows.clear();
    rows.reserve(nKept);
    for (qsizetype k = nKept - 1; k >= 0; --k)
        rows.append(kept[k]);
    return into;
}

QString NameColumnCaption(const QString& sOccuNameSpecFrom)
{
    // Stays for any setting other than "1" and "2".
    QString sFrom = QStringLiteral("ИМЯ КОМПОНЕНТА");
    if (sOccuNameSpecFrom == QLatin1String("1"))
        sFrom = QStringLiteral("\"ПАРАМЕТРЫ СПЕЦИФИКАЦИИ\"");
    else if (sOccuNameSpecFrom == QLatin1String("2"))
        sFrom = QStringLiteral("\"ОБОЗНАЧЕНИЕ\" \"НАИМЕНОВАНИЕ\"");
    return QStringLiteral("Наименование из ") + sFrom;
}

QString NameSourceCaption(int nIndex)
{
    // The index runs one ahead of the setting that NameColumnCaption reads: 2 and 3 here are the
    // sources of "1" and "2" there.
    switch (nIndex) {
    case 1: return QStringLiteral("Из имен компонентов (быстрее)");
    case 2: return QStringLiteral("Из свойств конфигурации \"Параметры спецификации\"");
    case 3: return QStringLiteral("Из свойств файлов \"Обозначение\" и \"Наименование\"");
    default: return {};
    }
}

} // namespace OccuList
