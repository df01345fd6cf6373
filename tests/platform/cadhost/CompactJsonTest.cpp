/*
 * Checks that CompactJson gives, byte for byte, the compact text that QJsonDocument gives for the
 * same object. One set of awkward texts and numbers feeds hand-built shapes, seeded random trees
 * and the notes of a real drawing. Most checks go through one comparing helper, which reports a
 * difference and lets the test go on. The second test moves from bare values to documents: it
 * saves the demo files and compares their bytes, then edits a drawing and writes it as part of an
 * instance state.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/CompactJson.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/View.h"

using namespace cadhost;

namespace {

// The reference side of the checks: the expected bytes come from Qt itself, so no expected text is
// kept by hand.
QByteArray QtCompact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Compares bytes, not parsed values, so a different escape, number format or key order fails even
// where both texts mean the same. A failure is non-fatal: callers in a loop go on to their next
// case.
void ExpectWrittenAsQtWrites(const QJsonObject& object, const std::string& what)
{
    const QByteArray expected = QtCompact(object);
    const QByteArray written = CompactJson(object);
    if (written == expected)
        return;
    // Ends at the first differing byte, or at the length of the shorter text when one is a prefix
    // of the other.
    qsizetype at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    // Shows up to 40 bytes on either side of the difference. Near the start the position is
    // negative and mid() shortens the excerpt: at byte 10, mid(-30, 80) gives the first 50 bytes.
    ADD_FAILURE() << what << ": differs at byte " << at << "\nQt:   " << expected.mid(at - 40, 80).toStdString()
                  << "\nours: " << written.mid(at - 40, 80).toStdString();
}

// Every character that is escaped, written raw or encoded in more bytes,
// and the broken surrogates that can only be escaped.
QStringList HostileTexts()
{
    QStringList texts{QString(),
                      QStringLiteral("plain"),
                      QStringLiteral("a \"quoted\" word"),
                      QStringLiteral("C:\\path\\to\\file"),
                      QStringLiteral("/slash/"),
                      QStringLiteral("Болт М8-6gx25.58.019 ГОСТ 7798-70"),
                      QStringLiteral("ø ± ° × ∅ € ≈"),
                      QString::fromUtf8("\xF0\x9F\x94\xA9 bolt"),
                      QString(QChar(0x7f)) + QChar(0x80) + QChar(0x7ff) + QChar(0x800) + QChar(0xfffd) + QChar(0xffff),
                      QString(QChar(0xd83d)),
                      QString(QChar(0xdd29)) + u'x',
                      QString(QChar(0xd83d)) + u'x',
                      QStringLiteral("end") + QChar(0xd83d),
                      QString(QChar(0xd83d)) + QChar(0xd83d) + QChar(0xdd29)};
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls.append(QChar(c));
    // U+0000 to U+001F in one text; QString keeps its length apart, so the leading zero character
    // doesn't end it.
    texts.append(controls);
    return texts;
}

QJsonArray HostileNumbers()
{
    // Includes integers a double can't hold: 9007199254740993 is 2^53 + 1 and would lose its last
    // digit if it passed through one. Infinities and NaN have no JSON notation, and Qt writes them
    // as null.
    return {0,
            -1,
            1.0,
            -0.0,
            0.008,
            0.1 + 0.2,
            1.0 / 3,
            100000.0,
            1e15,
            1e16,
            1e21,
            1e-5,
            1e-7,
            123456789.125,
            -2.5e-300,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::nan(""),
            qint64(9007199254740993),
            std::numeric_limits<qint64>::max(),
            std::numeric_limits<qint64>::min(),
            double(std::numeric_limits<qint64>::max()),
            std::pow(2.0, 60)};
}

// A nested value of every kind, drawn from the same seed each run.
QJsonValue RandomValue(QRandomGenerator& random, int depth)
{
    const QStringList texts = HostileTexts();
    const QJsonArray numbers = HostileNumbers();
    // Cases 5 and 6 are the containers. Beyond depth 3 only 0 to 4 can be drawn, so values at
    // depth 4 are scalars and the recursion ends.
    switch (random.bounded(depth > 3 ? 5 : 7)) {
    case 0: return QJsonValue();
    case 1: return random.bounded(2) == 1;
    case 2: return numbers.at(random.bounded(int(numbers.size())));
    // The upper bound is exclusive: exponents run from -8 to 8.
    case 3: return random.generateDouble() * std::pow(10.0, random.bounded(-8, 9));
    case 4: return texts.at(random.bounded(int(texts.size())));
    case 5: {
        QJsonArray array;
        for (int i = random.bounded(5); i > 0; --i)
            array.append(RandomValue(random, depth + 1));
        return array;
    }
    default: {
        QJsonObject object;
        // Draws 0 to 4 members, so empty objects occur too. The appended i differs for each
        // member, so a text drawn twice still gives two keys.
        for (int i = random.bounded(5); i > 0; --i)
            object.insert(texts.at(random.bounded(int(texts.size()))) + QString::number(i),
                          RandomValue(random, depth + 1));
        return object;
    }
    }
}

} // namespace

// Texts, keys and numbers of every shape, alone, nested and empty; and the
// same after a trip through Qt's reader, which keeps texts and numbers its
// own way (an instance file is read before it is written again).
TEST(CompactJson, WritesEveryKindOfValueAsQtWrites)
{
    const QStringList texts = HostileTexts();
    QJsonObject keyed;
    // Pairs the texts from opposite ends, so each one is written both as a key and as a value.
    for (qsizetype i = 0; i < texts.size(); ++i)
        keyed.insert(texts.at(i), texts.at(texts.size() - 1 - i));
    const QJsonObject shapes{{"texts", QJsonArray::fromStringList(texts)},
                             {"keys", keyed},
                             {"numbers", HostileNumbers()},
                             {"flags", QJsonArray{true, false, QJsonValue()}},
                             {"emptyObject", QJsonObject()},
                             {"emptyArray", QJsonArray()},
                             {"nested", QJsonArray{QJsonArray{QJsonArray()}, QJsonObject{{"a", QJsonObject()}}}}};
    // Texts longer than the part of a text written at a time: a pair of
    // surrogates across the parts' border, escapes and two-byte letters all
    // along.
    const QString across = QString(65535, u'a') + QString::fromUtf8("\xF0\x9F\x94\xA9") + QStringLiteral("Ж");
    // 3 * 65536 + 7 characters cycling through the 32 control characters: several 65536-character
    // stretches and a short rest, with every character needing an escape.
    QString escapes;
    for (int i = 0; i < 3 * 65536 + 7; ++i)
        escapes.append(QChar(char16_t(i % 0x20)));
    const QJsonObject longTexts{{"across", across}, {"escapes", escapes}, {"letters", QString(200000, QChar(0x416))}};
    const struct {
        const char* what;
        QJsonObject object;
    } cases[] = {
        {"empty", QJsonObject()},
        {"shapes", shapes},
        {"long texts", longTexts},
        {"shapes read back", QJsonDocument::fromJson(QtCompact(shapes)).object()},
    };
    for (const auto& c : cases)
        ExpectWrittenAsQtWrites(c.object, c.what);

    // The fixed seed makes a reported "drawn N" come up again on the next run.
    QRandomGenerator random(149);
    for (int i = 0; i < 200; ++i) {
        // The drawn value may be a scalar, while the writer takes an object, hence the wrapping
        // member.
        const QJsonObject drawn{{"value", RandomValue(random, 0)}};
        ExpectWrittenAsQtWrites(drawn, "drawn " + std::to_string(i));
        ExpectWrittenAsQtWrites(QJsonDocument::fromJson(QtCompact(drawn)).object(),
                                "drawn and read back " + std::to_string(i));
    }
}

using CompactDocuments = CadInstanceFixture;

// Every demo document as its file holds it, and the assembly drawing with a
// BOM table and notes added: tables, views, sheets, notes and properties.
// Their files are saved in Qt's compact text; an instance file listing that
// drawing unsaved is Qt's text too.
TEST_F(CompactDocuments, DocumentsAndTheInstanceFileAreWrittenAsQtWrites)
{
    CopyDemoDocuments();
    const QDir demo(PathOf(QString()));
    // The names are listed once, before the first Save, so files written by the loop can't change
    // what it walks.
    for (const QString& name : demo.entryList(QDir::Files)) {
        const auto doc = ReadDocumentFile(demo.filePath(name), nullptr);
        ASSERT_TRUE(doc) << name.toStdString();
        ExpectWrittenAsQtWrites(DocumentToJson(*doc), name.toStdString());
        ASSERT_TRUE(doc->Save());
        // The document is turned into JSON again after Save, so anything saving changes in it is
        // in the expected bytes too.
        EXPECT_EQ(ReadFileBytes(demo.filePath(name)), QtCompact(DocumentToJson(*doc))) << name.toStdString();
    }

    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const ModelDocPtr doc = app->OpenDoc(PathOf(QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW")),
                                         DocDrawing, 0, QString());
    // A plain pointer into the document that doc holds; doc must stay alive while drawing and view
    // are used.
    auto* drawing = dynamic_cast<DrawingDoc*>(doc.get());
    ASSERT_TRUE(drawing);
    View* view = drawing->FindView(QStringLiteral("АБВГ.301318.001[Исп.=00][Лит.=О1]"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->InsertBomTable(
        true, 0.4, 0.29, 2, 2, QString(),
        SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")), false));
    const QStringList texts = HostileTexts();
    for (qsizetype i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(view->AddNote(QStringLiteral("Note%1").arg(i), texts.at(i)));
    // Taken after the table and notes are added; the same object later becomes the entry's
    // document in the instance state.
    const QJsonObject content = DocumentToJson(*doc);
    ExpectWrittenAsQtWrites(content, "drawing with a BOM table");

    InstanceState state = NewInstanceState(QStringLiteral("31.2.0"));
    // The separator keeps broken surrogates broken: joined directly, the text that is a lone
    // 0xd83d and the next one, starting with 0xdd29, would form a valid pair.
    state.strings.insert(7, texts.join(u'|'));
    InstanceState::Entry entry;
    entry.path = doc->GetPathName();
    entry.modified = true;
    entry.document = content;
    entry.selection.append({QStringLiteral("Note1@") + view->Name(), QStringLiteral("NOTE"), 0});
    state.documents.append(entry);
    state.active = entry.path;
    const QByteArray written = InstanceToJson(state);
    // There is no QJsonObject of the state to compare with, so Qt parses the written text and
    // writes it again; equal bytes mean it already had Qt's form. Text that didn't parse would
    // give an empty object, expected as "{}".
    EXPECT_EQ(written, QtCompact(QJsonDocument::fromJson(written).object()));
}
