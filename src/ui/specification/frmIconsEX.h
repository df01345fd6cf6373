#pragma once
#include <QWidget>

#include "ui/widgets/ImageList.h"

// The icon holder: a window never shown that keeps the pictures of the
// sections window. It is loaded with that window and unloaded when it
// closes.
class frmIconsEX : public QWidget {
    Q_OBJECT
public:
    explicit frmIconsEX(QWidget* parent = nullptr);

    // The section tree's pictures: "doku"; "dokudwg", "dokusch", "dokutxt"
    // for the groups; "dokuelec", "dokuhydr", "dokupneu", "dokugas",
    // "dokukine", "dokuvacu", "dokuopti", "dokuener", "dokudivi",
    // "dokucomb" for the schemes; "dokuman", "dokuexp", "dokurep" for the
    // texts; "komt", "note", "nonote"; and the order buttons' "down", "up".
    ImageList ilSect;
};
