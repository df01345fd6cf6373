/*
 * Checks how the title-block window's material list, the part's material in the CAD application
 * and the attribute record keep in step. The set-up writes two databases that share a material
 * name, opens the drawing and activates the window, so a test starts from a finished reading. The
 * tests then act on the window's lists, buttons and text boxes and compare three places: the part
 * as the CAD application reports it, the record, and what the window shows. Captured messages tell
 * a refused assignment from one that was not attempted.
 */
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "MaterialDatabaseFile.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/VbColor.h"

// Two material databases: A with "Металлы" (Сталь 20, Платина), B with
// "Металлы" (Сталь 20) and "Цветные" (Медь); a part of A's Сталь 20 and its
// drawing, read into the title-block window.
class TitleMateChoiceTest : public TitleDocsWindowTest {
protected:
    void SetUp() override
    {
        TitleDocsWindowTest::SetUp();
        // A fatal assertion in the base returns from the base's SetUp alone, so this one has to
        // stop itself.
        if (HasFatalFailure())
            return;
        const QString dbA = PathOf(QStringLiteral("A.sldmat"));
        const QString dbB = PathOf(QStringLiteral("B.sldmat"));
        ASSERT_TRUE(
            WriteFileBytes(dbA, MaterialDatabaseBytes({{"Металлы", {{"Сталь 20", "7850"}, {"Платина", "21450"}}}})));
        // The steel has the same name and density in both files, so its two item texts are
        // identical and only the item's database tag tells them apart.
        ASSERT_TRUE(WriteFileBytes(
            dbB, MaterialDatabaseBytes({{"Металлы", {{"Сталь 20", "7850"}}}, {"Цветные", {{"Медь", "8930"}}}})));
        SetMaterialDatabases({dbA, dbB});
        ASSERT_TRUE(tovrin.m_swApp->Sync());
        // The part names its database without the extension; the tests read it back as A.sldmat.
        const QJsonObject steel{{"name", "Сталь 20"}, {"database", "A"}, {"density", 7850}};
        Write(QStringLiteral("P.SLDPRT"),
              {{"configurations",
                QJsonArray{QJsonObject{{"name", "По умолчанию"}, {"volume", 0.001}, {"material", steel}}}},
               {"bodies", QJsonArray{QJsonObject{{"name", "Тело1"}}}}});
        Write(QStringLiteral("P.SLDDRW"), Drawing(QStringLiteral("P.SLDPRT"), 1, {}));
        bHostTovrin = true;
        Open(QStringLiteral("P.SLDDRW"));
        title = Shown();
        // Events pending from the showing are delivered before the explicit activation, so that
        // they do not arrive in the middle of a test.
        QCoreApplication::processEvents();
        title->Form_Activate();
    }

    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < title->icMates->count(); ++i)
            items.append(title->icMates->itemText(i));
        return items;
    }
    // The item of the material in that database.
    int ItemOf(const QString& sName, const QString& sDatabase) const
    {
        // The tag is needed beside the name because the steel is listed twice. The window's own
        // splitter takes the name out of the item text, and -1 means that no item matches both.
        for (int i = 0; i < title->icMates->count(); ++i) {
            QString sDens;
            if (title->icMates->ItemTag(i) == sDatabase
                && title->MateMCADFromItemText(title->icMates->itemText(i), sDens) == sName)
                return i;
        }
        return -1;
    }
    // The part's material and its database, as the CAD application holds them.
    std::pair<QString, QString> PartMaterial()
    {
        const auto material = tovrin.GetPartMaterial(nullptr);
        return {material.sName, material.sMateDB};
    }

    // Set at the end of SetUp. After a fatal failure there googletest skips the test body, so the
    // tests use it unchecked.
    frmTitle1* title = nullptr;
};

