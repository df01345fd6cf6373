#pragma once
#include <QJsonArray>
#include <QJsonObject>

#include "RecordingKeyedStatus.h"
#include "cad/TitleDocsFixture.h"
#include "specification/OccuArray.h"

// Component models and their drawings as CAD files in the temporary folder,
// an attached CAD layer and an occurrence array of empty records.
class ComponentDocsTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        OccuSlots(4);
    }

    // arrOccu as the top record and n empty records.
    static void OccuSlots(int n)
    {
        arrOccu.clear();
        for (int k = 0; k <= n; ++k)
            arrOccu.append(std::make_shared<clsOccu>());
    }
    // A part with its designation and name, of this volume (m³) and
    // density (kg/m³).
    QString Part(const QString& name, Props props = {}, double volume = 0, double density = 1000)
    {
        return Write(name,
                     {{"properties", Properties(props)},
                      {"configurations",
                       QJsonArray{QJsonObject{
                           {"name", "По умолчанию"},
                           {"volume", volume},
                           {"material", QJsonObject{{"name", "Д16"}, {"database", "ГОСТ"}, {"density", density}}}}}}});
    }
    // A drawing whose first sheet shows the model, one sheet per size given
    // in millimetres.
    QString DrawingOf(const QString& name, const QString& model, const QList<std::pair<int, int>>& sizes)
    {
        QJsonArray sheets;
        for (const auto& [width, height] : sizes) {
            QJsonObject sheet{{"name", QStringLiteral("Лист%1").arg(sheets.size() + 1)},
                              {"width", width / 1000.0},
                              {"height", height / 1000.0}};
            if (sheets.isEmpty())
                sheet.insert("views",
                             QJsonArray{QJsonObject{
                                 {"name", "Вид1"}, {"type", 7}, {"typeName", "AbsoluteView"}, {"model", model}}});
            sheets.append(sheet);
        }
        return Write(name, {{"sheets", sheets}});
    }
    bool IsOpen(const QString& path) const { return tovrin.m_swApp->GetOpenDocumentByName(path) != nullptr; }

    RecordingKeyedStatus bar;
};

inline const QList<std::pair<int, int>> kA4{{210, 297}};
