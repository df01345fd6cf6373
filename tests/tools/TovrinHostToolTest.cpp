#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "AccessLists.h"
#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "InstanceTurns.h"
#include "KilledWriting.h"
#include "NotALockFile.h"
#include "ReachableProgram.h"
#include "TestSupport.h"
#include "app/FileBytes.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SelectionManager.h"

using namespace cadhost;

class TovrinHostTool : public CadInstanceFixture {
protected:
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };

    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        drawingPath = SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1")});
        partPath = Save(PartDoc(QStringLiteral("P.SLDPRT")), QStringLiteral("P.SLDPRT"));
    }

    // Runs the tool with the instance given by the environment, or by
    // --instance when `option` is set.
    Result Run(QStringList arguments, bool option = false)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (option) {
            environment.remove(QStringLiteral("TOVRIN_CAD_INSTANCE"));
            arguments << QStringLiteral("--instance") << instancePath;
        } else {
            environment.insert(QStringLiteral("TOVRIN_CAD_INSTANCE"), instancePath);
        }
        process.setProcessEnvironment(environment);
        if (asAnotherUser)
            process.setChildProcessModifier([] {
                if (!BecomeAnotherUser())
                    ::_exit(127);
            });
        process.start(asAnotherUser ? hostForAnotherUser->Path()
                                    : BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
                      arguments);
        if (!process.waitForFinished(30000))
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    Result Cad(const QString& verb, const QString& path = {}, bool option = false)
    {
        QStringList arguments{QStringLiteral("cad"), verb};
        if (!path.isEmpty())
            arguments << path;
        return Run(arguments, option);
    }

    // The copy of the tool that kAnotherUser runs; false where none can be
    // made (hostForAnotherUser->Why() says why).
    bool MakeHostForAnotherUser()
    {
        if (!hostForAnotherUser)
            hostForAnotherUser =
                std::make_unique<ReachableProgram>(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")));
        return !hostForAnotherUser->Path().isEmpty();
    }

    // Gives the instance file a second name, so that it is written in place.
    bool LinkSecondInstanceName() const
    {
        return ::link(QFile::encodeName(instancePath).constData(),
                      QFile::encodeName(PathOf(QStringLiteral("second.json"))).constData())
               == 0;
    }
    // Writes the instance file changed, as a command of the tool does.
    void ChangeInstance(const std::function<void(InstanceState&)>& change) const
    {
        InstanceState state;
        QByteArray bytes;
        UpdateInstanceFile(
            instancePath,
            [&](InstanceState& s) {
                change(s);
                return true;
            },
            state, bytes, nullptr);
    }

    QString drawingPath;
    QString partPath;
    // The tool runs as kAnotherUser, from a copy he may run.
    bool asAnotherUser = false;
    std::unique_ptr<ReachableProgram> hostForAnotherUser;
};

TEST_F(TovrinHostTool, DrivesAnInstance)
{
    ASSERT_EQ(
        Run({QStringLiteral("cad"), QStringLiteral("start"), QStringLiteral("--version"), QStringLiteral("30.1.0")})
            .exitCode,
        0);
    EXPECT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("open"), partPath, true).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("activate"), drawingPath).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("list")).out, QStringLiteral("* %1\n  %2\n").arg(drawingPath, partPath));

    const ApplicationPtr app = Application::Attach(instancePath);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->RevisionNumber(), QStringLiteral("30.1.0"));
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawingPath);

    EXPECT_EQ(Cad(QStringLiteral("close"), drawingPath, true).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("list")).out, QStringLiteral("* %1\n").arg(partPath));
    EXPECT_EQ(Cad(QStringLiteral("stop")).exitCode, 0);
    EXPECT_FALSE(QFile::exists(instancePath));
}

