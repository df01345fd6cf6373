/*
 * Fills a component's designation and name from its property texts or its file name, as
 * cfgObozNaimFrom selects. A setting that matches no branch leaves both texts as the caller passed
 * them, so they should hold usable values beforehand.
 */
#include "app/StartTovrinOboz.h"

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"

namespace StartTovrin {

void ObozNaimByMode(QString& sOboz, QString& sNaim, const QString& ffn, const QString& sCompOboz,
                    const QString& sCompNaim)
{
    if (cfgObozNaimFrom == QLatin1String("0")) {
        const qsizetype n = sCompOboz.indexOf(u' ');
        if (n >= 0) {
            sOboz = sCompOboz.left(n);
            // The rest still begins with the blank it was split at: "AB.01 Cover" gives "AB.01"
            // and " Cover" before trimming.
            sNaim = Text::Trim(sCompOboz.mid(n));
        } else {
            sOboz = sCompOboz;
            sNaim.clear();
        }
    } else if (cfgObozNaimFrom == QLatin1String("1")) {
        sOboz = sCompOboz;
        sNaim = sCompNaim;
    } else if (cfgObozNaimFrom == QLatin1String("3")) {
        // A name without a point is taken whole.
        const QString sName = Commun::FileBaseName(ffn);
        const qsizetype n = sName.indexOf(u' ');
        // Unlike mode "0", a blank at the very start does not split: the whole file name becomes
        // the designation.
        if (n >= 1) {
            sOboz = sName.left(n);
            sNaim = Text::Trim(sName.mid(n));
        } else {
            sOboz = Text::Trim(sName);
            sNaim.clear();
        }
    }
}

void FirstExecutionObozNaim(const Table2D& arrVar, QString& sOboz, QString& sNaim)
{
    // With no rows Value yields empty texts, so nothing here reads outside the table.
    ObozNaimByMode(sOboz, sNaim, arrVar.Value(VarAssePath, 0), arrVar.Value(VarPartNumber, 0),
                   arrVar.Value(VarDescription, 0));
    Commun::QuotesNormalize(sOboz, sNaim);
}

} // namespace StartTovrin
