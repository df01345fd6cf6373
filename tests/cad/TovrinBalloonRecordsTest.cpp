/*
 * Checks how the selection in a drawing becomes a list of rows and a tree of components. Balloons,
 * notes and faces are selected in the demo drawing or in a small one written for the test, and
 * GetItemsBOMPartNumber then fills both outputs and returns the number of rows. Rows stand for the
 * picks and nodes for the components behind them, so several rows can share one node.
 */
#include <gtest/gtest.h>

#include "cad/DemoProjectFixture.h"

using namespace cadhost;

using BalloonRecordsTest = DemoProjectTest;

// GoogleTest calls this overload to show a row when a comparison fails, so that the fields can be
// read in the test output. The one for tree nodes below serves the same end.
void PrintTo(const ListRow& row, std::ostream* os)
{
    *os << row.key.toStdString() << " [" << row.smallIcon.toStdString() << "] " << row.subItems.join(u'|').toStdString()
        << " tag " << row.tag.toStdString();
}

void PrintTo(const TreeRow& node, std::ostream* os)
{
    *os << node.key.toStdString() << " < " << node.parentKey.toStdString() << " " << node.text.toStdString() << " ["
        << node.image.toStdString() << "] " << node.expanded;
}

namespace {

// The three names are bare: ".SLDPRT" added to one gives the file, and "-1" gives the component in
// the assembly.
const QString kBase = QStringLiteral("АБВГ.741124.002 Основание");
const QString kAxis = QStringLiteral("АБВГ.715432.003 Ось");
const QString kBolt = QStringLiteral("Болт М8-6gx25.58.019 ГОСТ 7798-70");

} // namespace

