#pragma once
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/InstanceFile.h"

// A running CAD instance in the folder with the document (if any) open and
// active and these material databases; the CAD layer attaches to it through
// $TOVRIN_CAD_INSTANCE.
inline void RunCadWith(const QString& folder, const QString& document, const QStringList& materialDatabases = {})
{
    const QString instance = folder + QStringLiteral("/instance.json");
    qputenv("TOVRIN_CAD_INSTANCE", instance.toUtf8());
    cadhost::InstanceState running = cadhost::NewInstanceState(QStringLiteral("31.2.0"));
    if (!document.isEmpty()) {
        cadhost::InstanceState::Entry entry;
        entry.path = document;
        running.documents.append(entry);
        running.active = document;
    }
    running.materialDatabases = materialDatabases;
    cadhost::WriteInstanceFile(instance, cadhost::InstanceToJson(running), nullptr);
}

// Whether the CAD layer attached to the running instance; the benchmark is
// skipped when it did not.
inline bool CadAttached(clsTovrin& tovrin, benchmark::State& state)
{
    if (tovrin.IsSWOpen(false, nullptr))
        return true;
    state.SkipWithError("no CAD instance");
    return false;
}

// The assembly folder/Bench.SLDASM of nComponents components "Деталь-<n>"
// (from 1) spread evenly over nParts part files "Деталь NNN"; its path.
inline QString WriteBenchAssembly(const QString& folder, int nParts, int nComponents)
{
    cadhost::AssemblyDoc assembly(QStringLiteral("Bench.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    int n = 0;
    for (int i = 0; i < nParts; ++i) {
        const QString name = QStringLiteral("Деталь %1").arg(i, 3, 10, QLatin1Char('0'));
        cadhost::PartDoc part(name + QStringLiteral(".SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        const QString path = folder + u'/' + name + QStringLiteral(".SLDPRT");
        cadhost::WriteDocumentFile(part, path, nullptr);
        for (int k = 0; k < nComponents / nParts; ++k)
            assembly.AddComponent(QStringLiteral("Деталь-%1").arg(++n), path, QStringLiteral("По умолчанию"));
    }
    const QString path = folder + QStringLiteral("/Bench.SLDASM");
    cadhost::WriteDocumentFile(assembly, path, nullptr);
    return path;
}
