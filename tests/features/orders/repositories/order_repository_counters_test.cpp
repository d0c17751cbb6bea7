/*
 * Checks how the next work order number and the next units revision are worked out from an
 * optional counter document. Each table row feeds one document to both functions and gives the
 * expected value for each, or none where a `FormatError` is expected. A row that fills one field
 * therefore also checks the starting value of the other.
 */
#include "features/orders/repositories/order_repository_counters.h"
#include "platform/errors/format_error.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace quorvalin;

namespace {

struct OrderCounterCase {
    const char *name;
    // None stands for a missing document, which is different from a map without the field, though
    // both lead to the starting values 3000 and 1.
    std::optional<CloudMap> counter;
    // None: the counter does not read.
    std::optional<std::int64_t> nextWorkOrder;
    std::optional<std::int64_t> nextUnitsRevision;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const OrderCounterCase &c, std::ostream *out)
{
    *out << c.name;
}

class OrderRepositoryCountersTest : public testing::TestWithParam<OrderCounterCase> {};

} // namespace

TEST_P(OrderRepositoryCountersTest, NextValues)
{
    const OrderCounterCase &c = GetParam();
    if (c.nextWorkOrder)
        EXPECT_EQ(OrderRepositoryCounters::nextWorkOrderNumber(c.counter), *c.nextWorkOrder);
    else
        EXPECT_THROW(OrderRepositoryCounters::nextWorkOrderNumber(c.counter), FormatError);
    if (c.nextUnitsRevision)
        EXPECT_EQ(OrderRepositoryCounters::nextOrderUnitsRevision(c.counter), *c.nextUnitsRevision);
    else
        EXPECT_THROW(OrderRepositoryCounters::nextOrderUnitsRevision(c.counter), FormatError);
}

// The two fields differ on reals: a `current` of 3005.9 is cut to 3005 and gives 3006, while a
// `revision` of 4.0 is refused although it is whole. A real of 1e19 lies beyond the 64-bit range,
// which ends near 9.22e18, and converting it would be undefined behaviour, so it has to be refused
// first.
INSTANTIATE_TEST_SUITE_P(
    Counters, OrderRepositoryCountersTest,
    testing::Values(OrderCounterCase{"no document", std::nullopt, 3000, 1},
                    OrderCounterCase{"no field", CloudMap{{"other", 7}}, 3000, 1},
                    OrderCounterCase{"null fields", CloudMap{{"current", nullptr}, {"revision", nullptr}}, 3000, 1},
                    OrderCounterCase{"integers", CloudMap{{"current", 3005}, {"revision", 4}}, 3006, 5},
                    OrderCounterCase{"a real current is truncated", CloudMap{{"current", 3005.9}}, 3006, 1},
                    OrderCounterCase{"text", CloudMap{{"current", "3005"}, {"revision", "4"}}, std::nullopt, std::nullopt},
                    OrderCounterCase{"a real revision", CloudMap{{"revision", 4.0}}, 3000, std::nullopt},
                    OrderCounterCase{"not finite", CloudMap{{"current", std::numeric_limits<double>::infinity()}}, std::nullopt, 1},
                    OrderCounterCase{"a map", CloudMap{{"current", CloudMap{{"n", 1}}}}, std::nullopt, 1},
                    // Nothing comes after the largest integer: refused, never wrapped round.
                    OrderCounterCase{"the largest integers",
                                     CloudMap{{"current", std::numeric_limits<std::int64_t>::max()},
                                              {"revision", std::numeric_limits<std::int64_t>::max()}},
                                     std::nullopt, std::nullopt},
                    OrderCounterCase{"one below them", CloudMap{{"current", std::numeric_limits<std::int64_t>::max() - 1}},
                                     std::numeric_limits<std::int64_t>::max(), 1},
                    OrderCounterCase{"a real beyond the integers", CloudMap{{"current", 1e19}}, std::nullopt, 1},
                    OrderCounterCase{"a real below them", CloudMap{{"current", -1e19}}, std::nullopt, 1}),
    [](const testing::TestParamInfo<OrderCounterCase> &info) {
        // Test names may hold only letters, digits and underscores, so "no document" becomes
        // "no_document". Case names must still differ after this replacement.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
