#pragma once
#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>

#include "ui/ToolMenus.h"

class QAction;
class QMenu;
class QMenuBar;
class StatusBar;
class StatusSink;

// What the tool windows share: the frame, the standard menus «Файл / Вид /
// Настройка / ?» with their commands, the switches to the other tools, the
// CAD exports, the status bar and the on-top state kept under the window's
// name. A window adds its own items where the bar leaves room for them and
// keeps its names for them; a standard command that does more in one window
// is overridden there.
class ToolWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window that frames itself.
    explicit ToolWindow(QWidget* parent);
    // A fixed-size window framed as FrameToolWindow frames it; m_form is its
    // client area.
    ToolWindow(QWidget* parent, const QString& sName, const QString& sTitle, Qt::WindowFlags extra = {});

    // The standard commands. The on-top one applies the item's state.
    virtual void mnuFileExit_Click();
    virtual void mnuViewWtop_Click();
    virtual void mnuSettOpt_Click();
    void mnuHelpManual_Click();
    virtual void mnuHelpAbout_Click();

    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewWtop = nullptr;
    QMenu* mnuSett = nullptr;
    QAction* mnuSettOpt = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpManual = nullptr;
    QAction* mnuHelpSepa = nullptr;
    QAction* mnuHelpAbout = nullptr;
    // The switches; the window's own tool has none.
    QAction* mnuProj = nullptr;
    QAction* mnuFrame = nullptr;
    QAction* mnuTitle = nullptr;
    QAction* mnuSpec = nullptr;
    QAction* mnuTT = nullptr;
    QAction* mnuScale = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuMisc = nullptr;
    QMenu* mnuCreateMCAD = nullptr;
    QAction* mnuSTEP = nullptr;
    QAction* mnuDWG = nullptr;
    QAction* mnuDXF = nullptr;
    QAction* mnuJPG = nullptr;
    QAction* mnuPDF = nullptr;
    StatusBar* sbStatus = nullptr;

protected:
    // A close from the window manager (the title bar's cross, Alt+F4) that
    // comes while the window loads waits for the load's end: the load lets
    // events run, and the window closed then would be deleted under it.
    bool event(QEvent* event) override;

    // How a window's bar differs from the standard one: the captions it
    // words its own way and its own items, each added where it stands.
    struct MenuBar {
        QString sExit;
        QString sOnTop = QStringLiteral("&Поверх всех окон");
        QString sSettings = QStringLiteral("Н&астройка");
        QString sOptions = QStringLiteral("&Параметры...");
        QString sManual = QStringLiteral("&Руководство пользователя");
        QString sAbout = QStringLiteral("О &программе...");
        const char* exitName = "mnuFileExit";
        // No "&Вид" menu at all.
        bool bNoView = false;
        // Before the exit item.
        std::function<void(QMenu*)> fileItems = nullptr;
        // Before and after the on-top item.
        std::function<void(QMenu*)> viewItems = nullptr;
        std::function<void(QMenu*)> viewItemsAfter = nullptr;
        // The window's menus after "&Вид".
        std::function<void(QMenuBar*)> menus = nullptr;
        // Before and after the options item.
        std::function<void(QMenu*)> settItems = nullptr;
        std::function<void(QMenu*)> settItemsAfter = nullptr;
        // The window's menus before "&?".
        std::function<void(QMenuBar*)> menusBeforeHelp = nullptr;
    };
    // The standard menus, each standard item wired to its command.
    void AddMenuBar(const MenuBar& bar);
    // A separator "mnuViewSepa" (handed back through sepa when given) and
    // the window's "&Обновить" item on F5, named as the window names it.
    static QAction* AddRefreshItem(QMenu* view, const char* name, QAction** sepa = nullptr);
    // A switch to every tool but the window's own, on the menu bar unless
    // another place is given; the Misc item captioned the window's way when
    // given.
    void AddToolSwitches(std::optional<ToolMenus::Tool> self, const char* miscCaption = nullptr,
                         QWidget* where = nullptr);
    // "&CAD" and the PDF item, progress in the panel.
    void AddExports(const QString& sPdfCaption, StatusSink* panel);
    // "sbStatus" with its panel "status", no size grip.
    StatusBar* AddStatusBar(QWidget* parent);
    // The client area fixed to the size in twips, the window to it and the
    // menu bar.
    void FixClientSize(double dWidth, double dHeight);
    // In the middle of the primary screen.
    void CentreOnScreen();

    // What choosing the on-top item runs: the item's state applied and
    // stored under the window's name.
    virtual void ApplyOnTop();
    // True while the window loads: the on-top command then takes the stored
    // state rather than storing the item's.
    virtual bool IsLoading() const { return false; }
    // The toolbar button that shows the on-top state, if any.
    virtual QAction* OnTopButton() const { return nullptr; }

    QWidget* m_form = nullptr;

private:
    // A window manager's close waits while the window loads or a command
    // holds its document (deleted under it, the window's controls would go
    // while the command still writes into them).
    bool CloseWaits() const;
    // Closes the window once nothing holds the close back.
    void CloseWhenFree();
    bool m_bCloseWaiting = false;
};
