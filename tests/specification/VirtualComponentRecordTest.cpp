/*
 * Builds record lists in memory and checks how a virtual component gets its identifier and its
 * record. An identifier is read back from Filename, which holds the marker, a space and the
 * identifier, so both tests depend on that same layout.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "specification/OccuList.h"
#include "specification/OccuListRecords.h"
#include "specification/VirtualComponentRecord.h"

using namespace VirtualComponentRecord;
using OccuList::kVirtualCompMarker;

TEST(VirtualComponentRecord, TheNextIdentifierIsTheFirstFreeOneOfTheExecution)
{
    // Identifiers compare as trimmed text: "01" leaves "1" free, while " 1 " occupies it. An empty
    // one occupies nothing.
    const struct {
        QStringList identifiers; // of execution "00"; "-" an ordinary file
        const char* expected;
    } cases[] = {
        {{}, "1"},   {{"1", "2", "4"}, "3"}, {{"01"}, "1"}, {{"2", " 1 "}, "3"}, {{"", "1"}, "2"},
        {{""}, "1"}, {{"-", "1"}, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifiers.join(u'|').toStdString());
        // Identifier 3 of execution "01" must not count for "00", so {1, 2, 4} still yields "3".
        OccuArray arr = OccuListOf({{"01", "Виртуальный компонент 3"}});
        arr[1]->Filename = kVirtualCompMarker + QStringLiteral(" 3");
        for (const QString& id : c.identifiers) {
            arr.append(OccuListOf({{"00", "Виртуальный компонент"}}).at(1));
            // For "-" the Filename from the helper stays, without the marker, so that record takes
            // no identifier.
            if (id != u"-")
                arr.last()->Filename = id.isEmpty() ? kVirtualCompMarker : kVirtualCompMarker + u' ' + id;
        }
        EXPECT_EQ(NextIdentifier(arr, QStringLiteral("00")), QString::fromUtf8(c.expected));
    }
}

TEST(VirtualComponentRecord, TheNewRecordStandsOutsideTheSpecification)
{
    const auto occu =
        NewRecord(QStringLiteral("3"), {7, QStringLiteral("КР-12"), QStringLiteral("01"), QStringLiteral("О1"),
                                        QStringLiteral("—Виртуальный компонент 3^А-1")});
    EXPECT_TRUE(occu->ThisVirtComp);
    EXPECT_EQ(occu->Filename, kVirtualCompMarker + QStringLiteral(" 3"));
    // The line is the component name cut before "^".
    EXPECT_EQ(occu->LineNew, "—Виртуальный компонент 3");
    EXPECT_EQ(occu->LineOld, occu->LineNew);
    EXPECT_EQ(occu->Pieces, "1");
    EXPECT_EQ(occu->OccuID, 7);
    EXPECT_EQ(occu->VarCode, "КР-12");
    EXPECT_EQ(occu->VarNumb, "01");
    EXPECT_EQ(occu->VarLite, "О1");
    EXPECT_EQ(occu->CompName, "—Виртуальный компонент 3^А-1");
    EXPECT_EQ(occu->Sect(), "9");
    EXPECT_FALSE(occu->IncludedInBOM());
}
