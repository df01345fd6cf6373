#pragma once
#include <QString>

namespace Spec {

// The specification workbook the specification window last read
// («Загрузить») or wrote («Выполнить»): its file and the sheet of the
// specification. Empty before either, and after a load that read none.
struct SpecBookPlace {
    QString sPath;
    QString sSheet;
};

inline SpecBookPlace& LastSpecBook()
{
    static SpecBookPlace place;
    return place;
}

} // namespace Spec
