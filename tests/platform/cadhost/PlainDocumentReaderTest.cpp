/*
 * Holds the plain document reader, which builds a document straight from bytes, to the result of
 * the ordinary way through Qt's JSON tree. For usual forms both must give the same document; for
 * other forms the plain reader must give none and leave the bytes to the full reading. Tables of
 * small documents, the shipped files and documents written by the program itself supply the bytes.
 * The last test turns the question round and asks whether given bytes hold a given drawing, after
 * changing its JSON in ways that do or do not matter.
 */
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/PlainDocumentReader.h"
#include "platform/cadhost/ReadChecks.h"

using namespace cadhost;

namespace {

// The helpers build each document twice, by the plain reader and by the JSON tree, and compare the
// two. They take bytes and a path; the path supplies the type, by its extension, and the title,
// and no file has to exist there.
class PlainDocuments : public CadInstanceFixture {
protected:
    // The document as the JSON tree of the bytes builds it, or the error.
    static std::shared_ptr<ModelDoc> FromTree(const QByteArray& bytes, const QString& path, QString& error)
    {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
        // Bytes that do not parse give a null document, and an array at the top is no object
        // either, so both end here.
        if (!document.isObject()) {
            error = QStringLiteral("not parsed");
            return nullptr;
        }
        const int extensionType = DocTypeOfFile(path);
        // The type follows from the extension when the key is missing. A file with an unknown
        // extension depends on the key: "документ.json" with type 2 becomes an assembly.
        const int type = document.object().value(u"type").toInt(extensionType);
        // A type that contradicts a known extension is refused: type 2 in a ".SLDPRT" file gives
        // no document.
        if (extensionType != DocNone && type != extensionType) {
            error = QStringLiteral("type");
            return nullptr;
        }
        return DocumentAtPath(document.object(), type, path, &error);
    }

    // Both readings give one document: the same JSON written, title and path.
    static void ExpectSame(const ModelDoc& plain, const ModelDoc& tree)
    {
        // Comparing the written JSON covers whatever the writer knows of, without a list of
        // members here. QJsonObject keeps its keys sorted, so the order in which they were read
        // makes no difference to the bytes.
        EXPECT_EQ(QJsonDocument(DocumentToJson(plain)).toJson(), QJsonDocument(DocumentToJson(tree)).toJson());
        EXPECT_EQ(plain.GetType(), tree.GetType());
        EXPECT_EQ(plain.GetTitle(), tree.GetTitle());
        EXPECT_EQ(plain.GetPathName(), tree.GetPathName());
    }

    // The plain reader builds the document the JSON tree builds.
    static void ExpectReadWithoutATree(const QByteArray& bytes, const QString& path)
    {
        // The plain reader is called directly, not through ReadDocumentBytes, which would hide a
        // refusal by falling back on the full reading.
        const auto plain = PlainDocumentAtPath(bytes, DocTypeOfFile(path), path);
        QString error;
        const auto tree = FromTree(bytes, path, error);
        // A failed assertion leaves this helper only; the caller goes on with its next case.
        ASSERT_TRUE(plain);
        ASSERT_TRUE(tree) << error.toStdString();
        ExpectSame(*plain, *tree);
    }

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // A fresh folder for each test, removed together with the fixture.
    QTemporaryDir m_folder;
};

// `what` names the case in failure messages, `name` is the file name whose extension decides the
// type, and `json` holds the document in UTF-8.
struct Case {
    const char* what;
    const char* name;
    const char* json;
};

} // namespace

