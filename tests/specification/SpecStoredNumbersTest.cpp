#include <gtest/gtest.h>

#include "SpecBuildFixture.h"
#include "specification/SpecTableA.h"

namespace {

// Every number the settings loader reads, with the count of a list.
struct NumberKey {
    const char* sKey;
    int nCount; // 0 for a single number
};

const NumberKey kNumberKeys[] = {
    {"FirstItem", 0},
    {"ItemsStepBeteenRecords", 6},
    {"ItemsReserveBeteenSections", 6},
    {"EmptyRowsBeteenRecords", 8},
    {"EmptyRowsBeteenSections", 9},
    {"AddLRIfSheetsCountGreateThan", 0},
    {"TTLineSpacing", 0},
};

// What a user or another program may leave in the settings file.
const char* const kHostileValues[] = {"-1", "0", "2147483647", "-2147483648", "abc"};

// The texts of every record, as tables A and B show them.
const char* const kRecordTexts[] = {
    "Сборочный чертеж",      "Схема электрическая",       "А.2",          "А.3",     "А.5",    "А.6", "А.7",
    "Гайка М4 ГОСТ 5915-70", "Комплект монтажных частей", "Комплект ЗИП", "Первое.", "Второе."};

// How many rows of a table show the text.
int RowsShowing(const QStringList& rows, const char* sText)
{
    int n = 0;
    for (const QString& row : rows)
        n += row.contains(QString::fromUtf8(sText)) ? 1 : 0;
    return n;
}

// The item numbers of a table from top to bottom.
QList<qint64> ItemNumbersDown(const SpecTable& t)
{
    QList<qint64> items;
    for (qsizetype r = 1; r <= t.LastRow(); ++r) {
        const QString s = t(r, SpecCol::Pozi).trimmed();
        if (!s.isEmpty() && s != u"-")
            items << s.toLongLong();
    }
    return items;
}

} // namespace

class SpecStoredNumbers : public SpecBuildFixture {
protected:
    // Documents, sections "2" to "4", kits and notes.
    void AddRecords()
    {
        doku = Table2D(SpecLists::DokuFieldCount, 2);
        const char* const docs[][2] = {{"СБ", "Сборочный чертеж"}, {"Э3", "Схема электрическая"}};
        for (qsizetype r = 0; r < 2; ++r) {
            doku(SpecLists::DokuBase, r) = QStringLiteral("АБВГ.301000.001");
            doku(SpecLists::DokuCode, r) = QString::fromUtf8(docs[r][0]);
            doku(SpecLists::DokuNaim, r) = QString::fromUtf8(docs[r][1]);
        }
        komt = Table2D(SpecLists::KomtFieldCount, 2);
        const char* const kits[][2] = {{"А.8", "Комплект монтажных частей"}, {"А.9", "Комплект ЗИП"}};
        for (qsizetype r = 0; r < 2; ++r) {
            komt(SpecLists::KomtSect, r) = QStringLiteral("7");
            komt(SpecLists::KomtOboz, r) = QString::fromUtf8(kits[r][0]);
            komt(SpecLists::KomtNaim, r) = QString::fromUtf8(kits[r][1]);
            komt(SpecLists::KomtKoli, r) = QStringLiteral("1");
        }
        note = QStringList{QStringLiteral("1 Первое."), QStringLiteral("2 Второе.")};
        arrOccu.resize(1);
        Add({{"2", "А.2 Узел"},
             {"2", "А.3 Блок"},
             {"3", "А.5 Корпус"},
             {"3", "А.6 Крышка"},
             {"3", "А.7 Ось"},
             {"4", "Гайка М4 ГОСТ 5915-70"}});
    }

    struct Tables {
        SpecTable b;
        SpecTable a;
    };
    Tables Form()
    {
        AddRecords();
        Tables t;
        t.b = Build();
        t.a = SpecTableA::ArraySpAFromSpB(t.b);
        return t;
    }
};

// Whatever number the file holds, no record is lost or written over, the
// items count up from 1 and a value the settings windows do not offer is
// reported once: the specification is the one of the defaults.
TEST_F(SpecStoredNumbers, HostileValuesFormTheDefaultSpecification)
{
    const Tables expected = Form();
    for (const SpecTable* t : {&expected.b, &expected.a}) {
        const QStringList rows = Layout(*t, 0);
        for (const char* sText : kRecordTexts)
            EXPECT_EQ(RowsShowing(rows, sText), 1) << sText;
        EXPECT_EQ(ItemNumbersDown(*t), QList<qint64>({1, 2, 3, 4, 5, 6}));
    }
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    int n = 0;
    for (const NumberKey& key : kNumberKeys) {
        for (const char* sValue : kHostileValues) {
            const QString sStored = key.nCount == 0
                                        ? QString::fromLatin1(sValue)
                                        : QStringList(key.nCount, QString::fromLatin1(sValue)).join(QLatin1Char(','));
            SCOPED_TRACE(std::string(key.sKey) + " = " + sStored.toStdString());
            Settings::SetStoreFile(dir.path() + QStringLiteral("/case%1.ini").arg(++n));
            ASSERT_TRUE(Settings::SaveSetting(QString::fromLatin1(key.sKey), sStored));
            sink.messages.clear();
            Commun::GetSettingReg();

            // 0 is offered for reserves, rows between records and the sheet count.
            const bool bOffered = qstrcmp(sValue, "0") == 0
                                  && (qstrcmp(key.sKey, "ItemsReserveBeteenSections") == 0
                                      || qstrcmp(key.sKey, "EmptyRowsBeteenRecords") == 0
                                      || qstrcmp(key.sKey, "AddLRIfSheetsCountGreateThan") == 0);
            if (bOffered) {
                EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
            } else {
                EXPECT_EQ(sink.messages.size(), 1);
                EXPECT_TRUE(sink.LastPrompt().contains(u'"' + QString::fromLatin1(key.sKey) + u'"'));
                EXPECT_TRUE(sink.LastPrompt().contains(u'«' + sStored + u'»'));
            }
            sink.messages.clear();

            const Tables formed = Form();
            EXPECT_EQ(Layout(formed.b, 0), Layout(expected.b, 0));
            EXPECT_EQ(Layout(formed.a, 0), Layout(expected.a, 0));
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        }
    }
}
