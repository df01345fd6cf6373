/*
 * Checks how title-block data moves between a clsAttDoc record and the custom properties of an
 * open drawing, and on into the model the drawing shows. Apart from the mark test, the tests write
 * documents to disk, open them through the fixture, call AttribsToProps or AttribsFromProps, and
 * compare record, properties and recorded messages. Both calls work on the active document, so the
 * order of opening matters. TovrinMark decides whether a drawing's properties are read into the
 * record. Property gives the evaluated text, or the stored text with links unresolved when its
 * last argument is true.
 */
#include <QHash>
#include <QVariant>
#include <gtest/gtest.h>

#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"

using namespace cadhost;

namespace {

// Every member of the record by name, to show what a call leaves alone.
QHash<QString, QVariant> Snapshot(clsAttDoc& ad)
{
    // QHash compares by content, so two snapshots are equal when the same names hold equal values,
    // whatever order they were inserted in.
    QHash<QString, QVariant> members;
    for (const QString& name : AttDocMembers::Names())
        members.insert(name, AttDocMembers::Get(ad, name));
    return members;
}

// Stored text of a link to the sheet count. The reading test compares it with the raw property,
// and the evaluated property with the real number, such as 3.
const QString kTotalSheets = QStringLiteral("$PRP:\"SW-Total Sheets\"");

} // namespace

// P, a part of 1.42 kg, whose mass property is a link to the CAD value.
class TitlePropertiesTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        // The mass follows from volume times density: 0.0002 × 7100 = 1.42 kg, which a read record
        // shows as "1,4 кг". The property itself holds a link, so a write to the model has to
        // leave its text as it is.
        Write(QStringLiteral("P.SLDPRT"),
              {{"properties", Properties({{"Масса", "SW-Mass@P.SLDPRT"}})},
               {"configurations",
                QJsonArray{QJsonObject{
                    {"name", "По умолчанию"}, {"volume", 0.0002}, {"material", QJsonObject{{"density", 7100}}}}}}});
    }
};

