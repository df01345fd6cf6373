/*
 * Finds the assembly drawing for an execution in the assembly's own folder. The designation is
 * built from the base and the execution number, and the folder's drawing names are searched for
 * those starting with it. Among several matches the highest number in brackets wins. A plain
 * number with no drawing falls back to lower ones.
 */
#include "app/DirSearch.h"
#include "app/Numbers.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

namespace {

const QString kDrawingCode = QStringLiteral(" СБ");

} // namespace

QString clsTovrin::SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                            QString& sObozIspSB)
{
    const QString sFolder = FolderOfPath(ffnAsse);
    sObozIspSB.clear();
    const QStringList names = DirSearch::Find(sFolder, QStringLiteral("*.SLDDRW"), DirSearch::Files);
    QString sName;
    if (Text::Like(sVar, QStringLiteral("##.##"))) {
        sObozIspSB = sBase + u'-' + sVar + kDrawingCode;
        sName = LatestDrawingByPattern(names, sObozIspSB);
    } else {
        qint32 n = 0;
        if (!Numbers::TextToLong(sVar, &n))
            n = 0;
        // For "03" this tries "-03", "-02", "-01" and last the bare base, padding to the width of
        // sVar. sObozIspSB keeps the last designation tried, even when nothing is found.
        for (qint32 k = n; k >= 0 && sName.isEmpty(); --k) {
            sObozIspSB = k > 0 ? sBase + u'-' + QString::number(k).rightJustified(sVar.size(), u'0') + kDrawingCode
                               : sBase + kDrawingCode;
            sName = LatestDrawingByPattern(names, sObozIspSB);
        }
    }
    return sName.isEmpty() ? QString() : sFolder + sName;
}

QString clsTovrin::LatestDrawingByPattern(const QStringList& arrNames, const QString& sPattern)
{
    QString best;
    int nBest = -1;
    for (const QString& name : arrNames) {
        if (!name.startsWith(sPattern, Qt::CaseInsensitive))
            continue;
        const int n = PatternSuffixNumber(name, sPattern).toInt();
        // Starting from -1 lets a name without a number, counted as 0, be chosen; on a tie the
        // earlier name stays.
        if (n > nBest) {
            best = name;
            nBest = n;
        }
    }
    return best;
}

QString clsTovrin::PatternSuffixNumber(const QString& sFileName, const QString& sPattern)
{
    if (!sFileName.startsWith(sPattern))
        return QStringLiteral("0");
    const QString sRest = sFileName.mid(sPattern.size());
    // One to three digits count: "(12).SLDDRW" gives "12", while "(1234).SLDDRW" gives "0".
    for (const char16_t* form : {u"(#)*", u"(##)*", u"(###)*"})
        if (Text::Like(sRest, QString::fromUtf16(form)))
            return sRest.mid(1, sRest.indexOf(u')') - 1);
    return QStringLiteral("0");
}
