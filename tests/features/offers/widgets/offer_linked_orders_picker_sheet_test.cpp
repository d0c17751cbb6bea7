/*
 * Checks that linked orders become picker rows in the order given, each with its order id and a
 * label built from offer number and work order.
 */
#include "features/offers/widgets/offer_linked_orders_picker_sheet.h"

#include "core/utils/label_translation.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(OfferLinkedOrdersPickerSheetTest, rowsKeepTheCallersOrderWithOfferNumberAndWorkOrderLabel)
{
    const auto order = [](const char *id, const char *number, int unit) {
        Order::Fields fields;
        fields.id = QString::fromLatin1(id);
        fields.sourceOfferNumber = QString::fromLatin1(number);
        fields.sourceOfferUnitIndex = unit;
        return Order(fields);
    };
    // Passed with b and unit 2 first, so sorting by id, number or unit would swap the rows and
    // fail.
    const QVariantList rows = offerLinkedOrdersPickerRows({order("b", "18C2-2", 2), order("a", "18C2-1", 1)});
    ASSERT_EQ(rows.size(), 2);
    // The orders get no work order number. Translating the key here keeps the expectation right in
    // whichever language is active.
    const QString unassigned = LabelTranslation::translate(QStringLiteral("order_work_order_unassigned"));
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("18C2-2 · ") + unassigned);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("orderId")).toString(), QStringLiteral("b"));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("orderId")).toString(), QStringLiteral("a"));
}