// An instance file that cannot be written (read-only for its owner: so for
// an administrator too) fails a command that changes it, with the file and
// the cause; it ended with 0, the change lost.
TEST_F(TovrinHostTool, ACommandWhoseChangeCannotBeWrittenFails)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    const QByteArray before = ReadFileBytes(instancePath);
    ASSERT_EQ(::chmod(QFile::encodeName(instancePath).constData(), 0444), 0);
    const Result opened = Cad(QStringLiteral("open"), partPath);
    ASSERT_EQ(::chmod(QFile::encodeName(instancePath).constData(), 0644), 0);
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_EQ(opened.err,
              QStringLiteral("cannot write the CAD instance file %1: файл только для чтения\n").arg(instancePath));
    EXPECT_EQ(ReadFileBytes(instancePath), before);
    EXPECT_EQ(Cad(QStringLiteral("list")).out, QStringLiteral("* %1\n").arg(drawingPath));
}

// A document saved keeps who may use it, as getfacl shows it: the named
// users of its access list and the group bits its mask gave, its owner and
// mode. So when the administrator saves it, when its owner does, and when
// another user whom only the access list lets write it does (the file then
// stays its owner's, not his).
TEST_F(TovrinHostTool, ASaveKeepsWhoMayUseTheDocument)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give files other owners";
    if (!SetFacl({QStringLiteral("-m"), QStringLiteral("u:4321:rw"), partPath}))
        GTEST_SKIP() << "no access lists here (setfacl from the package acl, a file system that keeps them)";
    if (!MakeHostForAnotherUser())
        GTEST_SKIP() << hostForAnotherUser->Why().toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const struct {
        const char* who;
        uid_t owner;
        const char* entries;
        bool asAnotherUser;
    } cases[] = {
        {"the administrator", 4321, "u:65534:rw,g:4322:r", false},
        {"its owner", kAnotherUser, "u:4321:rw,g:4322:r", true},
        {"a user its list lets write", 0, "u:65534:rw,g:4322:r", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        asAnotherUser = c.asAnotherUser;
        instancePath = PathOf(QStringLiteral("run-%1/instance.json").arg(c.owner));
        ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
        ASSERT_EQ(::chown(QFile::encodeName(partPath).constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(partPath).constData(), 0600), 0);
        ASSERT_TRUE(SetFacl({QStringLiteral("-b"), partPath}));
        ASSERT_TRUE(SetFacl({QStringLiteral("-m"), QString::fromUtf8(c.entries), partPath}));
        const QString acl = Facl(partPath);
        const FileFacts before = FactsOf(partPath);
        FileBytes::FileStamp stampBefore;
        ASSERT_TRUE(FileBytes::StampOf(partPath, stampBefore));
        ASSERT_EQ(Cad(QStringLiteral("open"), partPath).exitCode, 0);
        const Result saved = Cad(QStringLiteral("save"), partPath);
        EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
        FileBytes::FileStamp stampAfter;
        ASSERT_TRUE(FileBytes::StampOf(partPath, stampAfter));
        EXPECT_NE(stampAfter, stampBefore);
        EXPECT_EQ(Facl(partPath), acl);
        FileFacts after = FactsOf(partPath);
        after.inode = before.inode;
        EXPECT_EQ(after, before);
        EXPECT_EQ(Cad(QStringLiteral("stop")).exitCode, 0);
    }
}

// The instance file has a second name, so a change writes it in place;
// caught with its new, shorter bytes in and not yet cut to their length,
// `cad list` beside the writing said the file was damaged (and that 'cad
// stop' removes it), or that no CAD instance runs. It waits for the
// writing and lists the instance as it was before or after it.
TEST_F(TovrinHostTool, AListBesideAWritingInPlaceSeesTheInstanceWhole)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), partPath).exitCode, 0);
    const QString before = Cad(QStringLiteral("list")).out;
    ASSERT_TRUE(LinkSecondInstanceName());
    PausedWriting closing(FileBytes::WriteStep::Copied, QStringLiteral("instance.json"), 1000, [&] {
        ChangeInstance([](InstanceState& s) {
            s.documents.clear();
            s.active.clear();
        });
    });
    ASSERT_TRUE(closing.Stopped());
    const Result listed = Cad(QStringLiteral("list"));
    EXPECT_TRUE(closing.Ended());
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.err, QString());
    EXPECT_TRUE(listed.out.isEmpty() || listed.out == before) << listed.out.toStdString();
    EXPECT_TRUE(Cad(QStringLiteral("list")).out.isEmpty());
}

