/*
 * Pins what the drop-down lists of the title block offer and what a chosen entry puts into its
 * field. Entries and PervSource build the lists, and the Applied functions turn the picked text
 * into field values. Several of those return an optional beside the main text; it stays empty when
 * the entry carries no such part, which tells the caller apart from an entry that carries an empty
 * one.
 */
#include <gtest/gtest.h>

#include "attributes/TitleFloatListRules.h"

namespace {

// Builds П1 to Пn, distinct and non-empty, so that list lengths around the limit of twenty can be
// tested.
QStringList Numbered(int n)
{
    QStringList arr;
    for (int i = 1; i <= n; ++i)
        arr.append(QStringLiteral("П%1").arg(i));
    return arr;
}

// Names are filtered against the workers, ignoring case, when the flag is set. A worker list with
// just an empty entry switches the filter off rather than removing everybody. The empty entry put
// in front isn't doubled when the source already starts with one, and an empty source still yields
// that single entry.
TEST(TitleFloatListRules, EntriesGetAnEmptyFirstEntryBelowTwentyAndKeepOnlyWorkers)
{
    const QStringList kFamis{QStringLiteral("Иванов"), QStringLiteral("Петров")};
    const QStringList kWorker{QStringLiteral("иванов")};
    const QStringList kNoWorkers{QString()};
    struct Case {
        QStringList source, workers;
        bool bWorkersList;
        QStringList expected;
    } cases[] = {
        {kFamis, kWorker, true, {QString(), QStringLiteral("Иванов")}},
        {kFamis, kWorker, false, {QString(), QStringLiteral("Иванов"), QStringLiteral("Петров")}},
        {kFamis, kNoWorkers, true, {QString(), QStringLiteral("Иванов"), QStringLiteral("Петров")}},
        // A source whose first entry is empty is not filtered.
        {{QString(), QStringLiteral("Петров")}, kWorker, true, {QString(), QStringLiteral("Петров")}},
        {{}, kWorker, true, {QString()}},
        {{QString()}, kNoWorkers, false, {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatList::Entries(c.source, c.workers, c.bWorkersList), c.expected)
            << c.source.join(u',').toStdString();

    // Both sides of the limit: nineteen names get the empty entry and become twenty, while twenty
    // names come back unchanged.
    const QStringList n19 = FloatList::Entries(Numbered(19), kNoWorkers, false);
    EXPECT_EQ(n19.size(), 20);
    EXPECT_EQ(n19.first(), QString());
    EXPECT_EQ(FloatList::Entries(Numbered(20), kNoWorkers, false), Numbered(20));
    // Blanked and empty entries count towards the twenty.
    QStringList withEmpty = Numbered(19);
    // This brings the source to twenty, so no empty entry is put in front; the appended one is
    // then dropped, and nineteen names remain.
    withEmpty.append(QString());
    EXPECT_EQ(FloatList::Entries(withEmpty, kNoWorkers, false), Numbered(19));
}

// A designation with a document code offers the using assembly and its own base, stripped of the
// code and of a variant such as -01; if both are the same, one entry is left. Without a code the
// using assembly stands alone, and the full list of assemblies is the fallback when there is none.
// An empty designation offers nothing, even with a using assembly.
TEST(TitleFloatListRules, FirstUseOffersTheUserTheBaseOrTheAssemblies)
{
    const QString kUsed = QStringLiteral("АБВГ.301318.001 Кронштейн поворотный");
    const QStringList kAssemblies{QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"),
                                  QStringLiteral("АБВГ.301318.002 Рама")};
    struct Case {
        QString sOboz, sWhereUsed;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("АБВГ.741124.002 СБ"), kUsed, {kUsed, QStringLiteral("АБВГ.741124.002")}},
        {QStringLiteral("АБВГ.741124.002-01 СБ"), QString(), {QStringLiteral("АБВГ.741124.002")}},
        {QStringLiteral("АБВГ.301318.001 СБ"), QStringLiteral("АБВГ.301318.001"), {QStringLiteral("АБВГ.301318.001")}},
        {QStringLiteral("АБВГ.741124.002"), kUsed, {kUsed}},
        {QStringLiteral("АБВГ.741124.002"), QString(), kAssemblies},
        {QString(), kUsed, {}},
    };
    // The assemblies are passed as a callable, so PervSource can ask for them at the point where
    // it needs them.
    for (const Case& c : cases)
        EXPECT_EQ(FloatList::PervSource(c.sOboz, c.sWhereUsed, [&] { return kAssemblies; }), c.expected)
            << c.sOboz.toStdString();
}

// The field gets the bare designation while the tip keeps the whole entry with its name.
TEST(TitleFloatListRules, EntriesAppliedToTheirFields)
{
    const FloatList::Perv perv = FloatList::PervApplied(QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"));
    EXPECT_EQ(perv.sText, QStringLiteral("АБВГ.301318.001"));
    EXPECT_EQ(perv.sTip, QStringLiteral("АБВГ.301318.001 Кронштейн поворотный"));
    // СПО, ПО and ВПО belong to the designation here, so they are not cut off as a name would be.
    for (const QString& s : {QStringLiteral("АБВГ.301318.001 СПО"), QStringLiteral("АБВГ.301318.001 ПО"),
                             QStringLiteral("АБВГ.301318.001 ВПО")})
        EXPECT_EQ(FloatList::PervApplied(s).sText, s);
    // With nothing cut off there is no tip to set.
    EXPECT_EQ(FloatList::PervApplied(QStringLiteral("АБВГ.1")).sTip, std::nullopt);

    // Three blanks separate the notice from its change. With one blank no change is recognised,
    // and the optional stays empty.
    const FloatList::Ndoc ndoc = FloatList::NdocApplied(QStringLiteral("АБВГ.15   3"));
    EXPECT_EQ(ndoc.sNdoc, QStringLiteral("АБВГ.15"));
    EXPECT_EQ(ndoc.sIzme, QStringLiteral("3"));
    EXPECT_EQ(FloatList::NdocApplied(QStringLiteral("АБВГ.15 3")).sIzme, std::nullopt);

    // The leading number is kept without its zeros: 00123_ gives 123. Text that doesn't start with
    // a number gives 0, but a blank entry gives an empty text, so clearing the field doesn't write
    // a zero.
    const std::pair<QString, QString> inpo[] = {
        {QStringLiteral("00123_АБВГ.741124.002.pdf"), QStringLiteral("123")},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("АБВГ"), QStringLiteral("0")},
        {QStringLiteral("000_АБВГ"), QStringLiteral("0")},
    };
    for (const auto& [sText, expected] : inpo)
        EXPECT_EQ(FloatList::InpoApplied(sText), expected) << sText.toStdString();

    // The blank after "См." becomes a line break, and a small first letter comes back as a
    // capital. Without the full stop the entry is left alone.
    const std::pair<QString, QString> lite[] = {
        {QStringLiteral("См. А"), QStringLiteral("См.\r\nА")},
        {QStringLiteral("cм. О1"), QStringLiteral("См.\r\nО1")},
        {QStringLiteral("О1"), QStringLiteral("О1")},
        {QStringLiteral("См А"), QStringLiteral("См А")},
    };
    for (const auto& [sText, expected] : lite)
        EXPECT_EQ(FloatList::LiteApplied(sText), expected) << sText.toStdString();
}

// A document code stays with the designation even if the three blanks stand before it:
// "АБВГ.123456.001   ЭВМ блок" gives the designation with ЭВМ and the name блок. If no name
// follows, the optional stays empty, and text that doesn't split is returned as given, leading
// blank included.
TEST(TitleFloatListRules, DesignationEntrySplitsIntoDesignationAndName)
{
    struct Case {
        QString sText, sOboz;
        std::optional<QString> sNaim;
    } cases[] = {
        {QStringLiteral("АБВГ.301318.001 СБ   Кронштейн поворотный"), QStringLiteral("АБВГ.301318.001 СБ"),
         QStringLiteral("Кронштейн поворотный")},
        {QStringLiteral("АБВГ.123456.001   ЭВМ блок"), QStringLiteral("АБВГ.123456.001 ЭВМ"), QStringLiteral("блок")},
        {QStringLiteral("АБВГ.741124.002   Основание"), QStringLiteral("АБВГ.741124.002"), QStringLiteral("Основание")},
        {QStringLiteral("АБВГ.123456.001 ВН"), QStringLiteral("АБВГ.123456.001 ВН"), std::nullopt},
        {QStringLiteral("АБВГ.123456.001-УД"), QStringLiteral("АБВГ.123456.001-УД"), std::nullopt},
        {QStringLiteral("АБВГ.123456.001"), QStringLiteral("АБВГ.123456.001"), std::nullopt},
        {QStringLiteral(" АБВГ"), QStringLiteral(" АБВГ"), std::nullopt},
    };
    for (const Case& c : cases) {
        const FloatList::ObozNaim on = FloatList::ObozApplied(c.sText);
        EXPECT_EQ(on.sOboz, c.sOboz) << c.sText.toStdString();
        EXPECT_EQ(on.sNaim, c.sNaim) << c.sText.toStdString();
    }
}

} // namespace
