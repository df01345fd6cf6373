// The manual's screenshots: started in the demo's program folder in place of
// the program (scripts/manual-screenshots.sh, which the build runs), it
// starts as the program does, then loads every window of the registry the
// manual shows in turn at its default size, saves its pictures in
// <TOVRIN_GRAB> and closes it again. The specification and its sections are
// shown with the demo assembly loaded, the title block read from the demo
// drawing.
//
// Every text of a window that names the demo's folder names a user's folder
// instead (kUserFolder), so no picture shows the machine that made it. Each
// picture <name>.png is stored with the resolution that prints the capitals
// of the window's smallest text kManualTextMm high; a window that would then
// be wider than the manual's page is shown in parts (ManualPictures). Beside
// each picture, <name>.txt holds the height of those capitals and every text
// it shows, for the manual's test.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <cmath>
#include <cstdio>

#include "app/DesktopOpener.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "manual/ManualWindows.h"
#include "ui/ProgramIcon.h"
#include "ui/StartTovrin.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/FlexGridParts.h"

namespace {

// The folder that stands in the pictures for the demo's folder (the one
// above the program folder).
const QString kUserFolder = QStringLiteral("/home/ivanov");

// False when the window did not come on the screen.
bool Settle(QWidget* w)
{
    w->show();
    const bool bExposed = QTest::qWaitForWindowExposed(w);
    QTest::qWait(200);
    return bExposed;
}

// The specification window with the active assembly loaded by the load
// window's «Загрузить».
QWidget* LoadedSpecification()
{
    QWidget* spec = Forms::Load(QStringLiteral("frmSpec"));
    QWidget* load = Forms::Find(QStringLiteral("frmLoad"));
    if (!spec || !load)
        return spec;
    if (!Settle(load))
        return spec;
    if (auto* cmdLoad = load->findChild<QPushButton*>(QStringLiteral("cmdLoad")); cmdLoad && cmdLoad->isEnabled())
        cmdLoad->click();
    return spec;
}

// The window as the manual shows it.
QWidget* Prepared(const QString& name)
{
    // The title block of the active drawing, read by «Файл → Загрузить».
    if (name == QStringLiteral("frmTitle1")) {
        QWidget* title = Forms::Load(name);
        auto* load = title ? title->findChild<QAction*>(QStringLiteral("mnuFileLoad")) : nullptr;
        if (load && Settle(title))
            load->trigger();
        return title;
    }
    if (name == QStringLiteral("frmSpec"))
        return LoadedSpecification();
    if (name == QStringLiteral("frmSect")) {
        QWidget* spec = LoadedSpecification();
        if (auto* doku = spec ? spec->findChild<QAction*>(QStringLiteral("mnuSectDoku")) : nullptr)
            doku->trigger();
        if (QWidget* sect = Forms::Find(name))
            return sect;
    }
    return Forms::Load(name);
}

// Calls show(text) with every text the widget shows and, when it returns
// another text, shows that one instead; signals stay blocked meanwhile, so
// no handler of the window runs.
template <typename Visit>
void EveryText(QWidget* w, Visit show)
{
    const QSignalBlocker block(w);
    const auto swap = [&show](const QString& s, const auto& set) {
        const QString t = show(s);
        if (t != s)
            set(t);
    };
    if (auto* label = qobject_cast<QLabel*>(w))
        swap(label->text(), [label](const QString& t) { label->setText(t); });
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        swap(edit->text(), [edit](const QString& t) { edit->setText(t); });
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        swap(button->text(), [button](const QString& t) { button->setText(t); });
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        swap(group->title(), [group](const QString& t) { group->setTitle(t); });
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        swap(plain->toPlainText(), [plain](const QString& t) { plain->setPlainText(t); });
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        swap(rich->toPlainText(), [rich](const QString& t) { rich->setPlainText(t); });
    else if (auto* tabs = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < tabs->count(); ++i)
            swap(tabs->tabText(i), [tabs, i](const QString& t) { tabs->setTabText(i, t); });
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            swap(combo->itemText(i), [combo, i](const QString& t) { combo->setItemText(i, t); });
        if (combo->isEditable() && combo->lineEdit())
            swap(combo->lineEdit()->text(), [combo](const QString& t) { combo->lineEdit()->setText(t); });
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        QAbstractItemModel* model = view->model();
        const QSignalBlocker blockModel(model);
        const auto rows = [&](const QModelIndex& parent, const auto& self) -> void {
            for (int r = 0; r < model->rowCount(parent); ++r)
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex at = model->index(r, c, parent);
                    swap(at.data(Qt::DisplayRole).toString(),
                         [model, at](const QString& t) { model->setData(at, t, Qt::DisplayRole); });
                    if (c == 0)
                        self(at, self);
                }
        };
        rows(QModelIndex(), rows);
        for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            const int n = o == Qt::Horizontal ? model->columnCount() : model->rowCount();
            for (int i = 0; i < n; ++i)
                swap(model->headerData(i, o).toString(),
                     [model, i, o](const QString& t) { model->setHeaderData(i, o, t); });
        }
        view->viewport()->update();
    }
}

