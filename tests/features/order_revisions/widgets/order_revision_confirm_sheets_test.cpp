#include "features/order_revisions/widgets/order_revision_confirm_sheets.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// Cancelling tells what happens to the orders: restored after an approval, untouched before.
TEST(OrderRevisionConfirmSheetsTest, TheCancelMessageFollowsTheStatusAndTheGroup)
{
    struct Case {
        OrderRevisionStatus status;
        bool grouped;
        const char *key;
    };
    const Case cases[] = {
        {OrderRevisionStatus::approved, true, "order_revision_cancel_confirm_approved_group"},
        {OrderRevisionStatus::approved, false, "order_revision_cancel_confirm_approved"},
        {OrderRevisionStatus::pendingOffer, true, "order_revision_cancel_confirm_pending_group"},
        {OrderRevisionStatus::pendingCustomerApproval, false, "order_revision_cancel_confirm_pending"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderRevisionConfirmTexts::cancelMessageKey(c.grouped, c.status), QString::fromLatin1(c.key)) << c.key;
}
