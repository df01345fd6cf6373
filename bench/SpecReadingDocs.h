#pragma once
// Two executions of an assembly, 1,000 component instances each over 100
// part files, and the assembly drawing whose one sheet shows both: the
// documents the specification reading and loading are measured on.
#include <QDir>
#include <QFile>
#include <QString>

#include "CadInstance.h"
#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

namespace SpecReadingDocs {

inline constexpr int kParts = 100;
inline constexpr int kInstances = 1000;

inline const QString kConfig = QStringLiteral("По умолчанию");

inline QString PartName(int p)
{
    return QStringLiteral("АБВГ.7112%1 Деталь").arg(p, 2, 10, QLatin1Char('0'));
}

// An execution's assembly: every part file placed ten times; the odd
// execution starts one file further so the two tables differ.
inline QString WriteAssembly(const QString& folder, const QString& code, int shift)
{
    cadhost::AssemblyDoc assembly(code + QStringLiteral(" Изделие.SLDASM"));
    assembly.Configurations().Add(kConfig);
    assembly.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, code);
    for (int n = 0; n < kInstances; ++n) {
        const QString name = PartName((n + shift) % kParts);
        assembly.AddComponent(name + QStringLiteral("-%1").arg(n / kParts + 1),
                              folder + u'/' + name + QStringLiteral(".SLDPRT"), kConfig);
    }
    const QString path = folder + u'/' + code + QStringLiteral(" Изделие.SLDASM");
    cadhost::WriteDocumentFile(assembly, path, nullptr);
    return path;
}

// The drawing's path; its one sheet shows both executions.
inline QString WriteDocuments(const QString& folder)
{
    for (int p = 0; p < kParts; ++p) {
        cadhost::PartDoc part(PartName(p) + QStringLiteral(".SLDPRT"));
        part.Configurations().Add(kConfig)->SetVolume(0.0001);
        part.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, PartName(p).left(13));
        cadhost::WriteDocumentFile(part, folder + u'/' + PartName(p) + QStringLiteral(".SLDPRT"), nullptr);
    }
    const QString first = WriteAssembly(folder, QStringLiteral("АБВГ.301111.001-01"), 1);
    const QString base = WriteAssembly(folder, QStringLiteral("АБВГ.301111.001"), 0);
    cadhost::DrawingDoc drawing(QStringLiteral("АБВГ.301111.001 СБ.SLDDRW"));
    cadhost::Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист1"));
    sheet->SetSize(0.42, 0.297);
    sheet->AddView(QStringLiteral("АБВГ.301111.001-01"), 7, QStringLiteral("AbsoluteView"))
        ->SetReferencedModel(first, kConfig);
    sheet->AddView(QStringLiteral("АБВГ.301111.001"), 7, QStringLiteral("AbsoluteView"))
        ->SetReferencedModel(base, kConfig);
    const QString path = folder + QStringLiteral("/АБВГ.301111.001 СБ.SLDDRW");
    cadhost::WriteDocumentFile(drawing, path, nullptr);
    return path;
}

// The program folder inside the folder, with the BOM table template the
// reading inserts from, and a CAD instance running with the documents'
// drawing active.
inline void RunWithReadingDocs(const QString& folder)
{
    sAppPath = folder + QStringLiteral("/Товрин");
    QDir().mkpath(sAppPath + QStringLiteral("/TovrinDocumentTemplates"));
    QFile::copy(QStringLiteral(TOVRIN_SOURCE_DIR "/data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt"),
                clsTovrin::BomTableTemplatePath());
    RunCadWith(folder, WriteDocuments(folder));
}

// The CAD layer attached and the drawing's two executions read into arrVar
// as the load window reads them; the benchmark is skipped otherwise.
inline bool ExecutionsRead(clsTovrin& tovrin, QString& sProjDir, benchmark::State& state)
{
    if (!CadAttached(tovrin, state))
        return false;
    cfgOccuNameSpecFrom = QStringLiteral("0");
    arrVar = Table2D(VarFieldCount, 0);
    tovrin.SP_VarDataFromAsseDraw(sProjDir, arrVar, nullptr, 0);
    if (arrVar.RowCount() == 2)
        return true;
    state.SkipWithError("executions missing");
    return false;
}

} // namespace SpecReadingDocs
