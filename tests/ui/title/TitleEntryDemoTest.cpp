#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "ChildTestRun.h"
#include "FileStamps.h"
#include "InstanceTurns.h"
#include "TestSupport.h"
#include "UserTyping.h"
#include "WindowManagerClose.h"
#include "app/SettingsLoader.h"
#include "app/widgets/MessageDialog.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/CustomProperty.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/TableAnnotation.h"
#include "specification/SpecCaption.h"
#include "ui/TurnWait.h"
#include "ui/events/CadEventSinks.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// The demo's project folder: its name is the project the window shows.
const QString kProject = QStringLiteral("РАЗРАБОТКА/КР-12/");
const QString kAssembly = kProject + QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM");
const QString kAssemblyDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
const QString kPartDrawing = QStringLiteral("АБВГ.741124.002 Основание.SLDDRW");
const QString kAxleDrawing = QStringLiteral("АБВГ.715432.003 Ось.SLDDRW");

// What the entry derives from the drawing (litera triple, measured mass,
// scale and sheet texts, sheet count, the format from the format name) may
// change; every other stored value stays as it was.
const QStringList kDerived = {QStringLiteral("Лит."),  QStringLiteral("Масса"),  QStringLiteral("Масштаб"),
                              QStringLiteral("Лист1"), QStringLiteral("Листов"), QStringLiteral("LITE"),
                              QStringLiteral("MASS"),  QStringLiteral("SCAL"),   QStringLiteral("PAGE"),
                              QStringLiteral("PAGS"),  QStringLiteral("FORM")};

// The demo assembly drawing in the window the launcher opens, and what the
// drawing and its database row hold.
class TitleEntryDemoTest : public TitleLauncherDemoTest {
protected:
    void SetUp() override
    {
        TitleLauncherDemoTest::SetUp();
        // The settings as the program loads them at start, defaults and all.
        Commun::GetSettingReg();
        CopyDemoDocuments(kProject);
    }
    void TearDown() override
    {
        oEventSW.SetSwApp(nullptr);
        TitleLauncherDemoTest::TearDown();
    }
    void OpenDocuments()
    {
        Open(kAssembly);
        Open(kProject + kAssemblyDrawing);
    }
    // «Ввод» and «Ввод + PDF» clicked in turn after the inspector is typed:
    // one message each, which told looks at with what else it checks.
    void EnterEachWayToldOnce(frmTitle1* title, const std::function<void(QPushButton*, const QString&)>& told)
    {
        for (QPushButton* button : {title->cmdInput, title->cmdInputAndPDF}) {
            SCOPED_TRACE(button->objectName().toStdString());
            InspectorTyped(title, QStringLiteral("Петрова"));
            sink.messages.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
            told(button, sink.LastPrompt());
        }
    }
    // The window opened from the launcher on the drawing, opened first when
    // it is not.
    frmTitle1* Opened()
    {
        if (!Drawing())
            OpenDocuments();
        frmTitle1* title = TitleFromLauncher({});
        if (!title)
            return nullptr;
        title->activateWindow();
        return QTest::qWaitForWindowActive(title) ? title : nullptr;
    }
    SwModelDoc Drawing(const QString& sFile = kAssemblyDrawing) const
    {
        return tovrin.m_swApp->GetOpenDocumentByName(PathOf(kProject + sFile));
    }
    QString RowValue(const QString& sColumn, const QString& sFile = kAssemblyDrawing) const
    {
        return Db::Rows(DbPath(), QStringLiteral("SELECT %1 FROM DOCUS WHERE FILE = '%2'").arg(sColumn, sFile))
            .value(0);
    }
    // The drawing's properties as typed, by name.
    QMap<QString, QString> Properties() const
    {
        QMap<QString, QString> values;
        for (const QString& name : Drawing()->GetCustomPropertyManager(QString())->GetNames())
            values.insert(name, Property(Drawing(), name, true));
        return values;
    }
    // The window from the launcher on the part's drawing «Ось», the CAD
    // events followed as the program follows them.
    frmTitle1* OpenedOnTheAxle()
    {
        Open(kProject + QStringLiteral("АБВГ.715432.003 Ось.SLDPRT"));
        Open(kProject + kAxleDrawing);
        oEventSW.SetSwApp(tovrin.m_swApp);
        frmTitle1* title = TitleFromLauncher({});
        if (!title)
            return nullptr;
        title->activateWindow();
        return QTest::qWaitForWindowActive(title) ? title : nullptr;
    }
    QStringList Paths(const QStringList& files) const
    {
        QStringList paths;
        for (const QString& file : files)
            paths << PathOf(file);
        return paths;
    }
    // Each file's bytes and modification stamp: a save shows in either.
    QStringList Stamps(const QStringList& files) const { return FileStamps::Of(Paths(files)); }
    void StampsBack(const QStringList& files) const { ASSERT_TRUE(FileStamps::SetBack(Paths(files))); }
    QString Rows() const { return Db::Rows(DbPath(), QStringLiteral("SELECT * FROM DOCUS")).join(u'\n'); }
};

} // namespace

TEST_F(TitleEntryDemoTest, TypedNameStoredByAClickOnEnterWithoutLeavingTheField)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtNcon->text(), "Козлова");
    // The first click leaves the project's list, which gives the focus to
    // "Ввод"; the second enters the field.
    ASSERT_EQ(title->FloatListTarget(), title->txtProj);
    ClickInto(title->txtNcon);
    ClickInto(title->txtNcon);
    ASSERT_TRUE(title->cboFloat->isVisible());
    SelectAllText();
    TypeText(QStringLiteral("Петрова"));
    ASSERT_EQ(title->cboFloat->currentText(), "Петрова");
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);

    EXPECT_EQ(Property(Drawing(), QStringLiteral("Н. контр.")), "Петрова");
    EXPECT_EQ(RowValue(QStringLiteral("NCON")), "Петрова");
    EXPECT_FALSE(title->cboFloat->isVisible());
}

TEST_F(TitleEntryDemoTest, ReadAndEnterWithoutAnEditKeepsEveryStoredValue)
{
    const QString kColumns = QStringLiteral("FILE SHEE FILEAI PROJ PERV OBOZ NAIM TDOC MATE DESI CHEC TCON NCON APPR "
                                            "DESD CHED LITE MASS SCAL PAGE PAGS FIRM FORM");
    const auto row = [&] {
        QMap<QString, QString> values;
        for (const QString& column : kColumns.split(u' '))
            values.insert(column, RowValue(column));
        return values;
    };
    const auto properties = [&] { return Properties(); };
    const auto expectKept = [&](const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!kDerived.contains(it.key())) {
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            }
        }
    };
    OpenDocuments();
    const QMap<QString, QString> propertiesBefore = properties();
    const QMap<QString, QString> rowBefore = row();
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->txtDesd->text(), "12.02.24");
    EXPECT_EQ(title->txtChed->text(), "14.02.24");
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    expectKept(propertiesBefore, properties());
    expectKept(rowBefore, row());

    // A second round from the properties the first entry wrote.
    const QMap<QString, QString> propertiesEntered = properties();
    const QMap<QString, QString> rowEntered = row();
    title->Form_Activate();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    expectKept(propertiesEntered, properties());
    expectKept(rowEntered, row());
}

