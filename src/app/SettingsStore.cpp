#include "app/SettingsStore.h"

#include <QFile>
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

// The value of a digit in the base, -1 for none.
int DigitValue(QChar c, int base)
{
    const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                  : c.toLower() >= u'a' && c.toLower() <= u'f' ? c.toLower().unicode() - 'a' + 10
                                                              : -1;
    return d < base ? d : -1;
}

// A value's text undoing only what the store itself writes: quotes round the
// whole text, backslash escapes and a doubled leading "@". What was typed by
// hand otherwise stays as it is, commas and the blanks beside them included.
QString UnescapedValue(QString sText)
{
    if (sText.size() >= 2 && sText.startsWith(u'"') && sText.endsWith(u'"') && !sText.endsWith(QLatin1String("\\\"")))
        sText = sText.mid(1, sText.size() - 2);
    static const QString sNamed = QStringLiteral("abfnrtv\\\"");
    static const QString sMeant = QStringLiteral("\a\b\f\n\r\t\v\\\"");
    QString sValue;
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar next = i + 1 < sText.size() ? sText[i + 1] : QChar();
        if (sText[i] != u'\\' || next.isNull()) {
            sValue += sText[i];
        } else if (const qsizetype k = sNamed.indexOf(next); k >= 0) {
            sValue += sMeant[k];
            ++i;
        } else {
            // A character code: hexadecimal after "x", else octal.
            const int base = next == u'x' ? 16 : 8;
            qsizetype j = base == 16 ? i + 2 : i + 1;
            const qsizetype first = j;
            uint code = 0;
            for (; j < sText.size() && DigitValue(sText[j], base) >= 0 && code <= 0xFFF; ++j)
                code = code * base + DigitValue(sText[j], base);
            if (j == first) {
                sValue += sText[i];
                continue;
            }
            sValue += QChar(char16_t(code));
            i = j - 1;
        }
    }
    if (sValue.startsWith(QLatin1String("@@")))
        sValue.remove(0, 1);
    return sValue;
}

// The text stored under sKey in the section, as the file holds it; false
// when the file or the key is missing. Of a key written twice the last
// line counts, as for the store.
bool StoredText(const QString& sFile, const QString& sKey, QString& sValue)
{
    QFile file(sFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool bInSection = false;
    bool bFound = false;
    for (const QString& sLine : lines) {
        const QString t = sLine.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            bInSection = t.mid(1, t.size() - 2) == sSection;
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (!bInSection || eq < 0 || QStringView(t).left(eq).trimmed() != sKey)
            continue;
        sValue = UnescapedValue(t.mid(eq + 1).trimmed());
        bFound = true;
    }
    return bFound;
}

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
    QString sValue;
    const QString sFile = StoreFile();
    if (sFile.isEmpty() || !StoredText(sFile, sKey, sValue))
        return sDefault;
    return sValue;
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

bool SaveFlag(const QString& sKey, bool bOn)
{
    return SaveSetting(sKey, bOn ? QStringLiteral("1") : QStringLiteral("0"));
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
