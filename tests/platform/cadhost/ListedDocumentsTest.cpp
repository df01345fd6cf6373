#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/ReadChecks.h"

using namespace cadhost;

// The documents a running instance lists: each path once, the list bounded
// and a list of objects, and a document that could not be read read again
// once its file changed.
class ListedDocuments : public CadInstanceFixture {
protected:
    // The running instance's file with `list` as its documents' text.
    void StartInstanceListing(const QByteArray& list, const QString& active = {})
    {
        cadhost::InstanceState state = NewInstanceState(QStringLiteral("31.2.0"));
        state.active = active;
        QByteArray bytes = InstanceToJson(state);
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
// entries' selections counted), or an entry that names no document by a
// text or gives a value of another type, is damage told with one reason
// naming the entry, and no application is attached; an entry repeated is
// one document, however often, and leaves the file once with the next
// change. Before, 50,008 repeats read the file 50,008 times and listed it
// as many documents, zeros were left out one at a time, each told, and an
// entry whose path was no text was left out as «cannot read , left out: не
// документ SOLIDWORKS», naming nothing.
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
        {"a selection past the bound",
         "[{\"path\":\"" + part.toUtf8() + "\",\"selection\":[" + Repeated("{}", int(kMaxItems)) + "]}]", tooMany},
        {"one document repeated", '[' + Repeated(Entry(part), 50008) + ',' + Entry(other) + ']', {}, {part, other}},
        {"a missing file repeated", '[' + Repeated(Entry(missing), 50008) + ']', {}, {}, 1},
        {"empty entries", '[' + Repeated("{}", 100000) + ']',
         QStringLiteral("файл поврежден (открытый документ 1 без пути и заголовка)")},
        {"a path of a number", "[{\"path\":1}]",
         QStringLiteral("файл поврежден (путь открытого документа 1: 1, а не текст)")},
        {"a path of null", "[{\"path\":null}]",
         QStringLiteral("файл поврежден (путь открытого документа 1: пустое значение, а не текст)")},
        {"a path of a list", "[{\"path\":[]}]",
         QStringLiteral("файл поврежден (путь открытого документа 1: список, а не текст)")},
        {"a path of an object", '[' + Entry(part) + ",{\"path\":{}}]",
         QStringLiteral("файл поврежден (путь открытого документа 2: объект, а не текст)")},
        {"a path of true", "[{\"path\":true,\"title\":\"Draw1\"}]",
         QStringLiteral("файл поврежден (путь открытого документа 1: логическое значение, а не текст)")},
        {"a title of a number", "[{\"title\":5}]",
         QStringLiteral("файл поврежден (заголовок открытого документа 1: 5, а не текст)")},
        {"a type of a text", "[{\"title\":\"Draw1\",\"type\":\"3\"}]",
         QStringLiteral("файл поврежден (тип открытого документа 1: текст \"3\", а не целое число)")},
        {"modified of a text", "[{\"path\":\"" + part.toUtf8() + "\",\"modified\":\"yes\"}]",
         QStringLiteral(
             "файл поврежден (признак изменения открытого документа 1: текст \"yes\", а не логическое значение)")},
        {"a version of a text", "[{\"path\":\"" + part.toUtf8() + "\",\"version\":\"2\"}]",
         QStringLiteral("файл поврежден (версия открытого документа 1: текст \"2\", а не число)")},
        {"a content of a list", "[{\"title\":\"Draw1\",\"document\":[]}]",
         QStringLiteral("файл поврежден (содержимое открытого документа 1: список, а не объект)")},
        {"a selected name of a number", "[{\"path\":\"" + part.toUtf8() + "\",\"selection\":[{\"name\":5}]}]",
         QStringLiteral("файл поврежден (имя выделенного объекта 1 открытого документа 1: 5, а не текст)")},
        {"a selected mark of a text",
         "[{\"path\":\"" + part.toUtf8() + "\",\"selection\":[{\"name\":\"Грань1\",\"mark\":\"x\"}]}]",
         QStringLiteral(
             "файл поврежден (метка выделенного объекта 1 открытого документа 1: текст \"x\", а не целое число)")},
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

// The active drawing's file damaged when the application read the
// instance, then mended: a look (Sync, as F5 in a window brings) reads it
// and makes it the active document, raising the event once; a file the
// watcher follows (damaged, or missing and then put in place) is read when
// it changes with nothing else to do. Before, such a document stayed unread
// until the instance file itself changed.
TEST_F(ListedDocuments, ADocumentThatCouldNotBeReadIsReadOnceItsFileChanged)
{
    const QString drawing = SaveDrawing(QStringLiteral("A.SLDDRW"), {QStringLiteral("Лист1")});
    const QString part = Save(PartDoc(QStringLiteral("P.SLDPRT")), QStringLiteral("P.SLDPRT"));
    const QString placed = PathOf(QStringLiteral("Q.SLDPRT"));
    const QByteArray sound = ReadFileBytes(drawing);
    const QByteArray soundPart = ReadFileBytes(part);
    ASSERT_TRUE(WriteFileBytes(drawing, sound.left(sound.size() / 2)));
    ASSERT_TRUE(WriteFileBytes(part, "{"));
    StartInstanceListing('[' + Entry(part) + ',' + Entry(placed) + ',' + Entry(drawing) + ']', drawing);
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    int activeChanges = 0;
    app->ActiveDocChangeNotify.Connect([&] {
        ++activeChanges;
        return 0;
    });
    QString path, reason;
    ASSERT_TRUE(app->UnreadActiveDoc(path, reason));
    EXPECT_EQ(path, drawing);
    EXPECT_EQ(app->UnreadDocs().size(), 3);

    ASSERT_TRUE(WriteFileBytes(drawing, sound));
    ASSERT_TRUE(app->Sync());
    ASSERT_TRUE(app->ActiveDoc());
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawing);
    EXPECT_FALSE(app->UnreadActiveDoc(path, reason));
    EXPECT_EQ(activeChanges, 1);
    ASSERT_TRUE(app->Sync());
    EXPECT_EQ(activeChanges, 1);

    // Followed by the watcher.
    ASSERT_TRUE(WriteFileBytes(part, soundPart));
    ASSERT_TRUE(QFile::copy(part, placed + QStringLiteral(".new")));
    ASSERT_TRUE(QFile::rename(placed + QStringLiteral(".new"), placed));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->GetDocumentCount() == 3; }, 10000));
    EXPECT_EQ(Listed(app), (QStringList{part, placed, drawing}));
    EXPECT_TRUE(app->UnreadDocs().isEmpty());
    EXPECT_EQ(app->ActiveDoc()->GetPathName(), drawing);
    EXPECT_EQ(activeChanges, 1);
}
