#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

#include "PdfText.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/StartTovrinSwitches.h"
#include "manual/ManualWindows.h"
#include "platform/workbook/XlsxZip.h"

namespace {

const QString kManualFile = QString::fromUtf8(TOVRIN_MANUAL_FILE);
const QString kImages = QString::fromUtf8(TOVRIN_MANUAL_IMAGES);

// The text of the PDF as a reader finds it, every run of blanks and line
// breaks made one blank; empty when it cannot be read.
QString PdfWords(const QString& pdf)
{
    QProcess read;
    read.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    if (!read.waitForFinished(60000) || read.exitCode() != 0)
        return QString();
    return QString::fromUtf8(read.readAllStandardOutput()).simplified();
}

// The lines of a page as a reader sees them: its words by their baselines,
// left to right, each line's words with their boxes.
QList<QList<PdfText::Word>> PageLines(const PdfText::Page& page)
{
    QList<QList<PdfText::Word>> lines;
    QList<PdfText::Word> words = page.words;
    std::stable_sort(words.begin(), words.end(), [](const PdfText::Word& a, const PdfText::Word& b) {
        return qAbs(a.box.bottom() - b.box.bottom()) > 2 ? a.box.bottom() < b.box.bottom()
                                                         : a.box.left() < b.box.left();
    });
    for (const PdfText::Word& w : words) {
        if (lines.isEmpty() || qAbs(lines.last().first().box.bottom() - w.box.bottom()) > 2)
            lines.append(QList<PdfText::Word>());
        lines.last().append(w);
    }
    return lines;
}

QString LineText(const QList<PdfText::Word>& line)
{
    QStringList words;
    for (const PdfText::Word& w : line)
        words << w.text;
    return words.join(u' ');
}

// The built manual printed by the office suite once for all its tests.
class PrintedManual : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            missing = "no office suite (soffice) or PDF reader (pdftotext) on this machine";
            return;
        }
        const QString docx = BinaryPath(kManualFile);
        if (!QFileInfo::exists(docx)) {
            missing = "build the manual target";
            return;
        }
        dir = new QTemporaryDir;
        QProcess convert;
        convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                               "-env:UserInstallation=" + QUrl::fromLocalFile(dir->filePath("profile")).toString(),
                               QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                               dir->path(), docx});
        if (!convert.waitForFinished(600000) || convert.exitCode() != 0) {
            missing = "the office suite did not print the manual: " + convert.readAllStandardError().toStdString();
            return;
        }
        pdf = dir->filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        if (missing.find("no office") == 0)
            GTEST_SKIP() << missing;
        ASSERT_TRUE(missing.empty()) << missing;
        ASSERT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString pdf;
    static inline std::string missing;
};

// A picture as the manual prints it.
struct PrintedPicture {
    QString file;    // the picture's name in images/
    double dWidthMm; // its width on paper
};

// The pictures of the docx: the file in images/ whose bytes each holds, and
// the width the document gives it.
QList<PrintedPicture> DocxPictures(const QString& docx, QString& error)
{
    wb::xlsx::ZipReader zip;
    QByteArray document, rels;
    if (!zip.Open(docx, &error) || !zip.Read(QStringLiteral("word/document.xml"), &document, &error)
        || !zip.Read(QStringLiteral("word/_rels/document.xml.rels"), &rels, &error))
        return {};
    // The relation of each picture to its part, and the part to the file.
    QHash<QString, QString> fileOfRelation;
    QXmlStreamReader relsXml(rels);
    while (relsXml.readNextStartElement() || !relsXml.atEnd()) {
        if (!relsXml.isStartElement() || relsXml.name() != QLatin1String("Relationship"))
            continue;
        const QString id = relsXml.attributes().value(QLatin1String("Id")).toString();
        const QString target = relsXml.attributes().value(QLatin1String("Target")).toString();
        QByteArray bytes;
        if (!target.startsWith(QLatin1String("media/")) || !zip.Read(QStringLiteral("word/") + target, &bytes, &error))
            continue;
        // A part that is none of the pictures keeps its own name.
        fileOfRelation.insert(id, target);
        for (const QFileInfo& png : QDir(kImages).entryInfoList({QStringLiteral("*.png")}))
            if (ReadFileBytes(png.filePath()) == bytes)
                fileOfRelation.insert(id, png.completeBaseName());
    }
    QList<PrintedPicture> pictures;
    QXmlStreamReader xml(document);
    double dWidthMm = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // An extent in EMU, 36000 to the millimetre, stands before its blip.
        if (xml.qualifiedName() == QLatin1String("wp:extent"))
            dWidthMm = xml.attributes().value(QLatin1String("cx")).toDouble() / 36000;
        else if (xml.qualifiedName() == QLatin1String("a:blip"))
            pictures.append(
                {fileOfRelation.value(xml.attributes().value(QLatin1String("r:embed")).toString()), dWidthMm});
    }
    return pictures;
}

} // namespace

