/*
 * Joins prefix, number and trimmed customer title into a PDF file name. The extension goes on
 * after the cleaning, so shortening cannot cut it off.
 */
#include "features/order_revisions/utils/build_order_accounting_pdf_file_name.h"

#include "core/utils/text_parsing_helpers.h"

namespace quorvalin {

QString buildOrderAccountingPdfFileName(const FinancialRecord &record)
{
    const QString name = QStringLiteral("ACC-") + QString::number(record.workOrderNumber()) + QLatin1Char(' ')
                         + record.customerTitle().trimmed();
    const QString extension = QStringLiteral(".pdf");
    // The extension takes 4 bytes, so the name is limited to 251.
    return TextParsingHelpers::sanitizeFileName(name, 255 - int(extension.toUtf8().size())) + extension;
}

} // namespace quorvalin
