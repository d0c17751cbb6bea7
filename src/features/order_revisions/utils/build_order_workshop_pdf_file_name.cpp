/*
 * Joins the work order token, the trimmed customer title and the volume into a PDF file name. The
 * language affects only how the volume is written, and the extension is added after the name is
 * cleaned and limited.
 */
#include "features/order_revisions/utils/build_order_workshop_pdf_file_name.h"

#include "core/utils/locale_number_helper.h"
#include "core/utils/text_parsing_helpers.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin {

QString buildOrderWorkshopPdfFileName(const Order &order, const QString &language)
{
    const QString name = QStringLiteral("WO-") + OrderWorkOrderDisplay::fileNameToken(order) + QLatin1Char(' ')
                         + order.customerTitle().trimmed() + QLatin1Char(' ')
                         + LocaleNumberHelper::format(language, order.volume()) + QStringLiteral("m3");
    const QString extension = QStringLiteral(".pdf");
    return TextParsingHelpers::sanitizeFileName(name, 255 - int(extension.toUtf8().size())) + extension;
}

} // namespace quorvalin
