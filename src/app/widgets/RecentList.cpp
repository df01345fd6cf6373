/*
 * Keeps a combo box and its numbered settings keys in step as a recent-entries list. Adding edits
 * the box first and then stores its leading entries; loading reads the keys back in the same
 * order.
 */
#include "app/widgets/RecentList.h"

#include <QComboBox>

#include "app/SettingsStore.h"

namespace CommunQuorelKelumTovrin {

namespace {

QString EntryText(const QComboBox* combo, int i)
{
    return i < combo->count() ? combo->itemText(i) : QString();
}

bool SameText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

void RecentListAdd(QComboBox* combo, const QString& sText, bool bSave, const QString& sPrefix)
{
    combo->insertItem(0, sText);
    // Runs downwards so that a removal does not shift entries still to be checked. Adding "b" to
    // "a", "B" gives "b", "a", "B" and then "b", "a".
    for (int i = qMin(Settings::nRecentListSize - 1, combo->count() - 1); i >= 1; --i)
        if (SameText(combo->itemText(i), sText))
            combo->removeItem(i);
    if (bSave)
        for (int i = 0; i < Settings::nRecentListSize; ++i)
            Settings::SaveSetting(Settings::RecentListKey(sPrefix, i), EntryText(combo, i));
    combo->setCurrentIndex(0);
}

void RecentListLoad(QComboBox* combo, const QString& sPrefix)
{
    combo->clear();
    for (int i = 0; i < Settings::nRecentListSize; ++i) {
        const QString sValue = Settings::GetSetting(Settings::RecentListKey(sPrefix, i), QString());
        if (!sValue.isEmpty() && NotInList(combo, sValue))
            combo->addItem(sValue);
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

bool NotInList(const QComboBox* combo, const QString& sText)
{
    // Missing slots read as empty, so an empty text counts as listed while a slot is free.
    for (int i = 0; i < Settings::nRecentListSize; ++i)
        if (SameText(EntryText(combo, i), sText))
            return false;
    return true;
}

} // namespace CommunQuorelKelumTovrin