// Files of the usual forms are read without a JSON tree and give the document
// the tree gives.
TEST_F(PlainDocuments, UsualFormsGiveTheDocumentTheJsonTreeGives)
{
    // Between them the cases give the keys of parts, assemblies and drawings, and keys the reader
    // skips. Some entries are odd on purpose: empty or repeated names, numbers such as suppression
    // 7 or -1, empty objects. No fixed outcome is stated for these; they must come out as they do
    // from the tree. One text in a virtual part holds "} ] { [" and an escaped quote, which must
    // not end the object early. Another case repeats texts among others of equal length, "Бб" as
    // second and sixth property, so a text taken for its neighbour would show.
    const QList<Case> cases{
        {"empty part", "П.SLDPRT", R"({"format":"tovrin-cad-document"})"},
        {"part of the generated product", "АБВГ.741001.001 Деталь.SLDPRT",
         R"({
    "configurations": [{"name": "По умолчанию", "volume": 0.0001}],
    "format": "tovrin-cad-document",
    "properties": [{"name": "Обозначение", "value": "АБВГ.741001.001"},
                   {"name": "Наименование", "value": "Деталь"}]
})"},
        {"every property and configuration key", "Деталь.SLDPRT",
         R"({"type": 1, "format": "tovrin-cad-document", "activeConfiguration": "-01",
  "properties": [{"name": "A", "type": 3, "value": "1", "linked": true}, {"name": "A", "value": "again"},
                 {"name": "", "value": "refused"}, {"value": "no name"}, {"name": "Б", "linked": false}],
  "configurations": [
    {"name": "00", "bomChildDisplay": 2, "partNumberSource": 3, "parent": "", "userBomText": "Текст",
     "useUserBomText": true, "volume": 2.5e-3, "properties": [{"name": "Масса", "value": "1,5"}]},
    {"name": "-01", "parent": "00", "volume": 0, "useUserBomText": false, "bomChildDisplay": -7},
    {"name": "00", "volume": 1E+2},
    {"name": "", "volume": 3}, {}]
})"},
        {"assembly of the generated product", "АБВГ.301000.001 Изделие.SLDASM",
         R"({"components": [
  {"configuration": "По умолчанию", "file": "/x/Изделие/Болт М4-6gx10 ГОСТ 7798-70.SLDPRT", "name": "Болт-1"},
  {"configuration": "По умолчанию", "file": "/x/Изделие/Болт М4-6gx10 ГОСТ 7798-70.SLDPRT", "name": "Болт-2"},
  {"configuration": "По умолчанию", "file": "/x/Изделие/Шайба.SLDPRT", "name": "Шайба-1"}],
 "configurations": [{"bomChildDisplay": 3, "name": "По умолчанию", "volume": 0.0001}],
 "format": "tovrin-cad-document",
 "properties": [{"name": "Обозначение", "value": "АБВГ.301000.001"}]})"},
        {"every component key", "Сборка.SLDASM",
         R"({"format": "tovrin-cad-document", "type": 2, "components": [
  {"name": "A-1", "file": "a/A.SLDPRT", "configuration": "", "suppression": 0, "excludeFromBom": true,
   "reference": "R1", "patternInstance": true},
  {"name": "A-2", "file": "a/A.SLDPRT", "suppression": 1},
  {"name": "B-1", "file": "../B.SLDPRT", "suppression": 7, "excludeFromBom": false},
  {"name": "C-1", "file": "C.SLDASM", "suppression": -1, "patternInstance": false},
  {"name": "", "file": ""}, {}]})"},
        {"virtual parts", "Изделие.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [
  {"name": "Лента-1", "configuration": "По умолчанию", "virtual": {"format": "tovrin-cad-document",
    "configurations": [{"name": "По умолчанию", "partNumberSource": 8, "userBomText": "Лента } ] { [ \" 2"}],
    "properties": [{"name": "Количество", "value": "2.5 м\u0020\\"}], "features": [{"name": "F", "type": "Extrusion"}],
    "bodies": [{"name": "Тело", "materials": {"0": {"name": "Сталь", "density": 7850}}}]}},
  {"name": "A-1", "file": "A.SLDPRT", "virtual": {"format": "tovrin-cad-document", "type": 1}},
  {"name": "D-1", "virtual": {"format": "tovrin-cad-document"}, "suppression": 1},
  {"name": "E-1", "file": "E.SLDPRT", "suppression": 0}]})"},
        {"texts recurring among others of their length", "Повторы.SLDASM",
         R"({"format": "tovrin-cad-document",
 "properties": [{"name": "Аа", "value": "1"}, {"name": "Бб", "value": "2"}, {"name": "Вв", "value": "3"},
                {"name": "Гг", "value": "4"}, {"name": "Дд", "value": "5"}, {"name": "Бб", "value": "6"}],
 "configurations": [{"name": "01"}, {"name": "02"}, {"name": "03"}, {"name": "04"}, {"name": "05"},
                    {"name": "01"}],
 "components": [
  {"name": "A-1", "file": "A.SLDPRT", "configuration": "01"}, {"name": "B-1", "file": "B.SLDPRT", "configuration": "02"},
  {"name": "C-1", "file": "C.SLDPRT", "configuration": "03"}, {"name": "D-1", "file": "D.SLDPRT", "configuration": "04"},
  {"name": "E-1", "file": "E.SLDPRT", "configuration": "05"}, {"name": "A-2", "file": "A.SLDPRT", "configuration": "01"},
  {"name": "E-2", "file": "E.SLDPRT", "configuration": "05"}, {"name": "B-2", "file": "B.SLDPRT", "configuration": "02"}]})"},
        {"escapes in texts", "Болт \"М6\".SLDASM",
         R"({"format": "tovrin-cad-document", "activeConfiguration": "\"-01\"",
 "properties": [{"name": "Наименование", "value": "Болт \"М6\" \\ \/ \b\f\n\r\t \u0410\u00e9\uD83D\uDE00\u0000 конец"},
                {"name": "\u041e\u0431\u043e\u0437\u043d\u0430\u0447\u0435\u043d\u0438\u0435", "value": "\\\\сервер\\"}],
 "configurations": [{"name": "\"-01\"", "userBomText": "\"Текст\"", "parent": "\ud83d\ude00"}],
 "components": [{"name": "Болт \"М6\"-1", "file": "Болт \"М6\".SLDPRT", "configuration": "\"-01\""},
                {"name": "Болт \"М6\"-2", "file": "Болт \"М6\".SLDPRT", "configuration": "\"-01\"",
                 "reference": "\t"}]})"},
        {"features, model data and keys not read", "Модель.SLDPRT",
         R"({"format": "tovrin-cad-document", "note": {"a": [1, 2.5e3, null, true, "\"}"]}, "toolboxPartType": 2,
 "features": [{"name": "Бобышка", "type": "Extrusion"}, {"name": "Эскиз1", "type": "ProfileFeature"}],
 "flatPattern": {"width": 100, "height": 50}, "draftingStandard": "ЕСКД", "version": 3,
 "bodies": [{"name": "Тело", "materials": {"00": {"name": "Сталь", "database": "ГОСТ", "density": 7850}}}],
 "properties": [{"name": "A", "value": "1", "comment": [{}]}],
 "configurations": [{"name": "00", "material": {"name": "Сталь 45", "database": "ГОСТ", "density": 7.85e3},
                     "extra": "x"},
                    {"name": "01", "material": {}}, {"name": "02", "material": {"name": "Без плотности"}}]})"},
        {"overrides by configuration and keys not read", "Сборка.SLDASM",
         R"({"format": "tovrin-cad-document", "configurations": [{"name": "00"}, {"name": "01"}],
 "components": [
  {"name": "B-1", "file": "B.SLDPRT"},
  {"name": "V-1", "virtual": {"format": "tovrin-cad-document"}, "perConfiguration": {"00": {"suppression": 0}}},
  {"name": "A-1", "file": "A.SLDPRT", "position": [0, 0, 0],
   "perConfiguration": {"01": {"suppression": 0, "excludeFromBom": true, "configuration": "-02", "reference": "Р"},
                        "": {"suppression": 0}, "00": {}}},
  {"name": "A-2", "file": "A.SLDPRT", "perConfiguration": {}}, {"name": "A-3", "file": "A.SLDPRT"},
  {"name": "A-4", "file": "A.SLDPRT", "perConfiguration": {"00": {"excludeFromBom": true}}}]})"},
        {"assembly without components", "Пустая.SLDASM", R"({"format": "tovrin-cad-document", "components": []})"},
        {"extension unknown, type given", "документ.json", R"({"format": "tovrin-cad-document", "type": 2})"},
        {"compact, with every kind of white space", "Плотный.SLDPRT",
         "\t\r\n{\"format\"\t:\r\n\"tovrin-cad-document\" ,\"properties\":[ ],\"configurations\":[{ }]}\n\n"},
        {"empty drawing", "Ч.SLDDRW", R"({"format": "tovrin-cad-document", "type": 3})"},
        {"drawing of every sheet, view and note key", "Чертеж.SLDDRW",
         R"({"format": "tovrin-cad-document", "properties": [{"name": "Обозначение", "value": "А.1"}],
 "sheets": [
  {"name": "Лист1", "width": 0.42, "height": 0.297, "scale": [1, 2], "firstAngle": false,
   "template": "ESKD_A3h1.SLDDRT", "formatName": "Ф", "formatDrawing": {"lines": [[0, 0, 0.1, 0]]},
   "formatNotes": [{"name": "OBOZ", "text": "$PRP:\"Обозначение\"", "x": 0.3, "y": 0.02, "height": 0.005}],
   "notes": [{"name": "TT1", "text": "1. Текст\r\n2. Еще", "x": 0.1, "y": 0.2, "angle": 1.5707963267948966,
              "visible": 2, "leader": true, "attached": [{"type": 1, "component": "Болт-1"}], "extra": [1]},
             {"name": "Поз", "text": "1", "balloon": {"upper": 2, "lower": 1, "lowerText": "Н"}, "isAttached": true},
             {"name": "TT1", "text": "refused: the name is taken"}, {"text": "no name"}, {}],
   "sfSymbols": [{"name": "SF1", "texts": ["Ra 3,2"]}],
   "views": [
    {"name": "Вид1", "type": 7, "typeName": "AbsoluteView", "x": 0.1, "y": 0.15, "scale": [2, 1],
     "model": "Д.SLDPRT", "configuration": "00", "baseView": "", "displayMode": 3, "shown": false,
     "notes": [{"name": "Н1", "text": "Вид", "x": -1e-3, "y": 2E-2, "height": 0.0035, "angle": 0}],
     "dimensions": [{"name": "D1", "value": 0.05}]},
    {"name": "Вид2", "notes": []}, {"name": "Вид3"}],
   "tables": [{"name": "Т", "type": 0, "rows": [["a", "b"]]}]},
  {"name": "Лист2"},
  {"name": "Лист3", "views": []}],
 "activeSheet": "Лист2", "layers": ["0", "Размеры"], "lineColor": 255,
 "blocks": [{"name": "Б", "instances": []}]})"},
        {"drawing with a sheet refused: the full reading tells why", "Отказ.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "Лист1"}, {"name": "Лист1"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString::fromUtf8(c.name));
        const QByteArray bytes(c.json);
        // The wording of `what` steers the test: a case with "refused" in it expects no document
        // from either reading. Renaming a case can therefore change what is checked.
        if (QString::fromUtf8(c.what).contains(QStringLiteral("refused"))) {
            EXPECT_FALSE(PlainDocumentAtPath(bytes, DocTypeOfFile(path), path));
            QString error;
            EXPECT_FALSE(ReadDocumentBytes(path, bytes, &error));
            // Two sheets named "Лист1" are not a matter of form. The plain reader just gives
            // nothing, and the message comes from the full reading.
            EXPECT_EQ(error, QStringLiteral("лист без имени или с именем другого листа"));
            continue;
        }
        ExpectReadWithoutATree(bytes, path);
    }
}

