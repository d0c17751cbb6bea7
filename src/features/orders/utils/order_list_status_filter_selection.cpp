/*
 * Keeps a status selection as a five-bit mask and builds new selections from it without changing
 * the old one. Every factory replaces an empty mask with the full one, and toggle refuses to
 * remove the last bit, so a selection always has a member. Walks over the members use the shared
 * status list, which fixes the order of labels.
 */
#include "features/orders/utils/order_list_status_filter_selection.h"

#include "core/utils/label_translation.h"
#include "features/orders/utils/order_list_status_filter_storage.h"

#include <QHashFunctions>
#include <QStringList>

namespace quorvalin {

namespace {

// One bit for each of the five statuses; it must agree with the default constructor's mask and
// grow if a status is added.
constexpr std::uint8_t kEveryOrderStatusBit = 0b11111;

std::uint8_t orderStatusFilterBit(OrderListStatusFilter status)
{
    // All has no bit: it is never a member.
    if (status == OrderListStatusFilter::All)
        return 0;
    // Depends on the enum's numeric order: PendingApproval is bit 1, OnHold 2 and Cancelled 16.
    // Reordering the enum changes what saved bits() values mean.
    return std::uint8_t(1u << (int(status) - 1));
}

} // namespace

OrderListStatusFilterSelection OrderListStatusFilterSelection::all()
{
    return OrderListStatusFilterSelection(kEveryOrderStatusBit);
}

OrderListStatusFilterSelection OrderListStatusFilterSelection::only(OrderListStatusFilter status)
{
    const std::uint8_t bit = orderStatusFilterBit(status);
    // All has a zero bit, so only(All) becomes the full selection.
    return OrderListStatusFilterSelection(bit ? bit : kEveryOrderStatusBit);
}

OrderListStatusFilterSelection OrderListStatusFilterSelection::of(std::initializer_list<OrderListStatusFilter> statuses)
{
    std::uint8_t bits = 0;
    for (OrderListStatusFilter status : statuses)
        bits |= orderStatusFilterBit(status);
    return OrderListStatusFilterSelection(bits ? bits : kEveryOrderStatusBit);
}

OrderListStatusFilterSelection OrderListStatusFilterSelection::fromBits(int bits)
{
    // Masking comes before the empty test: 33 keeps bit 1, while 32 keeps nothing and so selects
    // everything.
    const auto kept = std::uint8_t(bits & kEveryOrderStatusBit);
    return OrderListStatusFilterSelection(kept ? kept : kEveryOrderStatusBit);
}

bool OrderListStatusFilterSelection::contains(OrderListStatusFilter status) const
{
    const std::uint8_t bit = orderStatusFilterBit(status);
    // Asking for All gives false even when everything is selected; use isAllSelected for that.
    return bit && (m_bits & bit);
}

bool OrderListStatusFilterSelection::isAllSelected() const
{
    return m_bits == kEveryOrderStatusBit;
}

int OrderListStatusFilterSelection::count() const
{
    int members = 0;
    for (OrderListStatusFilter status : OrderListStatusFilterStorage::statuses())
        members += contains(status) ? 1 : 0;
    return members;
}

OrderListStatusFilterSelection OrderListStatusFilterSelection::toggle(OrderListStatusFilter status) const
{
    if (status == OrderListStatusFilter::All)
        return all();
    // From the full selection, toggling OnHold leaves OnHold alone instead of removing it from the
    // five.
    if (isAllSelected())
        return only(status);
    const std::uint8_t bit = orderStatusFilterBit(status);
    if (m_bits & bit) {
        // The last selected status cannot be deselected.
        if (m_bits == bit)
            return *this;
        // Mask 3 (PendingApproval and OnHold) toggled with OnHold becomes 1.
        return OrderListStatusFilterSelection(std::uint8_t(m_bits & ~bit));
    }
    // Adding the fifth missing status gives the full mask, so isAllSelected becomes true by
    // itself.
    return OrderListStatusFilterSelection(std::uint8_t(m_bits | bit));
}

QString OrderListStatusFilterSelection::summaryLabel() const
{
    if (isAllSelected())
        return LabelTranslation::translate(OrderListStatusFilterStorage::labelKey(OrderListStatusFilter::All));
    QStringList labels;
    for (OrderListStatusFilter status : OrderListStatusFilterStorage::statuses()) {
        if (contains(status))
            labels.append(LabelTranslation::translate(OrderListStatusFilterStorage::labelKey(status)));
    }
    return labels.join(QStringLiteral(", "));
}

size_t qHash(const OrderListStatusFilterSelection &selection, size_t seed) noexcept
{
    // The global qualifier is needed because this overload hides Qt's own qHash functions inside
    // the namespace.
    return ::qHash(selection.bits(), seed);
}

} // namespace quorvalin
