/*
 * Normalises the lines of the records in arrOccu, starting at index 1 and skipping empty entries.
 * RecordProcessing settles type prefix, section and exclusion in that order, using the text
 * helpers above it. VirtualZagotRemarks separately renews the blank remark of virtual components.
 * Both edit LineNew in place.
 */
#include "specification/SpecRecordProcessing.h"

#include "app/Oboz.h"
#include "specification/OccuArray.h"
#include "specification/SpecBlankList.h"

namespace Spec {

namespace {

const QString kSbor = QStringLiteral("СБ ");
const QString kDeta = QStringLiteral("ДЕ ");

// Recognition on: the prefix dropped at the line's start or behind a
// leading character, which stays when it is the exclusion mark.
QString DropPrefix(const QString& s, const QString& sPrefix)
{
    if (s.startsWith(sPrefix)) {
        // At least two characters must remain behind the prefix: "СБ AB" becomes "AB", but "СБ A"
        // stays whole.
        if (s.size() > 4)
            return s.mid(3);
    } else if (QStringView(s).mid(1).startsWith(sPrefix) && s.size() > 5) {
        // "—СБ AB" becomes "—AB", whereas another leading character goes together with the prefix.
        return s.at(0) == kExcludeMark ? s.left(1) + s.mid(4) : s.mid(4);
    }
    return s;
}

// Length of the leading exclusion marks with the blanks between and after them.
qsizetype MarksLength(const QString& s)
{
    if (!s.startsWith(kExcludeMark))
        return 0;
    qsizetype n = 0;
    while (n < s.size() && (s.at(n) == kExcludeMark || s.at(n) == u' '))
        ++n;
    return n;
}

} // namespace

QString IncludeExclude(const QString& sNaim, bool bInclude)
{
    QString s = sNaim;
    if (!bInclude)
        return s.startsWith(kExcludeMark) ? s : kExcludeMark + s;
    while (s.startsWith(kExcludeMark)) {
        qsizetype n = 1;
        while (n < s.size() && s.at(n) == u' ')
            ++n;
        s.remove(0, n);
    }
    return s;
}

QString LineTypePrefix(const QString& sLine, const QString& sSect, bool bObozRecognition)
{
    // "СБ " is tried first, so "СБ ДЕ Вал" loses both prefixes but "ДЕ СБ Вал" only its first.
    if (bObozRecognition)
        return DropPrefix(DropPrefix(sLine, kSbor), kDeta);
    const QString* sPrefix = sSect == u"2" ? &kSbor : sSect == u"3" ? &kDeta : nullptr;
    if (!sPrefix)
        return sLine;
    const qsizetype nMarks = MarksLength(sLine);
    if (QStringView(sLine).mid(nMarks).startsWith(*sPrefix))
        return sLine;
    // In section "3" the line "— Вал" has a marks length of 2 and becomes "— ДЕ Вал".
    return sLine.left(nMarks) + *sPrefix + sLine.mid(nMarks);
}

void RecordProcessing(const std::function<QString(const QString&)>& sectOf, bool bObozRecognition)
{
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        if (!arrOccu[i])
            continue;
        clsOccu& occu = *arrOccu[i];
        // Uses the section the record had on loading. It must run before sectOf, which gets the
        // line with its prefix already settled.
        occu.LineNew = LineTypePrefix(occu.LineNew, occu.Sect(), bObozRecognition);
        occu.set_Sect(sectOf(occu.LineNew));
        // A line that already bears the mark ends here too, so its blank is not touched.
        if (occu.Sect() != u"9" || occu.LineNew.startsWith(kExcludeMark))
            continue;
        occu.LineNew = IncludeExclude(occu.LineNew, false);
        const qsizetype z = occu.ZagotID;
        // The blank may lie before or after record i. IncludeExclude leaves a marked line alone,
        // so no second mark appears if the loop reaches the blank later.
        if (occu.ThisFinished && z > 0 && z < arrOccu.size() && arrOccu[z])
            arrOccu[z]->LineNew = IncludeExclude(arrOccu[z]->LineNew, false);
    }
}

// The parser only supplies the parts to look for; the edit is made in the original line, so code,
// note and qualifier keep their place and form.
void VirtualZagotRemarks()
{
    for (qsizetype j = 1; j < arrOccu.size(); ++j) {
        if (!arrOccu[j] || !arrOccu[j]->ThisVirtComp)
            continue;
        QString sList;
        const QString t = ZagotDlyaText(j, sList);
        QString& sLine = arrOccu[j]->LineNew;
        QString sBraces, sPrim, sZagot, sColon;
        const QString sNaim = Commun::SpecNameParse(sLine, sBraces, sPrim, sZagot, sColon);
        if (!sZagot.isEmpty()) {
            qsizetype p = sLine.indexOf(sZagot);
            // A remark that does not occur literally in the line cannot be replaced, and the line
            // stays as it is.
            if (p < 0)
                continue;
            qsizetype n = sZagot.size();
            // A remark dropped takes the blank in front of it along.
            if (t.isEmpty() && p > 0 && sLine.at(p - 1) == u' ') {
                --p;
                ++n;
            }
            sLine.replace(p, n, t);
        } else if (!t.isEmpty() && !sNaim.isEmpty()) {
            const qsizetype p = sLine.indexOf(sNaim);
            // The remark goes directly behind the name, ahead of a code or note: "Лист {12}"
            // becomes "Лист (Заготовка для X) {12}".
            if (p >= 0)
                sLine.insert(p + sNaim.size(), u' ' + t);
        }
    }
}

} // namespace Spec