// A database the user may only read, without this computer's row of
// defaults: the window shows the drawing as read, tells once that the
// defaults are not kept, and «Ввод» changes in the drawing only what was
// typed (a property it adds is empty, as none was there).
TEST_F(TitleEntryDemoTest, AReadOnlyDatabaseShowsTheDrawingAndEnterChangesOnlyWhatWasTyped)
{
    ASSERT_EQ(Db::Rows(DbPath(), QStringLiteral("SELECT COUNT(*) FROM SETTS WHERE CMPU = 'PC-1'")),
              QStringList{QStringLiteral("0")});
    OpenDocuments();
    const QMap<QString, QString> before = Properties();
    ASSERT_EQ(before.value(QStringLiteral("Н. контр.")), "Козлова");
    const QByteArray databaseBefore = ReadFileBytes(DbPath());
    const QFileDevice::Permissions kept = QFile::permissions(DbPath());
    ASSERT_TRUE(
        QFile::setPermissions(DbPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(DbPath(), kept); });
    sink.messages.clear();

    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.301318.001 СБ");
    EXPECT_EQ(title->txtNaim->toPlainText().trimmed(), "Кронштейн поворотный");
    EXPECT_EQ(title->txtDesi->text(), before.value(QStringLiteral("Разраб.")));
    EXPECT_EQ(title->txtDesd->text(), "12.02.24");
    EXPECT_EQ(title->txtNcon->text(), "Козлова");
    const QStringList told = sink.Prompts().filter(QStringLiteral("Умолчания компьютера «PC-1» не сохранены"));
    EXPECT_EQ(told.size(), 1) << sink.Prompts().join(u'|').toStdString();
    EXPECT_TRUE(sink.Prompts().filter(QStringLiteral("Form_Activate")).isEmpty())
        << sink.Prompts().join(u'|').toStdString();

    ClickInto(title->txtNcon);
    ClickInto(title->txtNcon);
    SelectAllText();
    TypeText(QStringLiteral("Петрова"));
    sink.messages.clear();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    // One box says what was not stored and why, however many of the
    // entry's writes met the cause.
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Данные документа «АБВГ.301318.001 СБ» не сохранены в базе "
                                                         "данных.\r\n\r\nAttrToDB: база данных доступна только для "
                                                         "чтения")});

    // Besides what it derives, «Ввод» marks the drawing as entered and
    // writes the formats of its sheets.
    const QStringList kEntered = kDerived + QStringList{QStringLiteral("TovrinMark"), QStringLiteral("Форматы листов")};
    QMap<QString, QString> after = Properties();
    EXPECT_EQ(after.take(QStringLiteral("Н. контр.")), "Петрова");
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!kEntered.contains(it.key())) {
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_EQ(ReadFileBytes(DbPath()), databaseBefore);
    title->Form_Activate();
    EXPECT_TRUE(sink.Prompts().filter(QStringLiteral("Умолчания компьютера")).isEmpty());
    // The cause told, a later entry of the run is not told again.
    sink.messages.clear();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_EQ(sink.Prompts(), QStringList{});
}

// A reading that failed leaves fields the drawing does not hold: «Ввод»
// then writes nothing into it and says why.
TEST_F(TitleEntryDemoTest, EnterAfterAFailedReadingLeavesTheDrawingAlone)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.301318.001 СБ");
    cfgSaveFileTI = true;
    title->chkSaveFile->setChecked(true);
    const QMap<QString, QString> before = Properties();
    const QByteArray drawingBytes = ReadFileBytes(PathOf(kProject + kAssemblyDrawing));
    cadhost::InjectFailure(QStringLiteral("Application.ActiveDoc"), cadhost::FailMode::Raise, 1,
                           QStringLiteral("Сбой"));
    title->mnuViewUpdate[1]->trigger();
    cadhost::ClearFailures();
    sink.messages.clear();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);

    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Основная надпись не прочитана из чертежа: в чертеж ничего не "
                                                         "записано.\nПожалуйста, обновите основную надпись (F5) и "
                                                         "повторите ввод.")});
    EXPECT_EQ(Properties(), before);
    EXPECT_EQ(ReadFileBytes(PathOf(kProject + kAssemblyDrawing)), drawingBytes);

    // Read again, the window enters as before.
    title->mnuViewUpdate[1]->trigger();
    sink.messages.clear();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Property(Drawing(), QStringLiteral("Обозначение")), "АБВГ.301318.001 СБ");
}

TEST_F(TitleEntryDemoTest, ProjectShownOnTheFirstOpeningAndInTheListOverIt)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->chkProj->checkState(), Qt::Checked);
    EXPECT_EQ(title->txtProj->text(), "КР-12");
    ASSERT_EQ(title->FloatListTarget(), title->txtProj);
    EXPECT_EQ(title->cboFloat->currentText(), "КР-12");
}

