#include <QApplication>
#include <QStringList>

#include "app/StartTovrinSwitches.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/MessageDialog.h"
#include "app/widgets/QtTranslations.h"
#include "app/widgets/WindowlessPlatform.h"
#include "ui/ProgramIcon.h"
#include "ui/StartTovrin.h"

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Commun::PlatformWithoutDisplay(
        StartTovrin::IsBatchSwitch(StartTovrin::FirstSwitch(StartTovrin::CommandLineOf(arguments))));
    QApplication app(argc, argv);
    // Without Qt's translation file the program starts with its English texts.
    Commun::InstallQtTranslations();
    // Where no window is seen, messages go to the error output with the
    // answer they take, so that a run never waits for a click.
    if (Commun::WindowsReachScreen())
        Commun::InstallMessageDialog();
    QApplication::setWindowIcon(ProgramIcon());
    // The watchdog ends the program, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    const int status = StartTovrin::Main();
    if (Forms::Loaded().isEmpty())
        return status;
    const int code = app.exec();
    StartTovrin::WriteBackChanges();
    // Windows closed on the way out are deleted before the application goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code != 0 ? code : status;
}
