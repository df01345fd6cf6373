/*
 * Builds a small fixed-size dialog from a column of labels and an OK button, and runs it modally.
 * ShowOver is the entry for callers: it creates the dialog on the stack, waits for it to close and
 * handles the owner's on-top state around it. A click on the address label reaches eventFilter,
 * which opens the page in the system's browser.
 */
#include "ui/launcher/frmAbout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/widgets/WinAPIWindows.h"
#include "ui/widgets/ControlEvents.h"

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral(" О программе"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    lblTitle = new QLabel(Commun::ProgramTitleVersion(), this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblFor = new QLabel(QStringLiteral("Программа для работы в SW2018"), this);
    lblVersion = new QLabel(QStringLiteral("Версия файла %1.%2.%3")
                                .arg(TOVRIN_VERSION_MAJOR)
                                .arg(TOVRIN_VERSION_MINOR)
                                .arg(TOVRIN_VERSION_PATCH),
                            this);
    lblRights = new QLabel(QStringLiteral("© Товрин. Все права защищены."), this);
    lblWeb = new QLabel(WebAddress(), this);
    QFont link = lblWeb->font();
    link.setUnderline(true);
    lblWeb->setFont(link);
    QPalette green = lblWeb->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    lblWeb->setPalette(green);
    lblWeb->setCursor(Qt::PointingHandCursor);
    // A plain label has no clicked signal, so its mouse events are caught by the filter.
    lblWeb->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    Events::Connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {lblTitle, lblFor, lblVersion, lblRights, lblWeb})
        layout->addWidget(l);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    // The dialog keeps to the size its texts need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Left unplaced, the dialog is centred on its owner when it shows.
}

QString frmAbout::WebAddress()
{
    // Both the label and the click read the address here, so the text shown and the page opened
    // stay the same.
    return QStringLiteral("https://tovrin.example.org");
}

void frmAbout::cmdOK_Click()
{
    // Set before accept(), so the flag is already up when exec() returns to the caller.
    bChildWindowClosed = true;
    accept();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblWeb && event->type() == QEvent::MouseButtonRelease) {
        QDesktopServices::openUrl(QUrl(WebAddress()));
        // The release is consumed here; other events go on to the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::ShowOver(QWidget* owner, bool bOwnerOnTop)
{
    if (bOwnerOnTop)
        WinAPI::FormTopMost(owner, false);
    frmAbout about(owner);
    // Blocks until the dialog closes, by whichever way, so the owner goes back on top only
    // afterwards.
    about.exec();
    if (bOwnerOnTop)
        WinAPI::FormTopMost(owner, true);
}