TEST_F(TitleMateChoiceTest, ReadingListsNameFirstAndSwapsOrder)
{
    ASSERT_TRUE(bDrawShowsPart);
    EXPECT_FALSE(title->icMates->isHidden());
    // Two materials of A and the steel of B share the part's category; Медь belongs to the other
    // one and is not listed.
    ASSERT_EQ(title->icMates->count(), 3);
    const int steel = ItemOf(QStringLiteral("Сталь 20"), QStringLiteral("A.sldmat"));
    ASSERT_GE(steel, 0);
    EXPECT_EQ(title->icMates->SelectedIndex(), steel);
    QString sDens;
    EXPECT_EQ(title->MateMCADFromItemText(title->icMates->itemText(steel), sDens), QStringLiteral("Сталь 20"));
    // The stored 7850 is listed as a thousandth with a decimal comma, 7,85.
    EXPECT_EQ(sDens, QStringLiteral("7,85"));
    EXPECT_EQ(title->MateMCADFromImageComboMates(sDens), QStringLiteral("Сталь 20"));

    // With the category chosen the swap lists it density first, none chosen.
    title->cmdMateDens->click();
    EXPECT_EQ(Items(), (QStringList{" 7,85     Сталь 20", " 7,85     Сталь 20", "21,45     Платина"}));
    EXPECT_EQ(title->icMates->SelectedIndex(), -1);
    EXPECT_EQ(ForeColor(title->lblGrMates), Colors::Color(TitleColors::kRed));
    // The list's own order splits what the text alone cannot show.
    for (const QString& sText : Items()) {
        EXPECT_TRUE(title->ItemTextDensityFirst(sText)) << sText.toStdString();
        // Density takes five characters, right-aligned, and five spaces follow, so the name starts
        // at position 10: " 7,85     Сталь 20" splits into 7,85 and Сталь 20.
        EXPECT_EQ(title->MateMCADFromItemText(sText, sDens), sText.mid(10)) << sText.toStdString();
        EXPECT_EQ(sDens, Text::Trim(sText.left(5))) << sText.toStdString();
    }
    title->cmdMateDens->click();
    // By name П comes before С, so platinum leads here although it was last by density.
    EXPECT_TRUE(Items().at(0).startsWith(QStringLiteral("Платина ")));

    // A category chosen lists its materials name first again.
    title->cmdMateDens->click();
    // The click above has put the list back to density first, so the name-first order below can
    // only come from choosing the category.
    title->icGrMates->SetSelectedIndex(title->icGrMates->findText(QStringLiteral("Цветные")));
    ASSERT_EQ(title->icMates->count(), 1);
    EXPECT_TRUE(title->icMates->itemText(0).startsWith(QStringLiteral("Медь ")));
    EXPECT_FALSE(title->bMatesDensFirst);
}

TEST_F(TitleMateChoiceTest, ChoosingAnItemAssignsItsDatabasesMaterial)
{
    title->txtMate->setPlainText(QStringLiteral("Сталь 20 ГОСТ 1050-2013"));
    // Emptied so that the text found in the record further down must have been carried over from
    // the box by the assignment.
    record.set_aMate(QString());

    // The part already has A's steel, so this choice changes the database and nothing in the name.
    title->icMates->SetSelectedIndex(ItemOf(QStringLiteral("Сталь 20"), QStringLiteral("B.sldmat")));
    EXPECT_EQ(PartMaterial(), std::make_pair(QStringLiteral("Сталь 20"), QStringLiteral("B.sldmat")));
    EXPECT_EQ(record.aMateMCAD(), QStringLiteral("Сталь 20"));
    EXPECT_EQ(record.aMateDBSW(), QStringLiteral("B.sldmat"));
    EXPECT_EQ(title->icMates->toolTip(), QStringLiteral("B.sldmat"));
    EXPECT_EQ(record.aMate(), QStringLiteral("Сталь 20 ГОСТ 1050-2013"));
    const QString sSteelMass = record.TrueMass();
    EXPECT_EQ(sSteelMass, tovrin.GetComponentMass(true, nullptr, true));

    title->icMates->SetSelectedIndex(ItemOf(QStringLiteral("Платина"), QStringLiteral("A.sldmat")));
    EXPECT_EQ(PartMaterial(), std::make_pair(QStringLiteral("Платина"), QStringLiteral("A.sldmat")));
    // With the volume of 0.001 the densities give 7.85 and 21.45, so a mass left over from the
    // steel would show.
    EXPECT_NE(record.TrueMass(), sSteelMass);
    EXPECT_EQ(record.TrueMass(), tovrin.GetComponentMass(true, nullptr, true));
    // The box holds the record's mass without its unit.
    EXPECT_EQ(title->txtMass->toPlainText(), Text::Trim(QString(record.TrueMass()).remove(QStringLiteral("кг"))));
    EXPECT_EQ(ForeColor(title->txtMass), Colors::Color(TitleColors::kBlack));
    EXPECT_TRUE(sink.messages.isEmpty());

    // While the window reads, the mass leaves the material text alone.
    record.set_aMate(QStringLiteral("прежний"));
    title->bActivating = true;
    title->txtMass->setPlainText(QStringLiteral("5"));
    EXPECT_EQ(record.aMate(), QStringLiteral("прежний"));
    title->bActivating = false;
    title->txtMass->setPlainText(QStringLiteral("6"));
    EXPECT_EQ(record.aMate(), QStringLiteral("Сталь 20 ГОСТ 1050-2013"));
}

