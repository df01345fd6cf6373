#pragma once
#include <QList>
#include <QString>

class QWidget;

// What a user would see wrong in a window as laid out: a control outside
// the control it stands on, two controls over each other, a text larger than
// its control in the control's own font and the style's margins.
namespace WindowLayout {

struct Fault {
    // The control's names from the window down, "/" between them; a
    // control without a name goes by its class.
    QString sControl;
    // "outside", "overlap" or "text".
    QString sKind;
    QString sDetail;
};

QList<Fault> Faults(const QWidget* window);

// The faults of a window's title: too long for the title bar of a window
// of its width under a window manager.
QList<Fault> TitleFaults(const QWidget* window);

// The faults of a window's title text whatever its width: a part missing
// after its " — " ("[Проект — ]", "— " and then blanks).
QList<Fault> TitleTextFaults(const QWidget* window);

} // namespace WindowLayout
