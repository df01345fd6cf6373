/*
 * Checks the dependency tree that AsseTree builds from a top assembly, together with the flat list
 * of files filled alongside it. Tree nodes and list rows are found by file path, so the helpers of
 * the fixture look things up in both by the same key. The filter decides which kinds of dependency
 * are followed and whether drawings are attached to their models. Image names and colours then
 * tell the kind and state of a file. The cases cover repeated files, cycles, missing files,
 * drawing times and the rules that take names and folders apart.
 */
#include <QDir>

#include "cad/ReferenceDocsFixture.h"

// The using declarations make these helpers of clsTovrin public here, so the rules test can call
// them without creating an object.
class DependencyProbe : public TovrinProbe {
public:
    using clsTovrin::FileKindOfPath;
    using clsTovrin::LibrOfPath;
    using clsTovrin::ObozOfFileName;
    using clsTovrin::ProjOfPath;
};

class DependencyTreeTest : public ReferenceDocsTest {
protected:
    void Load(const QString& top, const clsTovrin::DependsFilter& filter)
    {
        tovrin.AsseTree(top, filter, tree, list, &panel);
    }
    const TreeRow& Node(const QString& key)
    {
        const TreeRow* node = tree.Find(key);
        EXPECT_NE(node, nullptr) << key.toStdString();
        // A missing key is reported as a failure, yet the test goes on with an empty row instead
        // of following a null pointer. The row is static because a reference to it is returned.
        static const TreeRow none;
        return node ? *node : none;
    }
    QString Cell(const QString& key, const QString& column)
    {
        const ListRow* row = list.Find(key);
        EXPECT_NE(row, nullptr) << key.toStdString();
        return row ? list.Text(*row, column) : QString();
    }
    // Gives direct children only, in the order the tree holds them, so comparisons also check the
    // order of insertion.
    QStringList KeysUnder(const QString& parent) const
    {
        QStringList keys;
        for (const TreeRow& node : tree.Nodes())
            if (node.parentKey == parent)
                keys.append(node.key);
        return keys;
    }

    TreeRows tree;
    ListRows list{{{"file", "Имя"},
                   {"occu", "Кол."},
                   {"deps", "Ссылки"},
                   {"date", "Дата"},
                   {"registry", "Рег."},
                   {"proj", "Проект"},
                   {"libr", "Библ."},
                   {"path", "Путь"},
                   {"sort", "Сорт."},
                   {"newfile", ""},
                   {"newpath", ""}}};
};

// Asks for the tree again from inside the progress, as a window event could.
class ReenteringPanel : public RecordingPanel {
public:
    void SetText(const QString& text) override
    {
        RecordingPanel::SetText(text);
        // The flag is set before the nested call, so only the first text triggers it. The nested
        // call gets no panel and its own tree and list, which keeps its effects apart from those
        // of the outer one.
        if (tovrin && !std::exchange(entered, true))
            tovrin->AsseTree(top, {}, other, otherList, nullptr);
    }
    clsTovrin* tovrin = nullptr;
    QString top;
    bool entered = false;
    TreeRows other;
    ListRows otherList;
};