TEST_F(BalloonRecordsTest, EachBalloonAndPickedFaceGivesARowAndEachComponentOneNode)
{
    const auto drawing = OpenDemoDrawing();
    View* view = drawing->FindView(kDemoView);
    ASSERT_TRUE(view);
    // The list starts with one row to show that the call clears it even when nothing is selected.
    QList<ListRow> rows{ListRow{}};
    TreeRows nodes;
    EXPECT_EQ(tovrin.GetItemsBOMPartNumber(rows, nodes), 0); // nothing selected
    EXPECT_TRUE(rows.isEmpty());

    // A second balloon on the base; the first shows a text of its own.
    Note* second = view->AddNote(QStringLiteral("Позиция5"), QString());
    second->MakeBomBalloon(BalloonItemNumber, BalloonCustom, QString());
    // Attached to an edge of the same component as the first balloon, so that two picks lead to
    // one part.
    second->NoteAnnotation().Attach({SelEdges, kBase + QStringLiteral("-1")});
    Note* first = view->Notes().Find(QStringLiteral("Позиция1"));
    // The upper text is replaced by a letter and the lower one shows the quantity. The row must
    // still give the item number 1 in its first column, next to the letter in the second.
    ASSERT_TRUE(first->SetBomBalloonText(BalloonCustom, QStringLiteral("А"), BalloonQuantity, QString()));
    // The plain note in fourth place gives no row, but its place still counts: the face after it
    // is fifth and its key ends in 50, not 40.
    const std::pair<const char*, const char*> picks[] = {{"Позиция1", "NOTE"},
                                                         {"Позиция5", "NOTE"},
                                                         {"Позиция2", "NOTE"},
                                                         {"Примечание1", "NOTE"},
                                                         {"Болт М8-6gx25.58.019 ГОСТ 7798-70-1", "FACE"}};
    for (const auto& [name, type] : picks)
        ASSERT_TRUE(drawing->SelectByID(QString::fromUtf8(name) + u'@' + kDemoView, QString::fromUtf8(type), true))
            << name;

    EXPECT_EQ(tovrin.GetItemsBOMPartNumber(rows, nodes), 4);
    const QString base = PathOf(kBase + QStringLiteral(".SLDPRT"));
    const QString axis = PathOf(kAxis + QStringLiteral(".SLDPRT"));
    const QString bolt = PathOf(kBolt + QStringLiteral(".SLDPRT"));
    // A row's key is the file path with an ending that starts with the place in the selection,
    // which keeps rows of the same file apart. The tag holds the path alone.
    const auto row = [](const QString& path, const char* indexes, QStringList texts) {
        ListRow r;
        r.key = path + QString::fromLatin1(indexes);
        r.smallIcon = QStringLiteral("SLDPRT");
        r.subItems = std::move(texts);
        r.tag = path;
        return r;
    };
    // A dash stands for a missing item number or lower text, while a missing upper text stays
    // empty.
    EXPECT_EQ(rows, (QList<ListRow>{row(base, "10", {"1", "А", kBase, "1"}), row(base, "20", {"1", "1", kBase, "—"}),
                                    row(axis, "30", {"2", "2", kAxis, "—"}), row(bolt, "50", {"—", "", kBolt, "—"})}));
    // The base has two rows but one node, since nodes are keyed by the path without any ending.
    EXPECT_EQ(nodes.Nodes(), (QList<TreeRow>{{base, "", kBase + "-1", "SLDPRT", true},
                                             {axis, "", kAxis + "-1", "SLDPRT", true},
                                             {bolt, "", kBolt + "-1", "SLDPRT", true}}));
    // The balloons are read as they stand.
    EXPECT_EQ(first->GetBomBalloonTextKind(true), BalloonCustom);
    EXPECT_EQ(first->GetBomBalloonTextKind(false), BalloonQuantity);
    EXPECT_EQ(first->GetText(), QStringLiteral("А"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(BalloonRecordsTest, AComponentNotResolvedShowsItsDisplayText)
{
    const auto asse = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
    // The component is made lightweight before the balloon is read, because its state decides both
    // the icon and the text.
    ASSERT_EQ(asse->FindComponent(QStringLiteral("АБВГ.713161.004 Втулка-1"))->SetSuppression(StateLightweight),
              ChangeDone);
    const auto drawing = OpenDemoDrawing();
    ASSERT_TRUE(drawing->SelectByID(QStringLiteral("Позиция3@") + kDemoView, QStringLiteral("NOTE")));
    QList<ListRow> rows;
    TreeRows nodes;
    ASSERT_EQ(tovrin.GetItemsBOMPartNumber(rows, nodes), 1);
    EXPECT_EQ(rows.first().smallIcon, QStringLiteral("SLDPRTLW"));
    // A component that is not resolved keeps its instance number and gets its display text in
    // round brackets; the tree node uses braces instead.
    EXPECT_EQ(rows.first().subItems.value(2), QStringLiteral("АБВГ.713161.004 Втулка-1 (Б1)"));
    ASSERT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes.Nodes().first().text, QStringLiteral("АБВГ.713161.004 Втулка-1 {Б1}"));
    EXPECT_EQ(nodes.Nodes().first().image, QStringLiteral("SLDPRTLW"));
}

TEST_F(BalloonRecordsTest, AComponentDeepDownGivesAChainOfNodes)
{
    const QJsonArray configurations{QJsonObject{{"name", "По умолчанию"}}};
    Write(QStringLiteral("P.SLDPRT"), {{"configurations", configurations}});
    // Writes an assembly with a single component; the calls below nest them so that T holds S, S
    // holds U and U holds the part P.
    const auto assembly = [&](const char* file, const char* component, const char* model) {
        Write(QString::fromUtf8(file), {{"configurations", configurations},
                                        {"components", QJsonArray{QJsonObject{{"name", component}, {"file", model}}}}});
    };
    assembly("U.SLDASM", "P-1", "P.SLDPRT");
    assembly("S.SLDASM", "U-1", "U.SLDASM");
    assembly("T.SLDASM", "S-1", "S.SLDASM");
    QJsonObject drawing = Drawing(QStringLiteral("T.SLDASM"), 1, {});
    QJsonArray sheets = drawing["sheets"].toArray();
    QJsonObject sheet = sheets[0].toObject();
    QJsonArray views = sheet["views"].toArray();
    QJsonObject view = views[0].toObject();
    view.insert("notes",
                QJsonArray{QJsonObject{{"name", "Позиция1"},
                                       {"text", ""},
                                       {"attached", QJsonArray{QJsonObject{{"type", 2}, {"component", "S-1/U-1/P-1"}}}},
                                       {"balloon", QJsonObject{{"upper", 2}, {"lower", 1}, {"lowerText", ""}}}}});
    // Each level taken out of the JSON is a copy, so the changed view is put back from the inside
    // out: view, views, sheet, sheets.
    views[0] = view;
    sheet["views"] = views;
    sheets[0] = sheet;
    drawing["sheets"] = sheets;
    Write(QStringLiteral("T.SLDDRW"), drawing);
    const SwModelDoc doc = Open(QStringLiteral("T.SLDDRW"));
    ASSERT_TRUE(doc->SelectByID(QStringLiteral("Позиция1@Вид1"), QStringLiteral("NOTE")));

    QList<ListRow> rows;
    TreeRows nodes;
    ASSERT_EQ(tovrin.GetItemsBOMPartNumber(rows, nodes), 1);
    const QString p = PathOf(QStringLiteral("P.SLDPRT"));
    const QString u = PathOf(QStringLiteral("U.SLDASM"));
    // The chain starts with the picked part at the root and has U beneath it; S gets no node. The
    // row takes its key and its name from U, the last node of the chain.
    EXPECT_EQ(nodes.Nodes(), (QList<TreeRow>{{p, "", "P-1", "SLDPRT", true}, {u, p, "U", "SLDASM", true}}));
    EXPECT_EQ(rows.first().key, u + QStringLiteral("10"));
    EXPECT_EQ(rows.first().subItems, (QStringList{"—", "", "U", "—"}));
}
