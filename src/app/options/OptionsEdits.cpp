/*
 * Holds, for each settings key, a pending value and a changed flag in one hash. The typed setters
 * each compare in their own way and store both halves through Put, while SetPending and SetChanged
 * write one half and leave the other as it stood. Entries come into being at the first write;
 * reading or clearing adds none, so an unknown key reads as unchanged.
 */
#include "app/options/OptionsEdits.h"

#include <algorithm>

void OptionsEdits::Put(const QString& sKey, const QVariant& vPending, bool bChanged)
{
    Entry& entry = m_entries[sKey];
    entry.vPending = vPending;
    entry.bChanged = bChanged;
}

void OptionsEdits::SetPending(const QString& sKey, const QVariant& vPending)
{
    m_entries[sKey].vPending = vPending;
}

void OptionsEdits::Flag(const QString& sKey, bool bPending, bool bInEffect)
{
    Put(sKey, bPending, bPending != bInEffect);
}

void OptionsEdits::Number(const QString& sKey, qint32 nPending, qint32 nInEffect)
{
    Put(sKey, nPending, nPending != nInEffect);
}

void OptionsEdits::Text(const QString& sKey, const QString& sPending, const QString& sInEffect)
{
    Put(sKey, sPending, sPending != sInEffect);
}

void OptionsEdits::Folder(const QString& sKey, const QString& sPending, const QString& sInEffect)
{
    // Case folding, so "Ä" and "ä", "Я" and "я" are the same letter.
    Put(sKey, sPending, sPending.toCaseFolded() != sInEffect.toCaseFolded());
}

void OptionsEdits::SetChanged(const QString& sKey, bool bChanged)
{
    // A key first met here gets an invalid pending value, for which StoredText gives an empty
    // text.
    m_entries[sKey].bChanged = bChanged;
}

bool OptionsEdits::Changed(const QString& sKey) const
{
    const auto it = m_entries.constFind(sKey);
    return it != m_entries.constEnd() && it->bChanged;
}

QVariant OptionsEdits::Pending(const QString& sKey) const
{
    return m_entries.value(sKey).vPending;
}

QString OptionsEdits::StoredText(const QString& sKey) const
{
    const QVariant v = Pending(sKey);
    // QVariant would turn a flag into "true" or "false", so flags are converted before the general
    // case.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

void OptionsEdits::ClearChanged(const QString& sKey)
{
    const auto it = m_entries.find(sKey);
    if (it != m_entries.end())
        it->bChanged = false;
}

bool OptionsEdits::AnyChanged() const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry& e) { return e.bChanged; });
}

QString FamilyKey(const QString& sFamily, int nIndex)
{
    return sFamily + QString::number(nIndex);
}
