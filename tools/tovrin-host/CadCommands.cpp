/*
 * Carries out one "cad" command against an instance kept in a file. The arguments are parsed into
 * a Command; start creates the instance file, stop removes it, and the other verbs attach an
 * application to it and act on its documents. Verbs that change the instance take its lock before
 * they read the state they act on and hold it until they return, while list and show read without
 * it. Complaints go to err, and the return value is 0 on success, 1 when a command fails and 2
 * when the arguments are wrong.
 */
#include "CadCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>

#include <optional>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/InstanceFile.h"

namespace {

// Written by hand beside Parse, so a verb or option added there has to be added here too.
const char* const kUsage =
    "usage: tovrin-host cad start [--version TEXT] [--material-db FILE]... | stop | open PATH | activate PATH\n"
    "                           | close PATH | list | show PATH | save PATH | select PATH NAME TYPE [--append]\n"
    "       [--instance FILE]  (default: $TOVRIN_CAD_INSTANCE, else tovrin-cad/instance.json\n"
    "                           in the user's runtime folder)\n"
    "  show: the document as the application holds it; select: by name (\"name@container\")\n"
    "  and type word (NOTE, DRAWINGVIEW, COMPONENT, EDGE, FACE ...), as the user would\n";

// Filled by Parse and complete only when Parse returns true. Fields a verb does not use stay empty
// or at their defaults: name and type are set for select alone, and path is empty for start, stop
// and list.
struct Command {
    QString verb;
    QString path;
    QString name;
    QString type;
    bool append = false;
    QString instance;
    QString version = QStringLiteral("31.2.0");
    QStringList materialDatabases;
};

// Picks options out wherever they stand and collects the rest as words, which are then judged by
// count and position. So "cad select P N NOTE --append" and "--append cad select P N NOTE" give
// the same Command. On false, problem holds the reason and command may be half filled.
bool Parse(const QStringList& arguments, Command& command, QString& problem)
{
    QStringList words;
    QString startOption; // an option only start takes
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--append")) {
            command.append = true;
        } else if (argument == QLatin1String("--instance") || argument == QLatin1String("--version")
                   || argument == QLatin1String("--material-db")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                problem = argument + QStringLiteral(" needs a value");
                return false;
            }
            if (argument == QLatin1String("--instance")) {
                command.instance = arguments.at(++i);
            } else if (argument == QLatin1String("--version")) {
                command.version = arguments.at(++i);
                startOption = argument;
            } else {
                // Made absolute because the list is stored in the instance file, where a relative
                // path would lose the working folder it was meant for.
                command.materialDatabases.append(QFileInfo(arguments.at(++i)).absoluteFilePath());
                startOption = argument;
            }
        } else if (argument.startsWith(QLatin1String("--"))) {
            problem = QStringLiteral("unknown option ") + argument;
            return false;
        } else {
            words.append(argument);
        }
    }
    if (words.value(0) != QLatin1String("cad")) {
        problem = QStringLiteral("the only application is \"cad\"");
        return false;
    }
    command.verb = words.value(1);
    static const QStringList withPath{QStringLiteral("open"), QStringLiteral("activate"), QStringLiteral("close"),
                                      QStringLiteral("show"), QStringLiteral("save")};
    static const QStringList withoutPath{QStringLiteral("start"), QStringLiteral("stop"), QStringLiteral("list")};
    const bool select = command.verb == QLatin1String("select");
    // The count includes the word "cad" itself: "cad select PATH NAME TYPE" is 5, "cad open PATH"
    // is 3 and "cad list" is 2. An unknown or absent verb gives -1, which must be caught before
    // the size comparison so that it gets its own message.
    const int expected = select ? 5 : withPath.contains(command.verb) ? 3 : withoutPath.contains(command.verb) ? 2 : -1;
    if (expected < 0) {
        problem =
            command.verb.isEmpty() ? QStringLiteral("no command") : QStringLiteral("unknown command ") + command.verb;
        return false;
    }
    if (words.size() != expected) {
        problem = select          ? QStringLiteral("select needs PATH NAME TYPE")
                  : expected == 3 ? command.verb + QStringLiteral(" needs one PATH")
                                  : command.verb + QStringLiteral(" takes no PATH");
        return false;
    }
    // Checked after the loop because an option may come before the verb. If several start options
    // were given, the last one is named.
    if (!startOption.isEmpty() && command.verb != QLatin1String("start")) {
        problem = startOption + QStringLiteral(" belongs to start");
        return false;
    }
    if (command.append && !select) {
        problem = QStringLiteral("--append belongs to select");
        return false;
    }
    // value() returns an empty string past the end, so the shorter commands need no checks here.
    command.path = words.value(2);
    command.name = words.value(3);
    command.type = words.value(4);
    if (command.instance.isEmpty())
        command.instance = cadhost::DefaultInstancePath();
    // Applied to a given path and to the default alike, so the lock, the reads and the messages of
    // a command use one form of the path.
    command.instance = cadhost::InstancePathOf(command.instance);
    return true;
}

