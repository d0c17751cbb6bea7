/*
 * Checks how the work-order number of an order is shown, how an offer number is extended for a
 * single unit, and where a missing number comes from. The display rows set the language first and
 * then ask for the label, the list label, the badge and the file name part of one order. The
 * resolver is given an allocator coroutine, which it must run only when the order has no number
 * yet.
 */
#include "features/orders/utils/order_work_order_display.h"

#include "core/stores/app_settings_test_support.h"
#include "features/orders/utils/order_source_offer_number.h"
#include "features/orders/utils/order_work_order_number_resolver.h"
#include "support/coroutines.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class OrderWorkOrderDisplayTest : public test::ProcessWideSettingsTest {};

// Number and revision vary independently, so a revision without a number can be built too.
Order workOrderDisplayOrder(std::optional<std::int64_t> number, int revision)
{
    Order::Fields f = test::newOrderFields();
    f.workOrderNumber = number;
    f.activeRevisionNumber = revision;
    return Order(std::move(f));
}

// Revision 0 adds nothing, and a higher one adds "(Rev.2)" to both labels. Without a number the
// revision is left out as well, so revision 3 still reads "Unassigned".
TEST_F(OrderWorkOrderDisplayTest, TheFourFormsInEveryLanguage)
{
    struct Case {
        QLocale::Language language;
        std::optional<std::int64_t> number;
        int revision;
        const char *label;
        const char *listLabel;
        // Absent when there is no number. The revision is a separate optional part, written
        // "Rev.2" without the brackets of the labels.
        std::optional<OrderWorkOrderBadge> badge;
        // Carries neither language nor revision: 3000 in revision 2 stays "3000", and every row
        // without a number gives the same token in all languages.
        const char *fileToken;
    };
    const Case cases[] = {
        {QLocale::English, 3000, 0, "3000", "Work Order: 3000", OrderWorkOrderBadge{"3000", std::nullopt}, "3000"},
        {QLocale::English, 3000, 2, "3000 (Rev.2)", "Work Order: 3000 (Rev.2)", OrderWorkOrderBadge{"3000", "Rev.2"}, "3000"},
        {QLocale::English, std::nullopt, 0, "Unassigned", "Work Order: Unassigned", std::nullopt,
         "0b7d3c1e-4f7a-4c2e-9a51-6e1f0a2b3c4d"},
        {QLocale::English, std::nullopt, 3, "Unassigned", "Work Order: Unassigned", std::nullopt,
         "0b7d3c1e-4f7a-4c2e-9a51-6e1f0a2b3c4d"},
        {QLocale::Turkish, 3000, 1, "3000 (Rev.1)", "İş Emri: 3000 (Rev.1)", OrderWorkOrderBadge{"3000", "Rev.1"}, "3000"},
        {QLocale::Turkish, std::nullopt, 0, "Atanmadı", "İş Emri: Atanmadı", std::nullopt, "0b7d3c1e-4f7a-4c2e-9a51-6e1f0a2b3c4d"},
        {QLocale::German, 12345, 0, "12345", "Arbeitsauftrag: 12345", OrderWorkOrderBadge{"12345", std::nullopt}, "12345"},
        {QLocale::German, std::nullopt, 0, "Nicht zugewiesen", "Arbeitsauftrag: Nicht zugewiesen", std::nullopt,
         "0b7d3c1e-4f7a-4c2e-9a51-6e1f0a2b3c4d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The labels are translated when they are requested, so the language has to be in place
        // first.
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        const Order order = workOrderDisplayOrder(c.number, c.revision);
        EXPECT_EQ(OrderWorkOrderDisplay::localizedLabel(order), QString::fromUtf8(c.label));
        EXPECT_EQ(OrderWorkOrderDisplay::listLabel(order), QString::fromUtf8(c.listLabel));
        EXPECT_EQ(OrderWorkOrderDisplay::listLeadingBadge(order), c.badge);
        EXPECT_EQ(OrderWorkOrderDisplay::fileNameToken(order), QString::fromUtf8(c.fileToken));
    }
}

// The second argument is the number of units and the third the unit, counted from 1. Unit 2 of 3
// becomes "18C2F-2", while a count of 1 or 0 leaves the number unchanged.
TEST_F(OrderWorkOrderDisplayTest, UnitNumbersAreAddedOnlyForOffersOfSeveralUnits)
{
    EXPECT_EQ(OrderSourceOfferNumber::forUnit("18C2F", 3, 2), QStringLiteral("18C2F-2"));
    EXPECT_EQ(OrderSourceOfferNumber::forUnit("18C2F", 2, 1), QStringLiteral("18C2F-1"));
    EXPECT_EQ(OrderSourceOfferNumber::forUnit("18C2F", 1, 1), QStringLiteral("18C2F"));
    EXPECT_EQ(OrderSourceOfferNumber::forUnit("18C2F", 0, 1), QStringLiteral("18C2F"));
}

TEST_F(OrderWorkOrderDisplayTest, AnOrderWithANumberNeverAsksTheAllocator)
{
    int calls = 0;
    // The coroutine reaches `calls` through this lambda object, so the named variable must live
    // until the task has finished.
    const OrderWorkOrderNumberResolver::Allocator allocate = [&calls]() -> QCoro::Task<std::int64_t> {
        ++calls;
        co_return std::int64_t(3007);
    };
    // The stored 3001 differs from the allocator's 3007, so the result shows which source was used
    // and the counter shows that nothing was allocated.
    EXPECT_EQ(test::run(OrderWorkOrderNumberResolver::resolveForOrder(allocate, workOrderDisplayOrder(3001, 0))), 3001);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(test::run(OrderWorkOrderNumberResolver::resolveForOrder(allocate, workOrderDisplayOrder(std::nullopt, 0))), 3007);
    EXPECT_EQ(calls, 1);

    const OrderWorkOrderNumberResolver::Allocator failing = []() -> QCoro::Task<std::int64_t> {
        throw std::runtime_error("counter unreadable");
        // Never reached, but co_return is what makes the lambda a coroutine. The exception
        // therefore travels in the task and appears when it is awaited, not when the lambda is
        // called.
        co_return std::int64_t(0);
    };
    // A failed allocation reaches the caller unchanged; no substitute number is returned.
    EXPECT_THROW(test::run(OrderWorkOrderNumberResolver::resolveForOrder(failing, workOrderDisplayOrder(std::nullopt, 0))), std::runtime_error);
}

} // namespace
