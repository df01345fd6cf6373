#include "app/DirSearch.h"
#include "app/Numbers.h"
#include "app/VbText.h"
#include "cad/clsTovrin.h"

namespace {

const QString kDrawingCode = QStringLiteral(" СБ");

// The name of the names listed that begins with the pattern and has the
// highest number after it; of equal numbers the first.
QString LatestOf(const QStringList& names, const QString& sPattern)
{
    QString best;
    int nBest = -1;
    for (const QString& name : names) {
        if (!name.startsWith(sPattern, Qt::CaseInsensitive))
            continue;
        const int n = clsTovrin::PatternSuffixNumber(name, sPattern).toInt();
        if (n > nBest) {
            best = name;
            nBest = n;
        }
    }
    return best;
}

QStringList DrawingsIn(const QString& sFolder)
{
    return DirSearch::Find(sFolder, QStringLiteral("*.SLDDRW"), DirSearch::Files);
}

} // namespace

QString clsTovrin::SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                            QString& sObozIspSB)
{
    const QString sFolder = ffnAsse.left(ffnAsse.lastIndexOf(u'/') + 1);
    sObozIspSB.clear();
    const QStringList names = DrawingsIn(sFolder);
    QString sName;
    if (vb::Like(sVar, QStringLiteral("##.##"))) {
        sObozIspSB = sBase + u'-' + sVar + kDrawingCode;
        sName = LatestOf(names, sObozIspSB);
    } else {
        qint32 n = 0;
        if (!Numbers::TextToLong(sVar, &n))
            n = 0;
        for (qint32 k = n; k >= 0 && sName.isEmpty(); --k) {
            sObozIspSB = k > 0 ? sBase + u'-' + QString::number(k).rightJustified(sVar.size(), u'0') + kDrawingCode
                               : sBase + kDrawingCode;
            sName = LatestOf(names, sObozIspSB);
        }
    }
    return sName.isEmpty() ? QString() : sFolder + sName;
}

QString clsTovrin::LatestDrawingByPattern(const QString& sFolder, const QString& sPattern)
{
    return LatestOf(DrawingsIn(sFolder), sPattern);
}

QString clsTovrin::PatternSuffixNumber(const QString& sFileName, const QString& sPattern)
{
    if (!sFileName.startsWith(sPattern))
        return QStringLiteral("0");
    const QString sRest = sFileName.mid(sPattern.size());
    for (const char16_t* form : {u"(#)*", u"(##)*", u"(###)*"})
        if (vb::Like(sRest, QString::fromUtf16(form)))
            return sRest.mid(1, sRest.indexOf(u')') - 1);
    return QStringLiteral("0");
}