TEST(UserManual, IsBuiltIntoTheProgramFolderUnderTheNameTheProgramLooksFor)
{
    EXPECT_EQ(kManualFile, Commun::ProgramTitleMajorMinor() + QStringLiteral(".docx"));
    EXPECT_TRUE(ReadFileBytes(BinaryPath(kManualFile)).startsWith("PK")) << "build the manual target";
}

// Every picture the build made stands in the manual, no wider than the
// page's text, printed so large that the capitals of its smallest text are
// kManualTextMm high; and nothing a picture shows names the folders of the
// machine that made it.
TEST(UserManual, PrintsEveryPictureReadableAndNoPictureShowsTheBuildFolders)
{
    const QStringList made = QDir(kImages).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(made.isEmpty()) << "build the manual target";
    QString error;
    const QList<PrintedPicture> printed = DocxPictures(BinaryPath(kManualFile), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList shown;
    for (const PrintedPicture& p : printed)
        shown << p.file;
    shown.sort();
    EXPECT_EQ(shown, QStringList(made).replaceInStrings(QStringLiteral(".png"), QString()));

    const QString build = QDir::cleanPath(BinaryPath(QStringLiteral(".")));
    const QString source = QDir::cleanPath(SourcePath(QStringLiteral(".")));
    for (const PrintedPicture& p : printed) {
        SCOPED_TRACE(p.file.toStdString());
        const QSize size = QImageReader(QDir(kImages).filePath(p.file + QStringLiteral(".png"))).size();
        const QStringList texts =
            QString::fromUtf8(ReadFileBytes(QDir(kImages).filePath(p.file + QStringLiteral(".txt")))).split(u'\n');
        const double dCapitals = texts.value(0).toDouble();
        ASSERT_GT(dCapitals, 0);
        ASSERT_GT(size.width(), 0);
        EXPECT_LE(p.dWidthMm, kManualPageTextMm + 0.5);
        EXPECT_GE(dCapitals * p.dWidthMm / size.width(), kManualTextMm - 0.05)
            << size.width() << " px at " << p.dWidthMm;
        for (const QString& text : texts.mid(1))
            EXPECT_FALSE(text.contains(build) || text.contains(source) || text.contains(QStringLiteral("manual/demo")))
                << text.toStdString();
    }
}

// Printed by the office suite, every picture's smallest capitals are
// kManualTextMm high at least: the pictures as the PDF places them (their
// pixels and the resolution they print at), each known by its size.
TEST_F(PrintedManual, PrintsTheCapitalsOfEveryPictureAtLeastTwoMillimetresHigh)
{
    QProcess list;
    list.start(QStandardPaths::findExecutable(QStringLiteral("pdfimages")), {QStringLiteral("-list"), pdf});
    if (!list.waitForStarted() || !list.waitForFinished(60000) || list.exitCode() != 0)
        GTEST_SKIP() << "no picture lister (pdfimages) on this machine";
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    struct Placed {
        QSize size;
        double dPpi;
    };
    QList<Placed> placed;
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() > 13 && f[2] == QStringLiteral("image"))
            placed.append({QSize(f[3].toInt(), f[4].toInt()), qMax(f[12].toDouble(), f[13].toDouble())});
    }
    const QStringList made = QDir(kImages).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(made.isEmpty()) << "build the manual target";
    for (const QString& file : made) {
        SCOPED_TRACE(file.toStdString());
        const QSize size = QImageReader(QDir(kImages).filePath(file)).size();
        const double dCapitals =
            QString::fromUtf8(ReadFileBytes(QDir(kImages).filePath(QFileInfo(file).completeBaseName() + ".txt")))
                .section(u'\n', 0, 0)
                .toDouble();
        int nFound = 0;
        for (const Placed& p : placed)
            if (p.size == size) {
                ++nFound;
                EXPECT_GE(dCapitals / p.dPpi * 25.4, kManualTextMm - 0.05) << p.dPpi << " ppi";
            }
        EXPECT_GE(nFound, 1) << "not printed";
    }
}

