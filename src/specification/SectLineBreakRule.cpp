/*
 * Decides what a released key may do to a fixed name. It compares the box's text with the stored
 * one, restores the stored one when the words changed, and otherwise returns the new layout with a
 * matching caret.
 */
#include "specification/SectLineBreakRule.h"

#include <algorithm>

#include "app/TextHelpers.h"

namespace {

const QString kLayoutCrLf = QStringLiteral("\r\n");

QString LayoutWords(QString sText)
{
    return sText.remove(u'\r').remove(u'\n').remove(u' ');
}

} // namespace

namespace SectLayout {

std::optional<KeyUpResult> RecordKeyUp(const QString& sText, qsizetype nCaret, int keyCode, const QString& sInitial)
{
    if ((keyCode >= 33 && keyCode <= 40) || sInitial.isEmpty() || sText == sInitial)
        return std::nullopt;
    const auto back = [&sInitial](qsizetype nAt) {
        return KeyUpResult{sInitial, std::clamp<qsizetype>(nAt, 0, sInitial.size()), false};
    };
    qsizetype p = nCaret;
    if (keyCode == 8) {
        p = nCaret + 1;
    } else if (keyCode == 13) {
        // A break with no blank beside it split a word.
        if (!sText.contains(kLayoutCrLf + u' ') && !sText.contains(u' ' + kLayoutCrLf))
            return back(nCaret - 2);
    } else if (keyCode != 46) {
        return back(nCaret);
    }
    if (LayoutWords(sText) != LayoutWords(sInitial))
        return back(p);
    QString sNew;
    if (keyCode == 8) {
        // Backspace took away a blank or a break, and a blank goes back in to keep the words
        // apart: "AB CD" with caret 3 became "ABCD" with caret 2, and this gives "AB CD" with p =
        // 3.
        sNew = sText.left(p - 1) + u' ' + sText.mid(p - 1);
    } else if (keyCode == 46) {
        sNew = sText.left(p) + u' ' + sText.mid(p);
    } else {
        sNew = sText;
        sNew.replace(kLayoutCrLf + u' ', kLayoutCrLf);
        if (sNew.contains(u' ' + kLayoutCrLf)) {
            sNew.replace(u' ' + kLayoutCrLf, kLayoutCrLf);
            // The removed blank stood before the caret: "AB ", CR LF, "CD" with caret 5 loses the
            // blank, and the caret belongs at 4.
            p = nCaret - 1;
        }
    }
    sNew = Commun::LineBreaksTidy(sNew, kLayoutCrLf);
    return KeyUpResult{sNew, std::clamp<qsizetype>(p, 0, sNew.size()), true};
}

} // namespace SectLayout
