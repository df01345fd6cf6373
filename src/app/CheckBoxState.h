#pragma once
#include <QString>

// A check box as code without windows reads and labels it: whether it is
// checked, its tag and the caption to show; the window renders the caption.
struct CheckBoxState {
    bool checked = false;
    QString tag;
    QString caption;
};
