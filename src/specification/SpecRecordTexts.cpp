/*
 * Derives a record's section from its line, with a small test for blank texts beside it. The
 * designation or type prefix is tried first; only when it does not give "2" or "3" is the parsed
 * name looked up in the lists. "9" is the answer when nothing fits.
 */
#include "specification/SpecRecordTexts.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "database/clsHalvin.h"
#include "specification/SpecSections.h"

namespace Spec {

namespace {

const clsFunc& LocalFunc()
{
    static const clsFunc func;
    return func;
}

bool InList(const Table2D& list, const QString& sName)
{
    return LocalFunc().FindTwoDimArray(list, sName, clsHalvin::ItemNaim) >= 0;
}

} // namespace

QString SectByNaim(const QString& sNaim, const Table2D& arrMate, const Table2D& arrPrch)
{
    if (sNaim.isEmpty())
        return QStringLiteral("9");
    QString s = sNaim;
    while (s.startsWith(u'—'))
        s.remove(0, 1);

    if (cfgObozRecognition) {
        // Searching from position 2 keeps a leading blank from ending the designation at once.
        const qsizetype nBlank = Text::InStr(s, QStringLiteral(" "), 2);
        if (nBlank > 0) {
            const QString sSect = SectByOboz(Text::Left(s, std::min<qsizetype>(nBlank - 1, 512)));
            // Only the first character is returned; any other section from SectByOboz is ignored
            // and the lists decide.
            if (sSect.startsWith(u'2') || sSect.startsWith(u'3'))
                return sSect.left(1);
        }
    } else if (s.contains(QStringLiteral("СБ "))) {
        return QStringLiteral("2");
    } else if (s.contains(QStringLiteral("ДЕ "))) {
        return QStringLiteral("3");
    }

    QString sBraces, sPrim, sZagot, sColon;
    const QString sName = Commun::SpecNameParse(s, sBraces, sPrim, sZagot, sColon);
    // The order sets the priority: a name in both arrMate and arrPrch gets "6", and a standard
    // product gets "4" before arrPrch is asked.
    if (InList(arrMate, sName))
        return QStringLiteral("6");
    QString sStan;
    if (LocalFunc().StandardProduct(sName, arrStandards, sStan))
        return QStringLiteral("4");
    if (InList(arrPrch, sName))
        return QStringLiteral("5");
    return QStringLiteral("9");
}

// Only CR LF pairs and blanks are ignored; a tab or a lone LF counts as text.
bool IsBlankText(const QString& text)
{
    QString s = text;
    s.remove(QStringLiteral("\r\n"));
    s.remove(u' ');
    return s.isEmpty();
}

} // namespace Spec
