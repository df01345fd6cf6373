#include "ui/StartTovrin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <exception>
#include <memory>
#include <optional>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/ProgramLock.h"
#include "app/SettingsLoader.h"
#include "app/StartTovrinAdmins.h"
#include "app/StartTovrinSwitches.h"
#include "app/WinAPI.h"
#include "app/clsFunc.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "attributes/AttrCatalog.h"
#include "attributes/clsAttDoc.h"
#include "attributes/clsAttrECO.h"
#include "cad/ExportCommands.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "excel/clsQuorel.h"
#include "platform/cadhost/InstanceFile.h"
#include "specification/OccuArray.h"
#include "ui/FormCatalog.h"
#include "ui/TurnWait.h"
#include "ui/events/CadEventSinks.h"
#include "ui/launcher/frmEnd.h"

namespace {

// Held for the life of the process: a second start finds it taken.
std::unique_ptr<ProgramLock>& InstanceLock()
{
    static std::unique_ptr<ProgramLock> lock;
    return lock;
}

// The lock of this executable for this user, taken when no other start
// holds it.
ProgramLock::Outcome TakeInstanceLock()
{
    QString sFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (sFolder.isEmpty())
        sFolder = QDir::tempPath();
    const QString sName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    auto lock = std::make_unique<ProgramLock>(sFolder + u'/' + sName + QStringLiteral(".lock"));
    const ProgramLock::Outcome outcome = lock->Result();
    if (outcome == ProgramLock::Outcome::Refused)
        Commun::MsgWarn(lock->Refusal(), vbOKOnly);
    else if (outcome == ProgramLock::Outcome::Had)
        InstanceLock() = std::move(lock);
    return outcome;
}

// A batch switch that did not do what it asks ends the process with this.
constexpr int kBatchFailed = 1;

// The program's work between two actions of the user (a window's start, its
// reading when it is first shown, a command) opens the database many times:
// a damaged file is told once for all of it. Answering a message is no
// action of its own.
class UserActions : public QObject {
public:
    explicit UserActions(QObject* parent) : QObject(parent) { told.emplace(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && event->spontaneous())
            if (const auto* w = qobject_cast<QWidget*>(watched); w && !qobject_cast<QMessageBox*>(w->window()))
                told.emplace(); // the last one ends first, so a new one begins
        return QObject::eventFilter(watched, event);
    }

private:
    std::optional<clsHalvin::ToldOnce> told;
};

// Owned by the application: the filter goes with it rather than outlive it.
void TellDamageOncePerUserAction()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new UserActions(app));
}

void LoadWatchdog()
{
    if (auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd"))))
        QObject::connect(end, &frmEnd::ProgramEnd, QCoreApplication::instance(), &QCoreApplication::quit,
                         Qt::QueuedConnection);
}

} // namespace

namespace StartTovrin {

bool ActOnCommandLine(const StartSwitch* sw, bool& bDone)
{
    bDone = !IsBatchSwitch(sw);
    try {
        if (!sw) {
            Commun::FormSwitch(QStringLiteral("frmSelect"), nullptr);
        } else if (sw->bBomTable) {
            const clsTovrin::BomTableOfView table = oTovrin->SP_BomTableInsert(nullptr, QString(), 2, false, true);
            bDone = table.oTable != nullptr;
            if (!bDone)
                Commun::MsgWarn(table.sWhyNone, vbOKOnly);
        } else if (sw->nExport >= 0) {
            bDone = Commun::ExportCmd(sw->nExport, nullptr);
        } else if (sw->bShow) {
            Commun::FormSwitch(sw->sForm, nullptr);
        } else {
            Commun::LoadForm(sw->sForm);
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("Main: ") + Commun::ErrorReason(e), vbOKOnly);
    }
    return !IsBatchSwitch(sw);
}

bool WriteBackChanges()
{
    QString sWhy;
    if (!swApp || swApp->WriteBack(&sWhy))
        return true;
    Commun::MsgWarn(QStringLiteral("Изменения документов не переданы в SOLIDWORKS: не записан файл\r\n")
                        + QDir::toNativeSeparators(swApp->InstancePath()) + QStringLiteral("\r\n") + sWhy,
                    vbOKOnly);
    return false;
}

void TellRefusedChanges(const QString& sWhy)
{
    Commun::MsgWarn(QStringLiteral("Изменения документов не переданы в SOLIDWORKS: ") + sWhy
                        + QStringLiteral("\r\nДокумент прочитан заново: повторите команду."),
                    vbOKOnly);
}

} // namespace StartTovrin

