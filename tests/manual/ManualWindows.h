#pragma once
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