// The visible widgets of the window that lie in the part of it pictured.
QList<QWidget*> ShownIn(QWidget* window, const QRect& part)
{
    QList<QWidget*> shown{window};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(part))
            shown.append(w);
    return shown;
}

// The pixel height of the capitals of the smallest text of the widgets
// (their own fonts, their items' and the sizes of a grid's cells): the ink
// of a flat capital as the font draws it.
double SmallestCapitals(const QList<QWidget*>& widgets)
{
    double dSmallest = 0;
    const auto take = [&dSmallest](const QFont& font) {
        const double d = QFontMetricsF(font).tightBoundingRect(QStringLiteral("Н")).height();
        if (d > 0 && (dSmallest == 0 || d < dSmallest))
            dSmallest = d;
    };
    for (QWidget* w : widgets) {
        take(w->font());
        if (auto* grid = qobject_cast<FlexGrid*>(w)) {
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (const auto* cell = dynamic_cast<const FlexCell*>(grid->item(r, c));
                        cell && cell->fontSize && !cell->text().isEmpty()) {
                        QFont font = grid->font();
                        font.setPointSizeF(*cell->fontSize);
                        take(font);
                    }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    if (const QVariant font = model->index(r, c).data(Qt::FontRole); font.isValid())
                        take(font.value<QFont>());
        }
    }
    return dSmallest;
}

// Saves the part of the window as <folder>/<file>.png, with a resolution that
// prints the capitals of its smallest text kManualTextMm high, and <file>.txt
// with their height in pixels on its first line and then the texts it shows.
// False when either could not be written.
bool SavePicture(QWidget* window, const QRect& part, const QDir& folder, const QString& file)
{
    const QList<QWidget*> shown = ShownIn(window, part);
    QStringList texts;
    for (QWidget* w : shown)
        EveryText(w, [&texts](const QString& s) {
            if (!s.isEmpty())
                texts.append(s);
            return s;
        });
    QImage picture = window->grab(part).toImage();
    const double dCapitals = SmallestCapitals(shown);
    if (picture.isNull() || dCapitals <= 0)
        return false;
    // Dots per metre that print the capitals' pixels kManualTextMm high.
    const int nDots = int(std::floor(dCapitals * 1000.0 / kManualTextMm));
    picture.setDotsPerMeterX(nDots);
    picture.setDotsPerMeterY(nDots);
    QFile list(folder.filePath(file + QStringLiteral(".txt")));
    return picture.save(folder.filePath(file + QStringLiteral(".png")))
           && list.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && list.write(QByteArray::number(dCapitals) + '\n' + texts.join(u'\n').toUtf8() + '\n') > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    const QDir folder(qEnvironmentVariable("TOVRIN_GRAB"));
    if (folder.path() == QStringLiteral(".") || !folder.exists()) {
        std::fprintf(stderr, "TOVRIN_GRAB must name an existing folder\n");
        return 2;
    }
    // The demo's folder: the one above the program folder.
    const QString sDemo = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    // The program's settings, not a file named after this program.
    Settings::SetStoreFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/tovrin.conf"));
    // Nothing is handed to the desktop's programs meanwhile.
    Commun::SetDesktopOpener([](const QString&) { return true; });
    StartTovrin::Main();
    if (Forms::Loaded().isEmpty()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    int nFailed = 0;
    for (const QString& name : Forms::Names()) {
        if (ManualCaption(name).isEmpty())
            continue;
        QWidget* w = Prepared(name);
        if (!w || !Settle(w)) {
            std::fprintf(stderr, "%s: not shown\n", qPrintable(name));
            ++nFailed;
            continue;
        }
        for (QWidget* child : ShownIn(w, w->rect()))
            EveryText(child, [&sDemo](const QString& s) { return QString(s).replace(sDemo, kUserFolder); });
        QTest::qWait(50);
        for (const ManualPicture& p : ManualPictures(name, w->size(), SmallestCapitals(ShownIn(w, w->rect())))) {
            if (!SavePicture(w, p.part, folder, p.file)) {
                std::fprintf(stderr, "%s: not saved\n", qPrintable(p.file));
                ++nFailed;
            }
            std::printf("%s\t%dx%d\n", qPrintable(p.file), p.part.width(), p.part.height());
        }
        // The windows it opened go with it; the launcher stays.
        for (QWidget* other : Forms::Loaded())
            if (other->objectName() != QStringLiteral("frmSelect"))
                Forms::Unload(other);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The launcher goes too, as the program's last window does.
    for (QWidget* other : Forms::Loaded())
        Forms::Unload(other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return nFailed == 0 ? 0 : 1;
}
