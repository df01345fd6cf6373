#pragma once
#include <QString>
#include <QStringList>

// A combo box as code without windows fills it. Setting the list index
// selects that entry, and the window answers as to a click on it.
class ComboList {
public:
    virtual ~ComboList() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString& sText) = 0;
    virtual void SetListIndex(int nIndex) = 0;
};

// A combo box as code without windows reads it: the chosen index and the
// entries of its list.
struct ComboChoice {
    int listIndex = 0;
    QStringList entries;
};