// Any other form is left to the full reading, which refuses what it refused
// before with the same message.
TEST_F(PlainDocuments, OtherFormsAreLeftToTheFullReading)
{
    // Some of these are broken JSON, others are valid but unusual. A type of 1.0 is the whole
    // number 1 for Qt, yet the plain reader leaves it alone, as it does repeated keys, escapes in
    // a key and null for a text. 4294967296 is 2 to the power of 32: cut to 32 bits it would pass
    // for suppression 0, so it has to be noticed as too large. Errors inside values the reader
    // otherwise skips, such as "features": [tovrin], must be noticed as well, since skipping them
    // would accept a file the full reading refuses.
    const QList<Case> cases{
        {"escape in a key", "П.SLDPRT", R"({"format": "tovrin-cad-document", "propert\u0069es": []})"},
        {"unknown escape", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": "\x41"})"},
        {"short \\u escape", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": "\u41"})"},
        {"\\u escape not hexadecimal", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "activeConfiguration": "\u-041"})"},
        {"lone high surrogate", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": "\ud83d"})"},
        {"high surrogate before a text", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "activeConfiguration": "\ud83dA"})"},
        {"high surrogate before another", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "activeConfiguration": "\ud83d\ud83d"})"},
        {"lone low surrogate", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": "\ude00"})"},
        {"escape at the end", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": "a\)"},
        {"invalid UTF-8 beside an escape", "П.SLDPRT",
         "{\"format\": \"tovrin-cad-document\", \"activeConfiguration\": \"\\n\xd0\"}"},
        {"repeated key", "П.SLDPRT", R"({"format": "tovrin-cad-document", "type": 1, "type": 1})"},
        {"repeated key in a property", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "properties": [{"name": "A", "name": "B"}]})"},
        {"repeated key not read by the plain reader", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "features": [], "features": [{"name": "F", "type": "Extrusion"}]})"},
        {"value not JSON", "П.SLDPRT", R"({"format": "tovrin-cad-document", "features": [tovrin]})"},
        {"value not JSON in a property", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "properties": [{"name": "A", "note": nul}]})"},
        {"brackets not matched", "П.SLDPRT", R"({"format": "tovrin-cad-document", "features": [{]})"},
        {"nothing for a value", "П.SLDPRT", R"({"format": "tovrin-cad-document", "features": })"},
        {"material without density", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "configurations": [{"name": "0", "material": {"density": 0}}]})"},
        {"material of a body without density", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "bodies": [{"name": "Т", "materials": {"0": {"density": -1}}}]})"},
        {"overrides by configuration not JSON", "П.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "A", "perConfiguration": {"0": x}}]})"},
        {"text for a number", "П.SLDPRT", R"({"format": "tovrin-cad-document", "type": "1"})"},
        {"fraction for a whole number", "П.SLDPRT", R"({"format": "tovrin-cad-document", "type": 1.0})"},
        {"exponent for a whole number", "П.SLDPRT",
         R"({"format": "tovrin-cad-document", "properties": [{"name": "A", "type": 3e0}]})"},
        {"whole number beyond int", "П.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "A", "suppression": 4294967296}]})"},
        {"leading zero", "П.SLDPRT", R"({"format": "tovrin-cad-document", "type": 01})"},
        {"number for a text", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": 1})"},
        {"null", "П.SLDPRT", R"({"format": "tovrin-cad-document", "activeConfiguration": null})"},
        {"flag for a text", "П.SLDPRT", R"({"format": "tovrin-cad-document", "properties": [{"name": true}]})"},
        {"text for a flag", "П.SLDPRT", R"({"format": "tovrin-cad-document", "properties": [{"linked": "true"}]})"},
        {"virtual part not an object", "П.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "V", "virtual": []}]})"},
        {"virtual part not JSON", "П.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "V", "virtual": {"format": tovrin}}]})"},
        {"virtual part not closed", "П.SLDASM",
         R"({"format": "tovrin-cad-document", "components": [{"name": "V", "virtual": {"format": "}]})"},
        {"components of a part", "П.SLDPRT", R"({"format": "tovrin-cad-document", "components": []})"},
        {"sheets of a part", "П.SLDPRT", R"({"format": "tovrin-cad-document", "sheets": []})"},
        {"sheets not an array", "П.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": {}})"},
        {"sheet not an object", "П.SLDDRW", R"({"format": "tovrin-cad-document", "sheets": [1]})"},
        {"repeated key in a sheet", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "width": 1, "width": 2}]})"},
        {"notes not an array", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "notes": {}}]})"},
        {"note not an object", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "formatNotes": ["N"]}]})"},
        {"text for a note's place", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "notes": [{"name": "N", "x": "1"}]}]})"},
        {"null for a note's height", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "notes": [{"name": "N", "height": null}]}]})"},
        {"repeated key in a note", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "notes": [{"name": "N", "leader": true,
             "leader": false}]}]})"},
        {"number for a note's text", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "notes": [{"name": "N", "text": 1}]}]})"},
        {"view not an object", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "views": [[]]}]})"},
        {"repeated key in a view", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "views": [{"name": "В", "name": "Г"}]}]})"},
        {"view notes not JSON", "П.SLDDRW",
         R"({"format": "tovrin-cad-document", "sheets": [{"name": "A", "views": [{"name": "В", "notes": [x]}]}]})"},
        {"unknown type", "П.json", R"({"format": "tovrin-cad-document", "type": 9})"},
        {"type against the extension", "П.SLDPRT", R"({"format": "tovrin-cad-document", "type": 2})"},
        {"no format", "П.SLDPRT", R"({"type": 1})"},
        {"another format", "П.SLDPRT", R"({"format": "tovrin-cad-document2"})"},
        {"invalid UTF-8", "П.SLDPRT", "{\"format\": \"tovrin-cad-document\", \"activeConfiguration\": \"\xd0\"}"},
        {"control character in a text", "П.SLDPRT",
         "{\"format\": \"tovrin-cad-document\", \"activeConfiguration\": \"a\tb\"}"},
        {"something after the object", "П.SLDPRT", R"({"format": "tovrin-cad-document"} {})"},
        {"comma before the end", "П.SLDPRT", R"({"format": "tovrin-cad-document",})"},
        {"not closed", "П.SLDPRT", R"({"format": "tovrin-cad-document")"},
        {"an array", "П.SLDPRT", R"([{"format": "tovrin-cad-document"}])"},
        {"empty", "П.SLDPRT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QString::fromUtf8(c.name));
        const QByteArray bytes(c.json);
        // Null is the plain reader's one way to say no; it gives no reason, so the caller has to
        // ask the full reading.
        EXPECT_FALSE(PlainDocumentAtPath(bytes, DocTypeOfFile(path), path));
        QString error;
        const auto read = ReadDocumentBytes(path, bytes, &error);
        QString treeError;
        const auto tree = FromTree(bytes, path, treeError);
        // The expected outcome is not written in the table but taken from the tree: either both
        // readings refuse, or both give the same document. An array at the top, for instance, is
        // refused by both.
        ASSERT_EQ(bool(read), bool(tree));
        if (read)
            ExpectSame(*read, *tree);
    }
}

