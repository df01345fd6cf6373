#pragma once
#include <QDir>
#include <QFile>
#include <QList>
#include <QPrinter>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

#include "platform/cadhost/Printing.h"

// Page sizes of a PDF file the stand-in wrote, in millimetres (a printer's
// pages are whole points, so within half a millimetre).
inline QList<QSizeF> PdfPageSizes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    QList<QSizeF> sizes;
    for (auto it = mediaBox.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        sizes.append(QSizeF(match.captured(1).toDouble() * 25.4 / 72, match.captured(2).toDouble() * 25.4 / 72));
    }
    return sizes;
}

inline bool SameSize(const QSizeF& a, const QSizeF& b)
{
    return qAbs(a.width() - b.width()) < 0.5 && qAbs(a.height() - b.height()) < 0.5;
}

// Printers that exist only for the test: each prints into a PDF file named
// after it in the folder. Installed for its lifetime.
class FakePrinters : public cadhost::PrinterList {
public:
    FakePrinters(QString folder, QStringList names, QString defaultName)
        : m_folder(std::move(folder)), m_names(std::move(names)), m_default(std::move(defaultName))
    {
        cadhost::SetPrinters(this);
    }
    ~FakePrinters() override { cadhost::SetPrinters(nullptr); }

    QStringList Names() const override { return m_names; }
    QString DefaultName() const override { return m_default; }
    void Select(QPrinter& printer, const QString& name) const override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(OutputOf(name));
    }
    QString OutputOf(const QString& name) const { return QDir(m_folder).filePath(name + QStringLiteral(".pdf")); }

private:
    QString m_folder;
    QStringList m_names;
    QString m_default;
};
