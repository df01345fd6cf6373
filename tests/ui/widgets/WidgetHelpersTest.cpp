/*
 * Checks helpers that let Qt widgets be placed in twips, coloured by number, and wired to handlers
 * by kind of event, along with key and button codes, font choice and caption colours. The
 * conversion tests compare inputs with expected values and show no window. The event tests attach
 * handlers through Events and then act on the widgets, by code or by simulated input, to see which
 * handlers run and what an exception in one turns into. For the latter, TrappedWindow calls a
 * replaceable function from its connections and the recording sink collects the messages.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

#include "RecordingMessageSink.h"
#include "platform/cadhost/CadError.h"
#include "platform/workbook/Error.h"

#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/VbInput.h"

// Fifteen twips make a pixel here: 5890 / 15 = 392.67 is placed at 393, and 1897.5 / 15 = 126.5 at
// 127. Reading 393 back from the pixels would give 5895, so the value as set has to be remembered
// beside the geometry for Left to return 5890.
TEST(TwipsGeometryTest, PlacesSetInTwipsReadBackAsSetWhileThePixelsStay)
{
    QWidget parent;
    QWidget pic(&parent);
    ASSERT_TRUE(Twips::Move(&pic, 5890, 1897.5, 490, 890));
    EXPECT_EQ(Twips::Left(&pic), 5890);
    EXPECT_EQ(Twips::Top(&pic), 1897.5);
    EXPECT_EQ(Twips::Width(&pic), 490);
    EXPECT_EQ(Twips::Height(&pic), 890);
    EXPECT_EQ(pic.geometry(), QRect(393, 127, 33, 59));

    // Moved by other means, the pixels are read.
    pic.move(400, 127);
    // The new x gives 400 * 15 = 6000, while y is still 127, so Top keeps its remembered 1897.5
    // instead of 127 * 15 = 1905.
    EXPECT_EQ(Twips::Left(&pic), 6000);
    EXPECT_EQ(Twips::Top(&pic), 1897.5);

    // A negative size is refused and nothing moves.
    EXPECT_FALSE(Twips::SetWidth(&pic, -15));
    // One bad size refuses the whole call, so the valid position 0, 0 is not applied either.
    EXPECT_FALSE(Twips::Move(&pic, 0, 0, 10, -1));
    EXPECT_EQ(pic.geometry(), QRect(400, 127, 33, 59));
}

TEST(TwipsGeometryTest, TextSizesTakeTheWidestLineAndAllLines)
{
    const QFont font = QApplication::font();
    const double one = Twips::TextHeight(font, QStringLiteral("Поз."));
    EXPECT_EQ(Twips::TextHeight(font, QStringLiteral(" Приме-\r\n    чание")), 2 * one);
    EXPECT_EQ(Twips::TextWidth(font, QStringLiteral("ab\nabcd")), Twips::TextWidth(font, QStringLiteral("abcd")));
    EXPECT_GT(Twips::TextWidth(font, QStringLiteral("abcd")), Twips::TextWidth(font, QStringLiteral("ab")));
}

// Red sits in the lowest byte: 0xC0C0FF has FF there and reads as 255, 192, 192. Values from
// 0x80000000 up carry a system colour index instead, looked up in the palette: index 8 gives the
// Text role, and 0xFF comes out black.
TEST(VbColorTest, ValuesAreBlueGreenRedAndSystemColoursTakeThePalette)
{
    const QPalette palette = QApplication::palette();
    struct Case {
        qint64 value;
        QColor color;
    };
    const Case cases[] = {
        {0xC0C0FF, QColor(255, 192, 192)},
        {0x80FF80, QColor(128, 255, 128)},
        {Colors::RGB(153, 205, 255), QColor(153, 205, 255)},
        {0x808080, QColor(128, 128, 128)},
        {0x80000008, palette.color(QPalette::Text)},
        {0x8000000C, palette.color(QPalette::Dark)},
        {0x80000011, palette.color(QPalette::Disabled, QPalette::Text)},
        {0x800000FF, QColor(Qt::black)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Colors::Color(c.value), c.color) << std::hex << c.value;
}

// The keypad flag decides some codes and not others: 5 is 53 on the main row and 101 on the
// keypad, whereas Delete stays 46 with Control or on the keypad. Shift leaves A at 65.
TEST(VbInputTest, KeysModifiersAndButtonsTakeTheirCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Delete, Qt::ControlModifier, 46}, {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Delete, Qt::KeypadModifier, 46},  {Qt::Key_A, Qt::ShiftModifier, 65},
        {Qt::Key_5, Qt::NoModifier, 53},           {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_F2, Qt::NoModifier, 113},         {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},      {Qt::Key_Down, Qt::NoModifier, 40},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyRelease, c.key, c.modifiers);
        EXPECT_EQ(InputCodes::KeyCode(event), c.code) << c.key;
    }
    // Control alone is 2, and Shift and Alt together bring it to 7; the keypad flag adds nothing.
    EXPECT_EQ(InputCodes::ShiftMask(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(InputCodes::ShiftMask(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(InputCodes::MouseButton(Qt::LeftButton), 1);
    EXPECT_EQ(InputCodes::MouseButton(Qt::RightButton), 2);
    EXPECT_EQ(InputCodes::MouseButton(Qt::MiddleButton), 4);
    EXPECT_EQ(InputCodes::MouseButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(InputCodes::MouseButtons(Qt::NoButton), 0);
}

TEST(ControlEventsTest, ClickAndChangeRunForTheUserAndForCodeAlike)
{
    QCheckBox box;
    // The null entry is an index with no control: OnClickEach passes over it and still reports the
    // last button as 2, not 1.
    std::array<QRadioButton*, 3> options{new QRadioButton, nullptr, new QRadioButton};
    QWidget group;
    options[0]->setParent(&group);
    options[2]->setParent(&group);
    QComboBox combo;
    // The first item becomes current while the combo fills, before a handler is attached, so it
    // adds no run.
    combo.addItems({QStringLiteral("0"), QStringLiteral("1")});
    QLineEdit text;
    QStringList runs;
    Events::OnClick(&box, [&] { runs << "box"; });
    Events::OnClickEach(options, [&](int i) { runs << QStringLiteral("opt%1").arg(i); });
    Events::OnClick(&combo, [&] { runs << "combo"; });
    Events::OnChange(&text, [&] { runs << "text"; });

    box.setChecked(true);
    // Setting the same value again is no change and runs nothing; the same holds for the repeated
    // combo index and text below.
    box.setChecked(true);
    box.setChecked(false);
    options[2]->setChecked(true);
    // The shared parent makes the radio buttons exclusive, so this also unchecks options[2]. The
    // handler runs for the newly checked button alone, and the list gains just "opt0".
    options[0]->setChecked(true);
    combo.setCurrentIndex(1);
    combo.setCurrentIndex(1);
    text.setText(QStringLiteral("a"));
    text.setText(QStringLiteral("a"));
    EXPECT_EQ(runs, (QStringList{"box", "box", "opt2", "opt0", "combo", "text"}));
}

// A window wired as the program's windows are, each connection's handler
// raising what `fail` raises.
class TrappedWindow : public QMainWindow {
public:
    // Wires a widget for each kind of event source, passing both lambdas and a member function to
    // Events::Connect. The handlers call fail when the event happens rather than copying it here,
    // so a test can replace it between events. The widgets are placed apart so that a click in the
    // middle of one does not land on another.
    TrappedWindow()
    {
        setCentralWidget(new QWidget(this));
        button = new QPushButton(QStringLiteral("Пуск"), centralWidget());
        memberButton = new QPushButton(QStringLiteral("Член"), centralWidget());
        memberButton->move(0, 40);
        list = new ListView(centralWidget());
        list->setGeometry(0, 80, 200, 100);
        list->AddColumnHeader(QString(), QString(), 1500);
        list->AddItem(QStringLiteral("Деталь"));
        box = new QLineEdit(centralWidget());
        box->move(0, 200);
        item = menuBar()->addAction(QStringLiteral("&Рамка"));
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        addAction(item);
        timer = new QTimer(this);
        timer->setSingleShot(true);

        Events::Connect(button, &QPushButton::clicked, this, [this] { fail(); });
        Events::Connect(memberButton, &QPushButton::clicked, this, &TrappedWindow::Fail);
        Events::Connect(item, &QAction::triggered, this, [this](bool) { fail(); });
        Events::Connect(timer, &QTimer::timeout, this, [this] { fail(); });
        Events::Connect(list, &ListView::ItemClick, this, [this](ListItem* clicked) {
            if (clicked)
                fail();
        });
        Events::OnKeyUp(box, [this](int) { fail(); });
    }
    void Fail() { fail(); }

    QPushButton* button;
    QPushButton* memberButton;
    ListView* list;
    QLineEdit* box;
    QAction* item;
    QTimer* timer;
    // Empty until a test sets it; a wired event before that would throw std::bad_function_call.
    std::function<void()> fail;
};

// An error raised under any connection kind is told as the program tells it,
// and the window stays up, its next event handled again.
TEST(ControlEventsTest, AnErrorRaisedUnderAnyConnectionIsToldAndTheWindowStays)
{
    RecordingMessageSink sink;
    TrappedWindow window;
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // A shortcut needs an active window, so the Ctrl+R case depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Qt does not support exceptions passing from a handler into its event loop, so an error has
    // to be caught within the connection and turned into a message there.
    const std::function<void()> cadError = [] { throw cadhost::CadError(QStringLiteral("Сбой")); };
    struct Case {
        const char* kind;
        std::function<void()> fail;
        std::function<void()> act;
        QString told;
    };
    const Case cases[] = {
        {"button clicked", cadError, [&] { QTest::mouseClick(window.button, Qt::LeftButton); }, "Сбой"},
        {"member slot", cadError, [&] { QTest::mouseClick(window.memberButton, Qt::LeftButton); }, "Сбой"},
        {"menu item by the mouse", cadError,
         [&] {
             QMenuBar* bar = window.menuBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.item).center());
         },
         "Сбой"},
        {"menu item by its key", cadError, [&] { QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier); }, "Сбой"},
        {"timer", cadError,
         [&] {
             window.timer->start(0);
             // The timer fires only once the event loop runs, so this case has to wait for its
             // message.
             EXPECT_TRUE(QTest::qWaitFor([&] { return !sink.messages.isEmpty(); }, 1000));
         },
         "Сбой"},
        {"list item click", cadError,
         [&] {
             QWidget* rows = window.list->viewport();
             QTest::mouseClick(rows, Qt::LeftButton, {}, window.list->visualItemRect(window.list->Item(1)).center());
         },
         "Сбой"},
        {"key up in a box", cadError, [&] { QTest::keyClick(window.box, Qt::Key_A); }, "Сбой"},
        {"workbook error", [] { throw wb::Error(1004, QStringLiteral("Лист не найден")); },
         [&] { QTest::mouseClick(window.button, Qt::LeftButton); }, "Лист не найден"},
        {"lack of memory", [] { throw std::bad_alloc(); }, [&] { QTest::mouseClick(window.button, Qt::LeftButton); },
         "Не хватает памяти"},
        {"any other error of the standard library", [] { throw std::runtime_error("stoi"); },
         [&] { QTest::mouseClick(window.button, Qt::LeftButton); }, "Непредвиденная ошибка программы: «stoi»"},
    };
    // Clearing the sink makes each case stand alone, and comparing the whole prompt list demands
    // exactly one message, not merely a matching one. The cases share one window, so a later case
    // also shows that it kept working after the earlier errors.
    for (const Case& c : cases) {
        sink.messages.clear();
        window.fail = c.fail;
        c.act();
        EXPECT_EQ(sink.Prompts(), QStringList{c.told}) << c.kind;
        EXPECT_TRUE(window.isVisible()) << c.kind;
    }
}

TEST(InstalledFontTest, FirstInstalledFamilyElseTheFallbackAtTheSize)
{
    const QString sInstalled = QFontDatabase::families().value(0);
    ASSERT_FALSE(sInstalled.isEmpty());
    const QString sMissing = QStringLiteral("Tovrin No Such Font");
    const QFont fallback(QStringLiteral("Fallback Family"));

    // The missing family stands first, so this passes only if it is skipped in favour of the next
    // one.
    const QFont found = FirstInstalledFont({sMissing, sInstalled}, fallback, 9.75);
    EXPECT_EQ(found.family(), sInstalled);
    EXPECT_EQ(found.pointSizeF(), 9.75);

    // With no family found, the fallback supplies the family but the size still comes from the
    // argument, 18.
    const QFont none = FirstInstalledFont({sMissing}, fallback, 18);
    EXPECT_EQ(none.family(), fallback.family());
    EXPECT_EQ(none.pointSizeF(), 18);
}

// A check box's and an option button's captions are drawn in the colour set
// for them (the style draws them in another role than push buttons).
TEST(ControlColorsTest, CheckBoxAndOptionCaptionsAreDrawnInTheirTextColour)
{
    QCheckBox box(QStringLiteral("Сначала сохранить"));
    QRadioButton option(QStringLiteral("Сначала сохранить"));
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&box, &option}) {
        SetForeColor(button, QColor(255, 0, 0));
        button->resize(200, 24);
        const QImage picture = button->grab().toImage();
        int nRed = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Each matching pixel adds 1. The limits leave room for smoothed glyph edges,
                // while a grey of whatever brightness fails, since its equal channels cannot be
                // both above 180 and below 90.
                nRed += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        EXPECT_GT(nRed, 20) << button->metaObject()->className();
        EXPECT_EQ(ForeColor(button), QColor(255, 0, 0));
    }
}
