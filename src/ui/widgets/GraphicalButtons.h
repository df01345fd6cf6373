#pragma once
#include <QCheckBox>
#include <QRadioButton>

// Draws a check box or option button as a push button showing its picture
// (the button's icon) and caption, down while ticked or chosen.
void PaintAsPushButton(QAbstractButton* button);

// A check box or an option button drawn as a picture button that stays
// down. It stays a QCheckBox or QRadioButton, so it sits in the windows'
// control arrays and follows the one event rule (Events::OnClick); a click
// anywhere on the face counts.
template <class Button>
class GraphicalButton : public Button {
public:
    explicit GraphicalButton(QWidget* parent = nullptr) : Button(parent) {}

protected:
    void paintEvent(QPaintEvent*) override { PaintAsPushButton(this); }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using GraphicalCheckBox = GraphicalButton<QCheckBox>;
using GraphicalOptionButton = GraphicalButton<QRadioButton>;
