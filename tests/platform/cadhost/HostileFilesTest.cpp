#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <utility>

#include "BoundedChild.h"
#include "CadInstanceFixture.h"
#include "DoublingAssembly.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/PlainDocumentReader.h"
#include "platform/cadhost/ReadChecks.h"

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

    // Both readings refuse the file of these bytes with the reason.
    void ExpectRefused(const char* name, const QByteArray& bytes, const QString& reason)
    {
        SCOPED_TRACE(reason.toStdString());
        const QString path = PathOf(QString::fromUtf8(name));
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        EXPECT_EQ(PlainDocumentAtPath(bytes, DocTypeOfFile(path), path), nullptr);
        QString error;
        EXPECT_EQ(ReadDocumentFile(path, &error), nullptr);
        EXPECT_EQ(error, reason);
    }

    // The document both readings take from these bytes, the same from each.
    ModelDocPtr TakenAlike(const char* name, const QByteArray& bytes)
    {
        const QString path = PathOf(QString::fromUtf8(name));
        const ModelDocPtr plain = PlainDocumentAtPath(bytes, DocTypeOfFile(path), path);
        QString error;
        const ModelDocPtr full =
            DocumentAtPath(QJsonDocument::fromJson(bytes).object(), DocTypeOfFile(path), path, &error);
        EXPECT_TRUE(plain);
        EXPECT_TRUE(full) << error.toStdString();
        if (!plain || !full)
            return nullptr;
        EXPECT_EQ(DocumentToJson(*plain), DocumentToJson(*full));
        return plain;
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

namespace {

// A drawing of one sheet "Лист1" with these members besides its name, and
// these members of the document besides its format and type.
QByteArray Drawing(const QByteArray& sheet, const QByteArray& document = {})
{
    return R"({"format": "tovrin-cad-document", "type": 3, )" + document + R"("sheets": [{"name": "Лист1", )" + sheet
           + "}]}";
}

QByteArray Assembly(const QByteArray& components)
{
    return R"({"format": "tovrin-cad-document", "type": 2, "components": )" + components + "}";
}

QByteArray Part(const QByteArray& members)
{
    return R"({"format": "tovrin-cad-document", "type": 1, )" + members + "}";
}

// A drawing whose sheet "Лист1" shows the BOM table of the feature
// "Спецификация1", of one column: its header row, then these rows, and
// these members of the table besides.
QByteArray BomDrawing(const QByteArray& rows, const QByteArray& table = {})
{
    return Drawing(R"("tables": [{"feature": "Спецификация1", "columns": [{"type": 202}], )" + table
                       + R"("rows": [{"texts": ["Поз."]}, )" + rows + "]}]",
                   R"("features": [{"name": "Спецификация1", "type": "BomFeat"}], )");
}

// n copies of an element, separated by commas.
QByteArray Repeated(const QByteArray& element, int n)
{
    QByteArray list;
    list.reserve(qsizetype(n) * (element.size() + 1));
    list += element;
    for (int i = 1; i < n; ++i)
        list.append(',').append(element);
    return list;
}

} // namespace

// Every count, size, position and ratio a document gives is bounded where it
// is read, and a value of the wrong type is damage: the document is refused
// with the reason, naming the value. The plain reading of the usual forms
// never takes what the full reading refuses (it leaves the file to it, which
// tells why), so both give the same answer. A column count of -1 ended the
// process; 100,000,000 took 7 GB; a width of 1e6 printed a US Letter page,
// "abc" an A4 one; two million empty notes took all memory.
TEST_F(HostileFiles, ValuesPastTheirBoundsRefuseTheDocumentWithTheReason)
{
    if (!InBoundedChild(kBoundMs))
        return;
    const auto table = [](const QByteArray& columns, const QByteArray& rows = R"([["а"]])") {
        return R"("tables": [{"name": "Т1", "columns": )" + columns + R"(, "rows": )" + rows + "}]";
    };
    const QString columns =
        QStringLiteral("файл поврежден (число столбцов таблицы \"Т1\" листа \"Лист1\": %1, а не целое от 0 до 1000)");
    const QString size = QStringLiteral("размер листа \"Лист1\" не от 1 до 5080 мм: такой лист не печатается");
    const QString memory = QStringLiteral(": файл поврежден или составлен так, чтобы исчерпать память");
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"Т.SLDDRW", Drawing(table("-1")), columns.arg("-1")},
        {"Т.SLDDRW", Drawing(table("-2147483648")), columns.arg("-2147483648")},
        {"Т.SLDDRW", Drawing(table("2147483647")), columns.arg("2147483647")},
        {"Т.SLDDRW", Drawing(table("100000000")), columns.arg("100000000")},
        {"Т.SLDDRW", Drawing(table("1001")), columns.arg("1001")},
        {"Т.SLDDRW", Drawing(table("2.5")), columns.arg("2.5")},
        {"Т.SLDDRW", Drawing(table(R"("2")")), columns.arg(QStringLiteral("текст \"2\""))},
        {"Т.SLDDRW", Drawing(table("1000", '[' + Repeated("[]", 5001) + ']')),
         QStringLiteral("в документе больше 5000000 ячеек таблиц") + memory},
        {"Т.SLDDRW",
         Drawing(R"("tables": [{"feature": "Спецификация1", "columns": [)" + Repeated("{}", 1001) + "]}]",
                 R"("features": [{"name": "Спецификация1", "type": "BomFeat"}], )"),
         QStringLiteral("файл поврежден (число столбцов таблицы \"Спецификация1\" листа \"Лист1\": 1001, а не число от "
                        "0 до 1000)")},
        {"Т.SLDDRW", Drawing(R"("width": 1e6)"), size},
        {"Т.SLDDRW", Drawing(R"("width": 1e308)"), size},
        {"Т.SLDDRW", Drawing(R"("height": 5.081)"), size},
        {"Т.SLDDRW", Drawing(R"("width": 0.0009)"), size},
        {"Т.SLDDRW", Drawing(R"("width": "abc")"),
         QStringLiteral("файл поврежден (ширина листа \"Лист1\": текст \"abc\", а не число)")},
        {"Т.SLDDRW", Drawing(R"("height": null)"),
         QStringLiteral("файл поврежден (высота листа \"Лист1\": пустое значение, а не число)")},
        {"Т.SLDDRW", Drawing(R"("scale": [1e300, 1e-300])"),
         QStringLiteral("масштаб листа \"Лист1\" не от 1 : 100000 до 100000 : 1")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "scale": [1, 100001]}])"),
         QStringLiteral("масштаб вида \"Вид1\" листа \"Лист1\" не от 1 : 100000 до 100000 : 1")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "x": 1000.5}])"),
         QStringLiteral("файл поврежден (x вида \"Вид1\" листа \"Лист1\": 1000.5, а не число от -1000 до 1000)")},
        {"Т.SLDDRW", Drawing(R"("notes": [{"name": "N1", "text": "Т", "x": 1e300, "y": -1e300}])"),
         QStringLiteral("файл поврежден (x заметки \"N1\" листа \"Лист1\": 1e+300, а не число от -1000 до 1000)")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "notes": [{"name": "N1", "height": 1.5}]}])"),
         QStringLiteral(
             "файл поврежден (высота заметки \"N1\" вида \"Вид1\" листа \"Лист1\": 1.5, а не число от 0 до 1)")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "dimensions": [{"name": "D1", "x": 2000}]}])"),
         QStringLiteral(
             "файл поврежден (x размера \"D1\" вида \"Вид1\" листа \"Лист1\": 2000, а не число от -1000 до 1000)")},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"lines": [[0, 0, 1e6, 0]]})"),
         QStringLiteral("файл поврежден (линия формата листа \"Лист1\": 1000000, а не число от -1000 до 1000)")},
        {"Т.SLDDRW", R"({"format": "tovrin-cad-document", "type": 3, "sheets": "x"})",
         QStringLiteral("файл поврежден (листы чертежа: текст \"x\", а не список)")},
        {"Т.SLDDRW", Drawing(R"("views": {})"),
         QStringLiteral("файл поврежден (виды листа \"Лист1\": объект, а не список)")},
        {"Т.SLDDRW", Drawing(R"("formatNotes": [5])"),
         QStringLiteral("файл поврежден (заметка 1 формата листа \"Лист1\": 5, а не объект)")},
        {"Т.SLDDRW", Drawing(R"("notes": [)" + Repeated("{}", int(kMaxItems)) + "]"),
         QStringLiteral("в документе больше 2000000 объектов") + memory},
        {"С.SLDASM", Assembly(R"("x")"),
         QStringLiteral("файл поврежден (компоненты сборки: текст \"x\", а не список)")},
        {"С.SLDASM", Assembly("null"),
         QStringLiteral("файл поврежден (компоненты сборки: пустое значение, а не список)")},
        {"С.SLDASM", Assembly("{}"), QStringLiteral("файл поврежден (компоненты сборки: объект, а не список)")},
        {"С.SLDASM", Assembly(R"([{"name": "Д-1", "file": "Д.SLDPRT"}, true])"),
         QStringLiteral("файл поврежден (компонент 2 сборки: логическое значение, а не объект)")},
    };
    for (const auto& c : cases)
        ExpectRefused(c.name, c.bytes, c.reason);
}

