/*
 * Stacks the pages in two passes, because the widest page must be known before any page can be
 * centred.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_layout.h"

#include <algorithm>

namespace quorvalin {

AppPdfViewerLayout AppPdfViewerLayout::stacked(const QList<QSizeF> &pageSizes, double margin)
{
    double widest = 0;
    for (const QSizeF &size : pageSizes)
        widest = std::max(widest, size.width());
    AppPdfViewerLayout layout;
    double y = margin;
    for (const QSizeF &size : pageSizes) {
        layout.pageRects.append(QRectF(margin + (widest - size.width()) / 2, y, size.width(), size.height()));
        y += size.height() + margin;
    }
    // y already holds the margin below the last page; without pages the height is still two
    // margins.
    layout.documentSize = QSizeF(widest + 2 * margin, pageSizes.isEmpty() ? 2 * margin : y);
    return layout;
}

} // namespace quorvalin
