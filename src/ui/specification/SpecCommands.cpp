#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/PathHelpers.h"
#include "app/ProgramStart.h"
#include "app/Status.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/UserManual.h"
#include "ui/launcher/frmAbout.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/Toolbar.h"

namespace {

// Ends a local event loop when the watched window hides or goes.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* window, QEventLoop* loop) : QObject(window), m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

// Shows a main window modally: returns once it is hidden or closed.
void ShowModal(QWidget* window)
{
    QEventLoop loop;
    QPointer<QWidget> watched(window);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    auto* watch = new HideWatch(window, &loop);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    loop.exec();
    if (watched) {
        delete watch;
        watched->setWindowModality(Qt::NonModal);
    }
}

} // namespace

void frmSpec::ConnectCommands()
{
    Events::Connect(tbOccu, &Toolbar::ButtonClick, this, &frmSpec::tbOccu_ButtonClick);
    Events::Connect(tbOccu, &Toolbar::ButtonMenuClick, this,
                    [this](const QString&, const QString& sItem) { tbOccu_ButtonMenuClick(sItem); });
    Events::Connect(mnuTitle, &QAction::triggered, this, &frmSpec::mnuTitle_Click);
    Events::Connect(mnuSectDoku, &QAction::triggered, this, &frmSpec::mnuSectDoku_Click);
    Events::Connect(mnuSectKomt, &QAction::triggered, this, &frmSpec::mnuSectKomt_Click);
    Events::Connect(mnuSectNote, &QAction::triggered, this, &frmSpec::mnuSectNote_Click);
    Events::Connect(cmdDoku, &QPushButton::clicked, this, &frmSpec::cmdDoku_Click);
    Events::Connect(cmdKomt, &QPushButton::clicked, this, &frmSpec::cmdKomt_Click);
    Events::Connect(cmdNote, &QPushButton::clicked, this, &frmSpec::cmdNote_Click);
    Events::Connect(mnuEco, &QAction::triggered, this, &frmSpec::mnuEco_Click);
    Events::Connect(mnuReg, &QAction::triggered, this, &frmSpec::mnuReg_Click);
    // No window of the program adds item numbers to a drawing by hand.
    cmdAddItem->setEnabled(false);
}

void frmSpec::tbOccu_ButtonClick(const QString& sKey)
{
    // Check buttons have pressed or released themselves; the item follows,
    // as its command sets the button again.
    if (sKey == QLatin1String("load"))
        mnuFileLoad_Click();
    else if (sKey == QLatin1String("refresh"))
        LoadData(false);
    else if (sKey == QLatin1String("execute"))
        mnuFileExec_Click();
    else if (sKey == QLatin1String("sect"))
        mnuSectDoku_Click();
    else if (sKey == QLatin1String("title"))
        mnuTitle_Click();
    else if (sKey == QLatin1String("dataedit"))
        mnuViewEditData_Click();
    else if (sKey == QLatin1String("wtop"))
        mnuViewWtop_Click();
    else if (sKey == QLatin1String("autosort"))
        AutoSortChange(true);
    else if (sKey == QLatin1String("sett"))
        mnuSettOpt_Click();
    else if (sKey == QLatin1String("about"))
        mnuHelpAbout_Click();
}

void frmSpec::tbOccu_ButtonMenuClick(const QString& sKey)
{
    if (sKey == QLatin1String("doku"))
        mnuSectDoku_Click();
    else if (sKey == QLatin1String("komt"))
        mnuSectKomt_Click();
    else if (sKey == QLatin1String("note"))
        mnuSectNote_Click();
    else if (sKey == QLatin1String("lists"))
        mnuViewEditData_Click();
    else if (sKey == QLatin1String("names"))
        mnuViewEditNames_Click();
}

void frmSpec::mnuTitle_Click()
{
    if (mbDataEdit || lvOccu->ItemCount() == 0)
        return;
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    // This window stays visible, so the title-block window opens on the
    // specification's own title block.
    ShowOtherWindow([this] {
        QWidget* title = Commun::LoadForm(QStringLiteral("frmTitle1"));
        if (!title)
            return;
        title->setProperty("PROJ", pj());
        title->setProperty("dirProj", dirPj());
        ShowModal(title);
    });
}

void frmSpec::SectShow(const QString& sSect)
{
    if (mbDataEdit || lvOccu->ItemCount() == 0)
        return;
    // The sections window keeps itself on top: this one comes back on top
    // as soon as it shows.
    ShowOtherWindow([&sSect] {
        sSectToShow = sSect;
        // An open one is only brought forward.
        if (QWidget* sect = Commun::LoadForm(QStringLiteral("frmSect"))) {
            sect->show();
            sect->raise();
            sect->activateWindow();
        }
    });
}

void frmSpec::mnuSectDoku_Click()
{
    SectShow(QStringLiteral("Документация"));
}

void frmSpec::mnuSectKomt_Click()
{
    SectShow(QStringLiteral("Комплекты"));
}

void frmSpec::mnuSectNote_Click()
{
    SectShow(QStringLiteral("Примечание"));
}

void frmSpec::cmdDoku_Click()
{
    mnuSectDoku_Click();
}

void frmSpec::cmdKomt_Click()
{
    mnuSectKomt_Click();
}

void frmSpec::cmdNote_Click()
{
    mnuSectNote_Click();
}

void frmSpec::mnuHelpAbout_Click()
{
    ShowOtherWindow([this] {
        frmAbout about(this);
        about.exec();
    });
}

void frmSpec::SiblingStart(const QString& sFile, const QString& sMissing)
{
    // Looked for again on every click: the file may have gone since the load.
    if (!Commun::StartProgram(Commun::PathJoin(sAppPath, sFile)))
        MsgBox(sMissing, vbInformation, Commun::ProgramTitleVersion());
}

void frmSpec::mnuEco_Click()
{
    SiblingStart(QStringLiteral("eco.exe"), QStringLiteral("Генератор извещений не доступен"));
}

void frmSpec::mnuReg_Click()
{
    SiblingStart(QStringLiteral("Registrar.exe"), QStringLiteral("Регистратор не доступен"));
}
