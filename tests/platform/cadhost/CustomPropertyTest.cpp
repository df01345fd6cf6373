/*
 * Checks custom properties on documents, configurations and notes: text is stored as typed, and
 * $PRP links in it are worked out when it is read. Most tests build a document in memory, add
 * properties through its manager and compare the raw text with the resolved one. Others cover the
 * answer codes of the add, set and get calls, with failures injected into them, a round trip
 * through a saved file, and the letter case of names. Names are matched ignoring case but kept as
 * given.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

namespace {

// Text as typed and the text it should resolve to, both in UTF-8.
struct LinkCase {
    const char* raw;
    const char* resolved;
};

} // namespace

// Puts each text into a property of a drawing with three sheets and reads both forms back.
TEST(CustomProperties, LinksResolveWhileRawTextStaysAsTyped)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    drawing.AddSheet(QStringLiteral("Лист2"));
    drawing.AddSheet(QStringLiteral("Лист3"));
    CustomPropertyManager& properties = drawing.CustomProperties();
    ASSERT_TRUE(properties.Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.001")));
    // The link spells the name in lower case and must still find "Обозначение". "Петля" below
    // links to itself, so resolving has to notice the repetition and stop.
    ASSERT_TRUE(properties.Add(QStringLiteral("Копия"), PropertyTypeText, QStringLiteral("$PRP:\"обозначение\"")));
    ASSERT_TRUE(properties.Add(QStringLiteral("Петля"), PropertyTypeText, QStringLiteral("$PRP:\"Петля\"")));

    // Several links in one text are replaced in place and the rest is kept, so the second row
    // gives "Листов 3, АБВГ.001". A $ that starts no link, as in "$5", stays, and so does
    // $PRPSHEET, which is not resolved in a property.
    const LinkCase cases[] = {
        {"$PRP:\"SW-Total Sheets\"", "3"},
        {"Листов $PRP:\"SW-Total Sheets\", $PRP:\"Обозначение\"", "Листов 3, АБВГ.001"},
        {"$prp:\"Копия\"", "АБВГ.001"}, // a link to a link, any letter case
        {"$PRP:\"Нет такого\"-", "-"},  // unknown names give nothing
        {"$PRP:\"Петля\"", ""},         // a loop ends
        {"$PRPSHEET:\"Обозначение\"", "$PRPSHEET:\"Обозначение\""},
        {"$PRP:\"SW-Current Sheet\"", ""}, // a property is shown on no sheet
        {"Вал", "Вал"},
        {"Цена $5, $PRP:\"Обозначение\"", "Цена $5, АБВГ.001"},
    };
    for (const LinkCase& c : cases) {
        // Add() refuses a name that exists, so the property of the previous row must go first. On
        // the first row there is nothing to delete, and the result is ignored.
        properties.Delete(QStringLiteral("Текст"));
        ASSERT_TRUE(properties.Add(QStringLiteral("Текст"), PropertyTypeText, QString::fromUtf8(c.raw)));
        QString raw, resolved;
        ASSERT_TRUE(properties.Get(QStringLiteral("Текст"), raw, resolved));
        EXPECT_EQ(raw, QString::fromUtf8(c.raw));
        EXPECT_EQ(resolved, QString::fromUtf8(c.resolved)) << c.raw;
    }
}

// The number of the sheet a note is shown on, in a sheet's format or on the
// sheet itself, directly or through a property; a sheet taken out numbers
// the sheets after it anew.
TEST(CustomProperties, TheCurrentSheetIsTheSheetANoteIsShownOn)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    // Resolved for the sheet of the note that links to it, so this one property gives a different
    // number on each sheet.
    drawing.CustomProperties().Add(QStringLiteral("Номер"), PropertyTypeText,
                                   QStringLiteral("$PRP:\"SW-Current Sheet\""));
    // The pointers belong to the drawing's sheets; they are read before a sheet is deleted and not
    // used after that.
    QList<const Note*> notes;
    for (const char* name : {"Лист1", "Лист2", "Лист3"}) {
        Sheet* sheet = drawing.AddSheet(QString::fromUtf8(name));
        // Two notes per sheet, the format's first, in the order of the expected list. Entry 3 is
        // the view note of Лист2: it goes through "Номер" to the current sheet and gives "Лист 2".
        notes << sheet->AddFormatNote(QStringLiteral("PAGE"), QStringLiteral("$PRP:\"SW-Current Sheet\""))
              << sheet->SheetView()->AddNote(QStringLiteral("Метка"), QStringLiteral("Лист $PRP:\"Номер\""));
    }
    const QStringList expected{"1", "Лист 1", "2", "Лист 2", "3", "Лист 3"};
    for (int i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes.at(i)->GetText(), expected.at(i)) << i;

    ASSERT_TRUE(drawing.ActivateSheet(QStringLiteral("Лист1")));
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Лист1"), QStringLiteral("SHEET")));
    ASSERT_TRUE(drawing.DeleteSelection());
    // Sheets count from 0 here. With Лист1 gone, entry 1 is Лист3, whose number falls from 3 to 2,
    // and its format note must say so.
    const Sheet* last = drawing.Sheets().At(1);
    EXPECT_EQ(last->FormatNotes().Find(QStringLiteral("PAGE"))->GetText(), QStringLiteral("2"));
}

// Add() creates and Set() changes; neither does the work of the other. Both match names ignoring
// letter case.
TEST(CustomProperties, AddOnAnExistingNameChangesNothing)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    CustomPropertyManager& properties = part.CustomProperties();
    ASSERT_TRUE(properties.Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь 45")));
    // Both the type and the value differ from the stored ones, so the checks below would show it
    // if either had been taken over.
    EXPECT_FALSE(properties.Add(QStringLiteral("МАТЕРИАЛ"), 3, QStringLiteral("Другое")));
    QString raw, resolved;
    ASSERT_TRUE(properties.Get(QStringLiteral("Материал"), raw, resolved));
    EXPECT_EQ(raw, QStringLiteral("Сталь 45"));
    EXPECT_EQ(properties.GetType(QStringLiteral("Материал")), PropertyTypeText);
    EXPECT_EQ(properties.Count(), 1);

    // Setting a name that does not exist is refused and does not create it.
    EXPECT_FALSE(properties.Set(QStringLiteral("Нет"), QStringLiteral("x")));
    EXPECT_TRUE(properties.Set(QStringLiteral("материал"), QStringLiteral("Сталь 20")));
    EXPECT_TRUE(properties.Delete(QStringLiteral("Материал")));
    // raw still holds "Сталь 45" from the earlier read; a failed Get() must empty it.
    EXPECT_FALSE(properties.Get(QStringLiteral("Материал"), raw, resolved));
    EXPECT_TRUE(raw.isEmpty());
}

// A link in a configuration's property looks among the configuration's own properties and falls
// back to those of the document.
TEST(CustomProperties, ConfigurationLinksFallBackToTheDocument)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    part.CustomProperties().Add(QStringLiteral("Наименование"), PropertyTypeText, QStringLiteral("Вал"));
    Configuration* configuration = part.Configurations().Add(QStringLiteral("-01"));
    configuration->CustomProperties().Add(QStringLiteral("Исполнение"), PropertyTypeText, QStringLiteral("01"));
    // "Наименование" exists in the document alone and "Исполнение" in the configuration alone, so
    // "Вал 01" needs both places.
    configuration->CustomProperties().Add(QStringLiteral("Полное"), PropertyTypeText,
                                          QStringLiteral("$PRP:\"Наименование\" $PRP:\"Исполнение\""));
    QString raw, resolved;
    ASSERT_TRUE(part.GetCustomPropertyManager(QStringLiteral("-01"))->Get(QStringLiteral("Полное"), raw, resolved));
    EXPECT_EQ(resolved, QStringLiteral("Вал 01"));
    // An unknown configuration gives null, while an empty name means the document's own manager,
    // the same object and not a copy.
    EXPECT_EQ(part.GetCustomPropertyManager(QStringLiteral("-02")), nullptr);
    EXPECT_EQ(part.GetCustomPropertyManager(QString()), &part.CustomProperties());
}

// Uses the instance fixture because the drawing is saved to a file.
class SavedProperties : public CadInstanceFixture {};

// The link must be saved as a link, not as the text it resolves to.
TEST_F(SavedProperties, SurviveSaveAndReload)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    drawing.AddSheet(QStringLiteral("Лист2"));
    drawing.CustomProperties().Add(QStringLiteral("Листов"), PropertyTypeText,
                                   QStringLiteral("$PRP:\"SW-Total Sheets\""));
    // The type is given as a plain number and must come back from the file unchanged.
    drawing.CustomProperties().Add(QStringLiteral("Дата"), 64, QStringLiteral("01.02.2024"));
    const QString path = Save(drawing, QStringLiteral("A.SLDDRW"));

    QString error;
    const auto reloaded = ReadDocumentFile(path, &error);
    ASSERT_TRUE(reloaded) << error.toStdString();
    QString raw, resolved;
    ASSERT_TRUE(reloaded->CustomProperties().Get(QStringLiteral("Листов"), raw, resolved));
    EXPECT_EQ(raw, QStringLiteral("$PRP:\"SW-Total Sheets\""));
    // Resolved in the reloaded drawing, which therefore must have its two sheets back.
    EXPECT_EQ(resolved, QStringLiteral("2"));
    EXPECT_EQ(reloaded->CustomProperties().GetType(QStringLiteral("Дата")), 64);
    // The names come back in the order in which they were added.
    EXPECT_EQ(reloaded->CustomProperties().GetNames(), (QStringList{QStringLiteral("Листов"), QStringLiteral("Дата")}));
}

// Runs add, set and get from one table and checks the code returned and that a refused or failed
// call leaves the stored value alone.
TEST(CustomProperties, AddSetAndReadAnswerWithCodes)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    CustomPropertyManager& properties = part.CustomProperties();
    // Each case starts from "Количество" (text "2") and the linked "Код".
    const struct {
        const char* operation; // add, set or get
        const char* name;
        // The type to add; for get, 1 asks for the cached value instead. Set does not use it.
        int type;
        const char* value;
        int option;
        // Makes the called member fail for this row. The expected code is then the one for an
        // ordinary refusal, such as SetNotPresent for set.
        bool injected;
        int result;
        const char* after; // the value of "Количество" afterwards
    } cases[] = {
        {"add", "Материал", PropertyTypeText, "Сталь", AddOnlyIfNew, false, AddDone, "2"},
        {"add", "количество", PropertyTypeText, "5", AddOnlyIfNew, false, AddFailed, "2"},
        {"add", "Количество", 3, "5", AddOnlyIfNew, false, AddMismatchExistingType, "2"},
        {"add", "Количество", 3, "5", AddReplaceValue, false, AddMismatchExistingType, "2"},
        {"add", "Количество", PropertyTypeText, "0.5 м", AddReplaceValue, false, AddDone, "0.5 м"},
        {"add", "Количество", 3, "5", AddDeleteAndAdd, false, AddDone, "5"},
        {"add", "Количество", 3, "пять", AddDeleteAndAdd, false, AddMismatchGivenType, "2"},
        {"add", "Количество", PropertyTypeText, "5", AddDeleteAndAdd, true, AddFailed, "2"},
        {"set", "Количество", 0, "3", 0, false, SetDone, "3"},
        {"set", "Нет", 0, "3", 0, false, SetNotPresent, "2"},
        {"set", "Код", 0, "3", 0, false, SetLinked, "2"},
        {"set", "Количество", 0, "3", 0, true, SetNotPresent, "2"},
        {"get", "Количество", 1, "", 0, false, GetCached, "2"},
        {"get", "Количество", 0, "", 0, false, GetResolved, "2"},
        {"get", "Нет", 0, "", 0, false, GetNotPresent, "2"},
        {"get", "Количество", 0, "", 0, true, GetNotPresent, "2"},
    };
    for (const auto& c : cases) {
        // Deleting first makes the Add() calls below take effect, since Add() refuses existing
        // names. "Материал" is left over from the first row.
        properties.Delete(QStringLiteral("Количество"));
        properties.Delete(QStringLiteral("Материал"));
        properties.Delete(QStringLiteral("Код"));
        properties.Add(QStringLiteral("Количество"), PropertyTypeText, QStringLiteral("2"));
        properties.Add(QStringLiteral("Код"), PropertyTypeText, QStringLiteral("К1"));
        // A linked property cannot be set: the row for "Код" expects SetLinked.
        properties.Items().Find(QStringLiteral("Код"))->SetLinked(true);
        const std::string operation = c.operation;
        const QString name = QString::fromUtf8(c.name);
        const QString value = QString::fromUtf8(c.value);
        if (c.injected) {
            // The failure is tied to a member by name, so the name must match the call made below
            // for the same operation.
            const char* member = operation == "add"   ? "CustomPropertyManager.AddWithOption"
                                 : operation == "set" ? "CustomPropertyManager.SetWithResult"
                                                      : "CustomPropertyManager.GetWithResult";
            InjectFailure(QString::fromLatin1(member), FailMode::Fail, 1);
        }
        int result = -1;
        if (operation == "add") {
            result = properties.AddWithOption(name, c.type, value, c.option);
        } else if (operation == "set") {
            result = properties.SetWithResult(name, value);
        } else {
            QString raw, resolved;
            // Both start as true, so the check for false shows that the call wrote them, also when
            // the property is absent.
            bool wasResolved = true, linked = true;
            result = properties.GetWithResult(name, c.type == 1, raw, resolved, wasResolved, linked);
            EXPECT_EQ(resolved, result == GetNotPresent ? QString() : QStringLiteral("2")) << c.name;
            EXPECT_FALSE(wasResolved || linked) << c.name;
        }
        // Cleared before the value is read back, and so that the failure does not reach the next
        // row.
        ClearFailures();
        EXPECT_EQ(result, c.result) << operation << " " << c.name << " " << c.value;
        QString raw, resolved;
        // "Количество" is read whichever name the row used, which also shows that calls on other
        // names leave it alone.
        properties.Get(QStringLiteral("Количество"), raw, resolved);
        EXPECT_EQ(raw, QString::fromUtf8(c.after)) << operation << " " << c.name << " " << c.value;
    }
}

// Names are shared among documents only where they are the same text: each
// property and configuration keeps the letter case it was given, through
// more distinct names than are kept for sharing.
TEST(CustomProperties, EachKeepsItsNameAsGivenAmongSharedNames)
{
    PartDoc first(QStringLiteral("A.SLDPRT"));
    PartDoc second(QStringLiteral("B.SLDPRT"));
    // Names with an even number are upper-cased in the second document: 4 gives "СВОЙСТВО4" there,
    // 599 stays "Свойство599". Adding to the two documents in turn asks for the other spelling
    // right after the first was used.
    for (int i = 0; i < 600; ++i) {
        const QString name = QStringLiteral("Свойство%1").arg(i);
        ASSERT_TRUE(first.CustomProperties().Add(name, PropertyTypeText, QStringLiteral("1")));
        ASSERT_TRUE(
            second.CustomProperties().Add(i % 2 ? name : name.toUpper(), PropertyTypeText, QStringLiteral("2")));
    }
    EXPECT_EQ(first.CustomProperties().GetNames().at(4), QStringLiteral("Свойство4"));
    EXPECT_EQ(second.CustomProperties().GetNames().at(4), QStringLiteral("СВОЙСТВО4"));
    EXPECT_EQ(second.CustomProperties().GetNames().at(599), QStringLiteral("Свойство599"));
    // Found ignoring letter case and replaced. The name takes the newly given case but keeps its
    // place at index 4, where the next check looks for it.
    EXPECT_EQ(second.CustomProperties().AddWithOption(QStringLiteral("свойство4"), PropertyTypeText,
                                                      QStringLiteral("3"), AddDeleteAndAdd),
              AddDone);
    EXPECT_EQ(second.CustomProperties().GetNames().at(4), QStringLiteral("свойство4"));

    // The same holds for configuration names: the two documents differ in letter case alone, and
    // each must give back its own spelling.
    ASSERT_TRUE(first.Configurations().Add(QStringLiteral("По умолчанию")));
    ASSERT_TRUE(second.Configurations().Add(QStringLiteral("ПО УМОЛЧАНИЮ")));
    EXPECT_EQ(first.Configurations().GetConfigurationNames(), QStringList{QStringLiteral("По умолчанию")});
    EXPECT_EQ(second.Configurations().GetConfigurationNames(), QStringList{QStringLiteral("ПО УМОЛЧАНИЮ")});
}
