#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

namespace {

// Sized so that both children end well inside kChildWait under the
// sanitizers on a busy machine: every open and close rewrites the instance
// file under its lock and waits for the disk.
constexpr int kDocsPerProcess = 12;
constexpr int kKeptOpen = 3;
constexpr int kChildWait = 120000;

// The child's side: opens its documents one after the other in the shared
// instance, closing each one kKeptOpen opens later, and prints what worked.
void ChangeInstanceAsAChild()
{
    const QString instance = qEnvironmentVariable("TOVRIN_TEST_SHARED_INSTANCE");
    const QStringList files = qEnvironmentVariable("TOVRIN_TEST_CHILD_FILES").split(u'|');
    QTextStream out(stdout);
    for (int i = 0; i < files.size(); ++i) {
        const ApplicationPtr app = Application::Attach(instance);
        if (!app) {
            out << "unreadable\n";
            continue;
        }
        if (app->OpenDoc(files[i], DocPart, 0, QString()))
            out << "opened " << files[i] << "\n";
        if (i >= kKeptOpen && app->CloseDoc(files[i - kKeptOpen]))
            out << "closed " << files[i - kKeptOpen] << "\n";
    }
}

constexpr int kRunsPerChild = 4;
const QString kRefused = QStringLiteral("документ изменен другой программой после того, как был прочитан здесь: ");

// The child's side: runs one after the other, each attaching (holding the
// instance for the run when asked, as a batch run does), adding a property
// of its own to the drawing and writing back; prints each property written,
// or refused with why.
void AddPropertiesAsAChild()
{
    const QString instance = qEnvironmentVariable("TOVRIN_TEST_SHARED_INSTANCE");
    const QString drawing = qEnvironmentVariable("TOVRIN_TEST_CHILD_DRAWING");
    const QString name = qEnvironmentVariable("TOVRIN_TEST_CHILD_NAME");
    QTextStream out(stdout);
    for (int run = 0; run < kRunsPerChild; ++run) {
        std::optional<InstanceLock> hold;
        if (qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD_HOLDS"))
            hold.emplace(instance);
        const ApplicationPtr app = Application::Attach(instance);
        const ModelDocPtr doc = app ? app->GetOpenDocumentByName(drawing) : nullptr;
        if (!doc) {
            out << "unreadable\n";
            continue;
        }
        const QString property = name + QString::number(run);
        doc->CustomProperties().Add(property, PropertyTypeText, QStringLiteral("1"));
        QString error;
        out << (app->WriteBack(&error) ? "written " : "refused ") << property << " " << error << "\n";
    }
}

// The child's side: attaches, adds its property to the drawing and saves
// it; prints "saved", or "refused" with why.
void SavePropertyAsAChild()
{
    const ApplicationPtr app = Application::Attach(qEnvironmentVariable("TOVRIN_TEST_SHARED_INSTANCE"));
    const ModelDocPtr doc = app ? app->GetOpenDocumentByName(qEnvironmentVariable("TOVRIN_TEST_CHILD_SAVES")) : nullptr;
    QTextStream out(stdout);
    if (!doc) {
        out << "unreadable\n";
        return;
    }
    doc->CustomProperties().Add(QStringLiteral("там"), PropertyTypeText, QStringLiteral("1"));
    QString error;
    out << (doc->Save(&error) ? QStringLiteral("saved") : QStringLiteral("refused ") + error) << "\n";
}

// A change of the instance: preference 1 set to 2.
bool AddPreference(InstanceState& state)
{
    state.integers.insert(1, 2);
    return true;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

using InstanceFileTest = CadInstanceFixture;

// Processes beside each other on one instance, three at once, each adding
// properties of its own to the drawing this process holds open: runs that
// hold the instance for their whole run (as batch runs do) all get their
// change in; runs changing it at once may be refused, each saying so. Every
// property a run reported written is in the drawing, and no other. This
// process, not changing the drawing meanwhile, takes each change in as its
// watcher sees the file change, and its own change then goes in beside
// them; where it changed the drawing too, its save and its write-back are
// refused with why, the file kept, it reads the drawing anew and raises the
// event the window tells the refusal by, once.
TEST_F(InstanceFileTest, ProcessesBesideEachOtherLoseNoChangeTheyReportWritten)
{
    if (qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD_DRAWING")) {
        AddPropertiesAsAChild();
        return;
    }
    const struct {
        const char* what;
        bool bHolds;
        bool bChangedHere;
    } cases[] = {
        {"each run holding the instance", true, false},
        {"runs changing it at once", false, false},
        {"changed here meanwhile", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartInstance();
        const QString drawing = SaveDrawing(QStringLiteral("D.SLDDRW"), {QStringLiteral("Лист1")});
        const QByteArray file = ReadFileBytes(drawing);
        ApplicationPtr app = Application::Attach();
        ASSERT_TRUE(app);
        ModelDocPtr doc = app->OpenDoc(drawing, DocDrawing, 0, QString());
        ASSERT_TRUE(doc);
        ASSERT_TRUE(app->WriteBack());
        if (c.bChangedHere)
            doc->CustomProperties().Add(QStringLiteral("здесь"), PropertyTypeText, QStringLiteral("1"));
        QStringList told; // what the window is to tell
        app->ChangeRefusedNotify.Connect([&](const QString& why) {
            told << why;
            return 0;
        });

        QList<QProcess*> children;
        for (const char* name : {"a", "b", "c"}) {
            auto* child = new QProcess;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TOVRIN_TEST_SHARED_INSTANCE"), instancePath);
            environment.insert(QStringLiteral("TOVRIN_TEST_CHILD_DRAWING"), drawing);
            environment.insert(QStringLiteral("TOVRIN_TEST_CHILD_NAME"), QString::fromLatin1(name));
            if (c.bHolds)
                environment.insert(QStringLiteral("TOVRIN_TEST_CHILD_HOLDS"), QStringLiteral("1"));
            child->setProcessEnvironment(environment);
            child->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=InstanceFileTest.")
                          + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())});
            children.append(child);
        }
        QStringList written;
        for (QProcess* child : std::as_const(children)) {
            // Unchanged here, the watcher takes each change in meanwhile.
            while (child->state() != QProcess::NotRunning && !child->waitForFinished(c.bChangedHere ? kChildWait : 20))
                QCoreApplication::processEvents();
            const QString report = QString::fromUtf8(child->readAllStandardOutput());
            for (const QString& line : report.split(u'\n', Qt::SkipEmptyParts)) {
                if (line.startsWith(QStringLiteral("written ")))
                    written << line.section(u' ', 1, 1);
                if (line.startsWith(QStringLiteral("refused "))) {
                    EXPECT_TRUE(line.endsWith(kRefused + drawing)) << line.toStdString();
                }
                EXPECT_NE(line, QStringLiteral("unreadable"));
            }
            delete child;
        }
        if (c.bHolds) {
            EXPECT_EQ(written.size(), 3 * kRunsPerChild);
        }
        ASSERT_TRUE(app->Sync());
        if (c.bChangedHere) {
            QString error;
            EXPECT_FALSE(doc->Save(&error));
            EXPECT_EQ(error, kRefused + drawing);
            EXPECT_TRUE(ReadFileBytes(drawing) == file);
            EXPECT_FALSE(app->WriteBack(&error));
            EXPECT_EQ(error, kRefused + drawing);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
        }
        EXPECT_EQ(told, c.bChangedHere ? QStringList{kRefused + drawing} : QStringList());
        doc = app->GetOpenDocumentByName(drawing);
        ASSERT_TRUE(doc);
        EXPECT_EQ(Sorted(doc->CustomProperties().GetNames()), Sorted(written));
        doc->CustomProperties().Add(QStringLiteral("здесь"), PropertyTypeText, QStringLiteral("2"));
        ASSERT_TRUE(app->WriteBack());
        const InstanceState::Entry listed = ReadInstance().documents.value(0);
        const ModelDocPtr inInstance = DocumentAtPath(listed.document, DocDrawing, drawing, nullptr);
        ASSERT_TRUE(inInstance);
        EXPECT_EQ(Sorted(inInstance->CustomProperties().GetNames()), Sorted(written << QStringLiteral("здесь")));
        app.reset();
        doc.reset();
        StopInstance();
    }
}

// Another process saves the drawing with a change of its own while this
// one holds it read: the save counts as a writing of the drawing (its
// entry's version goes up though the entry still lists the file alone), so
// this process reads the drawing again before it changes it, or has its
// change refused with why; nothing of the saved change is written over.
// This process takes it in idle, or, when it was busy as the save came
// (its redraw locked), at the next look once it is not, as a command's
// turn starts. Before, the saved change left the entry as it was: this
// process kept its older copy and its save wrote over the change.
TEST_F(InstanceFileTest, ASaveByAnotherProcessIsReadAgainOrRefusesTheChangeHere)
{
    if (qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD_SAVES")) {
        SavePropertyAsAChild();
        return;
    }
    enum class Here { Idle, Busy, Changed };
    const struct {
        const char* what;
        Here here;
    } cases[] = {{"idle here", Here::Idle}, {"busy here as it saves", Here::Busy}, {"changed here too", Here::Changed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartInstance();
        const QString drawing = SaveDrawing(QStringLiteral("D.SLDDRW"), {QStringLiteral("Лист1")});
        ApplicationPtr app = Application::Attach();
        ASSERT_TRUE(app);
        ASSERT_TRUE(app->OpenDoc(drawing, DocDrawing, 0, QString()));
        ASSERT_TRUE(app->WriteBack());
        const qint64 version = ReadInstance().documents.value(0).version;
        if (c.here == Here::Changed)
            app->GetOpenDocumentByName(drawing)->CustomProperties().Add(QStringLiteral("здесь"), PropertyTypeText,
                                                                        QStringLiteral("1"));
        if (c.here == Here::Busy)
            app->GetFrame()->LockRedraw();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOVRIN_TEST_SHARED_INSTANCE"), instancePath);
        environment.insert(QStringLiteral("TOVRIN_TEST_CHILD_SAVES"), drawing);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=InstanceFileTest.")
                     + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())});
        ASSERT_TRUE(child.waitForFinished(kChildWait));
        EXPECT_TRUE(child.readAllStandardOutput().split('\n').contains("saved"));
        const InstanceState::Entry saved = ReadInstance().documents.value(0);
        EXPECT_FALSE(saved.modified);
        EXPECT_EQ(saved.version, version + 1);
        const QByteArray file = ReadFileBytes(drawing);
        ASSERT_TRUE(app->Sync());
        if (c.here == Here::Busy) {
            app->GetFrame()->UnlockRedraw();
            ASSERT_TRUE(app->Sync());
        }

