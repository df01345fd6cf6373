#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "BoundedChild.h"
#include "InstanceTurns.h"
#include "NotALockFile.h"
#include "PrintedDrawing.h"
#include "TestSupport.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/InstanceFile.h"

// Runs the built program as a user would: its own program folder with the
// database in a DATA folder above it, a CAD instance started by the host
// tool, a home of its own and every message written to a file.
namespace {

const QString kProgram = BinaryPath(QStringLiteral("tovrin"));
const QString kHost = BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host"));
const QString kDemo = SourcePath(QStringLiteral("data/demo"));

bool RunSqlFile(const QString& db, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    sqlite3* h = nullptr;
    bool ok = sqlite3_open(db.toUtf8().constData(), &h) == SQLITE_OK
              && sqlite3_exec(h, f.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

} // namespace

class StartupE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kProgram)) << "build the tovrin target";
        ASSERT_TRUE(QFile::exists(kHost)) << "build the tovrin-host target";
        // Beside the build, so that the program can be linked in.
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char* sub : {"bin", "DATA", "cad", "home/config", "home/data", "home/cache", "home/runtime"})
            ASSERT_TRUE(QDir(root).mkpath(sub));
        QFile::setPermissions(root + "/home/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString exe = root + "/bin/tovrin";
        if (::link(kProgram.toLocal8Bit().constData(), exe.toLocal8Bit().constData()) != 0) {
            ASSERT_TRUE(QFile::copy(kProgram, exe));
        }
        ASSERT_TRUE(RunSqlFile(root + "/DATA/BAZA.db", SourcePath(QStringLiteral("data/schema.sql"))));
        ASSERT_TRUE(RunSqlFile(root + "/DATA/BAZA.db", kDemo + "/seed.sql"));

        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", root + "/home");
        env.insert("XDG_CONFIG_HOME", root + "/home/config");
        env.insert("XDG_DATA_HOME", root + "/home/data");
        env.insert("XDG_CACHE_HOME", root + "/home/cache");
        env.insert("XDG_RUNTIME_DIR", root + "/home/runtime");
        env.insert("TOVRIN_MESSAGE_LOG", root + "/messages.log");
        env.insert("TOVRIN_CAD_INSTANCE", root + "/cad/instance.json");
    }

    void TearDown() override
    {
        for (QProcess* p : running) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        if (QFile::exists(root + "/cad/instance.json"))
            Host({"cad", "stop"});
    }

    int Host(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(kHost, args);
        p.waitForFinished(30000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // A running CAD instance with the assembly drawing active.
    void StartCad()
    {
        ASSERT_EQ(Host({"cad", "start"}), 0);
        ASSERT_EQ(Host({"cad", "open", kDemo + "/cad/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"}), 0);
    }

    QProcess* Start(const QStringList& args)
    {
        auto* p = new QProcess;
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(root + "/bin/tovrin", args);
        running.append(p);
        return p;
    }

    // Runs the program to its end; false when it did not end by itself.
    bool RunToEnd(const QStringList& args, int msTimeout = 30000)
    {
        QProcess* p = Start(args);
        return p->waitForFinished(msTimeout) && p->exitStatus() == QProcess::NormalExit;
    }

    // The program's exit status; -1 when it did not end by itself.
    int ExitCode(const QStringList& args, int msTimeout = 30000)
    {
        QProcess* p = Start(args);
        if (!p->waitForFinished(msTimeout) || p->exitStatus() != QProcess::NormalExit)
            return -1;
        return p->exitCode();
    }

    QString Messages() const { return QString::fromUtf8(ReadFileBytes(root + "/messages.log")); }
    QString Log() const { return QString::fromUtf8(ReadFileBytes(root + "/bin/tovrin.log")); }

    // Waits until the program has written its start line.
    bool WaitForStart(QProcess* p)
    {
        for (int i = 0; i < 300 && !Log().contains("открыто"); ++i)
            if (p->waitForFinished(100))
                return false;
        return Log().contains("открыто");
    }

    QTemporaryDir dir{BinaryPath(QStringLiteral("e2e-XXXXXX"))};
    QString root;
    QProcessEnvironment env;
    QList<QProcess*> running;
};

TEST_F(StartupE2E, WithoutCadTheStartEnds)
{
    ASSERT_TRUE(RunToEnd({"-ti"}));
    EXPECT_TRUE(Messages().contains("Не удалось подключиться к SOLIDWORKS")) << Messages().toStdString();
    // The start check itself passed.
    EXPECT_TRUE(Log().contains("открыто Товрин "));
}

TEST_F(StartupE2E, WithoutDatabaseTheStartEnds)
{
    StartCad();
    ASSERT_TRUE(QFile::remove(root + "/DATA/BAZA.db"));
    ASSERT_TRUE(RunToEnd({}));
    EXPECT_TRUE(Messages().contains("Не удалось поключиться к базе данных")) << Messages().toStdString();
    EXPECT_FALSE(Log().contains("открыто"));
}

TEST_F(StartupE2E, LauncherStaysAndASecondWindowStartIsRefused)
{
    StartCad();
    QProcess* first = Start({});
    ASSERT_TRUE(WaitForStart(first)) << Messages().toStdString();
    const QString log = Log();
    EXPECT_TRUE(log.contains("Пользователем")) << log.toStdString();
    EXPECT_TRUE(log.contains("открыто Товрин 1.00.0"));

    ASSERT_TRUE(RunToEnd({"-tt"}));
    EXPECT_TRUE(Messages().contains("Программа уже стартовала или не закончила работу")) << Messages().toStdString();

    // The launcher is on the screen, so the watchdog's first tick passes.
    EXPECT_FALSE(first->waitForFinished(7000));
    EXPECT_FALSE(Messages().contains("Форма не найдена"));
}

TEST_F(StartupE2E, ABatchSwitchEndsWhenItsWorkIsDone)
{
    StartCad();
    // A DXF of the assembly drawing is made of nothing on purpose, and no
    // window is shown. The program ends cleanly (under the leak checker a
    // window left behind fails it).
    QProcess* program = Start({"-dxf"});
    ASSERT_TRUE(program->waitForFinished(30000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
    EXPECT_TRUE(Log().contains("открыто"));
}

TEST_F(StartupE2E, ScaleSwitchOpensTheScaleWindowOnTheActiveDrawing)
{
    StartCad();
    QProcess* program = Start({"-sc"});
    ASSERT_TRUE(WaitForStart(program)) << Messages().toStdString();
    // Shown, the window keeps the program running; it found the drawing.
    EXPECT_FALSE(program->waitForFinished(2000));
    for (const char* message : {"Форма не найдена", "Лист чертежа недоступен", "GetScales"})
        EXPECT_FALSE(Messages().contains(QString::fromUtf8(message))) << Messages().toStdString();
}

TEST_F(StartupE2E, MiscSwitchOpensTheMiscWindowOnTheActiveDrawing)
{
    StartCad();
    ASSERT_EQ(Host({"cad", "open", kDemo + "/cad/АБВГ.715432.003 Ось.SLDDRW"}), 0);
    QProcess* program = Start({"-misc"});
    ASSERT_TRUE(WaitForStart(program)) << Messages().toStdString();
    // Shown, the window keeps the program running.
    EXPECT_FALSE(program->waitForFinished(2000));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_F(StartupE2E, ProjectSwitchOpensTheProjectWindowWithNothingLoaded)
{
    StartCad();
    QProcess* program = Start({"-pj"});
    ASSERT_TRUE(WaitForStart(program)) << Messages().toStdString();
    EXPECT_FALSE(program->waitForFinished(2000));
    EXPECT_FALSE(Messages().contains("Форма не найдена")) << Messages().toStdString();
}

// The demo documents copied into a project tree; the drawing of that name
// opened and active in a running CAD instance.
class BatchE2E : public StartupE2E {
protected:
    void SetUp() override
    {
        StartupE2E::SetUp();
        drawings = root + "/РАЗРАБОТКА/П1/Чертежи";
        duplicates = root + "/РАЗРАБОТКА/П1/ДУБЛИКАТЫ/Конструкторы";
        ASSERT_TRUE(QDir().mkpath(drawings));
        ASSERT_TRUE(QDir().mkpath(duplicates));
        for (const QString& name : QDir(kDemo + "/cad").entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(kDemo + "/cad/" + name, drawings + u'/' + name));
        env.insert("TOVRIN_VIEW_LOG", root + "/view.log");
    }
    void OpenInCad(const QString& drawing)
    {
        ASSERT_EQ(Host({"cad", "start"}), 0);
        ASSERT_EQ(Host({"cad", "open", drawings + u'/' + drawing}), 0);
    }
    // The BOM table template -bom inserts from, in the program folder; its path.
    QString InstallBomTemplate()
    {
        const QString templates = root + "/bin/TovrinDocumentTemplates";
        EXPECT_TRUE(QDir().mkpath(templates));
        const QString path = templates + "/TovrinBomTable.sldbomtbt";
        EXPECT_TRUE(
            QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")), path));
        return path;
    }
    // Runs the program to its end with its address space capped at `cap`
    // bytes (uncapped under the address sanitizer, whose shadow memory takes
    // more than any cap); false when it did not end within two minutes.
    bool RunUnderCap(QProcess& program, rlim_t cap, const QStringList& args)
    {
        program.setProcessEnvironment(env);
#ifndef __SANITIZE_ADDRESS__
        program.setChildProcessModifier([cap] {
            const rlimit limit{cap, cap};
            ::setrlimit(RLIMIT_AS, &limit);
        });
#else
        Q_UNUSED(cap);
#endif
        program.start(root + "/bin/tovrin", args);
        return program.waitForFinished(120000);
    }

    // `tovrin-host cad open` of the file ends with 1 and the reason.
    void ExpectOpenRefused(const QString& file, const QString& reason)
    {
        QProcess open;
        open.setProcessEnvironment(env);
        open.start(kHost, {"cad", "open", file});
        ASSERT_TRUE(open.waitForFinished(30000));
        EXPECT_EQ(open.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(open.readAllStandardError()),
                  QStringLiteral("cannot open %1: %2\n").arg(file, reason));
    }

    // The BOM tables of a drawing as the running CAD instance holds it.
    qsizetype TablesOf(const QString& drawing)
    {
        QProcess show;
        show.setProcessEnvironment(env);
        show.start(kHost, {"cad", "show", drawing});
        EXPECT_TRUE(show.waitForFinished(30000));
        qsizetype n = 0;
        for (const QJsonValue& sheet : QJsonDocument::fromJson(show.readAllStandardOutput())["sheets"].toArray())
            n += sheet["tables"].toArray().size();
        return n;
    }

    QString drawings;
    QString duplicates;
};

TEST_F(BatchE2E, PdfSwitchWritesThePdfByTheLayoutAndEndsWithoutAWindow)
{
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(ExitCode({"-pdf"}), 0);
    // It ends once the PDF is handed to the viewer; this bounds a hang only.
    EXPECT_LT(timer.elapsed(), 12000);
    const QString pdf = duplicates + "/АБВГ.301318.001 СБ Кронштейн поворотный.pdf";
    const QByteArray bytes = ReadFileBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes.count("/MediaBox"), 2);
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(root + "/view.log")).trimmed(), pdf);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// Each demo drawing printed by -pdf: every page its sheet, its frame, lines
// and words as a standards checker measures them.
TEST_F(BatchE2E, PdfSwitchPrintsTheDemoDrawingsAsTheStandardAsks)
{
    if (!CanMeasurePdf())
        GTEST_SKIP() << "no PDF renderer (poppler-utils) on this machine";
    const QSizeF a3(420, 297), a4(210, 297);
    const struct {
        const char* drawing;
        QList<QSizeF> sheets; // the first sheet's title block is form 1
    } cases[] = {{"АБВГ.301318.001 СБ Кронштейн поворотный", {a3, a4}},
                 {"АБВГ.715432.003 Ось", {a3, a3}},
                 {"АБВГ.741124.002 Основание", {a4}}};
    ASSERT_EQ(Host({"cad", "start"}), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        const QString drawing = drawings + u'/' + QString::fromUtf8(c.drawing) + QStringLiteral(".SLDDRW");
        ASSERT_EQ(Host({"cad", "open", drawing}), 0);
        ASSERT_EQ(ExitCode({"-pdf"}), 0);
        const QString pdf = duplicates + u'/' + QString::fromUtf8(c.drawing) + QStringLiteral(".pdf");
        const QList<PdfPage> pages = ReadPdfPages(pdf);
        ASSERT_EQ(pages.size(), c.sheets.size());
        const auto doc = std::dynamic_pointer_cast<cadhost::DrawingDoc>(cadhost::ReadDocumentFile(drawing, nullptr));
        ASSERT_TRUE(doc);
        for (qsizetype k = 0; k < pages.size(); ++k) {
            ExpectDrawingPage(pages.at(k), c.sheets.at(k), k == 0, "page " + std::to_string(k + 1));
            ExpectNoViewNames(pages.at(k), *doc->Sheets().At(static_cast<int>(k)));
        }
        EXPECT_GT(ExpectTTIndent(pages.first(), *doc->Sheets().At(0)), 1);
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            QFile::copy(pdf, sGrabs + u'/' + QFileInfo(pdf).fileName());
        ASSERT_EQ(Host({"cad", "close", drawing}), 0);
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_F(BatchE2E, DwgSwitchReportsThatNoDwgCanBeMadeAndKeepsTheUsersFiles)
{
    OpenInCad("АБВГ.741124.002 Основание.SLDDRW");
    EXPECT_EQ(ExitCode({"-dwg"}), 1);
    EXPECT_TRUE(Messages().contains("Не удалось создать/обновить DWG-файл")) << Messages().toStdString();
    // No folder is left for the file that could not be made.
    EXPECT_FALSE(QFileInfo::exists(drawings + "/DWG"));

    const QString dwg = drawings + "/DWG/АБВГ.741124.002 Основание";
    ASSERT_TRUE(WriteFileBytes(dwg + ".DWG", "user's"));
    ASSERT_TRUE(WriteFileBytes(dwg + "-01.DWG", "user's 01"));
    EXPECT_EQ(ExitCode({"-dwg"}), 1);
    EXPECT_EQ(ReadFileBytes(dwg + ".DWG"), "user's");
    EXPECT_EQ(ReadFileBytes(dwg + "-01.DWG"), "user's 01");
    EXPECT_EQ(QDir(drawings + "/DWG").entryList(QDir::Files | QDir::Hidden),
              (QStringList{"АБВГ.741124.002 Основание-01.DWG", "АБВГ.741124.002 Основание.DWG"}));
}

TEST_F(BatchE2E, DxfSwitchTellsARefusalFromNothingToMake)
{
    // A part without a flat pattern: refused, the DXF of its drawing kept.
    OpenInCad("АБВГ.741124.002 Основание.SLDPRT");
    const QString dxf = drawings + "/DXF/АБВГ.741124.002 Основание.DXF";
    ASSERT_TRUE(WriteFileBytes(dxf, "from the drawing"));
    EXPECT_EQ(ExitCode({"-dxf"}), 1);
    EXPECT_TRUE(Messages().contains("Должен быть активным чертеж")) << Messages().toStdString();
    EXPECT_EQ(ReadFileBytes(dxf), "from the drawing");
    EXPECT_EQ(QDir(drawings + "/DXF").entryList(QDir::Files | QDir::Hidden),
              QStringList{"АБВГ.741124.002 Основание.DXF"});

    // An assembly drawing makes no DXF on purpose.
    ASSERT_EQ(Host({"cad", "open", drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"}), 0);
    ASSERT_TRUE(QFile::remove(root + "/messages.log"));
    EXPECT_EQ(ExitCode({"-dxf"}), 0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// The PDF is read-only (another program holds it): every Retry fails the
// same way. The logged run gives up after a few rounds and reports the
// failure. A folder in the PDF's place, which no retry frees, is told once.
TEST_F(BatchE2E, PdfThatCannotBeWrittenEndsAfterBoundedRetries)
{
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    const QString pdf = duplicates + "/АБВГ.301318.001 СБ Кронштейн поворотный.pdf";
    ASSERT_TRUE(WriteFileBytes(pdf, "held"));
    ASSERT_TRUE(QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_EQ(ExitCode({"-pdf"}), 1);
    EXPECT_EQ(Messages().count("Не могу записать файл"), 4) << Messages().toStdString();
    EXPECT_EQ(Messages().count("файл только для чтения"), 4) << Messages().toStdString();
    EXPECT_EQ(ReadFileBytes(pdf), "held");

    ASSERT_TRUE(QFile::remove(pdf));
    ASSERT_TRUE(QDir().mkpath(pdf));
    ASSERT_TRUE(QFile::remove(root + "/messages.log"));
    EXPECT_EQ(ExitCode({"-pdf"}), 1);
    EXPECT_EQ(Messages().count("Не могу записать файл"), 1) << Messages().toStdString();
    EXPECT_TRUE(Messages().contains("это папка")) << Messages().toStdString();
}

// Where no window can be seen (the offscreen platform, or no display at
// all) nobody can answer a dialog: each message goes to the error output
// with the answer it takes, and the run ends with its exit status.
TEST_F(BatchE2E, WithoutAScreenMessagesGoToTheErrorOutputAndTheRunEnds)
{
    env.remove("TOVRIN_MESSAGE_LOG");
    const QString pdf = duplicates + "/АБВГ.301318.001 СБ Кронштейн поворотный.pdf";
    const struct {
        const char* what;
        const char* drawing; // active in a CAD instance; none runs without one
        const char* line;
        const char* message;
        int nAnswers; // lines telling a question's answer
    } cases[] = {
        {"a part drawing has no DWG", "АБВГ.741124.002 Основание.SLDDRW", "-dwg",
         "Не удалось создать/обновить DWG-файл", 0},
        {"no CAD instance runs", nullptr, "-pdf", "Не удалось подключиться к SOLIDWORKS", 0},
        {"the PDF cannot be written", "АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW", "-pdf", "Не могу записать файл",
         4},
    };
    // Read-only, as while another program holds it: a retry may free it.
    ASSERT_TRUE(WriteFileBytes(pdf, "held"));
    ASSERT_TRUE(QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    for (const bool bDisplay : {true, false}) {
        QProcessEnvironment screenless = env;
        if (bDisplay) {
            screenless.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                screenless.remove(name);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(bDisplay ? "offscreen: " : "no display: ") + c.what);
            const bool bRunning = QFile::exists(root + "/cad/instance.json");
            if (c.drawing) {
                if (!bRunning) {
                    ASSERT_EQ(Host({"cad", "start"}), 0);
                }
                ASSERT_EQ(Host({"cad", "open", drawings + u'/' + QString::fromUtf8(c.drawing)}), 0);
            } else if (bRunning) {
                ASSERT_EQ(Host({"cad", "stop"}), 0);
            }
            QProcess program;
            program.setProcessEnvironment(screenless);
            program.start(root + "/bin/tovrin", {QString::fromLatin1(c.line)});
            ASSERT_TRUE(program.waitForFinished(30000)) << "waits for an answer";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 1);
            const QString errors = QString::fromUtf8(program.readAllStandardError());
            EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
            // Retry three times, then give up.
            EXPECT_EQ(errors.count(QStringLiteral("Ответ: Повторить")), c.nAnswers ? c.nAnswers - 1 : 0);
            EXPECT_EQ(errors.count(QStringLiteral("Ответ: Отмена")), c.nAnswers ? 1 : 0);
        }
    }
}

// A drawing without sheets: no PDF (an empty one was handed to the viewer
// as a success), the cause told, the run failed.
TEST_F(BatchE2E, PdfOfADrawingWithoutSheetsEndsWithTheCauseAndNoFile)
{
    const QString drawing = drawings + "/АБВГ.000000.001 Пустой.SLDDRW";
    ASSERT_TRUE(WriteFileBytes(drawing, R"({"format": "tovrin-cad-document", "type": 3, "sheets": []})"));
    OpenInCad("АБВГ.000000.001 Пустой.SLDDRW");
    EXPECT_EQ(ExitCode({"-pdf"}), 1);
    EXPECT_TRUE(Messages().contains("CreatePDF") && Messages().contains("В чертеже нет листов"))
        << Messages().toStdString();
    EXPECT_TRUE(QDir(duplicates).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + "/view.log"));
}

// A drawing of 240,000 notes (22 MB) printed under caps of the program's
// address space taken from its own run without one: from that run's peak
// down by a twentieth of it at a time, each run ends by itself, with 0 and
// its PDF, until one runs short of memory: it has read the drawing, runs
// short while it paints the page, tells so and fails the run; no PDF is
// made and the drawing stays as it was. It was ended by an abort (status
// 134). A fixed cap left a few megabytes between reading and printing,
// which another machine's threads or allocator take.
TEST_F(BatchE2E, PdfShortOfMemoryEndsWithAMessageAndNoFile)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the cap";
#endif
    const QString name = "АБВГ.000000.001 Большой.SLDDRW";
    QByteArray json = R"({"format": "tovrin-cad-document", "type": 3, "sheets": [{"name": "Лист1", "width": 0.841,
        "height": 0.594, "notes": [)";
    for (int n = 0; n < 240000; ++n)
        json += QStringLiteral(R"(%1{"name": "N%2", "text": "Примечание %2 к листу", "x": %3, "y": %4})")
                    .arg(n > 0 ? "," : "")
                    .arg(n)
                    .arg(0.02 + 0.02 * (n % 40))
                    .arg(0.02 + 0.02 * (n / 40 % 28))
                    .toUtf8();
    json += "]}]}";
    ASSERT_TRUE(WriteFileBytes(drawings + u'/' + name, json));
    OpenInCad(name);
    const auto clear = [&] {
        QFile::remove(root + "/messages.log");
        QFile::remove(root + "/view.log");
        for (const QString& made : QDir(duplicates).entryList(QDir::Files))
            QFile::remove(duplicates + u'/' + made);
    };

    QProcess measured;
    measured.setProcessEnvironment(env);
    measured.start(root + "/bin/tovrin", {"-pdf"});
    const qint64 peak = PeakAddressSpace(measured, 120000);
    ASSERT_EQ(measured.state(), QProcess::NotRunning);
    ASSERT_EQ(measured.exitCode(), 0) << Messages().toStdString();
    ASSERT_GT(peak, 0) << "the system tells no process's address space";
    bool shortOfMemory = false;
    for (int twentieths = 19; twentieths >= 10 && !shortOfMemory; --twentieths) {
        const rlim_t cap = rlim_t(peak / 20 * twentieths);
        SCOPED_TRACE(std::to_string(cap >> 20) + " MB of a peak of " + std::to_string(peak >> 20));
        clear();
        QProcess program;
        ASSERT_TRUE(RunUnderCap(program, cap, {"-pdf"}));
        ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
        shortOfMemory = program.exitCode() != 0;
        EXPECT_EQ(QDir(duplicates).isEmpty(), shortOfMemory);
        EXPECT_EQ(QFileInfo::exists(root + "/view.log"), !shortOfMemory);
        if (shortOfMemory) {
            EXPECT_EQ(program.exitCode(), 1);
            EXPECT_TRUE(Messages().contains("CreatePDF") && Messages().contains("Не хватает памяти"))
                << Messages().toStdString();
        }
    }
    EXPECT_TRUE(shortOfMemory) << "printed within half its peak";
    EXPECT_EQ(ReadFileBytes(drawings + u'/' + name), json);
}

// Every batch switch that makes nothing says why, on the error output where
// no window can be seen: -step and -bom without a document, and -step,
// -dwg, -dxf, -jpg and -bom on a drawing that shows no model, ended with 1
// and nothing said.
TEST_F(BatchE2E, AFailingBatchSwitchSaysWhy)
{
    env.remove("TOVRIN_MESSAGE_LOG");
    const QString bomTemplate = InstallBomTemplate();
    const QString noSheets = drawings + "/АБВГ.000000.001 Пустой.SLDDRW";
    ASSERT_TRUE(WriteFileBytes(noSheets, R"({"format": "tovrin-cad-document", "type": 3, "sheets": []})"));
    const QString noView = drawings + "/АБВГ.000000.002 Без видов.SLDDRW";
    ASSERT_TRUE(WriteFileBytes(noView, R"({"format": "tovrin-cad-document", "type": 3, "sheets": [{"name": "Лист1",
        "width": 0.42, "height": 0.297, "notes": [{"name": "N1", "text": "Текст", "x": 0.1, "y": 0.1}]}]})"));
    const QString assembly = drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW";
    const struct {
        const QString* document; // opened and active; none: no document open
        const char* lines;       // each switch run on its own
        const char* message;
        bool bTemplate;
    } cases[] = {
        {nullptr, "-pdf -step -dwg -dxf -jpg", "Должен быть активным чертеж", true},
        {nullptr, "-bom", "Должен быть активным сборочный чертеж", true},
        {&noSheets, "-pdf -step -dwg -dxf -jpg -bom", "В чертеже нет листов", true},
        {&noView, "-step -dwg -dxf -jpg -bom", "В чертеже нет вида модели", true},
        {&assembly, "-bom", "Не найден файл", false},
    };
    ASSERT_EQ(Host({"cad", "start"}), 0);
    for (const auto& c : cases) {
        if (c.document) {
            ASSERT_EQ(Host({"cad", "open", *c.document}), 0);
        }
        if (!c.bTemplate) {
            ASSERT_TRUE(QFile::remove(bomTemplate));
        }
        for (const QString& line : QString::fromLatin1(c.lines).split(u' ')) {
            SCOPED_TRACE(line.toStdString() + ": " + c.message);
            QProcess program;
            program.setProcessEnvironment(env);
            program.start(root + "/bin/tovrin", {line});
            ASSERT_TRUE(program.waitForFinished(30000));
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 1);
            const QString errors = QString::fromUtf8(program.readAllStandardError());
            EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        }
    }
}

// The demo's drawing with 240,000 more notes on its first sheet (22 MB),
// printed near the memory limit. The PDF shows its shaded views with lines
// and then as they were; the end of the run parsed the whole drawing again to
// find it unchanged and, short of memory there, ended with an abort (status
// 134) after the PDF was made, or after telling «Не хватает памяти». Under
// 350 MB the PDF fits; under 285 MB, just below what it needs on an
// eight-core machine, it may not. Either way the run ends by
// itself: with 0 and its PDF, or with 1, the message and no PDF; the
// instance file and the drawing stay as they were.
TEST_F(BatchE2E, PdfNearTheMemoryLimitEndsWithItsStatusAndNoAbort)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the cap";
#endif
    const QString name = "АБВГ.715432.003 Ось.SLDDRW";
    QJsonObject drawing = QJsonDocument::fromJson(ReadFileBytes(drawings + u'/' + name)).object();
    QJsonArray sheets = drawing.value("sheets").toArray();
    QJsonObject first = sheets.at(0).toObject();
    QJsonArray notes = first.value("notes").toArray();
    for (int n = 0; n < 240000; ++n)
        notes.append(QJsonObject{{"name", QStringLiteral("N%1").arg(n)},
                                 {"text", QStringLiteral("Примечание %1 к листу").arg(n)},
                                 {"x", 0.02 + 0.02 * (n % 40)},
                                 {"y", 0.02 + 0.02 * (n / 40 % 28)}});
    first.insert("notes", notes);
    sheets.replace(0, first);
    drawing.insert("sheets", sheets);
    const QByteArray json = QJsonDocument(drawing).toJson(QJsonDocument::Compact);
    ASSERT_TRUE(WriteFileBytes(drawings + u'/' + name, json));
    OpenInCad(name);
    const QByteArray instance = ReadFileBytes(root + "/cad/instance.json");

    for (const auto& [megabytes, fits] : {std::pair{350, true}, std::pair{285, false}}) {
        SCOPED_TRACE(megabytes);
        QFile::remove(root + "/messages.log");
        for (const QString& made : QDir(duplicates).entryList(QDir::Files))
            QFile::remove(duplicates + u'/' + made);
        QProcess program;
        ASSERT_TRUE(RunUnderCap(program, rlim_t(megabytes) << 20, {"-pdf"}));
        ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
        const bool printed = program.exitCode() == 0;
        if (fits) {
            EXPECT_TRUE(printed) << Messages().toStdString();
        } else if (!printed) {
            EXPECT_EQ(program.exitCode(), 1);
        }
        EXPECT_EQ(Messages().contains("Не хватает памяти"), !printed) << Messages().toStdString();
        EXPECT_EQ(QDir(duplicates).isEmpty(), !printed);
        EXPECT_EQ(ReadFileBytes(root + "/cad/instance.json"), instance);
        EXPECT_EQ(ReadFileBytes(drawings + u'/' + name), json);
    }
}

TEST_F(BatchE2E, BomSwitchInsertsTheTableAndEndsAtOnce)
{
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(ExitCode({"-bom"}), 0);
    // No watchdog: it would end the process only after 5 s.
    EXPECT_LT(timer.elapsed(), 5000);
    QProcess show;
    show.setProcessEnvironment(env);
    show.start(kHost, {"cad", "show", drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"});
    ASSERT_TRUE(show.waitForFinished(30000));
    const QString json = QString::fromUtf8(show.readAllStandardOutput());
    EXPECT_TRUE(json.contains("\"TovrinBomTable\"")) << json.toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// -bom runs beside each other on one CAD instance, three at a time, each
// inserting its table into the assembly drawing: the drawing gains a table
// for every run that ended with 0, and each run holds the instance in turn,
// so every one does. Before, each wrote back its own copy of the drawing and
// the last one won: runs that ended with 0 lost their tables.
TEST_F(BatchE2E, BomRunsBesideEachOtherEachKeepTheirTable)
{
    const QString drawing = drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW";
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    const QString templates = root + "/bin/TovrinDocumentTemplates";
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                            templates + "/TovrinBomTable.sldbomtbt"));
    const qsizetype nBefore = TablesOf(drawing);
    int nDone = 0;
    for (int round = 0; round < 2; ++round) {
        QList<QProcess*> runs;
        for (int i = 0; i < 3; ++i)
            runs << Start({"-bom"});
        for (QProcess* run : std::as_const(runs)) {
            ASSERT_TRUE(run->waitForFinished(60000));
            nDone += run->exitCode() == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(TablesOf(drawing), nBefore + nDone);
    EXPECT_EQ(nDone, 6) << Messages().toStdString();
}

// Another process holds the CAD instance's turn and is stopped for longer
// than the 10 s after which runs used to go on without it (and ended with
// 1, or lost their change). Meanwhile `cad list`, which only reads, ends
// at once, and the -bom runs wait; once the holder goes on and lets go,
// every run ends with 0 and the drawing gains every table.
TEST_F(BatchE2E, RunsBesideAStoppedHolderWaitTheirTurnAsLongAsItLives)
{
    if (InstanceHolder::HeldAsChild())
        return;
    const QString drawing = drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW";
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    const qsizetype nBefore = TablesOf(drawing);
    InstanceHolder holder(root + "/cad/instance.json");
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    QElapsedTimer stopped;
    stopped.start();
    QList<QProcess*> runs;
    for (int i = 0; i < 4; ++i)
        runs << Start({"-bom"});
    EXPECT_EQ(Host({"cad", "list"}), 0);
    for (QProcess* run : std::as_const(runs))
        EXPECT_FALSE(run->waitForFinished(int(std::max<qint64>(0, 11000 - stopped.elapsed()))));
    holder.Continue();
    holder.LetGo();
    for (QProcess* run : std::as_const(runs)) {
        ASSERT_TRUE(run->waitForFinished(60000));
        EXPECT_EQ(run->exitCode(), 0);
    }
    EXPECT_EQ(TablesOf(drawing), nBefore + 4);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// A holder stopped past the waiting limit (TOVRIN_CAD_TURN_WAIT, here 2 s):
// a -bom run and a `tovrin-host cad open` end at the limit with nothing
// done, naming the process that holds the instance.
TEST_F(BatchE2E, ARunPastTheWaitingLimitEndsWithNothingDoneNamingTheHolder)
{
    if (InstanceHolder::HeldAsChild())
        return;
    const QString instance = root + "/cad/instance.json";
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    const QByteArray before = ReadFileBytes(instance);
    InstanceHolder holder(instance);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    env.insert("TOVRIN_CAD_TURN_WAIT", "2");
    const QString sHolder = QStringLiteral("процесс %1 (tovrin_tests_ui --gtest_filter=").arg(holder.Pid());
    EXPECT_EQ(ExitCode({"-bom"}), 1);
    EXPECT_TRUE(Messages().contains(QStringLiteral("SOLIDWORKS занят другим процессом дольше 2 с: ") + sHolder))
        << Messages().toStdString();
    EXPECT_TRUE(Messages().contains(QStringLiteral("Команда не выполнена."))) << Messages().toStdString();
    QProcess open;
    open.setProcessEnvironment(env);
    open.start(kHost, {"cad", "open", drawings + "/АБВГ.741124.002 Основание.SLDDRW"});
    ASSERT_TRUE(open.waitForFinished(30000));
    EXPECT_EQ(open.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(open.readAllStandardError())
            .startsWith(QStringLiteral("the CAD instance is held by process %1 (tovrin_tests_ui --gtest_filter=")
                            .arg(holder.Pid())));
    EXPECT_EQ(ReadFileBytes(instance), before);
}

// A path through a linked folder and ".." in $TOVRIN_CAD_INSTANCE names
// the instance file the system finds there (in the parent of the folder
// the link leads to): the run inserts its table into the running instance.
// Cleaned as text, the path named a folder holding none: the run said the
// CAD system was not running and ended 1.
TEST_F(BatchE2E, ABomRunReachesTheInstanceThroughALinkedFolderAndItsParent)
{
    const QString drawing = drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW";
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    const qsizetype nBefore = TablesOf(drawing);
    ASSERT_TRUE(QDir().mkpath(root + "/cad/inner"));
    ASSERT_TRUE(QDir().mkpath(root + "/elsewhere"));
    ASSERT_TRUE(QFile::link(root + "/cad/inner", root + "/elsewhere/link"));
    env.insert("TOVRIN_CAD_INSTANCE", root + "/elsewhere/link/../instance.json");
    EXPECT_EQ(ExitCode({"-bom"}), 0) << Messages().toStdString();
    env.insert("TOVRIN_CAD_INSTANCE", root + "/cad/instance.json");
    EXPECT_EQ(TablesOf(drawing), nBefore + 1);
    EXPECT_FALSE(QFileInfo::exists(root + "/elsewhere/instance.json.lock"));
}

// A second name of the instance file (a hard link in another folder): a
// -bom run through it worked at once beside a stopped holder of the first
// name, whose writing, once it went on, was refused. Now the run ends 1
// past the limit, naming the holder, with nothing written; without the
// limit it waits as long as the holder lives and then ends 0 with its
// table, the file keeping both names.
TEST_F(BatchE2E, ABomRunThroughASecondNameWaitsForTheHolderOfTheFirst)
{
    if (InstanceHolder::HeldAsChild())
        return;
    const QString instance = root + "/cad/instance.json";
    const QString second = root + "/elsewhere/instance.json";
    const QString drawing = drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW";
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    const qsizetype nBefore = TablesOf(drawing);
    ASSERT_TRUE(QDir().mkpath(root + "/elsewhere"));
    ASSERT_EQ(::link(QFile::encodeName(instance).constData(), QFile::encodeName(second).constData()), 0);
    const QByteArray before = ReadFileBytes(instance);
    InstanceHolder holder(instance);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    env.insert("TOVRIN_CAD_INSTANCE", second);
    env.insert("TOVRIN_CAD_TURN_WAIT", "2");
    EXPECT_EQ(ExitCode({"-bom"}), 1);
    EXPECT_TRUE(Messages().contains(
        QStringLiteral("SOLIDWORKS занят другим процессом дольше 2 с: процесс %1 (tovrin_tests_ui --gtest_filter=")
            .arg(holder.Pid())))
        << Messages().toStdString();
    EXPECT_EQ(ReadFileBytes(instance), before);
    env.remove("TOVRIN_CAD_TURN_WAIT");
    QProcess* run = Start({"-bom"});
    EXPECT_FALSE(run->waitForFinished(3000));
    holder.Continue();
    holder.LetGo();
    ASSERT_TRUE(run->waitForFinished(60000));
    EXPECT_EQ(run->exitCode(), 0);
    env.insert("TOVRIN_CAD_INSTANCE", instance);
    EXPECT_EQ(TablesOf(drawing), nBefore + 1);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
}

// Whatever lies at the lock file's name but a lock file of its own: a -bom
// run ends 1 naming the lock file and why, nothing done, and leaves it as
// it was (a link's target was cut and the holder written into it, or made).
TEST_F(BatchE2E, ABomRunRefusesWhatIsNoLockFileOfItsOwnNamingIt)
{
    const QString instance = root + "/cad/instance.json";
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    const QByteArray before = ReadFileBytes(instance);
    const QString lockPath = instance + ".lock";
    const LockFileNeighbours neighbours(lockPath, root);
    for (const NotALockFile& c : kNotALockFile) {
        SCOPED_TRACE(c.what);
        QFile::remove(root + "/messages.log");
        ASSERT_TRUE(neighbours.Lay(c));
        EXPECT_EQ(ExitCode({"-bom"}), 1);
        EXPECT_TRUE(Messages().contains(QStringLiteral("файл очереди %1: %2.").arg(lockPath, QString::fromUtf8(c.why))))
            << Messages().toStdString();
        EXPECT_TRUE(Messages().contains(QStringLiteral("Команда не выполнена."))) << Messages().toStdString();
        EXPECT_TRUE(neighbours.LeftAsTheyWere());
        EXPECT_EQ(ReadFileBytes(instance), before);
        neighbours.Clear();
    }
}

// A disk that fills up (made here by a file-size limit: a write past 8 KB
// fails) cost the user's PDF: the run ended with 0 and an unreadable file
// cut at 8 KB in its place. The old PDF stays, the run ends with 1 and the
// message names the file and the cause.
TEST_F(BatchE2E, PdfOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    const QString pdf = duplicates + "/АБВГ.301318.001 СБ Кронштейн поворотный.pdf";
    ASSERT_TRUE(WriteFileBytes(pdf, "the user's PDF"));
    const QByteArray instance = ReadFileBytes(root + "/cad/instance.json");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8 * 1024, 8 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(root + "/bin/tovrin", {"-pdf"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(ReadFileBytes(pdf), "the user's PDF");
    EXPECT_TRUE(Messages().contains(pdf + "\r\nфайл слишком велик")) << Messages().toStdString();
    EXPECT_EQ(QDir(duplicates).entryList(QDir::Files | QDir::Hidden),
              QStringList{"АБВГ.301318.001 СБ Кронштейн поворотный.pdf"});
    EXPECT_EQ(ReadFileBytes(root + "/cad/instance.json"), instance);
}

// A drawing named with 124 letters «Ж» (a PDF name of 252 bytes): its PDF
// was made once and never replaced, as the name written beside it passed
// the file system's 255 bytes.
TEST_F(BatchE2E, APdfOfALongNameIsReplaced)
{
    const QString name = QString(124, QChar(0x0416));
    ASSERT_TRUE(QFile::copy(drawings + "/АБВГ.741124.002 Основание.SLDDRW", drawings + u'/' + name + ".SLDDRW"));
    OpenInCad(name + ".SLDDRW");
    const QString pdf = duplicates + u'/' + name + ".pdf";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) {
            ASSERT_TRUE(WriteFileBytes(pdf, "the old PDF"));
        }
        ASSERT_EQ(ExitCode({"-pdf"}), 0) << Messages().toStdString();
        EXPECT_TRUE(ReadFileBytes(pdf).startsWith("%PDF-"));
    }
    EXPECT_EQ(QDir(duplicates).entryList(QDir::Files | QDir::Hidden), QStringList{name + ".pdf"});
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

// The instance file read-only (for its owner: so for an administrator too):
// the table inserted by -bom cannot reach the CAD application. The run said
// nothing and ended with 0; it tells the file and the cause and ends with 1.
TEST_F(BatchE2E, BomThatCannotBeHandedToTheCadSaysWhy)
{
    OpenInCad("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
    InstallBomTemplate();
    const QString instance = root + "/cad/instance.json";
    const QByteArray before = ReadFileBytes(instance);
    ASSERT_EQ(::chmod(QFile::encodeName(instance).constData(), 0444), 0);
    const int code = ExitCode({"-bom"});
    ASSERT_EQ(::chmod(QFile::encodeName(instance).constData(), 0644), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadFileBytes(instance), before);
    EXPECT_TRUE(Messages().contains("Изменения документов не переданы в SOLIDWORKS: не записан файл\r\n" + instance
                                    + "\r\nфайл только для чтения"))
        << Messages().toStdString();
}

// A drawing whose values are past their bounds or of the wrong type, the
// active document of the running instance, changed there and not saved:
// -pdf and -dxf end with 1, naming the drawing and the reason (a column
// count of -1 ended them and every other run with SIGSEGV, 100,000,000 took
// 7 GB; a sheet 1e6 m wide printed a US Letter page and "abc" an A4 one,
// ending with 0); opening such a file is refused with the reason. An
// assembly whose components are no list makes -bom end with 1, naming it
// (it inserted a table of the head alone and ended with 0). Each program
// run has 1 GB of address space.
TEST_F(BatchE2E, DrawingValuesPastTheirBoundsEndEveryRoadWithTheReason)
{
    const QString name = "АБВГ.741124.002 Основание.SLDDRW";
    const QString drawing = drawings + u'/' + name;
    OpenInCad(name);
    const QJsonObject good = QJsonDocument::fromJson(ReadFileBytes(drawing)).object();
    const QString instance = root + "/cad/instance.json";
    const auto withSheet = [&](const char* key, const QJsonValue& value) {
        QJsonObject document = good;
        QJsonArray sheets = document.value("sheets").toArray();
        QJsonObject sheet = sheets.at(0).toObject();
        sheet.insert(QLatin1String(key), value);
        sheets.replace(0, sheet);
        document.insert("sheets", sheets);
        return document;
    };
    const auto table = [](double columns) {
        return QJsonArray{QJsonObject{{"name", "Т1"}, {"columns", columns}, {"rows", QJsonArray{QJsonArray{"а"}}}}};
    };
    const QString columns =
        QStringLiteral("файл поврежден (число столбцов таблицы \"Т1\" листа \"Лист1\": %1, а не целое от 0 до 1000)");
    const QString size = QStringLiteral("размер листа \"Лист1\" не от 1 до 5080 мм: такой лист не печатается");
    const struct {
        QJsonObject document;
        QString reason;
    } cases[] = {
        {withSheet("tables", table(-1)), columns.arg(-1)},
        {withSheet("tables", table(-2147483648.0)), columns.arg(QStringLiteral("-2147483648"))},
        {withSheet("tables", table(2147483647)), columns.arg(2147483647)},
        {withSheet("tables", table(100000000)), columns.arg(100000000)},
        {withSheet("width", 1e6), size},
        {withSheet("width", 1e308), size},
        {withSheet("width", "abc"),
         QStringLiteral("файл поврежден (ширина листа \"Лист1\": текст \"abc\", а не число)")},
        {withSheet("width", QJsonValue::Null),
         QStringLiteral("файл поврежден (ширина листа \"Лист1\": пустое значение, а не число)")},
    };
    const auto run = [&](const QStringList& args) {
        QFile::remove(root + "/messages.log");
        QProcess program;
        EXPECT_TRUE(RunUnderCap(program, rlim_t(1) << 30, args));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return program.exitCode();
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const QByteArray bytes = QJsonDocument(c.document).toJson(QJsonDocument::Compact);
        const QString file = drawings + QStringLiteral("/АБВГ.000000.%1 Отказ.SLDDRW").arg(++n, 3, 10, QChar(u'0'));
        ASSERT_TRUE(WriteFileBytes(file, bytes));
        ExpectOpenRefused(file, c.reason);

        cadhost::InstanceState state;
        ASSERT_TRUE(cadhost::ReadInstanceFile(instance, state, nullptr));
        ASSERT_EQ(state.documents.size(), 1);
        state.documents[0].modified = true;
        state.documents[0].document = c.document;
        ASSERT_TRUE(cadhost::WriteInstanceFile(instance, cadhost::InstanceToJson(state), nullptr));
        for (const char* line : {"-pdf", "-dxf"}) {
            EXPECT_EQ(run({QString::fromLatin1(line)}), 1) << line;
            EXPECT_TRUE(Messages().contains(QStringLiteral("Должен быть активным чертеж\r\n\r\nАктивный документ не "
                                                           "прочитан: ")
                                            + drawing + QStringLiteral(" — ") + c.reason))
                << line << Messages().toStdString();
        }
    }
    EXPECT_TRUE(QDir(duplicates).isEmpty());

    InstallBomTemplate();
    const QString assembly = drawings + "/АБВГ.301318.001 Кронштейн поворотный.SLDASM";
    QJsonObject components = QJsonDocument::fromJson(ReadFileBytes(assembly)).object();
    ASSERT_EQ(Host({"cad", "open", drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"}), 0);
    for (const auto& [value, shown] :
         {std::pair{QJsonValue("x"), "текст \"x\""}, std::pair{QJsonValue(QJsonValue::Null), "пустое значение"},
          std::pair{QJsonValue(QJsonObject()), "объект"}}) {
        SCOPED_TRACE(shown);
        components.insert("components", value);
        ASSERT_TRUE(WriteFileBytes(assembly, QJsonDocument(components).toJson()));
        EXPECT_EQ(run({"-bom"}), 1);
        EXPECT_TRUE(Messages().contains(
            QStringLiteral("Не удалось вставить таблицу спецификации\r\n\r\nМодель вида не прочитана: ") + assembly
            + QStringLiteral(" — файл поврежден (компоненты сборки: %1, а не список)").arg(QString::fromUtf8(shown))))
            << Messages().toStdString();
    }
}

// A virtual component of the demo's assembly with a value of the wrong type
// ends every road with the reason, naming the component and the value, and
// nothing is saved without it: the component was passed over, so that
// `cad open` and `cad save` wrote the assembly without it, `-bom` listed no
// tape and `-step` exported none, each ending with 0. A damaged BOM table
// template ends `-bom` naming the template and the cause: columns of the
// wrong type made a table of no columns, a title of the wrong type an empty
// header, and other damage was told without its cause.
TEST_F(BatchE2E, AWrongValueInAVirtualComponentOrInTheTemplateEndsEveryRoadNamingIt)
{
    const QString bomTemplate = InstallBomTemplate();
    const QString assembly = drawings + "/АБВГ.301318.001 Кронштейн поворотный.SLDASM";
    const QString drawing = drawings + "/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW";
    const QByteArray good = ReadFileBytes(assembly);
    QJsonObject document = QJsonDocument::fromJson(good).object();
    QJsonArray components = document.value("components").toArray();
    qsizetype tape = 0;
    while (tape < components.size() && !components.at(tape).toObject().contains("virtual"))
        ++tape;
    ASSERT_LT(tape, components.size());
    QJsonObject component = components.at(tape).toObject();
    QJsonObject part = component.value("virtual").toObject();
    QJsonArray configurations = part.value("configurations").toArray();
    QJsonObject configuration = configurations.at(0).toObject();
    configuration.insert("volume", "x");
    configurations.replace(0, configuration);
    part.insert("configurations", configurations);
    component.insert("virtual", part);
    components.replace(tape, component);
    document.insert("components", components);
    const QByteArray damaged = QJsonDocument(document).toJson();
    ASSERT_TRUE(WriteFileBytes(assembly, damaged));
    const QString reason = QStringLiteral("виртуальный компонент \"Лента ПВХ^АБВГ.301318.001 Кронштейн поворотный-1\": "
                                          "файл поврежден (объем конфигурации \"По умолчанию\": текст \"x\", а не "
                                          "число)");

    ASSERT_EQ(Host({"cad", "start"}), 0);
    ExpectOpenRefused(assembly, reason);
    EXPECT_EQ(Host({"cad", "save", assembly}), 1);
    ASSERT_EQ(Host({"cad", "open", drawing}), 0);
    const qsizetype tables = TablesOf(drawing);
    const auto run = [&](const char* line) {
        QFile::remove(root + "/messages.log");
        return ExitCode({QString::fromLatin1(line)});
    };
    EXPECT_EQ(run("-bom"), 1);
    EXPECT_TRUE(Messages().contains(QStringLiteral("Не удалось вставить таблицу спецификации\r\n\r\nМодель вида не "
                                                   "прочитана: ")
                                    + assembly + QStringLiteral(" — ") + reason))
        << Messages().toStdString();
    EXPECT_EQ(run("-step"), 1);
    EXPECT_TRUE(Messages().contains(QStringLiteral("Не удалось открыть модель чертежа\r\n") + assembly
                                    + QStringLiteral("\r\n\r\n") + reason))
        << Messages().toStdString();
    EXPECT_EQ(ReadFileBytes(assembly), damaged);
    EXPECT_EQ(TablesOf(drawing), tables);
    EXPECT_TRUE(QDir(drawings).entryList({QStringLiteral("*.STEP")}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(drawings + "/STEP"));

    ASSERT_TRUE(WriteFileBytes(assembly, good));
    const QByteArray templateBytes = ReadFileBytes(bomTemplate);
    const struct {
        QByteArray bytes;
        const char* why;
    } templates[] = {
        {QByteArray(templateBytes).replace(R"("columns": [)", R"("columns": "x", "none": [)"),
         "файл поврежден (столбцы шаблона: текст \"x\", а не список)"},
        {QByteArray(templateBytes).replace(R"("title": "Поз.")", R"("title": 5)"),
         "файл поврежден (заголовок столбца 1 шаблона: 5, а не текст)"},
        {QByteArray(templateBytes).replace("tovrin-cad-bom-template", "tovrin-cad-document"),
         "не шаблон таблицы спецификации"},
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.why);
        ASSERT_NE(t.bytes, templateBytes);
        ASSERT_TRUE(WriteFileBytes(bomTemplate, t.bytes));
        EXPECT_EQ(run("-bom"), 1);
        EXPECT_TRUE(Messages().contains(QStringLiteral("Не удалось вставить таблицу спецификации\r\n\r\nШаблон "
                                                       "таблицы спецификации не прочитан: ")
                                        + bomTemplate + QStringLiteral(" — ") + QString::fromUtf8(t.why)))
            << Messages().toStdString();
        EXPECT_EQ(TablesOf(drawing), tables);
    }
}

// A start while the first program has not ended (a batch run without a
// window, held at its message) is told why it ends; once the first has
// ended, a start runs.
TEST_F(StartupE2E, AStartWhileTheFirstHasNotEndedIsToldWhyAndAStartAfterItRuns)
{
    // Without a CAD instance the batch run tells so; its message log is a
    // pipe, so the run waits at that message until the test reads it.
    const QString pipe = root + "/first-messages";
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString log = env.value("TOVRIN_MESSAGE_LOG");
    env.insert("TOVRIN_MESSAGE_LOG", pipe);
    QProcess* first = Start({"-pdf"});
    env.insert("TOVRIN_MESSAGE_LOG", log);
    ASSERT_TRUE(WaitForStart(first)) << Messages().toStdString();
    ASSERT_TRUE(RunToEnd({"-ti"}));
    EXPECT_TRUE(Messages().contains("Программа уже стартовала или не закончила работу")) << Messages().toStdString();

    QFile held(pipe);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(held.readAll()).contains("Не удалось подключиться к SOLIDWORKS"));
    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->exitCode(), 1);
    StartCad();
    QProcess* third = Start({});
    ASSERT_TRUE(third->waitForStarted(30000));
    for (int i = 0; i < 300 && Log().count(QStringLiteral("открыто")) < 2; ++i)
        if (third->waitForFinished(100))
            break;
    EXPECT_EQ(Log().count(QStringLiteral("открыто")), 2) << Log().toStdString() << Messages().toStdString();
    EXPECT_EQ(third->state(), QProcess::Running);
}

// What may lie at the program's own lock in the user's runtime folder: a
// link (to a file of the user's or to nothing), a folder or a pipe stops
// every start at once, a batch run's with 1 and a window's alike, naming
// what lies there and what to do, and is left as it was; a second name of
// a file of the user's is a regular file and is taken, its bytes kept.
// (Before, a pipe hung every start and a folder or a link to nothing
// refused every window start for good as if the program ran.)
TEST_F(StartupE2E, WhatIsNoRegularFileAtTheProgramsLockStopsEveryStartAtOnceSayingWhatToDo)
{
    const QString lock = root + "/home/runtime/tovrin.lock";
    const LockFileNeighbours neighbours(lock, root);
    for (const NotALockFile& c : kNotALockFile) {
        SCOPED_TRACE(c.what);
        const bool bRegular = QByteArrayView(c.why) == "у файла есть другие имена (жесткие ссылки)";
        ASSERT_TRUE(neighbours.Lay(c));
        // Without a CAD application a batch run ends with 1, a window's with 0.
        for (const auto& [args, nCode] : {std::pair{QStringList{"-pdf"}, 1}, std::pair{QStringList{"-ti"}, 0}}) {
            SCOPED_TRACE(args.first().toStdString());
            QFile::remove(root + "/messages.log");
            QFile::remove(root + "/bin/tovrin.log");
            EXPECT_EQ(ExitCode(args, 20000), nCode);
            const QString sTold = QStringLiteral("Файл блокировки программы «%1»: %2.\nПрограмма не запущена: уберите "
                                                 "«%1» (программа сама создаст на этом месте свой файл) и запустите "
                                                 "её снова.")
                                      .arg(lock, QString::fromUtf8(c.why));
            EXPECT_EQ(Messages().contains(sTold), !bRegular) << Messages().toStdString();
            // Past the lock the start goes on to the CAD application.
            EXPECT_EQ(Log().contains(QStringLiteral("открыто")), bRegular) << Log().toStdString();
            EXPECT_TRUE(neighbours.LeftAsTheyWere());
        }
        neighbours.Clear();
    }
    ASSERT_TRUE(RunToEnd({"-ti"}));
    EXPECT_TRUE(Messages().contains("Не удалось подключиться к SOLIDWORKS")) << Messages().toStdString();
}

// The demo's database damaged on disk, as a disk or a copy cut short leaves
// it; each message the program gives is one box.
class DamagedDatabaseE2E : public StartupE2E {
protected:
    // Overwrites bytes of the database file from an offset.
    void Damage(qint64 offset, qint64 size)
    {
        QFile file(root + "/DATA/BAZA.db");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        ASSERT_EQ(file.write(QByteArray(size, '\xA5')), size);
    }
    // The messages given, each as its caption line and its text.
    QStringList Boxes() const { return Messages().split(QStringLiteral("--- "), Qt::SkipEmptyParts); }
    static inline const QStringList kWindowSwitches{"-ti", "-tt", "-sp", "-pj"};
};

// Pages 9 to 13 damaged: the start of each window reads several tables on
// several openings of the file; the damage is one box, and no box twice.
TEST_F(DamagedDatabaseE2E, ADamagedPageIsOneBoxAWindowStart)
{
    Damage(32768, 20000);
    StartCad();
    for (const QString& sw : kWindowSwitches) {
        SCOPED_TRACE(sw.toStdString());
        QFile::remove(root + "/messages.log");
        QProcess* program = Start({sw});
        ASSERT_TRUE(WaitForStart(program)) << Messages().toStdString();
        // Shown, the window keeps the program running.
        EXPECT_FALSE(program->waitForFinished(3000));
        const QStringList boxes = Boxes();
        EXPECT_EQ(boxes.filter(QStringLiteral("Файл базы данных поврежден: ")).size(), 1) << Messages().toStdString();
        EXPECT_EQ(QSet<QString>(boxes.cbegin(), boxes.cend()).size(), boxes.size()) << Messages().toStdString();
        program->kill();
        program->waitForFinished(5000);
        QFile::remove(root + "/bin/tovrin.log");
    }
}

// The header or the schema page damaged: the file does not open. Each
// window start tells it once, then that the start cannot go on, and ends.
TEST_F(DamagedDatabaseE2E, AFileThatDoesNotOpenIsOneBoxBeforeTheStartEnds)
{
    const QString sNoConnection = QStringLiteral("Не удалось поключиться к базе данных");
    for (const auto& [offset, size] : {std::pair<qint64, qint64>{0, 100}, {100, 3996}}) {
        SCOPED_TRACE(offset);
        ASSERT_TRUE(QFile::remove(root + "/DATA/BAZA.db"));
        ASSERT_TRUE(RunSqlFile(root + "/DATA/BAZA.db", SourcePath(QStringLiteral("data/schema.sql"))));
        ASSERT_TRUE(RunSqlFile(root + "/DATA/BAZA.db", kDemo + "/seed.sql"));
        Damage(offset, size);
        for (const QString& sw : kWindowSwitches) {
            SCOPED_TRACE(sw.toStdString());
            QFile::remove(root + "/messages.log");
            ASSERT_TRUE(RunToEnd({sw}));
            const QStringList boxes = Boxes();
            ASSERT_EQ(boxes.size(), 2) << Messages().toStdString();
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("ADODB_ConnectedODBC: файл "))
                        && boxes[0].contains(u"поврежден"))
                << boxes[0].toStdString();
            EXPECT_TRUE(boxes[1].contains(sNoConnection)) << boxes[1].toStdString();
        }
    }
}
