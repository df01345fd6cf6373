/*
 * Checks how the quantity of a material and its unit are found for an occurrence of arrOccu, and
 * the helpers that read a size from a file name, part a number from its unit and write a number as
 * text. Reading is not free of side effects: MaterialQuantity may rewrite the occurrence's own
 * Quantity, so the tests check that too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Globals.h"
#include "specification/OccuArray.h"
#include "specification/SpecMaterialQuantity.h"

class MaterialQuantity : public ::testing::Test {
protected:
    void TearDown() override { ResetGlobals(); }
};

TEST_F(MaterialQuantity, TakesTheFirstQuantityTextThenTheFileNameThenTheMass)
{
    struct Case {
        const char* volume;
        const char* area;
        const char* lenght;
        const char* quantity;
        const char* mass;
        const char* file;
        float value;
        const char* unit;
        const char* quantityAfter;
    };
    // The first filled text wins, in the order volume, area, length, quantity. The size in the
    // file name counts only when these are empty: 12.50 кг beats L=1200 мм. A text without a
    // number, such as «шт», gives 0 and no unit but is itself left alone.
    const Case cases[] = {
        {"2 м^3", "0,5 м2", "1200 мм", "3 шт", "", "", 2.0f, "м^3", "3 шт"},
        {"", "0,5 м2", "1200 мм", "3 шт", "", "", 0.5f, "м2", "3 шт"},
        {"", "", "1200 мм", "3 шт", "", "", 1200.0f, "мм", "3 шт"},
        // A quantity read from Quantity is written back normalised.
        {"", "", "", "12.50 кг", "", "Лента [L=1200 мм]", 12.5f, "кг", "12,5 кг"},
        // Quantity falls back to the mass text.
        {"", "", "", "", "0.35 кг", "", 0.35f, "кг", "0,35 кг"},
        {"", "", "", "", "", "Лента [L=1200 мм]", 1200.0f, "мм", ""},
        {"", "", "", "", "", "Лента", 0.0f, "", ""},
        {"", "", "", "шт", "", "", 0.0f, "", "шт"},
    };
    for (const Case& c : cases) {
        auto occu = std::make_shared<clsOccu>();
        occu->Volume = QString::fromUtf8(c.volume);
        occu->Area = QString::fromUtf8(c.area);
        occu->set_Lenght(QString::fromUtf8(c.lenght));
        occu->set_Quantity(QString::fromUtf8(c.quantity));
        occu->Mass = QString::fromUtf8(c.mass);
        occu->FullFileName = QString::fromUtf8(c.file);
        // The occurrence sits at index 1 behind a filler. The array shares the object with the
        // local pointer, so a quantity written back can be read from occu below.
        arrOccu = {std::make_shared<clsOccu>(), occu};
        QString unit = QStringLiteral("old");
        EXPECT_FLOAT_EQ(Spec::MaterialQuantity(1, unit), c.value) << c.quantity << c.file;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.quantity << c.file;
        EXPECT_EQ(occu->Quantity(), QString::fromUtf8(c.quantityAfter)) << c.quantity << c.file;
    }
    QString unit;
    // The array has two entries; an index beyond them gives 0 instead of a failure.
    EXPECT_EQ(Spec::MaterialQuantity(5, unit), 0.0f);
}

TEST_F(MaterialQuantity, SizeFromBrackets)
{
    // The last pair of brackets counts, so 1200,5 мм is taken and not 5 мм, with the decimal point
    // turned into a comma and the closing zero dropped. The letter may be small and spaces may
    // surround the equals sign. Without the letter, the value or the closing bracket the result is
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Лента [L=1200 мм]", "1200 мм"},
        {"[L=5 мм] Лента [l=1200.50 мм]", "1200,5 мм"},
        {"Лист [S = 2,5 м2]", "2,5 м2"},
        {"Труба [v=0,3]", "0,3"},
        {"Труба [L=]", ""},
        {"Лента [12 мм]", ""},
        {"Лента [L=1200 мм", ""},
        {"Лента L=1200", ""},
        {"", ""},
    };
    for (const auto& [file, size] : cases)
        EXPECT_EQ(Spec::SizeFromBrackets(QString::fromUtf8(file)), QString::fromUtf8(size)) << file;
}

TEST_F(MaterialQuantity, NumberAndUnit)
{
    struct Case {
        const char* text;
        float value;
        const char* unit;
    };
    // The text is parted at its first space, so «около 3 кг» gives 0 with «3 кг» as the unit. With
    // no space, or just one in front, there is no unit.
    const Case cases[] = {
        {"12,5 кг", 12.5f, "кг"}, {"3.5 г", 3.5f, "г"}, {"кг", 0.0f, ""},
        {" кг", 0.0f, ""},        {"", 0.0f, ""},       {"около 3 кг", 0.0f, "3 кг"},
    };
    for (const Case& c : cases) {
        QString unit = QStringLiteral("old");
        EXPECT_FLOAT_EQ(Spec::NumberAndUnit(QString::fromUtf8(c.text), unit), c.value) << c.text;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.text;
    }
}

TEST_F(MaterialQuantity, PlainTextReadsBackAsTheSameNumber)
{
    // The text has to be the short decimal form: 0.1f is written 0,1 and not with the further
    // digits of its binary value.
    const std::pair<float, const char*> cases[] = {{1200.5f, "1200,5"}, {0.1f, "0,1"}, {3.0f, "3"}, {0.35f, "0,35"}};
    for (const auto& [q, text] : cases) {
        EXPECT_EQ(Spec::QuantityText(q), QString::fromUtf8(text));
        QString unit;
        EXPECT_FLOAT_EQ(Spec::NumberAndUnit(Spec::QuantityText(q) + QStringLiteral(" м"), unit), q);
    }
}
