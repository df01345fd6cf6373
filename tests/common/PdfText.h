#pragma once
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>

// The words of a PDF as a PDF reader (pdftotext) finds them.
namespace PdfText {

// A word of a page, its box in points from the page's top left corner.
struct Word {
    QString text;
    QRectF box;
};
struct Page {
    QSizeF size;
    QList<Word> words;
};

constexpr double kPointsPerMm = 72 / 25.4;

// The pages of the file; none, with the reason in missing, where the
// reader is not installed or cannot read the file.
inline QList<Page> Read(const QString& pdf, QString& missing)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (reader.isEmpty()) {
        missing = QStringLiteral("pdftotext (poppler-utils) is not installed");
        return {};
    }
    QProcess read;
    read.start(reader, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!read.waitForFinished(60000) || read.exitCode() != 0) {
        missing = QStringLiteral("pdftotext could not read the file");
        return {};
    }
    QList<Page> pages;
    QXmlStreamReader xml(read.readAllStandardOutput());
    const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page"))
            pages.append({QSizeF(number("width"), number("height")), {}});
        else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    return pages;
}

} // namespace PdfText
