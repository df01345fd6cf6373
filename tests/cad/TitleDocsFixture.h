#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <utility>

#include "attributes/AttrCatalog.h"
#include "cad/TovrinFixture.h"
#include "platform/cadhost/DocTypes.h"

using Props = std::initializer_list<std::pair<QString, QString>>;

// The demo part and its drawing.
inline const QString kDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");
inline const QString kPart = QStringLiteral("АБВГ.741124.002 Основание.SLDPRT");

// Documents for the title data as CAD files in the temporary folder, an
// attached CAD layer, and the attribute catalogue with every row written to
// the drawing under its default name.
class TitleDocsTest : public AttachedTovrinTest {
protected:
    void SetUp() override
    {
        AttachedTovrinTest::SetUp();
        if (HasFatalFailure())
            return;
        Commun::AttrCatalogInit();
        for (int row = 0; row < nAttrCatalogRows; ++row) {
            arrAttrCatalog[acfToDrawing][row] = QStringLiteral("1");
            arrAttrCatalog[acfDrawingProperty][row] = arrAttrCatalog[acfShortCaption][row];
            arrAttrCatalog[acfUserDrawingProperty][row] = arrAttrCatalog[acfShortCaption][row];
        }
    }

    static QJsonArray Properties(Props props)
    {
        QJsonArray list;
        for (const auto& [name, value] : props)
            list.append(QJsonObject{{"name", name}, {"value", value}});
        return list;
    }
    // A drawing of A3 sheets whose first sheet shows the model at 2 : 4.
    static QJsonObject Drawing(const QString& model, int nSheets, Props props)
    {
        QJsonArray sheets;
        for (int i = 1; i <= nSheets; ++i) {
            QJsonObject sheet{{"name", QStringLiteral("Лист%1").arg(i)}, {"width", 0.42}, {"height", 0.297}};
            if (i == 1 && !model.isEmpty())
                sheet.insert("views", QJsonArray{QJsonObject{{"name", "Вид1"},
                                                             {"type", 7},
                                                             {"typeName", "AbsoluteView"},
                                                             {"model", model},
                                                             {"scale", QJsonArray{2, 4}}}});
            sheets.append(sheet);
        }
        return {{"sheets", sheets}, {"properties", Properties(props)}};
    }
    // Opens the file in the running application and makes it the active one.
    SwModelDoc Open(const QString& name)
    {
        const SwModelDoc doc = tovrin.m_swApp->OpenDoc(PathOf(name), cadhost::DocTypeOfFile(name), 0, QString());
        EXPECT_TRUE(doc) << name.toStdString();
        return doc;
    }
    static QString Property(const SwModelDoc& doc, const QString& name, bool bRaw = false)
    {
        QString raw, value;
        doc->GetCustomPropertyManager(QString())->Get(name, raw, value);
        return bRaw ? raw : value;
    }
    QString VersionTail() { return tovrin.SWVersion(kCrLf2); }
};