// The title block of the specification, entered from the specification
// window over the demo assembly drawing.
TEST_F(TitleEntryDemoTest, SpecificationModeKeepsItsValuesAndLeavesTheDrawingAlone)
{
    const QString kBase = QStringLiteral("АБВГ.301318.001");
    OpenDocuments();
    const QByteArray drawingBytes = ReadFileBytes(PathOf(kProject + kAssemblyDrawing));
    cfgSaveFileTI = true;
    arrVar = Table2D(VarFieldCount, 1);
    arrVar(VarBase, 0) = kBase;
    arrVar(VarIsp, 0) = QStringLiteral("00");
    arrVar(VarPartNumber, 0) = kBase;
    arrVar(VarDescription, 0) = QStringLiteral("Кронштейн поворотный");
    QWidget spec;
    spec.setWindowTitle(SpecCaption(QStringLiteral("КР-12"), kBase, QStringLiteral("Кронштейн поворотный")));
    spec.show();
    const auto specRow = [&](const char* sColumn) {
        return Db::Rows(DbPath(),
                        QStringLiteral("SELECT %1 FROM DOCUS WHERE OBOZ = '%2'").arg(QLatin1String(sColumn), kBase))
            .value(0);
    };
    const auto enter = [&] {
        auto* title = qobject_cast<frmTitle1*>(Forms::Load(QStringLiteral("frmTitle1")));
        title->show();
        title->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(title));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(bFromSpecWindow);
        EXPECT_TRUE(title->windowTitle().contains(QStringLiteral("Основная надпись спецификации")))
            << title->windowTitle().toStdString();
        return title;
    };

    frmTitle1* title = enter();
    title->txtChec->setText(QStringLiteral("Петров"));
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_EQ(specRow("CHEC"), "Петров");
    const QString sFile = specRow("FILE");
    Forms::Unload(title);

    title = enter();
    EXPECT_EQ(title->txtChec->text(), "Петров");
    EXPECT_EQ(title->txtOboz->text(), kBase);
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_EQ(specRow("CHEC"), "Петров");
    EXPECT_EQ(specRow("FILE"), sFile);
    EXPECT_TRUE(title->windowTitle().contains(QStringLiteral("Основная надпись спецификации")));
    EXPECT_EQ(ReadFileBytes(PathOf(kProject + kAssemblyDrawing)), drawingBytes);
    const QString sLog = QString::fromUtf8(ReadFileBytes(sAppPath + QStringLiteral("/tovrin.log")));
    EXPECT_TRUE(sLog.contains(QStringLiteral("введено в осн. надп. ") + kBase)) << sLog.toStdString();
    EXPECT_FALSE(sLog.contains(kAssemblyDrawing)) << sLog.toStdString();
    Forms::Unload(title);
}

TEST_F(TitleEntryDemoTest, FloatingListDropsDownOnItsArrowAndTheArrowKeysNeverEmptyTheField)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtTdoc->text(), "Сборочный чертеж");
    ClickInto(title->txtTdoc);
    ASSERT_EQ(title->FloatListTarget(), title->txtTdoc);
    QComboBox* list = title->cboFloat;
    ASSERT_GT(list->count(), 2);
    EXPECT_EQ(list->currentText(), "Сборочный чертеж");

    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->view()->isVisible());
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        title->grab().save(sGrabs + QStringLiteral("/title-float-list-dropped.png"));
    list->hidePopup();
    QApplication::processEvents();

    // Down and up step through the entries from the field's own value, past
    // the empty one, and the field keeps its value until one is applied.
    list->setFocus();
    const int nAt = list->findText(QStringLiteral("Сборочный чертеж"));
    ASSERT_GE(nAt, 0);
    QStringList seen;
    for (int i = 0; i < list->count() + 1; ++i) {
        QTest::keyClick(list, Qt::Key_Down);
        seen.append(list->currentText());
    }
    for (const QString& s : seen)
        EXPECT_FALSE(s.isEmpty());
    EXPECT_EQ(seen.value(0), list->itemText(nAt + 1));
    EXPECT_EQ(title->txtTdoc->text(), "Сборочный чертеж");
    EXPECT_EQ(title->FloatListTarget(), title->txtTdoc);
    QTest::keyClick(list, Qt::Key_Up);
    const QString sChosen = list->currentText();
    EXPECT_FALSE(sChosen.isEmpty());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(title->txtTdoc->text(), sChosen);
    EXPECT_EQ(title->FloatListTarget(), nullptr);

    // An entry picked in the drop-down goes into the field.
    ClickInto(title->txtTdoc);
    ASSERT_EQ(title->FloatListTarget(), title->txtTdoc);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 4, list->height() / 2));
    ASSERT_TRUE(list->view()->isVisible());
    list->view()->setCurrentIndex(list->model()->index(nAt, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(title->txtTdoc->text(), "Сборочный чертеж");
    EXPECT_EQ(title->FloatListTarget(), nullptr);
}

// What the user types into a field's value list is what the field and the
// drawing get: «Петров» where the list holds «Петрова», «Иван» where it
// holds «Иванов», «петрова» in other letters, each left with Tab or Enter
// and entered with «Ввод»; the list offers its values and completes
// nothing in place. (Before, the list completed «Петров» to «Петрова» as
// it was typed, and Tab took the completion.)
TEST_F(TitleEntryDemoTest, WhatIsTypedBesideAListedValueIsEnteredAsTyped)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    if (title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    const struct {
        const char* typed;
        Qt::Key key;
    } cases[] = {{"Петров", Qt::Key_Tab}, {"Петров", Qt::Key_Return}, {"Иван", Qt::Key_Tab}, {"петрова", Qt::Key_Tab}};
    for (const auto& c : cases) {
        const QString sTyped = QString::fromUtf8(c.typed);
        SCOPED_TRACE(
            (sTyped + (c.key == Qt::Key_Tab ? QStringLiteral(", Tab") : QStringLiteral(", Enter"))).toStdString());
        for (int i = 0; i < 3 && title->FloatListTarget() != title->txtDesi; ++i)
            ClickInto(title->txtDesi);
        ASSERT_EQ(title->FloatListTarget(), title->txtDesi);
        QComboBox* list = title->cboFloat;
        EXPECT_GE(list->findText(QStringLiteral("Петрова")), 0);
        EXPECT_GE(list->findText(QStringLiteral("Иванов")), 0);
        list->lineEdit()->selectAll();
        TypeText(sTyped);
        EXPECT_EQ(list->currentText(), sTyped);
        QTest::keyClick(list, c.key);
        EXPECT_EQ(title->FloatListTarget(), nullptr);
        EXPECT_EQ(title->txtDesi->text(), sTyped);
        sink.messages.clear();
        QTest::mouseClick(title->cmdInput, Qt::LeftButton);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.Prompts().join(u'|').toStdString();
        EXPECT_EQ(Property(Drawing(), QStringLiteral("Разраб.")), sTyped);
        EXPECT_EQ(RowValue(QStringLiteral("DESI")), sTyped);
    }
}

// The project's box stands at the end of its own field, clear of the
// designation's cell, in the window the launcher opens.
TEST_F(TitleEntryDemoTest, ProjectBoxClearOfTheDesignationCell)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->chkProj->isVisible());
    for (const QWidget* cell : {static_cast<QWidget*>(title->lblOboz), static_cast<QWidget*>(title->txtOboz),
                                static_cast<QWidget*>(title->txtNaim)})
        EXPECT_FALSE(title->chkProj->geometry().intersects(cell->geometry())) << cell->objectName().toStdString();
    EXPECT_LE(title->chkProj->geometry().right(), title->txtProj->geometry().right());
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        title->grab().save(sGrabs + QStringLiteral("/title-demo-assembly-drawing.png"));
}

