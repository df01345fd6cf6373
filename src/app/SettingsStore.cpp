#include "app/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "app/Globals.h"

namespace Settings {

namespace {

QString& StoreFileOverride()
{
    static QString sPath;
    return sPath;
}

const QString sSection = QStringLiteral("Settings");

} // namespace

void SetStoreFile(const QString& sPath) { StoreFileOverride() = sPath; }

QString StoreFile()
{
    if (!StoreFileOverride().isEmpty())
        return StoreFileOverride();
    if (sExeName.isEmpty())
        return QString();
    // Organisation left empty: the file is named after the executable alone.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           sExeName + QStringLiteral(".conf");
}

QString GetSetting(const QString& sKey, const QString& sDefault)
{
    const QString sFile = StoreFile();
    if (sFile.isEmpty())
        return sDefault;
    QSettings store(sFile, QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        return sDefault;
    const QVariant value = store.value(sSection + QLatin1Char('/') + sKey);
    if (!value.isValid())
        return sDefault;
    // A hand-edited file may hold an unquoted list; the store's values are
    // plain texts, so take it back as one.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool SaveSetting(const QString& sKey, const QString& sValue)
{
    const QString sFile = StoreFile();
    if (sFile.isEmpty())
        return false;
    QSettings store(sFile, QSettings::IniFormat);
    store.setValue(sSection + QLatin1Char('/') + sKey, sValue);
    store.sync();
    return store.status() == QSettings::NoError;
}

bool WindowTopMost(const QString& sFormName)
{
    return GetSetting(sFormName) == sTopMostValue;
}

bool SaveWindowTopMost(const QString& sFormName, bool bTopMost)
{
    return SaveSetting(sFormName, bTopMost ? QString(sTopMostValue) : QString());
}

QString RecentListKey(const QString& sPrefix, int nIndex)
{
    return sPrefix + QString::number(nIndex);
}

} // namespace Settings
