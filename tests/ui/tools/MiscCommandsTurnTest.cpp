#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "InstanceTurns.h"
#include "MiscWindowFixture.h"
#include "platform/cadhost/CustomProperty.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/InstanceFile.h"
#include "platform/cadhost/LayerMgr.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/Sketch.h"
#include "platform/cadhost/ViewMark.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TabStrip.h"

using namespace cadhost;

namespace {

const QString kTurnAxleDrawing = QStringLiteral("АБВГ.715432.003 Ось.SLDDRW");
const QString kTurnAxlePart = QStringLiteral("АБВГ.715432.003 Ось.SLDPRT");
const QString kTurnBaseDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");

// The misc window's commands beside another process that holds the CAD
// instance's turn, on the demo axle.
class MiscCommandsTurnTest : public MiscWindowTest {
protected:
    // The document as this process holds it now.
    ModelDocPtr Current(const QString& file) const { return tovrin.m_swApp->GetOpenDocumentByName(PathOf(file)); }
    // The document as the running instance holds it.
    ModelDocPtr InInstance(const QString& file) const
    {
        const QString path = PathOf(file);
        for (const InstanceState::Entry& entry : ReadInstance().documents)
            if (entry.path == path)
                return entry.modified ? DocumentAtPath(entry.document, DocTypeOfFile(path), path, nullptr)
                                      : ReadDocumentFile(path, nullptr);
        return nullptr;
    }
    std::shared_ptr<DrawingDoc> DrawingInInstance() const
    {
        return std::dynamic_pointer_cast<DrawingDoc>(InInstance(kTurnAxleDrawing));
    }
    std::shared_ptr<PartDoc> PartInInstance() const
    {
        return std::dynamic_pointer_cast<PartDoc>(InInstance(kTurnAxlePart));
    }
};

} // namespace