// The seven date-update boxes stand beside their dates inside the date
// column: none draws over another control, and each date shows whole.
TEST_F(TitleEntryDemoTest, DateBoxesBesideTheirDatesAndTheDatesWhole)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtDesd->text(), "12.02.24");
    const std::pair<QCheckBox*, QLineEdit*> rows[] = {
        {title->chkIzmd, title->txtIzmd}, {title->chkDesd, title->txtDesd}, {title->chkChed, title->txtChed},
        {title->chkTcod, title->txtTcod}, {title->chkAddd, title->txtAddd}, {title->chkNcod, title->txtNcod},
        {title->chkAppd, title->txtAppd}};
    for (const auto& [box, date] : rows) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(box->isVisible());
        for (const QWidget* other : title->fraTitle1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The catalogue's markers stand on their fields' corners by design.
            if (other == box || !other->isVisible() || other->objectName() == QLatin1String("picToParam"))
                continue;
            EXPECT_FALSE(box->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
        EXPECT_LE(box->geometry().right(), title->lblDate->geometry().right());
        // The whole check mark shows.
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_GE(box->height(), box->sizeHint().height());
        const QString sDate = date->text().isEmpty() ? QStringLiteral("12.02.24") : date->text();
        EXPECT_LE(date->fontMetrics().horizontalAdvance(sDate) + 4, date->contentsRect().width());
    }
}

// With the assembly drawing entered, the part drawing made active and the
// window reloaded (Ctrl+L, then F5) as a user does: everything shown is the
// part drawing's; the type last entered does not make it an assembly
// drawing («СБ» after its designation, its material hidden).
TEST_F(TitleEntryDemoTest, AReloadWithAnotherDrawingActiveShowsThatDrawingOnly)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtTdoc->text(), "Сборочный чертеж");
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.301318.001 СБ");
    title->cmdInput->click();
    QApplication::processEvents();
    Open(kProject + QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    for (const int key : {int(Qt::Key_L) | int(Qt::ControlModifier), int(Qt::Key_F5)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        title->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(title));
        QTest::keyClick(title, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                        Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
        QApplication::processEvents();
        EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
        EXPECT_EQ(title->txtNaim->toPlainText().trimmed(), "Основание");
        EXPECT_NE(title->txtTdoc->text(), "Сборочный чертеж");
        EXPECT_FALSE(title->txtOboz->text().contains(QStringLiteral("СБ")));
        EXPECT_FALSE(title->windowTitle().contains(QStringLiteral("СБ"))) << title->windowTitle().toStdString();
        EXPECT_EQ(title->txtMate->toPlainText().trimmed(), "Сталь 20 ГОСТ 1050-2013");
    }
}

// «Ввод» after another drawing was made active in the CAD application, under
// a window manager as the user works: each drawing and its database row
// keep their own title block.
TEST_F(TitleEntryDemoTest, EnterAfterAnotherDrawingWasMadeActiveWritesThatDrawingsOwnTitleBlock)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    Open(kProject + QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"));
    Open(kProject + kPartDrawing);
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.301318.001 СБ");
    oEventSW.SetSwApp(tovrin.m_swApp);
    const QByteArray assemblyBytes = ReadFileBytes(PathOf(kProject + kAssemblyDrawing));
    const QString sAssemblyRow = RowValue(QStringLiteral("OBOZ || '|' || NAIM || '|' || TDOC"));

    QProcess host;
    host.start(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
               {QStringLiteral("cad"), QStringLiteral("activate"), PathOf(kProject + kPartDrawing)});
    ASSERT_TRUE(host.waitForFinished(30000));
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->windowTitle().contains(kPartDrawing); }, 10000))
        << title->windowTitle().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title->bActivating; }));
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);

    const SwModelDoc part = Drawing(kPartDrawing);
    EXPECT_EQ(Property(part, QStringLiteral("Обозначение")), "АБВГ.741124.002");
    EXPECT_EQ(Property(part, QStringLiteral("Наименование")).trimmed(), "Основание");
    EXPECT_EQ(RowValue(QStringLiteral("OBOZ || '|' || NAIM || '|' || TDOC"), kPartDrawing),
              "АБВГ.741124.002|Основание|");
    EXPECT_EQ(RowValue(QStringLiteral("OBOZ || '|' || NAIM || '|' || TDOC")), sAssemblyRow);
    EXPECT_EQ(ReadFileBytes(PathOf(kProject + kAssemblyDrawing)), assemblyBytes);
}

// The part drawing's first use, stored in its property and its database
// row, is shown and kept by «Ввод» without an edit.
TEST_F(TitleEntryDemoTest, FirstUseStoredIsShownAndKept)
{
    Open(kProject + QStringLiteral("АБВГ.741124.002 Основание.SLDPRT"));
    Open(kProject + kPartDrawing);
    frmTitle1* title = TitleFromLauncher({});
    ASSERT_TRUE(title);
    EXPECT_EQ(title->txtPerv->text(), "АБВГ.301318.001");
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_EQ(Property(Drawing(kPartDrawing), QStringLiteral("Перв. примен.")), "АБВГ.301318.001");
    EXPECT_EQ(RowValue(QStringLiteral("PERV"), kPartDrawing), "АБВГ.301318.001");
}

// A mass or scale typed, then Tab: the focus goes on, the value is stored
// as typed (the blanks around it mark a typed value).
TEST_F(TitleEntryDemoTest, TabAfterATypedMassOrScaleGoesOnAndEntersNoTab)
{
    struct Case {
        QPlainTextEdit* frmTitle1::*field;
        const char* property;
        const char* column;
        const char* typed;
    } cases[] = {{&frmTitle1::txtMass, "Масса", "MASS", "1,55"}, {&frmTitle1::txtScal, "Масштаб", "SCAL", "1:5"}};
    // Attached to the CAD application, a value other than the measured one
    // shows red: typed.
    bHostTovrin = true;
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        QPlainTextEdit* field = title->*c.field;
        // The first click may only leave the floating list over another field.
        ClickInto(field);
        ClickInto(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        SelectAllText();
        TypeText(QString::fromUtf8(c.typed));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), field);
        EXPECT_EQ(field->toPlainText(), QString::fromUtf8(c.typed));
        QTest::mouseClick(title->cmdInput, Qt::LeftButton);
        const QString sStored = u' ' + QString::fromUtf8(c.typed) + u' ';
        EXPECT_EQ(Property(Drawing(), QString::fromUtf8(c.property)), sStored);
        EXPECT_EQ(RowValue(QString::fromLatin1(c.column)), sStored);
    }
}

