#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

namespace {

struct LinkCase {
    const char* raw;
    const char* resolved;
};

} // namespace

TEST(CustomProperties, LinksResolveWhileRawTextStaysAsTyped)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    drawing.AddSheet(QStringLiteral("Лист2"));
    drawing.AddSheet(QStringLiteral("Лист3"));
    CustomPropertyManager& properties = drawing.CustomProperties();
    ASSERT_TRUE(properties.Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.001")));
    ASSERT_TRUE(properties.Add(QStringLiteral("Копия"), PropertyTypeText, QStringLiteral("$PRP:\"обозначение\"")));
    ASSERT_TRUE(properties.Add(QStringLiteral("Петля"), PropertyTypeText, QStringLiteral("$PRP:\"Петля\"")));

    const LinkCase cases[] = {
        {"$PRP:\"SW-Total Sheets\"", "3"},
        {"Листов $PRP:\"SW-Total Sheets\", $PRP:\"Обозначение\"", "Листов 3, АБВГ.001"},
        {"$prp:\"Копия\"", "АБВГ.001"},         // a link to a link, any letter case
        {"$PRP:\"Нет такого\"-", "-"},          // unknown names give nothing
        {"$PRP:\"Петля\"", ""},                 // a loop ends
        {"$PRPSHEET:\"Обозначение\"", "$PRPSHEET:\"Обозначение\""},
    };
    for (const LinkCase& c : cases) {
        properties.Delete(QStringLiteral("Текст"));
        ASSERT_TRUE(properties.Add(QStringLiteral("Текст"), PropertyTypeText, QString::fromUtf8(c.raw)));
        QString raw, resolved;
        ASSERT_TRUE(properties.Get(QStringLiteral("Текст"), raw, resolved));
        EXPECT_EQ(raw, QString::fromUtf8(c.raw));
        EXPECT_EQ(resolved, QString::fromUtf8(c.resolved)) << c.raw;
    }
}

TEST(CustomProperties, AddOnAnExistingNameChangesNothing)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    CustomPropertyManager& properties = part.CustomProperties();
    ASSERT_TRUE(properties.Add(QStringLiteral("Материал"), PropertyTypeText, QStringLiteral("Сталь 45")));
    EXPECT_FALSE(properties.Add(QStringLiteral("МАТЕРИАЛ"), 3, QStringLiteral("Другое")));
    QString raw, resolved;
    ASSERT_TRUE(properties.Get(QStringLiteral("Материал"), raw, resolved));
    EXPECT_EQ(raw, QStringLiteral("Сталь 45"));
    EXPECT_EQ(properties.GetType(QStringLiteral("Материал")), PropertyTypeText);
    EXPECT_EQ(properties.Count(), 1);

    EXPECT_FALSE(properties.Set(QStringLiteral("Нет"), QStringLiteral("x")));
    EXPECT_TRUE(properties.Set(QStringLiteral("материал"), QStringLiteral("Сталь 20")));
    EXPECT_TRUE(properties.Delete(QStringLiteral("Материал")));
    EXPECT_FALSE(properties.Get(QStringLiteral("Материал"), raw, resolved));
    EXPECT_TRUE(raw.isEmpty());
}

TEST(CustomProperties, ConfigurationLinksFallBackToTheDocument)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    part.CustomProperties().Add(QStringLiteral("Наименование"), PropertyTypeText, QStringLiteral("Вал"));
    Configuration* configuration = part.Configurations().Add(QStringLiteral("-01"));
    configuration->CustomProperties().Add(QStringLiteral("Исполнение"), PropertyTypeText, QStringLiteral("01"));
    configuration->CustomProperties().Add(QStringLiteral("Полное"), PropertyTypeText,
                                          QStringLiteral("$PRP:\"Наименование\" $PRP:\"Исполнение\""));
    QString raw, resolved;
    ASSERT_TRUE(part.GetCustomPropertyManager(QStringLiteral("-01"))->Get(QStringLiteral("Полное"), raw, resolved));
    EXPECT_EQ(resolved, QStringLiteral("Вал 01"));
    EXPECT_EQ(part.GetCustomPropertyManager(QStringLiteral("-02")), nullptr);
    EXPECT_EQ(part.GetCustomPropertyManager(QString()), &part.CustomProperties());
}

class SavedProperties : public CadInstanceFixture {};

TEST_F(SavedProperties, SurviveSaveAndReload)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    drawing.AddSheet(QStringLiteral("Лист2"));
    drawing.CustomProperties().Add(QStringLiteral("Листов"), PropertyTypeText, QStringLiteral("$PRP:\"SW-Total Sheets\""));
    drawing.CustomProperties().Add(QStringLiteral("Дата"), 64, QStringLiteral("01.02.2024"));
    const QString path = Save(drawing, QStringLiteral("A.SLDDRW"));

    QString error;
    const auto reloaded = ReadDocumentFile(path, &error);
    ASSERT_TRUE(reloaded) << error.toStdString();
    QString raw, resolved;
    ASSERT_TRUE(reloaded->CustomProperties().Get(QStringLiteral("Листов"), raw, resolved));
    EXPECT_EQ(raw, QStringLiteral("$PRP:\"SW-Total Sheets\""));
    EXPECT_EQ(resolved, QStringLiteral("2"));
    EXPECT_EQ(reloaded->CustomProperties().GetType(QStringLiteral("Дата")), 64);
    EXPECT_EQ(reloaded->CustomProperties().GetNames(), (QStringList{QStringLiteral("Листов"), QStringLiteral("Дата")}));
}
