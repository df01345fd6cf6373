/*
 * Lists the materials of a real test database by mode and ticks them as a user would. Unlike the
 * other settings, a tick here does not wait for Apply: it goes straight into the MATES table,
 * which Frequent reads back. The tests hold the table, the counts in the captions and the listed
 * rows against each other, and check that the window also loads with no database behind it.
 */
#include <QGroupBox>
#include <QRadioButton>

#include "OptionsPagesFixture.h"
#include "QtPrinters.h"

// The frequent materials of the page "&ОН": marks written at once.
class OptionsMaterialsTest : public OptionsPagesTest {
protected:
    void SetUp() override
    {
        OptionsPagesTest::SetUp();
        // Lets the window open with the materials at hand, so the tests need no tab click.
        Put("LastTabOptionsSelecteted", "2");
    }
    QStringList Captions() const
    {
        return {dialog->optFrequent[0]->text(), dialog->optFrequent[1]->text(), dialog->optFrequent[2]->text()};
    }
    QStringList Listed() const
    {
        QStringList out;
        // Items are counted from 1. A trailing "+" stands for a tick, so one string compares both
        // the name and its mark.
        for (int i = 1; i <= dialog->lvFrequentMate->ItemCount(); ++i) {
            const ListItem* item = dialog->lvFrequentMate->Item(i);
            out << item->Text() + (item->Checked() ? QStringLiteral("+") : QString());
        }
        return out;
    }
    QString Frequent(const char* sMate) const
    {
        // Quotes in the name are doubled for the SQL literal. Several matching rows would come
        // back joined by commas, so a bare "0" or "1" also shows that just one row matched.
        return DbRows(QStringLiteral("SELECT FREQUENT FROM MATES WHERE MATE = '%1';")
                          .arg(QString::fromUtf8(sMate).replace(u'\'', QStringLiteral("''"))))
            .join(u',');
    }
};

namespace {

// Two of the five are frequent, hence the captions 5, 2 and 3. One name contains quotes, so that
// writing its tick has to cope with them.
const char* const kFiveMaterials =
    "INSERT INTO MATES (MATE, FREQUENT) VALUES ('Бронза', 0), ('Латунь', 1), ('Сталь ''A''', 0), "
    "('Сталь 10', 1), ('Титан', 0);";

} // namespace

TEST_F(OptionsMaterialsTest, ModesListTheirMaterialsAndATickGoesToTheDatabaseAtOnce)
{
    WithDatabase(kFiveMaterials);
    frmOptions* w = Open();
    EXPECT_EQ(Captions(), (QStringList{"&Все (5)", "&Часто (2)", "Р&едко (3)"}));
    EXPECT_TRUE(w->optFrequent[0]->isChecked());
    EXPECT_EQ(Listed(), (QStringList{"Бронза", "Латунь+", "Сталь 'A'", "Сталь 10+", "Титан"}));
    EXPECT_EQ(w->lvFrequentMate->Item(1)->ToolTipText(), "Бронза");

    Click(w->optFrequent[1]);
    EXPECT_EQ(Listed(), (QStringList{"Латунь+", "Сталь 10+"}));
    ClickCheck(w->lvFrequentMate, w->lvFrequentMate->Item(1));
    EXPECT_EQ(Frequent("Латунь"), "0");
    // One material moves from frequent to rare, 2 to 1 and 3 to 4, while the total stays at 5.
    // Only the captions are renewed, not the list.
    EXPECT_EQ(Captions(), (QStringList{"&Все (5)", "&Часто (1)", "Р&едко (4)"}));
    EXPECT_EQ(Listed(), (QStringList{"Латунь", "Сталь 10+"})) << "the row stays listed";
    EXPECT_FALSE(ApplyOn(w)) << "a mark is no pending edit";

    Click(w->optFrequent[2]);
    // Choosing a mode fills the list anew, so Латунь, unticked a moment ago, now appears among the
    // rare ones.
    EXPECT_EQ(Listed(), (QStringList{"Бронза", "Латунь", "Сталь 'A'", "Титан"}));
    ClickCheck(w->lvFrequentMate, w->lvFrequentMate->Item(3));
    EXPECT_EQ(Frequent("Сталь 'A'"), "1");
    EXPECT_EQ(Captions(), (QStringList{"&Все (5)", "&Часто (2)", "Р&едко (3)"}));
    // Ticks change existing rows and add none.
    EXPECT_EQ(DbRows("SELECT COUNT(*) FROM MATES;"), QStringList{"5"});

    // Closed with the close box: the marks stay in the database.
    w->close();
    EXPECT_EQ(Frequent("Латунь"), "0");
    EXPECT_EQ(Frequent("Сталь 'A'"), "1");
}

TEST_F(OptionsMaterialsTest, WithoutADatabaseTheListIsEmptyAndTheWindowLoads)
{
    // The pass without the service runs first, before oHalvin is pointed at halvin.
    for (const bool bService : {false, true}) {
        SCOPED_TRACE(bService);
        FreshStore();
        Put("LastTabOptionsSelecteted", "2");
        if (bService) {
            // The service with no database file in its folder.
            halvin.ThisAppPath(dir.path() + QStringLiteral("/nowhere"));
            oHalvin = &halvin;
        }
        frmOptions* w = Open();
        EXPECT_EQ(w->lvFrequentMate->ItemCount(), 0);
        EXPECT_EQ(Captions(), (QStringList{"&Все (0)", "&Часто (0)", "Р&едко (0)"}));
        EXPECT_EQ(w->lvTitle->ItemCount(), 44);
        EXPECT_EQ(w->cboViewNameLang->count(), 2) << "the pages after the materials are filled";
    }
}