// With a model made active in the CAD application the window stays on the
// drawing it shows: «Ввод» and «Ввод + PDF» enter, export and save nothing,
// say so once, naming the drawing and the model, and the typed field stays
// marked.
TEST_F(TitleEntryDemoTest, EnterWithAModelActiveEntersAndSavesNothingAndSaysWhy)
{
    frmTitle1* title = OpenedOnTheAxle();
    ASSERT_TRUE(title);
    ASSERT_EQ(title->txtOboz->text(), "АБВГ.715432.003");
    if (!title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    const QString sPart = kProject + QStringLiteral("АБВГ.741124.002 Основание.SLDPRT");
    OutsideOpen(PathOf(sPart));
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    QApplication::processEvents();
    ASSERT_TRUE(title->windowTitle().contains(kAxleDrawing)) << title->windowTitle().toStdString();
    const QStringList files{kProject + kAxleDrawing, sPart, kProject + QStringLiteral("АБВГ.715432.003 Ось.SLDPRT")};
    StampsBack(files);
    const QStringList stamps = Stamps(files);
    const QString sRows = Rows();

    EnterEachWayToldOnce(title, [&](QPushButton* button, const QString& sPrompt) {
        EXPECT_TRUE(sPrompt.contains(u'«' + kAxleDrawing + u'»')) << sPrompt.toStdString();
        EXPECT_TRUE(sPrompt.contains(QStringLiteral("«АБВГ.741124.002 Основание.SLDPRT»"))) << sPrompt.toStdString();
        EXPECT_EQ(Stamps(files), stamps);
        EXPECT_EQ(Rows(), sRows);
        EXPECT_NE(Property(Drawing(kAxleDrawing), QStringLiteral("Н. контр.")), "Петрова");
        EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
        EXPECT_EQ(title->txtNcon->text(), "Петрова");
        EXPECT_EQ(BackColor(title->txtNcon), Colors::Color(TitleColors::kModified));
        EXPECT_EQ(button->text(), button->property("Tag").toString());
    });

    // The drawing active again takes the entry.
    sink.messages.clear();
    OutsideActivate(PathOf(kProject + kAxleDrawing));
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    QApplication::processEvents();
    title->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(title));
    InspectorTyped(title, QStringLiteral("Петрова"));
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_EQ(Property(Drawing(kAxleDrawing), QStringLiteral("Н. контр.")), "Петрова");
    EXPECT_EQ(Stamps({sPart}), stamps.mid(1, 1));
}

// A damaged drawing active in the CAD application: «Ввод» and «Ввод + PDF»
// tell it as the commands on the active drawing do, its file and cause,
// and enter nothing.
TEST_F(TitleEntryDemoTest, EnterWithADamagedDrawingActiveNamesItsFileAndCause)
{
    frmTitle1* title = OpenedOnTheAxle();
    ASSERT_TRUE(title);
    const QString damaged = PathOf(kProject + QStringLiteral("АБВГ.000000.001 Поврежден.SLDDRW"));
    ASSERT_TRUE(WriteFileBytes(damaged, QByteArray("{\"format\": 3000")));
    OutsideOpen(damaged);
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    QApplication::processEvents();
    ASSERT_FALSE(tovrin.m_swApp->ActiveDoc());
    const QString sRows = Rows();
    EnterEachWayToldOnce(title, [&](QPushButton*, const QString& sPrompt) {
        EXPECT_EQ(sPrompt, QStringLiteral("Должен быть активным чертеж\r\n\r\nАктивный документ не прочитан: ")
                               + QDir::toNativeSeparators(damaged)
                               + QStringLiteral(" — файл поврежден (ошибка в байте 15)\nОсновная надпись "
                                                "не введена."));
        EXPECT_EQ(Rows(), sRows);
        EXPECT_NE(Property(Drawing(kAxleDrawing), QStringLiteral("Н. контр.")), "Петрова");
        EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
    });
}

// The active drawing's file damaged when the program read the CAD
// application's documents, then mended on disk: F5 or Ctrl+L shows the
// drawing, and «Ввод» enters into it. Before, the window stayed empty and
// «Ввод» named the damage of a sound file until the drawing was closed and
// opened again.
TEST_F(TitleEntryDemoTest, ADamagedDrawingMendedOnDiskIsShownAgainAndTakesTheEntry)
{
    frmTitle1* title = OpenedOnTheAxle();
    ASSERT_TRUE(title);
    const QString path = PathOf(kProject + kAxleDrawing);
    const QByteArray sound = ReadFileBytes(path);
    for (const int key : {int(Qt::Key_F5), int(Qt::Key_L) | int(Qt::ControlModifier)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // Read while damaged, as by a program started then.
        OutsideClose(path);
        ASSERT_TRUE(tovrin.m_swApp->Sync());
        ASSERT_TRUE(WriteFileBytes(path, sound.left(sound.size() / 2)));
        OutsideOpen(path);
        ASSERT_TRUE(tovrin.m_swApp->Sync());
        ASSERT_FALSE(tovrin.m_swApp->ActiveDoc());

        // Mended, as the program notices.
        ASSERT_TRUE(WriteFileBytes(path, sound));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tovrin.m_swApp->ActiveDoc() != nullptr; }, 10000));
        title->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(title));
        QTest::keyClick(title, Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                        Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
        QApplication::processEvents();
        EXPECT_EQ(title->txtOboz->text(), "АБВГ.715432.003");
        EXPECT_TRUE(title->windowTitle().contains(kAxleDrawing)) << title->windowTitle().toStdString();

        const QString inspector = key == Qt::Key_F5 ? QStringLiteral("Петрова") : QStringLiteral("Сидорова");
        InspectorTyped(title, inspector);
        sink.messages.clear();
        QTest::mouseClick(title->cmdInput, Qt::LeftButton);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.Prompts().join(u'|').toStdString();
        EXPECT_EQ(Property(Drawing(kAxleDrawing), QStringLiteral("Н. контр.")), inspector);
    }
}

