#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "app/StatusSink.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"

using SwApplication = std::shared_ptr<cadhost::Application>;
using SwModelDoc = std::shared_ptr<cadhost::ModelDoc>;
using SwPartDoc = std::shared_ptr<cadhost::PartDoc>;
using SwAssemblyDoc = std::shared_ptr<cadhost::AssemblyDoc>;
using SwDrawingDoc = std::shared_ptr<cadhost::DrawingDoc>;
using SwSheet = cadhost::Sheet*;
using SwView = cadhost::View*;
using SwComponent = cadhost::Component*;

// The CAD layer: the one object through which the program reaches the
// running CAD application. It attaches and never starts one. It keeps the
// current document that the last document-kind test found active.
//
// Members documented as raising leave cadhost::CadError to their caller's
// error handling; the others report or ignore failures themselves.
class clsTovrin {
public:
    clsTovrin();
    virtual ~clsTovrin() = default;

    QString CONST_WITH_DRAF_STD_FOLDER() const { return sWithDrafStdFolder; }

    // --- connection (TovrinConnection.cpp)
    bool IsSWOpen(bool bCreateObject, StatusSink* pnStatus);
    // Attaches afresh; nullptr when that fails (after its message).
    SwApplication swApp();
    // sNewline and the version text; empty while nothing is attached.
    QString SWVersion(const QString& sNewline);
    void SetCommandInProgress(bool bValue, bool& bOld);
    void WindowSWLock();
    void WindowSWUnlock();
    void RedrawDoc(SwModelDoc& oDoc, bool bUnlock);
    template <class... Objects>
    void ReleaseObjects(Objects&... objects)
    {
        ((objects = nullptr), ...);
    }

    // --- active document (TovrinActiveDoc.cpp)
    bool IsAsseDoc(QString& ffnAsseDoc, SwAssemblyDoc& oAsseDoc, StatusSink* pnStatus, bool& bIsAsseDoc);
    bool IsPartDoc(QString& ffnPartDoc, SwPartDoc& oPartDoc, StatusSink* pnStatus, bool& bIsPartDoc);
    bool IsDrawDoc(QString& ffnDrawDoc, SwDrawingDoc& oDrawDoc, int& nSheetsCount, int& nActiveSheetNumber,
                   QString& sActiveSheetName, double& dSheetWidth_m, double& dSheetHeight_m,
                   StatusSink* pnStatus, bool& bIsDrawDoc);
    QString DocFullFileName(const SwModelDoc& oModelDoc, QString& fn);
    // Raises.
    QString FullFileNameActiveDoc();
    // Raises.
    QString GetStockPartFile(const SwPartDoc& oPartDoc);
    SwComponent GetRootComponent(const SwModelDoc& oModelDoc);

    // --- sheets and views (TovrinSheets.cpp)
    // Raises.
    int CurrentSheetNumber(SwDrawingDoc& oDrawDoc, QString& sSheetName, double& dWidth_m, double& dHeight_m);
    QString CurrentSheetName(SwDrawingDoc oDrawDoc);
    bool ActivateSheet(const QString& sShName);
    // Raises.
    int GetSheetNumber(const SwDrawingDoc& oDrawDoc, SwSheet oSheet);
    static QString NumberForSort(const QString& sNumber);
    static bool IsModelViewType(const QString& sTypeName);
    // Raises.
    SwView GetFirstModelView(const SwDrawingDoc& oDrawDoc);
    // Raises.
    QList<SwView> GetViewsByDisplayMode(const SwDrawingDoc& oDrawDoc, QList<int>& arrModes);
    // Raises.
    bool EditSheetFormat(const SwDrawingDoc& oDrawDoc);
    // Raises.
    bool EditSheet(const SwDrawingDoc& oDrawDoc);

    // --- opening, closing and reloading documents (TovrinDocuments.cpp)
    static int DocTypeByExtension(const QString& sFileName);
    // Raises.
    bool DrawDocIsOpen(const QString& ffnDraw, bool& bWasClosed, int swOpenDocOpt);
    void CloseActiveDoc();
    void OpenDocument(const QString& ffn, int nOpenDocOptions, const QString& sConfiguration);
    // Raises.
    SwModelDoc GetDocByFullName(const QString& ffn, int nOpenDocOptions, bool bOpen, bool& bWasOpen,
                                QString& sConfiguration, QString& sOboz, QString& sNaim);
    bool ReloadActiveDoc();
    // Raises. 1 on, 0 off, 2 not reachable.
    int GetExtRefUpdateCompNames();
    // Raises.
    int SetExtRefUpdateCompNames(bool bOnFlag);

protected:
    // The class's error message: the member's name, its failure and the
    // version text (TovrinConnection.cpp).
    void ErrorMessage(const QString& sProcName, const QString& sDescription);

    static inline const QString sWithFormatsFolder = QStringLiteral("с рамками форматов");
    static inline const QString sWithDrafStdFolder = QStringLiteral("с общим чертежным стандартом");

    SwApplication m_swApp;  // the attached application (the swApp field)
    SwModelDoc swModelDoc;
    SwPartDoc swPartDoc;
    SwAssemblyDoc swAsseDoc;
    SwDrawingDoc swDrawDoc;
    QString sBuffer;
    double dSWVersion = 0;
};

// Stops the redrawing of the CAD main window for its lifetime.
class SWRedrawLock {
public:
    explicit SWRedrawLock(clsTovrin& tovrin) : m_tovrin(tovrin) { m_tovrin.WindowSWLock(); }
    ~SWRedrawLock() { m_tovrin.WindowSWUnlock(); }
    SWRedrawLock(const SWRedrawLock&) = delete;
    SWRedrawLock& operator=(const SWRedrawLock&) = delete;

private:
    clsTovrin& m_tovrin;
};

// Switches the application's command-in-progress state on for its lifetime
// and back to what it was.
class SWCommandInProgress {
public:
    explicit SWCommandInProgress(clsTovrin& tovrin) : m_tovrin(tovrin) { m_tovrin.SetCommandInProgress(true, m_bOld); }
    ~SWCommandInProgress()
    {
        bool ignored = false;
        m_tovrin.SetCommandInProgress(m_bOld, ignored);
    }
    SWCommandInProgress(const SWCommandInProgress&) = delete;
    SWCommandInProgress& operator=(const SWCommandInProgress&) = delete;

private:
    clsTovrin& m_tovrin;
    bool m_bOld = false;
};
