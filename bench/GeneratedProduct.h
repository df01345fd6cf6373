#pragma once
// The product the road benchmarks read, like a real one: per 100 records
// 10 details placed twice, 10 standard fasteners placed three times, 5
// sub-assemblies three levels deep, 5 purchased items, 4 virtual material
// parts and one sub-assembly that promotes its children with a promoting
// one inside; its assembly drawing active in a running CAD instance.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <thread>

#include "CadInstance.h"

#include "app/FileBytes.h"
#include "app/Globals.h"
#include "cad/clsTovrin.h"

namespace GeneratedProduct {

inline const QString kConfig = QStringLiteral("По умолчанию");
inline const QString kTop = QStringLiteral("АБВГ.301000.001");

inline QJsonObject Configuration(int bomChildDisplay = 1)
{
    QJsonObject config{{"name", kConfig}, {"volume", 0.0001}};
    if (bomChildDisplay != 1)
        config.insert("bomChildDisplay", bomChildDisplay);
    return config;
}

inline QJsonArray Properties(const QString& sOboz, const QString& sNaim)
{
    return {QJsonObject{{"name", "Обозначение"}, {"value", sOboz}},
            QJsonObject{{"name", "Наименование"}, {"value", sNaim}}};
}

inline QJsonObject Component(const QString& name, const QString& file)
{
    return {{"name", name}, {"file", file}, {"configuration", kConfig}};
}

// The document file `name` in the folder; its path.
inline QString WriteDoc(const QString& folder, const QString& name, QJsonObject content)
{
    content.insert("format", "tovrin-cad-document");
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(content).toJson(QJsonDocument::Compact));
    return path;
}

inline QString WritePart(const QString& folder, const QString& name, const QString& sOboz, const QString& sNaim)
{
    return WriteDoc(folder, name + QStringLiteral(".SLDPRT"),
                    {{"configurations", QJsonArray{Configuration()}}, {"properties", Properties(sOboz, sNaim)}});
}

inline QString WriteAssembly(const QString& folder, const QString& name, const QString& sOboz,
                             const QJsonArray& components, int bomChildDisplay = 1)
{
    return WriteDoc(folder, name + QStringLiteral(".SLDASM"),
                    {{"configurations", QJsonArray{Configuration(bomChildDisplay)}},
                     {"properties", Properties(sOboz, name.mid(sOboz.size() + 1))},
                     {"components", components}});
}

// `count` instances "name-1".. of the file.
inline void Place(QJsonArray& components, const QString& name, const QString& file, int count)
{
    for (int n = 1; n <= count; ++n)
        components.append(Component(name + QStringLiteral("-%1").arg(n), file));
}

