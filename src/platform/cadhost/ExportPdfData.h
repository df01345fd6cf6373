#pragma once
#include <QString>

namespace cadhost {

// The application's settings for saving drawings as PDF, and whether the
// viewer refused the last PDF saved with them.
class ExportPdfData {
public:
    bool ViewPdfAfterSaving() const { return m_view; }
    void SetViewPdfAfterSaving(bool on) { m_view = on; }
    bool ViewerRefused() const { return m_refused; }
    void SetViewerRefused(bool refused) { m_refused = refused; }

private:
    bool m_view = false;
    bool m_refused = false;
};

// Hands a saved file to the desktop's viewer; false when none took it (the
// desktop's launcher ended with an error, or there is none). With
// $TOVRIN_VIEW_LOG set (tests), the request is appended to that file as a
// line instead, false when the line cannot be written.
bool ViewDocument(const QString& path);

} // namespace cadhost
