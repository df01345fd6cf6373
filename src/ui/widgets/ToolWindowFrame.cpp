/*
 * Turns a main window into a fixed-size tool window with an empty central widget for the caller to
 * fill.
 */
#include "ui/widgets/ToolWindowFrame.h"

#include <QMainWindow>

QWidget* FrameToolWindow(QMainWindow& window, const QString& sName, const QString& sTitle, Qt::WindowFlags extra)
{
    window.setObjectName(sName);
    // CustomizeWindowHint drops the default title bar hints, so just those listed here and in
    // extra apply.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint | extra);
    window.setWindowTitle(sTitle);
    auto* client = new QWidget(&window);
    client->setObjectName(sName + QStringLiteral("Client"));
    window.setCentralWidget(client);
    return client;
}
