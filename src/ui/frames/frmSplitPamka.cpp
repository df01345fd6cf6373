/*
 * Shows how far a long template update has got, with a fixed heading, a changing step text and a
 * bar. Start sets the range and brings the window up, each Advance moves the bar one step, and
 * Finish or Abort closes it. Finish first shows a closing message for nFinishPauseMs, while Abort
 * closes at once.
 */
#include "ui/frames/frmSplitPamka.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Status.h"
#include "app/widgets/WinAPIWindows.h"

frmSplitPamka::frmSplitPamka(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSplitPamka"));
    setWindowTitle(QStringLiteral("Обновление шаблонов рамок"));

    Label1 = new QLabel(QStringLiteral("Пожалуйста, подождите. Идет обновление форматов..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    lblState = new QLabel(this);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblState->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lblState);
    layout->addWidget(ProgressBar1);
    // Room for the longest step text, so the window keeps its size.
    setFixedSize(460, 120);
}

void frmSplitPamka::Start(int nTotal)
{
    // A total of zero or less keeps the bar's previous maximum, as a range of 0 to 0 would turn it
    // into a busy indicator.
    if (nTotal > 0)
        ProgressBar1->setMaximum(nTotal);
    ProgressBar1->setValue(0);
    // The fixed size makes rect() valid before the first show.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    WinAPI::FormTopMost(this, true);
    ProgressBar1->show();
}

void frmSplitPamka::Advance(const QString& sState)
{
    // The bar ignores values past its maximum: with a total of 5, a sixth call changes only the
    // text.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    lblState->setText(sState);
}

void frmSplitPamka::Finish()
{
    lblState->clear();
    ProgressBar1->hide();
    Label1->setText(QStringLiteral("Обновление форматов завершено успешно!"));
    Commun::Pause(nFinishPauseMs);
    close();
}

void frmSplitPamka::Abort()
{
    close();
}
