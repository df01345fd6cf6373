/*
 * Tests the walk over an assembly's component tree that fills arrOccu with the records of a
 * specification. The fixtures write small parts and assemblies as JSON; one class runs the walk
 * for a single execution directly, the other goes through SP_OccurrencesQuery to cover cycles and
 * unreadable files. Direct walks append to the records of earlier ones, with the position carried
 * in oc, so starting afresh means resetting both the slots and oc. Global settings such as
 * cfgOccuNameSpecFrom, bClientDalvo and bCancel steer the walk and must be set before it.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/Log.h"
#include "app/clsFunc.h"
#include "cad/ComponentDocsFixture.h"
#include "cad/ModelFileOboz.h"

namespace {

QJsonObject ComponentJson(const char* name, const char* file, QJsonObject more = {})
{
    // The name and file are inserted last, so they win over the same keys in more, which carries
    // extras such as the suppression state.
    more.insert("name", name);
    more.insert("file", file);
    return more;
}

// The value 3 makes an assembly promote its children to the level above; the default 1 keeps it as
// one line.
QJsonObject ConfigurationJson(int bomChildDisplay = 1)
{
    return {{"name", "По умолчанию"}, {"bomChildDisplay", bomChildDisplay}};
}

// A virtual part whose BOM text is its user text.
QJsonObject Virtual(const char* name, const char* bomText, const char* quantity)
{
    // The part's whole document sits inside the component entry, so there is no file path. The
    // quantity is a custom property and may carry a unit, as in "2.5 м".
    return {{"name", name},
            {"reference", "ВК"},
            {"virtual",
             QJsonObject{
                 {"format", "tovrin-cad-document"},
                 {"configurations",
                  QJsonArray{QJsonObject{{"name", "По умолчанию"}, {"partNumberSource", 8}, {"userBomText", bomText}}}},
                 {"properties", QJsonArray{QJsonObject{{"name", "Количество"}, {"value", quantity}}}}}}};
}

// A status bar that raises the stop flag once a record of the model is read.
struct StoppingKeyedBar : RecordingKeyedStatus {
    // The base class records the text before the flag is raised, so the text that triggers the
    // stop is kept as well. By then the record it speaks of already has its slot, but it is not
    // finished.
    void SetPanelText(const QString& sKey, const QString& sText) override
    {
        RecordingKeyedStatus::SetPanelText(sKey, sText);
        if (sKey == u"state" && sText.contains(stopAt))
            bCancel = true;
    }
    // An empty text is contained in any other, so this must be set before the walk, or the first
    // "state" text would stop it.
    QString stopAt;
};

} // namespace

// Изделие: a part, a suppressed and a BOM-excluded component, Опора that
// promotes its children (one of them lightweight), a part that claims to
// promote children, the wire assembly Кабель питания, two virtual
// components, Втулка and the client's assembly-drawing file Рама.
class ComponentWalkTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        // Leaves slot 0 alone, which holds no component, so that the first record of the walk
        // lands in slot 1.
        OccuSlots(0);
        for (const char* part : {"Болт.SLDPRT", "Шайба.SLDPRT", "Гайка.SLDPRT", "Ось.SLDPRT", "Провод.SLDPRT",
                                 "Втулка.SLDPRT", "Рама.SLDPRT"})
            Write(QString::fromUtf8(part), {{"configurations", QJsonArray{ConfigurationJson()}}});
        // A part has no children to give, and with this setting it gets no record of its own
        // either: no "Пластина:1" stands among the expected lines.
        Write(QStringLiteral("Пластина.SLDPRT"), {{"configurations", QJsonArray{ConfigurationJson(3)}}});
        // Опора itself gives no record. Of its two children Ось-1 appears in the expected records,
        // while the lightweight Ось-2 does not.
        Write(QStringLiteral("Опора.SLDASM"),
              {{"configurations", QJsonArray{ConfigurationJson(3)}},
               {"components", QJsonArray{ComponentJson("Ось-1", "Ось.SLDPRT"),
                                         ComponentJson("Ось-2", "Ось.SLDPRT", {{"suppression", 1}})}}});
        // This assembly promotes its children just as Опора does, yet as a wire assembly it keeps
        // its own record besides theirs.
        Write(QStringLiteral("Кабель.SLDASM"),
              {{"configurations", QJsonArray{ConfigurationJson(3)}},
               {"components", QJsonArray{ComponentJson("Провод-1", "Провод.SLDPRT")}}});
        Write(QStringLiteral("АБВГ.123 СБ Рама.SLDASM"),
              {{"configurations", QJsonArray{ConfigurationJson()}},
               {"components", QJsonArray{ComponentJson("Рама-1", "Рама.SLDPRT")}}});
        top =
            Write(QStringLiteral("Изделие.SLDASM"),
                  {{"configurations", QJsonArray{ConfigurationJson()}},
                   {"components",
                    QJsonArray{ComponentJson("Болт М8-12", "Болт.SLDPRT"),
                               ComponentJson("Шайба-1", "Шайба.SLDPRT", {{"suppression", 0}}),
                               ComponentJson("Гайка-1", "Гайка.SLDPRT", {{"excludeFromBom", true}}),
                               ComponentJson("Опора-1", "Опора.SLDASM"), ComponentJson("Пластина-1", "Пластина.SLDPRT"),
                               ComponentJson("Кабель питания-1", "Кабель.SLDASM"),
                               Virtual("Лента^Изделие-1", "Лента ПВХ", "2.5 м"),
                               Virtual("Клей^Изделие-1", "Клей БФ-2", "3"), ComponentJson("Втулка-1", "Втулка.SLDPRT"),
                               ComponentJson("АБВГ.123 СБ Рама-1", "АБВГ.123 СБ Рама.SLDASM")}}});
        // With "0" the line text is made from the component's name. The flag below makes the walk
        // leave out the "СБ" assembly file together with its content.
        cfgOccuNameSpecFrom = QStringLiteral("0");
        bClientDalvo = true;
    }

    // One execution's walk of the top assembly, opened for it and closed.
    void Walk(const QString& sCode, const QString& sVar, const QString& sLite, KeyedStatusSink* sbOccu = nullptr)
    {
        const SwModelDoc doc = tovrin.GetDocByFullName(top, 2, true).oDoc;
        ASSERT_TRUE(doc);
        // The position goes in here and is read back after the walk, so a second call continues
        // behind the records of the first.
        clsTovrin::OccuWalkPlace walk{.oc = oc};
        tovrin.SP_OccurrencesQuery2(tovrin.GetRootComponent(doc), func, walk, QStringLiteral("Проект"), sCode, sVar,
                                    sLite, cache, false, sbOccu ? sbOccu : &bar, 2);
        oc = walk.oc;
        // A walk that runs to its end has left every level it entered, which brings the level back
        // to -1. After a stop the level is not checked.
        if (!bCancel) {
            EXPECT_EQ(walk.lLevel, -1);
        }
        tovrin.m_swApp->CloseDoc(doc);
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            lines.append(arrOccu[k]->LineNew);
        return lines;
    }

    QString top;
    clsFunc func;
    qsizetype oc = 0;
    Table2D cache{4, 1};
};

TEST_F(ComponentWalkTest, NameTextBySetting)
{
    const auto bom = [] { return QStringLiteral("Болт М8 ГОСТ 7798"); };
    // The setting selects the source: "0" the component's name, "1" the part number from bom, "2"
    // the given obozNaim, or the part number when that is blank. With an empty setting the trimmed
    // component name keeps its "-1" and still gets ":1" added, hence "Болт-1:1".
    const struct {
        const char* compName;
        const char* from;
        const char* obozNaim;
        const char* expected;
    } cases[] = {
        {"Болт М8-12", "0", "", "Болт М8:12"},
        {"Шайба 8 Пас ОСТ 1 00001-3", "0", "", "Шайба 8 Пас-ОСТ 1 00001:3"},
        {"А_Б!В-1", "0", "", "А/Б/В:1"},
        {"А__Б-1", "0", "", "А/Б:1"},
        {"Ось", "0", "", "Ось"},
        {"-5", "0", "", "-5"},
        {"Ось  -2", "0", "", "Ось :2"},
        {"Болт-1", "1", "", "Болт М8 ГОСТ 7798:1"},
        {"Болт-1", "2", " ", "Болт М8 ГОСТ 7798:1"},
        {"Болт-1", "2", "АБВГ.758121.001 Болт", "АБВГ.758121.001 Болт:1"},
        {" Болт-1 ", "", "", "Болт-1:1"},
        // Spaces beside a line break go, whichever side.
        {"А \r\nБ-1", "0", "", "А\r\nБ:1"},
        {"А\r\n Б-1", "0", "", "А\r\nБ:1"},
        {"А\r\nБ-1", "0", "", "А\r\nБ:1"},
        {"Болт-1", "2", "А \r\n Б", "А\r\nБ:1"},
    };
    // The number after the last hyphen is joined with a colon, unless nothing stands before the
    // hyphen, as in "-5". "_" and "!" become "/", with "__" giving a single one, and a run of
    // spaces shrinks to one, so "Ось  -2" becomes "Ось :2".
    for (const auto& c : cases)
        EXPECT_EQ(clsTovrin::OccuNameText(QString::fromUtf8(c.compName), QString::fromUtf8(c.from),
                                          QString::fromUtf8(c.obozNaim), bom),
                  QString::fromUtf8(c.expected))
            << c.compName << " / " << c.from;

    // A part number with spaces at its ends loses them.
    const struct {
        const char* compName;
        const char* partNumber;
        const char* expected;
    } byPartNumber[] = {
        {"Болт-1", " Болт", "Болт:1"},
        {"Болт", "Болт ", "Болт"},
        {"Болт", " ", ""},
        {"Болт-1", "Болт  М8", "Болт М8:1"},
    };
    // The instance number still comes from the component's name: "Болт-1" adds ":1" to the trimmed
    // part number, while plain "Болт" adds nothing. A blank part number then leaves an empty line.
    for (const auto& c : byPartNumber)
        EXPECT_EQ(clsTovrin::OccuNameText(QString::fromUtf8(c.compName), QStringLiteral("1"), QString(),
                                          [&] { return QString::fromUtf8(c.partNumber); }),
                  QString::fromUtf8(c.expected))
            << c.partNumber;
}

TEST_F(ComponentWalkTest, KeptComponentsFillPackedRecordsExecutionAfterExecution)
{
    // Both walks read the same assembly under a different code, number and letter, so the second
    // must repeat the lines of the first behind them.
    Walk(QStringLiteral("АБВГ.301000.001"), QStringLiteral("00"), QStringLiteral("О1"));
    Walk(QStringLiteral("АБВГ.301000.001-01"), QStringLiteral("01"), QStringLiteral("О"));

    // The number follows the walk through the tree: Болт 1, Ось 2 inside Опора, Провод 3, and
    // Кабель питания 4 after its child. The slots are ordered differently, with the records of the
    // top level packed together before the promoted children, so Ось has number 2 but stands in
    // slot 6.
    const struct {
        const char* line;
        const char* compName;
        int number;
        const char* pieces;
        const char* quantity;
        bool virt;
    } expected[] = {
        {"Болт М8:12", "Болт М8-12", 1, "1", "", false},
        // The wire assembly's own record follows its children.
        {"Кабель питания:1", "", 4, "1", "", false},
        // A quantity with a unit; the piece count is the reading's own "1".
        {"Лента ПВХ", "Лента^Изделие-1", 5, "1", "2,5 м", true},
        {"Клей БФ-2", "Клей^Изделие-1", 6, "3", "", true},
        {"Втулка:1", "Втулка-1", 7, "1", "", false},
        // Опора gives its children after the block of its level, Кабель питания after them.
        {"Ось:1", "Ось-1", 2, "1", "", false},
        {"Провод:1", "Провод-1", 3, "1", "", false},
    };
    const qsizetype n = std::size(expected);
    ASSERT_EQ(arrOccu.size(), 1 + 2 * n) << Lines().join(u'|').toStdString();
    EXPECT_EQ(oc, 2 * n);
    for (qsizetype k = 1; k < arrOccu.size(); ++k) {
        // With seven lines per execution, slot 8 gives index 0 again, the Болт of the second walk.
        // The component numbers start anew there, while OccuID runs on to 14.
        const auto& e = expected[(k - 1) % n];
        const clsOccu& o = *arrOccu[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(o.LineNew, QString::fromUtf8(e.line));
        EXPECT_EQ(o.CompName, QString::fromUtf8(e.compName));
        EXPECT_EQ(o.OccuNumberOld(), e.number);
        EXPECT_EQ(o.Pieces, QString::fromUtf8(e.pieces));
        EXPECT_EQ(o.Quantity(), QString::fromUtf8(e.quantity));
        EXPECT_EQ(o.ThisVirtComp, e.virt);
        EXPECT_EQ(o.OccuID, k);
        EXPECT_EQ(o.VarCode, k <= n ? QStringLiteral("АБВГ.301000.001") : QStringLiteral("АБВГ.301000.001-01"));
        EXPECT_EQ(o.VarNumb, k <= n ? QStringLiteral("00") : QStringLiteral("01"));
        EXPECT_EQ(o.VarLite, k <= n ? QStringLiteral("О1") : QStringLiteral("О"));
    }
    EXPECT_EQ(arrOccu[3]->RefDes, QStringLiteral("ВК"));
    // A virtual component has no file, so a fixed marker takes the place of the file name.
    EXPECT_EQ(arrOccu[3]->Filename, CommonMCAD::kVirtualCompMarker);
    EXPECT_EQ(arrOccu[2]->FullFileName, PathOf(QStringLiteral("Кабель.SLDASM")));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Without the client's marker the assembly-drawing file is walked too.
    bClientDalvo = false;
    OccuSlots(0);
    oc = 0;
    Walk(QStringLiteral("АБВГ.301000.001"), QStringLiteral("00"), QString());
    // Slot 0, the seven records from before and one for the "СБ" assembly make 9. As the last
    // component of the top level it takes slot 6, after Втулка and ahead of the promoted Ось and
    // Провод.
    EXPECT_EQ(arrOccu.size(), 2 + n);
    EXPECT_EQ(arrOccu[6]->LineNew, QStringLiteral("АБВГ.123 СБ Рама:1"));
}

TEST_F(ComponentWalkTest, AssemblyFileIsKnownByItsExtensionInAnyLetterCase)
{
    // A wire assembly whose file extension is in mixed case keeps its own
    // record after its children, as one written in capitals does.
    Write(QStringLiteral("Жгут.sldAsm"), {{"configurations", QJsonArray{ConfigurationJson(3)}},
                                          {"components", QJsonArray{ComponentJson("Провод-1", "Провод.SLDPRT")}}});
    top = Write(QStringLiteral("Узел.SLDASM"), {{"configurations", QJsonArray{ConfigurationJson()}},
                                                {"components", QJsonArray{ComponentJson("Жгут-1", "Жгут.sldAsm")}}});
    Walk(QStringLiteral("АБВГ.301000.002"), QStringLiteral("00"), QString());
    // The records of the top level are packed first, so Жгут stands before Провод although its
    // child was numbered earlier.
    EXPECT_EQ(Lines(), (QStringList{"Жгут:1", "Провод:1"}));
}

TEST_F(ComponentWalkTest, StopInsideSubAssemblyReturnsThroughAllLevels)
{
    // The list is taken before the walk, so that a document opened on the way down and not closed
    // again after the stop would show as a difference.
    const QList<cadhost::ModelDocPtr> before = tovrin.m_swApp->GetDocuments();
    StoppingKeyedBar stopping;
    // Ось lies inside Опора, so the stop comes one level below the top and has to pass back
    // through the loop of the upper level.
    stopping.stopAt = QStringLiteral("Ось");
    Walk(QStringLiteral("АБВГ.301000.001"), QStringLiteral("00"), QString(), &stopping);
    EXPECT_TRUE(bCancel);
    // The flag is global and would stop the next walk too if it stayed raised.
    bCancel = false;
    // Болт, then the stopped record of Ось; no slot is left empty.
    EXPECT_EQ(Lines(), (QStringList{"Болт М8:12", ""}));
    // LineOld is filled while LineNew is still empty, which shows that the stop fell between the
    // two steps of making this record.
    EXPECT_EQ(arrOccu[2]->LineOld, QStringLiteral("Ось:1"));
    EXPECT_EQ(oc, 2);
    EXPECT_EQ(tovrin.m_swApp->GetDocuments(), before);
    EXPECT_FALSE(IsOpen(PathOf(QStringLiteral("Опора.SLDASM"))));
}

TEST_F(ComponentWalkTest, ClientSbAssemblyFiles)
{
    // A file counts when one of the two client flags is on, it is an assembly, and "СБ" or "Sb" is
    // followed by more of the name. "АБВГ.123 СБ.SLDASM" has nothing behind the mark, and "СВ" is
    // a different pair of letters.
    const struct {
        const char* path;
        bool dalvo;
        bool sorvek;
        bool expected;
    } cases[] = {
        {"/п/АБВГ.123 СБ Рама.SLDASM", true, false, true},   {"/п/АБВГ.123 Sb Рама.sldasm", false, true, true},
        {"/п/АБВГ.123 СБ Рама.SLDASM", false, false, false}, {"/п/АБВГ.123 СБ.SLDASM", true, false, false},
        {"/п/АБВГ.123 СБ Рама.SLDPRT", true, false, false},  {"/п/АБВГ.123 СВ Рама.SLDASM", true, false, false},
    };
    for (const auto& c : cases) {
        bClientDalvo = c.dalvo;
        bClientSorvek = c.sorvek;
        EXPECT_EQ(TovrinProbe::IsClientSbAssembly(QString::fromUtf8(c.path)), c.expected) << c.path;
    }
}

// Read as the specification window reads the top assembly, with the log
// in the temporary folder.
class ComponentWalkHostileTest : public ComponentDocsTest {
protected:
    void SetUp() override
    {
        ComponentDocsTest::SetUp();
        // The log is written to this folder under a name built from the next two values,
        // tovrin_user.log, so the test reads back its own entries.
        sAppPath = dir.path();
        sExeName = QStringLiteral("tovrin");
        sUserName = QStringLiteral("user");
        cfgOccuNameSpecFrom = QStringLiteral("0");
        for (const char* part : {"Болт.SLDPRT", "Ось.SLDPRT"})
            Write(QString::fromUtf8(part), {{"configurations", QJsonArray{ConfigurationJson()}}});
    }
    void Read(const QString& topName)
    {
        const SwModelDoc doc = Open(topName);
        ASSERT_TRUE(doc);
        // The query takes its executions from arrVar. One record with the assembly's path, code
        // and number stands for a product with a single execution.
        arrVar = Table2D(VarFieldCount, 1);
        arrVar(VarAssePath, 0) = PathOf(topName);
        arrVar(VarCode, 0) = QStringLiteral("АБВГ.301000.001");
        arrVar(VarIsp, 0) = QStringLiteral("00");
        QString ffnAsseDoc;
        qsizetype vv = -1;
        ASSERT_TRUE(tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, &bar, {}));
    }
    // Sorting makes the comparison independent of the order in which promoted children are packed.
    QStringList SortedLines() const
    {
        QStringList lines;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            lines.append(arrOccu[k]->LineNew);
        lines.sort();
        return lines;
    }
    // Each match is cut from where start begins, so whatever the log writes in front of the
    // message does not enter the comparison.
    QStringList LogEntries(const QString& start) const
    {
        QStringList found;
        for (const QString& line : QString::fromUtf8(ReadFileBytes(Commun::UserLogFile())).split(u'\n'))
            if (line.contains(start))
                found.append(line.mid(line.indexOf(start)));
        return found;
    }

    clsFunc func;
};

TEST_F(ComponentWalkHostileTest, APromotingCycleIsReportedOnceAndNotEntered)
{
    // C places D twice; D and E promote their children and place each other.
    Write(QStringLiteral("D.SLDASM"),
          {{"configurations", QJsonArray{ConfigurationJson(3)}},
           {"components", QJsonArray{ComponentJson("E-1", "E.SLDASM"), ComponentJson("Ось-1", "Ось.SLDPRT")}}});
    Write(QStringLiteral("E.SLDASM"),
          {{"configurations", QJsonArray{ConfigurationJson(3)}},
           {"components", QJsonArray{ComponentJson("D-1", "D.SLDASM"), ComponentJson("Болт-1", "Болт.SLDPRT")}}});
    Write(QStringLiteral("C.SLDASM"),
          {{"configurations", QJsonArray{ConfigurationJson()}},
           {"components", QJsonArray{ComponentJson("D-1", "D.SLDASM"), ComponentJson("D-2", "D.SLDASM")}}});
    // D-1 gives Ось and opens E, which gives Болт and places D again; the walk turns back there.
    // D-2 goes the same way, hence two of each line, and no line for D or E themselves.
    Read(QStringLiteral("C.SLDASM"));

    EXPECT_EQ(SortedLines(), (QStringList{"Болт:1", "Болт:1", "Ось:1", "Ось:1"}));
    const QString shown = QStringLiteral("Сборка входит сама в себя, не раскрыта: D.SLDASM → E.SLDASM → D.SLDASM");
    // The cycle is met under both D-1 and D-2, but it is shown once.
    EXPECT_EQ(bar.texts.value("state").count(shown), 1);
    // The log entry begins in lower case and names full paths with native separators, where the
    // status text has bare file names.
    const QString logged =
        QStringLiteral("сборка входит сама в себя, не раскрыта: ")
        + QDir::toNativeSeparators(PathOf("D.SLDASM") + " → " + PathOf("E.SLDASM") + " → " + PathOf("D.SLDASM"));
    EXPECT_EQ(LogEntries(QStringLiteral("сборка входит")), QStringList{logged});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(ComponentWalkHostileTest, ComponentsLeftOutForTheirFilesAreListedAndCounted)
{
    // Three kinds of unreadable file are set up: a folder with a part's extension, a file whose
    // content is no document, and Нет.SLDPRT, which is never written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Папка.SLDPRT")));
    ASSERT_TRUE(WriteFileBytes(PathOf(QStringLiteral("Текст.SLDPRT")), "не документ"));
    Write(QStringLiteral("C.SLDASM"),
          {{"configurations", QJsonArray{ConfigurationJson()}},
           {"components", QJsonArray{ComponentJson("Болт-1", "Болт.SLDPRT"), ComponentJson("Нет-1", "Нет.SLDPRT"),
                                     ComponentJson("Нет-2", "Нет.SLDPRT"), ComponentJson("Папка-1", "Папка.SLDPRT"),
                                     ComponentJson("Текст-1", "Текст.SLDPRT")}}});
    Read(QStringLiteral("C.SLDASM"));

    EXPECT_EQ(SortedLines(), QStringList{"Болт:1"});
    const QString start = QStringLiteral("не включен в спецификацию, файл не читается: ");
    QStringList listed;
    for (const char* file : {"Нет.SLDPRT", "Папка.SLDPRT", "Текст.SLDPRT"})
        listed.append(start + QDir::toNativeSeparators(PathOf(QString::fromUtf8(file))));
    // The log lists files and the message counts components. Нет.SLDPRT is placed twice but listed
    // once, so three entries stand against 2 + 1 + 1 = 4 components.
    EXPECT_EQ(LogEntries(start), listed);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не включено в спецификацию компонентов: 4 (их файлы не читаются).\r\n"
                                                "Список файлов — в журнале ")
                                     + QDir::toNativeSeparators(dir.path() + QStringLiteral("/tovrin_user.log")));

    // The next reading starts its count again.
    sink.messages.clear();
    // A count carried over from the first reading would give 8 here instead of 4.
    Read(QStringLiteral("C.SLDASM"));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не включено в спецификацию компонентов: 4 (их файлы не читаются).\r\n"
                                                "Список файлов — в журнале ")
                                     + QDir::toNativeSeparators(dir.path() + QStringLiteral("/tovrin_user.log")));
}