// Another process holds the CAD instance's turn (its command, a frame
// window's «Удалить» question open, say) and changes a document before it
// lets go. Each command of the misc window's drawing and sketch tabs, done
// as the user does it meanwhile, waits for its turn, naming the holder,
// and works once the other has ended: the instance then holds the other
// process's change and the command's own, and nothing is told but the
// command's own report. (Before, these commands worked at once without the
// turn, and a change on the document the other process changed was thrown
// away when handed over: «Изменения документов не переданы … повторите
// команду».)
TEST_F(MiscCommandsTurnTest, EachCommandWaitsForItsTurnAndKeepsItsChange)
{
    if (InstanceHolder::HeldAsChild())
        return;
    ASSERT_TRUE(Open(kTurnBaseDrawing));
    ASSERT_TRUE(Open(kTurnAxlePart));
    ASSERT_TRUE(Open(kTurnAxleDrawing));
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->SelectedTabKey(), QStringLiteral("draw"));
    const auto drawing = [&] { return std::dynamic_pointer_cast<DrawingDoc>(Current(kTurnAxleDrawing)); };
    const auto part = [&] { return std::dynamic_pointer_cast<PartDoc>(Current(kTurnAxlePart)); };
    qsizetype nSketches = 0;

    struct Row {
        const char* name;
        // The document the other process changes: the command's own, or
        // another drawing where the command works on what the user
        // selected, which a document read anew no longer holds.
        QString changedOutside;
        std::function<void()> prepare;
        std::function<void()> command;
        std::function<void()> check;
        QString told; // what the command's own report says, if it has one
    };
    const Row rows[] = {
        {"the roughness sign's «Ввод»",
         kTurnAxleDrawing,
         [] {},
         [&] {
             Type(w->txtSFValue, QStringLiteral("3,2"));
             Click(w->cmdInsertSFSymbol);
         },
         [&] {
             ASSERT_TRUE(Sign(DrawingInInstance()));
             EXPECT_EQ(Sign(DrawingInInstance())->GetText(7), QStringLiteral("<font size=5>Ra3,2"));
         },
         {}},
        {"renaming the labels", kTurnAxleDrawing, [] {}, [&] { Click(w->cmdRename); },
         [&] {
             QStringList labels;
             for (const char* view : {"Разрез В-В", "Вид А", "Вид Б", "Разрез Е-Е"})
                 labels << DrawingInInstance()->FindView(QString::fromUtf8(view))->Mark()->GetLabel();
             EXPECT_EQ(labels, (QStringList{"А", "Б", "В", "Г"}));
         },
         QStringLiteral("Последняя использованная буква - Г")},
        {"the standard sheet names",
         kTurnAxleDrawing,
         [&] { ASSERT_TRUE(drawing()->GetSheet(QStringLiteral("Лист2"))->SetName(QStringLiteral("Развертка"))); },
         [&] { Click(w->cmdRenSheets); },
         [&] {
             EXPECT_EQ(DrawingInInstance()->GetSheetNames(), (QStringList{"Лист1", "Лист2"}));
         },
         {}},
        {"deleting the layers",
         kTurnAxleDrawing,
         [&] {
             for (const char* layer : {"Оси", "Текст"})
                 drawing()->Layers().AddLayer(QString::fromUtf8(layer));
             w->mnuViewRefresh->trigger();
             ASSERT_EQ(w->cmdLayersDelete->text(), QStringLiteral("&Удалить все слои (2)"));
         },
         [&] { Click(w->cmdLayersDelete); },
         [&] { EXPECT_EQ(DrawingInInstance()->Layers().GetCount(), 0); },
         {}},
        {"a tolerance from the list",
         kTurnBaseDrawing,
         [&] {
             DisplayDimension* linear =
                 drawing()->FindView(QStringLiteral("Чертежный вид1"))->GetDisplayDimensions().at(0);
             drawing()->ClearSelection();
             drawing()->GetSelectionManager()->Select(linear, 0, false);
         },
         [&] { Pick(w->cboTolHole, QStringLiteral("H7")); },
         [&] {
             const auto inInstance = DrawingInInstance();
             ASSERT_TRUE(inInstance);
             const DisplayDimension* linear =
                 inInstance->FindView(QStringLiteral("Чертежный вид1"))->GetDisplayDimensions().at(0);
             EXPECT_EQ(linear->Value().Tolerance().ShownText(3), QStringLiteral("+0,021/0"));
         },
         {}},
        {"the sum of dimensions", kTurnAxleDrawing, [] {}, [&] { Click(w->cmdSumDims); }, [] {},
         QStringLiteral("Сумма найденных размеров = 151 мм")},
        {"the reload, saved first",
         kTurnAxleDrawing,
         [&] { ASSERT_TRUE(w->chkSaveDrawBeforeReload->isChecked()); },
         [&] { Click(w->cmdReload); },
         [&] {
             // Saved with what the other process and the commands before
             // changed, and read again from the file.
             const auto saved =
                 std::dynamic_pointer_cast<DrawingDoc>(ReadDocumentFile(PathOf(kTurnAxleDrawing), nullptr));
             ASSERT_TRUE(saved);
             EXPECT_EQ(Property(saved, QStringLiteral("Разраб.")),
                       Property(DrawingInInstance(), QStringLiteral("Разраб.")));
             ASSERT_TRUE(Sign(saved));
             EXPECT_EQ(Sign(saved)->GetText(7), QStringLiteral("<font size=5>Ra3,2"));
         },
         {}},
        {"the sketch text",
         kTurnBaseDrawing,
         [&] {
             ASSERT_TRUE(Open(kTurnAxlePart));
             QTest::mouseClick(w->tabMisc, Qt::LeftButton, {}, w->tabMisc->tabRect(3).center());
             ASSERT_EQ(w->SelectedTabKey(), QStringLiteral("sketch"));
             ASSERT_TRUE(part()->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
             Click(w->cmdRead);
             ASSERT_EQ(w->txtText->toPlainText(), QStringLiteral("АБВГ.715432.003"));
             w->txtText->setFocus();
             w->txtText->moveCursor(QTextCursor::End);
         },
         [&] { TypeText(w->txtText, QStringLiteral("Д")); },
         [&] {
             EXPECT_EQ(PartInInstance()->Sketching().texts.Find(QStringLiteral("Текст1"))->GetText(),
                       QStringLiteral("АБВГ.715432.003Д"));
         },
         {}},
        {"a rectangle",
         kTurnBaseDrawing,
         [&] {
             part()->ClearSelection();
             if (part()->Sketching().editing)
                 part()->GetSketchManager()->InsertSketch(true);
             nSketches = part()->Sketching().sketches.Count();
             ASSERT_TRUE(part()->SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
         },
         [&] { Click(w->cmdAddRect[0]); },
         [&] { EXPECT_EQ(PartInInstance()->Sketching().sketches.Count(), nSketches + 1); },
         {}},
    };
    int nRow = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.prepare();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tovrin.m_swApp->WriteBack());
        InstanceHolder holder(instancePath);
        ASSERT_TRUE(holder.Held());
        const qint64 pid = holder.Pid();
        // The other process's command changes a document and hands it over.
        const QString sOutside = QStringLiteral("Извне %1").arg(++nRow);
        OutsideChange(PathOf(row.changedOutside), [&](ModelDoc& doc) {
            doc.GetCustomPropertyManager(QString())->Set(QStringLiteral("Разраб."), sOutside);
        });
        // While the command waits, the other one ends.
        QStringList waits;
        const WaitsShown shown([&](const QString& sHolder) {
            if (waits.isEmpty()) {
                waits << sHolder;
                holder.LetGo();
            }
            return true;
        });
        sink.messages.clear();
        row.command();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_EQ(waits.size(), 1) << "the command waited for its turn";
        EXPECT_TRUE(waits[0].startsWith(QStringLiteral("процесс %1 (").arg(pid))) << waits[0].toStdString();
        EXPECT_EQ(Property(InInstance(row.changedOutside), QStringLiteral("Разраб.")), sOutside);
        row.check();
        if (row.told.isNull()) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.Prompts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
            EXPECT_TRUE(sink.LastPrompt().contains(row.told)) << sink.LastPrompt().toStdString();
        }
    }
}
