#pragma once

#include "common/widgets/pdf_viewer/app_pdf_viewer_layout.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace quorvalin {

class AppPdfViewerController;

// The page fit: the zoom (logical pixels per document unit) at which a page, or the whole
// document, fills the view below the title bar, and where the view is centred at that zoom.
namespace AppPdfViewerPageFit {

// How much of the fitted side the page takes, leaving a little of the background around it.
inline constexpr double kPageFillFactor = 0.96;

// A window taller than wide fits the page's width; a wide or square one fits its height to the
// room below topInset.
double scaleForPage(const QRectF &page, const QSizeF &viewSize, double topInset);
// The fit of the given page (counted from 1) when the layout has it, else of the whole document;
// 1 without a layout.
double scaleForLayout(const std::optional<AppPdfViewerLayout> &layout, std::optional<int> pageNumber,
                      const QSizeF &viewSize, double topInset);
// The fit of the controller's current page; nothing while it is not ready.
std::optional<double> scaleForController(const AppPdfViewerController &controller, double topInset);
// The document point for the centre of the view: a page taller than the room below topInset
// shows from its top edge just below the inset, a shorter one sits centred in that room.
QPointF zoomCenterForPage(const QRectF &page, const QSizeF &viewSize, double topInset, double scale);

} // namespace AppPdfViewerPageFit

} // namespace quorvalin