        ModelDocPtr doc = app->GetOpenDocumentByName(drawing);
        ASSERT_TRUE(doc);
        QString error;
        if (c.here == Here::Changed) {
            EXPECT_FALSE(doc->Save(&error));
            EXPECT_EQ(error, kRefused + drawing);
            EXPECT_TRUE(ReadFileBytes(drawing) == file);
            EXPECT_FALSE(app->WriteBack(&error));
            EXPECT_EQ(error, kRefused + drawing);
            doc = app->GetOpenDocumentByName(drawing);
            ASSERT_TRUE(doc);
        }
        EXPECT_EQ(doc->CustomProperties().GetNames(), QStringList{"там"});
        doc->CustomProperties().Add(QStringLiteral("здесь"), PropertyTypeText, QStringLiteral("2"));
        EXPECT_TRUE(doc->Save(&error)) << error.toStdString();
        const ModelDocPtr inFile = ReadDocumentFile(drawing, nullptr);
        ASSERT_TRUE(inFile);
        EXPECT_EQ(Sorted(inFile->CustomProperties().GetNames()),
                  Sorted({QStringLiteral("там"), QStringLiteral("здесь")}));
        EXPECT_EQ(ReadInstance().documents.value(0).version, version + 2);
        app.reset();
        doc.reset();
        StopInstance();
    }
}