TEST_F(DependencyTreeTest, RepeatedFilesAndCyclesEndAtRepeatedNodes)
{
    const QString p = PathOf("top/P.SLDPRT");
    const QString a = PathOf("top/A.SLDASM"), b = PathOf("top/B.SLDASM");
    const QString c = PathOf("top/C.SLDASM"), d = PathOf("top/D.SLDASM");
    Part("top/P.SLDPRT");
    Assembly("top/A.SLDASM", {p});
    Assembly("top/B.SLDASM", {p});
    // C and D refer to each other, so following references without a check for files already met
    // would never end.
    Assembly("top/C.SLDASM", {d});
    Assembly("top/D.SLDASM", {c});
    const QString top = Assembly("top/Top.SLDASM", {a, b, p, c});
    Drawing("top/C.SLDDRW", {c});

    ReenteringPanel reentering;
    reentering.tovrin = &tovrin;
    reentering.top = top;
    tovrin.AsseTree(top, {.bDraw = true}, tree, list, &reentering);

    // The call made during the outer run must be refused without writing anything.
    EXPECT_TRUE(reentering.other.Nodes().isEmpty());
    // The first node of a file has its path as key. A repeat gets the number of nodes already in
    // the tree in front: Top, A, P and B make four before P appears under B, giving "4_", and that
    // node makes five before P comes directly under Top. Branches are finished depth first, which
    // is why P under A is counted before B.
    EXPECT_EQ(KeysUnder(top), (QStringList{a, b, "5_" + p, c}));
    EXPECT_EQ(KeysUnder(a), QStringList{p});
    EXPECT_EQ(KeysUnder(b), QStringList{"4_" + p});
    // Top, A, P, B, two repeats of P, C and D make eight nodes, so the cycle closes with "8_" and
    // that repeat is not expanded further.
    EXPECT_EQ(KeysUnder(d), QStringList{"8_" + c});
    EXPECT_TRUE(KeysUnder("4_" + p).isEmpty());
    EXPECT_EQ(Node("4_" + p).image, "sldprtnodrawadap");
    EXPECT_EQ(Node("5_" + p).image, "sldprtadap");
    EXPECT_EQ(Node(p).image, "sldprtnodraw");
    EXPECT_EQ(Node(c).image, "sldasm"); // its drawing was found
    EXPECT_TRUE(Node(top).expanded && Node(top).sorted && Node(a).sorted && !Node("4_" + p).sorted);

    // The list has one row per file however often it is repeated in the tree: six models and the
    // drawing of C.
    EXPECT_EQ(list.Count(), 7);
    EXPECT_EQ(Cell(p, "occu"), "2");
    EXPECT_EQ(Cell(a, "occu"), "1");
    EXPECT_EQ(Cell(top, "occu"), "");
    // The sort key of the top assembly differs in form from the others, which use the file name
    // followed by 0 for a model or 1 for a drawing.
    EXPECT_EQ(Cell(top, "sort"), "0");
    EXPECT_EQ(Cell(a, "deps"), "1");
    EXPECT_EQ(Cell(p, "deps"), "");
    EXPECT_EQ(Cell(a, "path"), PathOf("top/"));
    EXPECT_EQ(Cell(a, "sort"), "A.SLDASM0");
    EXPECT_EQ(Cell(PathOf("top/C.SLDDRW"), "occu"), "—");
    EXPECT_TRUE(reentering.texts.contains("Анализ чертежей... 0 %"));
    EXPECT_EQ(reentering.Text(), "");
    EXPECT_EQ(list.Header("file"), "Имя (7)");
    EXPECT_EQ(list.Header("date"), "Дата (7)");
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
}

