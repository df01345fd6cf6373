#pragma once
#include <QString>

namespace TTPoints {

// The picture key of a TT group code ("01.3.4" → "mat_prop_hard"; the root
// "0" → "tt"). A code the table lacks takes the key of the code before its
// last "." ("06.7" → "qua"); a code that runs out that way, or whose last
// "." comes first (".5"), gets "".
QString IconByGroup(const QString& sCode);

} // namespace TTPoints
