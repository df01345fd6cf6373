#pragma once
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

#include "DbFixture.h"
#include "TestSupport.h"
#include "WindowTestFixture.h"
#include "app/Commun.h"
#include "app/PathHelpers.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/DemoProjectFixture.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"

// The demo documents in a running CAD stand-in, a database of the schema
// with the test's TT rows, a settings store and a program folder of their
// own, and the program's windows registered.
class TTWindowTest : public WindowTest<DemoProjectTest> {
protected:
    using Db = DbFiles;

    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        sAppPath = dir.path() + QStringLiteral("/program");
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        sDb = sAppPath + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(Db::BuildDatabase(sDb));
        RunSql(R"(
INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES
 (100, '01', 'Материал'), (101, '01.3', 'Свойства'), (102, '01.3.1', 'Электрические'),
 (103, '02', 'Размеры'), (104, '05.2', 'Без родителя');
INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION) VALUES
 (12, 'Сопротивление изоляции не менее 20 МОм.', '01.3.1', 'проверять'),
 (13, '* Размеры для справок.', '02', '');
)");
        halvin.ThisAppPath(sAppPath);
        oHalvin = &halvin;
    }

    void RunSql(const char* sql)
    {
        QString error;
        ASSERT_TRUE(Db::RunSql(sDb, QString::fromUtf8(sql), &error)) << error.toStdString();
    }
    void UseSettings(const QString& sName) { Settings::SetStoreFile(dir.path() + u'/' + sName); }
    // Every stored key with its text.
    static QMap<QString, QString> Stored()
    {
        QSettings store(Settings::StoreFile(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("Settings"));
        QMap<QString, QString> keys;
        for (const QString& key : store.allKeys())
            keys.insert(key, store.value(key).toString());
        return keys;
    }
    static QString Setting(const char* key) { return Settings::GetSetting(QString::fromLatin1(key)); }

    // The settings read as the program's start reads them, then the window
    // opened by its name.
    frmTT* Opened()
    {
        Commun::GetSettingReg();
        auto* tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
        tt->show();
        QApplication::processEvents();
        return tt;
    }
    // Opened, then the tab (1-based) clicked.
    frmTT* OpenedOnTab(int nTab)
    {
        frmTT* tt = Opened();
        tt->TabStrip1->SetSelectedItem(nTab);
        QApplication::processEvents();
        return tt;
    }
    // The demo database, the drawing opened and the window on the tab;
    // nullptr when the database could not be made.
    frmTT* OpenedOnTheDemo(const QString& sDrawing, int nTab)
    {
        DemoDatabase();
        if (HasFatalFailure())
            return nullptr;
        Open(sDrawing);
        return OpenedOnTab(nTab);
    }
    // The texts of the window's points; the drawing's reference markers
    // hold none.
    static QStringList PointTexts(const frmTT* tt)
    {
        QStringList texts;
        for (int i = 1; i <= tt->lvPointsTT->ItemCount(); ++i)
            if (const QString s = tt->lvPointsTT->Item(i)->SubItem(2); !s.isEmpty())
                texts << s;
        return texts;
    }
    static QStringList ChooserItems(const frmTT* tt)
    {
        QStringList items;
        for (int i = 0; i < tt->icGroupsDB->count(); ++i)
            items << tt->icGroupsDB->ItemKey(i) + u'=' + tt->icGroupsDB->itemText(i);
        return items;
    }

    // A drawing of one sheet dWidth metres wide whose notes TT1 to TT3 hold
    // the texts, each at its offsets (mm: X1, Y1, X2 ...) from its place
    // beside the title block, its text point raised by its rows as a write
    // raises it; its designation sOboz; one more note of the sheet with
    // sOtherNote.
    void WriteTTDrawing(const QString& name, double dWidth, const std::array<QString, 3>& texts,
                        const std::array<double, 6>& offsets = {},
                        const QString& sOboz = QStringLiteral("АБВГ.000001.001"), const QString& sOtherNote = {})
    {
        const double kFromRight[] = {0.19, 0.375, 0.56};
        const double kUp[] = {0.075, 0.01, 0.01};
        const double kHeight = 0.0035;
        QJsonArray notes;
        for (size_t k = 0; k < texts.size(); ++k)
            if (!texts[k].isEmpty())
                notes.append(
                    QJsonObject{{"name", QStringLiteral("TT%1").arg(k + 1)},
                                {"text", texts[k]},
                                {"x", dWidth - kFromRight[k] + offsets[2 * k] / 1000},
                                {"y", kUp[k] + offsets[2 * k + 1] / 1000 + (2 * texts[k].count(u'\n') + 1) * kHeight},
                                {"height", kHeight},
                                {"angle", 0}});
        if (!sOtherNote.isEmpty())
            notes.append(QJsonObject{
                {"name", "Заметка1"}, {"text", sOtherNote}, {"x", 0.05}, {"y", 0.2}, {"height", 0.0035}, {"angle", 0}});
        QJsonObject sheet{{"name", "Лист1"}, {"width", dWidth}, {"height", 0.297}, {"notes", notes}};
        Write(name, {{"type", 3}, {"sheets", QJsonArray{sheet}}, {"properties", Properties({{"Обозначение", sOboz}})}});
    }
    // A row of a list clicked as the user clicks it.
    static void ClickListRow(ListView* list, ListItem* row)
    {
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        QApplication::processEvents();
    }

    // The demo database in place of the test's rows.
    void DemoDatabase()
    {
        ASSERT_TRUE(QFile::remove(sDb));
        ASSERT_TRUE(Db::BuildDatabase(sDb));
        QString error;
        ASSERT_TRUE(
            Db::RunSql(sDb, QString::fromUtf8(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql")))), &error))
            << error.toStdString();
    }

    QString sDb;
    clsHalvin halvin;
};
