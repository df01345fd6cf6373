/*
 * Checks SaveActiveDoc, which saves the active drawing in place or under a name made from its
 * designation and change number. A drawing with the property TovrinMark has its file name compared
 * with its properties: a new change number gives a new file beside the old one, and a mismatch
 * refuses the save with a reason. A drawing without the mark is saved in place. The tests look at
 * the files on disk, the returned file name and the message shown.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "cad/TitleDocsFixture.h"

using namespace cadhost;

namespace {

// The usual starting name: designation, space, description, and no change number in brackets.
const QString kCorpus = QStringLiteral("АБВГ.123456.001 Корпус.SLDDRW");

} // namespace

class SaveUnderDesignationTest : public TitleDocsTest {
protected:
    // A drawing file in its own folder, marked unless told otherwise, made
    // the active document.
    SwModelDoc OpenDrawing(const QString& folder, const QString& name, const QString& oboz, const char* izme,
                           bool marked = true)
    {
        EXPECT_TRUE(QDir(dir.path()).mkpath(folder));
        QJsonObject content = Drawing(QString(), 1, {});
        QJsonArray props = Properties({{"Обозначение", oboz}});
        if (izme)
            props.append(QJsonObject{{"name", "Изм."}, {"value", QString::fromUtf8(izme)}});
        if (marked)
            props.append(QJsonObject{{"name", "TovrinMark"}, {"value", "1"}});
        content.insert("properties", props);
        Write(folder + u'/' + name, content);
        return Open(folder + u'/' + name);
    }
    // Sorted, because expected lists are sorted in the same way before they are compared.
    QStringList Files(const QString& folder) const
    {
        QStringList files = QDir(PathOf(folder)).entryList(QDir::Files);
        files.sort();
        return files;
    }
    // The file name comes back through fn, and the result tells whether the document was saved.
    bool Save(QString& fn) { return tovrin.SaveActiveDoc(&panel, fn); }
    // A refusal has a fixed form: the reason, the note that the file will not be autosaved, and
    // the version tail.
    QString Refused(const QString& reason)
    {
        return reason + kCrLf2 + QStringLiteral("Файл не будет автосохранен") + VersionTail();
    }
};

// The name has no number at first, so change 2 inserts "(2)" after the designation. Change 3 then
// replaces "(2)" with "(3)". Earlier files stay on disk, so three are there at the end.
TEST_F(SaveUnderDesignationTest, AGrownChangeNumberGivesANewFileBesideTheOld)
{
    const SwModelDoc doc = OpenDrawing(QStringLiteral("a"), kCorpus, QStringLiteral("АБВГ.123456.001"), "2");
    const QString saved2 = QStringLiteral("АБВГ.123456.001(2) Корпус.SLDDRW");
    QString fn;
    EXPECT_TRUE(Save(fn));
    EXPECT_EQ(fn, saved2);
    // The open document goes over to the new file, which is why the next save compares against
    // "(2)".
    EXPECT_EQ(doc->GetPathName(), PathOf(QStringLiteral("a/") + saved2));
    // The bar shows the saving text and is cleared afterwards.
    EXPECT_EQ(panel.texts, (QStringList{QStringLiteral("С О Х Р А Н Е Н И Е"), QString()}));

    EXPECT_TRUE(Save(fn)); // the same change: in place
    EXPECT_EQ(fn, saved2);
    // The original and the "(2)" file. Saving the same change again added nothing.
    EXPECT_EQ(Files(QStringLiteral("a")).size(), 2);

    // The property is changed in the open document, without saving or reopening it, and the next
    // save has to see it.
    doc->GetCustomPropertyManager(QString())->Set(QStringLiteral("Изм."), QStringLiteral("3"));
    EXPECT_TRUE(Save(fn));
    EXPECT_EQ(fn, QStringLiteral("АБВГ.123456.001(3) Корпус.SLDDRW"));
    QStringList files{saved2, fn, kCorpus};
    files.sort();
    EXPECT_EQ(Files(QStringLiteral("a")), files);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The number in the properties must not fall below the one in the file name, and "x" counts as
// smaller than 3. "03" equals 3 in value but is written differently, so it gives a new file
// "(03)". The designation is matched without regard to letter case, and the new name takes its
// spelling from the property.
TEST_F(SaveUnderDesignationTest, NameAgainstDesignationAndChangeNumber)
{
    const QString in3 = QStringLiteral("АБВГ.123456.001(3) Корпус.SLDDRW");
    // Takes the property's value as it is written there, so "x" also appears in the message
    // unchanged.
    const QString smaller = QStringLiteral("Номер изменения документа в свойствах \"%1\"\r\n"
                                           "меньше номера изменения в имени файла \"3\"");
    const struct {
        QString file;
        QString oboz;
        const char* izme; // nullptr: no such property
        bool marked;
        QString savedAs; // "" when refused
        QString reason;
    } cases[] = {
        {in3, QStringLiteral("АБВГ.123456.001"), "2", true, {}, smaller.arg(QStringLiteral("2"))},
        {in3, QStringLiteral("АБВГ.123456.001"), "x", true, {}, smaller.arg(QStringLiteral("x"))},
        {in3,
         QStringLiteral("АБВГ.123456.001"),
         nullptr,
         true,
         {},
         QStringLiteral("Номер изменения документа в свойствах отсутствует\r\n"
                        "Номер изменения документа в имени файла \"3\"")},
        {in3, QStringLiteral("АБВГ.123456.001"), "03", true, QStringLiteral("АБВГ.123456.001(03) Корпус.SLDDRW"), {}},
        {QStringLiteral("абвг.123456.001 Корпус.SLDDRW"),
         QStringLiteral("АБВГ.123456.001"),
         "2",
         true,
         QStringLiteral("АБВГ.123456.001(2) Корпус.SLDDRW"),
         {}},
        {QStringLiteral("Корпус.SLDDRW"),
         QStringLiteral("АБВГ.123456.001"),
         "2",
         true,
         {},
         QStringLiteral("Имя файла начинается не с обозначения документа")},
        {QStringLiteral("АБВГ.SLDDRW"),
         QStringLiteral("../АБВГ"),
         "2",
         true,
         {},
         QStringLiteral("Имя файла начинается не с обозначения документа")},
        {kCorpus,
         QStringLiteral("АБВГ.123456.001"),
         "2/../../x",
         true,
         QStringLiteral("АБВГ.123456.001(2_.._.._x) Корпус.SLDDRW"),
         {}},
        {kCorpus, QStringLiteral("АБВГ.123456.001"), "2", false, kCorpus, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A folder of its own for each case, numbered from c1, so that files of one case cannot
        // satisfy another.
        const QString folder = QStringLiteral("c%1").arg(++n);
        SCOPED_TRACE(folder.toStdString() + " " + c.file.toStdString());
        sink.messages.clear();
        OpenDrawing(folder, c.file, c.oboz, c.izme, c.marked);
        // Old text in fn, to show that the call replaces it.
        QString fn = QStringLiteral("старое");
        const bool saved = Save(fn);
        EXPECT_EQ(saved, !c.savedAs.isEmpty());
        QStringList files{c.file};
        // The old file is expected in all cases. A new one joins it when the save gave another
        // name, and slashes in "2/../../x" become underscores so that the name stays within the
        // folder.
        if (!c.savedAs.isEmpty() && c.savedAs != c.file)
            files.append(c.savedAs);
        files.sort();
        EXPECT_EQ(Files(folder), files);
        if (c.reason.isEmpty()) {
            // An unmarked drawing is saved, yet fn comes back empty: a name is returned for marked
            // drawings alone.
            EXPECT_EQ(fn, c.marked ? c.savedAs : QString());
            EXPECT_TRUE(sink.messages.isEmpty());
        } else {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_EQ(sink.LastPrompt(), Refused(c.reason));
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()); // nothing left the case folders
}

// Three ways to have nothing to save: no document, an unmarked one with no file, and a marked one
// with no file. Each gives its own message and a false result.
TEST_F(SaveUnderDesignationTest, NoDocumentOrNoFile)
{
    QString fn = QStringLiteral("старое");
    EXPECT_FALSE(Save(fn));
    // The old text must be cleared even when there is no document.
    EXPECT_EQ(fn, QString());
    const QString cannot =
        QStringLiteral("Не могу автосохранить...\r\nВозможно, файл ни разу не сохранен") + VersionTail();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), cannot);

    const SwModelDoc drawing = tovrin.m_swApp->NewDocument(DocDrawing);
    EXPECT_FALSE(Save(fn)); // never saved, not marked: the save in place fails
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не могу автосохранить...\r\nВозможно, файл ни разу не сохранен\r\n"
                                                "документ еще не сохранен в файл")
                                     + VersionTail());

    // Adding the mark to the same document sends it down the other path, where the missing file
    // path is found before any save is tried.
    drawing->GetCustomPropertyManager(QString())->Add(QStringLiteral("TovrinMark"), PropertyTypeText,
                                                      QStringLiteral("1"));
    EXPECT_FALSE(Save(fn));
    EXPECT_EQ(sink.messages.size(), 3);
    EXPECT_EQ(sink.LastPrompt(), Refused(QStringLiteral("Путь файла не обнаружен")));
}

// A drawing whose file is read-only (for its owner: so for an administrator
// too), marked or not, is not saved: the message names the file and the
// cause, which it did not, sending the user to a save never made.
TEST_F(SaveUnderDesignationTest, AFileThatCannotBeWrittenIsNamedWithTheCause)
{
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        const QString folder = marked ? QStringLiteral("m") : QStringLiteral("u");
        // There is no change number in the properties or in the file name, so the marked drawing
        // passes the name check and also tries to write its own file.
        OpenDrawing(folder, kCorpus, QStringLiteral("АБВГ.123456.001"), nullptr, marked);
        const QString path = PathOf(folder + u'/' + kCorpus);
        const QByteArray before = ReadFileBytes(path);
        // The permission is taken away after opening, so the document is loaded as usual and the
        // save is the step that fails.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        sink.messages.clear();
        QString fn;
        EXPECT_FALSE(Save(fn));
        // The bytes must be the same as before: a failed save may not leave the file cut short or
        // half written.
        EXPECT_EQ(ReadFileBytes(path), before);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не могу автосохранить...\r\nВозможно, файл ни разу не сохранен")
                                         + kCrLf2 + path + QStringLiteral("\r\nфайл только для чтения")
                                         + VersionTail());
    }
}
