/*
 * Checks the title and the two-line subtitle of a revision in the history list. The subtitle's
 * first line is the offer number when there is one and otherwise the padded revision number; its
 * second line is the status label. The labels depend on the locale in AppSettings, so the test
 * sets English before it asks for any text.
 */
#include "features/order_revisions/utils/order_revision_history_display.h"

#include "core/stores/app_settings.h"
#include "support/coroutines.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

OrderRevision historyRevision(int number, OrderRevisionStatus status, std::optional<QString> offerNumber = std::nullopt)
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("r");
    f.orderId = QStringLiteral("o");
    f.revisionNumber = number;
    f.status = status;
    f.revisionOfferNumber = std::move(offerNumber);
    return OrderRevision(std::move(f));
}

} // namespace

TEST(OrderRevisionHistoryDisplayTest, TheSubtitleNamesTheOfferOrThePaddedNumberThenTheStatus)
{
    test::run(AppSettings::instance().setLocale(QLocale(QStringLiteral("en"))));
    struct Case {
        OrderRevision revision;
        const char *subtitle;
    };
    // Padding fills up to two digits and never cuts: 7 becomes 07, while 123 stays whole. An offer
    // number replaces the Rev. text entirely.
    const Case cases[] = {
        {historyRevision(7, OrderRevisionStatus::approved), "Rev.07\nRevision approved"},
        {historyRevision(12, OrderRevisionStatus::rejected), "Rev.12\nRejected"},
        {historyRevision(123, OrderRevisionStatus::pendingOffer), "Rev.123\nAwaiting revision offer"},
        {historyRevision(2, OrderRevisionStatus::pendingCustomerApproval, QStringLiteral("T-100-R2")),
         "T-100-R2\nAwaiting customer approval"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderRevisionHistoryDisplay::historySubtitle(c.revision), QString::fromUtf8(c.subtitle)) << c.subtitle;
    // Unlike the subtitle, the title shows the number without padding.
    EXPECT_EQ(OrderRevisionHistoryDisplay::title(historyRevision(3, OrderRevisionStatus::cancelled)), QStringLiteral("Revision 3"));
}