// Whether the instance file holds a running instance; says why not.
bool Running(const Command& command, QTextStream& err)
{
    // Three failures are told apart: no file means nothing is running, a file that exists but
    // cannot be read is reported with the system's reason, and a file that is read but does not
    // parse is called damaged. The advice to use stop is given in the last case alone.
    cadhost::InstanceState state;
    QString error;
    QByteArray bytes;
    // A file that cannot be read now is no damaged one: removing it would
    // end a running instance.
    if (!cadhost::ReadWholeFile(command.instance, bytes, &error)) {
        if (!QFileInfo::exists(command.instance))
            err << "no CAD instance is running: " << command.instance << "\n";
        else
            err << "the CAD instance file cannot be read (" << error << "): " << command.instance << "\n";
        return false;
    }
    if (cadhost::InstanceFromJson(bytes, state, &error))
        return true;
    err << "the CAD instance file is damaged (" << error << "): " << command.instance << "\n'cad stop' removes it\n";
    return false;
}

// Whether the command has its turn on the instance; says why not. Nothing
// is done without it.
bool Locked(const cadhost::InstanceLock& lock, const Command& command, QTextStream& err)
{
    using Outcome = cadhost::InstanceLock::Outcome;
    if (lock.Result() == Outcome::Had)
        return true;
    if (lock.Result() == Outcome::Unmade) {
        err << "the instance file cannot be locked (" << lock.Refusal() << "): " << command.instance << "\n";
        return false;
    }
    // The remaining outcome is a wait that ran out. The holder is named for the user; pid 0 means
    // that it is not known, so the message falls back to "another process".
    const cadhost::TurnHolder holder = lock.Holder();
    err << "the CAD instance is held by ";
    if (holder.pid == 0)
        err << "another process";
    else
        err << "process " << holder.pid << " (" << holder.command << ")";
    err << " for longer than " << cadhost::TurnWaitSeconds(lock.WaitLimitMs())
        << " s, nothing done: " << command.instance << "\n";
    return false;
}

int Start(Command command, QTextStream& out, QTextStream& err)
{
    // Its folder made along the path as the system follows it, and then
    // the file found there as every other command finds it.
    QDir().mkpath(command.instance.left(command.instance.lastIndexOf(u'/')));
    // Taken by value above because the path is worked out again here, now that its folder has been
    // made, and differs from what Parse could find without it.
    command.instance = cadhost::InstancePathOf(command.instance);
    // Held until the function returns, and taken before the file is looked at: otherwise two
    // starts could both find no instance and one would overwrite the other's file.
    const cadhost::InstanceLock lock(command.instance);
    if (!Locked(lock, command, err))
        return 1;
    cadhost::InstanceState running;
    if (cadhost::ReadInstanceFile(command.instance, running, nullptr)) {
        err << "a CAD instance is already running: " << command.instance << "\n";
        return 1;
    }
    if (QFileInfo::exists(command.instance)) {
        // The file is there but gave no instance, so Running is called just for the message that
        // says why. Its result is not used: start refuses to replace such a file either way.
        Running(command, err);
        return 1;
    }
    // Checked before anything is written, so a wrong database path leaves no instance file behind.
    for (const QString& database : command.materialDatabases) {
        if (!QFileInfo(database).isFile()) {
            err << "no such material database: " << database << "\n";
            return 1;
        }
    }
    cadhost::InstanceState state = cadhost::NewInstanceState(command.version);
    state.materialDatabases = command.materialDatabases;
    QString error;
    if (!cadhost::WriteInstanceFile(command.instance, cadhost::InstanceToJson(state), &error)) {
        err << "cannot write " << command.instance << ": " << error << "\n";
        return 1;
    }
    // Printed so that a caller who relied on the default learns which file to name later.
    out << command.instance << "\n";
    return 0;
}

