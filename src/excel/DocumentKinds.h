#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The kinds of document sheets a project workbook holds. Each kind has the
// state code of its editing sheet and the code of its sheet once formed into
// pages; the editing layouts, the forming and the recognition of a sheet's
// state all read this one table.
struct DocumentKind {
    QString sKind;              // "SPA", "PE" ...
    QList<qint32> arrEditCodes; // PE has two: with and without a zone column
    qint32 nFormCode = 0;
    QStringList arrDocNames; // the names the kind is chosen by; none for PT, EP, TP
    int nPaperSize = 0;      // of the formed pages: xlPaperA4, xlPaperA3
    int nOrientation = 0;    // xlPortrait, xlLandscape
    int nHeadRows = 0;       // of the editing sheet; 0 when it has no layout
};

// The specification in one execution and the group specification.
constexpr qint32 SPA_EDIT_CODE = 1;
constexpr qint32 SPA_FORM_CODE = 2;
constexpr qint32 SPB_EDIT_CODE = 3;
constexpr qint32 SPB_FORM_CODE = 4;
// Further codes the engine names: the list of elements with and without its
// zone column, the list of purchased items, the list of documents on data
// media, the general data.
constexpr qint32 PE_EDIT_Z_CODE = 5;
constexpr qint32 PE_EDIT_CODE = 6;
constexpr qint32 VPA_EDIT_CODE = 10;
constexpr qint32 VPA_FORM_CODE = 11;
constexpr qint32 VN_EDIT_CODE = 22;
constexpr qint32 VN_FORM_CODE = 23;
constexpr qint32 OD_EDIT_CODE = 34;
constexpr qint32 OD_FORM_CODE = 35;
// The inventory register, no kind of document: its head without and with
// border lines.
constexpr qint32 INVENTORY_CODE = 48;
constexpr qint32 INVENTORY_LINED_CODE = 49;

// Every kind, in code order.
const QList<DocumentKind>& DocumentKinds();
// The kind that has nCode as an edit or formed code; nullptr for none.
const DocumentKind* DocumentKindByCode(qint32 nCode);
