#pragma once
#include <QString>

#include "app/Table2D.h"

// What the reading of the title block (clsTovrin::TitleForSW) does to the
// title-block window; the window implements it.
class TitleWindow {
public:
    virtual ~TitleWindow() = default;
    virtual void SetCaption(const QString& sCaption) = 0;
    // Shows the accounting and customer fields as the settings say.
    virtual void AccoCustFieldsVisible() = 0;
    // The text colour of the mass field (0 black).
    virtual void SetMassForeColor(int nColor) = 0;
    // Fills the material pick lists from the material list and its copy
    // sorted by density, with sMate as the current entry.
    virtual void FillingPartMates(Table2D& arrPartMate, Table2D& arrPartDens, const QString& sMate) = 0;
};
