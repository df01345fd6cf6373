#pragma once
#include <QComboBox>

#include <functional>

// An editable combo box with a history that tells when its list opens, so
// the window can size the list first.
class FindHistoryCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> onDropDown;

    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};
