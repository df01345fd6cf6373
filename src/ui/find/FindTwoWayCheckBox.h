#pragma once
#include <QCheckBox>

// A three-state box whose grey state only code sets: a click turns it
// checked or unchecked.
class FindTwoWayCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};
