#pragma once
#include <QString>
#include <Qt>

class QMainWindow;
class QWidget;

// Frames one of the fixed-size tool windows: named (the on-top setting is
// kept under the name), a title bar with the close button and the extra
// buttons given, the title. Returns the client area, a plain widget named
// after the window with "Client".
QWidget* FrameToolWindow(QMainWindow& window, const QString& sName, const QString& sTitle, Qt::WindowFlags extra = {});
