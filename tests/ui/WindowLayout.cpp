/*
 * Walks a window's widget tree and gathers layout faults: controls reaching past their parent,
 * siblings drawn over each other, and texts that need more room than they have. Faults runs one
 * Checker, whose Walk goes depth first, measures each control with TextOf and compares siblings
 * pairwise with Overlap; findings land in one shared list. Geometry is read as it stands, so the
 * window must have its final size and layout before the call. The two title functions work apart
 * from the walk, on the window's title alone.
 */
#include "ui/WindowLayout.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <utility>

#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/PictureBox.h"

namespace WindowLayout {

namespace {

// An unnamed widget goes by its class name, so a fault can still be traced to something.
QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Climbs from the control to the window, which is left out, and prepends each name so the
// outermost comes first: a button "ok" in a group "box" gives "box/ok". The window itself gives an
// empty path.
QString PathOf(const QWidget* w, const QWidget* window)
{
    QStringList names;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        names.prepend(NameOf(p));
    return names.join(u'/');
}

// QRect(4, 8, 100, 20) reads "4,8 100x20".
QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control that draws its own parts: what is inside it is its own affair.
bool IsWhole(const QWidget* w)
{
    // The base classes cover many controls: item views are scroll areas, and check boxes, radio
    // buttons and push buttons are abstract buttons. A group box is absent on purpose of the walk:
    // its children are controls of the window and must be visited.
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QTabBar*>(w)
           || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w)
           || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w);
}

// Qt draws separator lines as a QFrame with a line shape, so the shape tells them apart, not the
// class.
bool IsLine(const QWidget* w)
{
    const auto* frame = qobject_cast<const QFrame*>(w);
    return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

// A control other controls may stand on: a frame with a border or a title,
// or a bare container.
bool IsFrame(const QWidget* w)
{
    // A tab bar also counts as whole, so it must be accepted before the IsWhole test turns it
    // away.
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabBar*>(w))
        return true;
    // Labels and scroll areas derive from QFrame; without this test they would pass as frames
    // below, and controls lying on them would go unreported.
    if (IsWhole(w))
        return false;
    if (const auto* frame = qobject_cast<const QFrame*>(w))
        return frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine;
    return true;
}

// The text as drawn: "&&" is one ampersand, a single "&" marks the
// mnemonic and takes no room.
QString Shown(QString sText)
{
    // The order matters: the pair is parked as \x01 so that removing single ampersands cannot take
    // it, then put back as one. "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
    sText.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    sText.remove(u'&');
    return sText.replace(u'\x01', u'&');
}