// Values at their bounds are taken, by both readings alike.
TEST_F(HostileFiles, ValuesAtTheirBoundsAreTaken)
{
    const QByteArray bytes = Drawing(R"("width": 5.08, "height": 0.001, "scale": [100000, 1],
        "notes": [{"name": "N1", "text": "Т", "x": -1000, "y": 1000, "height": 1, "angle": 0}],
        "views": [{"name": "Вид1", "x": 1000, "y": -1000, "scale": [1, 100000]}],
        "tables": [{"name": "Т1", "columns": 1000, "rows": [["а"]]}])");
    const ModelDocPtr plain = TakenAlike("Т.SLDDRW", bytes);
    ASSERT_TRUE(plain);
    const Sheet* sheet = std::dynamic_pointer_cast<DrawingDoc>(plain)->GetCurrentSheet();
    double width = 0, height = 0;
    sheet->GetSize(width, height);
    EXPECT_EQ(width, kMaxSheetSize);
    EXPECT_EQ(height, kMinSheetSize);
    EXPECT_EQ(sheet->SheetView()->MoreAnnotationsIfAny()->tables.front()->GetColumnCount(), kMaxTableColumns);

    // A sheet is given no size past them, as none at zero.
    DrawingDoc drawing(QStringLiteral("Д.SLDDRW"));
    Sheet* added = drawing.AddSheet(QStringLiteral("Лист1"));
    for (const auto& [w, h] : {std::pair{0.0, 0.2}, std::pair{5.081, 0.2}, std::pair{0.2, 0.0009}}) {
        EXPECT_FALSE(added->SetSize(w, h)) << w << " x " << h;
        EXPECT_FALSE(added->SetProperties2(PaperUserDefined, TemplateCustom, 1, 1, true, w, h)) << w << " x " << h;
    }
}

