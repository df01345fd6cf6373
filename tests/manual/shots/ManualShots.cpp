// The manual's screenshots: started in the demo's program folder in place of
// the program (scripts/manual-screenshots.sh), it starts as the program does,
// then loads every window of the registry the manual shows in turn at its
// default size, saves its grab as <TOVRIN_GRAB>/<window name>.png and closes
// it again. The specification and its sections are shown with the demo
// assembly loaded, the title block read from the demo drawing.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include "app/DesktopOpener.h"
#include "app/widgets/FormRegistry.h"
#include "manual/ManualWindows.h"
#include "ui/ProgramIcon.h"
#include "ui/StartTovrin.h"

namespace {

// False when the window did not come on the screen.
bool Settle(QWidget* w)
{
    w->show();
    const bool bExposed = QTest::qWaitForWindowExposed(w);
    QTest::qWait(200);
    return bExposed;
}

// The specification window with the active assembly loaded by the load
// window's «Загрузить».
QWidget* LoadedSpecification()
{
    QWidget* spec = Forms::Load(QStringLiteral("frmSpec"));
    QWidget* load = Forms::Find(QStringLiteral("frmLoad"));
    if (!spec || !load)
        return spec;
    if (!Settle(load))
        return spec;
    if (auto* cmdLoad = load->findChild<QPushButton*>(QStringLiteral("cmdLoad")); cmdLoad && cmdLoad->isEnabled())
        cmdLoad->click();
    return spec;
}

// The window as the manual shows it.
QWidget* Prepared(const QString& name)
{
    // The title block of the active drawing, read by «Файл → Загрузить».
    if (name == QStringLiteral("frmTitle1")) {
        QWidget* title = Forms::Load(name);
        auto* load = title ? title->findChild<QAction*>(QStringLiteral("mnuFileLoad")) : nullptr;
        if (load && Settle(title))
            load->trigger();
        return title;
    }
    if (name == QStringLiteral("frmSpec"))
        return LoadedSpecification();
    if (name == QStringLiteral("frmSect")) {
        QWidget* spec = LoadedSpecification();
        if (auto* doku = spec ? spec->findChild<QAction*>(QStringLiteral("mnuSectDoku")) : nullptr)
            doku->trigger();
        if (QWidget* sect = Forms::Find(name))
            return sect;
    }
    return Forms::Load(name);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    const QDir folder(qEnvironmentVariable("TOVRIN_GRAB"));
    if (folder.path() == QStringLiteral(".") || !folder.exists()) {
        std::fprintf(stderr, "TOVRIN_GRAB must name an existing folder\n");
        return 2;
    }
    // Nothing is handed to the desktop's programs meanwhile.
    Commun::SetDesktopOpener([](const QString&) { return true; });
    StartTovrin::Main();
    if (Forms::Loaded().isEmpty()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    int nFailed = 0;
    for (const QString& name : Forms::Names()) {
        if (ManualCaption(name).isEmpty())
            continue;
        QWidget* w = Prepared(name);
        if (!w) {
            std::fprintf(stderr, "%s: not loaded\n", qPrintable(name));
            ++nFailed;
            continue;
        }
        if (!Settle(w) || !w->grab().save(folder.filePath(name + QStringLiteral(".png"))))
            ++nFailed;
        std::printf("%s\t%dx%d\t%s\n", qPrintable(name), w->width(), w->height(), qPrintable(w->windowTitle()));
        // The windows it opened go with it; the launcher stays.
        for (QWidget* other : Forms::Loaded())
            if (other->objectName() != QStringLiteral("frmSelect"))
                Forms::Unload(other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return nFailed == 0 ? 0 : 1;
}
