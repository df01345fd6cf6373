#pragma once
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "RecordingMessageSink.h"
#include "UserTyping.h"
#include "WindowTestFixture.h"
#include "cad/AnnotationDrawingFixture.h"
#include "cad/DemoProjectFixture.h"
#include "ui/find/frmFindSW.h"
#include "ui/widgets/ListView.h"

// What the find window's tests do as a user does and read off the window.
class FindWindowUser {
public:
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

    // Clicks into the box, selects what it holds and types the text.
    static void TypeInto(QWidget* box, const QString& sText)
    {
        // A dialog that closed may have left no window active.
        box->window()->activateWindow();
        QApplication::processEvents();
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        SelectAllText();
        if (sText.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        TypeText(sText);
    }

    // Pastes the text over what the box holds, as Ctrl+V does.
    static void PasteInto(QWidget* box, const QString& sText)
    {
        QGuiApplication::clipboard()->setText(sText);
        box->window()->activateWindow();
        QApplication::processEvents();
        box->setFocus(Qt::MouseFocusReason);
        SelectAllText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }

    // Waits out the pause after which a folder typed or pasted is listed.
    static bool FolderListed(const frmFindSW* find)
    {
        return QTest::qWaitFor([find] { return !find->tmrFolderList->isActive(); }, 2000);
    }

    // A click on the check box of the list's item.
    static void ClickCheck(ListView* list, ListItem* item)
    {
        list->scrollToItem(item);
        QStyleOptionViewItem opt;
        opt.initFrom(list);
        opt.rect = list->visualItemRect(item);
        opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = item->Text();
        const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    }

    // The texts of the list's items, and of those ticked.
    static QStringList Listed(const frmFindSW* find, bool bTickedOnly = false)
    {
        QStringList texts;
        for (int i = 1; i <= find->lvFiles->ItemCount(); ++i)
            if (!bTickedOnly || find->lvFiles->Item(i)->Checked())
                texts << find->lvFiles->Item(i)->Text();
        return texts;
    }

    // Runs f on the modal window once it is up.
    void WhenModal(std::function<void(QWidget*)> f)
    {
        modalTimer.setInterval(5);
        QObject::disconnect(&modalTimer, nullptr, nullptr, nullptr);
        QObject::connect(&modalTimer, &QTimer::timeout, [this, f] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modalTimer.stop();
                f(modal);
            }
        });
        modalTimer.start();
    }

    static void Grab(QWidget* w, const QString& sName)
    {
        const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB");
        if (sGrabs.isEmpty())
            return;
        QApplication::processEvents();
        w->grab().save(sGrabs + QLatin1Char('/') + sName);
    }

    QTimer modalTimer;
};

// A running CAD stand-in and the program's windows as the program
// registers them; the find window opens on drawings written here.
class FindWindowTest : public WindowTest<AnnotationDrawingTest>, public FindWindowUser {
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        WindowTest::TearDown();
    }

    // Sheets with the given numbers of dimensions, the sheet named active.
    void OpenCounted(const QString& name, const QList<int>& dimsPerSheet, int nActive)
    {
        cadhost::DrawingDoc built(name);
        built.CustomProperties().Add(QStringLiteral("Материал"), 30, QStringLiteral("Сталь 20"));
        for (int s = 0; s < dimsPerSheet.size(); ++s) {
            cadhost::Sheet* sheet = built.AddSheet(QStringLiteral("Лист") + QString::number(s + 1));
            cadhost::View* view = AddModelView(sheet, QStringLiteral("Вид") + QString::number(s + 1));
            for (int d = 0; d < dimsPerSheet[s]; ++d)
                AddDimension(view, QStringLiteral("Д"));
        }
        built.ActivateSheet(QStringLiteral("Лист") + QString::number(nActive));
        ASSERT_TRUE(OpenDrawing(built, name));
    }

    // A drawing file of one sheet whose sheet holds a note of the text;
    // its path.
    QString WriteNoteDrawing(const QString& name, const QString& sNote)
    {
        cadhost::DrawingDoc built(name);
        cadhost::Sheet* sheet = built.AddSheet(QStringLiteral("Лист1"));
        sheet->SetSize(0.42, 0.297);
        AddNote(sheet->SheetView(), QStringLiteral("Заметка1"), sNote);
        QDir().mkpath(QFileInfo(PathOf(name)).absolutePath());
        return Save(built, name);
    }
    // Empty files under the folder; the folder's path.
    QString MakeFolder(const QString& sFolder, const QStringList& names)
    {
        const QDir folder(PathOf(sFolder));
        EXPECT_TRUE(folder.mkpath(QStringLiteral(".")));
        for (const QString& name : names)
            EXPECT_TRUE(WriteFileBytes(folder.filePath(name), QByteArray("{}")));
        return folder.path();
    }

    frmFindSW* Opened() { return qobject_cast<frmFindSW*>(Forms::Load(QStringLiteral("frmFindSW"))); }

    // The window in its large size, switched to a folder picked with the
    // folder button.
    frmFindSW* OpenedOnFolder(const QString& sFolder)
    {
        frmFindSW* find = Opened();
        if (!find)
            return nullptr;
        Click(find->cmdMore);
        Click(find->chkFindFiles);
        WhenModal([sFolder](QWidget* modal) {
            auto* picker = qobject_cast<QFileDialog*>(modal);
            EXPECT_TRUE(picker);
            if (!picker)
                return;
            picker->setDirectory(sFolder);
            static_cast<QDialog*>(picker)->accept();
        });
        Click(find->cmdFolder);
        return find;
    }

    static QString Dims(const frmFindSW* find) { return find->chkFindIn[KindIndex(FindKind::DispDim)]->text(); }

    RecordingMessageSink sink;
};

// The demo project with its assembly drawing active, the window opened as
// the launcher's «Поиск» opens it.
class FindWindowDemoTest : public WindowTest<DemoProjectTest>, public FindWindowUser {
protected:
    RecordingMessageSink sink;
};