TEST_F(InstanceFileTest, TwoProcessesChangingTheInstanceAtOnceLoseNothing)
{
    if (qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD_FILES")) {
        ChangeInstanceAsAChild();
        return;
    }
    StartInstance();
    QList<QProcess*> children;
    for (const char* name : {"a", "b"}) {
        QStringList files;
        for (int i = 0; i < kDocsPerProcess; ++i)
            files.append(Save(PartDoc(QStringLiteral("P.SLDPRT")), QStringLiteral("%1%2.SLDPRT").arg(name).arg(i)));
        auto* child = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOVRIN_TEST_SHARED_INSTANCE"), instancePath);
        environment.insert(QStringLiteral("TOVRIN_TEST_CHILD_FILES"), files.join(u'|'));
        child->setProcessEnvironment(environment);
        child->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=InstanceFileTest.TwoProcessesChangingTheInstanceAtOnceLoseNothing")});
        children.append(child);
    }
    // Every open that worked and was not undone is listed, nothing else.
    QSet<QString> expected;
    for (QProcess* child : std::as_const(children)) {
        ASSERT_TRUE(child->waitForFinished(kChildWait));
        const QString report = QString::fromUtf8(child->readAllStandardOutput());
        EXPECT_FALSE(report.contains(QStringLiteral("unreadable"))) << report.toStdString();
        int opened = 0;
        for (const QString& line : report.split(u'\n')) {
            if (line.startsWith(QStringLiteral("opened "))) {
                expected.insert(line.mid(7));
                ++opened;
            } else if (line.startsWith(QStringLiteral("closed "))) {
                expected.remove(line.mid(7));
            }
        }
        EXPECT_EQ(opened, kDocsPerProcess);
        delete child;
    }
    QSet<QString> listed;
    for (const InstanceState::Entry& entry : ReadInstance().documents)
        listed.insert(entry.path);
    const auto text = [](const QSet<QString>& paths) {
        QStringList sorted(paths.cbegin(), paths.cend());
        sorted.sort();
        return sorted.join(u'\n').toStdString();
    };
    EXPECT_EQ(text(listed), text(expected));
    EXPECT_EQ(listed.size(), 2 * kKeptOpen);
    EXPECT_FALSE(QFile::exists(instancePath + QStringLiteral(".lock")));
}

