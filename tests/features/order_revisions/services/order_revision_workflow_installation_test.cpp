/*
 * Shows that installing the workflow changes what the configurator's revision services answer. The
 * same sibling query runs before and after the installation, so the difference comes from the
 * installation alone.
 */
#include "features/order_revisions/services/order_revision_workflow_installation.h"

#include "features/calculator/pages/tank_configurator/tank_configurator_revision_services.h"
#include "features/offers/services/revision_offer_attachment.h"
#include "support/order_store_samples.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

class OrderRevisionWorkflowInstallationTest : public ::testing::Test {
protected:
    // The installation is process-wide. Both hooks are emptied here so that later tests do not run
    // with the workflow's services.
    void TearDown() override
    {
        TankConfiguratorRevisionServices::install(nullptr);
        RevisionOfferAttachment::setCurrent(nullptr);
    }
};

TEST_F(OrderRevisionWorkflowInstallationTest, TheConfiguratorFindsSiblingsThroughTheWorkflow)
{
    // The unit index keeps the two orders apart as different units; the rest comes from the same
    // sample.
    const auto approved = [](const QString &id, int unit) {
        return test::storeSampleOrder(id, [unit](Order::Fields &f) {
            f.status = OrderStatus::approved;
            f.sourceOfferUnitIndex = unit;
        });
    };
    const Order order = approved(QStringLiteral("o-1"), 1);
    const QList<Order> candidates = {order, approved(QStringLiteral("o-2"), 2)};
    const std::optional<AppUser> user = AppUser(QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("u@x.com")).copyWith({.isManager = true});
    // The built-in services find none; the workflow's find the sibling.
    EXPECT_TRUE(TankConfiguratorRevisionServices::current().eligibleSiblings(order, {}, candidates, user).isEmpty());
    OrderRevisionWorkflowInstallation::install();
    const QList<Order> siblings = TankConfiguratorRevisionServices::current().eligibleSiblings(order, {}, candidates, user);
    // The order is itself among the candidates, so a size of one also shows that it is not its own
    // sibling.
    ASSERT_EQ(siblings.size(), 1);
    EXPECT_EQ(siblings[0].id(), QStringLiteral("o-2"));
}

} // namespace
} // namespace quorvalin
