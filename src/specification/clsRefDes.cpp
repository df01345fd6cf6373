/*
 * Splits reference designators, sorts them and packs them into ranges and rows. RefDesByRows
 * starts from SingleToGroup, which sorts the list through SortByRefDes and then compares
 * neighbours by the type and number RefDesTypeNumber gives. Runs are found between neighbours
 * only, so the sort must come first. Numbers are handled as digit texts, so their length is not
 * limited by an integer type.
 */
#include "specification/clsRefDes.h"

#include "app/Numbers.h"
#include "app/QuickSort.h"
#include "app/VbText.h"

clsRefDes oRefDes;

namespace {

bool IsLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Digit texts of any length: true when next is at most one more than cur.
bool AtMostOneMore(const QString& next, const QString& cur)
{
    const auto stripped = [](const QString& s) {
        qsizetype k = 0;
        // The last digit is kept, so "000" becomes "0" and not an empty text.
        while (k + 1 < s.size() && s[k] == u'0')
            ++k;
        return s.mid(k);
    };
    QString limit = stripped(cur);
    // limit := cur + 1
    qsizetype k = limit.size() - 1;
    // Adds one with a carry: "199" becomes "200", while "99" turns to "00" and gets a "1" in
    // front.
    while (k >= 0 && limit[k] == u'9') {
        limit[k] = u'0';
        --k;
    }
    if (k < 0)
        limit.prepend(u'1');
    else
        limit[k] = QChar(limit[k].unicode() + 1);
    const QString n = stripped(next);
    // Without leading zeros the shorter text is the smaller number, and texts of equal length
    // compare like numbers. Only the upper bound is tested, so a repeated number passes too.
    return n.size() != limit.size() ? n.size() < limit.size() : n <= limit;
}

} // namespace

QString clsRefDes::WithoutAsterics(const QString& sRefDes, QString& sAsterics) const
{
    sAsterics.clear();
    QString s = sRefDes;
    while (s.endsWith(u'*')) {
        s.chop(1);
        sAsterics += u'*';
    }
    return s;
}

QString clsRefDes::Char(const QString& sRefDes) const
{
    if (sRefDes.isEmpty())
        return QString();
    QString sAsterics;
    const QString t = WithoutAsterics(sRefDes, sAsterics);
    // A text without a Latin letter and a later digit has no letter part to cut out: it comes back
    // whole unless it is a number.
    if (!Text::Like(t, QStringLiteral("*[A-Za-z]*#*"))) {
        double d = 0;
        return Numbers::TextToNumber(t, &d) ? QStringLiteral("No") : t;
    }
    qsizetype b = 0;
    // Needs no bound, since the pattern above has found a Latin letter. In a comma list the first
    // letters count: "R3,C1" gives "R".
    while (!IsLatinLetter(t[b]))
        ++b;
    qsizetype e = b;
    while (e < t.size() && IsLatinLetter(t[e]))
        ++e;
    return t.mid(b, e - b);
}

void clsRefDes::RefDesTypeNumber(const QString& sRefDes, QString& sRefDesType, QString& sRefDesNumber) const
{
    // Set first, so the early return below leaves the whole designator, stars included, with
    // number "0".
    sRefDesType = sRefDes;
    sRefDesNumber = QStringLiteral("0");
    QString sAsterics;
    const QString t = WithoutAsterics(sRefDes, sAsterics);
    qsizetype k = t.size();
    while (k > 0 && t[k - 1] >= u'0' && t[k - 1] <= u'9')
        --k;
    if (k == t.size())
        return;
    sRefDesNumber = t.mid(k);
    sRefDesType = t.left(k);
}

