#pragma once
#include <QString>

namespace cadhost {

// Document type codes; 0 is none.
enum DocType : int { DocNone = 0, DocPart = 1, DocAssembly = 2, DocDrawing = 3 };

// Text custom properties.
constexpr int PropertyTypeText = 30;

// Type of a document file from its extension, ignoring case; 0 for others.
int DocTypeOfFile(const QString& path);

} // namespace cadhost