// Every document file the program ships is read to the document its JSON
// tree gives, whichever way it is read.
TEST_F(PlainDocuments, ShippedFilesReadAsTheirJsonTreeGives)
{
    // Subfolders are searched too, so a document added anywhere below these two folders is checked
    // without a change here.
    for (const QString& folder : {SourcePath(QStringLiteral("data/demo")), SourcePath(QStringLiteral("data/cad"))}) {
        QDirIterator files(folder, {QStringLiteral("*.SLDPRT"), QStringLiteral("*.SLDASM"), QStringLiteral("*.SLDDRW")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            SCOPED_TRACE(path.toStdString());
            const QByteArray bytes = ReadFileBytes(path);
            // The shipped files must take the quick way, not merely be readable: a form the plain
            // reader leaves to the tree fails here even though the full reading below succeeds.
            EXPECT_TRUE(PlainDocumentAtPath(bytes, DocTypeOfFile(path), path));
            QString error;
            const auto read = ReadDocumentBytes(path, bytes, &error);
            QString treeError;
            const auto tree = FromTree(bytes, path, treeError);
            ASSERT_TRUE(read) << error.toStdString();
            ASSERT_TRUE(tree) << treeError.toStdString();
            ExpectSame(*read, *tree);
        }
    }
}

// A long list is counted ahead before it is read on, by its elements only:
// the brackets and commas of its texts are none, so a list far within the
// bound stays with the plain reading, even where they would pass it.
TEST_F(PlainDocuments, ALongListIsCountedByItsElementsOnly)
{
    QByteArray properties;
    // arg() replaces both %1, so number 7 becomes the name "P7" with the value "[7]" in escaped
    // quotes. Each element ends with a comma, which the last one, added after the loop, completes.
    for (int i = 0; i < 5000; ++i)
        properties += QStringLiteral(R"({"name": "P%1", "value": "\"[%1]\""},)").arg(i).toUtf8();
    // The value begins with a closing brace and goes on with kMaxItems + 1 commas, all inside one
    // text. The list has 5001 elements; a count that took the commas of texts for separators would
    // pass the bound and give the file up.
    properties += R"({"name": "Последнее", "value": "})" + QByteArray(kMaxItems + 1, ',') + R"("})";
    ExpectReadWithoutATree(R"({"format": "tovrin-cad-document", "properties": [)" + properties + "]}",
                           Path(QStringLiteral("Д.SLDPRT")));
}

