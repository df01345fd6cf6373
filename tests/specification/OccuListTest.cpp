/*
 * Pins down how component records become rows of the list: the name taken from a record line, the
 * icon key and its fallback, the rows of one execution and the merging of equal rows in the
 * compact view. RowsOfExecution gets the icon key from a callback, so its test needs neither
 * images nor a project folder. Two functions also change what they are given: RowsOfExecution
 * writes OccuNumber into the records, and MergeNeighbours shortens the list passed to it.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "specification/OccuList.h"
#include "specification/OccuListRecords.h"

TEST(OccuListNaim, DropsTheMarksAndPutsTheColonPartBack)
{
    struct Case {
        const char* line;
        const char* name;
    };
    // The prefix is dropped only in capitals and only directly at the start once the dashes are
    // gone: in "— СБ" a blank comes first, so СБ stays. Of two notes the last is cut, and an
    // unclosed "[" cuts to the end of the line. With several colons, just the last one loses the
    // blank before it.
    const Case cases[] = {
        {"—Болт М6", "Болт М6"},
        {"——Болт М6", "Болт М6"},
        {"СБ АБВГ.123456.001 Корпус", "АБВГ.123456.001 Корпус"},
        {"ДЕ АБВГ.123456.001 Корпус", "АБВГ.123456.001 Корпус"},
        {"сб АБВГ.123456.001 Корпус", "сб АБВГ.123456.001 Корпус"},
        {"— СБ АБВГ.123456.001 Корпус", "СБ АБВГ.123456.001 Корпус"},
        {"—СБ АБВГ.123456.001 Корпус", "АБВГ.123456.001 Корпус"},
        {"Винт М4 [2 шт.]", "Винт М4"},
        // The blank after the "]" stays beside the one put in.
        {"Винт [2 шт.] М4", "Винт  М4"},
        {"А [x] Б [y] В", "А [x] Б  В"},
        {"Кабель [без длины", "Кабель"},
        {"Корпус : покрытие", "Корпус: покрытие"},
        {"Корпус:покрытие", "Корпус:покрытие"},
        {"Корпус [и]: покрытие", "Корпус: покрытие"},
        {"А : Б : В", "А : Б: В"},
    };
    for (const Case& c : cases) {
        QString sOut;
        const QString sName = OccuList::NaimFromLine(QString::fromUtf8(c.line), sOut);
        EXPECT_EQ(sName, QString::fromUtf8(c.name)) << c.line;
        // The out string has a fixed width of 512, filled up with blanks; the returned name is its
        // trimmed content.
        EXPECT_EQ(sOut.size(), 512) << c.line;
        EXPECT_EQ(sOut.trimmed(), sName) << c.line;
    }

    // A null line leaves the caller's text as it was, whereas a line of blanks is processed and
    // overwrites it with 512 blanks. Both return an empty name, so the return value does not tell
    // them apart.
    QString sOut = QStringLiteral("как было");
    EXPECT_EQ(OccuList::NaimFromLine(QString(), sOut), QString());
    EXPECT_EQ(sOut, QStringLiteral("как было"));
    EXPECT_EQ(OccuList::NaimFromLine(QStringLiteral("   "), sOut), QString());
    EXPECT_EQ(sOut, QString(512, u' '));
}

TEST(OccuListNaim, ALongLineKeepsWhatFitsOfItsColonPart)
{
    QString sOut;
    // Cut to 512 characters, no run of ten blanks left: the colon part
    // follows the text as far as room allows.
    const QString sLong = QString(505, u'Ж');
    // 505 letters and the 10 characters of the colon part make 515. The cut at 512 leaves 7 of
    // those 10: colon, blank and five letters.
    EXPECT_EQ(OccuList::NaimFromLine(sLong + QStringLiteral(": покрытие"), sOut), sLong + QStringLiteral(": покры"));
    EXPECT_EQ(sOut.size(), 512);
    const QString sText = QString(500, u'Ж');
    // The cut comes before the note is dropped: 500 + 14 = 514 characters lose their last two
    // letters, then " [x]" goes and 508 remain. In the other order the whole colon part would have
    // fitted.
    EXPECT_EQ(OccuList::NaimFromLine(sText + QStringLiteral(" [x]: покрытие"), sOut),
              sText + QStringLiteral(": покрыт"));
}

TEST(OccuListIcon, KeyBySectionKindAndProjectFolder)
{
    const QString vc = OccuList::kVirtualCompMarker;
    struct Case {
        QString sect, file, full, dirPj;
        bool zagot = false, substitute = false, virt = false;
        QString key;
    };
    // The project folder is compared without regard to case or a closing slash, but as a whole
    // folder name: /w/Pr10 does not lie in /w/Pr1 and gets _adop. An empty project folder adds no
    // _adop. VC~~ in a path, by contrast, depends on case. Where both suffixes apply, _adop
    // precedes _lock, and the virtual component shows no _lock although its zagot flag is set.
    // Section "1" gives an empty key.
    const Case cases[] = {
        {"2", "a.sldasm", "/w/Pr1/a.sldasm", "/w/Pr1", false, false, false, "sbor"},
        {"2", "a.sldasm", "/W/PR1/a.sldasm", "/w/Pr1/", false, false, false, "sbor"},
        {"2", "a.sldasm", "/w/Pr10/a.sldasm", "/w/Pr1", false, false, false, "sbor_adop"},
        {"2", "a.sldasm", "/lib/a.sldasm", "", false, false, false, "sbor"},
        {"3", "z.sldprt", "/w/Pr1/z.sldprt", "/w/Pr1", true, false, false, "deta_lock"},
        {"4", "s.sldprt", "/lib/s.sldprt", "/w/Pr1", false, true, false, "stan_adop_lock"},
        {"6", "Лента " + vc, "", "/w/Pr1", true, false, true, "vcmate"},
        {"3", "b.sldprt", "/tmp/VC~~/a/b.sldprt", "/w/Pr1", false, false, false, "vcdeta"},
        {"3", "b.sldprt", "/tmp/vc~~/a/b.sldprt", "/w/Pr1", false, false, false, "deta_adop"},
        {"5", "{Leader Note}", "", "/w/Pr1", false, false, false, "lnprch"},
        {"4", "", "", "/w/Pr1", false, false, false, "nocompstan"},
        {"9", "", "", "/w/Pr1", true, false, false, "nocompothe_lock"},
        {"1", "k.sldasm", "/w/Pr1/k.sldasm", "/w/Pr1", false, false, false, ""},
    };
    for (const Case& c : cases) {
        clsOccu occu;
        occu.set_Sect(c.sect);
        occu.Filename = c.file;
        occu.FullFileName = c.full;
        occu.ThisZagot = c.zagot;
        occu.ThisSubstitute = c.substitute;
        occu.ThisVirtComp = c.virt;
        EXPECT_EQ(OccuList::RowIconKey(occu, c.dirPj), c.key) << (c.sect + u' ' + c.file + u' ' + c.full).toStdString();
    }
}

TEST(OccuListIcon, AKeyTheImagesLackFallsBack)
{
    const QSet<QString> images{"lnsborlock", "sbor", "othe", "komt"};
    const auto bHas = [&](const QString& k) { return images.contains(k); };
    struct Case {
        const char* key;
        const char* sect;
        const char* shown;
    };
    // The key itself is tried first, then the key without its underscore, then the plain section
    // word, and finally "othe". "vcsbor_lock" misses twice and settles on "sbor"; "deta_adop"
    // finds no "deta" either and ends at "othe".
    const Case cases[] = {
        {"sbor", "2", "sbor"},       {"lnsbor_lock", "2", "lnsborlock"}, {"vcsbor_lock", "2", "sbor"},
        {"nocompkomt", "7", "komt"}, {"deta_adop", "3", "othe"},         {"", "1", "othe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OccuList::KeyInImages(c.key, c.sect, bHas), c.shown) << c.key;
}

TEST(OccuListRows, OneRowPerRecordOfTheExecution)
{
    // Records 2, 3, 5 and 6 belong to execution "01". The two of "00" are mixed in so that array
    // index, row index and running number differ.
    OccuArray arr = OccuListOf({
        {"00", "Корпус", "3", "1"},
        {"01", "СБ АБВГ.1 Опора [изм]: А", "2", "1"},
        {"01", "—Болт М6", "4", "2"},
        {"00", "Гайка", "4", "3"},
        {"01", "Прочее", "9", "3"},
        {"01", "Кабель", "5", "4", "2", "АБВГ.2 Э3"},
    });
    // With PoziAsPrev filled, the position is shown in parentheses, as "(4)" below.
    arr[6]->PoziAsPrev = "1";
    arr[6]->Density = "7,85";
    arr[2]->InstanceName = "Опора-1";
    // Returning the section as the key makes the callback's result recognisable in smallIcon.
    const auto key = [](const clsOccu& o) { return o.Sect(); };

    const OccuList::ExecutionRows fill = OccuList::RowsOfExecution(arr, "01", false, "Болт М6", key);
    // Ends the test on a wrong count, since the lines below index four rows.
    ASSERT_EQ(fill.rows.size(), 4);
    const QStringList tips{fill.rows[0].toolTip, fill.rows[1].toolTip, fill.rows[2].toolTip, fill.rows[3].toolTip};
    // The tooltip carries the record's array index, which leads from a row back to its record.
    EXPECT_EQ(tips, (QStringList{"2", "3", "5", "6"}));
    // Numbers run from 1 within the execution; records of another execution get 0.
    const qint32 numbers[] = {0, 1, 2, 0, 3, 4};
    for (qsizetype i = 1; i < arr.size(); ++i)
        EXPECT_EQ(arr[i]->OccuNumber, numbers[i - 1]) << i;
    EXPECT_EQ(fill.nSelected, 1);
    // Rows 0 and 3 are ticked; the marked "—Болт М6" and the record of section 9 are not. The mark
    // does not keep row 1 from being selected by its bare name.
    EXPECT_EQ(fill.nTicked, 2);
    EXPECT_TRUE(fill.bWiring);

    const ListRow& first = fill.rows[0];
    EXPECT_EQ(first.smallIcon, "2");
    EXPECT_EQ(first.tag, "1");
    EXPECT_EQ(first.text, "");
    EXPECT_EQ(first.subItems, (QStringList{"1", "АБВГ.1 Опора: А", "Опора-1", "1", "", " ", " ", " ", " ", ""}));
    EXPECT_TRUE(first.checked);
    EXPECT_FALSE(fill.rows[1].checked);
    EXPECT_FALSE(fill.rows[2].checked);
    const ListRow& wired = fill.rows[3];
    EXPECT_EQ(wired.text, "Э");
    EXPECT_EQ(wired.subItems[0], "(4)");
    EXPECT_EQ(wired.subItems[3], "2");
    EXPECT_EQ(wired.subItems[5], "7,85");

    // With a wiring document chosen only its components stay ticked; an
    // unknown name selects the first row.
    const OccuList::ExecutionRows wiring = OccuList::RowsOfExecution(arr, "01", true, "нет такого", key);
    EXPECT_TRUE(wiring.rows[3].checked);
    EXPECT_FALSE(wiring.rows[0].checked);
    EXPECT_EQ(wiring.nTicked, 1);
    EXPECT_EQ(wiring.nSelected, 0);
}

TEST(OccuListRows, TheCompactViewMergesIdenticalNeighbours)
{
    const auto rowOf = [](const char* pieces, const char* name = "Болт", bool checked = true) {
        ListRow row;
        row.smallIcon = "stan";
        row.checked = checked;
        // Sub-item 1 is the name and sub-item 3 the pieces, the two columns the cases vary.
        row.subItems = QStringList{
            "3", QString::fromUtf8(name), "b.sldprt", QString::fromUtf8(pieces), "", " ", " ", " ", " ", ""};
        return row;
    };
    struct Case {
        const char* what;
        QList<ListRow> rows;
        QStringList pieces;
        QList<qsizetype> into;
    };
    // The member into maps each former row to its row after merging. In the last case 1 + 2 gives
    // 3 and 3 + 3 gives 6, so former rows 1 to 3 all point at row 1. An empty count adds nothing,
    // while a count that is not a whole number, or a sum beyond the 32-bit limit, keeps the rows
    // apart.
    const Case cases[] = {
        {"three neighbours", {rowOf("2"), rowOf(""), rowOf("3")}, {"5"}, {0, 0, 0}},
        {"empty takes the other's", {rowOf(""), rowOf("4")}, {"4"}, {0, 0}},
        {"qualifier is not compared", {rowOf("1", "Болт: А"), rowOf("1", "Болт: Б")}, {"2"}, {0, 0}},
        {"check mark differs", {rowOf("1"), rowOf("1", "Болт", false)}, {"1", "1"}, {0, 1}},
        {"not a number", {rowOf("2"), rowOf("X")}, {"2", "X"}, {0, 1}},
        {"not whole", {rowOf("2"), rowOf("0.5")}, {"2", "0.5"}, {0, 1}},
        {"sum overflows", {rowOf("2147483647"), rowOf("1")}, {"2147483647", "1"}, {0, 1}},
        {"not neighbours", {rowOf("1"), rowOf("1", "Гайка"), rowOf("1")}, {"1", "1", "1"}, {0, 1, 2}},
        {"merged twice up", {rowOf("1", "Гайка"), rowOf("1"), rowOf("2"), rowOf("3")}, {"1", "6"}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // A copy is needed because the merge works in place and the cases are const.
        QList<ListRow> rows = c.rows;
        EXPECT_EQ(OccuList::MergeNeighbours(rows), c.into) << c.what;
        QStringList pieces;
        for (const ListRow& row : rows)
            pieces << row.subItems[3];
        EXPECT_EQ(pieces, c.pieces) << c.what;
    }
}