// Block b of 100 records: its components appended to the top assembly's.
inline void WriteBlock(const QString& folder, int b, QJsonArray& top)
{
    const auto code = [&](int kind, int k) {
        return QStringLiteral("АБВГ.%1%2%3").arg(kind).arg(b, 3, 10, QChar(u'0')).arg(k);
    };
    for (int k = 0; k < 10; ++k) {
        const QString sOboz = code(71, k) + QStringLiteral(".001");
        const QString name = sOboz + QStringLiteral(" Деталь");
        Place(top, name, WritePart(folder, name, sOboz, QStringLiteral("Деталь")), 2);
    }
    for (int k = 0; k < 10; ++k) {
        const QString name = QStringLiteral("Болт М%1-6gx%2 ГОСТ 7798-70").arg(4 + k % 8).arg(10 + b % 90 + k);
        const QString file = folder + u'/' + name + QStringLiteral(".SLDPRT");
        if (!QFile::exists(file))
            WritePart(folder, name, QString(), name);
        Place(top, name, file, 3);
    }
    for (int k = 0; k < 5; ++k) {
        // Three levels: the unit, its sub-unit and that one's sub-unit, two parts each.
        QString inner;
        for (int level = 3; level >= 1; --level) {
            const QString sOboz = code(30 + level, k) + QStringLiteral(".000");
            QJsonArray components;
            for (int p = 0; p < 2; ++p) {
                const QString partOboz = code(74 + level, k * 2 + p) + QStringLiteral(".001");
                const QString part = partOboz + QStringLiteral(" Деталь");
                Place(components, part, WritePart(folder, part, partOboz, QStringLiteral("Деталь")), 1);
            }
            if (!inner.isEmpty())
                Place(components, QFileInfo(inner).completeBaseName(), inner, 1);
            inner = WriteAssembly(folder, sOboz + QStringLiteral(" Узел"), sOboz, components);
        }
        Place(top, QFileInfo(inner).completeBaseName(), inner, 1);
    }
    for (int k = 0; k < 5; ++k) {
        const QString name = QStringLiteral("Резистор С2-33Н-0,25-%1 кОм ОЖО.467.093 ТУ").arg(b * 5 + k + 1);
        Place(top, name, WritePart(folder, name, QString(), name), 1);
    }
    for (int k = 0; k < 4; ++k) {
        const QString text = QStringLiteral("Лента %1 ГОСТ 503-81").arg(b * 4 + k + 1);
        top.append(QJsonObject{
            {"name", text + QStringLiteral("^Изделие-1")},
            {"virtual",
             QJsonObject{{"format", "tovrin-cad-document"},
                         {"configurations",
                          QJsonArray{QJsonObject{{"name", kConfig}, {"partNumberSource", 8}, {"userBomText", text}}}},
                         {"properties", QJsonArray{QJsonObject{{"name", "Количество"}, {"value", "2.5 м"}}}}}}});
    }
    // A promoting unit of 18 instances with a promoting one of 18 inside.
    QString inner;
    for (int level = 2; level >= 1; --level) {
        const QString sOboz = code(38 + level, 0) + QStringLiteral(".000");
        QJsonArray components;
        for (int p = 0; p < 6; ++p) {
            const QString partOboz = code(78 + level, p) + QStringLiteral(".001");
            const QString part = partOboz + QStringLiteral(" Деталь");
            Place(components, part, WritePart(folder, part, partOboz, QStringLiteral("Деталь")), 3);
        }
        if (!inner.isEmpty())
            Place(components, QFileInfo(inner).completeBaseName(), inner, 1);
        inner = WriteAssembly(folder, sOboz + QStringLiteral(" Комплект"), sOboz, components, 3);
    }
    Place(top, QFileInfo(inner).completeBaseName(), inner, 1);
}

// The settings the roads read and write the product with.
inline void RoadSettings()
{
    cfgOccuNameSpecFrom = QStringLiteral("0");
    cfgObozRecognition = true;
    cfgExcelFontName = QStringLiteral("Arial");
}

// The files of the product of `records` records in the folder "Изделие";
// the path of its assembly drawing.
inline QString WriteDocuments(const QString& folder, int records)
{
    const QString docs = folder + QStringLiteral("/Изделие");
    QDir().mkpath(docs);
    QJsonArray components;
    for (int b = 0; b < records / 100; ++b)
        WriteBlock(docs, b, components);
    const QString top = WriteAssembly(docs, kTop + QStringLiteral(" Изделие"), kTop, components);
    return WriteDoc(
        docs, kTop + QStringLiteral(" СБ.SLDDRW"),
        {{"sheets", QJsonArray{QJsonObject{{"name", "Лист1"},
                                           {"width", 0.42},
                                           {"height", 0.297},
                                           {"views", QJsonArray{QJsonObject{{"name", kTop}, {"model", top}}}}}}}});
}

// The product and its assembly drawing, active in a running CAD instance;
// the program folder has the BOM table template. A user's product was saved
// before the day's work: its files are left to age past the time in which
// their stamps alone could not tell a later change.
inline void WriteProduct(const QString& folder, int records)
{
    sAppPath = folder + QStringLiteral("/Товрин");
    QDir().mkpath(sAppPath + QStringLiteral("/TovrinDocumentTemplates"));
    QFile::copy(QStringLiteral(TOVRIN_SOURCE_DIR "/data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt"),
                clsTovrin::BomTableTemplatePath());
    RunCadWith(folder, WriteDocuments(folder, records));
    std::this_thread::sleep_for(std::chrono::nanoseconds(FileBytes::kStampSettledNs) + std::chrono::milliseconds(100));
}

} // namespace GeneratedProduct
