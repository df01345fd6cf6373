/*
 * Builds the program's title texts and shows messages under them. The version texts all start from
 * ProgramTitle, and the Msg functions hand MsgBox's answer back unchanged.
 */
#include "app/Commun.h"

namespace Commun {

QString ProgramTitle()
{
    return QStringLiteral("Товрин");
}

QString TitleVersionText(int major, int minor, int revision)
{
    // Only the minor number is padded: 3, 5, 7 gives 3.05.7 after the title.
    return QStringLiteral("%1 %2.%3.%4")
        .arg(ProgramTitle())
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision);
}

QString ProgramTitleVersion()
{
    return TitleVersionText(TOVRIN_VERSION_MAJOR, TOVRIN_VERSION_MINOR, TOVRIN_VERSION_PATCH);
}

QString ProgramTitleMajorMinor()
{
    return QStringLiteral("%1 %2.%3")
        .arg(ProgramTitle())
        .arg(TOVRIN_VERSION_MAJOR)
        .arg(TOVRIN_VERSION_MINOR, 2, 10, QLatin1Char('0'));
}

QString CaptionWithVersion(const QString& sText)
{
    return ProgramTitleVersion() + QStringLiteral("   ") + sText;
}

int MsgWarn(const QString& sPrompt, int nStyle)
{
    // The icon is added arithmetically, so nStyle must not already contain one.
    return MsgBox(sPrompt, nStyle + vbExclamation, ProgramTitleVersion());
}

int MsgWarn2(const QString& sPrompt, int nStyle)
{
    return MsgWarn(sPrompt, nStyle);
}

int MsgPlain(const QString& sPrompt, int nStyle)
{
    return MsgBox(sPrompt, nStyle + vbExclamation, ProgramTitle());
}

} // namespace Commun