void clsRefDes::SortByRefDes(QStringList& arrRefDes, qsizetype first, qsizetype last) const
{
    // A range outside the list leaves it unsorted.
    if (first < 0 || last >= arrRefDes.size())
        return;
    QStringList keys;
    for (qsizetype k = first; k <= last; ++k)
        keys.append(m_func.StringForNumericSort(arrRefDes[k]));
    // The keys are computed once and swapped together with the designators, so keys[r - first]
    // stays the key of row r.
    QuickSort::Rows(
        first, last, [&](qsizetype r) -> const QString& { return keys[r - first]; },
        [&](qsizetype i, qsizetype j) {
            keys.swapItemsAt(i - first, j - first);
            arrRefDes.swapItemsAt(i, j);
        });
}

QString clsRefDes::SingleToGroup(const QString& sStringRefDes, const QString& sRefDesDelim) const
{
    if (!sStringRefDes.contains(u','))
        return sStringRefDes;
    QString s = sStringRefDes;
    s.remove(u' ');
    QStringList pieces = s.split(u',');
    SortByRefDes(pieces, 0, pieces.size() - 1);

    QString out;
    QString sTypeBefore;
    qsizetype b = 0;
    while (b < pieces.size()) {
        QString sType, sNumber;
        RefDesTypeNumber(pieces[b], sType, sNumber);
        qsizetype a = b;
        // A starred designator of the run's type stands alone.
        if (!(pieces[b].endsWith(u'*') && sType == sTypeBefore)) {
            // Extends the run from b to a. R1, R2, R3, R5 stops at R3, because 5 is more than 3 +
            // 1, and gives "R1...R3, R5" with "..." as the delimiter. A starred designator ends
            // the run before it.
            while (a + 1 < pieces.size() && !pieces[a + 1].endsWith(u'*')) {
                QString sNextType, sNextNumber;
                RefDesTypeNumber(pieces[a + 1], sNextType, sNextNumber);
                if (sNextType != sType || !AtMostOneMore(sNextNumber, sNumber))
                    break;
                // The next designator is measured against the run's last number, not its first.
                sNumber = sNextNumber;
                ++a;
            }
        }
        // Two neighbours stay separate, as a range would save nothing.
        if (a - b < 2) {
            for (qsizetype k = b; k <= a; ++k)
                out += pieces[k] + QStringLiteral(", ");
        } else {
            out += pieces[b] + sRefDesDelim + Text::Trim(pieces[a]) + QStringLiteral(", ");
        }
        sTypeBefore = sType;
        b = a + 1;
    }
    // Trim takes the blank after the last item, chop its comma.
    out = Text::Trim(out);
    out.chop(1);
    return out;
}

QStringList clsRefDes::RefDesByRows(const QString& sStrRefDes, bool bSpaceAfterComma) const
{
    if (sStrRefDes.isEmpty())
        return {QString()};
    // The delimiter must be the text bRange looks for below, or ranges would be laid out as single
    // designators.
    QStringList pieces = SingleToGroup(sStrRefDes, QStringLiteral("...")).split(u',');
    for (QString& piece : pieces)
        piece = Text::Trim(piece);
    const QString sSeparator = bSpaceAfterComma ? QStringLiteral(" ") : QString();

    QStringList rows{QString()};
    // True while the last row holds one single designator and can take a second. C1, C2, R1...R4,
    // R7 gives the rows "C1, C2,", "R1...R4," and "R7".
    bool bOpen = false;
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        if (pieces[k].isEmpty())
            continue;
        const bool bLast = k == pieces.size() - 1;
        const QString text = bLast ? pieces[k] : pieces[k] + u',';
        const bool bRange = pieces[k].contains(QStringLiteral("..."));
        if (!bOpen) {
            rows.last() = text;
            if (bRange) {
                if (!bLast)
                    rows.append(QString());
            } else {
                bOpen = true;
            }
            continue;
        }
        // A range does not join the single designator before it but takes a row of its own.
        if (bRange)
            rows.append(text);
        else
            rows.last() += sSeparator + text;
        bOpen = false;
        if (!bLast)
            rows.append(QString());
    }
    // A row opened for a next piece stays empty when only empty pieces follow; a sole row is kept,
    // so the result has at least one.
    if (rows.size() > 1 && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}
