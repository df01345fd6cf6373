#pragma once
#include <QString>

// The line break of multi-line texts, as stored and as shown.
inline const QString kCrLf = QStringLiteral("\r\n");
