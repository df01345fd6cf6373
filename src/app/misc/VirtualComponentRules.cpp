/*
 * Turns a virtual component's quantity into its caption, its stored text and its name, reads a
 * stored quantity back, and marks search hits. ShownQty and StoredQtyText share QtyNumber and
 * PiecesOrNumber, so both round pieces alike. Nothing is kept between calls.
 */
#include "app/misc/VirtualComponentRules.h"

#include "app/Numbers.h"
#include "app/VbText.h"

namespace VirtRules {

namespace {

// Every "[" has a "]" somewhere after it.
bool BracketsClosed(const QString& s)
{
    qsizetype from = 0;
    while ((from = s.indexOf(u'[', from)) >= 0) {
        if (s.indexOf(u']', from + 1) < 0)
            return false;
        // Steps past this bracket only, so two "[" may share one "]": "[[a]" passes, "a]b[" does
        // not.
        ++from;
    }
    return true;
}

double PiecesOrNumber(double dNumber, bool bPieces)
{
    // Adding 0.0 turns a negative zero into plain 0, so no minus sign reaches the text.
    return bPieces ? Numbers::RoundHalfEven(dNumber) + 0.0 : dNumber;
}

} // namespace

double QtyNumber(const QString& sQty)
{
    return Numbers::LeadingNumber(QString(sQty).replace(u',', u'.'));
}

QtyShown ShownQty(const QString& sQty, const QString& sUnit, bool bPieces)
{
    const QString sText = Text::Trim(sQty).isEmpty() ? QStringLiteral("1") : sQty;
    const double dNumber = QtyNumber(sText);
    QtyShown shown;
    shown.bNormalColour = dNumber > 0;
    const double dShown = PiecesOrNumber(dNumber, bPieces);
    // The colour follows the number before rounding, the caption the number after it: 0.4 in
    // pieces keeps the normal colour but shows "[?]".
    shown.sCaption = dShown > 0 ? u'[' + Numbers::NumberText(dShown) + sUnit + u']' : QStringLiteral("[?]");
    return shown;
}

QString StoredQtyText(const QString& sQty, const QString& sUnit, bool bPieces)
{
    const double dNumber = PiecesOrNumber(QtyNumber(sQty), bPieces);
    const QString sNumber = Numbers::NumberText(dNumber).replace(u',', u'.');
    // Trimming drops the blank left at the end when there is no unit.
    return Text::Trim(sNumber + u' ' + (bPieces ? QString() : sUnit));
}

QString InsertName(const QString& sRecord, const QString& sQtyCaption, bool bQtyToName, bool bNameAsInBOM,
                   const QString& sNameField)
{
    if (bQtyToName)
        return sRecord + u' ' + sQtyCaption;
    return bNameAsInBOM ? sRecord : sNameField;
}

StoredQty ReadStoredQty(const QString& sStored, const QStringList& units)
{
    const QString sText = Text::Trim(sStored).isEmpty() ? QStringLiteral("1") : sStored;
    qsizetype i = 0;
    // Scans blanks, a sign, digits and one point with its decimals; the rest is the unit. "12,5 м"
    // stops at the comma, so the number is 12 and ",5 м" is looked up as the unit.
    while (i < sText.size() && sText[i] == u' ')
        ++i;
    const qsizetype nStart = i;
    if (i < sText.size() && (sText[i] == u'+' || sText[i] == u'-'))
        ++i;
    while (i < sText.size() && sText[i].isDigit())
        ++i;
    if (i < sText.size() && sText[i] == u'.') {
        ++i;
        while (i < sText.size() && sText[i].isDigit())
            ++i;
    }
    StoredQty stored;
    stored.sNumber = Numbers::NumberText(sText.mid(nStart, i - nStart).toDouble() + 0.0);
    // indexOf gives -1 for an unknown unit, which max lifts to entry 0.
    stored.nUnit = std::max<int>(0, int(units.indexOf(Text::Trim(sText.mid(i)))));
    return stored;
}

SearchMarks MarkMatches(const QStringList& texts, const QString& sSearch)
{
    SearchMarks marks;
    marks.bold.assign(size_t(texts.size()), false);
    if (sSearch.isEmpty())
        return marks;
    const QString sUpper = sSearch.toUpper();
    const bool bPattern = BracketsClosed(sUpper);
    // The outer asterisks let the pattern match anywhere in the text, as contains does for plain
    // text.
    const QString sPattern = u'*' + sUpper + u'*';
    for (qsizetype n = 0; n < texts.size(); ++n) {
        const QString sText = texts[n].toUpper();
        if (bPattern ? Text::Like(sText, sPattern) : sText.contains(sUpper)) {
            marks.bold[size_t(n)] = true;
            if (marks.nCount++ == 0)
                marks.nFirst = int(n);
        }
    }
    return marks;
}

} // namespace VirtRules