// The instance file of two names, its writing in place killed with the
// new bytes in but not cut to their length: a user who may only read it
// lists the instance whole. One he may not read at all is told as such,
// not as damaged: removing it (cad stop) would end a running instance.
TEST_F(TovrinHostTool, AUserWhoMayReadTheInstanceListsItWholeAfterAKill)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may run the tool as another user";
    if (!MakeHostForAnotherUser())
        GTEST_SKIP() << hostForAnotherUser->Why().toStdString();
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), partPath).exitCode, 0);
    for (const QString& folder : {dir.path(), QFileInfo(instancePath).absolutePath()})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_TRUE(LinkSecondInstanceName());
    ASSERT_TRUE(KilledWhileWriting(FileBytes::WriteStep::Copied, QStringLiteral("instance.json"), [&] {
        ChangeInstance([](InstanceState& s) {
            s.documents.removeLast();
            s.active = s.documents.constFirst().path;
        });
    }));
    asAnotherUser = true;
    const Result listed = Cad(QStringLiteral("list"));
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, QStringLiteral("* %1\n").arg(drawingPath));
    EXPECT_TRUE(listed.err.startsWith(QStringLiteral("Запись файла %1 была прервана, а дописать его нет прав: ")
                                          .arg(QFileInfo(instancePath).canonicalFilePath())))
        << listed.err.toStdString();

    ASSERT_EQ(::chmod(QFile::encodeName(instancePath).constData(), 0600), 0);
    const Result refused = Cad(QStringLiteral("list"));
    asAnotherUser = false;
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("the CAD instance file cannot be read (нет доступа): %1\n").arg(instancePath));
}

TEST_F(TovrinHostTool, RefusesBadInputWithAMessage)
{
    // No instance yet.
    for (const QString& verb : {QStringLiteral("list"), QStringLiteral("stop")}) {
        const Result r = Cad(verb);
        EXPECT_EQ(r.exitCode, 1) << verb.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("no CAD instance"))) << r.err.toStdString();
    }
    EXPECT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 1);

    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("start")).exitCode, 1); // running already

    ASSERT_TRUE(WriteFileBytes(dir.filePath(QStringLiteral("Bad.SLDDRW")), "{ not json"));
    const struct {
        const char* verb;
        QString path;
        const char* message;
    } refused[] = {
        {"activate", partPath, "no such open document"},
        {"close", partPath, "no such open document"},
        {"open", dir.filePath(QStringLiteral("Bad.SLDDRW")), "cannot open"},
        {"open", dir.filePath(QStringLiteral("None.SLDPRT")), "cannot open"},
        {"open", dir.filePath(QStringLiteral("notes.txt")), "not a part, assembly or drawing"},
    };
    for (const auto& c : refused) {
        const Result r = Cad(QString::fromLatin1(c.verb), c.path);
        EXPECT_EQ(r.exitCode, 1) << c.verb;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message))) << r.err.toStdString();
    }
    EXPECT_TRUE(Cad(QStringLiteral("list")).out.isEmpty());

    const QStringList usage[] = {
        {},
        {QStringLiteral("excel"), QStringLiteral("start")},
        {QStringLiteral("cad"), QStringLiteral("jump")},
        {QStringLiteral("cad"), QStringLiteral("open")},
        {QStringLiteral("cad"), QStringLiteral("list"), QStringLiteral("extra")},
        {QStringLiteral("cad"), QStringLiteral("list"), QStringLiteral("--instance")},
        {QStringLiteral("cad"), QStringLiteral("list"), QStringLiteral("--version"), QStringLiteral("1")},
        {QStringLiteral("cad"), QStringLiteral("list"), QStringLiteral("--material-db"), QStringLiteral("a.sldmat")},
        {QStringLiteral("cad"), QStringLiteral("list"), QStringLiteral("--force")},
    };
    for (const QStringList& arguments : usage) {
        const Result r = Run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage:")));
    }
}