TEST_F(DependencyTreeTest, KindsByFiltersWithImagesAndColours)
{
    cfgLibrFolder = PathOf("LIB");
    cfgProjectsFolder = dir.path();
    const QString libr = PathOf("LIB/sub/L.SLDASM"), librPart = PathOf("LIB/sub/L1.SLDPRT");
    const QString toolbox = PathOf("tb/solidworks data/T.SLDPRT");
    const QString imported = PathOf("imp/IC~~/I.SLDPRT"), step = PathOf("imp/IC~~/I.step");
    const QString other = PathOf("other/O.SLDPRT");
    const QString p = PathOf("top/P.SLDPRT"), missing = PathOf("top/Missing.SLDPRT");
    // A virtual part lives inside its assembly, so this path under the temporary folder is only
    // its key and no file is there.
    const QString virt = QDir(QDir::tempPath()).filePath("VC~~/Top/V^Top.SLDPRT");
    Part("LIB/sub/L1.SLDPRT");
    Assembly("LIB/sub/L.SLDASM", {librPart});
    Part("tb/solidworks data/T.SLDPRT");
    // The step file is reached through the import feature of the part, not through a component,
    // and becomes a child of that part.
    Write("imp/IC~~/I.SLDPRT",
          {{"type", 1}, {"features", QJsonArray{QJsonObject{{"name", "Импорт1"}, {"file", step}}}}});
    Part("other/O.SLDPRT");
    Part("top/P.SLDPRT");
    QJsonArray components = Components({libr, toolbox, imported, other, p, missing});
    components.append(QJsonObject{{"name", "V^Top-1"}, {"virtual", QJsonObject{{"format", "tovrin-cad-document"}}}});
    const QString top = Write("top/Top.SLDASM", {{"type", 2}, {"components", components}});

    Load(top, {.bAllDepends = true, .bLibr = true, .bToolbox = true, .bVirt = true, .bImport = true, .bOther = true});
    // The image tells the kind and the colour the state. Red wins over the colour of the kind when
    // no file exists at the path, as for the step, the missing part and the virtual one; otherwise
    // library files are green, toolbox, imported and other files blue, and the project's own
    // black.
    const struct {
        QString key;
        const char* image;
        qint32 color;
    } shown[] = {
        {libr, "sldasmlibr", RowColor::Green},
        {librPart, "sldprtlibr", RowColor::Green},
        {toolbox, "sldprttoolbox", RowColor::Blue},
        {imported, "sldprtimport", RowColor::Blue},
        {step, "noswimport", RowColor::Red},
        {other, "sldprtother", RowColor::Blue},
        {p, "sldprt", RowColor::Black},
        {missing, "sldprt", RowColor::Red},
        {virt, "sldprtvirt", RowColor::Red},
    };
    for (const auto& s : shown) {
        EXPECT_EQ(Node(s.key).image, s.image) << s.key.toStdString();
        EXPECT_EQ(Node(s.key).color, s.color) << s.key.toStdString();
        const ListRow* row = list.Find(s.key);
        ASSERT_NE(row, nullptr) << s.key.toStdString();
        EXPECT_EQ(row->smallIcon, s.image) << s.key.toStdString();
        EXPECT_EQ(row->color, s.color) << s.key.toStdString();
    }
    EXPECT_EQ(Node(step).parentKey, imported);
    EXPECT_EQ(Cell(libr, "libr"), "/sub");
    EXPECT_EQ(Cell(libr, "sort"), "/sub");
    EXPECT_EQ(Cell(p, "proj"), "TOP");
    EXPECT_EQ(Cell(missing, "path"), "");
    EXPECT_EQ(Cell(missing, "date"), "");
    // The nine files above and the top assembly.
    EXPECT_EQ(list.Header("file"), "Имя (10)");
    EXPECT_EQ(list.Header("date"), "Дата (7)"); // the missing file, the step and the virtual part have no time

    // With an empty filter only the project's own files remain. A missing file is still listed,
    // since its path alone puts it in the project, and skipping the library assembly also drops
    // the part below it.
    Load(top, {});
    EXPECT_EQ(KeysUnder(top), (QStringList{p, missing}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(tree.Contains(librPart));
}

TEST_F(DependencyTreeTest, DrawingsAttachToTheirModelsAndShowWhetherTheyAreOlder)
{
    const QString m1 = Part("top/M1.SLDPRT"), m2 = Part("top/M2.SLDPRT"), m3 = Part("top/M3.SLDPRT");
    const QString m4 = Part("top/M4.SLDPRT");
    const QString top = Assembly("top/Top.SLDASM", {m1, m2, m3, m4});
    // One drawing of three models must appear under each of them: with its plain path under M1,
    // which comes first, and with a prefixed key under the others.
    const QString all = Drawing("top/D3.SLDDRW", {m1, m2, m3});
    const QString older = Drawing("top/sub/Dold.SLDDRW", {m1});
    const QString same = Drawing("top/Dsame.SLDDRW", {m2});
    // It lies in the searched folder, but its model is not in the tree, so it has nothing to
    // attach to.
    const QString foreign = Drawing("top/Dx.SLDDRW", {Part("other/O.SLDPRT")});
    // M4 has only this temporary file, so it must still count as a model without a drawing.
    Drawing("top/~$D4.SLDDRW", {m4});
    // The 30 seconds matter. A drawing 60 seconds earlier has 9:59:30 and counts as older; one 25
    // seconds earlier has 10:00:05, the same minute as the model, and does not.
    const QDateTime t(QDate(2024, 5, 6), QTime(10, 0, 30));
    for (const QString& path : {m1, m2, m3, m4, all})
        SetTime(path, t);
    SetTime(older, t.addSecs(-60));
    SetTime(same, t.addSecs(-25));

    Load(top, {.bDraw = true});
    EXPECT_EQ(KeysUnder(m1), (QStringList{all, older}));
    EXPECT_EQ(Node(older).image, "slddrwbefore");
    EXPECT_EQ(Node(older).text, " Dold.SLDDRW");
    EXPECT_EQ(Node(older).tag, older);
    EXPECT_EQ(list.Find(older)->smallIcon, "slddrwbefore");
    EXPECT_EQ(KeysUnder(m2).size(), 2);
    EXPECT_EQ(Node(same).image, "slddrw");
    EXPECT_EQ(KeysUnder(m3).size(), 1);
    EXPECT_TRUE(KeysUnder(m3).first().endsWith("_" + all));
    // A drawing has a single list row, tagged with the first model it was attached to.
    EXPECT_EQ(list.Find(all)->tag, m1);
    EXPECT_EQ(Cell(all, "sort"), "D3.SLDDRW1");
    EXPECT_EQ(Node(m1).image, "sldprt");
    EXPECT_EQ(list.Find(m1)->smallIcon, "sldprt");
    EXPECT_EQ(Node(m4).image, "sldprtnodraw");
    EXPECT_FALSE(tree.Contains(foreign));
    EXPECT_FALSE(tree.Contains(PathOf("top/~$D4.SLDDRW")));
    // The top assembly, four parts and three attached drawings; the other two drawing files add no
    // row.
    EXPECT_EQ(list.Header("date"), "Дата (8)");
}

TEST(DependencyTreeRules, FileNamesAndFolders)
{
    // This test has no fixture, so it sets the globals itself and must reset them at the end. One
    // folder ends with a slash and the other does not, and both forms have to work.
    cfgLibrFolder = "/x/LIB";
    cfgProjectsFolder = "/p/";
    // The oboz value ends at the first space or bracket, but a bracket at the very start does not
    // cut, so "(1) a.SLDPRT" gives "(1)"; with neither, the whole name with its extension is kept.
    // The proj value is the first folder below the projects folder in capitals, and empty for a
    // file lying directly there. LIBRARY must not match LIB, because whole folder names are
    // compared.
    const struct {
        const char* path;
        const char* kind;
        const char* oboz;
        const char* proj;
        const char* libr;
    } cases[] = {
        {"/p/proj/АБВГ.123456.001 Корпус.SLDPRT", "sldprt", "АБВГ.123456.001", "PROJ", ""},
        {"/p/a/b(2).SLDDRW", "slddrw", "b", "A", ""},
        {"/p/Top.sldasm", "sldasm", "Top.sldasm", "", ""},
        {"/x/LIB/sub/c.step", "nosw", "c.step", "", "/sub"},
        {"/x/LIB/c.SLDPRT", "sldprt", "c.SLDPRT", "", ""},
        {"/x/LIBRARY/sub/c.SLDPRT", "sldprt", "c.SLDPRT", "", ""},
        {"/q/(1) a.SLDPRT", "sldprt", "(1)", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const QString name = path.mid(path.lastIndexOf('/') + 1);
        EXPECT_EQ(DependencyProbe::FileKindOfPath(path), c.kind) << c.path;
        EXPECT_EQ(DependencyProbe::ObozOfFileName(name), QString::fromUtf8(c.oboz)) << c.path;
        EXPECT_EQ(DependencyProbe::ProjOfPath(path), c.proj) << c.path;
        EXPECT_EQ(DependencyProbe::LibrOfPath(path), c.libr) << c.path;
    }
    // The toolbox folder is recognised in any letter case, but only as a complete name, so "Data2"
    // does not qualify.
    EXPECT_TRUE(clsTovrin::ThisToolboxPath("/c/SolidWorks DATA/browser/a.SLDPRT"));
    EXPECT_FALSE(clsTovrin::ThisToolboxPath("/c/SOLIDWORKS Data2/a.SLDPRT"));
    ResetGlobals();
}

TEST_F(DependencyTreeTest, DemoSecondProjectReachesTheFirstAndToolbox)
{
    CopyDemoProjects();
    cfgProjectsFolder = PathOf("РАЗРАБОТКА");
    const QString top = PathOf("РАЗРАБОТКА/КР-15/АБВГ.301411.001 Стойка.SLDASM");
    const QString unit = PathOf("РАЗРАБОТКА/КР-15/АБВГ.301411.002 Узел/АБВГ.301411.002 Узел.SLDASM");
    const QString bolt = PathOf("SOLIDWORKS Data/browser/GOST/bolts/Болт М10-6gx30.58.019 ГОСТ 7798-70.SLDPRT");
    const QString shaft = PathOf("РАЗРАБОТКА/КР-12/АБВГ.715432.003 Ось.SLDPRT");
    const QString bushing = PathOf("РАЗРАБОТКА/КР-12/Архив/АБВГ.713161.004 Втулка.SLDPRT");
    // The part exists one folder above the path the assembly refers to. It must be shown in red
    // under the saved path, not quietly replaced by the file nearby.
    ASSERT_TRUE(QFile::exists(PathOf("РАЗРАБОТКА/КР-12/АБВГ.713161.004 Втулка.SLDPRT")));

    // Top, unit, bolt, shaft and bushing are five nodes, hence the "5_" on the second bolt.
    Load(top, {.bAllDepends = true, .bToolbox = true, .bOther = true});
    // The bolt is met first in the unit.
    EXPECT_EQ(KeysUnder(top), (QStringList{unit, shaft, bushing, "5_" + bolt}));
    EXPECT_EQ(KeysUnder(unit), QStringList{bolt});
    EXPECT_EQ(Node(bolt).image, "sldprttoolbox");
    EXPECT_EQ(Node(shaft).image, "sldprtother");
    EXPECT_EQ(Node(bushing).color, RowColor::Red);
    EXPECT_EQ(Node(shaft).color, RowColor::Blue);
    EXPECT_EQ(Cell(shaft, "proj"), "КР-12");
}