TEST_F(TitleMateChoiceTest, ReadOnlyPartAndTypedTextAssignNothing)
{
    title->txtMass->setPlainText(QStringLiteral("7,85"));
    const QString sMass = record.TrueMass();
    // A read-only part file is what makes the assignment fail.
    ASSERT_TRUE(QFile::setPermissions(PathOf(QStringLiteral("P.SLDPRT")), QFileDevice::ReadOwner));
    title->icMates->SetSelectedIndex(ItemOf(QStringLiteral("Платина"), QStringLiteral("A.sldmat")));
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не могу присвоить материал по причине: ReadOnly") + VersionTail());
    EXPECT_EQ(PartMaterial(), std::make_pair(QStringLiteral("Сталь 20"), QStringLiteral("A.sldmat")));
    // A refused assignment must leave the record and the mass box as they were, or the title block
    // would disagree with the part.
    EXPECT_EQ(record.aMateMCAD(), QStringLiteral("Сталь 20"));
    EXPECT_EQ(record.aMateDBSW(), QStringLiteral("A.sldmat"));
    EXPECT_EQ(record.TrueMass(), sMass);
    EXPECT_EQ(title->txtMass->toPlainText(), QStringLiteral("7,85"));

    // Writing is allowed again, so the silence below is due to the typed text and not to another
    // refusal.
    ASSERT_TRUE(
        QFile::setPermissions(PathOf(QStringLiteral("P.SLDPRT")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const qsizetype nMessages = sink.messages.size();
    // Медь is in B's other category and so not among the listed items; the combo takes it as bare
    // text with no item behind it.
    title->MateMCADItemSelected(QStringLiteral("Медь"), QStringLiteral("B.sldmat"));
    ASSERT_EQ(title->icMates->Text(), QStringLiteral("Медь"));
    title->icMates_Click();
    // Without an item there is no density to work with: the mass is emptied, and neither the part
    // nor the message list changes.
    EXPECT_EQ(title->txtMass->toPlainText(), QString());
    EXPECT_EQ(PartMaterial().first, QStringLiteral("Сталь 20"));
    EXPECT_EQ(sink.messages.size(), nMessages);
}

TEST_F(TitleMateChoiceTest, ItemSelectedByDatabaseAndNameIgnoringCase)
{
    // Both keys differ in case from the stored ones, and both have to count: by name alone A's
    // steel would match as well.
    EXPECT_TRUE(title->MateMCADItemSelected(QStringLiteral("сталь 20"), QStringLiteral("b.SLDMAT")));
    EXPECT_EQ(title->icMates->SelectedIndex(), ItemOf(QStringLiteral("Сталь 20"), QStringLiteral("B.sldmat")));
    // Shown, not assigned.
    EXPECT_EQ(PartMaterial().second, QStringLiteral("A.sldmat"));

    // An unknown database clears the selection but leaves the name as text, from which the name
    // can still be read, with an empty density.
    EXPECT_FALSE(title->MateMCADItemSelected(QStringLiteral("Сталь 20"), QStringLiteral("C.sldmat")));
    EXPECT_EQ(title->icMates->SelectedIndex(), -1);
    EXPECT_EQ(title->icMates->Text(), QStringLiteral("Сталь 20"));
    QString sDens;
    EXPECT_EQ(title->MateMCADFromImageComboMates(sDens), QStringLiteral("Сталь 20"));
    EXPECT_EQ(sDens, QString());
}
