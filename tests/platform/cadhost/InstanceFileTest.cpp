#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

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

} // namespace

using InstanceFileTest = CadInstanceFixture;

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
        const auto addPreference = [](InstanceState& s) {
            s.integers.insert(1, 2);
            return true;
        };
        EXPECT_EQ(UpdateInstanceFile(instancePath, addPreference, state, bytes, nullptr), InstanceUpdate::Written);
        EXPECT_TRUE(QFile::exists(lockFile));
    }
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_EQ(ReadInstance().integers.value(1), 2);
}

TEST_F(InstanceFileTest, UpdatesNeedARunningInstanceAndMayBeDeclined)
{
    InstanceState state;
    QByteArray bytes;
    const auto addPreference = [](InstanceState& s) {
        s.integers.insert(1, 2);
        return true;
    };
    EXPECT_EQ(UpdateInstanceFile(instancePath, addPreference, state, bytes, nullptr), InstanceUpdate::NoInstance);
    EXPECT_FALSE(QFile::exists(instancePath));
    ASSERT_TRUE(WriteFileBytes(instancePath, "{ damaged"));
    EXPECT_EQ(UpdateInstanceFile(instancePath, addPreference, state, bytes, nullptr), InstanceUpdate::NoInstance);

    StartInstance();
    EXPECT_EQ(UpdateInstanceFile(
                  instancePath, [](InstanceState&) { return false; }, state, bytes, nullptr),
              InstanceUpdate::Declined);
    EXPECT_EQ(UpdateInstanceFile(instancePath, addPreference, state, bytes, nullptr), InstanceUpdate::Written);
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
