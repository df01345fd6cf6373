/*
 * Checks how a model's file name is split into a base designation and an execution, and how a
 * document title loses its extension. Two functions do the split, one given the whole path and one
 * the bare file name, and the same expectations are applied to both.
 */
#include <gtest/gtest.h>

#include "cad/ModelFileOboz.h"

using namespace CommonMCAD;

TEST(ModelFileOboz, BaseAndExecutionOfAFileName)
{
    // A name without a suffix gives execution "00". In the bolt's name the hyphen stands after the
    // first space, so it starts no suffix and the base ends at "Болт".
    const struct {
        const char* path;
        const char* base;
        const char* var;
    } cases[] = {
        {"/Проекты/Узел/АБВГ.123456.001-01 Корпус.SLDPRT", "АБВГ.123456.001", "01"},
        {"АБВГ.123456.001.SLDPRT", "АБВГ.123456.001", "00"},
        {"АБВГ.123456.001-01.02.SLDASM", "АБВГ.123456.001", "01.02"},
        {"АБВГ.123456.001-101 Рама.SLDASM", "АБВГ.123456.001", "101"},
        {"АБВГ.123456.001—02 Рама.SLDASM", "АБВГ.123456.001", "02"},
        // The dash in front of the suffix, not an earlier one.
        {"АБВ-Г.123456.001—01.SLDPRT", "АБВ-Г.123456.001", "01"},
        {"Болт М6-6g.SLDPRT", "Болт", "00"},
    };
    for (const auto& c : cases) {
        QString var = QStringLiteral("?");
        EXPECT_EQ(ObozSplitMCAD(QString::fromUtf8(c.path), var), QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(var, QString::fromUtf8(c.var)) << c.path;

        // Reset so that the second function must write the execution itself and cannot pass on the
        // first one's result.
        var = QStringLiteral("?");
        // section with -1 takes what follows the last slash, or the whole text when there is none.
        const QString name = QString::fromUtf8(c.path).section(u'/', -1);
        EXPECT_EQ(ObozIspFromModelName(name, var), QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(var, QString::fromUtf8(c.var)) << c.path;
    }
}

TEST(ModelFileOboz, EmptyNameAndVirtualComponentLeaveTheExecution)
{
    // The "?" is a marker no call should replace: with no name to split, or with the virtual
    // component marker in either letter case, the base is empty and the execution argument keeps
    // its earlier value.
    QString var = QStringLiteral("?");
    EXPECT_EQ(ObozSplitMCAD(QString(), var), QString());
    EXPECT_EQ(ObozIspFromModelName(QString(), var), QString());
    EXPECT_EQ(ObozIspFromModelName(kVirtualCompMarker, var), QString());
    EXPECT_EQ(ObozIspFromModelName(kVirtualCompMarker.toLower(), var), QString());
    EXPECT_EQ(var, QStringLiteral("?"));
}

TEST(ModelFileOboz, TitleLosesOnlyAModelExtension)
{
    // The extension is matched without regard to case and only at the very end, so a drawing's
    // title and "Лист.SLDPRT.txt" stay whole.
    const struct {
        const char* title;
        const char* base;
    } cases[] = {
        {"АБВГ.123456.001 Корпус.SLDPRT", "АБВГ.123456.001 Корпус"},
        {"Узел.sldasm", "Узел"},
        {"АБВГ.123456.001 СБ.SLDDRW", "АБВГ.123456.001 СБ.SLDDRW"},
        {"Деталь1", "Деталь1"},
        {"Лист.SLDPRT.txt", "Лист.SLDPRT.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelTitleBase(QString::fromUtf8(c.title)), QString::fromUtf8(c.base)) << c.title;
}
