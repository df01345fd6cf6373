#pragma once
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/FormRegistry.h"
#include "ui/specification/frmCompare.h"
#include "ui/widgets/ListView.h"

// The comparison window as a user works it.
namespace CompareWindow {

// "Сравнить спе&цификации" of the miscellaneous-tools window (a stand-in
// registered as "frmMiscSW"): that window hides, the comparison shows.
inline frmCompare* Open()
{
    Forms::Load(QStringLiteral("frmMiscSW"))->hide();
    auto* form = qobject_cast<frmCompare*>(Forms::Load(QStringLiteral("frmCompare")));
    if (!form)
        return nullptr;
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    return form;
}

// A click on the list row of the item.
inline void ClickRow(const frmCompare& form, const QString& sItem, Qt::MouseButton button = Qt::LeftButton)
{
    ListView* list = form.lvCompare;
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->FindItem(sItem)).center());
}

// The items of the red (differing) rows in list order.
inline QStringList Red(const frmCompare& form)
{
    QStringList red;
    for (int i = 1; i <= form.lvCompare->ItemCount(); ++i)
        if (form.lvCompare->Item(i)->font(0).bold())
            red << form.lvCompare->Item(i)->Text();
    return red;
}

} // namespace CompareWindow