// The widest line counts, since horizontalAdvance does not break at a newline. Empty text gives 0.
int TextWidth(const QFontMetrics& fm, const QString& sText)
{
    int w = 0;
    for (const QString& line : sText.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// The first line takes the font's height, each further one the line spacing, which includes the
// leading. With height 13 and spacing 15, three lines need 13 + 2 * 15 = 43. Empty text still
// needs one line.
int TextHeight(const QFontMetrics& fm, const QString& sText)
{
    return fm.height() + int(sText.count(u'\n')) * fm.lineSpacing();
}

// Holds the window without owning it, so the window must outlive the checker. The faults pile up
// over calls of Walk, so each run takes a fresh one.
class Checker {
public:
    explicit Checker(const QWidget* window) : m_window(window) {}

    // Checks the children of one parent, after descending into them, so faults deeper in the tree
    // come before those of the level above.
    void Walk(const QWidget* parent)
    {
        QList<const QWidget*> controls;
        for (const QObject* o : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            // Dialogs and menus can be children yet windows of their own, with no place in this
            // layout. isVisibleTo asks whether the control would show if the window did, so the
            // check also works on a window not shown.
            if (!w || w->isWindow() || !w->isVisibleTo(m_window))
                continue;
            // Names starting with "qt_" belong to Qt's inner helpers. They are not judged
            // themselves but are still walked into, as the stack inside a tab widget holds pages
            // with the window's own controls.
            if (!w->objectName().startsWith(QLatin1String("qt_")))
                controls << w;
            if (!IsWhole(w))
                Walk(w);
        }
        // A control put wholly beyond its parent's edges is one the window
        // keeps off the stage.
        const QRect area(QPoint(), parent->size());
        // Both rectangles are in the parent's coordinates. On a 400x300 parent a control at x =
        // -1000 is dropped here, while one at x = 390 and 20 wide stays and is reported as
        // outside.
        controls.removeIf([&](const QWidget* w) { return !area.intersects(w->geometry()); });
        for (const QWidget* w : controls) {
            if (!area.contains(w->geometry()))
                Add(w, "outside", RectText(w->geometry()) + QStringLiteral(" on ") + RectText(area));
            TextOf(w);
        }
        // Starting j after i compares each pair once and no control with itself.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                Overlap(controls[i], controls[j]);
    }

    QList<Fault> faults;

private:
    // The path is worked out at once and stored as text, so a fault stays readable after the
    // widget is gone.
    void Add(const QWidget* w, const char* kind, const QString& sDetail)
    {
        faults << Fault{PathOf(w, m_window), QString::fromLatin1(kind), sDetail};
    }

    // Where the control draws: a check box or a label no wider than its
    // text from the side its alignment puts it.
    static QRect Drawn(const QWidget* w)
    {
        // Narrows only the width, never the height. A label at x = 10, 100 wide with a hint of 40,
        // draws at 70 to 109 when aligned right, and from 40 on when centred.
        QRect r = w->geometry();
        int nWidth = r.width();
        Qt::Alignment align = Qt::AlignLeft;
        // Only controls whose spare width stays blank are narrowed. A label that wraps, holds a
        // picture, has a frame or fills its background uses its whole rectangle and keeps it.
        if (const auto* button = qobject_cast<const QAbstractButton*>(w);
            button && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)))
            nWidth = button->sizeHint().width();
        else if (const auto* label = qobject_cast<const QLabel*>(w);
                 label && !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull()
                 && label->frameShape() == QFrame::NoFrame && !label->autoFillBackground()) {
            nWidth = label->sizeHint().width();
            align = label->alignment();
        }
        // A hint wider than the control does not widen the result, as a child draws only inside
        // its own geometry; the missing room is for the text check to report.
        if (nWidth >= r.width())
            return r;
        if (align & Qt::AlignRight)
            r.setLeft(r.right() - nWidth + 1);
        else if (align & Qt::AlignHCenter)
            r.setLeft(r.left() + (r.width() - nWidth) / 2);
        // setLeft keeps the right edge and so changes the width; setting the width last makes it
        // right for every alignment.
        r.setWidth(nWidth);
        return r;
    }

    // Whether w is stacked under other, its sibling.
    static bool Below(const QWidget* w, const QWidget* other)
    {
        // Qt keeps children in stacking order, lowest first, so the smaller index lies underneath.
        // This holds only for two children of the same parent.
        const QObjectList& siblings = w->parentWidget()->children();
        return siblings.indexOf(w) < siblings.indexOf(other);
    }

    // Both must be siblings, since their geometries are compared in the same coordinates. Lines
    // are settled first, then small overlaps are let go, then controls on frames, and what remains
    // is a fault.
    void Overlap(const QWidget* a, const QWidget* b)
    {
        // A line drawn across a control, however thin.
        if (IsLine(a) || IsLine(b)) {
            if (!(a->geometry() & b->geometry()).isEmpty())
                Add(a, "overlap", NameOf(b) + QStringLiteral(" line"));
            // Lines must leave here: one or two pixels thick, they would otherwise vanish in the
            // tolerance below.
            return;
        }
        // Using the drawn parts lets a wide label reach over its neighbour as long as its text
        // does not. A shared area of 2x20 passes, one of 3x3 goes on to the frame test.
        const QRect common = Drawn(a) & Drawn(b);
        // Edges a pixel or two over each other come of rounding twips.
        if (common.width() <= 2 || common.height() <= 2)
            return;
        // On a frame by design: above it, or under it where the frame
        // hides it whole (a tab strip draws only its tabs).
        for (const auto& [frame, on] : {std::pair{a, b}, std::pair{b, a}})
            if (IsFrame(frame) && frame->geometry().contains(on->geometry())) {
                // Either of the two may be the frame, so both orders are tried, and the frame must
                // contain the whole control, not just its drawn part. A control lying lower than a
                // frame that does not fill its background would be seen through it.
                if (Below(on, frame) && !frame->autoFillBackground() && !qobject_cast<const QTabBar*>(frame))
                    Add(on, "overlap", QStringLiteral("under ") + NameOf(frame) + QStringLiteral(", showing through"));
                return;
            }
        // Reached also by a control that sticks partly out of a frame, since containment failed
        // above. The rectangle given is the shared drawn part, in the parent's coordinates.
        Add(a, "overlap", NameOf(b) + u' ' + RectText(common));
    }

    // Either dimension too large is a fault; an exact fit passes. A caller that does not care
    // about the width passes 0 for it.
    void Fits(const QWidget* w, const QSize& need, const QSize& room, const QString& sText)
    {
        if (need.width() > room.width() || need.height() > room.height())
            Add(w, "text",
                QStringLiteral("«%1» needs %2x%3, has %4x%5")
                    .arg(sText)
                    .arg(need.width())
                    .arg(need.height())
                    .arg(room.width())
                    .arg(room.height()));
    }

    // Picks the measuring method by widget type; the first match ends the search. A control of a
    // type not listed gets no text check, only those for place and overlap.
    void TextOf(const QWidget* w)
    {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return LabelText(label);
        if (const auto* check = qobject_cast<const QCheckBox*>(w))
            return ButtonText(check, QStyle::SE_CheckBoxContents);
        if (const auto* radio = qobject_cast<const QRadioButton*>(w))
            return ButtonText(radio, QStyle::SE_RadioButtonContents);
        if (const auto* button = qobject_cast<const QPushButton*>(w))
            return PushButtonText(button);
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            return GroupTitle(group);
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            return EditText(edit);
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            return ComboText(combo);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
            return ViewTexts(view);
        if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            return TabTexts(tabs);
        if (const auto* menus = qobject_cast<const QMenuBar*>(w))
            return MenuBarTexts(menus);
        if (const auto* tools = qobject_cast<const QToolBar*>(w)) {
            // Qt's button for the actions that do not fit has a private class, so it is found by
            // its object name. It being visible means some actions are out of sight.
            const auto* more = tools->findChild<const QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            if (more && more->isVisibleTo(m_window))
                Add(w, "text", QStringLiteral("buttons behind the overflow button"));
        }
    }

    void LabelText(const QLabel* label)
    {
        if (label->text().isEmpty() || qobject_cast<const ElidedLabel*>(label))
            return;
        const QString sText = label->text();
        // Font metrics would count the tags as letters, so the label's own hint is used. That hint
        // includes the margins and is therefore held against the full size. A label set to plain
        // text draws its tags literally and is measured below.
        if (Qt::mightBeRichText(sText) && label->textFormat() != Qt::PlainText) {
            Fits(label, label->sizeHint(), label->size(), sText);
            return;
        }
        // QLabel treats "&" as a mnemonic mark only when it has a buddy; otherwise the ampersand
        // is drawn and takes room.
        const QString sShown = !label->buddy() ? sText : Shown(sText);
        // contentsRect leaves out the frame but not the margin, which is taken off each side:
        // 100x20 with a margin of 2 leaves 96x16.
        const QRect room =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QFontMetrics fm(label->font());
        if (!label->wordWrap()) {
            Fits(label, {TextWidth(fm, sShown), TextHeight(fm, sShown)}, room.size(), sText);
            return;
        }
        // Wrapped: every line in the label's width, all of them in its
        // height, and no line broken inside brackets.
        int nHeight = 0;
        int nWidest = 0;
        for (const QString& paragraph : sShown.split(u'\n')) {
            // QTextLayout does not break at "\n", so each paragraph gets its own layout.
            QTextLayout layout(paragraph, label->font());
            QTextOption option;
            // Breaks fall only between words, so a single word wider than the label keeps its full
            // width and shows up in nWidest.
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width must be set before the line's length is read, as it decides where the
                // line ends and where the next one starts.
                line.setLineWidth(room.width());
                const QString sLine = paragraph.mid(line.textStart(), line.textLength());
                // Rounded up, so that 80.2 pixels need 81.
                nWidest = std::max(nWidest, int(std::ceil(line.naturalTextWidth())));
                nHeight += fm.lineSpacing();
                // Unequal counts betray a bracket left open or closed on another line. "Total
                // (net" followed by "amount)" gives two faults, one for each line.
                if (sLine.count(u'(') != sLine.count(u')'))
                    Add(label, "text", QStringLiteral("«%1» breaks inside brackets at «%2»").arg(sText, sLine));
            }
            layout.endLayout();
        }
        // The last line needs no leading after it. Three lines at spacing 15 with leading 2 need
        // 45 - 2 = 43, the same as TextHeight gives for unwrapped text.
        Fits(label, {nWidest, nHeight - fm.leading()}, room.size(), sText);
    }

    // The style is asked for the room beside the indicator; contents names that part for a check
    // box or a radio button.
    void ButtonText(const QAbstractButton* button, QStyle::SubElement contents)
    {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        // initFrom brings only what all widgets share, such as rectangle and state; text and icon
        // must be set by hand for the style to see them.
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QFontMetrics fm(button->font());
        const QString sShown = Shown(button->text());
        // An icon adds its width and 4 pixels: 16 becomes 20. Its height is not counted.
        const int nIcon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        Fits(button, {TextWidth(fm, sShown) + nIcon, TextHeight(fm, sShown)}, room.size(), button->text());
    }

    // Only the frame is taken off the button, not the style's wider padding, so a button below its
    // size hint passes while its text clears the frame. With a frame of 2, a 75x23 button leaves
    // 71x19.
    void PushButtonText(const QPushButton* button)
    {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const int nFrame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const QRect room = button->rect().adjusted(nFrame, nFrame, -nFrame, -nFrame);
        const QFontMetrics fm(button->font());
        const QString sShown = Shown(button->text());
        const int nIcon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        Fits(button, {TextWidth(fm, sShown) + nIcon, TextHeight(fm, sShown)}, room.size(), button->text());
    }

    // Only the width is tested. A title 80 wide in a font averaging 6 needs 80 + 2 * 6 = 92.
    void GroupTitle(const QGroupBox* group)
    {
        if (group->title().isEmpty())
            return;
        const QFontMetrics fm(group->font());
        // The title stands inside the border with room on either side.
        const int nNeed = fm.horizontalAdvance(Shown(group->title())) + 2 * fm.averageCharWidth();
        if (nNeed > group->width())
            Add(group, "text",
                QStringLiteral("title «%1» needs %2, has %3").arg(group->title()).arg(nNeed).arg(group->width()));
    }

    void EditText(const QLineEdit* edit)
    {
        QStyleOptionFrame option;
        option.initFrom(edit);
        // initFrom does not set the line width, and the style derives the contents from it; a box
        // without a frame must give 0 or it would lose room it has.
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QFontMetrics fm(edit->font());
        // A read-only box shows a value the user cannot scroll to read.
        const int nWidth = edit->isReadOnly() ? fm.horizontalAdvance(edit->text()) + 4 : 0;
        // The height is checked for every box, even an empty one; an editable box passes 0 as
        // width, since its text can be scrolled.
        Fits(edit, {nWidth, fm.ascent() + fm.descent()}, room.size(), edit->text());
    }

    // Only the current text is measured, not the other items of the list.
    void ComboText(const QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        // The style's edit field leaves out the arrow, and depends on the editable and frame
        // settings above.
        const QRect room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics fm(combo->font());
        // With nothing selected the index is -1, which has no icon, so nothing is added.
        const int nIcon = combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4;
        Fits(combo, {fm.horizontalAdvance(combo->currentText()) + nIcon, fm.ascent() + fm.descent()}, room.size(),
             combo->currentText());
    }

    // A grid draws its fixed rows in a view inside its header: each text
    // of them in its cell or its merged cells, where no caption picture
    // covers the cell, with the grid's cell margins.
    void FixedRowTexts(const FlexGrid* grid)
    {
        const QTableView* fixed = nullptr;
        for (const auto* header : grid->findChildren<const QHeaderView*>(Qt::FindDirectChildrenOnly))
            if (const auto* view = header->findChild<const QTableView*>(); view && header->isVisibleTo(m_window))
                fixed = view;
        // A grid without a visible inner view has no fixed rows to measure.
        if (!fixed || !fixed->isVisibleTo(m_window))
            return;
        // The pictures are direct children of the grid, so their geometry is in the grid's
        // coordinates.
        QList<QRect> covers;
        for (const auto* picture : grid->findChildren<const PictureBox*>(Qt::FindDirectChildrenOnly))
            if (picture->isVisibleTo(m_window))
                covers << picture->geometry();
        const QFontMetrics fm(grid->font());
        const int nWrap = grid->WordWrap() ? int(Qt::TextWordWrap) : 0;
        for (int r = 0; r < grid->FixedRows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) {
                const QString sText =
                    QString(grid->TextMatrix(r, c)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                const QRect cell = fixed->visualRect(fixed->model()->index(r, c));
                // A merged text is measured once, at the column its range starts in: one over
                // columns 2 to 4 is taken at 2 and skipped at 3 and 4.
                if (sText.trimmed().isEmpty() || cell.isEmpty() || grid->MergedRange(r, c).x() != c)
                    continue;
                // visualRect speaks in the inner viewport's coordinates; without mapping to the
                // grid the comparison with the pictures would be off. A picture counts as covering
                // when it holds the cell's centre.
                const QRect inGrid(fixed->viewport()->mapTo(grid, cell.topLeft()), cell.size());
                if (std::ranges::any_of(covers,
                                        [&](const QRect& picture) { return picture.contains(inGrid.center()); }))
                    continue;
                // A 60x18 cell leaves 54x16 for the text.
                const QRect room = inGrid.adjusted(3, 1, -3, -1);
                // The room sets the width at which the text wraps, but the result may grow past
                // it, and that excess is what Fits reports.
                Fits(grid, fm.boundingRect(QRect(QPoint(), room.size()), nWrap, sText).size(), room.size(),
                     QStringLiteral("fixed row %1 column %2 «%3»").arg(r).arg(c).arg(sText));
            }
    }

    // Measures the fixed rows of a FlexGrid, then the column titles, then the cells in view. Cells
    // scrolled out above or below are not looked at, so the result depends on the scroll position.
    void ViewTexts(const QAbstractItemView* view)
    {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        if (const auto* grid = qobject_cast<const FlexGrid*>(view))
            FixedRowTexts(grid);
        const QHeaderView* header = nullptr;
        if (const auto* tree = qobject_cast<const QTreeView*>(view))
            header = tree->isHeaderHidden() ? nullptr : tree->header();
        else
            header = view->findChild<const QHeaderView*>();
        if (header && header->isVisibleTo(m_window) && header->orientation() == Qt::Horizontal) {
            const int nMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const QFontMetrics fm(header->font());
            for (int c = 0; c < header->count(); ++c) {
                // Columns hidden or shrunk to nothing are not meant to be read.
                if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                    continue;
                const QString sText = model->headerData(c, Qt::Horizontal).toString();
                // The sort arrow takes room only in the column sorted by.
                const int nSort = header->isSortIndicatorShown() && header->sortIndicatorSection() == c
                                      ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header)
                                      : 0;
                // A title of 40 with margin 4 and an arrow of 12 needs 40 + 8 + 12 = 60. Here c is
                // the logical column for both the text and the size, so moved columns still match.
                const int nNeed = TextWidth(fm, sText) + 2 * nMargin + nSort;
                if (!sText.isEmpty() && nNeed > header->sectionSize(c))
                    Add(view, "text",
                        QStringLiteral("column «%1» needs %2, has %3")
                            .arg(sText)
                            .arg(nNeed)
                            .arg(header->sectionSize(c)));
            }
        }
        // The cells in view: each text in its cell with the item margins.
        const int nMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect shown = view->viewport()->rect();
        // Counted under the root index, as a view may show only a branch of its model.
        const int nColumns = model->columnCount(view->rootIndex());
        const QFontMetrics fm(view->font());
        const auto* tree = qobject_cast<const QTreeView*>(view);
        // A tree's next row may be a child or belong to another parent, which indexBelow follows;
        // a sibling step would stay within one branch. Past the last row the index is invalid and
        // ends the loop.
        const auto below = [&](const QModelIndex& row) {
            return tree ? tree->indexBelow(row) : row.siblingAtRow(row.row() + 1);
        };
        // Starts one pixel inside the corner. An empty view gives an invalid index there, so the
        // loop does not run.
        for (QModelIndex row = view->indexAt(QPoint(shown.left() + 1, shown.top() + 1));
             row.isValid() && view->visualRect(row).top() < shown.bottom(); row = below(row)) {
            for (int c = 0; c < nColumns; ++c) {
                // The row's index may be of a later column when the view is scrolled sideways, so
                // every column is reached from it by number.
                const QModelIndex cell = row.siblingAtColumn(c);
                const QRect r = view->visualRect(cell);
                // A hidden column has an empty rectangle. A cell partly in view is measured by its
                // full width, not by the part showing.
                if (r.isEmpty() || r.left() >= shown.right())
                    continue;
                const QString sText = cell.data(Qt::DisplayRole).toString();
                if (sText.isEmpty())
                    continue;
                const bool bIcon = !cell.data(Qt::DecorationRole).isNull();
                // An icon adds its width and a second pair of margins: text 50, margin 3 and icon
                // 16 need 50 + 6 + 16 + 6 = 78.
                const int nNeed =
                    fm.horizontalAdvance(sText) + 2 * nMargin + (bIcon ? view->iconSize().width() + 2 * nMargin : 0);
                if (nNeed > r.width())
                    Add(view, "text",
                        QStringLiteral("column «%1» row %2 «%3» needs %4, has %5")
                            .arg(model->headerData(c, Qt::Horizontal).toString())
                            .arg(row.row())
                            .arg(sText)
                            .arg(nNeed)
                            .arg(r.width()));
            }
        }
    }

    // Goes by the place of each tab, not by its text: tabs that do not fit are scrolled and end up
    // past an edge.
    void TabTexts(const QTabBar* tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            if (!tabs->isTabVisible(i))
                continue;
            // right() is the last pixel inside, so in a bar 200 wide it may be 199 at most.
            if (r.left() < 0 || r.right() >= tabs->width())
                Add(tabs, "text", QStringLiteral("tab «%1» out of the bar").arg(tabs->tabText(i)));
        }
    }

    // A menu that does not fit gets no rectangle in the bar or one past its right edge; either
    // counts.
    void MenuBarTexts(const QMenuBar* bar)
    {
        for (QAction* a : bar->actions()) {
            if (!a->isVisible())
                continue;
            const QRect r = bar->actionGeometry(a);
            if (r.isEmpty() || r.right() >= bar->width())
                Add(bar, "text", QStringLiteral("menu «%1» behind the overflow button").arg(a->text()));
        }
    }

    // Where the paths end and what visibility is judged against; not owned.
    const QWidget* m_window;
};

} // namespace

