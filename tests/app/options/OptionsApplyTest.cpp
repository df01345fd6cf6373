/*
 * Checks how OptionsApply::Apply carries the pending values of an OptionsEdits into the settings
 * store, the cfg and arr globals and the windows. An apply test raises flags in edits, sometimes
 * after changing work, calls Apply, then reads the store back, looks at the globals and compares
 * the calls the view recorded in order. The globals and the store's path are shared state, so the
 * fixture fills the catalogue before work is loaded from it. Failures are provoked by the view's
 * answer for the database, or by putting a folder, a pipe or a plain file where the store or its
 * folder was.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "BoundedChild.h"
#include "QtPrinters.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/options/OptionsApply.h"

// Records what Apply asks of the windows.
class RecordingApplyView : public OptionsApplyView {
public:
    void SymbolsShow(const QString& sType) override
    {
        calls << QStringLiteral("SymbolsShow ") + sType;
        // The hook is empty unless a test sets it, and calling an empty std::function throws.
        if (onSymbolsShow)
            onSymbolsShow();
    }
    // The bool prints as a digit, so the expected lists read "Recognition 0" or "Recognition 1".
    void ObozRecognitionShow(bool bOn) override { calls << QStringLiteral("Recognition %1").arg(bOn); }
    bool ApprovalNoteToDatabase(const QString& sNote) override
    {
        // Recorded before the answer is given, so a refused note still shows in calls.
        calls << QStringLiteral("NoteToDatabase ") + sNote;
        return bDatabaseUp;
    }
    void ApprovalNoteShow(const QString& sNote) override { calls << QStringLiteral("NoteShow ") + sNote; }
    void SpecRebuild() override { calls << QStringLiteral("SpecRebuild"); }
    // The text comes from the global at the moment of the call, not from an argument. An expected
    // "Headings 1" therefore also proves that Apply set cfgLanguageSpec before it turned to the
    // window. The Izml and CodeView entries work the same way.
    void SpecHeadingsRewrite() override { calls << QStringLiteral("Headings ") + cfgLanguageSpec; }
    void IzmlValueShow() override { calls << QStringLiteral("Izml ") + cfgIzmlValue; }
    void EditInfoShow(bool bVisible) override { calls << QStringLiteral("EditInfo %1").arg(bVisible); }
    void CodeViewCaptionShow() override { calls << QStringLiteral("CodeView ") + cfgProjIndexName; }
    void ToParamMarkersShow() override { calls << QStringLiteral("Markers"); }

    // One entry per call in the order made, and never cleared here: after a second Apply the
    // entries of the first still stand in front.
    QStringList calls;
    // The answer given to ApprovalNoteToDatabase; a test sets it false to play a database that is
    // down.
    bool bDatabaseUp = true;
    // Run in the middle of an apply, after the first entries.
    std::function<void()> onSymbolsShow;
};

// Adds to the settings fixture a catalogue with recognisable texts, a working copy of it, and the
// recorders of view calls and messages that the tests read after Apply.
class OptionsApplyTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        for (int i = 0; i < nAttrCatalogRows; ++i) {
            // Caption and user name differ in each row, as "Графа43" and "Своё43" in row 43, so a
            // test can tell which of the two ended up as the drawing property.
            arrAttrCatalog[acfShortCaption][i] = QStringLiteral("Графа%1").arg(i);
            arrAttrCatalog[acfUserDrawingProperty][i] = QStringLiteral("Своё%1").arg(i);
            // The drawing property starts out equal to the user's name, the state that switching
            // AttrDrawDef off must bring back.
            arrAttrCatalog[acfDrawingProperty][i] = arrAttrCatalog[acfUserDrawingProperty][i];
            arrAttrCatalog[acfToDrawing][i] = QStringLiteral("1");
        }
        // The working copy is taken from the rows just filled, so this has to stay after the loop.
        work.LoadFromCatalog();
    }
    void Apply() { OptionsApply::Apply(edits, work, view); }
    // The keys in the store, in the file's order.
    QStringList StoredKeys() const
    {
        // Opens the ini file directly, past Settings, to list which keys were written. Inside the
        // group childKeys gives the names without the "Settings/" prefix.
        QSettings store(Settings::StoreFile(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Settings"));
        return store.childKeys();
    }
    static QString Stored(const QString& sKey) { return Settings::GetSetting(sKey, QStringLiteral("<none>")); }

    OptionsEdits edits;
    OptionsTitle::AttrCatalogWork work;
    RecordingApplyView view;
    RecordingMessageSink messages;
};

// Each case makes one edit, applies it, and checks the stored text, the value in effect and the
// cleared flag. Stored and effective values are checked apart because they may differ: a name
// source of "5" is stored as typed while the global reads "0", and "Зам" is stored without the dot
// that cfgIzmlValue has.
TEST_F(OptionsApplyTest, FlaggedEntriesStoredAndInEffect)
{
    struct EntryCase {
        const char* name;
        std::function<void(OptionsEdits&)> edit;
        const char* key;
        const char* stored;
        // Evaluated after Apply, so it sees the globals as the apply left them.
        std::function<bool()> inEffect;
    } const cases[] = {
        {"lined sheet off without the sheet", [](OptionsEdits& e) { e.Flag("LinedLR", false, true); }, "LinedLR", "0",
         [] { return !cfgLinedLR; }},
        {"hidden table on", [](OptionsEdits& e) { e.Flag("TovrinBomTableHidden", true, false); },
         "TovrinBomTableHidden", "1", [] { return cfgTovrinBomTableHidden; }},
        {"hidden table off",
         [](OptionsEdits& e) {
             // Set inside the edit because ResetGlobals runs just before it and would undo an
             // earlier assignment. Starting from true makes Apply do the switching off.
             cfgTovrinBomTableHidden = true;
             e.Flag("TovrinBomTableHidden", false, true);
         },
         "TovrinBomTableHidden", "0", [] { return !cfgTovrinBomTableHidden; }},
        {"export family word first", [](OptionsEdits& e) { e.Flag(FamilyKey("CreateMCAD", 2), true, false); },
         "CreateMCAD2", "1", [] { return arrCreateMCAD[2] && !arrCreateMCAD[1]; }},
        {"user folder of a family", [](OptionsEdits& e) { e.Folder(FamilyKey("UserPath", 4), "D:\\Э", ""); },
         "UserPath4", "D:\\Э", [] { return arrPathUser[4] == "D:\\Э"; }},
        {"default folder flag", [](OptionsEdits& e) { e.Flag(FamilyKey("DefaultPath", 0), true, false); },
         "DefaultPath0", "1", [] { return arrPathDefault[0]; }},
        {"item steps re-read",
         [](OptionsEdits& e) {
             // SetPending leaves the flag alone, so SetChanged must follow or Apply would skip the
             // key. The 2 stands in second place and must arrive in cfgItemsStep1, while
             // cfgItemsStep0 gets the 1 before it.
             e.SetPending("ItemsStepBeteenRecords", "1,2,1,1,1,1");
             e.SetChanged("ItemsStepBeteenRecords", true);
         },
         "ItemsStepBeteenRecords", "1,2,1,1,1,1", [] { return cfgItemsStep1 == 2 && cfgItemsStep0 == 1; }},
        {"nine empty-row numbers",
         [](OptionsEdits& e) {
             // Nine different digits show up a shifted position: place 0 must give 1, place 4 must
             // give 5 and place 8 must give 9.
             e.SetPending("EmptyRowsBeteenSections", "1,2,3,4,5,6,7,8,9");
             e.SetChanged("EmptyRowsBeteenSections", true);
         },
         "EmptyRowsBeteenSections", "1,2,3,4,5,6,7,8,9",
         [] { return cfgEmptyRowsSect0 == 1 && cfgEmptyRowsSect4 == 5 && cfgEmptyRowsSect8 == 9; }},
        {"standards rebuilt", [](OptionsEdits& e) { e.Text("Standards", "GOST,ГОСТ,DIN", "GOST,ГОСТ"); }, "Standards",
         "GOST,ГОСТ,DIN",
         [] {
             // The list is compared in order and together with the joined text, since both have to
             // follow the same edit.
             return arrStandards == QStringList{"GOST", "ГОСТ", "DIN"} && cfgStandards == "GOST,ГОСТ,DIN";
         }},
        {"name source read back out of range", [](OptionsEdits& e) { e.Text("OccuNameSpecFrom", "5", "0"); },
         "OccuNameSpecFrom", "5", [] { return cfgOccuNameSpecFrom == "0"; }},
        {"change sheet other than all", [](OptionsEdits& e) { e.Text("IzmlValue", "Зам", "Все"); }, "IzmlValue", "Зам",
         [] { return cfgIzmlValue == "Зам."; }},
        {"first item a number", [](OptionsEdits& e) { e.Text("FirstItem", "25", "1"); }, "FirstItem", "25",
         [] { return cfgFirstItem == 25; }},
        {"sheet count a number", [](OptionsEdits& e) { e.Number("AddLRIfSheetsCountGreateThan", 5, 2); },
         "AddLRIfSheetsCountGreateThan", "5", [] { return cfgAddLRIfSheetsCountGreateThan == 5; }},
        {"rename order", [](OptionsEdits& e) { e.Text("ViewRenameOrder", "1", "0"); }, "ViewRenameOrder", "1",
         [] { return cfgViewRenameOrder == "1"; }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals outlive a case, so without the reset a check could pass on what the case
        // before it left in effect.
        ResetGlobals();
        // A store file of its own for each case, named after it, keeps keys written by earlier
        // cases from being read as this one's.
        Settings::SetStoreFile(dir.path() + QStringLiteral("/%1.ini").arg(QString::fromUtf8(c.name)));
        // Gives the first case a stored "1" that has to be overwritten by "0".
        Put(QStringLiteral("LinedLR"), QStringLiteral("1"));
        edits = OptionsEdits();
        c.edit(edits);
        // A pending value whose flag is clear is never written.
        edits.SetPending(QStringLiteral("FirmCode"), QStringLiteral("ЖОРН"));
        Apply();
        EXPECT_EQ(Stored(QString::fromUtf8(c.key)), QString::fromUtf8(c.stored));
        EXPECT_TRUE(c.inEffect());
        EXPECT_FALSE(edits.AnyChanged());
        // Still absent from the store, although its pending text was set before Apply.
        EXPECT_EQ(Stored(QStringLiteral("FirmCode")), "<none>");
    }
}

// One edit for each kind of follow-up, applied together, so that the order of the window calls is
// checked as well as their presence.
TEST_F(OptionsApplyTest, FollowUpsInTheirOrder)
{
    edits.Text("MarkSymbolsType", "1", "0");
    edits.Flag("ObozRecognition", false, true);
    edits.Flag("SpecLenInMeters", false, true);
    edits.Flag("SpecWeightInKg", true, false);
    edits.Flag("RaisUnderHead", true, false);
    edits.Text("LanguageSpec", "1", "0");
    edits.Text("IzmlValue", "Все", "Зам.");
    edits.Text("ProjIndexName", "Шифр", "Код");
    Apply();
    // Eight edits give eight calls. Length, weight and heading options each ask for a rebuild, and
    // the three requests are not merged into one.
    EXPECT_EQ(view.calls, QStringList({"SymbolsShow 1", "Recognition 0", "SpecRebuild", "SpecRebuild", "SpecRebuild",
                                       "Headings 1", "Izml Все", "CodeView Шифр"}));
    EXPECT_EQ(Stored("MarkSymbolsType"), "1");
    EXPECT_EQ(Stored("ObozRecognition"), "0");
    EXPECT_FALSE(edits.AnyChanged());

    EXPECT_EQ(OptionsApply::CodeViewCaption("Шифр"), "Шифры исполнений");
    EXPECT_EQ(OptionsApply::CodeViewTip("Шифр"), "Показывать шифры исполнений");
    EXPECT_EQ(OptionsApply::CodeViewCaption("Код"), "Коды исполнений");
}

// A dash as the first text stops the follow-up whatever the second one is, and so do two empty
// texts. Otherwise one filled side is enough, as with "2" and "" or with "" and "Зам.".
TEST_F(OptionsApplyTest, ChangeSheetFollowsOnlyARealChange)
{
    struct IzmlCase {
        const char* izme;
        const char* izml;
        bool follows;
    } const cases[] = {
        {"2", "", true}, {"", "Зам.", true}, {"—", "Зам.", false}, {"—", "", false}, {"", "", false},
    };
    for (const IzmlCase& c : cases) {
        // The bar between the texts keeps cases with an empty side apart in the failure output.
        SCOPED_TRACE(std::string(c.izme) + "|" + c.izml);
        EXPECT_EQ(OptionsApply::IzmlFollows(QString::fromUtf8(c.izme), QString::fromUtf8(c.izml)), c.follows);
    }
}

// Switching the option on puts the short captions into the drawing property of all rows; switching
// it off restores the user's names, which must have survived in their own field.
TEST_F(OptionsApplyTest, DefaultNamesSwitchEveryRowAndHideTheHint)
{
    edits.Flag("AttrDrawDef", true, false);
    Apply();
    EXPECT_TRUE(cfgAttrDrawDef);
    EXPECT_EQ(view.calls, QStringList{"EditInfo 0"});
    for (int i = 0; i < nAttrCatalogRows; ++i)
        EXPECT_EQ(arrAttrCatalog[acfDrawingProperty][i], arrAttrCatalog[acfShortCaption][i]) << i;

    edits.Flag("AttrDrawDef", false, true);
    Apply();
    // The last entry is read because calls still holds "EditInfo 0" from the first Apply.
    EXPECT_EQ(view.calls.last(), "EditInfo 1");
    // Row 43 is the last of the 44, so a loop that stopped early would be caught here.
    EXPECT_EQ(arrAttrCatalog[acfDrawingProperty][43], "Своё43");
}

// One changed model name writes the model names of all 44 rows, while of the other fields just the
// changed ones are written: the drawing name of row 7 and no to-drawing flag at all.
TEST_F(OptionsApplyTest, CatalogWritesModelNamesOfAllRowsAndOnlyTheChangedRest)
{
    work.SetField(acfUserDrawingProperty, 7, QStringLiteral("Новое"));
    work.SetField(acfModelProperty, 3, QStringLiteral("Масса"));
    // The whole catalogue shares one flag, and editing work does not raise it; the result of the
    // comparison has to be passed on by hand.
    edits.SetChanged(OptionsTitle::sCatalogKey, work.CatalogModified());
    Apply();
    const QStringList keys = StoredKeys();
    // The pattern is anchored and ends in digits, so the count covers the numbered model keys
    // alone.
    EXPECT_EQ(keys.filter(QRegularExpression("^AttrubuteToModel\\d+$")).size(), 44);
    // A plain filter matches part of a key, but "AttrubuteToDrawing" does not contain
    // "AttrubuteDrawing", so the two families stay apart.
    EXPECT_EQ(keys.filter("AttrubuteDrawing"), QStringList{"AttrubuteDrawing7"});
    EXPECT_TRUE(keys.filter("AttrubuteToDrawing").isEmpty());
    EXPECT_EQ(Stored("AttrubuteToModel3"), "Масса");
    EXPECT_EQ(arrAttrCatalog[acfUserDrawingProperty][7], "Новое");
    EXPECT_EQ(arrAttrCatalog[acfDrawingProperty][7], "Новое");
    EXPECT_EQ(view.calls, QStringList{"Markers"});
    EXPECT_FALSE(edits.AnyChanged());

    // Visibility and colour are decided separately. With "0" for the drawing the marker is hidden
    // but keeps the colour of a named parameter; a row taken from the specification is hidden and
    // white even with a model name.
    struct MarkerCase {
        const char* model;
        const char* toDrawing;
        bool fromSpec;
        bool visible;
        QColor color;
    } const markers[] = {
        {"Масса", "1", false, true, QColor(0, 255, 255)},
        {"", "1", false, true, QColor(255, 255, 255)},
        {"Масса", "0", false, false, QColor(0, 255, 255)},
        {"Масса", "1", true, false, QColor(255, 255, 255)},
    };
    for (const MarkerCase& m : markers) {
        SCOPED_TRACE(std::string(m.model) + m.toDrawing + (m.fromSpec ? " from spec" : ""));
        // Written straight to the catalogue, as ToParamMarker is given a row number and not the
        // working copy.
        arrAttrCatalog[acfModelProperty][0] = QString::fromUtf8(m.model);
        arrAttrCatalog[acfToDrawing][0] = QString::fromUtf8(m.toDrawing);
        const OptionsApply::MarkerLook look = OptionsApply::ToParamMarker(0, m.fromSpec);
        EXPECT_EQ(look.bVisible, m.visible);
        EXPECT_EQ(look.color, m.color);
    }
}

// The same note takes two forms: the store and the global get it on one line, with the break
// turned into a space, while the database and the window get it with its breaks.
TEST_F(OptionsApplyTest, NoteOnOneLineAndItsBreaksInTheDatabase)
{
    const QString sNote = QStringLiteral("Размножать\r\nпо указанию");
    edits.SetPending("PageApprovalNote", sNote);
    edits.SetChanged("PageApprovalNote", true);
    Apply();
    EXPECT_EQ(Stored("PageApprovalNote"), "Размножать по указанию");
    EXPECT_EQ(cfgPageApprovalNote, "Размножать по указанию");
    EXPECT_EQ(view.calls, QStringList({"NoteToDatabase " + sNote, "NoteShow " + sNote}));
    EXPECT_FALSE(edits.AnyChanged());
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A refused note must not hold up the other entries: they are stored, take effect and lose their
// flags. The note reaches the store too, but its flag stays up because the database still lacks
// it.
TEST_F(OptionsApplyTest, DatabaseDownKeepsTheNotePendingAndAppliesTheRest)
{
    view.bDatabaseUp = false;
    edits.SetPending("PageApprovalNote", QStringLiteral("a\r\nb"));
    edits.SetChanged("PageApprovalNote", true);
    edits.Flag("SpecWeightInKg", true, false);
    edits.Text("LinesExtWeight", "3", "2");
    Apply();
    // An ASSERT, since the next line reads the first message and would run past an empty list.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].prompt, "База данных не доступна");
    EXPECT_EQ(Stored("PageApprovalNote"), "a b");
    EXPECT_TRUE(cfgSpecWeightInKg);
    EXPECT_EQ(Stored("LinesExtWeight"), "3");
    EXPECT_TRUE(edits.Changed("PageApprovalNote"));
    EXPECT_FALSE(edits.Changed("SpecWeightInKg"));

    // The next Apply brings the breaks over and clears the flag.
    view.bDatabaseUp = true;
    Apply();
    EXPECT_FALSE(edits.AnyChanged());
    // Still the one message of the first Apply; the second succeeded without adding any.
    EXPECT_EQ(messages.messages.size(), 1);
}

// When the store cannot be written, nothing may take effect or lose its flag, so that the same
// edits can be applied again later. One message covers the three flagged entries.
TEST_F(OptionsApplyTest, UnwritableStoreReportedOnceAndEverythingStaysPending)
{
    // A folder under the store's own name can be neither read nor written as a settings file.
    const QString sFolder = dir.path() + "/folder.ini";
    ASSERT_TRUE(QDir().mkpath(sFolder));
    Settings::SetStoreFile(sFolder);
    // The store told of it at its first reading, as the start reads it.
    EXPECT_EQ(Settings::GetSetting("AddLR", "1"), "1");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].prompt.contains("это папка")) << messages.messages[0].prompt.toStdString();
    // Dropped so that the count below covers what Apply itself reports.
    messages.messages.clear();
    edits.Flag("AddLR", true, false);
    edits.Text("FirmCode", "ЖОРН", "");
    // Raised by hand although work equals the catalogue, to show that this flag survives a failed
    // store as well.
    edits.SetChanged(OptionsTitle::sCatalogKey, true);
    Apply();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].prompt.startsWith("cmdApply_Click: "))
        << messages.messages[0].prompt.toStdString();
    // Both globals keep their old values: a setting that could not be stored is not used for the
    // session either.
    EXPECT_TRUE(cfgAddLR == false && cfgFirmCode.isEmpty());
    EXPECT_TRUE(edits.Changed("AddLR"));
    EXPECT_TRUE(edits.Changed("FirmCode"));
    EXPECT_TRUE(edits.Changed(OptionsTitle::sCatalogKey));
}

// The store replaced, while the window is open, by what no settings file
// can be: «Принять» tells it in one box, with the file and the cause.
TEST_F(OptionsApplyTest, AStoreReplacedByAFolderOrAPipeIsToldWithItsCause)
{
    // Opening a named pipe can block until its other end is opened, which would hang the whole
    // run. The cases therefore run just where InBoundedChild returns true; the other side leaves
    // at once.
    if (!InBoundedChild(30000))
        return;
    const struct {
        const char* name;
        // Returns whether the replacement was made, so that the test stops if the file system
        // refused it.
        std::function<bool(const QString&)> replace;
        const char* why;
    } cases[] = {
        {"folder.conf", [](const QString& sFile) { return QDir().mkpath(sFile); }, "это папка, а не файл"},
        {"pipe.conf", [](const QString& sFile) { return ::mkfifo(QFile::encodeName(sFile).constData(), 0600) == 0; },
         "это не обычный файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sFile = dir.path() + u'/' + QString::fromUtf8(c.name);
        Settings::SetStoreFile(sFile);
        // Writes a regular file first, so the store is known to work before it is replaced.
        ASSERT_TRUE(Settings::SaveSetting("AddLR", "0"));
        EXPECT_EQ(Stored("AddLR"), "0");
        // The name has to be free: neither mkpath nor mkfifo can create its object over an
        // existing file.
        ASSERT_TRUE(QFile::remove(sFile));
        ASSERT_TRUE(c.replace(sFile));
        messages.messages.clear();
        edits.Flag("AddLR", true, false);
        Apply();
        // Comparing the complete list checks the text, the path and the cause, and also that there
        // was a single message.
        EXPECT_EQ(messages.Prompts(),
                  QStringList{QStringLiteral("cmdApply_Click: не удалось записать параметры в файл %1\r\n%2")
                                  .arg(sFile, QString::fromUtf8(c.why))});
        EXPECT_TRUE(edits.Changed("AddLR"));
    }
}

// The store stopping being writable in the middle of an apply (as when the
// program is stopped there): the file holds the old texts of all entries or
// the new texts of all, never some of each.
TEST_F(OptionsApplyTest, AnApplyIsStoredWholeOrNotAtAll)
{
    // The three lists run in parallel: place i holds a key, its old text and its new text.
    const QStringList keys{"AddLR", "MarkSymbolsType", "FirmCode", "LinesExtWeight"};
    const QStringList before{"0", "0", "СТАР", "2"};
    const QStringList after{"1", "1", "НОВ", "3"};
    for (qsizetype i = 0; i < keys.size(); ++i)
        Put(keys[i], before[i]);
    edits.Flag("AddLR", true, false);
    edits.Text("MarkSymbolsType", "1", "0");
    edits.Text("FirmCode", "НОВ", "СТАР");
    edits.Text("LinesExtWeight", "3", "2");
    // The store's folder moved away, a file in its place.
    const QString sFolder = QFileInfo(Settings::StoreFile()).absolutePath();
    // The hook runs when Apply shows the symbols, so the MarkSymbolsType edit above is what sets
    // it off. With a plain file where the folder was, the store's path can no longer be opened.
    view.onSymbolsShow = [&] {
        // A failed ASSERT leaves just this lambda, and Apply then carries on.
        ASSERT_TRUE(QDir().rename(sFolder, sFolder + ".away"));
        ASSERT_TRUE(WriteFileBytes(sFolder, "no folder"));
    };
    Apply();
    ASSERT_TRUE(QFile::remove(sFolder));
    ASSERT_TRUE(QDir().rename(sFolder + ".away", sFolder));
    QStringList stored;
    for (const QString& sKey : keys)
        stored << Stored(sKey);
    // Either complete set will do; a mix such as 1|1|СТАР|2 fails.
    EXPECT_TRUE(stored == before || stored == after) << stored.join(u'|').toStdString();
}
