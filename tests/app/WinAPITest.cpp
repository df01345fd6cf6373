#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/WinAPI.h"

namespace {

// root/
//   A.SLDDRW  b.slddrw  ~$A.SLDDRW  Folder.SLDDRW/  note.txt
//   sub1/  c.SLDDRW  deep/ d.SLDDRW
//   Sub2/  a.SLDDRW
//   loop -> root (symbolic link)
class FileSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char* f : {"A.SLDDRW", "b.slddrw", "~$A.SLDDRW", "note.txt", "sub1/c.SLDDRW",
                              "sub1/deep/d.SLDDRW", "Sub2/a.SLDDRW"})
            ASSERT_TRUE(WriteFileBytes(root + "/" + f, "x"));
        QDir(root).mkdir("Folder.SLDDRW");
        ASSERT_TRUE(QFile::link(root, root + "/loop"));
    }
    QTemporaryDir dir;
    QString root;
};

} // namespace

TEST_F(FileSearch, FindFilesToListRows)
{
    QList<ListRow> rows;
    QStringList names;
    WinAPI::FindFilesToList(root, "*.SLDDRW", &rows, true, true, "*", names);
    QStringList keys;
    for (const ListRow& r : rows)
        keys << r.key.mid(root.size());
    // Files of a folder before its subfolders'; the loop is searched no more.
    EXPECT_EQ(keys, (QStringList{"/A.SLDDRW", "/b.slddrw", "/sub1/c.SLDDRW", "/sub1/deep/d.SLDDRW",
                                 "/Sub2/a.SLDDRW"}));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(rows[0], (ListRow{root + "/A.SLDDRW", "A.SLDDRW", "SLDDRW", true, "A.SLDDRW"}));
}

TEST_F(FileSearch, FindFilesToListNamesAndMasks)
{
    QStringList names;
    WinAPI::FindFilesToList(root + "/", "*.slddrw", nullptr, false, false, "*", names);
    EXPECT_EQ(names, (QStringList{"A.SLDDRW", "b.slddrw", "Folder.SLDDRW"}));

    names.clear();
    WinAPI::FindFilesToList(root, "*", nullptr, true, false, "[AB]*", names);
    EXPECT_EQ(names, (QStringList{"A.SLDDRW", "b.slddrw"}));

    // The mask meets upper-case names: lower-case letters in it match none.
    names.clear();
    WinAPI::FindFilesToList(root, "*", nullptr, true, false, "b*", names);
    EXPECT_TRUE(names.isEmpty());

    names.clear();
    WinAPI::FindFilesToList(root + "/none", "*", nullptr, false, true, "*", names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(FileSearch, FindFilesToArray)
{
    QString folder = root;
    QStringList paths{"stale"};
    WinAPI::FindFilesToArray(folder, "*.SLDDRW", true, paths);
    EXPECT_EQ(folder, root + "/");
    QStringList rel;
    for (const QString& p : paths)
        rel << p.mid(root.size());
    // Unlike the list search this one keeps "~$" names.
    EXPECT_EQ(rel, (QStringList{"/A.SLDDRW", "/b.slddrw", "/~$A.SLDDRW", "/sub1/c.SLDDRW",
                                "/sub1/deep/d.SLDDRW", "/Sub2/a.SLDDRW"}));

    WinAPI::FindFilesToArray(folder, "*.SLDDRW", false, paths);
    EXPECT_EQ(paths.size(), 3);

    WinAPI::FindFilesToArray(folder, "*.xlsx", true, paths);
    EXPECT_EQ(paths, QStringList{""});
}

TEST_F(FileSearch, FindFilesToArrayExactName)
{
    QString folder = root;
    QStringList paths;
    // Found in the first subfolder that has it; the later ones are not searched.
    ASSERT_TRUE(WriteFileBytes(root + "/Sub2/deep/d.SLDDRW", "x"));
    WinAPI::FindFilesToArray(folder, "D.SLDDRW", true, paths);
    EXPECT_EQ(paths, QStringList{root + "/sub1/deep/d.SLDDRW"});

    // A folder of that name in the starting folder ends the search.
    ASSERT_TRUE(WriteFileBytes(root + "/sub1/Folder.SLDDRW", "x"));
    WinAPI::FindFilesToArray(folder, "Folder.SLDDRW", true, paths);
    EXPECT_EQ(paths, QStringList{""});
}

TEST(WinAPI, NamesAndFolders)
{
    QString user;
    const QString computer = WinAPI::ComputerUserName(user);
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_FALSE(user.isEmpty());
    EXPECT_FALSE(user.contains(QChar(0)));
    EXPECT_TRUE(WinAPI::TempPath().endsWith('/'));
    EXPECT_TRUE(QDir(WinAPI::TempPath()).exists());
    EXPECT_TRUE(QDir(WinAPI::WindowsDirectory()).exists());
    EXPECT_TRUE(WinAPI::WindowsVersion().contains("(build:"));
}

TEST(WinAPI, FormTopMostShowsAndKeepsPlace)
{
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    EXPECT_NE(WinAPI::FormTopMost(&w, true), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect shown = w.geometry();
    EXPECT_EQ(shown.size(), QSize(300, 200));
    WinAPI::FormTopMost(&w, false);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.geometry(), shown);
}

namespace {

class DropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(0, 0, 400, 300);
        combo = new QComboBox(&window);
        combo->setGeometry(10, 20, 100, 20);
    }
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            combo->addItem(QString("item %1").arg(i));
    }
    int Wide(const QString& text) const { return window.fontMetrics().horizontalAdvance(text) + 50; }
    enum Kind { QtOwn, ComboBox, ImageCombo };
    // Opens the list the way a user's click does and runs the height routine.
    int OpenHeight(Kind kind)
    {
        window.show();
        combo->showPopup();
        if (kind == ComboBox)
            WinAPI::ComboDropHeight(&window, combo);
        else if (kind == ImageCombo)
            WinAPI::ImageComboDropHeight(&window, combo);
        const int h = combo->view()->window()->height();
        combo->hidePopup();
        return h;
    }
    QWidget window;
    QComboBox* combo = nullptr;
    QTimer timer;
};

} // namespace