// The caption names the drawing and, once after it, the CAD version,
// however the window reads: F5; a reading asked for while one runs (as the
// user's return to the window or the CAD's event comes while the window
// reads: it runs inside that reading's pass of the event loop); the
// drawing another process changed read again; «Ввод» with the save. Before,
// a reading inside a reading put a second «Версия SOLIDWORKS: …» on.
TEST_F(TitleEntryDemoTest, TheCaptionShowsTheCadVersionOnceHoweverTheWindowReads)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    oEventSW.SetSwApp(tovrin.m_swApp);
    const QString sVersion = tovrin.SWVersion(QString());
    ASSERT_FALSE(sVersion.isEmpty());
    const QString sShown = Commun::ProgramTitleVersion() + QStringLiteral(" - [") + kAssemblyDrawing + u']' + sVersion;
    EXPECT_EQ(title->windowTitle(), sShown);

    title->mnuViewUpdate[1]->trigger();
    EXPECT_EQ(title->windowTitle(), sShown);

    bool bNested = false;
    const QMetaObject::Connection nesting = QObject::connect(title, &QWidget::windowTitleChanged, title, [&] {
        if (title->bActivating && !std::exchange(bNested, true))
            QTimer::singleShot(0, title, [title] { title->mnuViewUpdate[1]->trigger(); });
    });
    title->mnuViewUpdate[1]->trigger();
    QApplication::processEvents();
    QObject::disconnect(nesting);
    EXPECT_EQ(title->windowTitle(), sShown);

    // Changed here and by another process: refused, read again by the event.
    ASSERT_TRUE(
        Drawing()->GetCustomPropertyManager(QString())->Set(QStringLiteral("Н. контр."), QStringLiteral("Здесь")));
    OutsideChange(PathOf(kProject + kAssemblyDrawing), [](cadhost::ModelDoc& doc) {
        doc.GetCustomPropertyManager(QString())->Set(QStringLiteral("Н. контр."), QStringLiteral("Извне"));
    });
    EXPECT_FALSE(tovrin.m_swApp->WriteBack());
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->txtNcon->text() == QStringLiteral("Извне"); }));
    EXPECT_EQ(title->windowTitle(), sShown);

    if (!title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    InspectorTyped(title, QStringLiteral("Петрова"));
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_EQ(title->windowTitle(), sShown);
    EXPECT_EQ(
        Property(cadhost::ReadDocumentFile(PathOf(kProject + kAssemblyDrawing), nullptr), QStringLiteral("Н. контр.")),
        "Петрова");
}

// The window open on the assembly drawing while other processes insert
// tables into it, each writing its change back into the running instance:
// the window's process takes each in (as its file watcher runs Sync), and
// «Ввод», saving the drawing, keeps every table beside the entry, in the
// file and in the instance. Before, the window saved the drawing as it had
// read it: every table inserted meanwhile was gone.
TEST_F(TitleEntryDemoTest, EnterKeepsTheTablesOtherProcessesInsertedMeanwhile)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    if (!title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    const QString path = PathOf(kProject + kAssemblyDrawing);
    // The sheets' tables (BOM tables first), by name.
    const auto tables = [](const SwModelDoc& doc) {
        const auto& drawing = dynamic_cast<const cadhost::DrawingDoc&>(*doc);
        QStringList names;
        for (const QString& sheet : drawing.GetSheetNames())
            for (const cadhost::TableAnnotation* table : drawing.GetSheet(sheet)->SheetView()->GetTableAnnotations())
                names << table->Name();
        return names;
    };
    QStringList expected = tables(Drawing());
    for (const QString& name :
         {QStringLiteral("Таблица А"), QStringLiteral("Таблица Б"), QStringLiteral("Таблица В")}) {
        OutsideChange(path, [&](cadhost::ModelDoc& doc) {
            const auto& drawing = static_cast<cadhost::DrawingDoc&>(doc);
            ASSERT_TRUE(drawing.GetSheet(QStringLiteral("Лист1"))->SheetView()->AddGeneralTable(name, 1, {{name}}));
        });
        expected << name;
        ASSERT_TRUE(tovrin.m_swApp->Sync());
    }
    QApplication::processEvents();
    InspectorTyped(title, QStringLiteral("Петрова"));
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.Prompts().join(u'|').toStdString();
    const SwModelDoc saved = cadhost::ReadDocumentFile(path, nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(tables(saved), expected);
    EXPECT_EQ(Property(saved, QStringLiteral("Н. контр.")), "Петрова");
    ASSERT_TRUE(tovrin.m_swApp->WriteBack());
    for (const cadhost::InstanceState::Entry& entry : ReadInstance().documents)
        if (entry.path == path) {
            EXPECT_FALSE(entry.modified) << "saved with every table";
        }
}

// After the window read the drawing, another process changes it and hands
// it over: «Разраб.», «Н. контр.» and its date, and a sheet added. The user
// types the inspector, or nothing, and presses «Ввод», saving or not; the
// change is taken in before (as the file watcher runs Sync) or as the
// command takes its turn. The entry keeps whatever the other process
// changed but what the user typed since the window read the drawing or
// last entered it, his inspector: a row typing nothing after one that
// typed him takes the other process's. The window shows that, the sheet
// count too, and so do the drawing in the instance, its file when saved and
// the database row. Before, «Ввод» wrote every field the window showed:
// «Разраб.» went back to what the window had read, and the sheet count
// stayed as read.
TEST_F(TitleEntryDemoTest, EnterKeepsWhatAnotherProcessChangedSinceTheReadingButWhatTheUserTyped)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    const QString path = PathOf(kProject + kAssemblyDrawing);
    const auto inInstance = [&]() -> SwModelDoc {
        for (const cadhost::InstanceState::Entry& entry : ReadInstance().documents)
            if (entry.path == path)
                return entry.modified ? cadhost::DocumentAtPath(entry.document, cadhost::DocDrawing, path, nullptr)
                                      : cadhost::ReadDocumentFile(path, nullptr);
        return nullptr;
    };
    const auto sheets = [](const SwModelDoc& doc) {
        return dynamic_cast<const cadhost::DrawingDoc&>(*doc).GetSheetCount();
    };
    int nSheets = sheets(Drawing());
    int nRow = 0;
    for (const bool bSave : {true, false})
        for (const bool bTakenIn : {true, false})
            for (const bool bTyped : {true, false}) {
                ++nRow;
                SCOPED_TRACE(QStringLiteral("row %1: %2, %3, %4")
                                 .arg(nRow)
                                 .arg(bSave ? "saving" : "handing over",
                                      bTakenIn ? "taken in before" : "taken in by the command",
                                      bTyped ? "the inspector typed" : "nothing typed")
                                 .toStdString());
                if (title->chkSaveFile->isChecked() != bSave)
                    title->chkSaveFile->click();
                const QString sDesigner = QStringLiteral("Волков %1").arg(nRow);
                const QString sOutsideInspector = QStringLiteral("Извне %1").arg(nRow);
                const QString sOutsideDate = QStringLiteral("0%1.01.20").arg(nRow);
                OutsideChange(path, [&](cadhost::ModelDoc& doc) {
                    cadhost::CustomPropertyManager& props = *doc.GetCustomPropertyManager(QString());
                    props.Set(QStringLiteral("Разраб."), sDesigner);
                    props.Set(QStringLiteral("Н. контр."), sOutsideInspector);
                    props.AddWithOption(QStringLiteral("Н. контр. Дата"), cadhost::PropertyTypeText, sOutsideDate,
                                        cadhost::AddReplaceValue);
                    static_cast<cadhost::DrawingDoc&>(doc).AddSheet(QStringLiteral("Извне %1").arg(nRow));
                });
                ++nSheets;
                if (bTakenIn) {
                    ASSERT_TRUE(tovrin.m_swApp->Sync());
                    QApplication::processEvents();
                }
                const QString sInspector = bTyped ? QStringLiteral("Петрова %1").arg(nRow) : sOutsideInspector;
                if (bTyped)
                    InspectorTyped(title, sInspector);
                sink.messages.clear();
                QTest::mouseClick(title->cmdInput, Qt::LeftButton);
                EXPECT_TRUE(sink.messages.isEmpty()) << sink.Prompts().join(u'|').toStdString();

                EXPECT_EQ(title->txtDesi->text(), sDesigner);
                EXPECT_EQ(title->txtNcon->text(), sInspector);
                EXPECT_EQ(title->txtNcod->text(), sOutsideDate);
                EXPECT_EQ(title->txtPags->text(), QString::number(nSheets));
                const SwModelDoc instance = inInstance();
                ASSERT_TRUE(instance);
                const SwModelDoc file = cadhost::ReadDocumentFile(path, nullptr);
                ASSERT_TRUE(file);
                for (const SwModelDoc& doc : bSave ? QList<SwModelDoc>{instance, file} : QList<SwModelDoc>{instance}) {
                    SCOPED_TRACE(doc == instance ? "in the instance" : "in the file");
                    EXPECT_EQ(Property(doc, QStringLiteral("Разраб.")), sDesigner);
                    EXPECT_EQ(Property(doc, QStringLiteral("Н. контр.")), sInspector);
                    EXPECT_EQ(Property(doc, QStringLiteral("Н. контр. Дата")), sOutsideDate);
                    EXPECT_EQ(sheets(doc), nSheets);
                }
                EXPECT_EQ(RowValue(QStringLiteral("DESI")), sDesigner);
                EXPECT_EQ(RowValue(QStringLiteral("NCON")), sInspector);
                EXPECT_EQ(RowValue(QStringLiteral("PAGS")), QString::number(nSheets));
            }
}

