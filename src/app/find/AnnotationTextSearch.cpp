/*
 * Finds a text in one annotation and rebuilds the annotation's text with each hit marked or
 * replaced. The positions are all collected before anything is built, so inserted text is never
 * searched again. The status poll shares no state with the search.
 */
#include "app/find/AnnotationTextSearch.h"

#include <QList>

#include "app/Globals.h"
#include "app/Status.h"

namespace CommonMCAD {
namespace {

// Where sFind stands in sText, from the left without overlaps.
QList<qsizetype> Occurrences(const QString& sText, const QString& sFind, Qt::CaseSensitivity compare, bool bWhole)
{
    if (bWhole)
        return sText.compare(sFind, compare) == 0 ? QList<qsizetype>{0} : QList<qsizetype>{};
    QList<qsizetype> at;
    // Stepping by the whole length of sFind keeps hits apart: "aa" in "aaaa" gives 0 and 2, not 1.
    // An empty sFind would never advance, so TextMarkFound turns it away first.
    for (qsizetype i = sText.indexOf(sFind, 0, compare); i >= 0; i = sText.indexOf(sFind, i + sFind.size(), compare))
        at.append(i);
    return at;
}

} // namespace

bool TextMarkFound(QString& sText, bool bReplace, const QString& sFind, const QString& sReplace, int& nFound,
                   int& nReplaced, Qt::CaseSensitivity compare, bool bWhole, bool bMark)
{
    if (sText.isEmpty() || sFind.isEmpty())
        return false;
    const QList<qsizetype> at = Occurrences(sText, sFind, compare, bWhole);
    if (at.isEmpty())
        return false;
    nFound += static_cast<int>(at.size());
    if (!bMark && !bReplace)
        return true;
    QString text;
    qsizetype from = 0;
    for (const qsizetype i : at) {
        text += QStringView(sText).mid(from, i - from);
        if (bMark)
            text += kRedTextOpen + sText.mid(i, sFind.size()) + kRedTextClose;
        else
            text += sReplace;
        // Positions refer to the old sText, which must stay unchanged until the loop ends.
        from = i + sFind.size();
    }
    text += QStringView(sText).mid(from);
    sText = text;
    if (!bMark)
        nReplaced += static_cast<int>(at.size());
    return true;
}

bool StatusTextCancel(StatusSink* oPanel, const QString& sText)
{
    if (oPanel)
        oPanel->SetText(sText);
    return Commun::DoEventsCancel();
}

} // namespace CommonMCAD
