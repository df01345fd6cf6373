#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/MsgBox.h"
#include "app/widgets/MessageDialog.h"
#include "ui/WindowLayout.h"
#include "ui/WindowLayoutAccepted.h"
#include "ui/project/frmProjSW.h"
#include "ui/specification/LoadWindowDemoFixture.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/TabStrip.h"

namespace {

// Stands for the settings window where the specification window asks for
// it: the user chooses variant Б and closes it.
class VariantBChosen : public QDialog {
protected:
    void showEvent(QShowEvent*) override
    {
        cfgVariantSpec = QStringLiteral("1");
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

bool Matches(const AcceptedLayout& accepted, const QString& sWindow, const WindowLayout::Fault& fault)
{
    const QString sControl = QString::fromUtf8(accepted.control);
    const bool bControl =
        sControl.endsWith(u'*') ? fault.sControl.startsWith(sControl.chopped(1)) : fault.sControl == sControl;
    return sWindow == QString::fromUtf8(accepted.window) && bControl
           && (!*accepted.kind || fault.sKind == QString::fromUtf8(accepted.kind))
           && fault.sDetail.contains(QString::fromUtf8(accepted.detail));
}

} // namespace

// Every window of the program on the demo project at its default size:
// each tab, both sizes of the windows that have two, the specification
// window in both variants, the load, input and message dialogs. Whatever
// the layout check finds is a failure unless the list beside this test
// accepts it. TOVRIN_GRAB names a folder that receives a picture of each.
class AllWindowsLayout : public LoadWindowDemo {
protected:
    void SetUp() override
    {
        LoadWindowDemo::SetUp();
        if (HasFatalFailure())
            return;
        for (const QString& name :
             {kAssembly, QStringLiteral("АБВГ.301318.001-01 Кронштейн поворотный.SLDASM"), kBracketDrawing})
            OpenInProject(name);
    }

    // The window checked as it stands, its faults less the accepted ones
    // reported, its picture kept.
    void Look(QWidget* window, const QString& sName, bool bTitle = false)
    {
        ASSERT_TRUE(window);
        SCOPED_TRACE(sName.toStdString());
        window->show();
        QApplication::processEvents();
        QList<WindowLayout::Fault> faults = WindowLayout::Faults(window) + WindowLayout::TitleTextFaults(window);
        if (bTitle)
            faults << WindowLayout::TitleFaults(window);
        const QString sWindow = sName.section(u':', 0, 0);
        for (const WindowLayout::Fault& fault : faults) {
            bool bAccepted = false;
            for (const AcceptedLayout& accepted : kAcceptedLayouts)
                if (Matches(accepted, sWindow, fault)) {
                    used.insert(&accepted);
                    bAccepted = true;
                }
            EXPECT_TRUE(bAccepted) << sName.toStdString() << ": " << fault.sControl.toStdString() << " "
                                   << fault.sKind.toStdString() << " " << fault.sDetail.toStdString();
        }
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            window->grab().save(sGrabs + u'/' + QString(sName).replace(u':', u'-').replace(u' ', u'_')
                                + QStringLiteral(".png"));
    }
    // The window on each tab of each of its tab bars, and at its other
    // size when it has one.
    void LookEverywhere(QWidget* window, const QString& sName)
    {
        ASSERT_TRUE(window);
        window->show();
        QApplication::processEvents();
        Look(window, sName);
        for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
            if (!tabs->isVisibleTo(window))
                continue;
            const int nWas = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == nWas || !tabs->isTabEnabled(i))
                    continue;
                Choose(tabs, i);
                Look(window, sName + u':' + Shown(tabs->tabText(i)));
            }
            Choose(tabs, nWas);
        }
        if (auto* more = window->findChild<QPushButton*>(QStringLiteral("cmdMore")); more && more->isVisible()) {
            more->click();
            Look(window, sName + QStringLiteral(":other size"));
            more->click();
        }
    }
    static QString Shown(QString sText) { return sText.remove(u'&'); }
    // The tab chosen as the window's code chooses it.
    static void Choose(QTabBar* tabs, int index)
    {
        if (auto* strip = qobject_cast<TabStrip*>(tabs))
            strip->SetSelectedItem(index + 1);
        else
            tabs->setCurrentIndex(index);
    }

    frmSpec* LoadedSpecification()
    {
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        if (!spec || !load)
            return nullptr;
        Look(load, QStringLiteral("frmLoad"));
        load->cmdLoad->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return spec;
    }

    QSet<const AcceptedLayout*> used;
};

