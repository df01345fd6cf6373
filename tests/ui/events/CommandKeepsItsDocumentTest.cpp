#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <utility>

#include "FileStamps.h"
#include "app/SettingsLoader.h"
#include "database/BusyWait.h"
#include "platform/cadhost/CustomProperty.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/Sheet.h"
#include "ui/events/CadEventSinks.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmSelect.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/frmTitle1.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/TabStrip.h"

namespace {

const QString kCommandsAssemblyDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
const QString kCommandsBaseDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");
const QString kCommandsAxleDrawing = QStringLiteral("АБВГ.715432.003 Ось.SLDDRW");

// The demo documents open, the settings as the program loads them, the
// application's events followed as the program follows them; another
// process makes «Ось» active, or closes the command's drawing, while a
// command waits.
class CommandKeepsItsDocument : public TitleLauncherDemoTest {
protected:
    void SetUp() override
    {
        TitleLauncherDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenFollowingEvents({QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"), kCommandsBaseDrawing,
                             QStringLiteral("АБВГ.715432.003 Ось.SLDPRT"), kCommandsAxleDrawing,
                             QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM"), kCommandsAssemblyDrawing});
        swApp = tovrin.m_swApp;
        BusyWait::SetPause([](int) {});
    }
    void TearDown() override
    {
        BusyWait::SetPause(nullptr);
        if (other) {
            sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        TitleLauncherDemoTest::TearDown();
    }
    std::shared_ptr<cadhost::DrawingDoc> Drawing(const QString& file) const
    {
        return std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(PathOf(file)));
    }
    // Every document file of the demo.
    QStringList Files() const
    {
        QStringList files;
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.SLD*")}, QDir::Files))
            files << PathOf(name);
        return files;
    }
    // Another program writes into the database and holds it.
    void DatabaseHeld()
    {
        ASSERT_EQ(sqlite3_open_v2(DbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO FIRMS (FIRM) VALUES ('ООО Другой');", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    void DatabaseLetGo()
    {
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }

    sqlite3* other = nullptr;
};

QString SheetScales(const std::shared_ptr<cadhost::DrawingDoc>& doc)
{
    QStringList scales;
    for (const QString& name : doc->GetSheetNames())
        scales << QStringLiteral("%1:%2")
                      .arg(doc->GetSheet(name)->ScaleNumerator())
                      .arg(doc->GetSheet(name)->ScaleDenominator());
    return scales.join(u' ');
}

} // namespace

// Each command pauses between its reading and its writing: a question or
// a pass of the event loop (a message that only tells waits for the
// command's end). Meanwhile «Ось» is made active in the
// CAD application, or the command's drawing is closed. The command changes,
// exports and saves its own drawing, or nothing when that was closed and
// says so; no other file changes; the window shows «Ось» once the command
// has ended.
TEST_F(CommandKeepsItsDocument, ADrawingMadeActiveOrClosedWhileACommandWaitsTakesNothing)
{
    struct Case {
        const char* name;
        const QString& start; // the drawing active when the command starts
        // The message at which the user acts; empty: the command's first
        // pass of the event loop.
        QString pause;
        bool bClose; // the start drawing closed instead of «Ось» made active
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> command;
        QStringList saved;   // the files the command writes
        QStringList prompts; // every message but the held database's, first line
        // What the window shows of the active drawing, and what it shows
        // of «Ось»; none for a window that does not follow the CAD.
        std::function<QString(QWidget*)> shown;
        QString shownAxle;
        std::function<void()> check;
    };
    const QString kDelete = QStringLiteral("Вы действительно хотите удалить выбранный лист?");
    // How often the held database is told is no matter here.
    const QString kBusy = QStringLiteral("база данных занята другой программой");
    const auto frame = [&] { return FromLauncher(&frmSelect::mnuFrame, "frmFrame"); };
    const auto frameDelete = [&](QWidget* w) {
        sink.answers = {vbYes};
        QTest::mouseClick(qobject_cast<frmFrame*>(w)->cmdDel, Qt::LeftButton);
    };
    const auto frameShown = [](QWidget* w) {
        auto* f = qobject_cast<frmFrame*>(w);
        return f->sFormatSize + f->sFormatOrient + f->sFormatTitle;
    };
    const auto title = [&]() -> QWidget* {
        frmTitle1* t = TitleFromLauncher({});
        if (!t)
            return nullptr;
        if (!t->chkSaveFile->isChecked())
            t->chkSaveFile->click();
        InspectorTyped(t, QStringLiteral("Петрова"));
        return t;
    };
    const auto titleEnter = [&](QWidget* w) {
        DatabaseHeld();
        QTest::mouseClick(qobject_cast<frmTitle1*>(w)->cmdInput, Qt::LeftButton);
        DatabaseLetGo();
    };
    // A drawing without a designation: its TT go into no database row.
    const auto ttWithoutDesignation = [&]() -> QWidget* {
        Drawing(kCommandsBaseDrawing)
            ->GetCustomPropertyManager(QString())
            ->Set(QStringLiteral("Обозначение"), QString());
        auto* tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
        tt->show();
        return QTest::qWaitForWindowExposed(tt) ? tt : nullptr;
    };
    const auto titleShown = [](QWidget* w) { return w->windowTitle().section(u'[', 1).section(u']', 0, 0); };
    const auto inspector = [&](const QString& file) {
        return Property(tovrin.m_swApp->GetOpenDocumentByName(PathOf(file)), QStringLiteral("Н. контр."));
    };
    const Case cases[] = {
        {"frame «Удалить», «Ось» made active at the question",
         kCommandsAssemblyDrawing,
         kDelete,
         false,
         frame,
         frameDelete,
         {PathOf(kCommandsAssemblyDrawing)},
         {kDelete},
         frameShown,
         QStringLiteral("A3h1"),
         [&] {
             EXPECT_EQ(sink.messages.first().prompt,
                       kDelete + QStringLiteral("\r\n\r\nЛист «Лист1» чертежа «") + kCommandsAssemblyDrawing + u'»');
             EXPECT_EQ(Drawing(kCommandsAssemblyDrawing)->GetSheetNames(), QStringList{"Лист2"});
             EXPECT_EQ(Drawing(kCommandsAxleDrawing)->GetSheetNames(), (QStringList{"Лист1", "Лист2"}));
         }},
        {"frame «Удалить», its drawing closed at the question",
         kCommandsAssemblyDrawing,
         kDelete,
         true,
         frame,
         frameDelete,
         {},
         {kDelete, QStringLiteral("Документ «") + kCommandsAssemblyDrawing + QStringLiteral("» закрыт.")},
         frameShown,
         QStringLiteral("A3h1"),
         [&] { EXPECT_EQ(sink.messages.last().prompt.section(u'\n', 1), QStringLiteral("Лист не удален.")); }},
        {"TT «Ввод + PDF», «Ось» made active as the command lets events run",
         kCommandsBaseDrawing,
         {},
         false,
         ttWithoutDesignation,
         [&](QWidget* w) { QTest::mouseClick(qobject_cast<frmTT*>(w)->cmdInsertAndPDF, Qt::LeftButton); },
         {PathOf(kCommandsBaseDrawing)},
         {QStringLiteral("Обозначение не задано")},
         nullptr,
         {},
         [&] {
             QStringList pdfs;
             for (const QString& pdf : PdfFilesUnder(dir.path()))
                 pdfs << QFileInfo(pdf).completeBaseName();
             EXPECT_EQ(pdfs, QStringList{"АБВГ.741124.002 Основание"});
         }},
        {"TT «Ввод + PDF», its drawing closed as the command lets events run",
         kCommandsBaseDrawing,
         {},
         true,
         ttWithoutDesignation,
         [&](QWidget* w) { QTest::mouseClick(qobject_cast<frmTT*>(w)->cmdInsertAndPDF, Qt::LeftButton); },
         {},
         {QStringLiteral("Документ «") + kCommandsBaseDrawing + QStringLiteral("» закрыт.")},
         nullptr,
         {},
         [&] {
             // All it left undone is told: the TT, the PDF and the save.
             EXPECT_EQ(sink.messages.last().prompt.section(u'\n', 1),
                       QStringLiteral("ТТ не введены. PDF не создан. Чертеж не сохранен."));
             EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
         }},
        {"title block «Ввод», «Ось» made active as the command lets events run",
         kCommandsBaseDrawing,
         {},
         false,
         title,
         titleEnter,
         {PathOf(kCommandsBaseDrawing)},
         {},
         titleShown,
         kCommandsAxleDrawing,
         [&] {
             EXPECT_EQ(inspector(kCommandsBaseDrawing), "Петрова");
             EXPECT_NE(inspector(kCommandsAxleDrawing), "Петрова");
         }},
        {"title block «Ввод», its drawing closed as the command lets events run",
         kCommandsBaseDrawing,
         {},
         true,
         title,
         titleEnter,
         {},
         {QStringLiteral("Документ «") + kCommandsBaseDrawing + QStringLiteral("» закрыт.")},
         nullptr,
         {},
         [&] {
             // The save asked for is told undone too.
             EXPECT_EQ(sink.messages.last().prompt.section(u'\n', 1),
                       QStringLiteral("Основная надпись не введена. Чертеж не сохранен."));
         }},
        {"scale «Применить», «Ось» made active as the command lets events run",
         kCommandsAssemblyDrawing,
         {},
         false,
         [&]() -> QWidget* {
             auto* w = qobject_cast<frmScaleSW*>(FromLauncher(&frmSelect::mnuScale, "frmScaleSW"));
             if (!w)
                 return nullptr;
             const QList<QListWidgetItem*> rows =
                 w->lstBaseScale->findItems(QStringLiteral("    1 : 5"), Qt::MatchExactly);
             if (rows.size() != 1)
                 return nullptr;
             QTest::mouseClick(w->lstBaseScale->viewport(), Qt::LeftButton, {},
                               w->lstBaseScale->visualItemRect(rows.first()).center());
             return w;
         },
         [&](QWidget* w) { QTest::mouseClick(qobject_cast<frmScaleSW*>(w)->cmdAplay, Qt::LeftButton); },
         {},
         {},
         [](QWidget* w) { return qobject_cast<frmScaleSW*>(w)->txtDrawName->text(); },
         kCommandsAxleDrawing,
         [&] {
             EXPECT_EQ(SheetScales(Drawing(kCommandsAssemblyDrawing)), QStringLiteral("1:5 1:5"));
             EXPECT_EQ(SheetScales(Drawing(kCommandsAxleDrawing)), QStringLiteral("1:1 1:1"));
         }},
        // Last: the sheet names stay changed in «Ось».
        {"tools «Стандартные имена листов», «Ось» made active as the command lets events run",
         kCommandsAssemblyDrawing,
         {},
         false,
         [&]() -> QWidget* {
             for (const QString& file : {kCommandsAssemblyDrawing, kCommandsAxleDrawing})
                 Drawing(file)->GetSheet(QStringLiteral("Лист1"))->SetName(QStringLiteral("Общий вид"));
             auto* w = qobject_cast<frmMiscSW*>(FromLauncher(&frmSelect::mnuMisc, "frmMiscSW"));
             if (!w)
                 return nullptr;
             QTest::mouseClick(w->tabMisc, Qt::LeftButton, {}, w->tabMisc->tabRect(0).center());
             return w->lblShNames->text() == QStringLiteral("Общий вид, Лист2") ? w : nullptr;
         },
         [&](QWidget* w) { QTest::mouseClick(qobject_cast<frmMiscSW*>(w)->cmdRenSheets, Qt::LeftButton); },
         {},
         {},
         [](QWidget* w) { return qobject_cast<frmMiscSW*>(w)->lblShNames->text(); },
         QStringLiteral("Общий вид, Лист2"),
         [&] {
             EXPECT_EQ(Drawing(kCommandsAssemblyDrawing)->GetSheetNames(), (QStringList{"Лист1", "Лист2"}));
             EXPECT_EQ(Drawing(kCommandsAxleDrawing)->GetSheetNames(), (QStringList{"Общий вид", "Лист2"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnloadForms();
        Forms::RegisterForms();
        ASSERT_TRUE(tovrin.m_swApp->ActivateDoc(tovrin.m_swApp->GetOpenDocumentByName(PathOf(c.start))));
        QWidget* window = c.open();
        ASSERT_TRUE(window);
        ASSERT_TRUE(FileStamps::SetBack(Files()));
        const QStringList before = FileStamps::Of(Files());
        // Once, and seen to come while the command runs.
        bool bActed = false;
        bool bActedInCommand = false;
        const auto userActs = [&] {
            if (std::exchange(bActed, true))
                return;
            bActedInCommand = tovrin.CommandRunning();
            // Closed, the drawing leaves «Ось» the active one.
            if (c.bClose)
                OutsideClose(PathOf(c.start));
            OutsideActivate(PathOf(kCommandsAxleDrawing));
            ASSERT_TRUE(tovrin.m_swApp->Sync());
            // The user comes back to the window meanwhile.
            QEvent activated(QEvent::WindowActivate);
            QCoreApplication::sendEvent(window, &activated);
        };
        sink.messages.clear();
        sink.onShow = [&](const RecordingMessageSink::Message& m) {
            if (!c.pause.isEmpty() && m.prompt.contains(c.pause))
                userActs();
        };
        if (c.pause.isEmpty())
            QTimer::singleShot(0, userActs);
        c.command(window);
        sink.onShow = nullptr;
        EXPECT_TRUE(bActedInCommand);

        QStringList prompts;
        for (const RecordingMessageSink::Message& m : sink.messages)
            if (!m.prompt.contains(kBusy))
                prompts << m.prompt.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
        EXPECT_EQ(prompts, c.prompts);
        const QStringList files = Files();
        const QStringList after = FileStamps::Of(files);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString& file = files.at(i);
            EXPECT_EQ(after.at(i) != before.at(i), c.saved.contains(file)) << file.toStdString();
        }
        c.check();
        if (c.shown) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.shown(window) == c.shownAxle; }))
                << c.shown(window).toStdString();
        }
        // Back as it was for the next command.
        if (c.bClose) {
            OutsideOpen(PathOf(c.start));
            ASSERT_TRUE(tovrin.m_swApp->Sync());
        }
        for (const QString& file : c.saved) {
            ASSERT_TRUE(tovrin.m_swApp->CloseDoc(file));
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/demo/cad/")) + QFileInfo(file).fileName(), file));
            Open(QFileInfo(file).fileName());
        }
        for (const QString& pdf : PdfFilesUnder(dir.path()))
            QFile::remove(pdf);
    }
}
