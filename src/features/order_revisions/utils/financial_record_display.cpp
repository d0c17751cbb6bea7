/*
 * Turns a financial record into translated label and value rows, in the order they are listed.
 */
#include "features/order_revisions/utils/financial_record_display.h"

#include "core/utils/label_translation.h"
#include "features/orders/utils/order_detail_display.h"

namespace quorvalin {

FinancialRecordDisplay FinancialRecordDisplay::fromRecord(const FinancialRecord &record, const QString &numberLang)
{
    FinancialRecordDisplay display;
    // The number language reaches only the approval date; the labels are translated without it.
    // The work order number is written as plain digits with no group separators, since it is an
    // identifier and not an amount.
    display.summaryRows = {
        OfferDetailInfoRow(translate(QStringLiteral("order_financial_source_offer")), record.sourceOfferNumber()),
        OfferDetailInfoRow(translate(QStringLiteral("order_detail_work_order_number")), QString::number(record.workOrderNumber())),
        OfferDetailInfoRow(translate(QStringLiteral("order_financial_approved_at")),
                           OrderDetailDisplay::formatDate(record.approvedAt(), numberLang)),
        OfferDetailInfoRow(translate(QStringLiteral("create_offer_customer_title")), record.customerTitle()),
    };
    return display;
}

} // namespace quorvalin
