#pragma once
#include <QCheckBox>
#include <QRadioButton>

// A check box and an option button drawn as push buttons showing their
// picture (the button's icon) and caption: the button stays down while
// ticked or chosen. They stay a QCheckBox and a QRadioButton, so they sit
// in the windows' control arrays and follow the one event rule
// (Events::OnClick); a click anywhere on the face counts.
class GraphicalCheckBox : public QCheckBox {
public:
    explicit GraphicalCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class GraphicalOptionButton : public QRadioButton {
public:
    explicit GraphicalOptionButton(QWidget* parent = nullptr) : QRadioButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
