#pragma once
#include <QString>
#include <QStringList>

// The codes of the title-block fields that take a default text per
// computer: a field's tag, a column of SETTS and, as "a" + the code in
// proper case, the record's member.
namespace TitleFields {

inline const QString& DefaultKeys()
{
    static const QString sKeys = QStringLiteral(
        "PROJ,PERV,OBOZ,ADDB,JOB7,JOB8,JOB9,DESI,CHEC,TCON,ADDF,NCON,APPR,FAM7,FAM8,FAM9,NAIM,MATE,LITE,FIRM,ATOP,"
        "ALIT,ADOC,ICUS");
    return sKeys;
}

// One of the codes exactly.
inline bool IsDefaultCode(const QString& sCode)
{
    return DefaultKeys().split(u',').contains(sCode);
}

// A tag found anywhere in the key list takes part in the defaults.
inline bool IsDefaultKeyTag(const QString& sTag)
{
    return !sTag.isEmpty() && DefaultKeys().contains(sTag);
}

// "aProj" for PROJ.
inline QString DefaultMember(const QString& sCode)
{
    return u'a' + sCode.left(1) + sCode.mid(1).toLower();
}

} // namespace TitleFields
