/*
 * Builds the entries of the tolerance lists and turns a chosen entry back into plain text. The
 * text functions strip the marks that the list builders add, so the wording of the entries and the
 * stripping must change together.
 */
#include "app/misc/MiscTolerances.h"

namespace MiscRules {

namespace {

const QString kTolNone = QStringLiteral("Нет");
constexpr int kTolGrades = 18;

} // namespace

QStringList TolPlusMinusEntries()
{
    QStringList entries{kTolNone};
    for (const char* value :
         {"0,05", "0,1", "0,15", "0,2", "0,25", "0,3", "0,35", "0,4", "0,45", "0,5", "0,8", "1", "1,5", "2"})
        entries << QStringLiteral("± ") + QString::fromLatin1(value);
    return entries;
}

QStringList TolSimmetricEntries()
{
    QStringList entries{kTolNone};
    for (int n = 1; n <= kTolGrades; ++n)
        entries << QStringLiteral("± IT%1 /2").arg(n);
    return entries;
}

QStringList TolFitEntries(QChar letter)
{
    QStringList entries{kTolNone};
    for (int n = 1; n <= kTolGrades; ++n)
        entries << letter + QString::number(n);
    return entries;
}

QString TolPlusMinusText(const QString& sEntry)
{
    QString s = sEntry;
    s.remove(u'±');
    s.replace(u',', u'.');
    return s.trimmed();
}

QString TolSimmetricText(const QString& sEntry)
{
    QString s = sEntry;
    s.remove(u'±');
    s.remove(QStringLiteral("/2"));
    // "± IT8 /2" has become " IT8 " here; trimming gives "IT8" and the replacement "JS8". "Нет"
    // holds none of these marks and passes through.
    return s.trimmed().replace(QStringLiteral("IT"), QStringLiteral("JS"));
}

} // namespace MiscRules
