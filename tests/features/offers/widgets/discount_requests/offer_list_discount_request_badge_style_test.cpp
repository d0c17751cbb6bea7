/*
 * Fixes the colours and label key of the discount request badge for each status in light and dark
 * mode. One table drives the typed colors function and the int-based functions, which must agree
 * with each other.
 */
#include "features/offers/widgets/discount_requests/offer_list_discount_request_badge_style.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

TEST(OfferListDiscountRequestBadgeStyle, ColoursAndLabelsPerStatusAndBrightness)
{
    using B = DiscountRequestListBadgeStatus;
    struct Case {
        B status;
        bool isDark;
        const char *base;
        double opacity;
        const char *text;
        const char *label;
    };
    // Brightness leaves the base colour and label alone. Only the opacity and text colour change:
    // pending goes from 0.12 to 0.32 and from the base red to a lighter one.
    const std::vector<Case> cases{
        {B::pending, false, "#DC2626", 0.12, "#DC2626", "discount_request_pending_badge"},
        {B::pending, true, "#DC2626", 0.32, "#FFB4AB", "discount_request_pending_badge"},
        {B::accepted, false, "#16A34A", 0.14, "#16A34A", "discount_request_accepted_badge"},
        {B::accepted, true, "#16A34A", 0.28, "#86EFAC", "discount_request_accepted_badge"},
        {B::rejected, false, "#9A3412", 0.16, "#9A3412", "discount_request_rejected_badge"},
        {B::rejected, true, "#9A3412", 0.34, "#FDBA74", "discount_request_rejected_badge"},
    };
    for (const Case &c : cases) {
        const OfferListDiscountRequestBadgeStyle::Colors colors = OfferListDiscountRequestBadgeStyle::colors(c.isDark, c.status);
        // rgb() leaves out the alpha channel, so the base colour can be compared apart from the
        // opacity.
        EXPECT_EQ(colors.background.rgb(), QColor(QLatin1String(c.base)).rgb()) << c.label << c.isDark;
        // The tolerance leaves room for alpha kept in 8 bits: 0.12 becomes 31/255, about 0.1216,
        // which is off by 0.0016.
        EXPECT_NEAR(colors.background.alphaF(), c.opacity, 0.003) << c.label << c.isDark;
        EXPECT_EQ(colors.text, QColor(QLatin1String(c.text))) << c.label << c.isDark;
        EXPECT_EQ(OfferListDiscountRequestBadgeStyle::labelKey(int(c.status)), QLatin1String(c.label));
        EXPECT_EQ(OfferListDiscountRequestBadgeStyle::background(c.isDark, int(c.status)), colors.background);
    }
    // A number outside the statuses draws as pending rather than as nothing.
    EXPECT_EQ(OfferListDiscountRequestBadgeStyle::labelKey(7), QStringLiteral("discount_request_pending_badge"));
}

} // namespace
