#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// CTest runs a program as shards through GoogleTest's environment variables.
// Once this shard's tests are chosen they are dropped, so that a test that
// starts this program again as a child runs the filter it gives, not this
// shard's share of it.
class ShardEnvironmentDrop : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            qunsetenv(name);
    }
};

} // namespace

// Every test program runs with its home, settings and runtime folders in a
// temporary folder, so no test touches the user's own.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    const QString root = home.path();
    for (const char* sub : {"config", "data", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A child test process started by a test may keep its message log.
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        qunsetenv("TOVRIN_MESSAGE_LOG");
    qunsetenv("TOVRIN_CAD_INSTANCE");
    // No test hands a file to the desktop's viewer.
    qputenv("TOVRIN_VIEW_LOG", (root + "/view.log").toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovrin"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardEnvironmentDrop);
    return RUN_ALL_TESTS();
}