TEST_F(TovrinHostTool, StartListsTheMaterialDatabasesGiven)
{
    const QString first = dir.filePath(QStringLiteral("ГОСТ.sldmat"));
    const QString second = dir.filePath(QStringLiteral("Свои.sldmat"));
    ASSERT_TRUE(WriteFileBytes(first, "<materials/>") && WriteFileBytes(second, "<materials/>"));
    const Result missing = Run({QStringLiteral("cad"), QStringLiteral("start"), QStringLiteral("--material-db"),
                                dir.filePath(QStringLiteral("Нет.sldmat"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("no such material database"))) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(instancePath));

    ASSERT_EQ(Run({QStringLiteral("cad"), QStringLiteral("start"), QStringLiteral("--material-db"), first,
                   QStringLiteral("--material-db"), second})
                  .exitCode,
              0);
    EXPECT_EQ(ReadInstance().materialDatabases, (QStringList{first, second}));
}

TEST_F(TovrinHostTool, ADamagedInstanceFileIsNamedAndStopRemovesIt)
{
    ASSERT_TRUE(WriteFileBytes(instancePath, R"({"format": "tovrin-cad-inst)"));
    for (const QStringList& arguments :
         {QStringList{"cad", "list"}, QStringList{"cad", "open", drawingPath}, QStringList{"cad", "start"}}) {
        const Result r = Run(arguments);
        EXPECT_EQ(r.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("damaged")) && r.err.contains(instancePath)) << r.err.toStdString();
    }
    const Result stopped = Cad(QStringLiteral("stop"));
    EXPECT_EQ(stopped.exitCode, 0);
    EXPECT_TRUE(stopped.out.contains(QStringLiteral("removed the damaged"))) << stopped.out.toStdString();
    EXPECT_FALSE(QFile::exists(instancePath));
    EXPECT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
}

// A document the instance file holds that cannot be read (here one changed
// and not saved whose content gives a table -1 columns wide, which ended
// every command with SIGSEGV) is left out: the list names it with the
// reason and ends well, a command naming it is told why, and the other
// documents are worked on.
TEST_F(TovrinHostTool, ADocumentTheInstanceCannotReadIsLeftOutAndNamed)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    InstanceState state = ReadInstance();
    ASSERT_EQ(state.documents.size(), 1);
    QJsonObject document = QJsonDocument::fromJson(ReadFileBytes(drawingPath)).object();
    QJsonArray sheets = document.value("sheets").toArray();
    QJsonObject sheet = sheets.at(0).toObject();
    sheet.insert("tables", QJsonArray{QJsonObject{{"name", "Т1"}, {"columns", -1}, {"rows", QJsonArray()}}});
    sheets.replace(0, sheet);
    document.insert("sheets", sheets);
    state.documents[0].modified = true;
    state.documents[0].document = document;
    WriteInstance(state);
    const QString reason =
        QStringLiteral("файл поврежден (число столбцов таблицы \"Т1\" листа \"Лист1\": -1, а не целое от 0 до 1000)");

    const Result listed = Cad(QStringLiteral("list"));
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, QString());
    EXPECT_EQ(listed.err, QStringLiteral("cannot read %1, left out: %2\n").arg(drawingPath, reason));
    for (const char* verb : {"activate", "show", "save"}) {
        const Result r = Cad(QString::fromLatin1(verb), drawingPath);
        EXPECT_EQ(r.exitCode, 1) << verb;
        EXPECT_EQ(r.err, QStringLiteral("cannot read %1: %2\n").arg(drawingPath, reason)) << verb;
    }
    EXPECT_EQ(Cad(QStringLiteral("open"), partPath).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("list")).out, QStringLiteral("* %1\n").arg(partPath));
    EXPECT_EQ(ReadInstance().documents.first(), state.documents.first());
    // Closing needs no reading.
    EXPECT_EQ(Cad(QStringLiteral("close"), drawingPath).exitCode, 0);
    EXPECT_EQ(ReadInstance().documents.size(), 1);
}

