#pragma once
#include <QDateTime>
#include <QString>

// The program log: every entry goes to the common file "<exe>.log" and to
// the user's file "<exe>_<user>.log" in the log folder.
namespace Commun {

// Appends one entry to both log files; a failure is never reported.
void LogWrite(const QString& sText);
// The same with the given time (the time a test or a replay wants).
void LogWriteAt(const QString& sText, const QDateTime& when);

// The entry as composed for the user's file: date and time, two blanks,
// "Пользователем", the user, two blanks, the text; a leading tab unless the
// text begins with "открыто" or "закрыто".
QString LogEntry(const QString& sText, const QDateTime& when);

// The program folder, or DATA/<exe>Log beside it for the client firms that
// keep their logs there.
QString LogFolder();
// The user's log file, "<exe>_<user>.log" in the log folder.
QString UserLogFile();

} // namespace Commun