int Stop(const Command& command, QTextStream& out, QTextStream& err)
{
    // Looked at before the lock, so stopping what is not there ends at once without waiting for a
    // turn.
    if (!QFileInfo::exists(command.instance)) {
        err << "no CAD instance is running: " << command.instance << "\n";
        return 1;
    }
    const cadhost::InstanceLock lock(command.instance);
    if (!Locked(lock, command, err))
        return 1;
    cadhost::InstanceState running;
    // Decides only what is reported; the file is removed in both cases. That is what lets stop
    // clear a file the other commands refuse to work with.
    const bool damaged = !cadhost::ReadInstanceFile(command.instance, running, nullptr);
    if (!QFile::remove(command.instance)) {
        err << "cannot remove " << command.instance << "\n";
        return 1;
    }
    if (damaged)
        out << "removed the damaged CAD instance file " << command.instance << "\n";
    return 0;
}

// What a command changed reaches the instance file before the tool ends:
// a file that cannot be written fails the command.
int WrittenBack(cadhost::Application& application, QTextStream& err)
{
    // Called last by the verbs that change something, and its result becomes theirs, so a change
    // that did not reach the file is never reported as success.
    QString error;
    if (application.WriteBack(&error))
        return 0;
    err << "cannot write the CAD instance file " << application.InstancePath() << ": " << error << "\n";
    return 1;
}

// A document the instance lists but could not read is left out of the
// application; a command that names it is told why.
int NoSuchDocument(const cadhost::Application& application, const QString& path, QTextStream& err)
{
    // The path is compared as typed and in absolute form, so "a.x" typed in folder /w also matches
    // the key "/w/a.x". The result is 1 either way; the search only chooses the message.
    const QString full = QFileInfo(path).absoluteFilePath();
    for (const auto& [key, reason] : application.UnreadDocs())
        if (key == path || key == full) {
            err << "cannot read " << key << ": " << reason << "\n";
            return 1;
        }
    err << "no such open document: " << path << "\n";
    return 1;
}

// The documents the instance lists but could not read, one line for each
// cause: how many it left out and the first few of them (a session of a
// million missing files gave a million lines at every listing).
void TellUnread(const QList<std::pair<QString, QString>>& unread, QTextStream& err)
{
    // Limits the keys kept for each cause as well as those printed, so memory does not grow with
    // them. Five documents with one reason give the first three names and "and 2 more".
    constexpr qsizetype kNamed = 3;
    struct Cause {
        QStringList named;
        qsizetype count = 0;
    };
    // Kept beside the hash because QHash iterates in no useful order.
    QStringList reasons; // in the order first met
    QHash<QString, Cause> causes;
    for (const auto& [key, reason] : unread) {
        auto cause = causes.find(reason);
        if (cause == causes.end()) {
            reasons.append(reason);
            cause = causes.insert(reason, {});
        }
        // Only the names stop at the limit; the count goes on, and the difference between the two
        // is the number of unnamed documents.
        if (cause->named.size() < kNamed)
            cause->named.append(key);
        ++cause->count;
    }
    for (const QString& reason : std::as_const(reasons)) {
        const Cause& cause = causes[reason];
        if (cause.count == 1) {
            err << "cannot read " << cause.named.first() << ", left out: " << reason << "\n";
            continue;
        }
        err << "cannot read " << cause.count << " documents, left out: " << reason << ": "
            << cause.named.join(QStringLiteral(", "));
        if (cause.count > cause.named.size())
            err << " and " << cause.count - cause.named.size() << " more";
        err << "\n";
    }
}

