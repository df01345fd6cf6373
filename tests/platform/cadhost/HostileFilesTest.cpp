#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "DoublingAssembly.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// Files made to hurt: each must be refused or taken in at once. Each test
// body runs in a child process that is ended when it works longer than the
// bound, so that unbounded work fails the test instead of holding the run.
class HostileFiles : public CadInstanceFixture {
protected:
    static constexpr int kBoundMs = 60000;

    // The assembly of the folder opened in an instance started for the test.
    std::shared_ptr<AssemblyDoc> OpenAssembly(const QString& name)
    {
        if (!app) {
            StartInstance();
            app = Application::Attach();
        }
        return app ? std::dynamic_pointer_cast<AssemblyDoc>(app->OpenDoc(PathOf(name), DocAssembly, 0, QString()))
                   : nullptr;
    }

    ApplicationPtr app;
};

TEST_F(HostileFiles, OnlyRegularFilesUpToTheLimitAreRead)
{
    if (!InBoundedChild(kBoundMs))
        return;
    const QString fifo = PathOf(QStringLiteral("Pipe.SLDDRW"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = PathOf(QStringLiteral("Big.SLDPRT"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxFileSize + 1)); // sparse: nothing is written
    }
    const struct {
        QString path;
        const char* message;
    } cases[] = {
        {fifo, "не обычный файл (папка, канал или устройство)"},
        {QStringLiteral("/dev/zero"), "не обычный файл (папка, канал или устройство)"},
        {dir.path(), "не обычный файл (папка, канал или устройство)"},
        {big, "файл больше 64 МБ"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ReadDocumentFile(c.path, &error), nullptr) << c.path.toStdString();
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.path.toStdString();
    }

    // An instance file that is a pipe is no running instance.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(instancePath).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(instancePath).constData(), 0600), 0);
    EXPECT_EQ(Application::Attach(), nullptr);
}

TEST_F(HostileFiles, PropertyLinkCyclesEndAtOnce)
{
    if (!InBoundedChild(kBoundMs))
        return;
    // Every property links to every other one twice: without a visited set
    // the work grows with the number of paths through them.
    PartDoc part(QStringLiteral("P.SLDPRT"));
    const QStringList names{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    for (const QString& name : names) {
        QString value = name.toLower();
        for (const QString& other : names)
            if (other != name)
                value += QStringLiteral("$PRP:\"%1\"$PRP:\"%1\"").arg(other);
        ASSERT_TRUE(part.CustomProperties().Add(name, PropertyTypeText, value));
    }
    QString raw, resolved;
    ASSERT_TRUE(part.CustomProperties().Get(QStringLiteral("A"), raw, resolved));
    EXPECT_TRUE(resolved.startsWith(QStringLiteral("ab"))) << resolved.left(40).toStdString();

    // Three mutual links: each one met again inside itself is empty.
    PartDoc three(QStringLiteral("T.SLDPRT"));
    CustomPropertyManager& properties = three.CustomProperties();
    properties.Add(QStringLiteral("A"), PropertyTypeText, QStringLiteral("a$PRP:\"B\"$PRP:\"C\""));
    properties.Add(QStringLiteral("B"), PropertyTypeText, QStringLiteral("b$PRP:\"A\"$PRP:\"C\""));
    properties.Add(QStringLiteral("C"), PropertyTypeText, QStringLiteral("c$PRP:\"A\"$PRP:\"B\""));
    ASSERT_TRUE(properties.Get(QStringLiteral("A"), raw, resolved));
    EXPECT_EQ(resolved, QStringLiteral("abcc"));
}

TEST_F(HostileFiles, ManyPropertiesLoadWithoutComparingEachName)
{
    if (!InBoundedChild(kBoundMs))
        return;
    constexpr int kCount = 80000;
    QJsonArray properties;
    for (int i = 0; i < kCount; ++i)
        properties.append(QJsonObject{{"name", QStringLiteral("Свойство %1").arg(i)}, {"value", QString::number(i)}});
    properties.append(QJsonObject{{"name", QStringLiteral("свойство 7")}, {"value", "повтор"}});
    const QString path = PathOf(QStringLiteral("Many.SLDPRT"));
    ASSERT_TRUE(WriteFileBytes(
        path, QJsonDocument(QJsonObject{{"format", "tovrin-cad-document"}, {"properties", properties}}).toJson()));

    const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->CustomProperties().Count(), kCount); // a name again in other letters is refused
    QString raw, resolved;
    ASSERT_TRUE(doc->CustomProperties().Get(QStringLiteral("СВОЙСТВО 7"), raw, resolved));
    EXPECT_EQ(resolved, QStringLiteral("7"));
}

TEST_F(HostileFiles, ComponentsAreCountedWithoutAnObjectForEachOccurrence)
{
    if (!InBoundedChild(kBoundMs))
        return;
    // 2 + 4 + ... + 2^30 components: far more than could be made one by one.
    ASSERT_TRUE(WriteDoublingAssembly(dir.path(), 30));
    const auto top = OpenAssembly(QStringLiteral("L0.SLDASM"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetComponentCount(false), 2147483646);
    EXPECT_EQ(top->GetLightWeightComponentCount(), 0);
    EXPECT_EQ(top->GetComponentCount(true), 2);

    // The walk that makes them gives up past its limit and says why.
    SetComponentWalkLimit(1000);
    try {
        top->GetComponents(false);
        ADD_FAILURE() << "no error past the limit";
    } catch (const CadError& e) {
        EXPECT_EQ(
            e.Description(),
            QStringLiteral(
                "В сборке больше 1000 компонентов на всех уровнях: слишком много, чтобы перечислить их по одному"));
    }
    SetComponentWalkLimit(0);
}

TEST_F(HostileFiles, AssembliesPlacingTheirOwnTopAreCountedWithoutWalkingEachPath)
{
    if (!InBoundedChild(kBoundMs))
        return;
    // The last of 30 doubling levels also places the top twice: counted
    // again on every path, some 3 * 2^30 components would be gone through.
    ASSERT_TRUE(WriteDoublingAssembly(dir.path(), 30));
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("L29.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "C-1", "file": "P.SLDPRT"}, {"name": "C-2", "file": "P.SLDPRT"},
                       {"name": "C-3", "file": "L0.SLDASM"}, {"name": "C-4", "file": "L0.SLDASM"}]})"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("small")));
    ASSERT_TRUE(WriteDoublingAssembly(PathOf(QStringLiteral("small")), 5));
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("small/L4.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "C-1", "file": "P.SLDPRT"}, {"name": "C-2", "file": "L0.SLDASM"},
                       {"name": "C-3", "file": "L2.SLDASM"}]})"));
    const auto top = OpenAssembly(QStringLiteral("L0.SLDASM"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetComponentCount(false), std::numeric_limits<int>::max());
    // Counted as the walk goes, the same from the top and from inside the cycle.
    for (const char* name : {"small/L0.SLDASM", "small/L3.SLDASM"}) {
        const auto assembly = OpenAssembly(QString::fromLatin1(name));
        ASSERT_TRUE(assembly) << name;
        EXPECT_EQ(assembly->GetComponentCount(false), assembly->GetComponents(false).size()) << name;
    }
}

TEST_F(HostileFiles, AnAssemblyHeldInsideItselfIsNotWalkedIntoItself)
{
    if (!InBoundedChild(kBoundMs))
        return;
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("X.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "Y-1", "file": "Y.SLDASM"}, {"name": "Y-2", "file": "Y.SLDASM"}]})"));
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("Y.SLDASM")), R"({"format": "tovrin-cad-document",
        "components": [{"name": "X-1", "file": "X.SLDASM"}]})"));
    // Y opened first: its placement holds X, which then places Y again.
    const auto inner = OpenAssembly(QStringLiteral("Y.SLDASM"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetComponentCount(false), 3);
    const auto outer = OpenAssembly(QStringLiteral("X.SLDASM"));
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->GetComponents(false).size(), 4);
    EXPECT_EQ(outer->GetComponentCount(false), 4);
    EXPECT_EQ(inner->GetComponents(false).size(), 3);
    EXPECT_EQ(outer->FindComponent(QStringLiteral("Y-1/X-1"))->GetChildren(), QList<ComponentPtr>{});
}
