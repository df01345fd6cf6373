#include "app/widgets/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

#include "app/MsgBox.h"

namespace {

QMessageBox::StandardButton ButtonOf(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// The space between a column and the next, as a tab leaves it.
constexpr int kTabColumnGap = 16;

bool IsCount(const QString& sCell)
{
    static const QRegularExpression count(QStringLiteral("^\\s*-?\\d+([.,]\\d+)?\\s*$"));
    return count.match(sCell).hasMatch();
}

// A prompt whose lines hold tabs as a table: each tab starts the next
// column, as wide as its widest cell, so that the columns line up in any
// font (tab stops were set for the fonts of another platform); numbers
// stand at the right of their column. A line without tabs spans the table.
QString TabbedAsTable(const QString& prompt)
{
    const QStringList lines = QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    qsizetype nColumns = 1;
    for (const QString& line : lines)
        nColumns = std::max(nColumns, line.count(u'\t') + 1);
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (const QString& line : lines) {
        html += QStringLiteral("<tr>");
        const QStringList cells = line.split(u'\t');
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const bool bLast = i + 1 == cells.size();
            html += QStringLiteral("<td");
            if (bLast && nColumns > cells.size())
                html += QStringLiteral(" colspan=\"%1\"").arg(nColumns - i);
            if (IsCount(cells[i]))
                html += QStringLiteral(" align=\"right\"");
            if (!bLast)
                html += QStringLiteral(" style=\"padding-right: %1px\"").arg(kTabColumnGap);
            html += u'>' + (cells[i].isEmpty() ? QStringLiteral("&nbsp;") : cells[i].toHtmlEscaped())
                    + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

bool AnyWindowOnTop()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) {
        return w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

class DialogSink : public MessageSink {
public:
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (style & 0x70) {
        case vbCritical: icon = QMessageBox::Critical; break;
        case vbQuestion: icon = QMessageBox::Question; break;
        case vbExclamation: icon = QMessageBox::Warning; break;
        case vbInformation: icon = QMessageBox::Information; break;
        default: break;
        }
        // The box belongs to the program's active window, so that it opens
        // above it even when that window stays on top; without one, it stays
        // on top itself while a window of the program does.
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(icon, caption, prompt, QMessageBox::NoButton, owner);
        if (prompt.contains(u'\t')) {
            box.setTextFormat(Qt::RichText);
            box.setText(TabbedAsTable(prompt));
        }
        if (!owner && AnyWindowOnTop())
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        const QList<int> answers = AnswersOf(style);
        for (int answer : answers)
            box.addButton(ButtonOf(answer));
        box.setDefaultButton(ButtonOf(DefaultAnswer(style)));
        const int pressed = box.exec();
        for (int answer : answers)
            if (pressed == ButtonOf(answer))
                return answer;
        return answers.contains(vbCancel) ? int(vbCancel) : answers.first();
    }
};

} // namespace

namespace Commun {

void InstallMessageDialog()
{
    static DialogSink dialog;
    SetProgramMessageSink(&dialog);
}

} // namespace Commun
