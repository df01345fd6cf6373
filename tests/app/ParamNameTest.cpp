/*
 * Pins which names IsValidParamName accepts and which message box each refusal raises. The second
 * argument turns reporting on, and a RecordingMessageSink created before the call collects the
 * boxes. Blank names are the one place where that argument changes the verdict as well.
 */
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "app/Commun.h"
#include "app/ParamName.h"

TEST(ParamName, RulesAndTheirMessages)
{
    // The longest name has 31 characters. Ё is refused though other Cyrillic capitals pass: "ЁЖ"
    // fails on its first letter, "ЖЁ" on a bad character. plainBox marks the refusals whose
    // caption is the title without the version.
    const struct {
        QString name;
        bool valid;
        const char* message;
        bool plainBox;
    } cases[] = {
        {"ТЕСТ_1", true, "", false},
        {"Обозначение2", true, "", false},
        {QString(31, 'A'), true, "", false},
        {"", true, "", false},
        {"   ", true, "", false},
        {"A B", false, "Имя параметра включает пробелы", true},
        {"2TEST", false, "Имя параметра начинается не с буквы", false},
        {"_A", false, "Имя параметра начинается не с буквы", false},
        {"ТЕСТ-1", false, "Имя параметра включает недопустимые символы", false},
        {"ЁЖ", false, "Имя параметра начинается не с буквы", false},
        {"ЖЁ", false, "Имя параметра включает недопустимые символы", false},
        {QString(32, 'A'), false, "Длина имени параметра превышет 31 символ", true},
    };
    for (const auto& c : cases) {
        RecordingMessageSink sink;
        EXPECT_EQ(Commun::IsValidParamName(c.name, true), c.valid) << c.name.toStdString();
        if (c.valid) {
            EXPECT_TRUE(sink.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(sink.messages.size(), 1) << c.name.toStdString();
        EXPECT_EQ(sink.messages[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(sink.messages[0].style, vbExclamation);
        EXPECT_EQ(sink.messages[0].caption, c.plainBox ? Commun::ProgramTitle() : Commun::ProgramTitleVersion());
    }
}

TEST(ParamName, SilentCheck)
{
    RecordingMessageSink sink;
    // The same empty name passes when reporting is on.
    EXPECT_FALSE(Commun::IsValidParamName("", false));
    EXPECT_FALSE(Commun::IsValidParamName("2A", false));
    EXPECT_TRUE(Commun::IsValidParamName("a1", false));
    EXPECT_TRUE(sink.messages.isEmpty());
}