TEST_F(AllWindowsLayout, EveryWindowAtItsDefaultSizeShowsEveryControlWhole)
{
    // The fonts a desktop has from the dependencies: the windows' font is
    // one of them, not a stand-in.
    const QFontInfo font(QApplication::font());
    EXPECT_TRUE(QFontDatabase::families().contains(font.family())) << font.family().toStdString();

    for (const char* name : {"frmSelect", "frmTitle1", "frmFrame", "frmTT", "frmScaleSW", "frmFindSW", "frmCheckRef",
                             "frmMiscSW", "frmCompare", "frmOptions", "frmIconsEX"}) {
        const QString sName = QString::fromLatin1(name);
        LookEverywhere(Forms::Load(sName), sName);
        UnloadForms();
        Forms::RegisterForms();
    }

    // The project window as the demo sets it up, with the copy under new
    // designations, then with the demo assembly loaded.
    Settings::SaveSetting(QStringLiteral("NewProjVisible"), QStringLiteral("1"));
    Settings::SaveSetting(QStringLiteral("SelTopAsseFFN0"), InProject(kAssembly));
    auto* proj = qobject_cast<frmProjSW*>(Forms::Load(QStringLiteral("frmProjSW")));
    ASSERT_TRUE(proj);
    Look(proj, QStringLiteral("frmProjSW"));
    proj->optSelect[1]->click();
    proj->cmdLoadUpdate->click();
    LookEverywhere(proj, QStringLiteral("frmProjSW:loaded"));
    UnloadForms();
    Forms::RegisterForms();

    // The specification window loaded in variant A, switched to Б through
    // the settings, its documents, its execute dialog; then loaded in Б.
    Forms::Register(QStringLiteral("frmOptions"), [] { return new VariantBChosen; });
    frmSpec* spec = LoadedSpecification();
    ASSERT_TRUE(spec);
    LookEverywhere(spec, QStringLiteral("frmSpec A"));
    spec->mnuSettOpt->trigger();
    ASSERT_EQ(cfgVariantSpec, QStringLiteral("1"));
    Look(spec, QStringLiteral("frmSpec A:switched to Б"));
    spec->mnuSectDoku->trigger();
    LookEverywhere(Forms::Find(QStringLiteral("frmSect")), QStringLiteral("frmSect"));
    Forms::Unload(Forms::Find(QStringLiteral("frmSect")));
    LookEverywhere(Forms::Load(QStringLiteral("frmExec")), QStringLiteral("frmExec"));
    UnloadForms();
    Forms::RegisterForms();
    spec = LoadedSpecification();
    ASSERT_TRUE(spec);
    LookEverywhere(spec, QStringLiteral("frmSpec B"));
    UnloadForms();

    // The program's input boxes with their titles and prompts.
    struct Asked {
        const char* title;
        const char* prompt;
    };
    for (const Asked& asked : {
             Asked{"Ввод номеров позиций деталей", "Введите через запятую\r\nномера позиций деталей, для которых\r\n"
                                                   "\"Заготовка\"\r\nявляется заготовкой"},
             Asked{"Наименование изделия", "Введите новое наименование"},
             Asked{"Название изделия", "Введите название\r\n\r\nво множественном числе"},
             Asked{"Обозначение документа", "Введите обозначение документа"},
             Asked{"Изменение количества", "Пожалуйста, введите новое значение количества"},
             Asked{"Имя свойства чертежа", "Введите имя свойства чертежа"},
             Asked{"Отметить папки", "Введите номера папок"},
         }) {
        const InputBoxAnswering answering([&](QInputDialog& dialog) {
            Look(&dialog, QStringLiteral("InputBox:") + QString::fromUtf8(asked.title), true);
            return int(QDialog::Rejected);
        });
        InputBox(QString::fromUtf8(asked.title), QString::fromUtf8(asked.prompt));
    }

    // The message dialog with a question of two lines.
    Commun::InstallMessageDialog();
    SetMessageSink(nullptr);
    QTimer::singleShot(0, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        Look(box, QStringLiteral("MessageDialog"), true);
        box->reject();
    });
    MsgBox(QStringLiteral("Вы действительно хотите удалить выбранный лист?\r\nЛист1"), vbYesNo + vbQuestion,
           QStringLiteral("Рамка"));
    SetProgramMessageSink(nullptr);
    SetMessageSink(&sink);

    for (const AcceptedLayout& accepted : kAcceptedLayouts)
        EXPECT_TRUE(used.contains(&accepted))
            << "accepted but not found: " << accepted.window << " " << accepted.control << " " << accepted.kind;
}
