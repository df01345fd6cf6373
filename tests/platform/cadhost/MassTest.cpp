/*
 * Builds parts and assemblies in memory, saves them, opens them in a running instance and checks
 * the volume and mass they report. A part's mass comes from its volume and density, an assembly's
 * from its components, down through a nested assembly. Components are added by path, so each file
 * is saved before the document that refers to it. The last checks ask for mass with no application
 * attached.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "TestSupport.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class Mass : public CadInstanceFixture {
protected:
    // A part of 0.0002 m³ whose material has a density of 2500 kg/m³ in its
    // configuration "-01"; "-02" has neither material nor volume.
    QString SavePart(const QString& fileName)
    {
        PartDoc part(fileName);
        Configuration* first = part.Configurations().Add(QStringLiteral("-01"));
        first->SetVolume(0.0002);
        first->SetMaterial({QStringLiteral("Стекло"), QStringLiteral("ГОСТ"), 2500});
        part.Configurations().Add(QStringLiteral("-02"));
        return Save(part, fileName);
    }
};

TEST_F(Mass, PartsByDensityAndVolumeAssembliesBySumsOfWhatIsNotSuppressed)
{
    const QString part = SavePart(QStringLiteral("P.SLDPRT"));
    AssemblyDoc unit(QStringLiteral("U.SLDASM"));
    unit.Configurations().Add(QStringLiteral("По умолчанию"));
    for (const char* name : {"P-1", "P-2", "P-3", "P-4"})
        unit.AddComponent(QString::fromLatin1(name), part, QStringLiteral("-01"));
    // The suppressed P-3 drops out while the lightweight P-4 still counts, so three parts remain:
    // 3 × 0.0002 = 0.0006 m³ and 3 × 0.5 = 1.5 kg.
    unit.FindComponent(QStringLiteral("P-3"))->SetSuppression(StateSuppressed);
    unit.FindComponent(QStringLiteral("P-4"))->SetSuppression(StateLightweight);
    const QString unitPath = Save(unit, QStringLiteral("U.SLDASM"));

    AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    assembly.AddComponent(QStringLiteral("U-1"), unitPath, QString());
    assembly.AddComponent(QStringLiteral("P-1"), part, QStringLiteral("-01"));
    // Configuration "-02" has no volume and adds nothing, so the totals are 0.0006 + 0.0002 =
    // 0.0008 m³ and 1.5 + 0.5 = 2.0 kg.
    assembly.AddComponent(QStringLiteral("P-2"), part, QStringLiteral("-02"));
    const QString assemblyPath = Save(assembly, QStringLiteral("S.SLDASM"));

    StartInstance();
    const ApplicationPtr app = Application::Attach();
    ASSERT_TRUE(app);
    const struct {
        QString path;
        const char* configuration;
        double volume; // 0: no mass properties
        double mass;
    } cases[] = {
        {part, "-01", 0.0002, 0.5},
        {part, "-02", 0, 0},
        {unitPath, "", 0.0006, 1.5}, // four parts, one suppressed
        {assemblyPath, "", 0.0008, 2.0},
    };
    for (const auto& c : cases) {
        const ModelDocPtr doc = app->OpenDoc(c.path, DocTypeOfFile(c.path), 0, QString());
        ASSERT_TRUE(doc) << c.path.toStdString();
        // An empty name keeps the configuration the document opens with.
        if (*c.configuration)
            doc->Configurations().ShowConfiguration(QString::fromLatin1(c.configuration));
        const QList<double> properties = doc->GetMassProperties();
        // A configuration without volume answers with an empty list, not with six zeros.
        if (c.volume == 0) {
            EXPECT_TRUE(properties.isEmpty()) << c.configuration;
            continue;
        }
        // Stops here on a wrong size, since at() below reads up to index 5.
        ASSERT_EQ(properties.size(), 6) << c.path.toStdString();
        EXPECT_DOUBLE_EQ(properties.at(3), c.volume) << c.path.toStdString();
        EXPECT_DOUBLE_EQ(properties.at(5), c.mass) << c.path.toStdString();
        // Places 0, 1, 2 and 4 of the list are expected to stay zero; volume is at 3 and mass at
        // 5.
        EXPECT_EQ(properties.at(0) + properties.at(1) + properties.at(2) + properties.at(4), 0);
    }
    // Read without an application, the files are read for it.
    const auto unopened = ReadDocumentFile(assemblyPath, nullptr);
    EXPECT_DOUBLE_EQ(unopened->GetMassProperties().value(5), 2.0);

    // Without a material a part weighs 1000 kg per m³.
    PartDoc plain(QStringLiteral("Q.SLDPRT"));
    // 0.002 m³ × 1000 kg/m³ = 2.0 kg.
    plain.Configurations().Add(QStringLiteral("По умолчанию"))->SetVolume(0.002);
    EXPECT_DOUBLE_EQ(plain.GetMassProperties().value(5), 2.0);
}
