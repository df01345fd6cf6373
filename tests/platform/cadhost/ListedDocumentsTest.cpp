#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/ReadChecks.h"

using namespace cadhost;

// The documents a running instance lists: each path once, the list bounded
// and a list of objects.
class ListedDocuments : public CadInstanceFixture {
protected:
    // The running instance's file with `list` as its documents' text.
    void StartInstanceListing(const QByteArray& list)
    {
        QByteArray bytes = InstanceToJson(NewInstanceState(QStringLiteral("31.2.0")));
        ASSERT_TRUE(bytes.contains("\"documents\":[]"));
        bytes.replace("\"documents\":[]", "\"documents\":" + list);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(instancePath).path()));
        ASSERT_TRUE(WriteFileBytes(instancePath, bytes));
    }
    static QByteArray Entry(const QString& path) { return "{\"path\":\"" + path.toUtf8() + "\"}"; }
    // The text repeated, a comma between.
    static QByteArray Repeated(const QByteArray& text, int times)
    {
        QByteArray list;
        list.reserve((text.size() + 1) * times);
        for (int i = 0; i < times; ++i)
            list.append(text).append(',');
        list.chop(1);
        return list;
    }
    QStringList Listed(const ApplicationPtr& app) const
    {
        QStringList paths;
        for (const ModelDocPtr& doc : app->GetDocuments())
            paths << InstanceKeyOf(*doc);
        return paths;
    }
};

// A list not of objects, or of more objects than a document may make (its
// entries' selections counted), is damage told with one reason, and no
// application is attached; an entry repeated is one document, however
// often, and leaves the file once with the next change. Before, 50,008
// repeats read the file 50,008 times and listed it as many documents, and
// zeros were left out one at a time, each told.
TEST_F(ListedDocuments, AHostileListIsRefusedWithOneReasonOrEachDocumentTakenOnce)
{
    if (!InBoundedChild(60000))
        return;
    const QString part = Save(PartDoc(QStringLiteral("P.SLDPRT")), QStringLiteral("P.SLDPRT"));
    const QString other = Save(PartDoc(QStringLiteral("Q.SLDPRT")), QStringLiteral("Q.SLDPRT"));
    const QString missing = PathOf(QStringLiteral("Нет.SLDPRT"));
    const QString tooMany = QStringLiteral("в списке открытых документов больше %1 объектов: файл поврежден или "
                                           "составлен так, чтобы исчерпать память")
                                .arg(kMaxItems);
    const struct {
        const char* name;
        QByteArray list;
        QString reason; // empty: taken
        QStringList documents = {};
        int unread = 0;
    } cases[] = {
        {"a text", "\"x\"", QStringLiteral("файл поврежден (список открытых документов: текст \"x\", а не список)")},
        {"null", "null", QStringLiteral("файл поврежден (список открытых документов: пустое значение, а не список)")},
        {"zeros", '[' + Repeated("0", 1000) + ']',
         QStringLiteral("файл поврежден (открытый документ 1: 0, а не объект)")},
        {"more zeros than the bound", '[' + Repeated("0", int(kMaxItems) + 1) + ']', tooMany},
        {"a number after a document", '[' + Entry(part) + ",7]",
         QStringLiteral("файл поврежден (открытый документ 2: 7, а не объект)")},
        {"a selection not a list", "[{\"path\":\"" + part.toUtf8() + "\",\"selection\":\"x\"}]",
         QStringLiteral("файл поврежден (выделенное в открытом документе 1: текст \"x\", а не список)")},
        {"a selection of numbers", "[{\"path\":\"" + part.toUtf8() + "\",\"selection\":[1]}]",
         QStringLiteral("файл поврежден (выделенный объект 1 открытого документа 1: 1, а не объект)")},
        {"a selection past the bound", "[{\"selection\":[" + Repeated("{}", int(kMaxItems)) + "]}]", tooMany},
        {"one document repeated", '[' + Repeated(Entry(part), 50008) + ',' + Entry(other) + ']', {}, {part, other}},
        {"a missing file repeated", '[' + Repeated(Entry(missing), 50008) + ']', {}, {}, 1},
        {"empty entries", '[' + Repeated("{}", 100000) + ']', {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartInstanceListing(c.list);
        InstanceState state;
        QString error;
        EXPECT_EQ(ReadInstanceFile(instancePath, state, &error), c.reason.isEmpty());
        EXPECT_EQ(error, c.reason);
        const ApplicationPtr app = Application::Attach();
        if (!c.reason.isEmpty()) {
            EXPECT_FALSE(app);
            EXPECT_EQ(InstanceFileProblem(instancePath),
                      QStringLiteral("Файл запущенного SOLIDWORKS не читается: %1 — %2").arg(instancePath, c.reason));
            continue;
        }
        ASSERT_TRUE(app);
        EXPECT_EQ(Listed(app), c.documents);
        EXPECT_EQ(app->UnreadDocs().size(), c.unread);
        // The next change writes each document once.
        app->SetUserPreferenceToggle(18, true);
        QStringList written;
        for (const InstanceState::Entry& entry : ReadInstance().documents)
            written << (entry.path.isEmpty() ? entry.title : entry.path);
        EXPECT_EQ(written.size(), c.documents.size() + c.unread);
        for (const QString& path : c.documents)
            EXPECT_EQ(written.count(path), 1) << path.toStdString();
        StopInstance();
    }
}
