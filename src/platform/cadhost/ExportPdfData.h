#pragma once
#include <QString>

namespace cadhost {

// The application's settings for saving drawings as PDF.
class ExportPdfData {
public:
    bool ViewPdfAfterSaving() const { return m_view; }
    void SetViewPdfAfterSaving(bool on) { m_view = on; }

private:
    bool m_view = false;
};

// Hands a saved file to the desktop's viewer. With $TOVRIN_VIEW_LOG set
// (tests), the request is appended to that file as a line instead.
void ViewDocument(const QString& path);

} // namespace cadhost