TEST_F(DropDown, Widths)
{
    const QString longest = "Сталь 12Х18Н10Т ГОСТ 5632-2014 очень длинное название";
    combo->addItems({longest, "short"});
    WinAPI::ComboDropWidth(&window, combo, &timer, 0);
    EXPECT_EQ(combo->view()->minimumWidth(), Wide(longest));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 30);
    window.show();
    combo->showPopup();
    EXPECT_EQ(combo->view()->width(), Wide(longest));
    combo->hidePopup();

    // An available width limits the combo box and sets the image combo.
    WinAPI::ComboDropWidth(&window, combo, &timer, 1500);
    EXPECT_EQ(combo->view()->minimumWidth(), 97);
    WinAPI::ComboDropWidth(&window, combo, &timer, 150000);
    EXPECT_EQ(combo->view()->minimumWidth(), Wide(longest));
    WinAPI::ImageComboDropWidth(&window, combo, &timer, 150000);
    EXPECT_EQ(combo->view()->minimumWidth(), 9997);

    combo->clear();
    WinAPI::ImageComboDropWidth(&window, combo, nullptr, 0);
    EXPECT_EQ(combo->view()->minimumWidth(), 100);
}

TEST_F(DropDown, HeightsFromTenItems)
{
    Fill(8);
    EXPECT_EQ(OpenHeight(ComboBox), OpenHeight(QtOwn)); // 8 items keep their list
    combo->addItem("9");
    EXPECT_EQ(OpenHeight(ImageCombo), OpenHeight(QtOwn)); // an image combo needs 10
    EXPECT_EQ(OpenHeight(ComboBox), 145);
    combo->addItem("10");
    EXPECT_EQ(OpenHeight(ImageCombo), 161);
}

TEST_F(DropDown, HeightStopsAtTheScreensBottom)
{
    Fill(20);
    const QRect screen = window.screen()->geometry();
    window.move(0, screen.bottom() + 1 - 200);
    // room = 200 - (3.1 * 20 + 20) = 118
    EXPECT_EQ(OpenHeight(ComboBox), 118);
}