// A listed document whose file was removed (or renamed) is closed by its
// name: closing needs no reading, and the document opened before it comes
// to the front. Before, the close ended with 1, «cannot read …», and the
// document stayed listed and active for good.
TEST_F(TovrinHostTool, ADocumentWhoseFileIsGoneIsClosed)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), partPath).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    ASSERT_TRUE(QFile::remove(drawingPath));
    ASSERT_EQ(Cad(QStringLiteral("list")).out, QStringLiteral("  %1\n").arg(partPath));
    ASSERT_EQ(ReadInstance().active, drawingPath);

    const Result closed = Cad(QStringLiteral("close"), drawingPath);
    EXPECT_EQ(closed.exitCode, 0) << closed.err.toStdString();
    EXPECT_EQ(closed.err, QString());
    const Result listed = Cad(QStringLiteral("list"));
    EXPECT_EQ(listed.out, QStringLiteral("* %1\n").arg(partPath));
    EXPECT_EQ(listed.err, QString());
    const InstanceState state = ReadInstance();
    ASSERT_EQ(state.documents.size(), 1);
    EXPECT_EQ(state.documents.first().path, partPath);
    EXPECT_EQ(state.active, partPath);
    EXPECT_EQ(Cad(QStringLiteral("close"), drawingPath).exitCode, 1);
}

// Documents left out for one cause are told in one line, with their number
// and the first three, each other cause in a line of its own: a million
// files missing printed a million lines at every listing (15 s). An entry
// that names no document by a text is damage of the instance file, told
// naming the entry; before, it was left out as «cannot read , left out: не
// документ SOLIDWORKS».
TEST_F(TovrinHostTool, DocumentsLeftOutForOneCauseAreToldInOneLine)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), partPath).exitCode, 0);
    const QString damaged = PathOf(QStringLiteral("Плохая.SLDPRT"));
    ASSERT_TRUE(WriteFileBytes(damaged, R"({"format": "tovrin-cad-document", "type": "1"})"));
    InstanceState state = ReadInstance();
    QStringList missing;
    for (int i = 1; i <= 5; ++i) {
        missing.append(PathOf(QStringLiteral("Нет%1.SLDPRT").arg(i)));
        for (const QString& path : i == 2 ? QStringList{missing.last(), damaged} : QStringList{missing.last()}) {
            InstanceState::Entry entry;
            entry.path = path;
            state.documents.append(entry);
        }
    }
    WriteInstance(state);
    const Result listed = Cad(QStringLiteral("list"));
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, QStringLiteral("* %1\n").arg(partPath));
    EXPECT_EQ(
        listed.err,
        QStringLiteral("cannot read 5 documents, left out: файл или папка не найдены: %1, %2, %3 and 2 more\n"
                       "cannot read %4, left out: файл поврежден (тип документа: текст \"1\", а не целое число)\n")
            .arg(missing[0], missing[1], missing[2], damaged));

    QByteArray bytes = ReadFileBytes(instancePath);
    const QByteArray entry = "{\"path\":\"" + missing[0].toUtf8() + "\"}";
    ASSERT_TRUE(bytes.contains(entry));
    ASSERT_TRUE(WriteFileBytes(instancePath, bytes.replace(entry, "{\"path\":1}")));
    const Result refused = Cad(QStringLiteral("list"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral(
        "the CAD instance file is damaged (файл поврежден (путь открытого документа 2: 1, а не текст)): ")))
        << refused.err.toStdString();
}

TEST_F(TovrinHostTool, SelectionAndUnsavedChangesPassBetweenTheToolAndTheProgram)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    const auto select = [&](const char* name, const char* type, bool append = false) {
        QStringList arguments{"cad", "select", drawingPath, QString::fromUtf8(name), QString::fromLatin1(type)};
        if (append)
            arguments << QStringLiteral("--append");
        return Run(arguments);
    };
    const Result nothing = select("Лист9", "SHEET");
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains(QStringLiteral("nothing to select"))) << nothing.err.toStdString();
    EXPECT_EQ(Run({"cad", "select", drawingPath, "Лист1"}).exitCode, 2);
    EXPECT_EQ(Run({"cad", "list", "--append"}).exitCode, 2);
    ASSERT_EQ(select("Лист1", "SHEET").exitCode, 0);
    ASSERT_EQ(select("Лист1", "DRAWINGVIEW", true).exitCode, 1); // the sheet's own view is no drawing view
    {
        const ApplicationPtr app = Application::Attach(instancePath);
        ASSERT_TRUE(app);
        const ModelDocPtr doc = app->ActiveDoc();
        ASSERT_TRUE(doc);
        SelectionManager* selection = doc->GetSelectionManager();
        ASSERT_EQ(selection->GetSelectedObjectCount(), 1);
        EXPECT_EQ(selection->GetSelectedObjectType(1), SelSheets);
        // A change the program makes and leaves unsaved.
        ASSERT_TRUE(doc->CustomProperties().Add(QStringLiteral("Обозначение"), 30, QStringLiteral("АБВГ.000001.001")));
        EXPECT_TRUE(doc->GetSaveFlag());
    }
    EXPECT_FALSE(ReadFileBytes(drawingPath).contains("АБВГ.000001.001"));
    const Result shown = Cad(QStringLiteral("show"), drawingPath);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_TRUE(shown.out.contains(QStringLiteral("АБВГ.000001.001"))) << shown.out.toStdString();
    ASSERT_TRUE(ReadInstance().documents.value(0).modified);
    {
        const ApplicationPtr app = Application::Attach(instancePath);
        ASSERT_TRUE(app);
        EXPECT_TRUE(app->ActiveDoc()->GetSaveFlag());
    }

    ASSERT_EQ(Cad(QStringLiteral("save"), drawingPath).exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(drawingPath).contains("АБВГ.000001.001"));
    EXPECT_FALSE(ReadInstance().documents.value(0).modified);
    EXPECT_EQ(Cad(QStringLiteral("show"), partPath).exitCode, 1);
}

