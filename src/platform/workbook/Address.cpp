/*
 * Converts A1-style address text to cell ranges and back. ParseAddress splits the text at its
 * colon, ParseEnd turns each side into a row and a column with 0 for a part not given, and the
 * parts present decide between cells, entire rows and entire columns. Column letters count in base
 * 26 without a zero digit, which both column conversions rely on.
 */
#include "platform/workbook/Address.h"

#include <QStringList>

namespace wb {

// The result is the bounding rectangle, so it can hold cells of neither range: A1 and C3 give
// A1:C3.
CellRange CellRange::United(const CellRange& o) const
{
    return {qMin(top, o.top), qMin(left, o.left), qMax(bottom, o.bottom), qMax(right, o.right)};
}

QString ColumnLetters(int column)
{
    if (column < 1 || column > MaxColumns)
        return {};
    QString s;
    while (column > 0) {
        // One is taken off first because A stands for 1, not 0. For 28, 27 % 26 = 1 gives "B" and
        // 27 / 26 = 1 then gives "A", so "AB".
        const int d = (column - 1) % 26;
        s.prepend(QChar(u'A' + d));
        column = (column - 1) / 26;
    }
    return s;
}

namespace {

int ColumnNumberOf(QStringView letters)
{
    // Three letters at most also keeps the sum below far from overflowing.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // "AB" gives 1, then 1 * 26 + 2 = 28.
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= MaxColumns ? n : 0;
}

} // namespace

int ColumnNumber(const QString& letters)
{
    return ColumnNumberOf(letters);
}

namespace {

// One end of an address: letters, digits or both, each with an optional "$".
struct End {
    int row = 0;    // 0: none given
    int column = 0; // 0: none given
};

bool ParseEnd(QStringView t, End* e)
{
    qsizetype i = 0;
    // This "$" may belong to the row: in "$5" no letters follow it and the digits are read next. A
    // second "$" is accepted only after letters.
    if (i < t.size() && t[i] == u'$')
        ++i;
    const qsizetype letters = i;
    while (i < t.size() && t[i].isLetter() && t[i].unicode() < 128)
        ++i;
    const QStringView col = t.mid(letters, i - letters);
    if (i < t.size() && t[i] == u'$') {
        if (col.isEmpty())
            return false;
        ++i;
    }
    const QStringView row = t.mid(i);
    if (col.isEmpty() && row.isEmpty())
        return false;
    if (!col.isEmpty()) {
        e->column = ColumnNumberOf(col);
        if (e->column == 0)
            return false;
    }
    if (!row.isEmpty()) {
        for (const QChar ch : row)
            if (!ch.isDigit() || ch.unicode() >= 128)
                return false;
        bool ok = false;
        // A number too large for int clears ok and is refused like one past MaxRows.
        e->row = row.toInt(&ok);
        if (!ok || e->row < 1 || e->row > MaxRows)
            return false;
    }
    return true;
}

} // namespace

bool ParseAddress(const QString& text, CellRange* out)
{
    // Read in place: it runs for each range a sheet is asked for.
    const QStringView t = QStringView(text).trimmed();
    const qsizetype colon = t.indexOf(u':');
    const bool two = colon >= 0;
    if (two && t.indexOf(u':', colon + 1) >= 0)
        return false;
    End a, b;
    if (!ParseEnd(two ? t.left(colon) : t, &a))
        return false;
    if (two) {
        if (!ParseEnd(t.mid(colon + 1), &b))
            return false;
    } else {
        // A single end stands for both corners, so "B" becomes the entire column B.
        b = a;
    }
    const bool aCell = a.row && a.column, bCell = b.row && b.column;
    const bool aRow = a.row && !a.column, bRow = b.row && !b.column;
    const bool aCol = !a.row && a.column, bCol = !b.row && b.column;
    CellRange r;
    if (aCell && bCell) {
        r = {a.row, a.column, b.row, b.column};
    } else if (aRow && bRow && two) {
        // A colon is required here, so "5" alone is refused although "B" alone is a column.
        r = {a.row, 1, b.row, MaxColumns};
    } else if (aCol && bCol) {
        r = {1, a.column, MaxRows, b.column};
    } else {
        return false;
    }
    // Rows and columns are put in order separately, so "B1:A2" becomes A1:B2.
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.left > r.right)
        std::swap(r.left, r.right);
    // A null out just tests the text; on failure out is left untouched.
    if (out)
        *out = r;
    return true;
}

QString AddressText(const CellRange& r, bool absolute)
{
    const QString d = absolute ? QStringLiteral("$") : QString();
    // A range covering the entire sheet is both rows and columns, so it passes both tests and is
    // written by its corner cells.
    if (r.IsEntireRows() && !r.IsEntireColumns())
        return d + QString::number(r.top) + u':' + d + QString::number(r.bottom);
    if (r.IsEntireColumns() && !r.IsEntireRows())
        return d + ColumnLetters(r.left) + u':' + d + ColumnLetters(r.right);
    const QString first = d + ColumnLetters(r.left) + d + QString::number(r.top);
    if (r.top == r.bottom && r.left == r.right)
        return first;
    return first + u':' + d + ColumnLetters(r.right) + d + QString::number(r.bottom);
}

} // namespace wb
