/*
 * Splits a CAD file name into base designation and execution. Both splitters preset sVar to "00"
 * and pass the leading part of the name to CutExecution, which overwrites sVar only when
 * Commun::ObozIspDash finds a suffix.
 */
#include "cad/ModelFileOboz.h"

#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"

namespace CommonMCAD {

namespace {

// The candidate cut before the dash of its execution suffix; sVar the
// execution behind it. The candidate itself when it ends in none.
QString CutExecution(const QString& sCandidate, QString& sVar)
{
    // The position counts from 1, with 0 for none: in "АБВГ.001-02" a dash at 9 leaves the first 8
    // characters and gives sVar "02".
    const qsizetype d = Commun::ObozIspDash(sCandidate);
    if (d == 0)
        return sCandidate;
    sVar = Text::Trim(Text::Mid(sCandidate, d + 1));
    return Text::Left(sCandidate, d - 1);
}

QString BeforeLastDot(const QString& s)
{
    const qsizetype dot = s.lastIndexOf(u'.');
    return dot < 0 ? s : s.left(dot);
}

} // namespace

bool IsVirtualCompName(const QString& sName)
{
    return sName.contains(kVirtualCompMarker, Qt::CaseInsensitive);
}

QString ObozSplitMCAD(const QString& sPath, QString& sVar)
{
    if (sPath.isEmpty())
        return QString();
    sVar = QStringLiteral("00");
    const QString sName = Commun::FileNameOfPath(sPath);
    const qsizetype nBlank = sName.indexOf(u' ');
    // With a blank inside the name the extension needs no cut, as it lies behind the blank.
    return CutExecution(nBlank > 0 ? sName.left(nBlank) : BeforeLastDot(sName), sVar);
}

QString ObozIspFromModelName(const QString& sFileName, QString& sVar)
{
    if (sFileName.isEmpty() || IsVirtualCompName(sFileName))
        return QString();
    sVar = QStringLiteral("00");
    // Cut before the blank is sought, so the name must carry its extension: "АБВГ.001 Вал" would
    // shrink to "АБВГ".
    const QString sName = BeforeLastDot(sFileName);
    const qsizetype nBlank = sName.indexOf(u' ');
    return Text::Trim(CutExecution(nBlank < 0 ? sName : sName.left(nBlank), sVar));
}

QString ModelTitleBase(const QString& sTitle)
{
    for (const QLatin1String extension : {QLatin1String(".SLDPRT"), QLatin1String(".SLDASM")})
        if (sTitle.endsWith(extension, Qt::CaseInsensitive))
            return sTitle.chopped(extension.size());
    return sTitle;
}

} // namespace CommonMCAD
