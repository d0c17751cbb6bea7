/*
 * Works out a zoom and a centre point from page rectangles and view sizes, keeping nothing between
 * calls. The controller form passes the current page, layout and view size to the layout form,
 * which picks the rectangle that the page form fits.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_page_fit.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include <algorithm>

namespace quorvalin::AppPdfViewerPageFit {

double scaleForPage(const QRectF &page, const QSizeF &viewSize, double topInset)
{
    // Floors of 1 keep the divisors above zero for an empty page and the scale positive for an
    // empty view.
    const double pageWidth = std::max(1.0, page.width());
    const double pageHeight = std::max(1.0, page.height());
    const double viewWidth = std::max(1.0, viewSize.width());
    const double viewHeight = std::max(1.0, viewSize.height());
    const double availableHeight = std::max(1.0, viewHeight - topInset);
    // A 500 × 700 page in a 1000 × 800 view with inset 100 gives 700 / 700 = 1, returned as 0.96.
    const double scale = viewHeight > viewWidth ? viewWidth / pageWidth : availableHeight / pageHeight;
    return scale * kPageFillFactor;
}

double scaleForLayout(const std::optional<AppPdfViewerLayout> &layout, std::optional<int> pageNumber,
                      const QSizeF &viewSize, double topInset)
{
    if (!layout)
        return 1;
    if (pageNumber && layout->hasPage(*pageNumber))
        return scaleForPage(layout->page(*pageNumber), viewSize, topInset);
    return scaleForPage(QRectF(QPointF(0, 0), layout->documentSize), viewSize, topInset);
}

std::optional<double> scaleForController(const AppPdfViewerController &controller, double topInset)
{
    if (!controller.isReady())
        return std::nullopt;
    return scaleForLayout(controller.layout(), controller.currentPageNumber(), controller.viewSize(), topInset);
}

QPointF zoomCenterForPage(const QRectF &page, const QSizeF &viewSize, double topInset, double scale)
{
    if (scale <= 0)
        scale = 1;
    const double availableHeight = std::max(1.0, viewSize.height() - topInset);
    // At scale 2 in an 800 high view with inset 100, a 500 high page at top 8 gives 8 + 300 / 2 =
    // 158, which puts its top edge 100 pixels down.
    const double y = page.height() * scale > availableHeight
                         ? page.top() + (viewSize.height() / 2 - topInset) / scale
                         : page.center().y() - topInset / (2 * scale);
    return QPointF(page.center().x(), y);
}

} // namespace quorvalin::AppPdfViewerPageFit
