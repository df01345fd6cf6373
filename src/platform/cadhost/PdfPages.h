#pragma once
#include <QByteArray>
#include <QList>
#include <QSizeF>

namespace cadhost {

// A page as painted into a PDF writer's file: its exact size in points, and
// how many of the file's pages in a row it was painted on (the writer holds
// a page's content uncompressed until the page ends, so a sheet of many
// texts goes on over further pages).
struct PaintedPage {
    QSizeF points;
    int parts = 1;
};

// The writer's file made into one page for each painted page, of its exact
// size: the contents of its parts one after another, each in a graphics
// state of its own (each part sets the page's transformation again), with
// the resources of them all. False, the file left as it was, for a file of
// another shape or another page count.
bool JoinPaintedPages(QByteArray& pdf, const QList<PaintedPage>& pages);

} // namespace cadhost