// The manual printed by the office suite has a section for every window the
// program shows and one for the command-line switches that names each
// switch and the exit status.
TEST_F(PrintedManual, HasASectionForEveryWindowAndTheSwitches)
{
    const QString text = PdfWords(pdf);
    ASSERT_FALSE(text.isEmpty());
    for (const ManualWindow& w : kManualWindows) {
        if (w.caption) {
            EXPECT_TRUE(text.contains(QStringLiteral("Окно «%1»").arg(QString::fromUtf8(w.caption))))
                << "no section for " << w.name;
        }
    }

    // The chapter, not the contents' line nor a reference to it.
    const qsizetype from = text.indexOf(QStringLiteral("Ключи командной строки Ключ пишется"));
    ASSERT_GE(from, 0);
    const QString switches = text.mid(from, text.indexOf(QStringLiteral("Страницы настроек"), from) - from);
    for (const StartTovrin::StartSwitch& sw : StartTovrin::SwitchTable())
        EXPECT_TRUE(switches.contains(sw.sSwitch)) << sw.sSwitch.toStdString();
    EXPECT_TRUE(switches.contains(QStringLiteral("Код завершения")));
}

// Every page is A4; after the title come the contents, whose every line
// names a heading and the page it stands on, every window's section among
// them.
TEST_F(PrintedManual, IsPrintedOnA4WithContentsThatGiveEveryHeadingsPage)
{
    QString missingReader;
    const QList<PdfText::Page> pages = PdfText::Read(pdf, missingReader);
    ASSERT_GT(pages.size(), 3) << missingReader.toStdString();
    QStringList notA4;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QSizeF mm = pages[k].size / PdfText::kPointsPerMm;
        if (qAbs(mm.width() - 210) > 0.5 || qAbs(mm.height() - 297) > 0.5)
            notA4 << QStringLiteral("page %1: %2 x %3 mm").arg(k + 1).arg(mm.width()).arg(mm.height());
    }
    EXPECT_TRUE(notA4.isEmpty()) << notA4.join(QStringLiteral("; ")).toStdString();

    // The contents' lines: a title and, at the right, its page.
    struct Entry {
        QString title;
        int nPage;
    };
    QList<Entry> entries;
    qsizetype k = 0;
    while (k < pages.size()
           && (PageLines(pages[k]).isEmpty() || LineText(PageLines(pages[k]).first()) != QStringLiteral("Содержание")))
        ++k;
    ASSERT_LT(k, pages.size()) << "no contents";
    for (bool bContents = true; bContents && k < pages.size(); ++k) {
        for (const QList<PdfText::Word>& line : PageLines(pages[k])) {
            bool bNumber = false;
            const int nPage = line.last().text.toInt(&bNumber);
            const bool bRight = line.last().box.right() > pages[k].size.width() * 0.8;
            if (line.size() > 1 && bNumber && bRight)
                entries.append({LineText(line.mid(0, line.size() - 1)), nPage});
        }
        // The contents end on the page before the first chapter's.
        bContents = entries.isEmpty() || k + 1 < entries.first().nPage - 1;
    }
    ASSERT_FALSE(entries.isEmpty());
    QStringList titles;
    for (const Entry& e : entries) {
        titles << e.title;
        SCOPED_TRACE(e.title.toStdString());
        ASSERT_GE(e.nPage, 1);
        ASSERT_LE(e.nPage, pages.size());
        bool bFound = false;
        // A long heading may break elsewhere than its line in the contents.
        for (const QList<PdfText::Word>& line : PageLines(pages[e.nPage - 1])) {
            const QString shown = LineText(line);
            bFound = bFound || shown.startsWith(e.title) || (shown.size() >= 12 && e.title.startsWith(shown));
        }
        EXPECT_TRUE(bFound) << "not on page " << e.nPage;
    }
    for (const ManualWindow& w : kManualWindows)
        if (w.caption) {
            const QString section = QStringLiteral("Окно «%1»").arg(QString::fromUtf8(w.caption));
            EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const QString& t) {
                return section.startsWith(t);
            })) << section.toStdString();
        }
    for (const char* chapter : {"Установка и запуск", "Чертёж: от рамки до PDF",
                                "Копия проекта под новыми обозначениями", "Ключи командной строки"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(chapter))) << chapter;
}
