/*
 * Builds the window caption in three StrCon runs, each into a fresh buffer of 512 blanks whose
 * unused rest is trimmed off; the trimmed result opens the next run.
 */
#include "specification/SpecCaption.h"

#include "app/Commun.h"
#include "app/clsFunc.h"

QString SpecCaption(const QString& sProj, const QString& sOboz, const QString& sNaim)
{
    const clsFunc func;
    QString sRun(512, u' ');
    func.StrCon(sRun, Commun::ProgramTitleVersion(), QStringLiteral(" "), QStringLiteral("Спецификация"));
    QString sCaption = sRun.trimmed();
    sRun = QString(512, u' ');
    func.StrCon(sRun, sCaption, QStringLiteral("   ["), QStringLiteral("Проект"), QStringLiteral(" — "), sProj,
                QStringLiteral("]"));
    sCaption = sRun.trimmed();
    sRun = QString(512, u' ');
    const QString sClose = QStringLiteral("]");
    // An empty piece cuts a run short, so passing an empty name would lose the closing bracket;
    // this call leaves it out.
    if (sNaim.isEmpty())
        func.StrCon(sRun, sCaption, QStringLiteral(" ["), QStringLiteral("Спецификация"), QStringLiteral(" — "), sOboz,
                    sClose);
    else
        func.StrCon(sRun, sCaption, QStringLiteral(" ["), QStringLiteral("Спецификация"), QStringLiteral(" — "), sOboz,
                    QStringLiteral(" "), sNaim, sClose);
    return sRun.trimmed();
}