// Every list a document brings is of its kind, each element of its type:
// anything else is damage, refused by both readings with the reason naming
// the element. A row's paths that were objects were taken as empty files.
TEST_F(HostileFiles, EveryElementOfAListIsOfItsType)
{
    const QString table = QStringLiteral("строки 2 таблицы \"Спецификация1\" листа \"Лист1\"");
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"Т.SLDDRW", BomDrawing(R"({"texts": ["1"], "components": ["Б-1"], "paths": [{}]})"),
         QStringLiteral("путь 1 %1: объект, а не текст").arg(table)},
        {"Т.SLDDRW", BomDrawing(R"({"texts": ["1"], "components": [7]})"),
         QStringLiteral("компонент 1 %1: 7, а не текст").arg(table)},
        {"Т.SLDDRW", BomDrawing(R"({"texts": [null]})"),
         QStringLiteral("текст 1 %1: пустое значение, а не текст").arg(table)},
        {"Т.SLDDRW", BomDrawing(R"({"paths": "Болт.SLDPRT"})"),
         QStringLiteral("пути %1: текст \"Болт.SLDPRT\", а не список").arg(table)},
        {"Т.SLDDRW", BomDrawing(R"(["1"])"),
         QStringLiteral("строка 2 таблицы \"Спецификация1\" листа \"Лист1\": список, а не объект")},
        {"Т.SLDDRW",
         Drawing(R"("views": [{"name": "Вид1", "tables": [{"name": "Т1", "columns": 2, "rows": [["а", 1]]}]}])"),
         QStringLiteral("текст 2 строки 1 таблицы \"Т1\" вида \"Вид1\" листа \"Лист1\": 1, а не текст")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "mark": {"label": "А", "coordinates": [0, "x"]}}])"),
         QStringLiteral("координата 2 обозначения вида \"Вид1\" листа \"Лист1\": текст \"x\", а не число")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "dimensions": [5]}])"),
         QStringLiteral("размер 1 вида \"Вид1\" листа \"Лист1\": 5, а не объект")},
        {"Т.SLDDRW", Drawing(R"("sfSymbols": [{"name": "SF1", "texts": {"1": "Ra 3,2"}}])"),
         QStringLiteral("тексты обозначения шероховатости \"SF1\" листа \"Лист1\": объект, а не список")},
        {"Т.SLDDRW", Drawing(R"("gtols": [{"name": "G1", "frames": ["x"]}])"),
         QStringLiteral("рамка 1 допуска \"G1\" листа \"Лист1\": текст \"x\", а не список")},
        {"Т.SLDDRW", Drawing(R"("weldSymbols": [{"name": "W1", "texts": ["a", true]}])"),
         QStringLiteral("текст 2 обозначения шва \"W1\" листа \"Лист1\": логическое значение, а не текст")},
        {"Т.SLDDRW", Drawing(R"("notes": [{"name": "N1", "attached": [1]}])"),
         QStringLiteral("привязка 1 заметки \"N1\": 1, а не объект")},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "notesRight": [1]}]})"),
         QStringLiteral("заметка 1 у правого края эскиза \"Э1\" формата листа \"Лист1\": 1, а не текст")},
        {"Т.SLDDRW", Drawing(R"("width": 0.297)", R"("layers": ["0", 5], )"),
         QStringLiteral("слой 2 чертежа: 5, а не текст")},
        {"Т.SLDDRW", Drawing(R"("width": 0.297)", R"("blocks": [[]], )"),
         QStringLiteral("блок 1 чертежа: список, а не объект")},
        {"Д.SLDPRT", Part(R"("features": [{"name": "Папка1", "type": "FTRFOLDER", "features": [null]}])"),
         QStringLiteral("элемент 1 папки \"Папка1\": пустое значение, а не объект")},
        {"Д.SLDPRT", Part(R"("faces": ["Грань1", 2])"), QStringLiteral("грань 2 модели: 2, а не текст")},
        {"Д.SLDPRT", Part(R"("sketches": [{"name": "Эскиз1", "relations": [{"type": "Н", "entities": [{}]}]}])"),
         QStringLiteral("объект 1 взаимосвязи 1 эскиза \"Эскиз1\": объект, а не текст")},
        {"Д.SLDPRT", Part(R"("bodies": ["Тело"])"), QStringLiteral("тело 1 детали: текст \"Тело\", а не объект")},
    };
    for (const auto& c : cases)
        ExpectRefused(c.name, c.bytes, QStringLiteral("файл поврежден (%1)").arg(c.reason));
}

