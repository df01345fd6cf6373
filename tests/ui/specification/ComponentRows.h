#pragma once
#include <QTest>
#include <gtest/gtest.h>

#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ListView.h"

// The component list's first row whose name (sub-item 2) is sNaim; a
// failure and nullptr for none.
inline ListItem* RowNamed(const ListView* list, const QString& sNaim)
{
    for (int n = 1; n <= list->ItemCount(); ++n)
        if (list->Item(n)->SubItem(2) == sNaim)
            return list->Item(n);
    ADD_FAILURE() << "no row " << sNaim.toStdString();
    return nullptr;
}

// The row named so clicked, as the user chooses it.
inline void ChooseRow(ListView* list, const QString& sNaim)
{
    ListItem* item = RowNamed(list, sNaim);
    ASSERT_NE(item, nullptr);
    ClickListRow(list, item);
}
