/*
 * Runs frmTT over a database built and seeded for each test, and gives the tests a user's way in:
 * helpers that click, type and read back what the window shows. SetUp fills the tables before the
 * window is loaded, and TearDown unloads the window before the base fixture goes. Two forms of a
 * point's text meet here: the tables hold real line breaks, while the list shows them as " ¶ ".
 */
#pragma once
#include "DbFixture.h"
#include "LoadedForms.h"
#include "QtPrinters.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "UserTyping.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/HintTextBox.h"
#include "ui/FormCatalog.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The window on a database of its own: seven groups and eight points, one
// of two lines; no drawing is open.
class frmTTPointsDBTest : public SettingsTest {
protected:
    using Db = DbFiles;

    // The base SetUp has to run first, because sAppPath is used for the database path right after
    // it.
    void SetUp() override
    {
        SettingsTest::SetUp();
        sDb = sAppPath + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(Db::BuildDatabase(sDb));
        // Groups and points share one table: a group row fills GRP_NAME, a point row fills TT and
        // leaves GRP_NAME null. The highest TT_ID is 206, and tests that add points count on the
        // next number being 207.
        RunSql(R"(
INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES
 (200, '01', 'Материал'), (201, '01.3', 'Свойства материала'), (202, '01.3.1', 'Электрические свойства'),
 (203, '01.3.2', 'Магнитные'), (204, '01.3.4', 'Твердость'), (205, '02', 'Размеры'), (206, '08', 'Маркировка');
INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION) VALUES
 (12, 'Сопротивление изоляции не менее 20 МОм.', '01.3.1', 'проверять мегаомметром'),
 (13, 'Магнитная проницаемость не менее 1000.', '01.3.2', ''),
 (14, 'Твердость 40...45 HRC.', '01.3.4', 'закалка'),
 (15, '* Размеры для справок.', '02', ''),
 (16, 'Неуказанные предельные отклонения размеров по H14, h14.', '02', 'для размеров без допуска *'),
 (17, 'Маркировать шрифтом 5 по ГОСТ 2.304.', '08', 'место маркировки без покрытия'),
 (18, 'Покрытие: Ц9.хр.' || char(13) || char(10) || 'Толщина покрытия 9 мкм.', '01.3', 'цинковое'),
 (19, 'Материал заменять по согласованию.', '01', '');
)");
        halvin.ThisAppPath(sAppPath);
        oHalvin = &halvin;
        Forms::RegisterForms();
        tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
        tt->show();
        QApplication::processEvents();
        tt->activateWindow();
    }
    // The forms go first, while halvin, the sink and the settings they may use still exist.
    void TearDown() override
    {
        UnloadForms();
        SettingsTest::TearDown();
    }

    void RunSql(const char* sql)
    {
        QString error;
        // A failed assertion leaves only this helper; the calling code goes on with its next
        // statement.
        ASSERT_TRUE(Db::RunSql(sDb, QString::fromUtf8(sql), &error)) << error.toStdString();
    }

    // Clicks and keys as the user gives them.
    static void ClickRow(ListView* list, int nIndex, Qt::MouseButton button = Qt::LeftButton)
    {
        ListItem* row = list->Item(nIndex);
        // The click lands at viewport coordinates, so the row is scrolled into view before its
        // rectangle is taken. Rows count from 1.
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(row).center());
        QApplication::processEvents();
    }
    void ClickGroup(const QString& sCode, Qt::MouseButton button = Qt::LeftButton)
    {
        TreeView* tree = tt->tvGroupsDB;
        TreeNode* node = tree->Node(u'_' + sCode);
        tree->EnsureVisible(node);
        QTest::mouseClick(tree->viewport(), button, {}, tree->visualItemRect(node).center());
        QApplication::processEvents();
    }
    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w, key, modifiers);
        QApplication::processEvents();
    }
    // Into the find box, the hint gone.
    void FindBoxFocused()
    {
        QTest::mouseClick(tt->txtFindDB, Qt::LeftButton);
        QApplication::processEvents();
    }
    void Find(const QString& sText)
    {
        // The click comes first because it gives the box the focus and removes the hint. The
        // backspace then clears the old text, so an empty sText leaves an empty box.
        FindBoxFocused();
        SelectAllText();
        Key(tt->txtFindDB, Qt::Key_Backspace);
        TypeText(sText);
    }
    QStringList Listed() const
    {
        QStringList texts;
        for (int i = 1; i <= tt->lvPointsDB->ItemCount(); ++i)
            texts << tt->lvPointsDB->Item(i)->Text();
        return texts;
    }
    // Gives 0 when no row is selected, which cannot be mistaken for a row since rows count from 1.
    int SelectedRow() const
    {
        const ListItem* row = tt->lvPointsDB->SelectedItem();
        return row ? row->Index() : 0;
    }
    QString Editor() const { return FieldText(tt->txtPoint); }
    // SelStart counts from the start of the same text that Editor returns, the three-blank indent
    // included.
    QString EditorSelection() const { return Editor().mid(tt->txtPoint->SelStart(), tt->txtPoint->SelLength()); }
    // Points of the current list as a reading leaves them.
    void CurrentPoints(const QStringList& texts)
    {
        for (const QString& s : texts) {
            ListItem* row = tt->lvPointsTT->AddItem(QString());
            // The point's text goes into sub-item 2, the row's own text staying empty.
            row->SetSubItem(2, s);
            row->SetToolTipText(s);
        }
        tt->RefPointsUpdate();
        tt->PointMoveUpdate();
    }
    // Looks for the text as the list shows it, so a point of two lines is found by its " ¶ " form;
    // 0 means no such row.
    int RowOf(const QString& sText) const
    {
        const ListItem* row = tt->lvPointsDB->FindItem(sText);
        return row ? row->Index() : 0;
    }

    QString sDb;
    clsHalvin halvin;
    // Tests put the replies in its answers before the click that asks, then read the questions
    // from its messages.
    RecordingMessageSink sink;
    frmTT* tt = nullptr;

    // Point 18 as the list shows it: the stored CR LF becomes " ¶ ".
    const QString sCoating = QStringLiteral("Покрытие: Ц9.хр. ¶ Толщина покрытия 9 мкм.");
    const QString sMarking = QStringLiteral("Маркировать шрифтом 5 по ГОСТ 2.304.");
    const QString sResistance = QStringLiteral("Сопротивление изоляции не менее 20 МОм.");
};