// Every value a document gives is of its type: a text, a whole number (a
// code), a number, true or false, an object, a list of its size; what must
// be above zero or not below it is. Anything else refuses the document with
// one reason naming the value, in both readings. Each field below is given
// every value of another type. Before, such values were read as defaults: a
// format sketch's point of true, "abc", {} or [] as [0, 0] and one of the
// wrong length reshaped, a volume of "abc" or -5 dropped (the part had no
// mass), "1", true, [] or {} taken as a property's, a column's or a view's
// type, a sort's method and keys, a view's display mode, a balloon's kinds.
TEST_F(HostileFiles, EveryValueIsOfItsType)
{
    const QByteArray bom = R"("features": [{"name": "Спецификация1", "type": "BomFeat"}], )";
    const auto table = [&](const QByteArray& members) {
        return Drawing(R"("tables": [{"feature": "Спецификация1", "columns": [{"type": 202}], "rows": [], )" + members
                           + "}]",
                       bom);
    };
    const QString ofTable = QStringLiteral("таблицы \"Спецификация1\" листа \"Лист1\"");
    const QString ofFormatSketch = QStringLiteral("эскиза \"Э1\" формата листа \"Лист1\"");
    // Where "@" stands, each value of another kind than the field's is put.
    const struct Field {
        const char* name;
        QByteArray bytes;
        QString what;
        char kind; // 't' text, 'i' whole number, 'd' number, 'b' true or false, 'o' object, 'l' list
    } fields[] = {
        {"Д.SLDPRT", R"({"format": "tovrin-cad-document", "type": @})", QStringLiteral("тип документа"), 'i'},
        {"Д.SLDPRT", Part(R"("properties": [{"name": "А", "type": @}])"), QStringLiteral("тип свойства 1 документа"),
         'i'},
        {"Д.SLDPRT", Part(R"("properties": [{"name": @}])"), QStringLiteral("имя свойства 1 документа"), 't'},
        {"Д.SLDPRT", Part(R"("properties": [{"name": "А", "linked": @}])"),
         QStringLiteral("признак связи свойства 1 документа"), 'b'},
        {"Д.SLDPRT", Part(R"("configurations": [{"name": "К", "volume": @}])"),
         QStringLiteral("объем конфигурации \"К\""), 'd'},
        {"Д.SLDPRT", Part(R"("configurations": [{"name": "К", "material": @}])"),
         QStringLiteral("материал конфигурации \"К\""), 'o'},
        {"Д.SLDPRT", Part(R"("configurations": [{"name": "К", "bomChildDisplay": @}])"),
         QStringLiteral("показ составных частей в спецификации конфигурации \"К\""), 'i'},
        {"Д.SLDPRT", Part(R"("flatPattern": @)"), QStringLiteral("развертка документа"), 'o'},
        {"Д.SLDPRT", Part(R"("preferences": {"integers": {"5": @}})"), QStringLiteral("целая настройка 5 документа"),
         'i'},
        {"Д.SLDPRT", Part(R"("textFormat": {"bold": @})"),
         QStringLiteral("полужирное начертание формата текста модели"), 'b'},
        {"Д.SLDPRT", Part(R"("features": [{"name": "F", "type": @}])"),
         QStringLiteral("тип элемента 1 дерева конструирования"), 't'},
        {"Д.SLDPRT", Part(R"("sketches": [{"name": "Эскиз1", "dimensions": [{"name": "D1", "horizontal": @}]}])"),
         QStringLiteral("признак горизонтальности размера 1 эскиза \"Эскиз1\""), 'b'},
        {"С.SLDASM", Assembly(R"([{"name": "Д-1", "file": "Д.SLDPRT", "suppression": @}])"),
         QStringLiteral("состояние компонента 1 сборки"), 'i'},
        {"С.SLDASM", Assembly(R"([{"name": "Д-1", "file": @}])"), QStringLiteral("файл компонента 1 сборки"), 't'},
        {"С.SLDASM", Assembly(R"([{"name": "Д-1", "file": "Д.SLDPRT", "perConfiguration": @}])"),
         QStringLiteral("настройки по конфигурациям компонента 1 сборки"), 'o'},
        {"С.SLDASM",
         Assembly(R"([{"name": "Д-1", "file": "Д.SLDPRT", "perConfiguration": {"00": {"suppression": @}}}])"),
         QStringLiteral("состояние конфигурации \"00\" компонента 1 сборки"), 'i'},
        {"Т.SLDDRW", Drawing(R"("firstAngle": @)"), QStringLiteral("признак первого угла листа \"Лист1\""), 'b'},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "type": @}])"), QStringLiteral("тип вида 1 листа \"Лист1\""),
         'i'},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "displayMode": @}])"),
         QStringLiteral("режим отображения вида \"Вид1\" листа \"Лист1\""), 'i'},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "shown": @}])"),
         QStringLiteral("видимость вида \"Вид1\" листа \"Лист1\""), 'b'},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "dimensions": [{"name": "D1", "type": @}]}])"),
         QStringLiteral("тип размера 1 вида \"Вид1\" листа \"Лист1\""), 'i'},
        {"Т.SLDDRW", Drawing(R"("notes": [{"name": "N1", "text": @}])"),
         QStringLiteral("текст заметки 1 листа \"Лист1\""), 't'},
        {"Т.SLDDRW", Drawing(R"("notes": [{"name": "Поз", "text": "1", "balloon": {"upper": @}}])"),
         QStringLiteral("верх выноски заметки \"Поз\""), 'i'},
        {"Т.SLDDRW", Drawing(R"("notes": [{"name": "Поз", "text": "1", "balloon": {"lower": @}}])"),
         QStringLiteral("низ выноски заметки \"Поз\""), 'i'},
        {"Т.SLDDRW", Drawing(R"("tables": [{"feature": "Спецификация1", "columns": [{"type": @}], "rows": []}])", bom),
         QStringLiteral("тип столбца 1 ") + ofTable, 'i'},
        {"Т.SLDDRW", table(R"("sort": {"method": @})"), QStringLiteral("способ сортировки ") + ofTable, 'i'},
        {"Т.SLDDRW", table(R"("sort": {"keys": @})"), QStringLiteral("ключи сортировки ") + ofTable, 'l'},
        {"Т.SLDDRW", table(R"("sort": @)"), QStringLiteral("сортировка ") + ofTable, 'o'},
        {"Т.SLDDRW",
         Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "dimensions": [{"name": "DH", "horizontal": @}]}]})"),
         QStringLiteral("признак горизонтальности размера 1 ") + ofFormatSketch, 'b'},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "lines": [[@, [0, 0]]]}]})"),
         QStringLiteral("точка линии ") + ofFormatSketch, 'l'},
        {"Т.SLDDRW",
         Drawing(R"("width": 0.297)", R"("blocks": [{"name": "Б", "instances": [{"name": "Б-1", "visible": @}]}], )"),
         QStringLiteral("видимость вставки 1 блока \"Б\""), 'i'},
    };
    // The values of each kind, as a reason shows them.
    const struct {
        const char* json;
        const char* shown;
        char kind;
    } values[] = {
        {R"("abc")", "текст \"abc\"", 't'},
        {"true", "логическое значение", 'b'},
        {"[]", "список", 'l'},
        {"{}", "объект", 'o'},
        {"null", "пустое значение", 'n'},
        {"2.5", "2.5", 'd'},
    };
    const QHash<char, const char*> expected{{'t', "текст"},  {'i', "целое число"},
                                            {'d', "число"},  {'b', "логическое значение"},
                                            {'o', "объект"}, {'l', "список"}};
    for (const Field& field : fields)
        for (const auto& value : values)
            if (value.kind != field.kind && !(field.kind == 'd' && value.kind == 'd'))
                ExpectRefused(field.name, QByteArray(field.bytes).replace('@', value.json),
                              QStringLiteral("файл поврежден (%1: %2, а не %3)")
                                  .arg(field.what, QString::fromUtf8(value.shown),
                                       QString::fromUtf8(expected.value(field.kind))));

    // Numbers out of their range, lists of another size.
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"Д.SLDPRT", Part(R"("configurations": [{"name": "К", "volume": -5}])"),
         QStringLiteral("объем конфигурации \"К\": -5, а не число не меньше нуля")},
        {"Д.SLDPRT", Part(R"("flatPattern": {"width": -1})"),
         QStringLiteral("ширина развертки детали: -1, а не число не меньше нуля")},
        {"Д.SLDPRT", Part(R"("textFormat": {"height": 0})"),
         QStringLiteral("высота формата текста модели: 0, а не число больше нуля")},
        {"Т.SLDDRW", BomDrawing(R"({"texts": ["1"], "height": -0.008})"),
         QStringLiteral("высота строки 2 %1: -0.008, а не число больше нуля").arg(ofTable)},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "lines": [[[1], [0, 0]]]}]})"),
         QStringLiteral("точка линии %1: список из 1 элемента, а не из 2 или 4").arg(ofFormatSketch)},
        {"Т.SLDDRW",
         Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "lines": [[[1, 2, 3, 4, 5], [0, 0]]]}]})"),
         QStringLiteral("точка линии %1: список из 5 элементов, а не из 2 или 4").arg(ofFormatSketch)},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "lines": [[[1, 2, 3, 0], [0, 0]]]}]})"),
         QStringLiteral("точка линии %1: 3, а не целое от 0 до 1").arg(ofFormatSketch)},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"sketches": [{"name": "Э1", "lines": [[[0, 0]]]}]})"),
         QStringLiteral("линия %1: список из 1 элемента, а не из 2 или 3").arg(ofFormatSketch)},
        {"Т.SLDDRW", Drawing(R"("formatDrawing": {"lines": [[0, 0, 1]]})"),
         QStringLiteral("линия формата листа \"Лист1\": список из 3 элементов, а не из 4 или 5")},
        {"Т.SLDDRW", Drawing(R"("views": [{"name": "Вид1", "dimensions": [{"name": "D1", "precision": [1, 2]}]}])"),
         QStringLiteral("точность размера 1 вида \"Вид1\" листа \"Лист1\": список из 2 элементов, а не из 4")},
        {"Д.SLDPRT", Part(R"("sketches": [{"name": "Эскиз1", "segments": [{"start": [1, 2, 3]}]}])"),
         QStringLiteral("начало отрезка 1 эскиза \"Эскиз1\": список из 3 элементов, а не из 2")},
        {"Д.SLDPRT", Part(R"("preferences": {"toggles": [true]})"),
         QStringLiteral("логические настройки документа: список, а не объект")},
    };
    for (const auto& c : cases)
        ExpectRefused(c.name, c.bytes, QStringLiteral("файл поврежден (%1)").arg(c.reason));
}

