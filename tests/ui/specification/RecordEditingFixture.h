#pragma once
#include <QApplication>
#include <QTest>

#include <memory>

#include "ui/specification/SpecWindowFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"

// A shown specification window over the build's defaults and database, in
// the detailed component view; the records added are listed by Refill.
class RecordEditing : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        form = std::make_unique<frmSpec>();
        SetUpWindow(*form);
        form->mdMoveToNaimPace = 0;
        form->resize(1300, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->mnuViewOccuDeta_Click();
    }
    void TearDown() override
    {
        form.reset();
        SpecWindowFixture::TearDown();
    }

    // Grids and list filled from arrOccu, the first row chosen.
    void Refill()
    {
        form->FillingSpecAndOccu(true, QString(), false, true, 0);
        QApplication::processEvents();
    }
    // The list's row showing record k's line.
    ListItem* RowOf(qsizetype k) const
    {
        for (int n = 1; n <= form->lvOccu->ItemCount(); ++n)
            if (form->lvOccu->Item(n)->ToolTipText() == QString::number(k))
                return form->lvOccu->Item(n);
        return nullptr;
    }

    // The texts of a pick list (field 2).
    static QStringList PickTexts(const Table2D& picks)
    {
        QStringList texts;
        for (qsizetype r = 0; r < picks.RowCount(); ++r)
            texts << picks(2, r);
        return texts;
    }

    std::unique_ptr<frmSpec> form;
};
