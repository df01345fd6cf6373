/*
 * Checks how a material from a database file is assigned to a part's configurations, through the
 * part or through one of its bodies, and what it does to density and mass. The fixture writes a
 * database and a part, starts an instance and registers the database with it. Tests then open the
 * part through the application, assign by configuration, database and material name, and read the
 * result back from configurations, bodies and preferences. Closing the document between steps
 * makes the next opening start from the file.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "MaterialDatabaseFile.h"
#include "TestSupport.h"
#include "platform/cadhost/DocPreferences.h"
#include "platform/cadhost/MaterialDatabase.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

// A running instance with the database "ГОСТ.sldmat" and a part of two
// configurations and two bodies, the second hidden.
class Materials : public CadInstanceFixture {
protected:
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        database = PathOf(QStringLiteral("ГОСТ.sldmat"));
        // One group with two materials; the second has a null density text, which the assignment
        // cases use to reach the default density.
        ASSERT_TRUE(
            WriteFileBytes(database, MaterialDatabaseBytes({{QStringLiteral("Стали"),
                                                             {{QStringLiteral("Сталь 45"), QStringLiteral("7826")},
                                                              {QStringLiteral("Без плотности"), QString()}}}})));
        PartDoc part(QStringLiteral("P.SLDPRT"));
        // Added first, this is the configuration an empty name stands for in the tests; its 0.001
        // m³ is the volume behind the mass checked later.
        part.Configurations().Add(QStringLiteral("По умолчанию"))->SetVolume(0.001);
        part.Configurations().Add(QStringLiteral("-01"));
        // The last argument hides the body. The tests find two bodies though one is added here,
        // because the part already has one of its own.
        part.Bodies().Add(std::make_unique<Body>(&part, QStringLiteral("Скрытое"), BodySolid, true));
        // Saved before the instance starts, so that the tests can open the part by its path.
        partPath = Save(part, QStringLiteral("P.SLDPRT"));
        StartInstance();
        SetMaterialDatabases({database});
        app = Application::Attach();
        ASSERT_TRUE(app);
    }
    // Null when the document does not open or is not a part, so callers assert the result before
    // using it.
    std::shared_ptr<PartDoc> OpenPart()
    {
        return std::dynamic_pointer_cast<PartDoc>(app->OpenDoc(partPath, DocPart, 0, QString()));
    }

    QString database;
    QString partPath;
    ApplicationPtr app;
};

TEST_F(Materials, AssignmentByConfigurationDatabaseAndName)
{
    // An empty configuration name changes the active one. The database is matched without regard
    // to case and with or without its extension: "гост.SLDMAT" finds "ГОСТ". A material without
    // density gets 1000. A wrong configuration has its own answer, while a wrong database and a
    // wrong material share one.
    const struct {
        const char* configuration;
        const char* database;
        const char* material;
        int answer;
        const char* configurationChanged;
        double density;
    } cases[] = {
        {"", "ГОСТ", "Сталь 45", MaterialDone, "По умолчанию", 7826},
        {"-01", "гост.SLDMAT", "Сталь 45", MaterialDone, "-01", 7826},
        {"", "ГОСТ", "Без плотности", MaterialDone, "По умолчанию", 1000},
        {"-02", "ГОСТ", "Сталь 45", MaterialUnknownConfiguration, "", 0},
        {"", "ГОСТ", "Медь", MaterialUnknownName, "", 0},
        {"", "Другая", "Сталь 45", MaterialUnknownName, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " " + c.database + " " + c.material);
        // Drops the unsaved assignment of the previous case, so that each case begins with a part
        // that has no material and a clear save flag.
        app->CloseDoc(partPath);
        const auto part = OpenPart();
        ASSERT_TRUE(part);
        const QString configuration = QString::fromUtf8(c.configuration);
        EXPECT_EQ(
            part->SetMaterialPropertyName2(configuration, QString::fromUtf8(c.database), QString::fromUtf8(c.material)),
            c.answer);
        // With false the hidden body is listed too.
        const QList<Body*> bodies = part->GetBodies2(BodyAll, false);
        ASSERT_EQ(bodies.size(), 2);
        // Each body must give the same answer as the part did for the same arguments.
        for (Body* body : bodies)
            EXPECT_EQ(body->SetMaterialPropertyName2(configuration, QString::fromUtf8(c.database),
                                                     QString::fromUtf8(c.material)),
                      c.answer);
        for (const Configuration* config : part->Configurations().Items()) {
            // For the refused cases the expected name is empty and matches no configuration, so
            // both must still be without a material.
            const bool changed = config->Name() == QString::fromUtf8(c.configurationChanged);
            const Material& material = config->GetMaterial();
            EXPECT_EQ(material.name, changed ? QString::fromUtf8(c.material) : QString())
                << config->Name().toStdString();
            // The stored database is the plain name "ГОСТ", even where the case gave it in another
            // spelling.
            EXPECT_EQ(material.database, changed ? QStringLiteral("ГОСТ") : QString());
            EXPECT_EQ(material.density, changed ? c.density : Material().density);
            QString bodyDatabase;
            // The hidden body reports the material of the configuration asked for, not of the
            // active one.
            EXPECT_EQ(bodies.at(1)->GetMaterialPropertyName2(config->Name(), bodyDatabase),
                      changed ? QString::fromUtf8(c.material) : QString());
        }
        // A refused assignment must not mark the document as changed.
        EXPECT_EQ(part->GetSaveFlag(), c.answer == MaterialDone);
    }
}

TEST_F(Materials, AReadOnlyPartTakesNothing)
{
    // Write permission is taken away before the part is opened, and the refusals below depend on
    // that.
    ASSERT_TRUE(QFile::setPermissions(partPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const auto part = OpenPart();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->SetMaterialPropertyName2(QString(), QStringLiteral("ГОСТ"), QStringLiteral("Сталь 45")),
              MaterialReadOnly);
    EXPECT_EQ(part->GetBodies2(BodyAll, false)
                  .at(0)
                  ->SetMaterialPropertyName2(QString(), QStringLiteral("ГОСТ"), QStringLiteral("Сталь 45")),
              MaterialReadOnly);
    // Neither refused call may leave a trace: no material name is read back and the save flag
    // stays clear.
    QString sDatabase;
    EXPECT_EQ(part->GetMaterialPropertyName(QString(), sDatabase), QString());
    EXPECT_FALSE(part->GetSaveFlag());
}

TEST_F(Materials, DensityIsThePartsPreferenceSevenAndWhatIsSetSurvivesTheFile)
{
    auto part = OpenPart();
    ASSERT_TRUE(part);
    // With true the hidden body is left out, so one of the two remains.
    EXPECT_EQ(part->GetBodies2(BodyAll, true).size(), 1);
    EXPECT_EQ(part->GetBodies2(BodySheet, false).size(), 0);
    EXPECT_EQ(part->GetUserPreferenceDoubleValue(PrefMaterialDensity), 1000);
    ASSERT_EQ(part->SetMaterialPropertyName2(QString(), QStringLiteral("ГОСТ"), QStringLiteral("Сталь 45")),
              MaterialDone);
    // Goes through the hidden body into "-01", which is not active, so the density read next is
    // still that of the first assignment.
    EXPECT_EQ(part->GetBodies2(BodyAll, false)
                  .at(1)
                  ->SetMaterialPropertyName2(QStringLiteral("-01"), QStringLiteral("ГОСТ"), QStringLiteral("Сталь 45")),
              MaterialDone);
    EXPECT_EQ(part->GetUserPreferenceDoubleValue(PrefMaterialDensity), 7826);
    // Set after the material, this density replaces its 7826, and the mass follows: 0.001 m³ ×
    // 8000 = 8.0.
    ASSERT_TRUE(part->SetUserPreferenceDoubleValue(PrefMaterialDensity, 8000));
    EXPECT_DOUBLE_EQ(part->GetMassProperties().value(5), 8.0);
    // Whole-number, fractional and on-off preferences are each given one value, to be found again
    // after the file is reopened.
    ASSERT_TRUE(part->SetUserPreferenceIntegerValue(5, 3));
    ASSERT_TRUE(part->SetUserPreferenceDoubleValue(2, 0.5));
    ASSERT_TRUE(part->SetUserPreferenceToggle(18, true));
    ASSERT_TRUE(part->Save());
    // Without closing, the next opening could not show that the values came from the file.
    app->CloseDoc(partPath);

    part = OpenPart();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetUserPreferenceDoubleValue(PrefMaterialDensity), 8000);
    EXPECT_EQ(part->GetUserPreferenceIntegerValue(5), 3);
    EXPECT_EQ(part->GetUserPreferenceDoubleValue(2), 0.5);
    EXPECT_TRUE(part->GetUserPreferenceToggle(18));
    // A toggle that was not set reads as off.
    EXPECT_FALSE(part->GetUserPreferenceToggle(17));
    const QList<Body*> bodies = part->GetBodies2(BodyAll, false);
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies.at(1)->Hidden());
    QString sDatabase;
    EXPECT_EQ(bodies.at(1)->GetMaterialPropertyName2(QStringLiteral("-01"), sDatabase), QStringLiteral("Сталь 45"));
    EXPECT_EQ(sDatabase, QStringLiteral("ГОСТ"));
}

TEST(MaterialDatabase, TheProjectsOwnDatabaseGivesDensities)
{
    const QString path = SourcePath(QStringLiteral("data/cad/materials/ГОСТ.sldmat"));
    Material material;
    ASSERT_TRUE(
        MaterialFromDatabases({path}, QStringLiteral("ГОСТ"), QStringLiteral("Сталь 45 ГОСТ 1050-2013"), material));
    EXPECT_EQ(material.density, 7826);
    EXPECT_EQ(material.database, QStringLiteral("ГОСТ"));
    // The database may also be named by its full path. The same Material is passed again, so the
    // lookup has to replace the density of 7826 left from the first.
    ASSERT_TRUE(MaterialFromDatabases({path}, path, QStringLiteral("Фторопласт-4 ГОСТ 10007-80"), material));
    EXPECT_EQ(material.density, 2190);
}