// The fields the user changed are put back after the drawing is read again
// as his typing left them, their change handling run, whatever order he
// typed them in: a designation, whose change fills the first use, then the
// first use, both entered beside what another process changed meanwhile.
TEST_F(TitleEntryDemoTest, EditsPutBackAfterAnotherProcessesChangeStandAsTheUserLeftThem)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    // A drawing whose file name begins with another designation is not saved.
    if (title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    OutsideChange(PathOf(kProject + kAssemblyDrawing), [](cadhost::ModelDoc& doc) {
        doc.GetCustomPropertyManager(QString())->Set(QStringLiteral("Разраб."), QStringLiteral("Волков"));
    });
    const QString sOboz = QStringLiteral("АБВГ.301318.002 СБ");
    const QString sPerv = QStringLiteral("АБВГ.300000.001");
    // A click may first leave the list of another field; Ctrl+A is the
    // window's «О программе», so the old text is selected from its end.
    for (int i = 0; i < 3 && QApplication::focusWidget() != title->txtOboz; ++i)
        ClickInto(title->txtOboz);
    ASSERT_EQ(QApplication::focusWidget(), title->txtOboz);
    QTest::keyClick(title->txtOboz, Qt::Key_End);
    QTest::keyClick(title->txtOboz, Qt::Key_Home, Qt::ShiftModifier);
    TypeText(sOboz);
    TypedInto(title, title->txtPerv, sPerv);
    sink.messages.clear();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.Prompts().join(u'|').toStdString();
    EXPECT_EQ(title->txtOboz->text(), sOboz);
    EXPECT_EQ(title->txtPerv->text(), sPerv);
    EXPECT_EQ(title->txtDesi->text(), QStringLiteral("Волков"));
    EXPECT_EQ(Property(Drawing(), QStringLiteral("Обозначение")), sOboz);
    EXPECT_EQ(Property(Drawing(), QStringLiteral("Перв. примен.")), sPerv);
    EXPECT_EQ(Property(Drawing(), QStringLiteral("Разраб.")), QStringLiteral("Волков"));
}

// Another process holds the CAD instance, stopped. «Ввод» waits for its
// turn and says so: the status bar names the holder, the cursor is busy,
// the window is drawn, and a box offers «Не ждать». Given up, nothing is
// entered and nothing told; past the waiting limit the refusal is told,
// naming the holder. Either way nothing is written, and the window keeps
// what the user typed, marked as not entered; the box is left by «Не
// ждать», Esc or the window manager's close alike. Once the holder lets
// go, «Ввод» enters it. (Before, the window froze 20 s, said only that the
// file could not be saved, and kept showing the refused value as entered;
// later it showed the drawing's value and the typing was lost.)
TEST_F(TitleEntryDemoTest, EnterBesideAStoppedHolderWaitsVisiblyAndKeepsWhatWasTyped)
{
    if (InstanceHolder::HeldAsChild())
        return;
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    if (!title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    const QString sHeld = Property(Drawing(), QStringLiteral("Н. контр."));
    ASSERT_NE(sHeld, QStringLiteral("Петрова"));
    ASSERT_EQ(title->txtNcon->text(), sHeld);
    const QStringList files = {kProject + kAssemblyDrawing};
    const QStringList before = Stamps(files);
    const QByteArray instanceBefore = ReadFileBytes(instancePath);
    TurnWait::Install();
    const auto noViews = qScopeGuard([] {
        cadhost::SetTurnWaitViews(nullptr);
        qunsetenv("TOVRIN_CAD_TURN_WAIT");
    });
    InstanceHolder holder(instancePath);
    ASSERT_TRUE(holder.Held());
    holder.Stop();
    const QString sHolder = QStringLiteral("процесс %1 (tovrin_tests_ui --gtest_filter=").arg(holder.Pid());

    // Each way the box is left gives the wait up; none is left past the limit.
    enum class GiveUp { Button, Escape, WindowManager, None };
    const struct {
        GiveUp how;
        const char* name;
    } cases[] = {{GiveUp::Button, "«Не ждать»"},
                 {GiveUp::Escape, "Esc"},
                 {GiveUp::WindowManager, "the window manager's close"},
                 {GiveUp::None, "past the limit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool bGivenUp = c.how != GiveUp::None;
        if (!bGivenUp)
            qputenv("TOVRIN_CAD_TURN_WAIT", "1");
        InspectorTyped(title, QStringLiteral("Петрова"));
        sink.messages.clear();
        // What the user sees while the command waits, looked at as the box
        // shows; then the box's «Не ждать» clicked.
        QString sStatus;
        bool bBusy = false;
        bool bDrawn = false;
        bool bBox = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TurnWait") && w->isVisible())
                    box = w;
            if (!box || bBox)
                return;
            bBox = true;
            sStatus = title->sbStatus->Simple() ? title->sbStatus->SimpleText() : QString();
            bBusy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            bDrawn = title->isVisible() && title->updatesEnabled();
            if (c.how == GiveUp::Button)
                QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdGiveUp")), Qt::LeftButton);
            else if (c.how == GiveUp::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (c.how == GiveUp::WindowManager)
                CloseAsTheWindowManagerDoes(box);
        });
        look.start(20);
        QTest::mouseClick(title->cmdInput, Qt::LeftButton);
        look.stop();
        EXPECT_TRUE(bBox);
        EXPECT_TRUE(
            sStatus.startsWith(QStringLiteral("Ожидание очереди: SOLIDWORKS занят другим процессом: ") + sHolder))
            << sStatus.toStdString();
        EXPECT_TRUE(bBusy);
        EXPECT_TRUE(bDrawn);
        if (bGivenUp) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        } else {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("SOLIDWORKS занят другим процессом дольше 1 с: ")
                                                     + sHolder))
                << sink.LastPrompt().toStdString();
            EXPECT_TRUE(sink.LastPrompt().endsWith(QStringLiteral("Команда не выполнена.")));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !title->sbStatus->Simple(); }));
        EXPECT_EQ(title->txtNcon->text(), QStringLiteral("Петрова"));
        EXPECT_EQ(BackColor(title->txtNcon), Colors::Color(TitleColors::kModified));
        EXPECT_EQ(Property(Drawing(), QStringLiteral("Н. контр.")), sHeld);
        EXPECT_EQ(Stamps(files), before);
        EXPECT_EQ(ReadFileBytes(instancePath), instanceBefore);
    }

    holder.Continue();
    holder.LetGo();
    sink.messages.clear();
    QTest::mouseClick(title->cmdInput, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(
        Property(cadhost::ReadDocumentFile(PathOf(kProject + kAssemblyDrawing), nullptr), QStringLiteral("Н. контр.")),
        "Петрова");
}