// A virtual component inside an assembly is held to the rule of every value
// a file gives: one of the wrong type in the part it holds refuses the
// assembly, naming the component and the value, by both readings. The part
// was passed over, and the assembly read (and saved) without it.
TEST_F(HostileFiles, AVirtualComponentOfAWrongValueRefusesItsAssembly)
{
    const QByteArray tape =
        R"({"format": "tovrin-cad-document", "type": @type, "properties": @properties, "configurations": [{"name": )"
        R"("По умолчанию", "partNumberSource": @source, "userBomText": @text, "useUserBomText": @use, "volume": )"
        R"(@volume, "material": @material}], "activeConfiguration": @active})";
    const QList<std::pair<QByteArray, QByteArray>> good{
        {"@type", "1"},
        {"@properties", R"([{"name": "Наименование", "type": 30, "value": "Лента ПВХ"}])"},
        {"@source", "8"},
        {"@text", R"("Лента ПВХ")"},
        {"@use", "true"},
        {"@volume", "5e-06"},
        {"@material", R"({"name": "ПВХ", "database": "ГОСТ", "density": 1380})"},
        {"@active", R"("По умолчанию")"},
    };
    // The tape with one of its values replaced.
    const auto with = [&](const QByteArray& key, const QByteArray& value) {
        QByteArray part = tape;
        for (const auto& [each, text] : good)
            part.replace(each, each == key ? value : text);
        return Assembly(R"([{"name": "Д-1", "file": "Д.SLDPRT"}, {"name": "Лента ПВХ^С-1", "virtual": )" + part + "}]");
    };
    const QString ofTape = QStringLiteral("конфигурации \"По умолчанию\"");
    const struct {
        QByteArray key;
        QByteArray value;
        QString why;
    } cases[] = {
        {"@type", R"("x")", QStringLiteral("файл поврежден (тип документа: текст \"x\", а не целое число)")},
        {"@type", "2", QStringLiteral("не деталь")},
        {"@properties", R"("x")", QStringLiteral("файл поврежден (свойства документа: текст \"x\", а не список)")},
        {"@properties", R"([{"name": "Наименование", "type": "30"}])",
         QStringLiteral("файл поврежден (тип свойства 1 документа: текст \"30\", а не целое число)")},
        {"@properties", R"([{"name": "Наименование", "value": 5}])",
         QStringLiteral("файл поврежден (значение свойства 1 документа: 5, а не текст)")},
        {"@source", R"("8")",
         QStringLiteral("файл поврежден (источник обозначения %1: текст \"8\", а не целое число)").arg(ofTape)},
        {"@text", "5", QStringLiteral("файл поврежден (текст для спецификации %1: 5, а не текст)").arg(ofTape)},
        {"@use", R"("да")",
         QStringLiteral("файл поврежден (признак текста для спецификации %1: текст \"да\", а не логическое значение)")
             .arg(ofTape)},
        {"@volume", R"("x")", QStringLiteral("файл поврежден (объем %1: текст \"x\", а не число)").arg(ofTape)},
        {"@volume", "-5", QStringLiteral("файл поврежден (объем %1: -5, а не число не меньше нуля)").arg(ofTape)},
        {"@material", R"("ПВХ")",
         QStringLiteral("файл поврежден (материал %1: текст \"ПВХ\", а не объект)").arg(ofTape)},
        {"@material", R"({"name": "ПВХ", "density": "x"})",
         QStringLiteral("плотность материала \"ПВХ\" не больше нуля")},
        {"@active", "1", QStringLiteral("файл поврежден (активная конфигурация документа: 1, а не текст)")},
    };
    for (const auto& c : cases)
        ExpectRefused("С.SLDASM", with(c.key, c.value),
                      QStringLiteral("виртуальный компонент \"Лента ПВХ^С-1\": ") + c.why);
    // No part there at all (these were passed over), and a part of no name.
    for (const QByteArray& none : {QByteArray("{}"), QByteArray(R"({"type": 1})"),
                                   QByteArray(R"({"format": "tovrin-cad-document", "format": "другой"})")})
        ExpectRefused("С.SLDASM", Assembly(R"([{"name": "Лента ПВХ^С-1", "virtual": )" + none + "}]"),
                      QStringLiteral("виртуальный компонент \"Лента ПВХ^С-1\": не документ SOLIDWORKS"));
    ExpectRefused("С.SLDASM", Assembly(R"([{"virtual": {"format": "tovrin-cad-document", "type": "1"}}])"),
                  QStringLiteral("виртуальный компонент 1 сборки: файл поврежден (тип документа: текст \"1\", а не "
                                 "целое число)"));

    // The tape as it is: kept by both readings, and by a save.
    const ModelDocPtr kept = TakenAlike("С.SLDASM", with({}, {}));
    ASSERT_TRUE(kept);
    const auto* assembly = dynamic_cast<const AssemblyDoc*>(kept.get());
    ASSERT_TRUE(assembly);
    ASSERT_EQ(assembly->Components().Count(), 2);
    EXPECT_TRUE(assembly->Components().At(1)->Data()->isVirtual);
    const QString saved = PathOf(QStringLiteral("Сохранена.SLDASM"));
    ASSERT_TRUE(WriteDocumentFile(*kept, saved, nullptr));
    const ModelDocPtr again = ReadDocumentFile(saved, nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(DocumentToJson(*again), DocumentToJson(*kept));
}

namespace {

// A drawing whose one view's mark has n coordinates: with the sheet and the
// view, n + 2 objects.
QByteArray MarkOfCoordinates(int n)
{
    return Drawing(R"("views": [{"name": "Вид1", "mark": {"label": "А", "coordinates": [)" + Repeated("0", n) + "]}}]");
}

} // namespace

// Every list counts against the bound of a document's objects: its texts
// and numbers, the values kept as given, the lists of the parts an assembly
// holds. A row's 2,000,001 paths took 18.7 s of -pdf and were shown; two
// virtual parts of a million properties each were taken, each counted on
// its own. Past the bound the document is refused.
TEST_F(HostileFiles, EveryListCountsAgainstTheBoundOfObjects)
{
    if (!InBoundedChild(kBoundMs))
        return;
    const QString tooMany =
        QStringLiteral("в документе больше 2000000 объектов: файл поврежден или составлен так, чтобы исчерпать память");
    const int half = int(kMaxItems / 2);
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"Т.SLDDRW", BomDrawing(R"({"texts": ["1"], "components": ["Б-1"], "paths": [)"
                                + Repeated(R"("Б")", int(kMaxItems) + 1) + "]}")},
        {"Т.SLDDRW",
         BomDrawing(R"({"texts": ["1"]})", R"("sort": {"itemGroups": [)" + Repeated("[]", int(kMaxItems)) + "]}, ")},
        {"Т.SLDDRW", MarkOfCoordinates(int(kMaxItems) - 1)},
        {"С.SLDASM", Assembly(R"([{"name": "В-1", "virtual": {"format": "tovrin-cad-document", "properties": [)"
                              + Repeated("{}", half)
                              + R"(]}}, {"name": "В-2", "virtual": {"format": "tovrin-cad-document", "properties": [)"
                              + Repeated("{}", half) + "]}}]")},
        {"Д.SLDPRT", Part(R"("configurations": [)" + Repeated("{}", int(kMaxItems) + 1) + "]")},
    };
    for (const auto& c : refused)
        ExpectRefused(c.name, c.bytes, tooMany);
}

