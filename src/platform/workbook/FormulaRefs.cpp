/*
 * Reads cell references out of formula text, writes them back in A1 or R1C1 style, and adjusts
 * them when lines are inserted or deleted, a formula is copied or cells are moved. The matchers
 * store absolute positions plus flags for the relative parts, so the adjusters do plain arithmetic
 * and the host cell matters again only when R1C1 text is written. A reference whose cells are gone
 * is marked invalid; it is then written as #REF! and the line and copy adjusters skip it.
 */
#include "platform/workbook/FormulaRefs.h"

#include <algorithm>

namespace wb {

namespace {

// A character that would continue a name, so a reference cannot end before it.
bool ContinuesName(QStringView s, qsizetype i)
{
    if (i >= s.size())
        return false;
    const QChar c = s[i];
    // With "(" and "!" in the list, LOG10( stays a function name and AB1! a sheet name instead of
    // being cut off as a cell.
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'[' || c == u'(' || c == u'!'
           || c == u'\\';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Digits at s[i..]; false when none or the number grows past `limit`.
bool ReadNumber(QStringView s, qsizetype& i, long long limit, long long* out)
{
    const qsizetype start = i;
    long long n = 0;
    while (i < s.size() && IsDigit(s[i])) {
        n = n * 10 + (s[i].unicode() - u'0');
        // Checked after each digit, so n cannot overflow however many digits follow.
        if (n > limit)
            return false;
        ++i;
    }
    *out = n;
    return i > start;
}

// One R1C1 part after its letter: "[-5]", "[+10]", "12" or nothing.
bool ReadR1C1Part(QStringView s, qsizetype& i, int host, int max, int* pos, bool* abs, bool* onSheet)
{
    long long n = 0;
    if (i < s.size() && s[i] == u'[') {
        ++i;
        int sign = 1;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
            sign = s[i] == u'-' ? -1 : 1;
            ++i;
        }
        if (!ReadNumber(s, i, max, &n) || i >= s.size() || s[i] != u']')
            return false;
        ++i;
        *abs = false;
        *pos = host + sign * int(n);
    } else if (i < s.size() && IsDigit(s[i])) {
        if (!ReadNumber(s, i, max, &n) || n < 1)
            return false;
        *abs = true;
        *pos = int(n);
    } else {
        *abs = false;
        *pos = host;
    }
    // An offset may leave the sheet and the text is still a reference: host row 3 with [-5] gives
    // -2. The flag is only cleared here, so the caller must start it as true.
    if (*pos < 1 || *pos > max)
        *onSheet = false;
    return true;
}

bool Beyond(const RefCorner& c)
{
    return c.row < 1 || c.row > MaxRows || c.col < 1 || c.col > MaxColumns;
}

int& Coord(RefCorner& c, Axis axis)
{
    return axis == Axis::Rows ? c.row : c.col;
}

// Whether lines inserted or deleted on `sheet` across `span` move the reference.
bool Affected(const FormulaRef& ref, const QString& hostSheet, Axis axis, const QString& sheet, int count,
              LineSpan span)
{
    if (!ref.valid || count <= 0 || !SameSheetName(ref.targetSheet(hostSheet), sheet))
        return false;
    const CellRange r = ref.rect();
    // This is the extent on the other axis: when rows shift in columns 1 to 3 only, B2:D5 reaches
    // column 4 and is left alone.
    const int first = axis == Axis::Rows ? r.left : r.top;
    const int last = axis == Axis::Rows ? r.right : r.bottom;
    return first >= span.first && last <= span.last;
}

QString CellText(const RefCorner& c, RefStyle style, int hostRow, int hostCol)
{
    if (style == RefStyle::A1) {
        return (c.colAbs ? QStringLiteral("$") : QString()) + ColumnLetters(c.col)
               + (c.rowAbs ? QStringLiteral("$") : QString()) + QString::number(c.row);
    }
    auto part = [](QChar letter, int pos, bool abs, int host) {
        QString t(letter);
        // With host row 10, a relative row 7 becomes R[-3], an absolute one R7, and a relative row
        // 10 a bare R.
        if (abs)
            t += QString::number(pos);
        else if (pos != host)
            t += u'[' + QString::number(pos - host) + u']';
        return t;
    };
    return part(u'R', c.row, c.rowAbs, hostRow) + part(u'C', c.col, c.colAbs, hostCol);
}

// Only a plain identifier goes unquoted: letters, digits and "_", not
// beginning with a digit and not reading as a cell.
bool NeedsQuotes(const QString& sheet)
{
    if (sheet.isEmpty() || !(sheet[0].isLetter() || sheet[0] == u'_'))
        return true;
    for (QChar c : sheet)
        if (!c.isLetterOrNumber() && c != u'_')
            return true;
    RefCorner cell;
    bool onSheet = true;
    qsizetype len = 0;
    // The host 1, 1 is arbitrary, since only the matched length counts. R1C1 or AB12 would be read
    // back as a cell and needs quotes; AB12x does not.
    if ((MatchA1Cell(sheet, &cell, &len) || MatchR1C1Cell(sheet, 1, 1, &cell, &onSheet, &len)) && len == sheet.size())
        return true;
    return sheet.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0
           || sheet.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
}

} // namespace

CellRange FormulaRef::rect() const
{
    // Corners keep the order they were written in, so D5:B2 has to be sorted on each axis.
    return {std::min(first.row, last.row), std::min(first.col, last.col), std::max(first.row, last.row),
            std::max(first.col, last.col)};
}

QString FormulaRef::toText(RefStyle style, int hostRow, int hostCol, bool sheetOfLost) const
{
    const QString prefix = sheet.isEmpty() ? QString() : SheetPrefix(sheet);
    if (!valid)
        return (sheetOfLost ? prefix : QString()) + QStringLiteral("#REF!");
    QString t = prefix + CellText(first, style, hostRow, hostCol);
    if (isRange)
        t += u':' + CellText(last, style, hostRow, hostCol);
    return t;
}

bool SameSheetName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString SheetPrefix(const QString& sheet)
{
    if (!NeedsQuotes(sheet))
        return sheet + u'!';
    QString quoted = sheet;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + QStringLiteral("'!");
}

bool MatchA1Cell(QStringView s, RefCorner* out, qsizetype* len)
{
    qsizetype i = 0;
    RefCorner c;
    if (i < s.size() && s[i] == u'$') {
        c.colAbs = true;
        ++i;
    }
    const qsizetype letters = i;
    // At most three letters are taken; in ABCD1 the D then stands where the digits must begin, and
    // ReadNumber fails.
    while (i < s.size() && IsAsciiLetter(s[i]) && i - letters < 3)
        ++i;
    const int col = ColumnNumber(s.mid(letters, i - letters).toString());
    if (col == 0)
        return false;
    if (i < s.size() && s[i] == u'$') {
        c.rowAbs = true;
        ++i;
    }
    if (i >= s.size() || s[i] == u'0')
        return false;
    long long row = 0;
    if (!ReadNumber(s, i, MaxRows, &row) || ContinuesName(s, i))
        return false;
    c.row = int(row);
    c.col = col;
    *out = c;
    *len = i;
    return true;
}

bool MatchR1C1Cell(QStringView s, int hostRow, int hostCol, RefCorner* out, bool* onSheet, qsizetype* len)
{
    // Written in row 3, column 8, RC[-5] gives a relative row 3 and a relative column 3. The
    // outputs are assigned only after the whole cell has matched, so a failed try leaves them
    // untouched.
    qsizetype i = 0;
    RefCorner c;
    bool inside = true;
    if (i >= s.size() || (s[i] != u'R' && s[i] != u'r'))
        return false;
    ++i;
    if (!ReadR1C1Part(s, i, hostRow, MaxRows, &c.row, &c.rowAbs, &inside))
        return false;
    if (i >= s.size() || (s[i] != u'C' && s[i] != u'c'))
        return false;
    ++i;
    if (!ReadR1C1Part(s, i, hostCol, MaxColumns, &c.col, &c.colAbs, &inside) || ContinuesName(s, i))
        return false;
    *out = c;
    *onSheet = inside;
    *len = i;
    return true;
}

bool InsertLines(FormulaRef& ref, const QString& hostSheet, Axis axis, const QString& sheet, int at, int count,
                 LineSpan span)
{
    if (!Affected(ref, hostSheet, axis, sheet, count, span))
        return false;
    const int max = axis == Axis::Rows ? MaxRows : MaxColumns;
    const FormulaRef before = ref;
    // Corners move independently, so a range grows when the insertion falls inside it: two lines
    // inserted at 5 turn rows 3 to 6 into 3 to 8.
    for (RefCorner* c : {&ref.first, &ref.last})
        if (Coord(*c, axis) >= at)
            Coord(*c, axis) += count;
    // A range whose far end is pushed off the sheet ends at the sheet's edge;
    // a reference wholly pushed off is lost.
    const bool firstOff = Coord(ref.first, axis) > max;
    const bool lastOff = Coord(ref.last, axis) > max;
    if (firstOff && lastOff)
        ref.valid = false;
    else if (firstOff)
        Coord(ref.first, axis) = max;
    else if (lastOff)
        Coord(ref.last, axis) = max;
    // A range that already ended on the last line is clamped back to it, so it can come out
    // unchanged and report false.
    return ref.first != before.first || ref.last != before.last || !ref.valid;
}

bool DeleteLines(FormulaRef& ref, const QString& hostSheet, Axis axis, const QString& sheet, int at, int count,
                 LineSpan span)
{
    if (!Affected(ref, hostSheet, axis, sheet, count, span))
        return false;
    const int end = at + count - 1;
    // Ordering by position through pointers lets a range written backwards be trimmed in place
    // while its corners keep their written order.
    RefCorner* low = &ref.first;
    RefCorner* high = &ref.last;
    if (Coord(ref.last, axis) < Coord(ref.first, axis))
        std::swap(low, high);
    int& a = Coord(*low, axis);
    int& b = Coord(*high, axis);
    if (a >= at && b <= end) {
        ref.valid = false;
        return true;
    }
    const int a0 = a;
    const int b0 = b;
    // Deleting 4 to 6 turns 5 to 9 into 4 to 6: the low end takes the number of the first
    // surviving line, the high end drops by count. It turns 2 to 5 into 2 to 3, the high end
    // falling back to the line before the gap. The return above has already handled ranges with no
    // line left.
    if (a > end)
        a -= count;
    else if (a >= at)
        a = at;
    if (b > end)
        b -= count;
    else if (b >= at)
        b = at - 1;
    if (!ref.isRange)
        ref.last = ref.first;
    return a != a0 || b != b0;
}

bool ShiftRelative(FormulaRef& ref, int dRow, int dCol)
{
    if (!ref.valid)
        return false;
    const FormulaRef before = ref;
    for (RefCorner* c : {&ref.first, &ref.last}) {
        if (!c->rowAbs)
            c->row += dRow;
        if (!c->colAbs)
            c->col += dCol;
    }
    // Positions do not wrap around: a relative reference to row 1 copied one row up is lost.
    if (Beyond(ref.first) || Beyond(ref.last))
        ref.valid = false;
    return ref.first != before.first || ref.last != before.last || !ref.valid;
}

bool MoveCells(FormulaRef& ref, const QString& hostBefore, const QString& hostAfter, const QString& srcSheet,
               const CellRange& src, const QString& dstSheet, int dRow, int dCol)
{
    const QString target = ref.targetSheet(hostBefore);
    QString newTarget = target;
    bool changed = false;
    if (ref.valid) {
        const CellRange r = ref.rect();
        const CellRange dst{src.top + dRow, src.left + dCol, src.bottom + dRow, src.right + dCol};
        // The source is tested first, so where the two areas overlap a reference follows its cells
        // instead of being lost. Absolute parts move too, because the cells themselves moved. A
        // reference wholly inside neither area keeps its position.
        if (SameSheetName(target, srcSheet) && src.Contains(r)) {
            for (RefCorner* c : {&ref.first, &ref.last}) {
                c->row += dRow;
                c->col += dCol;
            }
            newTarget = dstSheet;
            changed = dRow != 0 || dCol != 0 || !SameSheetName(target, dstSheet);
        } else if (SameSheetName(target, dstSheet) && dst.Contains(r)) {
            ref.valid = false;
            changed = true;
        }
    }
    // An unqualified A1 means the formula's own sheet. When the formula moves from S1 to S2 and
    // its A1 stays behind, the name S1 has to be added; when both move to S2, none is needed.
    if (ref.sheet.isEmpty()) {
        if (!SameSheetName(newTarget, hostAfter)) {
            ref.sheet = newTarget;
            changed = true;
        }
    } else if (ref.sheet != newTarget && !SameSheetName(ref.sheet, newTarget)) {
        ref.sheet = newTarget;
        changed = true;
    }
    return changed;
}

} // namespace wb