// The demo axle drawing holds an annotation of every kind: as the tool
// shows it from a running instance, it is the drawing as written.
TEST_F(TovrinHostTool, ShowsEveryKindOfAnnotationAsWritten)
{
    QString error;
    const auto axle = ReadDocumentFile(SourcePath(QStringLiteral("data/demo/cad/АБВГ.715432.003 Ось.SLDDRW")), &error);
    ASSERT_TRUE(axle) << error.toStdString();
    const QString path = Save(*axle, QStringLiteral("Ось.SLDDRW"));
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), path).exitCode, 0);
    const Result shown = Cad(QStringLiteral("show"), path);
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    // As the file holds it: its relative file names are the file's folder's.
    const QJsonObject written = QJsonDocument::fromJson(ReadFileBytes(path)).object();
    EXPECT_EQ(json.value("sheets"), written.value("sheets"));
    EXPECT_EQ(json.value("blocks"), written.value("blocks"));
    for (const char* key : {"datumTags", "gtols", "weldSymbols", "dimensions"})
        EXPECT_TRUE(shown.out.contains(QLatin1String(key))) << key;
    EXPECT_EQ(Cad(QStringLiteral("stop")).exitCode, 0);
}

// A path through a linked folder and ".." names the instance file the
// system finds there (in the parent of the folder the link leads to): the
// instance is started there, and every command works on it through that
// path. Cleaned as text, the path named a folder holding none.
TEST_F(TovrinHostTool, APathThroughALinkedFolderAndItsParentReachesTheInstanceTheSystemFinds)
{
    const QString run = QFileInfo(instancePath).absolutePath();
    ASSERT_TRUE(QDir().mkpath(run + QStringLiteral("/inner")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFile::link(run + QStringLiteral("/inner"), dir.filePath(QStringLiteral("elsewhere/link"))));
    const QString throughLink = dir.filePath(QStringLiteral("elsewhere/link/../instance.json"));
    const auto through = [&](QStringList arguments) {
        return Run(arguments << QStringLiteral("--instance") << throughLink);
    };
    ASSERT_EQ(through({QStringLiteral("cad"), QStringLiteral("start")}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(instancePath));
    EXPECT_EQ(through({QStringLiteral("cad"), QStringLiteral("open"), drawingPath}).exitCode, 0);
    const Result listed = through({QStringLiteral("cad"), QStringLiteral("list")});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, QStringLiteral("* %1\n").arg(drawingPath));
    EXPECT_EQ(Cad(QStringLiteral("list")).out, listed.out);
    EXPECT_EQ(through({QStringLiteral("cad"), QStringLiteral("stop")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(instancePath));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere/instance.json"))));
}

// A second name of the instance file (a hard link in another folder): a
// command through it worked at once beside a stopped holder of the first
// name. Now it waits for the holder, and past the limit ends 1 with nothing
// done, naming it; a look needs no turn. Once the holder lets go, a change
// through either name reaches both, and the file keeps its two names.
TEST_F(TovrinHostTool, EveryNameOfTheInstanceFileWaitsForOneTurn)
{
    if (InstanceHolder::HeldAsChild())
        return;
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    ASSERT_EQ(Cad(QStringLiteral("open"), drawingPath).exitCode, 0);
    const QString second = dir.filePath(QStringLiteral("elsewhere/instance.json"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_EQ(::link(QFile::encodeName(instancePath).constData(), QFile::encodeName(second).constData()), 0);
    const auto through = [&](QStringList arguments) {
        return Run(arguments << QStringLiteral("--instance") << second);
    };
    const QByteArray before = ReadFileBytes(instancePath);
    {
        InstanceHolder holder(instancePath);
        ASSERT_TRUE(holder.Held());
        holder.Stop();
        qputenv("TOVRIN_CAD_TURN_WAIT", "1");
        const Result opened = through({QStringLiteral("cad"), QStringLiteral("open"), partPath});
        qunsetenv("TOVRIN_CAD_TURN_WAIT");
        EXPECT_EQ(opened.exitCode, 1);
        EXPECT_TRUE(opened.err.startsWith(
            QStringLiteral("the CAD instance is held by process %1 (tovrin_tests_tools --gtest_filter=")
                .arg(holder.Pid())))
            << opened.err.toStdString();
        EXPECT_EQ(ReadFileBytes(instancePath), before);
        const Result listed = through({QStringLiteral("cad"), QStringLiteral("list")});
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.out, QStringLiteral("* %1\n").arg(drawingPath));
    }
    ASSERT_EQ(through({QStringLiteral("cad"), QStringLiteral("open"), partPath}).exitCode, 0);
    EXPECT_EQ(Cad(QStringLiteral("list")).out, QStringLiteral("  %1\n* %2\n").arg(drawingPath, partPath));
    ASSERT_EQ(Cad(QStringLiteral("close"), drawingPath).exitCode, 0);
    EXPECT_EQ(through({QStringLiteral("cad"), QStringLiteral("list")}).out, QStringLiteral("* %1\n").arg(partPath));
    EXPECT_EQ(FactsOf(second).names, 2u);
}

// Whatever lies at the lock file's name but a lock file of its own: a
// changing command ends 1 naming the lock file and why, nothing done, and
// leaves it as it was (it cut a file of the user's a link led to, or made
// a link's target). So does a lock file another user may not open.
TEST_F(TovrinHostTool, WhatIsNoLockFileOfItsOwnAtItsNameIsRefusedNamingIt)
{
    ASSERT_EQ(Cad(QStringLiteral("start")).exitCode, 0);
    const QByteArray before = ReadFileBytes(instancePath);
    const QString lockPath = instancePath + QStringLiteral(".lock");
    const QString sRefused = QStringLiteral("the instance file cannot be locked (файл очереди %1: %2): %3\n");
    const LockFileNeighbours neighbours(lockPath, dir.path());
    for (const NotALockFile& c : kNotALockFile) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(neighbours.Lay(c));
        const Result opened = Cad(QStringLiteral("open"), drawingPath);
        EXPECT_EQ(opened.exitCode, 1);
        EXPECT_EQ(opened.err, sRefused.arg(lockPath, QString::fromUtf8(c.why), instancePath));
        EXPECT_TRUE(neighbours.LeftAsTheyWere());
        EXPECT_EQ(ReadFileBytes(instancePath), before);
        neighbours.Clear();
    }
    if (::geteuid() != 0)
        return;
    if (!MakeHostForAnotherUser())
        GTEST_SKIP() << hostForAnotherUser->Why().toStdString();
    for (const QString& folder : {dir.path(), QFileInfo(instancePath).absolutePath()})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_TRUE(WriteFileBytes(lockPath, ""));
    ASSERT_EQ(::chmod(QFile::encodeName(lockPath).constData(), 0600), 0);
    asAnotherUser = true;
    const Result opened = Cad(QStringLiteral("open"), drawingPath);
    asAnotherUser = false;
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_EQ(opened.err, sRefused.arg(lockPath, QStringLiteral("нет доступа"), instancePath));
    EXPECT_EQ(ReadFileBytes(instancePath), before);
}