// The drawing changed here and, meanwhile, by another process: the change
// made here is refused as it is handed over, and the window, which showed
// it, then shows what the drawing holds (before, it kept showing the
// refused value).
TEST_F(TitleEntryDemoTest, AfterARefusedChangeTheWindowShowsWhatTheDrawingHolds)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    oEventSW.SetSwApp(tovrin.m_swApp);
    QStringList told;
    tovrin.m_swApp->ChangeRefusedNotify.Connect([&](const QString& sWhy) {
        told << sWhy;
        return 0;
    });
    ASSERT_TRUE(
        Drawing()->GetCustomPropertyManager(QString())->Set(QStringLiteral("Н. контр."), QStringLiteral("Здесь")));
    title->mnuViewUpdate[1]->trigger();
    ASSERT_EQ(title->txtNcon->text(), QStringLiteral("Здесь"));
    OutsideChange(PathOf(kProject + kAssemblyDrawing), [](cadhost::ModelDoc& doc) {
        doc.GetCustomPropertyManager(QString())->Set(QStringLiteral("Н. контр."), QStringLiteral("Извне"));
    });
    EXPECT_FALSE(tovrin.m_swApp->WriteBack());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->txtNcon->text() == QStringLiteral("Извне"); }))
        << title->txtNcon->text().toStdString();
    EXPECT_EQ(Property(Drawing(), QStringLiteral("Н. контр.")), "Извне");
}

// «Ввод + PDF» makes the PDF once the entry is in the drawing the CAD
// application holds: an entry that cannot be handed over (the instance
// file read-only) is told with the PDF not made (before, the PDF showed an
// entry the CAD application never got, and nothing said so).
TEST_F(TitleEntryDemoTest, EnterAndPdfMakesNoPdfOfAnEntryNotHandedOver)
{
    frmTitle1* title = Opened();
    ASSERT_TRUE(title);
    if (title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    InspectorTyped(title, QStringLiteral("Петрова"));
    const QByteArray before = ReadFileBytes(instancePath);
    ASSERT_TRUE(QFile::setPermissions(instancePath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(instancePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    });
    sink.messages.clear();
    QTest::mouseClick(title->cmdInputAndPDF, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Изменения документов не переданы в SOLIDWORKS: ")))
        << sink.LastPrompt().toStdString();
    EXPECT_TRUE(sink.LastPrompt().contains(QStringLiteral("файл только для чтения")));
    EXPECT_TRUE(sink.LastPrompt().endsWith(QStringLiteral("\nPDF не создан."))) << sink.LastPrompt().toStdString();
    EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
    EXPECT_EQ(ReadFileBytes(instancePath), before);
}

// With every document closed in the CAD application, «Ввод» and «Ввод + PDF»
// each show one message box, the cause, under a window manager as the user
// sees them.
TEST_F(TitleEntryDemoTest, EnterWithNoDocumentOpenShowsOneMessageTheCause)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    frmTitle1* title = OpenedOnTheAxle();
    ASSERT_TRUE(title);
    if (!title->chkSaveFile->isChecked())
        title->chkSaveFile->click();
    const cadhost::InstanceState running = ReadInstance();
    for (const cadhost::InstanceState::Entry& entry : running.documents)
        OutsideClose(entry.path);
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    ASSERT_FALSE(tovrin.m_swApp->ActiveDoc());
    QApplication::processEvents();

    SetMessageSink(nullptr);
    Commun::InstallMessageDialog();
    QStringList shown;
    QPointer<QMessageBox> last;
    QTimer boxes;
    boxes.setInterval(5);
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last)
            return;
        last = box;
        shown << box->text();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.start();
    for (QPushButton* button : {title->cmdInput, title->cmdInputAndPDF}) {
        SCOPED_TRACE(button->objectName().toStdString());
        shown.clear();
        title->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(title));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(shown, QStringList{QStringLiteral("Нет открытого документа\nОсновная надпись не введена.")});
        // The focus comes back from the box: the window reads nothing then,
        // and tells nothing more. What the focus's return posted has run
        // once a later post has, and a box it showed is then answered.
        ASSERT_TRUE(QTest::qWaitForWindowActive(title));
        bool bSettled = false;
        QTimer::singleShot(0, [&] { bSettled = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return bSettled && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(shown, QStringList{QStringLiteral("Нет открытого документа\nОсновная надпись не введена.")});
        EXPECT_FALSE(title->bActivating);
    }
    boxes.stop();
    SetProgramMessageSink(nullptr);
    SetMessageSink(&sink);
    EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
}