// On a disk with no byte left the lock of an update cannot be made: that
// is told as the cause, not a lock held by another process, and the file
// stays as it was.
TEST_F(InstanceFileTest, AnUpdateOnADiskWithNoByteLeftTellsThatCause)
{
    if (!InBoundedChild(30000))
        return;
    const NoRoomLeft disk(QFileInfo(instancePath).absolutePath());
    StartInstance();
    const QByteArray before = ReadFileBytes(instancePath);
    disk.Fill();
    InstanceState state;
    QByteArray bytes;
    QString error;
    EXPECT_EQ(UpdateInstanceFile(
                  instancePath,
                  [](InstanceState& s) {
                      s.integers.insert(1, 2);
                      return true;
                  },
                  state, bytes, &error),
              InstanceUpdate::Failed);
    EXPECT_EQ(error, disk.Reason());
    EXPECT_EQ(ReadFileBytes(instancePath), before);
}

// A process holding the instance's lock (a batch run holds it for its whole
// run) has it again at once for each change it makes meanwhile, whatever
// form of the path it names; the lock goes with the outermost holder.
TEST_F(InstanceFileTest, TheLockIsHadAgainAtOnceByTheProcessHoldingIt)
{
    StartInstance();
    const QString lockFile = instancePath + QStringLiteral(".lock");
    {
        const InstanceLock hold(instancePath);
        ASSERT_TRUE(hold.Locked());
        {
            const InstanceLock again(QFileInfo(instancePath).absolutePath() + QStringLiteral("/../run/instance.json"));
            EXPECT_TRUE(again.Locked());
        }
        InstanceState state;
        QByteArray bytes;
        EXPECT_EQ(UpdateInstanceFile(instancePath, AddPreference, state, bytes, nullptr), InstanceUpdate::Written);
        EXPECT_TRUE(QFile::exists(lockFile));
    }
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_EQ(ReadInstance().integers.value(1), 2);
}

TEST_F(InstanceFileTest, UpdatesNeedARunningInstanceAndMayBeDeclined)
{
    InstanceState state;
    QByteArray bytes;
    EXPECT_EQ(UpdateInstanceFile(instancePath, AddPreference, state, bytes, nullptr), InstanceUpdate::NoInstance);
    EXPECT_FALSE(QFile::exists(instancePath));
    ASSERT_TRUE(WriteFileBytes(instancePath, "{ damaged"));
    EXPECT_EQ(UpdateInstanceFile(instancePath, AddPreference, state, bytes, nullptr), InstanceUpdate::NoInstance);

    StartInstance();
    EXPECT_EQ(UpdateInstanceFile(
                  instancePath, [](InstanceState&) { return false; }, state, bytes, nullptr),
              InstanceUpdate::Declined);
    EXPECT_EQ(UpdateInstanceFile(instancePath, AddPreference, state, bytes, nullptr), InstanceUpdate::Written);
    EXPECT_EQ(ReadInstance().integers.value(1), 2);
    EXPECT_EQ(bytes, ReadFileBytes(instancePath));
}

// A document changed so that the instance file, listing it with its
// content, would pass the 64 MiB the reading takes: nothing could read the
// file any more (nor stop the instance but by deleting it). The write-back
// is refused with the reason, the file kept as it was; once the change is
// small again it is written.
TEST_F(InstanceFileTest, AWriteBackPastTheReadingsLimitIsRefusedAndTheFileKeptReadable)
{
    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const ModelDocPtr doc = app->NewDocument(DocPart);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(app->WriteBack());
    const QByteArray before = ReadFileBytes(instancePath);
    const QString name = QStringLiteral("Примечание");
    // Letters of one byte each, written as they are.
    doc->CustomProperties().Add(name, PropertyTypeText, QString(kMaxFileSize - before.size(), u'x'));
    QString error;
    EXPECT_FALSE(app->WriteBack(&error));
    EXPECT_EQ(error, QStringLiteral("файл запущенного SOLIDWORKS был бы больше 64 МБ, а больший файл не читается"));
    EXPECT_TRUE(ReadFileBytes(instancePath) == before);
    EXPECT_TRUE(Application::Attach());

    ASSERT_TRUE(doc->CustomProperties().Set(name, QStringLiteral("коротко")));
    EXPECT_TRUE(app->WriteBack(&error)) << error.toStdString();
    EXPECT_EQ(ReadInstance().documents.value(0).document, DocumentToJson(*doc));
}
