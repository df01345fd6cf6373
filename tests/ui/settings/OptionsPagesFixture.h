#pragma once
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "DbFixture.h"
#include "OptionsWindowFixture.h"
#include "RecordingMessageSink.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"

// The settings window over a designation database of the test's own, its
// messages recorded, played as a user on its lists.
class OptionsPagesTest : public frmOptionsTest {
protected:
    using Schema = DbFiles;

    // A database in a folder of its own with the rows given; the program's
    // database service attached to it.
    void WithDatabase(const char* sRows)
    {
        const QString sFolder = dir.path() + QStringLiteral("/db%1").arg(++nDatabase);
        ASSERT_TRUE(QDir().mkpath(sFolder));
        sDbPath = sFolder + QStringLiteral("/BAZA.db");
        QString error;
        ASSERT_TRUE(Schema::BuildDatabase(sDbPath, &error)) << error.toStdString();
        ASSERT_TRUE(Schema::RunSql(sDbPath, QString::fromUtf8(sRows), &error)) << error.toStdString();
        halvin.ThisAppPath(sFolder);
        oHalvin = &halvin;
    }
    QStringList DbRows(const QString& sql) const { return Schema::Rows(sDbPath, sql); }

    static void ClickCheck(ListView* list, ListItem* item) { ClickListCheck(list, item); }
    // Types the lines into the note with Enter between them, over its text.
    static void TypeNote(MultiLineTextBox* box, const QStringList& lines) { TypeLines(box, lines); }
    // A click on the item's text, which selects it.
    static void ClickText(ListView* list, ListItem* item, int column = 1)
    {
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).adjusted(list->columnViewportPosition(column), 0, 0, 0).center());
    }
    // A click on a wide option button's circle, where its caption starts.
    static void ClickIndicator(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->height() / 2, button->height() / 2));
    }
    // Picks an item of a drop-down list from its opened list, as a user
    // does.
    static void Choose(QComboBox* list, int index)
    {
        list->showPopup();
        QAbstractItemView* view = list->view();
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QCoreApplication::processEvents();
    }

    // The input box answered: the typed text with OK, or Cancel (nullptr).
    // The keys go to its field: the box runs inside the list's own event.
    InputBoxAnswerer Answer(const char* sTyped)
    {
        return [this, sTyped](QInputDialog& box) {
            ++nAsked;
            seenTitle = box.windowTitle();
            seenPrompt = box.labelText();
            seenDefault = box.textValue();
            box.show();
            auto* buttons = box.findChild<QDialogButtonBox*>();
            if (sTyped) {
                auto* field = box.findChild<QLineEdit*>();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                for (const QChar c : QString::fromUtf8(sTyped)) {
                    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                }
            }
            QTest::mouseClick(buttons->button(sTyped ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return box.result();
        };
    }

    clsHalvin halvin;
    QString sDbPath;
    int nDatabase = 0;
    RecordingMessageSink sink;
    int nAsked = 0;
    QString seenTitle, seenPrompt, seenDefault;
};
