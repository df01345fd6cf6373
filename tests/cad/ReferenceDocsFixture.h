/*
 * Writes small part, assembly and drawing files whose content is just enough to make them refer to
 * one another. The string returned for one file is passed on as a reference to the next, so a test
 * builds parts first, then assemblies, then drawings. SetTime comes after the writing, since
 * writing a file again renews its modification time.
 */
#pragma once
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "cad/TovrinFixture.h"

// Document files that reference each other by full path, written into the
// temporary folder, with an attached CAD layer.
class ReferenceDocsTest : public AttachedTovrinTest {
protected:
    // A part; with a volume (m³) of water in each configuration.
    QString Part(const QString& name, double volume = 0)
    {
        QJsonObject content{{"type", 1}};
        // With the default volume of 0 the file gets no "configurations" entry at all, rather than
        // one with a zero volume.
        if (volume > 0)
            content.insert("configurations", QJsonArray{QJsonObject{{"name", "По умолчанию"}, {"volume", volume}}});
        return Write(name, content);
    }
    static QJsonArray Components(const QStringList& files)
    {
        QJsonArray components;
        // Names are numbered by position from К-1, so the same file listed twice still makes two
        // distinct components.
        for (qsizetype i = 0; i < files.size(); ++i)
            components.append(QJsonObject{{"name", QStringLiteral("К-%1").arg(i + 1)}, {"file", files.at(i)}});
        return components;
    }
    QString Assembly(const QString& name, const QStringList& files)
    {
        return Write(name, {{"type", 2}, {"components", Components(files)}});
    }
    QString Drawing(const QString& name, const QStringList& models)
    {
        QJsonArray views;
        for (const QString& model : models)
            views.append(QJsonObject{{"name", QStringLiteral("Вид%1").arg(views.size() + 1)}, {"model", model}});
        return Write(name, {{"type", 3},
                            {"sheets", QJsonArray{QJsonObject{
                                           {"name", "Лист1"}, {"width", 0.42}, {"height", 0.297}, {"views", views}}}}});
    }
    static void SetTime(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        // setFileTime works only on an open file. A failed ASSERT leaves just this function, and
        // the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
};
