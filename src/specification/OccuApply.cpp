/*
 * Builds a component record's new line from the editor's texts and spreads it over the array of
 * records. NewLine comes first and touches no record; its AppliedLine is then the input for the
 * record itself, for the other records of the component, for records sharing the designation and
 * for the blank. The parts of a line are kept apart in it because the other records need the text
 * and note with their own qualifier, and comparisons need the text without its prefix. Positions
 * from the Text helpers count from 1, with 0 for not found.
 */
#include "specification/OccuApply.h"

#include "app/CrLf.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "specification/SpecBlankList.h"
#include "specification/SpecRecordProcessing.h"
#include "specification/SpecRecordTexts.h"
#include "specification/SpecSections.h"

namespace OccuApply {

namespace {

using Text::InStr;
using Text::InStrRev;
using Text::Left;
using Text::Mid;
using Text::Trim;

// Blanks beside line breaks, empty lines and outer breaks gone, runs of
// blanks made one.
QString LinesTidied(const QString& sText)
{
    // Line breaks are tidied first, then the runs of blanks left in the result are made one.
    return Commun::SpacesCollapse(Commun::LineBreaksTidy(sText, kCrLf));
}

// The part of a line from its last ":" on; "" when it has none.
QString QualifierOf(const QString& sLine)
{
    // A colon in the very first place counts here, unlike in NewLine, which needs some text before
    // it.
    const qsizetype nColon = InStrRev(sLine, QStringLiteral(":"));
    return nColon > 0 ? Mid(sLine, nColon) : QString();
}

QString ZagotPartOf(const QString& sLine)
{
    QString sOboz;
    QString sWithOut;
    return ZagotForOboz(sLine, sOboz, sWithOut);
}

bool SameComponent(const clsOccu& k, const clsOccu& i)
{
    // The first argument decides the kind of comparison: without an instance name it is matched by
    // file, and the other's instance name is not looked at. With one, a record lacking an instance
    // name does not match.
    if (k.InstanceName.isEmpty())
        return k.Filename.compare(i.Filename, Qt::CaseInsensitive) == 0;
    return k.InstanceName.compare(i.InstanceName, Qt::CaseInsensitive) == 0;
}

bool InsideProject(const clsOccu& occu, const QString& sDirPj)
{
    return occu.ThisVirtComp || sDirPj.isEmpty() || Commun::PathIsInFolder(occu.FullFileName, sDirPj);
}

// A virtual blank made from the part of file sFullFileName names sOboz in
// place of sOldOboz.
void BlankListRenamed(clsOccu& blank, const QString& sFullFileName, const QString& sOboz, const QString& sOldOboz)
{
    // Without a first path the blank lists no finished parts, so there is nothing to rename.
    const QStringList finished = blank.FinishedPaths();
    if (finished.isEmpty() || finished.first().isEmpty())
        return;
    for (const QString& sPath : finished) {
        if (sPath.compare(sFullFileName, Qt::CaseInsensitive) != 0)
            continue;
        // NewLine gives a former designation only for section "3", so the list changes only when a
        // detail gets a different designation.
        if (!sOboz.isEmpty() && !sOldOboz.isEmpty() && sOboz != sOldOboz)
            blank.LineNew = Spec::ZagotDlyaUpdate(blank.LineNew, sOboz, sOldOboz);
        // Stops at the first matching path, so a file listed twice is renamed once.
        return;
    }
}

} // namespace

QString ZagotForOboz(const QString& str, QString& sOboz, QString& sWithOut)
{
    // Both outputs are cleared first, so without a part sWithOut is empty too and does not hold
    // str.
    sOboz.clear();
    sWithOut.clear();
    const qsizetype p = InStr(str, Spec::sZagotDlya);
    if (p == 0)
        return QString();
    // The search starts at p, so a ")" earlier in the text is not taken for the end of the part.
    const qsizetype q = InStr(str, QStringLiteral(")"), p);
    if (q == 0)
        return QString();
    const QString sPart = Mid(str, p, q - p + 1);
    // For "Лист (Заготовка для А.01) 2" the part is "(Заготовка для А.01)", sOboz becomes "А.01"
    // and sWithOut "Лист 2".
    sOboz = Trim(QString(sPart.chopped(1)).remove(Spec::sZagotDlya));
    sWithOut = Commun::SpacesCollapse(QString(str).remove(sPart));
    return sPart;
}

AppliedLine NewLine(const EditorTexts& editor, bool bRecognition,
                    const std::function<QString(const QString&)>& sectByNaim)
{
    AppliedLine a;
    a.sNaim = LinesTidied(Trim(editor.sNaimBox));
    const QString sPrim = Trim(editor.sPrimBox);
    if (!Spec::IsBlankText(sPrim))
        a.sPrim = LinesTidied(sPrim);

    if (editor.bSbor || editor.bDeta) {
        const qsizetype nBlank = InStr(a.sNaim, QStringLiteral(" "));
        const qsizetype nBreak = InStr(a.sNaim, kCrLf);
        // The first word ends at the nearer of the blank and the line break; 0 means absent, so it
        // must not win the minimum. A name of one word gives d = 0 and is not split.
        const qsizetype d = nBlank == 0 ? nBreak : nBreak == 0 ? nBlank : std::min(nBlank, nBreak);
        if (d > 0) {
            const QString sFirst = Left(a.sNaim, d - 1);
            // With recognition the first word must itself look like a designation of section "2"
            // or "3", otherwise the name stays whole. Without it the button settles the section
            // and the first word is taken as it is.
            const QString sSect = bRecognition ? Spec::SectByOboz(sFirst) : QString(editor.bSbor ? u'2' : u'3');
            if (sSect == u"2" || sSect == u"3") {
                a.sOboz = sFirst;
                a.sObozSect = sSect;
                // Tidied again: the break after the designation goes.
                a.sNaim = LinesTidied(Trim(Mid(a.sNaim, d)));
            }
        }
    }

    // Works on a copy, so sNaim keeps its lines. The breaks are replaced first, so that "-" at the
    // end of one line and "ОСТ 1" on the next are also rewritten.
    a.sLineName = QString(a.sNaim)
                      .replace(kCrLf, QStringLiteral(" "))
                      .replace(QStringLiteral("- ОСТ 1"), QStringLiteral("-OCT 1"));
    QString sOld = editor.sOldLine;
    if (a.sObozSect == u"3") {
        // The blank must stand at 2 or later, so that an old line beginning with a blank gives no
        // empty designation.
        const qsizetype nBlank = InStr(sOld, QStringLiteral(" "));
        if (nBlank >= 2)
            a.sOldOboz = Left(sOld, nBlank - 1);
    }

    const QString sLineName = a.sOboz.isEmpty() ? a.sLineName : a.sOboz + u' ' + a.sLineName;
    // The section is looked up for the whole line, designation included, and may differ from
    // sObozSect. Without recognition a pressed button overrides it below.
    a.sSect = sectByNaim(sLineName);
    if (!bRecognition) {
        if (editor.bSbor)
            a.sSect = QStringLiteral("2");
        else if (editor.bDeta)
            a.sSect = QStringLiteral("3");
    }

    // The qualifier is cut off before the blank part is sought in the old line: "Лист (Заготовка
    // для А.01):2" gives ":2" and leaves the part in the rest. It is put back at the end of the
    // new line.
    QString sQualifier;
    const qsizetype nColon = InStrRev(sOld, QStringLiteral(":"));
    if (nColon >= 2) {
        sQualifier = Mid(sOld, nColon);
        sOld = Left(sOld, nColon - 1);
    }
    a.sText = sLineName;
    if (editor.bZagot) {
        a.sZagot = ZagotPartOf(sOld);
        if (!a.sZagot.isEmpty())
            a.sText += u' ' + a.sZagot;
    }
    if (!a.sPrim.isEmpty())
        a.sPrimText = QStringLiteral(" [") + QString(a.sPrim).replace(kCrLf, QStringLiteral(" ")) + u']';
    // The qualifier goes last because it is later found again by the last colon; a colon inside
    // the note then does no harm to it.
    a.sLine = a.sText + a.sPrimText + sQualifier;
    // The prefix enters sLine only, so sText stays fit for comparison and for the Part Number.
    // With the detail button, no recognition, the name "АБ.01 Вал" and the note "x", sText is
    // "АБ.01 Вал" and sLine "ДЕ АБ.01 Вал [x]", given an old line without qualifier.
    if (!bRecognition && a.sSect == u"2")
        a.sLine = QStringLiteral("СБ ") + a.sLine;
    else if (!bRecognition && a.sSect == u"3")
        a.sLine = QStringLiteral("ДЕ ") + a.sLine;
    return a;
}

void ApplyToRecord(clsOccu& occu, const AppliedLine& applied, bool bInclude, const QString& sRefDes)
{
    occu.set_Sect(applied.sSect);
    // A substitute also keeps the note apart from its line; an empty note clears the former one.
    if (occu.ThisSubstitute)
        occu.SubstitutePrim = applied.sPrimText;
    occu.LineNew = Spec::IncludeExclude(applied.sLine, bInclude);
    occu.RefDes = sRefDes;
}

void ApplyToOthers(OccuArray& arr, qsizetype i, Scope scope, const AppliedLine& applied, bool bNaimToPartNumber,
                   const QString& sDirPj)
{
    // Record i is used without a test, so the caller must pass an index that holds a record.
    const clsOccu& record = *arr[i];
    if (record.Filename.isEmpty())
        return;
    for (qsizetype k = 1; k < arr.size(); ++k) {
        if (!arr[k] || !arr[k]->IncludedInBOM())
            continue;
        clsOccu& other = *arr[k];
        if (!SameComponent(other, record)) {
            // A virtual blank is a different component from the part it is made of, so it is
            // handled here, before the record is passed over.
            if (other.ThisVirtComp && other.ThisZagot)
                BlankListRenamed(other, record.FullFileName, applied.sOboz, applied.sOldOboz);
            continue;
        }
        if (other.ThisZagot)
            continue;
        // Stands before the test for record i, so that record gets its Part Number here too. The
        // scope does not limit this step: records of other executions are included.
        if (bNaimToPartNumber && InsideProject(other, sDirPj))
            other.ObozNew = applied.sText;
        if (k == i)
            continue;
        // Built from the text and note rather than sLine, so each record keeps its own qualifier
        // and gets neither the prefix nor record i's qualifier.
        const QString sLine = applied.sText + applied.sPrimText + QualifierOf(other.LineNew);
        switch (scope) {
        case Scope::Record:
            // Only records of the same execution that already carry the new text are touched,
            // which in effect brings their note into line; their section is not set.
            if (OccuSpecName(other) == applied.sText && other.VarNumb == record.VarNumb)
                other.LineNew = sLine;
            break;
        case Scope::Assembly:
        case Scope::Executions: {
            const QString sZagot = ZagotPartOf(other.LineNew);
            // The blank part must agree, or a record would gain or lose one through the new text.
            // One assembly compares it exactly and within the same execution, all executions
            // without regard to letter case.
            const bool bMatch = scope == Scope::Assembly ? other.VarNumb == record.VarNumb && sZagot == applied.sZagot
                                                         : sZagot.compare(applied.sZagot, Qt::CaseInsensitive) == 0;
            if (bMatch) {
                other.LineNew = sLine;
                other.set_Sect(applied.sSect);
            }
            break;
        }
        }
    }
}

void DesignationNamed(OccuArray& arr, qsizetype i, const AppliedLine& applied)
{
    if (applied.sOboz.isEmpty())
        return;
    // The blank part is left out of this text, since the rest of each line stays as it is.
    const QString sText = applied.sOboz + u' ' + applied.sLineName;
    for (qsizetype k = 1; k < arr.size(); ++k) {
        if (k == i || !arr[k] || !arr[k]->IncludedInBOM() || arr[k]->Sect() != applied.sSect)
            continue;
        clsOccu& other = *arr[k];
        const QString sOld = OccuSpecName(other);
        const qsizetype p = other.LineNew.indexOf(sOld);
        // The first word must be the designation itself, so a longer one that merely begins with
        // it is not matched. If the record's name is "А.01 Ось" and the applied one "А.01 Вал",
        // the line "А.01 Ось [x]:1" becomes "А.01 Вал [x]:1".
        if (sOld != sText && sOld.section(u' ', 0, 0) == applied.sOboz && p >= 0)
            other.LineNew.replace(p, sOld.size(), sText);
    }
}

void BlankNamesApplied(OccuArray& arr, qsizetype iZagot, const AppliedLine& applied)
{
    if (iZagot < 1 || iZagot >= arr.size() || !arr[iZagot])
        return;
    clsOccu& blank = *arr[iZagot];
    const QString sPart = ZagotPartOf(blank.LineNew);
    // A line without the part is left unchanged; none is added.
    if (sPart.isEmpty())
        return;
    const QString& sFor = applied.sOboz.isEmpty() ? applied.sLineName : applied.sOboz;
    // Only the part is exchanged: with the designation "А.02", "Круг (Заготовка для А.01)" becomes
    // "Круг (Заготовка для А.02)".
    blank.LineNew.replace(sPart, Spec::sZagotDlya + u' ' + sFor + u')');
}

void NaimsToPartsNumbers(OccuArray& arr, qsizetype i, const QString& sDirPj)
{
    const qsizetype nFirst = i < 0 ? 1 : i;
    const qsizetype nLast = i < 0 ? arr.size() - 1 : i;
    // The second condition covers a single i beyond the end of the array. Records excluded from
    // the parts list are renamed as well, unlike in ApplyToOthers.
    for (qsizetype k = nFirst; k <= nLast && k < arr.size(); ++k)
        if (arr[k] && InsideProject(*arr[k], sDirPj))
            arr[k]->ObozNew = OccuSpecName(*arr[k]);
}

} // namespace OccuApply
