#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Clock.h"
#include "app/Globals.h"
#include "app/QuickSort.h"
#include "attributes/clsAttDoc.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/TitleMates.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/VbColor.h"

namespace {

using namespace TitleColors;

} // namespace

// A window with the controls and the member the title-block rules reach by
// name, its icGrMates_Click as the title-block window's.
class MarksWindow : public QWidget {
    Q_OBJECT
public:
    MarksWindow()
    {
        // The object name, not the member's name, ties a control to the rules. The pointer comes
        // back unchanged, so the static_casts below return to the type just created.
        const auto named = [](QWidget* w, const char* name) {
            w->setObjectName(QLatin1String(name));
            return w;
        };
        txtName = static_cast<QLineEdit*>(named(new QLineEdit(this), "txtDesi"));
        txtDate = static_cast<QLineEdit*>(named(new QLineEdit(this), "txtDesd"));
        txtMulti = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(this), "txtNaim"));
        chk = static_cast<QCheckBox*>(named(new QCheckBox(this), "chkDesd"));
        chk->setTristate(true);
        label = static_cast<QLabel*>(named(new QLabel(this), "lblOboz"));
        cmdInput = static_cast<QPushButton*>(named(new QPushButton(this), "cmdInput"));
        cmdInputAndPDF = static_cast<QPushButton*>(named(new QPushButton(this), "cmdInputAndPDF"));
        lblGrMates = static_cast<QLabel*>(named(new QLabel(this), "lblGrMates"));
        icGrMates = static_cast<ImageCombo*>(named(new ImageCombo(this), "icGrMates"));
        icMates = static_cast<ImageCombo*>(named(new ImageCombo(this), "icMates"));
        icMates->resize(240, 22);
    }
    // Q_INVOKABLE puts the method into the meta-object, so it can be called by its name as a
    // string; renaming it would break that call without a compile error.
    Q_INVOKABLE void icGrMates_Click()
    {
        ++clicks;
        // The index counts from 0 and the rule's category number from 1, with 0 for none: the
        // first category gives 1, no selection (-1) gives 0.
        Commun::FillingPartMates(this, mates, dens, QString(), false, icGrMates->SelectedIndex() + 1);
    }

    // These point at children of the window, which deletes them; nothing here connects their
    // signals, so a rule runs only when a test calls it.
    QLineEdit* txtName;
    QLineEdit* txtDate;
    QPlainTextEdit* txtMulti;
    QCheckBox* chk;
    QLabel* label;
    QPushButton* cmdInput;
    QPushButton* cmdInputAndPDF;
    QLabel* lblGrMates;
    ImageCombo* icGrMates;
    ImageCombo* icMates;
    // Four columns and no rows yet. The tests fill them with name, density, category and material
    // file.
    Table2D mates{4, 0};
    Table2D dens{4, 0};
    // Counts the calls of icGrMates_Click, to show whether the rule chose a category.
    int clicks = 0;
};

