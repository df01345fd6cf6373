/*
 * Gives the records of table A new item numbers and carries them over to the occurrences in
 * arrOccu. ConstantPart numbers the rows without an execution and VariablePart goes on from the
 * same counter and section flags; both enter old and new items in m_map. Occurrences translates
 * through that map, so it has to run last, and CompPozi must still hold the old numbers when it
 * starts. An item without a digit from 1 to 9, such as "-", keeps its text.
 */
#include "specification/SpecRenumberA.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <vector>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/VbText.h"
#include "specification/OccuArray.h"

namespace SpecTableA {

using Text::Trim;

namespace {

// An item that takes a number: it holds a digit from 1 to 9.
bool IsNumbered(const QString& sItem)
{
    return Text::Like(sItem, QStringLiteral("*[1-9]*"));
}

qint32 StepOf(int nSect)
{
    // Section 2 is at index 0 and section 6 at index 4. Another section would read outside the
    // array; NextItemOfSect turns those away before it calls.
    const qint32 steps[] = {cfgItemsStep1, cfgItemsStep2, cfgItemsStep3, cfgItemsStep4, cfgItemsStep5};
    return steps[nSect - 2];
}

qint32 ReserveOf(int nSect)
{
    const qint32 reserves[] = {cfgItemsReserve0, cfgItemsReserve1, cfgItemsReserve2, cfgItemsReserve3,
                               cfgItemsReserve4};
    return reserves[nSect - 2];
}

// An old item of table B, the new one, and the record (designation and
// name) it was given to.
struct Entry {
    QString sOld;
    QString sNew;
    QString sKey;
};

QString KeyOf(const SpecTable& t, qsizetype r)
{
    return t(r, SpecCol::Oboz) + t(r, SpecCol::Naim);
}

// The records end at the first row without a name (the notes or the end).
bool IsRecordRow(const SpecTable& t, qsizetype r)
{
    return !t(r, SpecCol::Naim).isEmpty();
}

class Renumbering {
public:
    explicit Renumbering(SpecTable& t) : m_t(t) {}