// The starting properties each set up one rule: a blank mark is replaced, a text equal to the
// record's after trimming keeps its spaces, a link survives a differing value, and a property for
// which the record has nothing keeps its text.
TEST_F(TitlePropertiesTest, AttribsToPropsMarksTheDrawingAndKeepsLinkedAndEqualProperties)
{
    Write(
        QStringLiteral("D.SLDDRW"),
        Drawing(
            QStringLiteral("P.SLDPRT"), 1,
            {{"TovrinMark", " "}, {"Разраб.", "  Иванов "}, {"Пров.", "$PRP:\"Разраб.\""}, {"Форматы листов", "A3"}}));
    const SwModelDoc drawing = Open(QStringLiteral("D.SLDDRW"));
    // Switches off writing to the drawing for this row. It has to precede the call, and the name
    // set through set_aAppr below must then not reach the drawing.
    arrAttrCatalog[acfToDrawing][23] = QStringLiteral("0"); // APPR
    clsAttDoc ad;
    ad.set_aOboz(QStringLiteral("АБВГ.123456.001"));
    ad.set_aDesi(QStringLiteral("Иванов"));
    ad.set_aChec(QStringLiteral("Петров"));
    ad.set_aAppr(QStringLiteral("Сидоров"));
    // The line break inside this value comes out as one space in the last-written text, giving "О
    // А,Б,".
    ad.set_aLite(QStringLiteral("О\r\nА,Б,"));

    tovrin.AttribsToProps(ad, false);

    EXPECT_EQ(Property(drawing, QStringLiteral("TovrinMark")), QStringLiteral("1"));
    // The mark counts for one and each catalogue row for one, less the single row switched off
    // above. Properties that were there already are reused, not added a second time.
    EXPECT_EQ(drawing->GetCustomPropertyManager(QString())->GetNames().size(), 1 + nAttrCatalogRows - 1);
    EXPECT_EQ(Property(drawing, QStringLiteral("Обозначение")), QStringLiteral("АБВГ.123456.001"));
    // Once written to the drawing, the designation no longer counts as modified.
    EXPECT_FALSE(ad.aObozModified());
    EXPECT_EQ(Property(drawing, QStringLiteral("Разраб."), true), QStringLiteral("  Иванов "));
    EXPECT_EQ(Property(drawing, QStringLiteral("Пров."), true), QStringLiteral("$PRP:\"Разраб.\""));
    // Type 0 stands for a property that does not exist, so the switched-off row created nothing,
    // not even an empty entry.
    EXPECT_EQ(drawing->GetCustomPropertyManager(QString())->GetType(QStringLiteral("Утв.")), 0);
    EXPECT_EQ(Property(drawing, QStringLiteral("Форматы листов")), QStringLiteral("A3")); // the record has none
    // A lone sheet gets no sheet number, though the total is still written as 1.
    EXPECT_EQ(Property(drawing, QStringLiteral("Лист1")), QString());
    EXPECT_EQ(Property(drawing, QStringLiteral("Листов")), QStringLiteral("1"));
    EXPECT_EQ(arrAttrCatalog[acfLastWritten][acrLITE], QStringLiteral("О А,Б,"));
    EXPECT_EQ(ad.aLiteFirst(), ad.aLite());
    EXPECT_GT(drawing->RedrawCount(), 0);
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The model is written only with a second argument of true, under the names in the
// acfModelProperty column. "Обозначение" is new to the part and gets added; "Масса" exists there
// as a link and keeps its stored text.
TEST_F(TitlePropertiesTest, ModelPropertiesTakeTheLastWrittenTextsButNotOverLinks)
{
    Write(QStringLiteral("D.SLDDRW"), Drawing(QStringLiteral("P.SLDPRT"), 1, {}));
    const SwModelDoc drawing = Open(QStringLiteral("D.SLDDRW"));
    arrAttrCatalog[acfModelProperty][acrOBOZ] = QStringLiteral("Обозначение");
    arrAttrCatalog[acfModelProperty][33] = QStringLiteral("Масса"); // MASS
    clsAttDoc ad;
    ad.set_aOboz(QStringLiteral("АБВГ.123456.001"));

    tovrin.AttribsToProps(ad, true);

    // The test opens only the drawing, so the part has to be open by way of it; the assertion
    // guards the dereferences below.
    const SwModelDoc part = tovrin.m_swApp->GetOpenDocumentByName(PathOf(QStringLiteral("P.SLDPRT")));
    ASSERT_TRUE(part);
    EXPECT_EQ(Property(part, QStringLiteral("Обозначение")), QStringLiteral("АБВГ.123456.001"));
    EXPECT_EQ(Property(part, QStringLiteral("Масса"), true), QStringLiteral("SW-Mass@P.SLDPRT"));

    // Not a drawing: nothing is written and nothing said.
    tovrin.m_swApp->ActivateDoc(part);
    tovrin.AttribsToProps(ad, true);
    // Two properties are the linked mass and the designation from the first call, so the call made
    // with the part active added nothing.
    EXPECT_EQ(part->GetCustomPropertyManager(QString())->GetNames().size(), 2);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TitlePropertiesTest, MarkIsAnyNonBlankText)
{
    // A null mark means the property is not added at all, which must give the same answer as a
    // property holding only spaces.
    const struct {
        const char* mark;
        bool marked;
    } cases[] = {{nullptr, false}, {"  ", false}, {"1", true}, {"да", true}};
    for (const auto& c : cases) {
        auto part = std::make_shared<PartDoc>(QStringLiteral("P.SLDPRT"));
        if (c.mark)
            part->CustomProperties().Add(QStringLiteral("TovrinMark"), PropertyTypeText, QString::fromUtf8(c.mark));
        EXPECT_EQ(TovrinProbe::HasTovrinMark(part), c.marked) << (c.mark ? c.mark : "none");
    }
}

// A marked drawing of P in a folder with an assembly that uses its
// designation.
TEST_F(TitlePropertiesTest, AttribsFromPropsReadsAMarkedDrawing)
{
    // The component's file is not written in this test, so the match rests on the designation in
    // its name. The assembly is reported without its "-01" suffix, as "АБВГ.000001.001 Сборка".
    Write(QStringLiteral("АБВГ.000001.001-01 Сборка.SLDASM"),
          {{"components", QJsonArray{QJsonObject{{"name", "К-1"}, {"file", "АБВГ.123456.001 Корпус.SLDPRT"}}}}});
    // With one sheet the record keeps its A4 although the property says A3. With three it ends at
    // A3 although property and record both say A4, so neither of them is the source.
    const struct {
        int sheets;
        const char* formatsProperty;
        const char* sheet1;
        const char* formatsAfter; // the record had "A4"
    } cases[] = {{1, "A3", "", "A4"}, {3, "A4", "1", "A3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheets);
        Write(QStringLiteral("D%1.SLDDRW").arg(c.sheets),
              Drawing(QStringLiteral("P.SLDPRT"), c.sheets,
                      {{"TovrinMark", "да"},
                       {"Обозначение", "АБВГ.123456.001"},
                       {"Наименование", " Корпус "},
                       {"Разраб.", " Иванов "},
                       {"Лист1", "x"},
                       {"Листов", "5"},
                       {"Форматы листов", QString::fromUtf8(c.formatsProperty)}}));
        const SwModelDoc active = Open(QStringLiteral("D%1.SLDDRW").arg(c.sheets));
        // A new probe has not examined the active document, so TI_ObozNaimFromProps leaves both
        // strings alone. The same call on tovrin succeeds further down because AttribsFromProps
        // has run on it first.
        TovrinProbe fresh;
        QString sOboz = QStringLiteral("старое"), sNaim = QStringLiteral("старое");
        fresh.TI_ObozNaimFromProps(sOboz, sNaim);
        EXPECT_EQ(sOboz, QStringLiteral("старое")); // no document-kind test has run

        clsAttDoc ad;
        ad.set_aFrmt(QStringLiteral("A4"));
        SwDrawingDoc drawing;
        EXPECT_TRUE(tovrin.AttribsFromProps(drawing, ad, false));
        EXPECT_EQ(drawing, active);
        EXPECT_EQ(ad.aOboz(), QStringLiteral("АБВГ.123456.001"));
        // Filling the record from properties is not an edit, so the modified flag stays down.
        EXPECT_FALSE(ad.aObozModified());
        EXPECT_EQ(ad.aDesi(), QStringLiteral("Иванов"));
        EXPECT_EQ(ad.aFrmt(), QString::fromUtf8(c.formatsAfter));
        EXPECT_EQ(ad.aPags(), QString::number(c.sheets));
        EXPECT_EQ(ad.aFile(), QStringLiteral("D%1.SLDDRW").arg(c.sheets));
        EXPECT_EQ(ad.TrueMass(), QStringLiteral("1,4 кг"));
        EXPECT_EQ(ad.TrueScal(), QStringLiteral("1 : 2"));
        EXPECT_EQ(ad.WhereUsed(), QStringLiteral("АБВГ.000001.001 Сборка"));
        // Reading also writes to the drawing: the stale "x" becomes empty for one sheet and "1"
        // for three, and the fixed "5" in "Листов" gives way to the link to the sheet count.
        EXPECT_EQ(Property(active, QStringLiteral("Лист1")), QString::fromUtf8(c.sheet1));
        EXPECT_EQ(Property(active, QStringLiteral("Листов"), true), kTotalSheets);
        EXPECT_EQ(Property(active, QStringLiteral("Листов")), QString::number(c.sheets));

        tovrin.TI_ObozNaimFromProps(sOboz, sNaim);
        EXPECT_EQ(sOboz, QStringLiteral("АБВГ.123456.001"));
        EXPECT_EQ(sNaim, QStringLiteral("Корпус"));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Without the mark, a read returns false and changes neither side. The three sheets make this
// telling: on a marked drawing "Лист1" would have become "1", whereas here the "x" stays and no
// "Листов" is added.
TEST_F(TitlePropertiesTest, AttribsFromPropsLeavesAnUnmarkedDrawingAndOtherDocuments)
{
    Write(QStringLiteral("D.SLDDRW"), Drawing(QStringLiteral("P.SLDPRT"), 3, {{"Обозначение", "А"}, {"Лист1", "x"}}));
    clsAttDoc ad;
    ad.set_aOboz(QStringLiteral("Б"));
    const QHash<QString, QVariant> before = Snapshot(ad);
    for (const char* active : {"D.SLDDRW", "P.SLDPRT"}) {
        const SwModelDoc doc = Open(QString::fromUtf8(active));
        SwDrawingDoc drawing;
        EXPECT_FALSE(tovrin.AttribsFromProps(drawing, ad, false)) << active;
        EXPECT_EQ(Snapshot(ad), before) << active;
    }
    const SwModelDoc drawing = tovrin.m_swApp->GetOpenDocumentByName(PathOf(QStringLiteral("D.SLDDRW")));
    EXPECT_EQ(Property(drawing, QStringLiteral("Лист1")), QStringLiteral("x"));
    EXPECT_EQ(drawing->GetCustomPropertyManager(QString())->GetNames().size(), 2);
}

// A failure raised while a property is being set must end the command before the message box
// opens, since the box runs while Show is still on the stack and would otherwise see a command in
// progress.
TEST_F(TitlePropertiesTest, AttribsToPropsGivesTheCommandStateBackBeforeItsMessage)
{
    Write(QStringLiteral("D.SLDDRW"), Drawing(QStringLiteral("P.SLDPRT"), 1, {}));
    Open(QStringLiteral("D.SLDDRW"));
    // The message box asks the application whether a command is in progress.
    struct StateAtMessage : RecordingMessageSink {
        int Show(const QString& prompt, int style, const QString& caption) override
        {
            inProgress = app && app->GetCommandInProgress();
            return RecordingMessageSink::Show(prompt, style, caption);
        }
        SwApplication app;
        // Starts as true, so the final check passes only if Show has run and replaced it.
        bool inProgress = true;
    } seen;
    // Has to be set before the call: with a null application Show would store false without asking
    // anything.
    seen.app = tovrin.m_swApp;
    InjectFailure(QStringLiteral("CustomPropertyManager.Set"), FailMode::Raise, -1, QStringLiteral("Отказ"));
    clsAttDoc ad;
    ad.set_aOboz(QStringLiteral("А"));
    tovrin.AttribsToProps(ad, false);
    ASSERT_EQ(seen.messages.size(), 1);
    EXPECT_EQ(seen.LastPrompt(), QStringLiteral("AttribsToProps:") + kCrLf2 + QStringLiteral("Отказ") + VersionTail());
    EXPECT_FALSE(seen.inProgress);
}
