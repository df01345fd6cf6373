#pragma once
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "cad/ComponentDocsFixture.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/Feature.h"

// The BOM table template into the program folder sAppPath.
inline void CopyBomTableTemplate()
{
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                            clsTovrin::BomTableTemplatePath()));
}

// The program folder with the BOM table template, and two executions of
// АБВГ.301111.001 (arrVar 0 "-01", 1 the base) whose views lie on the first
// sheet of the drawing kDrawing, the longer-named one first.
class BomDrawingTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        sAppPath = PathOf(QStringLiteral("Товрин"));
        ASSERT_TRUE(QDir().mkpath(sAppPath + "/TovrinDocumentTemplates"));
        CopyBomTableTemplate();
        shaft = Part(QStringLiteral("Вал.SLDPRT"));
        sleeve = Part(QStringLiteral("Втулка.SLDPRT"));
        const auto assembly = [&](const char* name, const QString& part) {
            return Write(QString::fromUtf8(name),
                         {{"configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}}}},
                          {"components", QJsonArray{QJsonObject{{"name", "Деталь-1"}, {"file", part}},
                                                    QJsonObject{{"name", "Деталь-2"}, {"file", part}}}}});
        };
        base = assembly("АБВГ.301111.001 Изделие.SLDASM", shaft);
        first = assembly("АБВГ.301111.001-01 Изделие.SLDASM", sleeve);
        Write(kDrawing, {{"sheets", QJsonArray{QJsonObject{{"name", "Лист1"},
                                                           {"width", 0.42},
                                                           {"height", 0.297},
                                                           {"views", QJsonArray{View("АБВГ.301111.001-01", first),
                                                                                View("АБВГ.301111.001", base)}}},
                                               QJsonObject{{"name", "Лист2"}, {"width", 0.42}, {"height", 0.297}}}}});
        arrVar = Table2D(VarFieldCount, 2);
        for (qsizetype v = 0; v < 2; ++v) {
            arrVar(VarSheet, v) = QStringLiteral("Лист1");
            arrVar(VarView, v) = v == 0 ? QStringLiteral("АБВГ.301111.001-01") : QStringLiteral("АБВГ.301111.001");
            arrVar(VarCode, v) = arrVar(VarView, v);
            arrVar(VarIsp, v) = v == 0 ? QStringLiteral("01") : QStringLiteral("00");
            arrVar(VarBase, v) = QStringLiteral("АБВГ.301111.001");
            arrVar(VarAssePath, v) = v == 0 ? first : base;
        }
    }
    SwDrawingDoc OpenDrawing(const QString& name = kDrawing)
    {
        return std::dynamic_pointer_cast<cadhost::DrawingDoc>(Open(name));
    }
    static QJsonObject View(const char* name, const QString& model)
    {
        return QJsonObject{{"name", name}, {"type", 7}, {"typeName", "AbsoluteView"}, {"model", model}};
    }

    // A table row: its item number and part number, its components' models.
    static QJsonObject Row(const char* item, const char* pnum, const QStringList& paths)
    {
        QJsonArray jp, jc;
        for (const QString& p : paths) {
            jp.append(p);
            jc.append(QStringLiteral("Деталь-%1").arg(jc.size() + 1));
        }
        return QJsonObject{{"texts", QJsonArray{item, QString::fromUtf8(pnum)}}, {"components", jc}, {"paths", jp}};
    }
    // The program's table of that feature name with a header and the rows.
    static QJsonObject Table(const char* feature, QJsonArray rows)
    {
        rows.prepend(QJsonObject{{"texts", QJsonArray{"Поз.", "Обозначение"}}});
        return QJsonObject{{"feature", feature},
                           {"columns", QJsonArray{QJsonObject{{"type", 202}}, QJsonObject{{"type", 201}}}},
                           {"rows", rows}};
    }
    // The drawing kDrawing with these tables on its first sheet.
    void WriteTables(const QList<std::pair<const char*, QJsonArray>>& tables)
    {
        QJsonObject drawing = QJsonDocument::fromJson(ReadFileBytes(PathOf(kDrawing))).object();
        QJsonArray sheets = drawing["sheets"].toArray();
        QJsonObject sheet = sheets[0].toObject();
        QJsonArray jt, jf;
        for (const auto& [feature, rows] : tables) {
            jt.append(Table(feature, rows));
            jf.append(QJsonObject{{"name", feature}, {"type", "BomFeat"}});
        }
        sheet.insert("tables", jt);
        sheets[0] = sheet;
        drawing.insert("sheets", sheets);
        drawing.insert("features", jf);
        Write(kDrawing, drawing);
    }

    static inline const QString kDrawing = QStringLiteral("АБВГ.301111.001 СБ.SLDDRW");
    QString shaft, sleeve, base, first;
};

// The table of the BOM feature of that name in the drawing; nullptr for none.
inline cadhost::BomTableAnnotation* TableNamed(const cadhost::DrawingDoc& drawing, const QString& name)
{
    for (cadhost::Feature* f = drawing.FirstFeature(); f; f = f->GetNextFeature())
        if (f->GetName() == name && f->GetSpecificBomFeature())
            return f->GetSpecificBomFeature()->Table();
    return nullptr;
}

// Column c of the table, row after row below its header.
inline QStringList Column(const cadhost::BomTableAnnotation* table, int c)
{
    QStringList texts;
    for (int r = 1; r < table->GetRowCount(); ++r)
        texts << table->GetText(r, c);
    return texts;
}

// The BOM features of the drawing by name, in feature order.
inline QStringList BomFeatureNames(const cadhost::DrawingDoc& drawing)
{
    QStringList names;
    for (cadhost::Feature* f = drawing.FirstFeature(); f; f = f->GetNextFeature())
        if (f->GetSpecificBomFeature())
            names << f->GetName();
    return names;
}
