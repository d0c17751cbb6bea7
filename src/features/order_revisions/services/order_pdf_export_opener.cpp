/*
 * Turns an exported PDF into the properties of a viewer page, pushes that page and stays suspended
 * until the push reports its end.
 */
#include "features/order_revisions/services/order_pdf_export_opener.h"

#include "core/services/navigator_page_push.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

namespace quorvalin::OrderPdfExportOpener {

QCoro::Task<void> open(QQuickItem *context, OrderPdfExport pdfExport)
{
    QPointer<QQuickItem> shown = context;
    if (!shown)
        co_return;
    // The keys are the names under which the page receives its values, so a rename there has to be
    // made here too.
    const QVariantMap properties{{QStringLiteral("path"), pdfExport.path},
                                 {QStringLiteral("fileName"), pdfExport.fileName},
                                 {QStringLiteral("title"), pdfExport.title},
                                 {QStringLiteral("subtitle"), QString()}};
    auto showing = NavigatorPagePush::pushAndWait(shown.data(), kViewerUrl, properties);
    co_await showing;
}

} // namespace quorvalin::OrderPdfExportOpener
