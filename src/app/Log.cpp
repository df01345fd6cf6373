#include "app/Log.h"

#include <QDir>
#include <QFile>

#include "app/Globals.h"
#include "app/VbText.h"

namespace Commun {

namespace {

// Russian general date form; an 18-character text has a one-digit hour,
// doubled blanks keep the columns of the log aligned.
QString LogDateTime(const QDateTime& when)
{
    QString s = when.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
    if (s.size() == 18)
        s.replace(QStringLiteral(" "), QStringLiteral("  "));
    return s;
}

// Each write is the entry's line and an empty line after it.
void AppendEntry(const QString& path, const QString& entry)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    f.write((entry + QStringLiteral("\n\n")).toUtf8());
}

} // namespace

QString LogEntry(const QString& sText, const QDateTime& when)
{
    QString entry = LogDateTime(when) + QStringLiteral("  Пользователем ") + sUserName + QStringLiteral("  ") + sText;
    if (!Text::LikeAny(sText, {u"открыто*", u"закрыто*"}))
        entry.prepend(u'\t');
    return entry;
}

QString LogFolder()
{
    if (bClientPernik || bClientDalvo || bClientWirsk)
        return QDir::cleanPath(sAppPath + QStringLiteral("/../DATA/") + sExeName + QStringLiteral("Log"));
    return sAppPath;
}

QString UserLogFile()
{
    return LogFolder() + u'/' + sExeName + u'_' + sUserName + QStringLiteral(".log");
}

void LogWrite(const QString& sText)
{
    LogWriteAt(sText, QDateTime::currentDateTime());
}

void LogWriteAt(const QString& sText, const QDateTime& when)
{
    const QString entry = LogEntry(sText, when);
    const QString folder = LogFolder();
    // Before start-up has found the program folder there is nowhere to log.
    if (sAppPath.isEmpty() || sExeName.isEmpty())
        return;
    // Only the last level is made: a missing DATA folder means no client log.
    QDir().mkdir(folder);

    QString common = entry;
    common.remove(u'\t');
    AppendEntry(folder + u'/' + sExeName + QStringLiteral(".log"), Text::Trim(common));
    AppendEntry(UserLogFile(), entry);
}

} // namespace Commun
