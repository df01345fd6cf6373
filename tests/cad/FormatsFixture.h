/*
 * Gives each test its own copy of the master formats drawing, so code that writes into the formats
 * folder leaves the project's file alone. SetUp prepares the folder, the copy and the format
 * table; MasterHash lets a test compare the master before and after an action, and TemplateSheet
 * loads a template file into a new drawing for inspection.
 */
#pragma once
#include "TestSupport.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "cad/SheetFormatNames.h"
#include "cad/TitleDocsFixture.h"

// The project's master formats drawing in a formats folder "Форматы" of the
// temporary folder, and the format table.
class FormatsTest : public TitleDocsTest {
protected:
    void SetUp() override
    {
        TitleDocsTest::SetUp();
        CommonMCAD::FormatsTableInit();
        folder = PathOf(QStringLiteral("Форматы"));
        // The folder has to exist before the copy, because QFile::copy does not create missing
        // directories.
        ASSERT_TRUE(QDir().mkpath(folder));
        master = QDir(folder).filePath(QStringLiteral("Форматы ЕСКД.SLDDRW"));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/cad/Форматы/Форматы ЕСКД.SLDDRW")), master));
    }
    QByteArray MasterHash() const
    {
        QFile file(master);
        // A master that cannot be opened gives an empty array instead of a 32-byte digest.
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    }
    // The template file read as a sheet.
    std::unique_ptr<cadhost::DrawingDoc> TemplateSheet(const QString& fileName) const
    {
        auto drawing = std::make_unique<cadhost::DrawingDoc>(QStringLiteral("T.SLDDRW"));
        cadhost::Sheet* sheet = drawing->AddSheet(QStringLiteral("Лист1"));
        const QString path = QDir(folder).filePath(fileName);
        EXPECT_TRUE(cadhost::ReadTemplateFile(path, *sheet, nullptr)) << path.toStdString();
        double width = 0, height = 0;
        // The size is taken from the JSON of the file that TemplateFileFound names, in a second
        // read. If that file does not open or lacks the keys, width and height stay 0 and the
        // sheet gets a zero size.
        QFile file(cadhost::TemplateFileFound(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
            width = json.value("width").toDouble();
            height = json.value("height").toDouble();
        }
        sheet->SetSize(width, height);
        return drawing;
    }

    QString folder;
    QString master;
};
