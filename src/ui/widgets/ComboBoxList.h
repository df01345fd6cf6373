#pragma once
#include <QComboBox>
#include <QSignalBlocker>

#include <functional>
#include <utility>

#include "app/ComboList.h"

// A drop-down list as the CAD layer fills it: entries go in quietly and
// choosing one raises the window's Click once, as a pick does.
class ComboBoxList : public ComboList {
public:
    ComboBoxList(QComboBox* combo, std::function<void()> click) : m_combo(combo), m_click(std::move(click)) {}
    void Clear() override
    {
        const QSignalBlocker quiet(m_combo);
        m_combo->clear();
    }
    void AddItem(const QString& sText) override
    {
        const QSignalBlocker quiet(m_combo);
        m_combo->addItem(sText);
    }
    void SetListIndex(int nIndex) override
    {
        {
            const QSignalBlocker quiet(m_combo);
            m_combo->setCurrentIndex(nIndex);
        }
        if (m_click)
            m_click();
    }

private:
    QComboBox* m_combo;
    std::function<void()> m_click;
};
