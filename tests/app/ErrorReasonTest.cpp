/*
 * Throws one exception of each kind and compares the Russian text ErrorReason makes of it. Each
 * table row holds a function that throws, so the loop can catch them all in one place and name the
 * failing kind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "app/ErrorReason.h"

TEST(ErrorReasonTest, EveryCaughtExceptionIsToldInRussian)
{
    const struct {
        const char* kind;
        std::function<void()> raise;
        QString reason;
    } cases[] = {
        {"the program's own error keeps its description",
         [] { throw DescribedError(QStringLiteral("Книга «Спецификация.xlsx» закрыта")); },
         QStringLiteral("Книга «Спецификация.xlsx» закрыта")},
        {"a lack of memory", [] { throw std::bad_alloc(); }, QStringLiteral("Не хватает памяти")},
        {"an array too large to allocate is a lack of memory too", [] { throw std::bad_array_new_length(); },
         QStringLiteral("Не хватает памяти")},
        {"an index out of range",
         [] {
             // Two elements and index 5: at() checks the index and throws std::out_of_range, where
             // operator[] would not be bound to.
             const std::vector<int> v(2);
             static_cast<void>(v.at(5));
         },
         QStringLiteral("Индекс вне допустимого диапазона")},
        {"anything else keeps its own text in quotes after the Russian reason",
         [] { throw std::runtime_error("basic_string::_M_create"); },
         QStringLiteral("Непредвиденная ошибка программы: «basic_string::_M_create»")},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            // The comparison stands in the catch block, so without this line a row that throws
            // nothing would pass unnoticed.
            ADD_FAILURE() << c.kind << ": nothing raised";
        } catch (const std::exception& e) {
            // Caught by reference, the exception keeps its thrown type, which lets bad_alloc and
            // runtime_error get different texts.
            EXPECT_EQ(Commun::ErrorReason(e), c.reason) << c.kind;
        }
    }
}
