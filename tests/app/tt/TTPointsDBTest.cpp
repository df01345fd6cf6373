/*
 * Checks how the point database is listed, searched and edited. PointsDBList picks rows by group
 * and search text, and each listed row keeps its index into the table so that the full point can
 * be reached again. The other functions handle what surrounds the list: reading group keys and
 * point tags, placing a match in the editor, wording the questions before a delete or move, and
 * rewriting a slot's key for a new group.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/Table2D.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointFields.h"
#include "app/tt/TTPointsDB.h"

using namespace TTPoints;

namespace {

// Number, text, group code, description.
Table2D DbPoints(const QList<QStringList>& rows)
{
    // Table2D takes the field count first, then the row count. The table starts with no rows, as
    // any row created here would come before the appended ones.
    Table2D points(4, 0);
    for (const QStringList& row : rows)
        points.AppendRow(row);
    return points;
}

QStringList ListedTexts(const DBList& list)
{
    QStringList texts;
    for (const DBListRow& row : list.rows)
        texts << row.sText;
    return texts;
}

} // namespace

TEST(TTPointsDBTest, AFillListsTheGroupsPointsTheWholeDatabaseOrThePointsHoldingTheText)
{
    // Point 18 has a group but no text and must not be listed anywhere. Group 01.30 is there
    // because the group filter compares leading characters: "01.3" takes it in as well as 01.3.1.
    const Table2D points = DbPoints({
        {"12", "Твердость 40 HRC", "01.3", ""},
        {"13", "Сопротивление" + CRLF + "изоляции", "01.3.1", "проверять мегаомметром"},
        {"14", "Магнитные свойства", "01.3.2", "* по ГОСТ"},
        {"15", "Размеры для справок *", "02.1.1", ""},
        {"16", "Покрытие", "01.30", ""},
        {"17", "Шероховатость", "03.2.10", ""},
        {"18", "", "01.3", "удаленный пункт"},
        {"19", "Твердость сердцевины", "01.3.4", ""},
    });
    const QString hint = QStringLiteral("Найти");
    // The search box has three states. Holding the hint, it counts as unused and the group
    // decides; empty, it lists the whole database whatever the group; with other text, it
    // searches. Only a search gives a count, so found is 0 in the first two.
    const struct {
        const char* key;
        QString group;
        QString find;
        QStringList texts;
        int found;
    } cases[] = {
        {"root, hint",
         "",
         hint,
         {"Твердость 40 HRC", "Сопротивление ¶ изоляции", "Магнитные свойства", "Размеры для справок *", "Покрытие",
          "Шероховатость", "Твердость сердцевины"},
         0},
        {"01.3, hint",
         "01.3",
         hint,
         {"Твердость 40 HRC", "Сопротивление ¶ изоляции", "Магнитные свойства", "Покрытие", "Твердость сердцевины"},
         0},
        {"a prefix is not cut at a dot", "03.2.1", hint, {"Шероховатость"}, 0},
        {"empty box, any group", "02", "", ListedTexts(PointsDBList(points, "", hint, hint)), 0},
        {"asterisk in text or description", "", "*", {"Магнитные свойства", "Размеры для справок *"}, 2},
        {"letter case ignored", "01", "твердость", {"Твердость 40 HRC", "Твердость сердцевины"}, 2},
        {"found in the description only", "01.3", "мегаом", {"Сопротивление ¶ изоляции"}, 1},
        {"the line marker is text too", "", "е ¶ и", {"Сопротивление ¶ изоляции"}, 1},
        {"? and [ are characters", "", "[?", {}, 0},
        {"no point holds it", "", "нет такого", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const DBList list = PointsDBList(points, c.group, c.find, hint);
        EXPECT_EQ(ListedTexts(list), c.texts);
        EXPECT_EQ(list.nFound, c.found);
        for (const DBListRow& row : list.rows) {
            EXPECT_EQ(row.bFound, c.found > 0);
            // nPoint is the table row, not the number in the first field. Putting the marker in
            // place of the line break in the stored text must give exactly the listed text,
            // otherwise row and text have come apart.
            EXPECT_EQ(ReplaceString(points(HalvinTT::PointText, row.nPoint), CRLF, LineMarker()), row.sText);
        }
    }
    // An empty database lists nothing, hint or text.
    for (const QString& find : {hint, QString(), QStringLiteral("а")}) {
        // A table without rows and one with a single blank row both count as empty.
        EXPECT_TRUE(PointsDBList(DbPoints({}), "", find, hint).rows.isEmpty());
        EXPECT_TRUE(PointsDBList(DbPoints({{"", "", "", ""}}), "", find, hint).rows.isEmpty());
    }
}

TEST(TTPointsDBTest, GroupPrefixAndTheMatchsPlaceInTheEditor)
{
    EXPECT_EQ(GroupPrefix("_01.3.1"), "01.3.1");
    EXPECT_EQ(GroupPrefix("_0"), "");
    EXPECT_EQ(GroupPrefix(""), "");
    // Positions count from 1 and the result is pos + 2, less one for each marker before it,
    // because " ¶ " has three characters and CR LF two. In "A ¶ B ¶ C" the C at 9 gives 9 + 2 - 2
    // = 9, and the B at 5 gives 5 + 2 - 1 = 6.
    const struct {
        QString row;
        int pos;
        int start;
    } cases[] = {
        {"Один", 1, 3}, {"Один", 3, 5}, {"L1 ¶ L2", 6, 7}, {"A ¶ B ¶ C", 9, 9}, {"A ¶ B ¶ C", 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toStdString() + " at " + std::to_string(c.pos));
        EXPECT_EQ(EditorMatchStart(c.row, c.pos), c.start);
    }
}

TEST(TTPointsDBTest, ATagNamesAPointOnlyByAWhole32BitNumber)
{
    // 2147483647 is the largest signed 32-bit number, so one more is refused instead of wrapping
    // round. Group keys, slot keys and mixed text give -1, which tells them apart from points.
    const struct {
        const char* tag;
        int number;
    } cases[] = {
        {"12", 12},  {"40000", 40000}, {"2147483647", 2147483647}, {"2147483648", -1}, {"", -1}, {"12a", -1},
        {"1.5", -1}, {"_01.3", -1},    {"ST05_3_01.3", -1},        {"Пункт 12", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagToNumber(QString::fromUtf8(c.tag)), c.number) << c.tag;
}

TEST(TTPointsDBTest, TheEditsQuestionsAndASlotPointsKeyInItsNewGroup)
{
    EXPECT_EQ(SlotsDeleteQuestion({"05", "Корпуса"}), "Данный пункт содержится в следующих заготовках:" + CRLF + CRLF
                                                          + "\t\"05\"" + CRLF + "\t\"Корпуса\"" + CRLF + CRLF
                                                          + "Из этих заготовок пункт будет удален. Все-равно удалить?");
    EXPECT_EQ(MoveQuestion("Размеры\\Допуски"), "Вы действительно хотите выделенные пункты поместить в группу" + CRLF
                                                    + CRLF + "\"Размеры\\Допуски\" ?" + CRLF + " ");
    // The part after the second underscore is replaced as a whole, or added where it is empty, as
    // in "ST12_0_". The slot part in front is kept, and a key of another form, such as "CURR",
    // comes back unchanged.
    EXPECT_EQ(SlotKeyRegrouped("ST05_3_01.3.1", "02.1"), "ST05_3_02.1");
    EXPECT_EQ(SlotKeyRegrouped("ST12_0_", "08"), "ST12_0_08");
    EXPECT_EQ(SlotKeyRegrouped("CURR", "08"), "CURR");
}
