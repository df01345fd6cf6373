#pragma once
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "UserTyping.h"
#include "ui/widgets/InputBox.h"

// What an input box showed.
struct InputBoxAsked {
    QString title;
    QString prompt;
    QString sDefault;
};

// Input boxes answered as the user answers them: each box is recorded in
// `asked` (emptied when a script starts), then its text replaced by the
// next typed answer and OK clicked; Cancel once the script is used up.
class InputBoxScript {
protected:
    InputBoxAnswerer Answers(const QStringList& typed)
    {
        asked.clear();
        nextAnswer = 0;
        return [this, typed](QInputDialog& box) {
            asked.append({box.windowTitle(), box.labelText(), box.textValue()});
            box.show();
            auto* field = box.findChild<QLineEdit*>();
            const bool bTyped = nextAnswer < typed.size();
            if (bTyped) {
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(field, Qt::Key_Delete);
                TypeText(field, typed[nextAnswer++]);
            }
            QTest::mouseClick(
                box.findChild<QDialogButtonBox*>()->button(bTyped ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                Qt::LeftButton);
            // The desktop gives the activation back to the window the box
            // was opened over; the offscreen platform does not.
            if (QWidget* owner = box.parentWidget())
                owner->activateWindow();
            return box.result();
        };
    }

    QList<InputBoxAsked> asked;
    qsizetype nextAnswer = 0;
};
