/*
 * Computes texts, filters and limits for the sections window from the arguments alone, with a
 * constant rule table as the one thing shared. GroupFilter turns a tree key into a prefix that
 * InGroup tests against group codes, and DokuKey walks the same table. NoteBoxText and
 * NotesFromBox carry the notes to the box and back.
 */
#include "specification/SectWindowTexts.h"

#include <algorithm>

#include "app/CrLf.h"
#include "app/VbText.h"
#include "specification/SpecLists.h"

namespace SectTexts {

namespace {

const QString kSectNoteSingular = QStringLiteral("П р и м е ч а н и е — ");
const QString kSectNotePlural = QStringLiteral("П р и м е ч а н и я.");

struct SectGroupRule {
    const char16_t* sWord;
    const char16_t* sFilter;
};

// Tried in this order; the first word the key holds decides.
const SectGroupRule kSectGroupRules[] = {
    {u"Чертежи", u"1"},          {u"Схемы", u"2"},
    {u"Электрические", u"2,0"},  {u"Гидравлические", u"2,1"},
    {u"Пневматические", u"2,2"}, {u"Газовые", u"2,3"},
    {u"Кинематические", u"2,4"}, {u"Вакуумные", u"2,5"},
    {u"Оптические", u"2,6"},     {u"Энергетические", u"2,7"},
    {u"Деления", u"2,8"},        {u"Комбинированные", u"2,9"},
    {u"Тексты", u"3"},           {u"Производство", u"3,0"},
    {u"Эксплуатация", u"3,1"},   {u"Ремонт", u"3,2"},
};

} // namespace

QString GroupFilter(const QString& sKey)
{
    if (sKey == QStringLiteral("Документация"))
        return {};
    for (const SectGroupRule& rule : kSectGroupRules)
        if (sKey.contains(QString::fromUtf16(rule.sWord)))
            return QString::fromUtf16(rule.sFilter);
    return {};
}

// GroupFilter returns "" both for the documents root and for a foreign key; this function tells
// the two apart.
bool DokuKey(const QString& sKey)
{
    if (sKey == QStringLiteral("Документация"))
        return true;
    for (const SectGroupRule& rule : kSectGroupRules)
        if (sKey.contains(QString::fromUtf16(rule.sWord)))
            return true;
    return false;
}

bool InGroup(const QString& sGroup, const QString& sFilter)
{
    // A broad filter takes in its kinds: "2" accepts "2" and "2,0" alike, and an empty filter
    // accepts every code.
    return sGroup.startsWith(sFilter);
}

QString DokuEntryText(const QString& sCode, const QString& sNaim)
{
    return u' ' + sCode + u'\t' + sNaim;
}

QString KomtEntryText(const QString& sOboz, const QString& sNaim)
{
    return sOboz + u' ' + sNaim;
}

bool MatchesFind(const QString& sEntry, const QString& sFind)
{
    if (sFind == kFindPrompt || sFind.isEmpty())
        return true;
    return Text::Like(sEntry, u'*' + sFind + u'*');
}

QString NoteBoxText(const QStringList& arrNote)
{
    if (arrNote.isEmpty() || arrNote.first().isEmpty())
        return {};
    QStringList lines = arrNote;
    // The singular heading is cut out of the first line, which stays; the plural one must be the
    // whole line, and that line goes.
    if (lines.first().contains(kSectNoteSingular))
        lines.first().remove(kSectNoteSingular);
    else if (lines.first() == kSectNotePlural)
        lines.removeFirst();
    return lines.join(kCrLf);
}

QStringList NotesFromBox(const QString& sText)
{
    if (sText.isEmpty())
        return SpecLists::EmptyNote();
    QString sLines = sText;
    sLines.replace(kCrLf, QStringLiteral("\n"));
    // Empty parts are kept, so a line break at the end of the text yields a last empty note.
    return sLines.split(u'\n');
}

QString DocObozLine(const Table2D& arrDoku, qsizetype i)
{
    using namespace SpecLists;
    if (i < 0 || i >= arrDoku.RowCount())
        return {};
    QString sBase = arrDoku(DokuBase, i);
    const QString& sIsp = arrDoku(DokuBaseIsp, i);
    if (!sIsp.isEmpty() && sIsp != QLatin1String("00"))
        sBase += u'-' + sIsp;
    return sBase + u' ' + arrDoku(DokuCode, i) + u' ' + arrDoku(DokuNaim, i);
}

QString SelCountText(int nTicked, int nCount)
{
    if (nCount == 0)
        return QStringLiteral("0 / 0");
    return QString::number(nTicked) + QStringLiteral(" / ") + QString::number(nCount);
}

double SplitterTop(double top, double varTreeTop, double sectTreeBottom, double barHeight)
{
    // The lower limit is applied last and wins when the two cross. With varTreeTop 200,
    // sectTreeBottom 1000 and barHeight 50, top 100 gives 250 and top 950 gives 900.
    return std::min(std::max(top, varTreeTop + barHeight), sectTreeBottom - 2 * barHeight);
}

} // namespace SectTexts
