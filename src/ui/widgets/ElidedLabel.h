#pragma once
#include <QLabel>

// A one-line label whose text, where it is wider than the label, shows cut
// at the right with "…" and whole in the tip. Its text stays whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as the label shows it.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
