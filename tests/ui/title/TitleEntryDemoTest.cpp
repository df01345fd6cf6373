#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "UserTyping.h"
#include "platform/cadhost/CustomProperty.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/frmTitle1.h"

namespace {

const QString kAssembly = QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM");
const QString kAssemblyDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");

// The demo assembly drawing in the window the launcher opens, and what the
// drawing and its database row hold.
class TitleEntryDemoTest : public TitleLauncherDemoTest {
protected:
    frmTitle1* Opened()
    {
        frmTitle1* title = TitleFromLauncher({kAssembly, kAssemblyDrawing});
        if (!title)
            return nullptr;
        title->activateWindow();
        return QTest::qWaitForWindowActive(title) ? title : nullptr;
    }
    SwModelDoc Drawing() const { return tovrin.m_swApp->GetOpenDocumentByName(PathOf(kAssemblyDrawing)); }
    // Every property of the drawing as name = raw text.
    QStringList DrawingProperties() const
    {
        QStringList list;
        const auto manager = Drawing()->GetCustomPropertyManager(QString());
        for (const QString& name : manager->GetNames())
            list.append(name + QStringLiteral(" = ") + Property(Drawing(), name, true));
        return list;
    }
    QString RowValue(const QString& sColumn) const
    {
        return Db::Rows(DbPath(),
                        QStringLiteral("SELECT %1 FROM DOCUS WHERE FILE = '%2'").arg(sColumn, kAssemblyDrawing))
            .value(0);
    }
    // A click into the field, as a user enters it.
    static void ClickInto(QWidget* field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(TitleEntryDemoTest, TypedNameStoredByAClickOnEnterWithoutLeavingTheField)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtNcon->text(), "Козлова");
    ClickInto(title->txtNcon);
    ASSERT_TRUE(title->cboFloat->isVisible());
    SelectAllText();
    TypeText(QStringLiteral("Петрова"));
    ASSERT_EQ(title->cboFloat->currentText(), "Петрова");
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);

    EXPECT_EQ(Property(Drawing(), QStringLiteral("Н. контр.")), "Петрова");
    EXPECT_EQ(RowValue(QStringLiteral("NCON")), "Петрова");
    EXPECT_FALSE(title->cboFloat->isVisible());
}
