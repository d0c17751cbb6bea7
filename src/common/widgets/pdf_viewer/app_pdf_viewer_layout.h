#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace quorvalin {

// Where the viewer puts the pages of a document, in document units (PDF points): one column,
// each page centred across the widest one, with the same margin around every page.
struct AppPdfViewerLayout {
    QList<QRectF> pageRects;
    QSizeF documentSize;

    static AppPdfViewerLayout stacked(const QList<QSizeF> &pageSizes, double margin);

    int pageCount() const { return int(pageRects.size()); }
    bool hasPage(int pageNumber) const { return pageNumber >= 1 && pageNumber <= pageCount(); }
    // The rectangle of a page counted from 1; hasPage must hold.
    const QRectF &page(int pageNumber) const { return pageRects.at(pageNumber - 1); }

    bool operator==(const AppPdfViewerLayout &) const = default;
};

} // namespace quorvalin
