/*
 * Checks when the assembly plan entry is shown and whether opening it reaches the installed
 * callback. The entry and the signed-in user both live in process-wide singletons, so the fixture
 * resets them after each test.
 */
#include "features/orders/pages/orders/orders_assembly_plan_entry.h"

#include "features/auth/controllers/auth_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

class OrdersAssemblyPlanEntryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // An empty callback uninstalls the plan. This also drops the lambda that refers to a local
        // counter of the finished test.
        OrdersAssemblyPlanEntry::install({});
        signIn(std::nullopt);
    }

    static void signIn(const std::optional<AppUser> &user)
    {
        // Signing out is stored as a null pointer, not as an empty user.
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }

    static AppUser member(bool createOrders, bool createQuotes)
    {
        return AppUser(QStringLiteral("member"), QStringLiteral("Member"), QStringLiteral("member@firma.test"))
            .copyWith({.createQuotes = createQuotes, .createOrders = createOrders});
    }
};

TEST_F(OrdersAssemblyPlanEntryTest, showsOnceThePlanIsInstalledToThoseWhoSeeTheOrdersTab)
{
    OrdersAssemblyPlanEntry &entry = OrdersAssemblyPlanEntry::instance();
    int opened = 0;
    signIn(member(true, false));
    EXPECT_FALSE(entry.isShown());
    // With no plan installed, opening has to be a quiet no-op.
    entry.open(nullptr);
    EXPECT_EQ(opened, 0);

    QSignalSpy shownChanged(&entry, &OrdersAssemblyPlanEntry::isShownChanged);
    OrdersAssemblyPlanEntry::install([&opened](QQuickItem *) { ++opened; });
    EXPECT_EQ(shownChanged.count(), 1);
    EXPECT_TRUE(entry.isShown());
    entry.open(nullptr);
    EXPECT_EQ(opened, 1);

    // A quote maker without order rights does not see the orders tab, nor the plan.
    signIn(member(false, true));
    // At least one more signal after the install; the exact number per sign-in is left open.
    EXPECT_GE(shownChanged.count(), 2);
    EXPECT_FALSE(entry.isShown());
    entry.open(nullptr);
    EXPECT_EQ(opened, 1);

    signIn(std::nullopt);
    EXPECT_FALSE(entry.isShown());
}

} // namespace
} // namespace quorvalin
