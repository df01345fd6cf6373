#include <QApplication>

#include "app/widgets/FormRegistry.h"
#include "app/widgets/MessageDialog.h"
#include "app/widgets/QtTranslations.h"
#include "ui/ProgramIcon.h"
#include "ui/StartTovrin.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Without Qt's translation file the program starts with its English texts.
    Commun::InstallQtTranslations();
    Commun::InstallMessageDialog();
    QApplication::setWindowIcon(ProgramIcon());
    // The watchdog ends the program, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    const int status = StartTovrin::Main();
    if (Forms::Loaded().isEmpty())
        return status;
    const int code = app.exec();
    // Windows closed on the way out are deleted before the application goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code != 0 ? code : status;
}
