/*
 * Turns the name, note and reference designators of a record into table rows, and reads such rows
 * back into texts. TextToRows takes the name apart, writes the pieces downwards and sets the note
 * beside them from the same start row; RefDesToRows can then add below what the column already
 * holds. Both move nRow to the last row in use, from where NextEmptyRow finds the place for the
 * next record. In the other direction NaimFromRows gathers a record's rows, and NoteFromLines
 * decides which line breaks of the note are kept.
 */
#include "specification/SpecRows.h"

#include <QStringList>

#include <algorithm>

#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "database/clsHalvin.h"
#include "excel/clsQuorel.h"
#include "specification/SpecBlankList.h"
#include "specification/clsRefDes.h"

namespace Spec {

using Text::InStr;
using Text::Left;
using Text::Mid;
using Text::Trim;

namespace {

const QString sApproval = QStringLiteral("Лист утверждения");

QString WithBreaks(const QString& s, const QString& sKind)
{
    // Without oHalvin the text stays as it is, so the rows can also be built without stored
    // breaks.
    return oHalvin ? oHalvin->StringWithBreak2(s, sKind) : s;
}

QString UnitPowers(QString s)
{
    return s.replace(QStringLiteral("м^2"), QStringLiteral("м2")).replace(QStringLiteral("м^3"), QStringLiteral("м3"));
}

// Where a length begins in a name line: "L=", else "L =".
qsizetype LengthPos(const QString& sLine)
{
    // "L=" is preferred even where "L =" stands earlier in the line; 0 means neither was found.
    const qsizetype p = InStr(sLine, QStringLiteral("L="));
    return p > 0 ? p : InStr(sLine, QStringLiteral("L ="));
}

QStringList NoteLinesInColumn(const QString& sLine, bool bGroupSpec)
{
    return clsQuorel::NoteLinesInColumn(sLine, cfgExcelFontName, bGroupSpec);
}

// A name line at row r, cut into the rows below where it is wider than
// the name column of the printed form; r ends on its last row.
void NaimLineToRows(const QString& sLine, qsizetype& r, SpecTable& t, bool bGroupSpec)
{
    const QStringList pieces = clsQuorel::NameLinesInColumn(sLine, cfgExcelFontName, bGroupSpec);
    t.Set(r, SpecCol::Naim, pieces[0]);
    for (qsizetype i = 1; i < pieces.size(); ++i)
        t.Set(++r, SpecCol::Naim, pieces[i]);
}

// The name lines from row r on; r ends on the last one written.
void NaimToRows(const QString& sNaim, qsizetype& r, SpecTable& t, bool bGroupSpec)
{
    const QStringList lines = sNaim.split(kCrLf);
    // The first line is written even if it is empty and is never searched for a length; empty
    // lines after it take no row.
    NaimLineToRows(lines[0], r, t, bGroupSpec);
    const qsizetype n = lines.size() - 1;
    for (qsizetype i = 1; i <= n; ++i) {
        const QString& sLine = lines[i];
        if (sLine.isEmpty())
            continue;
        ++r;
        // Only the last line is searched for a length. Position 0 means there is none and 1 that
        // the length already begins the line, so neither is split. In "М8 L=50" p is 4, which
        // gives the rows "М8" and "L=50".
        const qsizetype p = i == n ? LengthPos(sLine) : 0;
        if (p <= 1) {
            NaimLineToRows(sLine, r, t, bGroupSpec);
            continue;
        }
        // The length gets a row of its own, now and in every later build.
        const QString sBefore = Trim(Left(sLine, p - 1));
        const QString sLength = Mid(sLine, p);
        NaimLineToRows(sBefore, r, t, bGroupSpec);
        ++r;
        NaimLineToRows(sLength, r, t, bGroupSpec);
        // Stores the earlier lines together with the two new ones under the kind "SP", the same
        // kind TextToRows uses when it asks for a name's breaks.
        if (oHalvin)
            oHalvin->MaskToDB((lines.mid(0, n) << sBefore << sLength).join(kCrLf), QStringLiteral("SP"));
    }
}

// "(Заготовка для" and the entries of the list, each row ending with its
// separator, from the row after r on.
void ZagotToRows(const QString& sZagot, qsizetype& r, SpecTable& t)
{
    t.Set(++r, SpecCol::Naim, sZagotDlya);
    QString s = Trim(QString(sZagot).remove(sZagotDlya));
    qsizetype nPos = 0;
    bool bComma = false;
    while (NextZagotSeparator(s, nPos, bComma)) {
        // The last character of the separator: a comma takes one place, the other separator three.
        // With "А, Б" the comma is at 2, so "А," fills one row and "Б" remains.
        const qsizetype e = bComma ? nPos : nPos + 2;
        t.Set(++r, SpecCol::Naim, Trim(Left(s, e)));
        s = Trim(Mid(s, e + 1));
    }
    // What follows the last separator, or the whole list if it has none.
    t.Set(++r, SpecCol::Naim, s);
}

QString PrimWithBreaks(const QString& sPrim, const QString& sKind, bool bTwoLinePrim)
{
    QStringList pieces;
    const QString s = UnitPowers(sPrim);
    const qsizetype nBreak = s.indexOf(kCrLf);
    // Splits at the first break only: of three lines, the first is one piece and the other two
    // stay together as the second, with their break inside. Otherwise each line is a piece of its
    // own.
    if (bTwoLinePrim && nBreak >= 0)
        pieces << s.left(nBreak) << s.mid(nBreak + kCrLf.size());
    else
        pieces = s.split(kCrLf);
    QStringList broken;
    for (const QString& piece : pieces)
        if (!Trim(piece).isEmpty())
            broken << WithBreaks(piece, sKind);
    return broken.join(kCrLf);
}

} // namespace

void TextToRows(QString sNaim, const QString& sPrim, qsizetype& nRow, SpecTable& t, qsizetype nColPrim,
                qsizetype& nLastNaimRow, bool bTwoLinePrim)
{
    const qsizetype s = nRow;
    qsizetype r = s;

    // The approval sheet text is cut off before the blank's list, because that list is taken
    // through to the end of the name and would otherwise include it. Both are written again below
    // the name, the list first.
    const qsizetype nApproval = InStr(sNaim, sApproval);
    const bool bApproval = nApproval > 0;
    if (bApproval)
        sNaim = Trim(Left(sNaim, nApproval - 1));

    QString sZagot;
    // The search begins at the second character, so a name that itself starts with this text stays
    // whole.
    const qsizetype nZagot = InStr(sNaim, sZagotDlya, 2);
    if (nZagot > 0) {
        sZagot = Mid(sNaim, nZagot);
        sNaim = Trim(Left(sNaim, nZagot - 1));
    }

    // A name that already has line breaks keeps them; stored breaks are asked for only when it has
    // none.
    if (!sNaim.contains(kCrLf))
        sNaim = WithBreaks(sNaim, QStringLiteral("SP"));
    if (!sNaim.isEmpty())
        NaimToRows(sNaim, r, t, nColPrim != SpecCol::PrimA);
    if (!sZagot.isEmpty())
        ZagotToRows(sZagot, r, t);
    if (bApproval)
        t.Set(++r, SpecCol::Naim, sApproval);

    // The note starts again at the record's first row, independently of how many rows the name
    // took.
    qsizetype q = s;
    if (!sPrim.isEmpty()) {
        // A record with an approval sheet uses the table A kind of breaks in table B too.
        const bool bPrmA = nColPrim == SpecCol::PrimA || bApproval;
        const QString sBroken =
            PrimWithBreaks(sPrim, bPrmA ? QStringLiteral("SP_PRMA") : QStringLiteral("SP_PRMB"), bTwoLinePrim);
        if (!sBroken.isEmpty()) {
            QStringList lines;
            for (const QString& sLine : sBroken.split(kCrLf))
                lines << NoteLinesInColumn(sLine, nColPrim != SpecCol::PrimA);
            // Notes already in the column are kept; the new one begins at the first empty cell.
            while (!t(q, nColPrim).isEmpty())
                ++q;
            t.Set(q, nColPrim, lines[0]);
            for (qsizetype i = 1; i < lines.size(); ++i)
                if (!lines[i].isEmpty())
                    t.Set(++q, nColPrim, lines[i]);
        }
    }

    // The longer of the two columns decides where the record ends, while nLastNaimRow reports the
    // end of the name alone.
    nRow = std::max(r, q);
    nLastNaimRow = r;
}

void RefDesToRows(SpecTable& t, qsizetype nStartRow, qsizetype& nRow, qsizetype nCol, const QString& sRefDes)
{
    if (sRefDes.isEmpty())
        return;
    qsizetype a = nStartRow;
    while (!t(a, nCol).isEmpty())
        ++a;
    const QStringList rows = oRefDes.RefDesByRows(sRefDes, true);
    for (const QString& sRow : rows)
        t.Set(a++, nCol, sRow);
    // Never moves nRow back when the name reaches further down than the designators.
    nRow = std::max(nRow, a - 1);
}

void NextEmptyRow(const SpecTable& t, qsizetype& nRow)
{
    if (nRow == 0) {
        nRow = 1;
        return;
    }
    const auto used = [&](qsizetype r) { return !t(r, SpecCol::Naim).isEmpty() || !t(r, SpecCol::PrimA).isEmpty(); };
    // The row above must be empty too, which leaves one blank row between records: if row 5 is the
    // last used, the result is 7. It also means nRow must be at least 1 here.
    while (used(nRow - 1) || used(nRow))
        ++nRow;
}

void RowOfSpB(const SpecTable& t, qsizetype nRow, QString& sPozi, QString& sNaim, bool& bKoli, QString& sPrim)
{
    sPozi = t(nRow, SpecCol::Pozi);
    sNaim = t(nRow, SpecCol::Naim);
    sPrim = t(nRow, SpecCol::PrimB);
    bKoli = false;
    // One filled quantity cell in any execution is enough; the note column between them does not
    // count.
    for (qsizetype c = SpecCol::KoliB(0); c <= t.LastColumn() && !bKoli; ++c)
        bKoli = c != SpecCol::PrimB && !t(nRow, c).isEmpty();
}

QString NoteFromLines(const QStringList& lines, bool bGroupSpec)
{
    const QString sLine = lines.join(u' ');
    // If the joined text is cut into exactly the same lines again, the breaks came from the column
    // width and are dropped. Any difference means they were set on purpose in the text and have to
    // stay.
    if (lines.size() > 1 && NoteLinesInColumn(sLine, bGroupSpec) == lines)
        return sLine;
    return lines.join(kCrLf);
}

QString NaimFromRows(const SpecTable& t, qsizetype& nRow, QString& sPrim, qsizetype nLastRow, QString& sNaimLines,
                     QString& sPrimFirst)
{
    QString sNaim = t(nRow, SpecCol::Naim);
    sNaimLines = sNaim;
    sPrimFirst = t(nRow, SpecCol::PrimB);
    QStringList primLines{sPrimFirst};
    // A row continues the record when it has a name or note but no format, zone, item, designation
    // or quantity in the first quantity column.
    const auto continues = [&](qsizetype r) {
        return t(r, SpecCol::Format).isEmpty() && t(r, SpecCol::Zone).isEmpty() && Trim(t(r, SpecCol::Pozi)).isEmpty()
               && t(r, SpecCol::Oboz).isEmpty() && t(r, SpecCol::KoliB(0)).isEmpty()
               && (!t(r, SpecCol::Naim).isEmpty() || !t(r, SpecCol::PrimB).isEmpty());
    };
    // nRow ends on the record's last row, so the caller can go on from the one after it.
    while (nRow < nLastRow && continues(nRow + 1)) {
        ++nRow;
        const QString sPiece = t(nRow, SpecCol::Naim);
        if (!sPiece.isEmpty()) {
            // A standard split after its hyphen is closed up again: "Болт-" and "ОСТ 1" give
            // "Болт-ОСТ 1", while other pieces get a blank between. sNaimLines keeps the row
            // breaks in either case.
            const bool bJoined = sNaim.endsWith(u'-') && sPiece.startsWith(QStringLiteral("ОСТ"));
            sNaim += (bJoined ? QString() : QStringLiteral(" ")) + sPiece;
            sNaimLines += kCrLf + sPiece;
        }
        const QString sNote = t(nRow, SpecCol::PrimB);
        if (!sNote.isEmpty())
            primLines << sNote;
    }
    sPrim = NoteFromLines(primLines, true);
    return sNaim;
}

} // namespace Spec
