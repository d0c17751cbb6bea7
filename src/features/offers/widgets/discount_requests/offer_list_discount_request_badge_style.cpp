/*
 * Maps a discount-request badge status to the chip's background tint, text colour and label key.
 * The int overloads that QML calls convert their argument with statusOf and then use the enum
 * versions, so an unknown number gets the pending colours and the pending label together.
 */
#include "features/offers/widgets/discount_requests/offer_list_discount_request_badge_style.h"

namespace quorvalin {

namespace {

// The hex string gives an opaque colour, so alpha is set after parsing: "#DC2626" with 0.12 is
// that red at 12 percent opacity, letting the surface behind the chip show through.
QColor discountBadgeTint(const char *hex, double opacity)
{
    QColor color{QLatin1String(hex)};
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

OfferListDiscountRequestBadgeStyle::Colors OfferListDiscountRequestBadgeStyle::colors(bool isDark, DiscountRequestListBadgeStatus status)
{
    switch (status) {
    case DiscountRequestListBadgeStatus::pending:
        return isDark ? Colors{discountBadgeTint("#DC2626", 0.32), QColor(QStringLiteral("#FFB4AB"))}
                      : Colors{discountBadgeTint("#DC2626", 0.12), QColor(QStringLiteral("#DC2626"))};
    case DiscountRequestListBadgeStatus::accepted:
        return isDark ? Colors{discountBadgeTint("#16A34A", 0.28), QColor(QStringLiteral("#86EFAC"))}
                      : Colors{discountBadgeTint("#16A34A", 0.14), QColor(QStringLiteral("#16A34A"))};
    case DiscountRequestListBadgeStatus::rejected:
        return isDark ? Colors{discountBadgeTint("#9A3412", 0.34), QColor(QStringLiteral("#FDBA74"))}
                      : Colors{discountBadgeTint("#9A3412", 0.16), QColor(QStringLiteral("#9A3412"))};
    }
    // Reached only by a value that matches no case above. The nested call returns from the pending
    // case, so the recursion ends after one level.
    return colors(isDark, DiscountRequestListBadgeStatus::pending);
}

QString OfferListDiscountRequestBadgeStyle::labelKey(DiscountRequestListBadgeStatus status)
{
    switch (status) {
    case DiscountRequestListBadgeStatus::pending:
        return QStringLiteral("discount_request_pending_badge");
    case DiscountRequestListBadgeStatus::accepted:
        return QStringLiteral("discount_request_accepted_badge");
    case DiscountRequestListBadgeStatus::rejected:
        return QStringLiteral("discount_request_rejected_badge");
    }
    return QStringLiteral("discount_request_pending_badge");
}

DiscountRequestListBadgeStatus OfferListDiscountRequestBadgeStyle::statusOf(int status)
{
    switch (status) {
    case int(DiscountRequestListBadgeStatus::accepted):
        return DiscountRequestListBadgeStatus::accepted;
    case int(DiscountRequestListBadgeStatus::rejected):
        return DiscountRequestListBadgeStatus::rejected;
    // Pending has no case of its own; it shares this branch with numbers outside the enumeration.
    default:
        return DiscountRequestListBadgeStatus::pending;
    }
}

QColor OfferListDiscountRequestBadgeStyle::background(bool isDark, int status)
{
    return colors(isDark, statusOf(status)).background;
}

QColor OfferListDiscountRequestBadgeStyle::text(bool isDark, int status)
{
    return colors(isDark, statusOf(status)).text;
}

QString OfferListDiscountRequestBadgeStyle::labelKey(int status)
{
    // statusOf returns the enumeration type, which selects the other overload; passing the int on
    // would make this method call itself.
    return labelKey(statusOf(status));
}

} // namespace quorvalin