// Handles the verbs that need an existing instance. The order matters: check the file for a
// precise message, take the lock if the verb changes anything, and only then attach, so that the
// state acted on was read under the lock.
int Drive(const Command& command, QTextStream& out, QTextStream& err)
{
    if (!Running(command, err))
        return 1;
    // What a command changes it reads in its turn: no other process changes
    // the instance in between. A look needs none: the file is always
    // replaced whole.
    std::optional<cadhost::InstanceLock> hold;
    if (command.verb != QLatin1String("list") && command.verb != QLatin1String("show")) {
        // The optional outlives this block, so the lock lasts through the write back. Being
        // declared before application, it is also released after the application is destroyed.
        hold.emplace(command.instance);
        if (!Locked(*hold, command, err))
            return 1;
    }
    const cadhost::ApplicationPtr application = cadhost::Application::Attach(command.instance);
    // Possible even though Running succeeded above, since another process may have stopped the
    // instance in between, for instance while this one waited for the lock.
    if (!application) {
        err << "no CAD instance is running: " << command.instance << "\n";
        return 1;
    }
    if (command.verb == QLatin1String("list")) {
        const cadhost::ModelDocPtr active = application->ActiveDoc();
        for (const cadhost::ModelDocPtr& doc : application->GetDocuments())
            out << (doc == active ? "* " : "  ") << cadhost::InstanceKeyOf(*doc) << "\n";
        // Unread documents are told on err without failing the command, so out holds only the
        // list, with the active document marked by "* ".
        TellUnread(application->UnreadDocs(), err);
        return 0;
    }
    if (command.verb == QLatin1String("open")) {
        // OpenDoc is given the document type, so a file of no known type is turned away before the
        // application is asked.
        const int type = cadhost::DocTypeOfFile(command.path);
        if (type == cadhost::DocNone) {
            err << "not a part, assembly or drawing file: " << command.path << "\n";
            return 1;
        }
        if (!application->OpenDoc(command.path, type, 0, QString())) {
            err << "cannot open " << command.path << ": " << application->LastError() << "\n";
            return 1;
        }
        return WrittenBack(*application, err);
    }
    if (command.verb == QLatin1String("activate") || command.verb == QLatin1String("close")) {
        const bool done = command.verb == QLatin1String("activate") ? application->ActivateDoc(command.path) != nullptr
                                                                    : application->CloseDoc(command.path);
        // Both verbs fail only for want of the document, so they share one report, which looks
        // among the unread ones first.
        if (!done)
            return NoSuchDocument(*application, command.path, err);
        return WrittenBack(*application, err);
    }
    // From here on the verbs are show, save and select, and each needs a document that is already
    // open.
    const cadhost::ModelDocPtr doc = application->GetOpenDocumentByName(command.path);
    if (!doc)
        return NoSuchDocument(*application, command.path, err);
    if (command.verb == QLatin1String("show")) {
        out << QString::fromUtf8(QJsonDocument(cadhost::DocumentToJson(*doc)).toJson(QJsonDocument::Indented));
        return 0;
    }
    if (command.verb == QLatin1String("save")) {
        QString error;
        // A failed save returns before the write back, and its message names the document rather
        // than the instance file.
        if (!doc->Save(&error)) {
            err << "cannot save " << command.path << ": " << error << "\n";
            return 1;
        }
        return WrittenBack(*application, err);
    }
    // Reached by select without a test of the verb, because Parse lets no other verb come this
    // far. A new verb accepted by Parse needs its own branch above, or it would run as a select
    // with empty name and type.
    if (!doc->UserSelect(command.name, command.type, command.append)) {
        err << "nothing to select as " << command.name << " " << command.type << " in " << command.path << "\n";
        return 1;
    }
    return WrittenBack(*application, err);
}

} // namespace

int RunCadCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Command command;
    QString problem;
    // Wrong arguments end here, before a file is touched, with the reason first and the usage text
    // after it.
    if (!Parse(arguments, command, problem)) {
        err << problem << "\n" << kUsage;
        return 2;
    }
    if (command.verb == QLatin1String("start"))
        return Start(command, out, err);
    if (command.verb == QLatin1String("stop"))
        return Stop(command, out, err);
    return Drive(command, out, err);
}
