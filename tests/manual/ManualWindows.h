#pragma once
#include <cmath>

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Every window of the registry with the caption its section of the user
// manual is headed by, «Окно «<caption>»»; the windows the program never
// shows have none.
struct ManualWindow {
    const char* name;
    const char* caption;
};

inline constexpr ManualWindow kManualWindows[] = {
    {"frmSelect", "Выбор"},
    {"frmTitle1", "Основная надпись"},
    {"frmFrame", "Вставка рамки"},
    {"frmTT", "Технические требования"},
    {"frmLoad", "Загрузка"},
    {"frmSpec", "Спецификация"},
    {"frmSect", "Документация"},
    {"frmExec", "Выполнить"},
    {"frmCompare", "Сравнение спецификаций"},
    {"frmScaleSW", "Масштаб"},
    {"frmFindSW", "Найти и заменить"},
    {"frmProjSW", "Проект"},
    {"frmCheckRef", "Поиск в файлах отмеченных проектов ссылок на файлы неотмеченных проектов"},
    {"frmMiscSW", "Разное"},
    {"frmOptions", "Параметры"},
    // The end watchdog and the sections window's pictures.
    {"frmEnd", nullptr},
    {"frmIconsEX", nullptr},
};

// The caption the manual heads the window's section with; empty for a
// window never shown or one the manual does not know.
inline QString ManualCaption(const QString& sName)
{
    for (const ManualWindow& w : kManualWindows)
        if (sName == QLatin1String(w.name))
            return w.caption ? QString::fromUtf8(w.caption) : QString();
    return QString();
}

// The height the manual prints the capitals of a window's smallest text
// at (a text's height measured as on drawings: the ink of a flat capital),
// and the width of the text on its A4 page, in millimetres.
inline constexpr double kManualTextMm = 2.0;
inline constexpr double kManualPageTextMm = 180;

// A picture of the manual: images/<file>.png shows this part of a window.
struct ManualPicture {
    QString file;
    QRect part;
};

// The pictures of a window of this size whose smallest text's capitals are
// dCapitalsPx pixels high: the whole window, named after it, when it fits
// the page's width with those capitals kManualTextMm high; otherwise the
// fewest strips side by side that each fit, <name>-1, <name>-2, ... from
// the left.
inline QList<ManualPicture> ManualPictures(const QString& sName, const QSize& size, double dCapitalsPx)
{
    const double dWidthMm = size.width() * kManualTextMm / dCapitalsPx;
    const int nStrips = qMax(1, int(std::ceil(dWidthMm / kManualPageTextMm)));
    if (nStrips == 1)
        return {{sName, QRect(QPoint(0, 0), size)}};
    QList<ManualPicture> strips;
    for (int i = 0; i < nStrips; ++i) {
        const int left = size.width() * i / nStrips;
        const int right = size.width() * (i + 1) / nStrips;
        strips.append({sName + QStringLiteral("-%1").arg(i + 1), QRect(left, 0, right - left, size.height())});
    }
    return strips;
}