// Lists at the bound are taken alike by both readings; the texts of a
// table's row beyond its columns are not kept, and count for nothing.
TEST_F(HostileFiles, ListsAtTheBoundAreTaken)
{
    if (!InBoundedChild(kBoundMs))
        return;
    const ModelDocPtr marked = TakenAlike("Т.SLDDRW", MarkOfCoordinates(int(kMaxItems) - 2));
    ASSERT_TRUE(marked);
    const View* view = std::dynamic_pointer_cast<DrawingDoc>(marked)->GetCurrentSheet()->Views().At(1);
    ASSERT_TRUE(view && view->Mark());
    EXPECT_EQ(view->Mark()->GetCoordinates().size(), kMaxItems - 2);

    const ModelDocPtr table = TakenAlike("Т.SLDDRW", Drawing(R"("tables": [{"name": "Т1", "columns": 1, "rows": [[)"
                                                             + Repeated(R"("а")", int(kMaxItems) + 1) + "]]}]"));
    ASSERT_TRUE(table);
    const TableAnnotation* general = std::dynamic_pointer_cast<DrawingDoc>(table)
                                         ->GetCurrentSheet()
                                         ->SheetView()
                                         ->MoreAnnotationsIfAny()
                                         ->tables.front()
                                         .get();
    EXPECT_EQ(general->Rows().front().texts, QStringList{QStringLiteral("а")});
}
