/*
 * Checks the steps behind changing a component's quantity and its item number flag from the menu.
 * An icon key gives the kind of quantity, the kind gives the question with its default, and the
 * typed answer becomes either a quantity or a message that may bring the question back. The last
 * two tests check which records of the list take the new value.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "app/MsgBox.h"
#include "specification/ComponentMenu.h"
#include "specification/OccuListRecords.h"

using namespace ComponentMenu;

TEST(ComponentMenu, PieceAnswersGiveANaturalNumberOrAskAgain)
{
    // Leading zeros and the text round the number are dropped, so "шт 040" gives 40. A decimal
    // such as "2,5" is refused, not cut down to 2, and a number of zeros counts as no answer.
    const struct {
        const char* answer;
        const char* pieces; // "" for the warning
    } cases[] = {
        {"007", "7"}, {"12 шт", "12"}, {"2,5", ""}, {"шт 040", "40"}, {"0", ""}, {"шт", ""}, {"шт 000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QuantityReply reply = PiecesReply(QString::fromUtf8(c.answer));
        EXPECT_EQ(reply.sQuantity, QString::fromUtf8(c.pieces));
        // An accepted answer has no message, so the checks below are for refusals.
        if (*c.pieces)
            continue;
        EXPECT_EQ(reply.sMessage, "Для указания количества используйте натуральное число");
        EXPECT_EQ(reply.nStyle, vbExclamation);
        // OK is the answer to the warning, and it leads back to the question.
        EXPECT_TRUE(AsksAgain(reply, vbOK));
    }
}

TEST(ComponentMenu, MaterialAnswersNeedANumberAndAUnitOfMeasure)
{
    // An accepted answer is put into one form, with a comma in the number and the unit in lower
    // case: "2.5 М" becomes "2,5 м". A missing unit and an unsuitable one such as "шт" get
    // different messages, told apart by the capitals in "ЕДИНИЦУ".
    const struct {
        const char* answer;
        const char* quantity; // "" for a message
        const char* message;
        bool bWarnBox;
    } cases[] = {
        {"2.5 М", "2,5 м", "", false},
        {"2,5 м", "2,5 м", "", false},
        {"12 КГ", "12 кг", "", false},
        {"2,5", "", "Укажите единицу измерения", false},
        {"2,5 шт", "", "Укажите ЕДИНИЦУ измерения", false},
        {"abc", "",
         "Задайте количество вещественным числом\r\n\r\nВнимание! Количество выделенного компонента будет изменено в "
         "активной сборке",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QuantityReply reply = MaterialReply(QString::fromUtf8(c.answer));
        EXPECT_EQ(reply.sQuantity, QString::fromUtf8(c.quantity));
        EXPECT_EQ(reply.sMessage, QString::fromUtf8(c.message));
        if (!*c.message)
            continue;
        EXPECT_EQ(reply.bWarnBox, c.bWarnBox);
        // The style adds up buttons and icon; the low three bits hold the button set, and
        // vbRetryCancel is 5.
        EXPECT_EQ(reply.nStyle & 7, vbRetryCancel);
        // The information icon belongs to the messages about the unit. The one flagged bWarnBox
        // goes without it.
        EXPECT_EQ(reply.nStyle & vbInformation, c.bWarnBox ? 0 : vbInformation);
        EXPECT_TRUE(AsksAgain(reply, vbRetry));
        EXPECT_FALSE(AsksAgain(reply, vbCancel));
    }
}

TEST(ComponentMenu, TheIconKeySaysWhatQuantityIsAsked)
{
    for (const char* key : {"vcprch", "vcsbor", "lnkoms", "lnstan"})
        EXPECT_EQ(QuantityKindOf(QString::fromUtf8(key)), QuantityKind::Pieces) << key;
    for (const char* key : {"vcmate", "lnmate"})
        EXPECT_EQ(QuantityKindOf(QString::fromUtf8(key)), QuantityKind::Material) << key;
    // The whole key has to match, case included: a missing prefix, an added "_lock" or capitals
    // all give None.
    for (const char* key : {"vcothe", "prch", "nocompprch", "vcprch_lock", "VCPRCH"})
        EXPECT_EQ(QuantityKindOf(QString::fromUtf8(key)), QuantityKind::None) << key;

    // Each kind takes its own argument as the default. For pieces the no-break space between the
    // thousands is removed, so that the default is a plain number.
    const QuantityQuestion pieces =
        QuestionOf(QuantityKind::Pieces, QStringLiteral("1\u00a0200"), QStringLiteral("3 м"));
    EXPECT_EQ(pieces.sDefault, "1200");
    EXPECT_EQ(pieces.sPrompt, "Введите новое количество изделия");
    const QuantityQuestion material = QuestionOf(QuantityKind::Material, QStringLiteral("1"), QStringLiteral("3 м"));
    EXPECT_EQ(material.sDefault, "3 м");
    EXPECT_EQ(material.sPrompt, "Введите новое количество материала и единицу измерения");
}

TEST(ComponentMenu, PreviousItemNumberGoesToEveryRecordOfTheNameForTheSpecification)
{
    // The records begin at index 1. Record 2 has another execution, a leading dash, a note and a
    // quantity, yet counts as the same name; record 4 differs in the case of one letter and does
    // not.
    OccuArray arr = OccuListOf({{"00", "Винт М4 ГОСТ 17473-80"},
                                {"01", "—Винт М4 ГОСТ 17473-80 [под шлиц]: L=10"},
                                {"00", "Винт М5 ГОСТ 17473-80"},
                                {"01", "винт М4 ГОСТ 17473-80"}});
    // Element 0 is no record of the list; the "x" shows that the call leaves it alone.
    arr[0]->PoziAsPrev = QStringLiteral("x");
    SetPoziAsPrev(arr, QStringLiteral("Винт М4 ГОСТ 17473-80"), true);
    QStringList flags;
    for (const auto& occu : arr)
        flags << occu->PoziAsPrev;
    EXPECT_EQ(flags, (QStringList{"x", "1", "1", "", ""}));
    SetPoziAsPrev(arr, QStringLiteral("Винт М4 ГОСТ 17473-80"), false);
    // Switching off writes "0" and does not go back to the empty text.
    EXPECT_EQ(arr[2]->PoziAsPrev, "0");
}

TEST(ComponentMenu, AMaterialQuantityGoesToTheRecordsOfTheItemNumberOrOfTheComponent)
{
    OccuArray arr = OccuListOf({{"00", "Лента", "6", "4"},
                                {"01", "Лента", "6", "4"},
                                {"00", "Шнур", "6", ""},
                                {"00", "Клей", "6", ""},
                                {"01", "Шнур", "6", ""}});
    // Gives both "Шнур" records one component name, different from that of "Клей", since these
    // three have no item number.
    for (qsizetype k = 1; k < arr.size(); ++k)
        arr[k]->CompName = arr[k]->LineNew + QStringLiteral("^Сборка-1");
    // Record 1 has item number 4, so record 2 with the same number takes the quantity as well.
    // Record 3 has none, and the next call finds record 5 by the component name. "Клей" also lacks
    // a number but is not touched, so two empty numbers do not count as equal.
    CopyMaterialQuantity(arr, *arr[1], QStringLiteral("2,5 м"));
    CopyMaterialQuantity(arr, *arr[3], QStringLiteral("3 м"));
    QStringList quantities;
    for (const auto& occu : arr)
        quantities << occu->Quantity();
    EXPECT_EQ(quantities, (QStringList{"", "2,5 м", "2,5 м", "3 м", "", "3 м"}));
}
