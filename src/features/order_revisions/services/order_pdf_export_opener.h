#pragma once

#include "features/order_revisions/models/order_pdf_export.h"

#include <QCoroTask>
#include <QUrl>

class QQuickItem;

namespace quorvalin {

// Shows an exported order PDF in the order PDF viewer, pushed over the context's navigator.
namespace OrderPdfExportOpener {

inline const QUrl kViewerUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderWorkshopPdfViewerScreen.qml")};

// Completes when the viewer has been closed; at once when the context has gone.
QCoro::Task<void> open(QQuickItem *context, OrderPdfExport pdfExport);

} // namespace OrderPdfExportOpener

} // namespace quorvalin
