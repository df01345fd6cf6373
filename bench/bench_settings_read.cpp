// Reading a setting from a settings file of 5 MB, most of it keys other
// programs left there: the first read takes the file in, every later one is
// served from what was read (target: under 1 ms after the first).
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/SettingsStore.h"

namespace {

constexpr qsizetype kStoreBytes = 5 * 1024 * 1024;

// Other programs' keys in a section of their own and among the program's
// own, the key read last in the file. Left an hour ago, as such a file is.
bool WriteStore(const QString& path)
{
    QByteArray bytes = "[OtherTool]\n";
    for (int i = 0; bytes.size() < kStoreBytes / 2; ++i)
        bytes += "Left" + QByteArray::number(i) + "=C:\\\\Program Files\\\\Other Tool\\\\" + QByteArray(40, 'x') + "\n";
    bytes += "\n[Settings]\n";
    for (int i = 0; bytes.size() < kStoreBytes; ++i)
        bytes += "Junk" + QByteArray::number(i) + "=" + QByteArray(60, 'y') + "\n";
    bytes += "FirstItem=7\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
           && file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

void SettingFirstRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString paths[] = {dir.filePath(QStringLiteral("a.conf")), dir.filePath(QStringLiteral("b.conf"))};
    for (const QString& path : paths) {
        if (!WriteStore(path)) {
            state.SkipWithError("the settings file could not be written");
            return;
        }
    }
    // Two files in turn: each read is the first of its file.
    int n = 0;
    for (auto _ : state) {
        Settings::SetStoreFile(paths[n++ % 2]);
        benchmark::DoNotOptimize(Settings::GetSetting(QStringLiteral("FirstItem")));
    }
    Settings::SetStoreFile(QString());
}
BENCHMARK(SettingFirstRead)->Unit(benchmark::kMillisecond);

void SettingReadAfterTheFirst(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tovrin.conf"));
    if (!WriteStore(path)) {
        state.SkipWithError("the settings file could not be written");
        return;
    }
    Settings::SetStoreFile(path);
    if (Settings::GetSetting(QStringLiteral("FirstItem")) != QLatin1String("7")) {
        state.SkipWithError("the setting was not read");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::GetSetting(QStringLiteral("FirstItem")));
    Settings::SetStoreFile(QString());
}
BENCHMARK(SettingReadAfterTheFirst)->Unit(benchmark::kMicrosecond);

} // namespace
