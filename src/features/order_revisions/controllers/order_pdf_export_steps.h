#pragma once

#include "features/order_revisions/models/order_pdf_export.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

// The PDF steps both order document pages take. Each page keeps its own busy flag and hands in
// how to clear it; every step after a wait ends quietly once the page's controller is gone.
namespace OrderPdfExportSteps {

using Export = std::function<QCoro::Task<std::optional<OrderPdfExport>>()>;
using Open = std::function<QCoro::Task<void>(QQuickItem *, OrderPdfExport)>;

// The caller has set its busy flag before calling (a second tap finds it). One yield so the
// spinner is drawn, then the export. Without an export, or on a failure (passed on), the flag is
// cleared; with one it stays set until the viewer closes.
QCoro::Task<std::optional<OrderPdfExport>> exportAfterYield(QPointer<QObject> owner, std::function<void()> clearBusy, Export exporting);

// The tile's whole flow: the export, then the viewer while the page is still shown, then the
// busy flag cleared. A failed export is told in an alert snack bar ("pdf_viewer_load_error") and
// one debug line starting with debugPrefix, and opens nothing; a failure of the viewer is passed on.
QCoro::Task<void> exportAndOpen(QPointer<QObject> owner, std::function<QQuickItem *()> shownView, std::function<void()> clearBusy,
                                Export exporting, Open open, QString debugPrefix);

} // namespace OrderPdfExportSteps

} // namespace quorvalin