namespace {

QStringList Items(const ImageCombo* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

class TitleFieldMarksTest : public ::testing::Test {
protected:
    // Makes "05.03.24" the date a renewal box writes.
    void SetUp() override { Clock::SetToday(QDate(2024, 3, 5)); }
    void TearDown() override
    {
        Clock::SetToday({});
        // A test that needs the record document creates it with new and leaves it to this place.
        // Deleting null is harmless for the others, and the reset keeps the next tear-down from
        // deleting it twice.
        delete oAttDoc;
        oAttDoc = nullptr;
    }
    MarksWindow form;
};

namespace {

// Builds a table row by row in the given order, so a test can hand in unsorted materials on
// purpose.
Table2D Materials(std::initializer_list<QStringList> rows)
{
    Table2D t(4, 0);
    for (const QStringList& r : rows)
        t.AppendRow(r);
    return t;
}

} // namespace

// The rule returns the colour and also paints it on the field and its label, while the input
// buttons turn only for a modified field.
TEST_F(TitleFieldMarksTest, FieldColourAgainstItsFirstValue)
{
    // A line break and a double blank count as one blank, so the first pair is equal. Case does
    // count. "Заготовка" has its own colour even when unchanged, and without comparison a
    // different text stays white.
    struct Case {
        QString text;
        QString first;
        bool noCompare;
        qint64 expected;
    } const cases[] = {
        {QStringLiteral("Корпус\r\nлевый  верхний"), QStringLiteral("Корпус левый верхний"), false, kWhite},
        {QStringLiteral("Корпус"), QStringLiteral("корпус"), false, kModified},
        {QStringLiteral("Заготовка"), QStringLiteral("Заготовка"), false, kZagot},
        {QStringLiteral("Корпус"), QStringLiteral("Вал"), true, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The editor holds single line feeds, so the break of the case is turned into one before
        // it is set.
        form.txtMulti->setPlainText(QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The two nulls stand for the renewal box and the date: a field without them is only
        // coloured.
        EXPECT_EQ(Commun::FieldBackColor(form.txtMulti, c.first, c.noCompare, nullptr, nullptr, form.label),
                  c.expected);
        EXPECT_TRUE(Has(form.txtMulti, c.expected));
        EXPECT_TRUE(Has(form.label, c.expected));
        // The third case follows a modified one, so it also shows that the buttons go back to
        // their plain face.
        const qint64 input = c.expected == kModified ? kInputModified : Colors::vbButtonFace;
        EXPECT_TRUE(Has(form.cmdInput, input));
        EXPECT_TRUE(Has(form.cmdInputAndPDF, input));
    }
}

// Colouring a name also handles the date next to it when a renewal box is passed along.
TEST_F(TitleFieldMarksTest, ANameWithItsRenewalBoxDrivesTheDateBox)
{
    // A ticked box fills an empty date with today but empties one already there: "" becomes
    // "05.03.24", "01.02.24" becomes "". A blank name empties the date, and an unticked box leaves
    // it as it is.
    struct Case {
        Qt::CheckState state;
        const char* name;
        const char* dateBefore;
        const char* dateAfter;
    } const cases[] = {
        {Qt::Checked, "Иванов", "", "05.03.24"},           {Qt::Checked, "Иванов", "01.02.24", ""},
        {Qt::PartiallyChecked, "Иванов", "", "05.03.24"},  {Qt::Checked, " ", "01.02.24", ""},
        {Qt::Unchecked, "Иванов", "01.02.24", "01.02.24"},
    };
    for (const Case& c : cases) {
        form.chk->setCheckState(c.state);
        form.txtName->setText(QString::fromUtf8(c.name));
        form.txtDate->setText(QString::fromUtf8(c.dateBefore));
        Commun::FieldBackColor(form.txtName, QString(), false, form.chk, form.txtDate);
        EXPECT_EQ(form.txtDate->text(), QString::fromUtf8(c.dateAfter)) << c.name << "|" << c.dateBefore;
    }
}

// The rule for the box itself takes the record's date as its last argument, writes the outcome
// into the date field and returns the same text.
TEST_F(TitleFieldMarksTest, RenewalBoxDatesAndTheEmptiedRecordDate)
{
    // Freed in TearDown().
    oAttDoc = new clsAttDoc;
    oAttDoc->set_aDesdFirst(QStringLiteral("01.02.24"));
    // Ticked with a name and a date already in the field gives an empty date; without a name the
    // record's date comes back. Partly ticked takes the record's date, or today if there is none.
    // Unticked empties it.
    struct Case {
        Qt::CheckState state;
        const char* name;
        const char* dateBox;
        const char* date;
        const char* expected;
    } const cases[] = {
        {Qt::Checked, "Иванов", "01.02.24", "01.02.24", ""},
        {Qt::Checked, "", "", "01.02.24", "01.02.24"},
        {Qt::PartiallyChecked, "Иванов", "", "01.02.24", "01.02.24"},
        {Qt::PartiallyChecked, "Иванов", "", "", "05.03.24"},
        {Qt::Unchecked, "Иванов", "01.02.24", "01.02.24", ""},
    };
    for (const Case& c : cases) {
        // The first case leaves the modified colour behind; without this reset the second would
        // seem marked.
        SetBackColor(form.txtDate, Colors::Color(kWhite));
        form.chk->setCheckState(c.state);
        form.txtName->setText(QString::fromUtf8(c.name));
        form.txtDate->setText(QString::fromUtf8(c.dateBox));
        const QString sDate = QString::fromUtf8(c.date);
        const QString result = Commun::DateByCheckBox(form.txtName, form.txtDate, form.chk, sDate);
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.state << c.name << c.date;
        EXPECT_EQ(form.txtDate->text(), result);
        // The field is marked exactly when a date the record had has been emptied, as in the first
        // and last cases.
        EXPECT_EQ(Has(form.txtDate, kModified), result.isEmpty() && !sDate.isEmpty()) << c.state << c.name;
    }
    // The last case emptied a date, so the input button must show it too.
    EXPECT_TRUE(Has(form.cmdInput, kInputModified));
}

TEST_F(TitleFieldMarksTest, ProjectAndInventoryBookMarks)
{
    // Runs the rule against the project's letter "А" and returns text colour and boldness
    // together, since the mark consists of both. An empty text is not marked although it differs.
    const auto mark = [&](const QString& sText) {
        form.txtName->setText(sText);
        Commun::TextChangedMark(form.txtName, QStringLiteral("А"));
        return std::pair{ForeColor(form.txtName), form.txtName->font().bold()};
    };
    EXPECT_EQ(mark(QStringLiteral("А")), std::pair(QColor(Qt::black), false));
    EXPECT_EQ(mark(QStringLiteral("О1")), std::pair(Colors::Color(kBlue), true));
    EXPECT_EQ(mark(QString()), std::pair(QColor(Qt::black), false));

    // Number first and designation third, the same column order as in the book file. A number is
    // marked only if the book knows the designation and the number is filled and different: "124"
    // against "123", but not for "АБВГ.000000.000".
    arrInvBook = Materials({{QStringLiteral("123"), QString(), QStringLiteral("АБВГ.713161.004"), QString()}});
    struct Case {
        const char* oboz;
        const char* inv;
        bool differs;
    } const cases[] = {
        {"АБВГ.713161.004", "124", true},
        {"АБВГ.713161.004", "123", false},
        {"АБВГ.713161.004", "", false},
        {"АБВГ.000000.000", "124", false},
    };
    for (const Case& c : cases) {
        form.txtName->setText(QString::fromUtf8(c.oboz));
        form.txtDate->setText(QString::fromUtf8(c.inv));
        Commun::InvBookMark(form.txtName, form.txtDate, form.cmdInput);
        EXPECT_EQ(ForeColor(form.txtDate), Colors::Color(c.differs ? kBlue : Colors::vbWindowText)) << c.oboz << c.inv;
        EXPECT_EQ(form.txtDate->font().bold(), c.differs) << c.oboz << c.inv;
        EXPECT_TRUE(Has(form.cmdInput, c.differs ? kBlue : Colors::vbButtonFace)) << c.oboz << c.inv;
    }
    // The book is a global, so a blank one replaces the test's row before other tests run.
    arrInvBook = Table2D(4, 1);
}

// Goes from a material's name to its category, the selected category and the list of its
// materials, then asks for the same list by number.
TEST_F(TitleFieldMarksTest, MaterialCategoryFoundSelectedAndListed)
{
    // Given in reverse order, so the sorted lists below are the rule's work. The blank before 7,85
    // puts it ahead of "11,34" when compared as text.
    form.mates =
        Materials({{QStringLiteral("M3"), QStringLiteral(" 2,70"), QStringLiteral("C2"), QStringLiteral("a.sldmat")},
                   {QStringLiteral("M2"), QStringLiteral("11,34"), QStringLiteral("C1"), QStringLiteral("a.sldmat")},
                   {QStringLiteral("M1"), QStringLiteral(" 7,85"), QStringLiteral("C1"), QStringLiteral("a.sldmat")}});
    // The density-first copy comes sorted, as the CAD layer gives it.
    form.dens = form.mates;
    Sort::SortRowsBy2Cols(form.dens, 0, form.dens.RowCount() - 1);
    // Number 0 means that the category has to be found from the name: M2 is in C1, C1 is selected,
    // and icGrMates_Click calls the rule again with number 1 to list C1 alone.
    Commun::FillingPartMates(&form, form.mates, form.dens, QStringLiteral("M2"), false, 0);
    EXPECT_EQ(Items(form.icGrMates), (QStringList{"C1", "C2"}));
    EXPECT_EQ(form.icGrMates->SelectedIndex(), 0);
    // The key joins file and category, so categories of the same name in two files would have
    // different keys.
    EXPECT_EQ(form.icGrMates->ItemKey(0), QStringLiteral("a.sldmat\\C1"));
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.lblGrMates->text(), QStringLiteral("C1"));
    EXPECT_EQ(ForeColor(form.lblGrMates), QColor(Qt::black));
    const QStringList items = Items(form.icMates);
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("M1 ")));
    EXPECT_TRUE(items[1].startsWith(QStringLiteral("M2 ")));
    // "M1" has no 7 and "M2" no 1, so both searches find the first digit of the density: the
    // column is aligned.
    EXPECT_EQ(items[0].indexOf(u'7'), items[1].indexOf(u'1'));
    EXPECT_EQ(form.icMates->ItemTag(0), QStringLiteral("a.sldmat"));
    EXPECT_EQ(form.icMates->Text(), QStringLiteral("M2"));

    // Chosen again with its number: the categories stay, density first.
    Commun::FillingPartMates(&form, form.mates, form.dens, QString(), true, 1);
    EXPECT_EQ(Items(form.icGrMates), (QStringList{"C1", "C2"}));
    EXPECT_EQ(Items(form.icMates), (QStringList{" 7,85     M1", "11,34     M2"}));

    // An unknown name leaves no category selected and turns the caption red.
    Commun::FillingPartMates(&form, form.mates, form.dens, QStringLiteral("M9"), false, 0);
    EXPECT_EQ(form.icGrMates->SelectedIndex(), -1);
    EXPECT_EQ(ForeColor(form.lblGrMates), Colors::Color(kRed));
}

TEST_F(TitleFieldMarksTest, MaterialsWithoutCategoriesAreAllListed)
{
    // The third material has no density and is left out, so two of the three rows are listed.
    form.mates = Materials({{QStringLiteral("M2"), QStringLiteral(" 8,93"), QString(), QStringLiteral("a.sldmat")},
                            {QStringLiteral("M1"), QStringLiteral(" 7,85"), QString(), QStringLiteral("a.sldmat")},
                            {QStringLiteral("M0"), QString(), QString(), QStringLiteral("a.sldmat")}});
    form.dens = form.mates;
    Commun::FillingPartMates(&form, form.mates, form.dens, QStringLiteral("M1"), false, 0);
    EXPECT_EQ(form.icGrMates->count(), 0);
    EXPECT_EQ(form.icMates->count(), 2);
    EXPECT_EQ(ForeColor(form.lblGrMates), Colors::Color(kRed));
    // With no category to choose there is no call back, so the first call has to fill the list
    // itself.
    EXPECT_EQ(form.clicks, 0);
}

#include "TitleFieldMarksTest.moc"