// What the program writes of its parts and assemblies is read back without a
// JSON tree and gives the document written.
TEST_F(PlainDocuments, DocumentsTheProgramWritesAreReadWithoutAJsonTree)
{
    // Quotes, a backslash and a tab, each of which JSON has to escape.
    const QString bolt = QStringLiteral("Болт \"М6\" \\ \t");
    // The part is given something of each kind that is looked for in its bytes below; without a
    // setting here its key would be missing there.
    PartDoc part(QStringLiteral("Деталь.SLDPRT"));
    part.CustomProperties().Add(QStringLiteral("Наименование"), PropertyTypeText, bolt);
    Configuration* configuration = part.Configurations().Add(QStringLiteral("\"00\""));
    configuration->SetVolume(0.0002);
    configuration->SetMaterial({QStringLiteral("Сталь \"45\""), QStringLiteral("ГОСТ"), 7850});
    configuration->CustomProperties().Add(QStringLiteral("Примечание"), PropertyTypeText, QStringLiteral("a\nb"));
    ASSERT_TRUE(part.SetToolboxPartType(1));
    part.SetFlatPatternSize(120, 40);
    part.SetDraftingStandard(QStringLiteral("ЕСКД"));
    part.Features().Add(QStringLiteral("Бобышка-Вытянуть1"), QStringLiteral("Extrusion"));
    // A new part already has a body, so place 0 is valid without adding one.
    part.Bodies().At(0)->SetMaterialIn(QStringLiteral("\"00\""), {QStringLiteral("Латунь"), QString(), 8500});

    AssemblyDoc assembly(QStringLiteral("Сборка.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    Configuration* second = assembly.Configurations().Add(QStringLiteral("-01"));
    second->SetChildComponentDisplayInBom(BomChildrenPromoted);
    second->SetUserBomText(bolt);
    second->SetUseUserBomText(true);
    assembly.Features().Add(QStringLiteral("Origin"), QStringLiteral("OriginProfileFeature"));
    const ComponentPtr shaft =
        assembly.AddComponent(bolt + QStringLiteral("-1"), Path(QStringLiteral("V.SLDPRT")), QStringLiteral("-01"));
    shaft->SetComponentReference(QStringLiteral("БПО1"));
    // The changes that follow are made with "-01" active, after the component was added, so that
    // they are kept as overrides of that configuration. They are what puts "perConfiguration" into
    // the file.
    assembly.Configurations().ShowConfiguration(QStringLiteral("-01"));
    shaft->SetExcludeFromBom(true);
    shaft->SetReferencedConfiguration(QStringLiteral("-02"));
    // A virtual component has no file of its own: its whole document is written inside the
    // assembly's.
    auto tape = std::make_shared<PartDoc>(QStringLiteral("Лента"));
    tape->Features().Add(QStringLiteral("Лента"), QStringLiteral("Extrusion"));
    assembly.AddVirtualComponent(QStringLiteral("Лента-1"), tape);

    // The documents are held by reference, so both must outlive the table. `written` lists keys
    // that have to occur in the bytes.
    const struct {
        const ModelDoc& doc;
        const char* name;
        QStringList written;
    } cases[] = {
        {part, "Деталь.SLDPRT", {"features", "material", "toolboxPartType", "bodies", "flatPattern"}},
        {assembly, "Сборка.SLDASM", {"features", "perConfiguration", "virtual"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromUtf8(c.name));
        // The folder given to the writer is the one the document is then read from, so that paths
        // written relative to it lead back to the same files.
        const QByteArray bytes = QJsonDocument(DocumentToJson(c.doc, m_folder.path())).toJson();
        // Guards the test itself: if the writer stopped writing one of these keys, the comparison
        // below would still succeed but no longer cover it.
        for (const QString& key : c.written)
            EXPECT_TRUE(bytes.contains('"' + key.toUtf8() + '"')) << key.toStdString();
        // An escaped quote must be present, or the reading of escapes would go untested.
        EXPECT_TRUE(bytes.contains(R"(\")"));
        ExpectReadWithoutATree(bytes, path);
    }
}

namespace {

// Compact JSON of the value with every object's keys in reverse order.
QByteArray KeysReversed(const QJsonValue& value)
{
    // Objects and arrays are written by recursion, so the reversal reaches each level:
    // {"a":1,"b":{"c":2,"d":3}} becomes {"b":{"d":3,"c":2},"a":1}. Arrays keep their order, which
    // carries meaning.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QStringList keys = object.keys();
        std::reverse(keys.begin(), keys.end());
        QByteArray bytes = "{";
        // More than one byte means that something already follows the opening brace, so a comma is
        // due. The key goes through the same function as a text value and gets its quotes and
        // escapes there.
        for (const QString& key : keys)
            bytes += (bytes.size() > 1 ? "," : "") + KeysReversed(key) + ':' + KeysReversed(object.value(key));
        return bytes + '}';
    }
    if (value.isArray()) {
        QByteArray bytes = "[";
        for (const QJsonValue& item : value.toArray())
            bytes += (bytes.size() > 1 ? "," : "") + KeysReversed(item);
        return bytes + ']';
    }
    // QJsonDocument writes only objects and arrays, so a single value is wrapped in an array and
    // the brackets are cut off again: [5] becomes 5.
    const QByteArray one = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return one.mid(1, one.size() - 2);
}

} // namespace

// Bytes hold a document whatever their form when they give its JSON
// exactly, notes compared one at a time, an empty list also when left out
// and a list the document leaves out when empty also given empty; any
// difference, and forms left to the full comparison, answer no.
TEST_F(PlainDocuments, BytesHoldADocumentOnlyWhenTheyGiveItsJsonExactly)
{
    // The first sheet has notes in three places, its format, its own view and a placed view, so
    // that a difference in each can be tried. The second sheet has none, and its empty lists serve
    // the cases about lists left out.
    DrawingDoc drawing(QStringLiteral("Ч.SLDDRW"));
    drawing.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("А \"1\""));
    Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист1"));
    sheet->SetSize(0.42, 0.297);
    sheet->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("$PRP:\"Обозначение\""));
    for (int n = 1; n <= 3; ++n)
        sheet->SheetView()->AddNote(QStringLiteral("TT%1").arg(n), QStringLiteral("%1. Текст\r\nдалее").arg(n));
    View* view = sheet->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
    view->SetScale(1, 2);
    // Adds a balloon to the note, so that a note with more than plain text is compared too.
    view->AddNote(QStringLiteral("Поз"), QStringLiteral("1"))->MakeBomBalloon(BalloonItemNumber, BalloonCustom, {});
    drawing.AddSheet(QStringLiteral("Лист2"));
    const QString folder = m_folder.path();
    // The starting point for the cases: their bytes are this JSON edited, written in another form
    // or damaged.
    const QJsonObject json = DocumentToJson(drawing, folder);
    const QByteArray compact = QJsonDocument(json).toJson(QJsonDocument::Compact);
    // Each edit works on its own copy of the JSON, so the cases do not affect one another. The
    // result is compact, which leaves the edit as its only difference from `compact`.
    const auto edited = [&](const std::function<void(QJsonObject&)>& edit) {
        QJsonObject changed = json;
        edit(changed);
        return QJsonDocument(changed).toJson(QJsonDocument::Compact);
    };
    // The first sheet's own notes, changed by `edit`.
    const auto notesEdited = [&](const std::function<void(QJsonArray&)>& edit) {
        // The Qt JSON classes hand out copies, so a change deep inside has to be put back step by
        // step: the notes into the sheet, the sheet into the list, the list into the document.
        // Leaving out a step would lose the edit.
        return edited([&](QJsonObject& changed) {
            QJsonArray sheets = changed.value("sheets").toArray();
            QJsonObject first = sheets.at(0).toObject();
            QJsonArray notes = first.value("notes").toArray();
            edit(notes);
            first.insert("notes", notes);
            sheets.replace(0, first);
            changed.insert("sheets", sheets);
        });
    };
    // A sheet written without these members.
    const auto sheetLacking = [&](int at, const QStringList& keys) {
        return edited([&](QJsonObject& changed) {
            QJsonArray sheets = changed.value("sheets").toArray();
            QJsonObject sheet = sheets.at(at).toObject();
            // Removing a key that is not there does nothing, so a misspelt one would leave the
            // bytes equal to `compact`, which the loop at the end reports.
            for (const QString& key : keys)
                sheet.remove(key);
            sheets.replace(at, sheet);
            changed.insert("sheets", sheets);
        });
    };
    // The second sheet given these members.
    const auto sheetGiven = [&](const QJsonObject& members) {
        return edited([&](QJsonObject& changed) {
            QJsonArray sheets = changed.value("sheets").toArray();
            QJsonObject sheet = sheets.at(1).toObject();
            // insert() replaces a member that already exists and adds one that does not.
            for (auto it = members.begin(); it != members.end(); ++it)
                sheet.insert(it.key(), it.value());
            sheets.replace(1, sheet);
            changed.insert("sheets", sheets);
        });
    };
    // The same for members of the document itself.
    const auto given = [&](const QJsonObject& members) {
        return edited([&](QJsonObject& changed) {
            for (auto it = members.begin(); it != members.end(); ++it)
                changed.insert(it.key(), it.value());
        });
    };
    // White space, key order, escapes and the spelling of numbers do not count: "type" written as
    // 3.0e0 still holds 3. Missing note lists are accepted where the sheet has no notes, so the
    // second sheet passes without them and the first does not. An empty list is accepted under a
    // key the writer knows but leaves out, not under "comments". A missing scale, or a view
    // without its notes, is a difference. A key given twice answers no even though both values are
    // 3.
    const struct {
        const char* form;
        QByteArray bytes;
        bool held;
    } cases[] = {
        {"compact", compact + ' ', true},
        {"empty lists the document leaves out given",
         given({{"blocks", QJsonArray()},
                {"layers", QJsonArray()},
                {"features", QJsonArray()},
                {"configurations", QJsonArray()}}),
         true},
        {"a sheet's empty tables given", sheetGiven({{"tables", QJsonArray()}}), true},
        {"a block the document has not", given({{"blocks", QJsonArray{QJsonObject{{"name", "Б"}}}}}), false},
        {"a layer the document has not", given({{"layers", QJsonArray{"Оси"}}}), false},
        {"an empty list under another key", given({{"comments", QJsonArray()}}), false},
        {"a sheet's empty list under another key", sheetGiven({{"comments", QJsonArray()}}), false},
        {"an empty object for a list", given({{"blocks", QJsonObject()}}), false},
        {"indented", QJsonDocument(json).toJson(QJsonDocument::Indented), true},
        {"keys in another order", KeysReversed(json), true},
        {"numbers written otherwise and a text escaped",
         QByteArray(compact)
             .replace(",\"type\":3}", ",\"type\":3.0e0}")
             .replace("Лист2", "\\u041b\\u0438\\u0441\\u0442\\u0032"),
         true},
        {"a sheet without its empty note lists", sheetLacking(1, {"notes", "formatNotes"}), true},
        {"a sheet without the notes it has", sheetLacking(0, {"notes"}), false},
        {"a sheet without the format notes it has", sheetLacking(0, {"formatNotes"}), false},
        {"a sheet's scale left out", sheetLacking(1, {"scale"}), false},
        {"a view's notes left out", edited([](QJsonObject& changed) {
             QJsonArray sheets = changed.value("sheets").toArray();
             QJsonObject first = sheets.at(0).toObject();
             QJsonArray views = first.value("views").toArray();
             // The view does have a note, so leaving out its list loses content.
             QJsonObject view = views.at(0).toObject();
             view.remove("notes");
             views.replace(0, view);
             first.insert("views", views);
             sheets.replace(0, first);
             changed.insert("sheets", sheets);
         }),
         false},
        {"a note's text", QByteArray(compact).replace("2. Текст", "2. Тест"), false},
        {"a view's note", QByteArray(compact).replace("\"text\":\"1\"", "\"text\":\"2\""), false},
        {"a format note's name", QByteArray(compact).replace("\"OBOZ\"", "\"OBOZ2\""), false},
        {"a note fewer", notesEdited([](QJsonArray& notes) { notes.removeLast(); }), false},
        {"a note more", notesEdited([](QJsonArray& notes) { notes.append(notes.first()); }), false},
        {"notes in another order", notesEdited([](QJsonArray& notes) {
             // The same three notes remain, with the first moved to the end; their order is part
             // of the document.
             const QJsonValue first = notes.takeAt(0);
             notes.append(first);
         }),
         false},
        {"a note's member more", notesEdited([](QJsonArray& notes) {
             QJsonObject note = notes.at(0).toObject();
             // Even a value of false counts as a difference, because the drawing's own JSON does
             // not have this member.
             note.insert("leader", false);
             notes.replace(0, note);
         }),
         false},
        {"a member more", edited([](QJsonObject& changed) { changed.insert("lineColor", 255); }), false},
        {"a sheet fewer", edited([](QJsonObject& changed) {
             QJsonArray sheets = changed.value("sheets").toArray();
             sheets.removeLast();
             changed.insert("sheets", sheets);
         }),
         false},
        {"a key given twice", QByteArray(compact).replace("{\"activeSheet\"", "{\"type\":3,\"activeSheet\""), false},
        {"something after the document", compact + " {}", false},
        {"not JSON", compact.left(compact.size() / 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_NE(c.bytes, QByteArray());
        // QByteArray::replace does nothing when its pattern is not found. A case whose edit missed
        // would then test the unchanged bytes, so each must differ from `compact`; the case for
        // the compact form has a space added for that reason.
        EXPECT_NE(c.bytes, compact) << "no other form";
        // The JSON passed here is made with NoteLists::Empty, unlike the one the bytes come from,
        // and the drawing is passed beside it to supply the notes. The folder is the same in both,
        // so that paths are written alike.
        EXPECT_EQ(BytesHoldDocument(c.bytes, drawing, DocumentToJson(drawing, folder, NoteLists::Empty)), c.held);
    }
}