namespace Commun {

bool PrimarySub(bool bSkipInstanceTest)
{
    // Every start takes the lock; only a window start is refused by it.
    // Something else at its name stops every start: while it lies there no
    // start can tell whether another runs.
    const ProgramLock::Outcome lock = TakeInstanceLock();
    if (lock == ProgramLock::Outcome::Refused)
        return false;
    if (lock == ProgramLock::Outcome::Held && !bSkipInstanceTest) {
        MsgWarn(QStringLiteral("Программа уже стартовала или не закончила работу"), vbOKOnly);
        return false;
    }
    sVersion = QStringLiteral("%1.%2").arg(TOVRIN_VERSION_MAJOR).arg(TOVRIN_VERSION_MINOR);
    sAppPath = QCoreApplication::applicationDirPath();
    sExeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();

    oAttDoc = nullptr;
    oHalvin = nullptr;
    oFunc = nullptr;
    oSpecification = nullptr;
    oQuorel = nullptr;
    bHostTovrin = false;
    bSWConnected = false;

    try {
        // Created once and kept for the whole process.
        oAttDoc = new clsAttDoc;
        oHalvin = new clsHalvin;
        oFunc = new clsFunc;
        oAttrECO = new clsAttrECO;
        GetSettingReg();
        oHalvin->ThisAppPath(sAppPath);
        {
            const clsHalvin::Connection conn(*oHalvin, sDBPanelText, sDBPanelTip);
            if (!conn) {
                MsgWarn(QStringLiteral("Не удалось поключиться к базе данных"), vbOKOnly);
                return false;
            }
            bool bRead = false;
            arrAdmins = oHalvin->AdminsFromDB(AdminFieldName(), bRead);
        }
        oFunc->SetHalvin(oHalvin);
        sComputerName = WinAPI::ComputerUserName(sUserName);
        AttrCatalogInit();
        bIsAdmin = IsAdmin();
        LogWrite(QStringLiteral("открыто ") + ProgramTitleVersion());
        return true;
    } catch (const std::exception& e) {
        MsgWarn(QStringLiteral("PrimarySub: ") + Commun::ErrorReason(e), vbOKOnly);
        return false;
    }
}

} // namespace Commun

namespace StartTovrin {

int Main()
{
    Forms::RegisterForms();
    oTovrin = new clsTovrin;
    OccuArrayInit();
    const QString sCommand = CommandLineOf(QCoreApplication::arguments());
    const StartSwitch* sw = FirstSwitch(sCommand);
    const int nFailed = IsBatchSwitch(sw) ? kBatchFailed : 0;
    TellDamageOncePerUserAction();
    if (!Commun::PrimarySub(IsBatchCommandLine(sCommand)))
        return nFailed;
    oQuorel = new clsQuorel;
    oQuorel->Func(oFunc);
    // A batch run holds the running CAD instance from its attaching to its
    // writing back: runs beside each other take turns, each working on what
    // the one before left, and none loses another's change. One that does
    // not get its turn does nothing. What it only tells is shown once it
    // has let the instance go (told ends after hold).
    std::optional<MessagesAfterWork> told;
    if (IsBatchSwitch(sw))
        told.emplace();
    std::optional<cadhost::InstanceLock> hold;
    if (IsBatchSwitch(sw) && QFileInfo(cadhost::DefaultInstancePath()).isFile()) {
        hold.emplace(cadhost::DefaultInstancePath());
        if (!hold->Locked()) {
            Commun::MsgWarn(hold->Refusal() + QStringLiteral(".\r\nКоманда не выполнена."), vbOKOnly);
            return nFailed;
        }
    }
    // Attaching raises nothing: it tells its own failure
    // («Не удалось подключиться к SOLIDWORKS»).
    bHostTovrin = oTovrin->IsSWOpen(false, nullptr);
    if (!bHostTovrin)
        return nFailed;
    bSWConnected = bHostTovrin;
    swApp = oTovrin->swApp();
    bHostTovrin = swApp != nullptr;
    if (!bHostTovrin)
        return nFailed;
    oEventSW.SetSwApp(swApp);
    swApp->ChangeRefusedNotify.Connect([](const QString& sWhy) {
        TellRefusedChanges(sWhy);
        return 0;
    });
    // Nor does the loader: it tells a bad value and takes the default.
    Commun::GetSettingReg();
    // A window's command waits for its turn visibly, and may be given up.
    if (!IsBatchSwitch(sw))
        TurnWait::Install();
    bool bDone = false;
    if (!ActOnCommandLine(sw, bDone)) {
        const bool bWritten = WriteBackChanges();
        return bDone && bWritten ? 0 : nFailed;
    }
    LoadWatchdog();
    return bDone ? 0 : nFailed;
}

} // namespace StartTovrin
