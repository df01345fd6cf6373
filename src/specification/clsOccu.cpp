/*
 * Derives a record's section, sort key, name and stored sizes from its fields. IncludedInBOM,
 * QualifierForSort and SpecName work from LineNew as it stands at the call, so changing the line
 * needs no further step. The setters of old values overwrite the current value too, so they must
 * run before a new value is assigned.
 */
#include "specification/clsOccu.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "specification/clsRefDes.h"

using Text::InStrRev;
using Text::Left;
using Text::Mid;
using Text::Trim;

bool clsOccu::IncludedInBOM() const
{
    // An empty line counts as included.
    return !LineNew.startsWith(u'—');
}

QString clsOccu::RefDesChar() const
{
    return oRefDes.Char(RefDes);
}

void clsOccu::set_OccuNumberOld(qint32 v)
{
    m_nOccuNumberOld = v;
    OccuNumber = v;
}

QString clsOccu::Sect() const
{
    // The Dalvo client takes standard and other items only from its library.
    static const std::array<QString, 2> kLibraryFolders = {
        QStringLiteral("W:/РАЗРАБОТКА/_Content Center Files/"),
        QStringLiteral("W:/РАЗРАБОТКА/_LIBR/3D/"),
    };
    // A record without a file path keeps its stored code. The folder is looked for anywhere in the
    // path, whatever its case, with forward slashes.
    if (bClientDalvo && !FullFileName.isEmpty() && (m_sSect == u"4" || m_sSect == u"5")) {
        for (const QString& folder : kLibraryFolders)
            if (FullFileName.contains(folder, Qt::CaseInsensitive))
                return m_sSect;
        return QStringLiteral("9");
    }
    return m_sSect;
}

QString clsOccu::SectName() const
{
    static const std::array<QString, 9> kNames = {
        QStringLiteral("Документация"), QStringLiteral("Комплексы"),           QStringLiteral("Сборочные единицы"),
        QStringLiteral("Детали"),       QStringLiteral("Стандартные изделия"), QStringLiteral("Прочие изделия"),
        QStringLiteral("Материалы"),    QStringLiteral("Комплекты"),           QStringLiteral("Другие"),
    };
    // Goes through Sect() and not the stored code, so an item moved to "9" there has no section
    // name either.
    const QString code = Sect();
    // The length is tested first, so an empty code is not indexed; the range keeps the index below
    // within the nine names.
    if (code.size() != 1 || code[0] < u'0' || code[0] > u'8')
        return QString();
    return kNames[code[0].unicode() - u'0'];
}

void clsOccu::set_PoziOld(const QString& s)
{
    m_sPoziOld = s;
    CompPozi = s;
}

void clsOccu::set_PoziAsPrevOld(const QString& s)
{
    m_sPoziAsPrevOld = s;
    PoziAsPrev = s;
}

void clsOccu::set_SubstitutePathOld(const QString& s)
{
    m_sSubstitutePathOld = s;
    SubstitutePath = s;
}

QString clsOccu::Quantity() const
{
    return m_sQuantity.isEmpty() ? Mass : m_sQuantity;
}

void clsOccu::set_Lenght(const QString& s)
{
    m_sLenght = DimensionWithoutZeros(s);
}

void clsOccu::set_Width(const QString& s)
{
    m_sWidth = DimensionWithoutZeros(s);
}

void clsOccu::set_Height(const QString& s)
{
    m_sHeight = DimensionWithoutZeros(s);
}

QString clsOccu::QualifierForSort() const
{
    constexpr qsizetype kWidth = 10;
    QString key(kWidth, u' ');
    const qsizetype p = InStrRev(LineNew, QStringLiteral(":"));
    // Positions are 1-based and 0 means no colon. Without one, or with nothing after it, the
    // qualifier stays blank.
    if (p > 0 && p < LineNew.size()) {
        const QString q = Mid(LineNew, p + 1);
        // Setting it to the right lets numbers of different length sort as texts. A line ending in
        // ":12" with VarNumb "01" gives "01", six blanks, "12".
        key = q.size() >= kWidth ? q.left(kWidth) : QString(kWidth - q.size(), u' ') + q;
    }
    const qsizetype n = std::min(VarNumb.size(), kWidth);
    // As many characters are replaced as are written, so the key keeps its width; a long VarNumb
    // covers the qualifier.
    key.replace(0, n, VarNumb.left(n));
    return key;
}

const QString& clsOccu::SpecName() const
{
    // A null line parses to a null name, an empty one to an empty name.
    if (!m_bSpecNameKnown || m_sSpecNameLine != LineNew || m_sSpecNameLine.isNull() != LineNew.isNull()) {
        // The parse also returns the other parts of the line, which are dropped here. The caller
        // holds a reference to the cached name, so its text changes when a later call finds
        // another line.
        QString sBraces, sPrim, sZagot, sColon;
        m_sSpecName = Commun::SpecNameParse(LineNew, sBraces, sPrim, sZagot, sColon);
        m_sSpecNameLine = LineNew;
        m_bSpecNameKnown = true;
    }
    return m_sSpecName;
}

QString clsOccu::DimensionWithoutZeros(const QString& v)
{
    if (v.isEmpty())
        return QString();
    QString sNumber = v;
    QString sUnit;
    const qsizetype p = InStrRev(v, QStringLiteral(" "));
    if (p > 1 && p < v.size()) {
        sUnit = Trim(Mid(v, p + 1));
        // Latin unit letters become Cyrillic: "mm" is stored as "мм".
        sUnit.replace(u'm', u'м').replace(u'c', u'с').replace(u'd', u'д');
        sNumber = Left(v, p - 1);
    }
    const auto hasSeparator = [&] { return sNumber.contains(u',') || sNumber.contains(u'.'); };
    // Zeros go only while a separator is left: "10,00" shrinks to "10,0", "10," and "10" and stops
    // there, and "100" is untouched.
    while ((hasSeparator() && sNumber.endsWith(u'0')) || sNumber.endsWith(u'.') || sNumber.endsWith(u','))
        sNumber.chop(1);
    // A text such as ",0" is used up entirely and counts as no size.
    if (sNumber.isEmpty())
        return QString();
    return Trim(sNumber + u' ' + sUnit);
}

const QStringList& clsOccu::OneEmptyPath()
{
    static const QStringList paths{QString()};
    return paths;
}