    void ConstantPart();
    void VariablePart();
    // The failure's description, or an empty text.
    QString Occurrences(bool& bSubstitute) const;

private:
    SpecTable& m_t;
    // Begins with one empty entry, which the first constant row fills instead of adding its own.
    std::vector<Entry> m_map{Entry()};
    qint64 m_nCounter = cfgFirstItem;
    // Indexed by section number less one, so sections 2 to 6 use 1 to 5.
    std::array<bool, 6> m_bSect{};
    // The last number given in the constant part; Occurrences uses it as the border between
    // constant and variable items.
    QString m_sLastConst;
};

void Renumbering::ConstantPart()
{
    for (qsizetype r = 0; IsRecordRow(m_t, r); ++r) {
        const QString sItem = Trim(m_t(r, SpecCol::Pozi));
        if (!m_t(r, SpecCol::IspI).isEmpty() || sItem.isEmpty())
            continue;
        const QString sNew = IsNumbered(sItem) ? NextItemOfSect(m_t(r, SpecCol::SectI), m_nCounter, m_bSect) : sItem;
        // An entry that got no new item is taken again.
        if (!m_map.back().sNew.isEmpty())
            m_map.emplace_back();
        // The old item is stored untrimmed because VariablePart looks it up by the exact cell
        // text; Occurrences trims it for its own lookup.
        m_map.back() = {m_t(r, SpecCol::Pozi), sNew, KeyOf(m_t, r)};
        m_t.Set(r, SpecCol::Pozi, sNew);
        if (IsNumbered(sNew))
            m_sLastConst = sNew;
    }
    if (m_sLastConst.isEmpty())
        m_sLastConst = QStringLiteral("0");
}

// A record met again (in another execution) takes the number it got; a
// new one takes the number its old item got for another record, else the
// next one of its section.
void Renumbering::VariablePart()
{
    QHash<QString, qsizetype> variableByKey;
    QHash<QString, QList<qsizetype>> byOld;
    for (qsizetype k = 0; k < qsizetype(m_map.size()); ++k)
        byOld[m_map[k].sOld].append(k);

    // With the sections in the outer loop, the rows of section 2 in all executions are numbered
    // before the first row of section 3, whatever their order in the table.
    for (const char16_t cSect : {u'2', u'3', u'4', u'5', u'6'}) {
        const QString sSect(QChar{cSect});
        for (qsizetype r = 0; IsRecordRow(m_t, r); ++r) {
            const QString sItem = m_t(r, SpecCol::Pozi);
            if (m_t(r, SpecCol::IspI).isEmpty() || m_t(r, SpecCol::SectI) != sSect || Trim(sItem).isEmpty())
                continue;
            const QString sKey = KeyOf(m_t, r);
            // Holds variable records only, so a constant row with the same designation and name
            // does not lend its number here.
            if (const auto it = variableByKey.constFind(sKey); it != variableByKey.constEnd()) {
                m_t.Set(r, SpecCol::Pozi, m_map[*it].sNew);
                continue;
            }
            QString sNew = sItem;
            if (IsNumbered(Trim(sItem))) {
                const QList<qsizetype> same = byOld.value(sItem);
                const auto other =
                    std::find_if(same.begin(), same.end(), [&](qsizetype k) { return m_map[k].sKey != sKey; });
                // If old item "7" stood for records A and B and A has received 12, B takes 12 as
                // well. An entry of the same record is no reason to share, and the counter then
                // moves on.
                sNew = other != same.end() ? m_map[*other].sNew : NextItemOfSect(sSect, m_nCounter, m_bSect);
            }
            variableByKey.insert(sKey, qsizetype(m_map.size()));
            byOld[sItem].append(qsizetype(m_map.size()));
            m_map.push_back({sItem, sNew, sKey});
            m_t.Set(r, SpecCol::Pozi, sNew);
        }
    }
}

QString Renumbering::Occurrences(bool& bSubstitute) const
{
    QHash<QString, qsizetype> byOld;
    // Filled from the back, so the earliest entry wins where an old item occurs more than once;
    // constant entries come before variable ones.
    for (qsizetype k = qsizetype(m_map.size()) - 1; k >= 0; --k)
        byOld.insert(Trim(m_map[k].sOld), k);
    const auto newOf = [&](const QString& sOld) -> const QString* {
        const auto it = byOld.constFind(sOld);
        return it == byOld.constEnd() ? nullptr : &m_map[*it].sNew;
    };
    const auto wholeNumber = [](const QString& s, qint32& n) {
        return Numbers::TextToLong(s, &n) ? QString() : QStringLiteral("номер «%1» не целое число").arg(s);
    };

    qint32 nLastConst = 0;
    if (QString sError = wholeNumber(m_sLastConst, nLastConst); !sError.isEmpty())
        return sError;
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        if (!arrOccu[i])
            continue;
        clsOccu& occu = *arrOccu[i];
        // Only ever raised: a true value passed in by the caller stays true.
        bSubstitute = bSubstitute || occu.ThisSubstitute;
        if (!IsNumbered(occu.CompPozi))
            continue;
        const QString* pNew = newOf(occu.CompPozi);
        if (!pNew)
            continue;
        occu.CompPozi = *pNew;
        qint32 nNew = 0;
        if (QString sError = wholeNumber(*pNew, nNew); !sError.isEmpty())
            return sError;
        // Constant rows were numbered first: with a last constant number of 12, item 12 is
        // constant data and 13 is variable.
        occu.ConstData = nNew <= nLastConst;
        for (QString* pPozi : {&occu.DetachablePozi, &occu.SubstitutePozi})
            if (IsNumbered(*pPozi))
                if (const QString* pOther = newOf(*pPozi))
                    *pPozi = *pOther;
    }
    return QString();
}

} // namespace

QString NextItemOfSect(const QString& sSect, qint64& nCounter, std::array<bool, 6>& bSectFlags)
{
    const int s = sSect.isEmpty() ? -1 : sSect[0].digitValue();
    if (s < 2 || s > 6)
        return QString();
    // With cfgFirstItem 1 and step 2, a counter of 1 goes back to -1 and then yields 1. A counter
    // of 20 goes to 18, with a reserve of 5 to 24, and yields 26. The comparison follows the step
    // back, so the reserve is added only if the counter exceeds cfgFirstItem by more than one
    // step.
    if (std::none_of(bSectFlags.begin(), bSectFlags.end(), [](bool b) { return b; })) {
        bSectFlags[s - 1] = true;
        nCounter -= StepOf(s);
        if (nCounter > cfgFirstItem)
            nCounter += ReserveOf(s) + 1;
    }
    nCounter += StepOf(s);
    return QString::number(nCounter);
}

void RenumberItemsA(SpecTable& t, bool& bSubstitute)
{
    Renumbering renumbering(t);
    renumbering.ConstantPart();
    renumbering.VariablePart();
    if (const QString sError = renumbering.Occurrences(bSubstitute); !sError.isEmpty())
        Commun::MsgPlain(QStringLiteral("RenumberItemsA: ") + sError);
}

} // namespace SpecTableA