// Looks only at what is inside the window, not at the window itself. An empty list means nothing
// was found.
QList<Fault> Faults(const QWidget* window)
{
    Checker checker(window);
    checker.Walk(window);
    return checker.faults;
}

QList<Fault> TitleFaults(const QWidget* window)
{
    // The title bar's buttons and the window manager's margins take about
    // this much of the width.
    constexpr int kButtons = 90;
    // A copy, so making it bold leaves the window's font alone.
    QFont font = window->font();
    font.setBold(true);
    const int nNeed = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kButtons;
    // A title 250 wide needs 340 with the buttons: a window of 340 passes, one of 339 does not.
    if (nNeed <= window->width())
        return {};
    return {Fault{QStringLiteral("title"), QStringLiteral("text"),
                  QStringLiteral("«%1» needs %2, has %3").arg(window->windowTitle()).arg(nNeed).arg(window->width())}};
}

QList<Fault> TitleTextFaults(const QWidget* window)
{
    // Matches a dash and a space followed by another space, a closing bracket or the end, where a
    // value should stand. "Orders — " matches, "Orders — 12" does not. Being static, the pattern
    // is built once.
    static const QRegularExpression kEmptyPart(QStringLiteral("— (\\s|\\]|$)"));
    if (!kEmptyPart.match(window->windowTitle()).hasMatch())
        return {};
    return {Fault{QStringLiteral("title"), QStringLiteral("text"),
                  QStringLiteral("«%1» has an empty part").arg(window->windowTitle())}};
}

} // namespace WindowLayout
