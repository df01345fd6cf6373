/*
 * Pins the checks on title block fields as plain functions of text. Each call gets the field's
 * text and the values to hold it against as arguments, today's date included, so the results don't
 * depend on the clock or on stored settings. The tests mostly run tables of cases, and
 * neighbouring rows often differ in one input to show which one decides. An empty optional means
 * that there is no verdict to give, which is not the same as a negative one.
 */
#include <gtest/gtest.h>

#include "attributes/TitleFieldCheckRules.h"

using namespace TitleFields;

// The text is classified without its outer blanks, and Today requires the same spelling as the
// given day: 14.12.2026 names the same day as 14.12.26 but counts as OtherDate. The calendar is
// checked too, so 31.02.24 has the shape of a date and is still NotDate.
TEST(TitleFieldCheckRulesTest, DateKindOfADateBox)
{
    const QString sToday = QStringLiteral("14.12.26");
    const struct {
        const char* text;
        DateKind kind;
    } cases[] = {
        {"14.12.26", DateKind::Today},     {" 14.12.26 ", DateKind::Today}, {"14.12.2026", DateKind::OtherDate},
        {"01.02.24", DateKind::OtherDate}, {"0102", DateKind::NotDate},     {"", DateKind::NotDate},
        {"Иванов", DateKind::NotDate},     {"31.02.24", DateKind::NotDate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateKindOf(QString::fromUtf8(c.text), sToday), c.kind) << c.text;
}

// The next state is worked out from the stored text: 0, 1, 2 and back to 0. Text outside that
// cycle, such as 3 or nothing, gives an empty optional instead of a fallback state.
TEST(TitleFieldCheckRulesTest, RenewBoxCyclesFromTheStoredState)
{
    EXPECT_EQ(RenewBoxNext(QStringLiteral("0")), 1);
    EXPECT_EQ(RenewBoxNext(QStringLiteral("1")), 2);
    EXPECT_EQ(RenewBoxNext(QStringLiteral("2")), 0);
    EXPECT_EQ(RenewBoxNext(QStringLiteral("3")), std::nullopt);
    EXPECT_EQ(RenewBoxNext(QString()), std::nullopt);
}

// A name counts as dismissed when the list flag is set, the name isn't blank and the workers don't
// contain it, whatever the letter case. An empty worker list, or one holding just an empty entry,
// says nothing about who left, so Смирнов is not reported.
TEST(TitleFieldCheckRulesTest, SignatureOfAWorkerWhoLeft)
{
    const QStringList workers = {QStringLiteral("Иванов"), QStringLiteral("Петров")};
    const struct {
        bool list;
        const char* name;
        QStringList workers;
        bool dismissed;
    } cases[] = {
        {true, "Смирнов", workers, true}, {true, "иванов", workers, false}, {true, "  ", workers, false},
        {true, "Смирнов", {""}, false},   {true, "Смирнов", {}, false},     {false, "Смирнов", workers, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkerDismissed(c.list, QString::fromUtf8(c.name), c.workers), c.dismissed) << c.name;
}

// A designation ending in СБ confirms its own base, even past a -01 variant, while СПО, ПО and a
// bare designation don't. Otherwise the using assembly decides, and a partial first use is enough:
// абвг.301318 matches АБВГ.301318.001. The recorded first use counts when no using assembly is
// given, but a different assembly overrules it. A blank designation confirms nothing.
TEST(TitleFieldCheckRulesTest, FirstUseConfirmedByTheDesignationOrTheUsingAssembly)
{
    const struct {
        const char* perv;
        const char* oboz;
        const char* whereUsed;
        const char* recordPerv;
        bool confirmed;
    } cases[] = {
        {"АБВГ.123456.001", "АБВГ.123456.001 СБ", "", "", true},
        {"АБВГ.123456.001", "АБВГ.123456.001-01 СБ", "", "", true},
        {"АБВГ.123456.001", "АБВГ.123456.001 СПО", "", "", false},
        {"АБВГ.123456.001", "АБВГ.123456.001 ПО", "", "", false},
        {"АБВГ.123456.001", "АБВГ.123456.001 СПО", "АБВГ.123456.001 СБ Насос", "", true},
        {"АБВГ.123456.001", "АБВГ.123456.001", "", "", false},
        {"абвг.301318", "АБВГ.741124.002", "АБВГ.301318.001 Кронштейн", "", true},
        {"АБВГ.301318.001", "АБВГ.741124.002", "", "АБВГ.301318.001", true},
        {"АБВГ.301318.001", "АБВГ.741124.002", "АБВГ.999999.001", "АБВГ.301318.001", false},
        {"", "АБВГ.741124.002", "", "", false},
        {"АБВГ.301318.001", "  ", "АБВГ.301318.001", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PervConfirmed(QString::fromUtf8(c.perv), QString::fromUtf8(c.oboz), QString::fromUtf8(c.whereUsed),
                                QString::fromUtf8(c.recordPerv)),
                  c.confirmed)
            << c.perv << " / " << c.oboz;
}

TEST(TitleFieldCheckRulesTest, ChangeRecordAgainstTheLastOpenNotice)
{
    const QString sZam = QStringLiteral("Зам.");
    // The expected action follows from the change: none for an empty change, Нов. for the dash,
    // and the passed default for a number.
    EXPECT_EQ(IzmlForIzme(QString(), sZam), QString());
    EXPECT_EQ(IzmlForIzme(QStringLiteral("—"), sZam), QStringLiteral("Нов."));
    EXPECT_EQ(IzmlForIzme(QStringLiteral("3"), QStringLiteral("Все")), QStringLiteral("Все"));

    // With all three fields empty there is nothing to judge, so no verdict comes back even though
    // a notice is open.
    EXPECT_EQ(IzmeFieldsVerdict({}, {}, {}, sZam, QStringLiteral("АБВГ.15   3")), std::nullopt);
    // The last notice arrives as number, three blanks, change: "АБВГ.15   3" expects notice
    // АБВГ.15 and change 3. Text without that separator is treated like no open notice, hence the
    // empty ndoc passes in the last row. The action is judged against the typed change, not
    // against the notice.
    const struct {
        const char* key;
        const char* izme;
        const char* izml;
        const char* ndoc;
        const char* lastEco;
        bool izmeOk, izmlOk, ndocOk;
    } cases[] = {
        {"no open notice", "3", "Зам.", "", "", false, true, true},
        {"notice as registered", "3", "Зам.", "АБВГ.15", "АБВГ.15   3", true, true, true},
        {"notice without its prefix", "3", "Зам.", "15", "АБВГ.15   3", true, true, true},
        {"prefix in Latin letters kept", "3", "Зам.", "15", "ABCD.15   3", true, true, false},
        {"other number and action", "2", "Все", "АБВГ.15", "АБВГ.15   3", false, false, true},
        {"empty notice expected", "—", "Нов.", "", "", false, true, true},
        {"notice wanted", "", "", "АБВГ.16", "АБВГ.15   3", false, true, false},
        {"a result without two parts", "3", "Зам.", "", "АБВГ.15", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto v = IzmeFieldsVerdict(QString::fromUtf8(c.izme), QString::fromUtf8(c.izml),
                                         QString::fromUtf8(c.ndoc), sZam, QString::fromUtf8(c.lastEco));
        // Stops the test before the verdict is dereferenced below.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->bIzme, c.izmeOk);
        EXPECT_EQ(v->bIzml, c.izmlOk);
        EXPECT_EQ(v->bNdoc, c.ndocOk);
    }
}

TEST(TitleFieldCheckRulesTest, ActionCycle)
{
    QString s;
    // Starting from an empty text, the four expected values go once round the cycle. The loop
    // assigns each result back to s, so every step starts from the previous one.
    const QStringList seen = {QStringLiteral("Все"), QStringLiteral("Зам."), QStringLiteral("—"), QString()};
    for (const QString& next : seen)
        EXPECT_EQ(s = IzmlCycled(s), next);
    // Нов. is not part of the cycle and therefore stays as it is.
    EXPECT_EQ(IzmlCycled(QStringLiteral("Нов.")), QStringLiteral("Нов."));
}
