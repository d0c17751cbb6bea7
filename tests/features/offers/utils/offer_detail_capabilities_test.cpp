/*
 * Checks which actions the offer detail screen gives a user, and where they are placed. The linked
 * orders, the offer, an optional discount request and an optional user are first resolved into
 * capabilities. Those capabilities and two screen flags are then resolved into top, primary and
 * sheet actions. The main table checks both steps for the same input by writing each result as one
 * line of text, and the remaining tests cover the screen flags, the empty layout and the action
 * names.
 */
#include "features/offers/utils/offer_detail_action_layout.h"
#include "features/offers/utils/offer_detail_capabilities.h"

#include "features/offers/utils/offer_rules_test_support.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

using Id = OfferDetailActionId;

// The fourteen values as one line, so that a table row shows every difference at once.
QString capabilityLine(const OfferDetailCapabilities &c)
{
    QString line;
    // A name is written only when its value is true, followed by a space. With no true value and
    // no orders the whole line is "[]", which is what the table expects for nobody signed in with
    // a pending request.
    const auto flag = [&line](const char *name, bool value) {
        if (value)
            line += QString::fromLatin1(name) + QLatin1Char(' ');
    };
    flag("delete", c.canDelete);
    flag("createOrder", c.canCreateOrder);
    flag("enabled", c.isCreateOrderEnabled);
    flag("deferred", c.isCreateOrderDeferred);
    flag("activeOrder", c.hasActiveLinkedOrder);
    flag("fulfil", c.canFulfillDiscountRequest);
    flag("pricing", c.canEditPricing);
    flag("customer", c.canEditCustomerInfo);
    flag("request", c.canRequestDiscount);
    flag("cancel", c.canCancelDiscountRequest);
    flag("reject", c.canRejectDiscountRequest);
    flag("access", c.canManageRecordAccess);
    flag("pdf", c.canViewPdf);
    QStringList orders;
    for (const Order &order : c.activeLinkedOrders)
        orders.append(order.id());
    // The brackets are written even without orders, so the expected text must end in [] or in ids
    // such as [o2].
    return line + QLatin1Char('[') + orders.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Two bars part the top, primary and sheet actions. An empty group leaves nothing between them:
// "viewPdf||recordAccess" has no primary action.
QString layoutLine(const OfferDetailActionLayout &layout)
{
    return OfferDetailActionLayout::names(layout.topActions).join(QLatin1Char(',')) + QLatin1Char('|')
           + OfferDetailActionLayout::names(layout.primaryActions).join(QLatin1Char(',')) + QLatin1Char('|')
           + OfferDetailActionLayout::names(layout.sheetActions).join(QLatin1Char(','));
}

} // namespace

TEST(OfferDetailCapabilitiesTest, membersOffersOrdersAndRequestsGiveTheirCapabilitiesAndLayout)
{
    const AppUser root = ruleMember("m-root", {.isRoot = true});
    const AppUser manager = ruleMember("m-manager", {.isManager = true});
    // The salesperson and the quoter share the id m-owner and differ in createOrders alone, so a
    // difference between their rows on the same offer comes from that right.
    const AppUser salesperson = ruleMember("m-owner", {.createQuotes = true, .createOrders = true});
    const AppUser quoter = ruleMember("m-owner", {.createQuotes = true});
    const AppUser orderMaker = ruleMember("m-maker", {.viewAllRecords = true, .createOrders = true});

    const Offer plain = ruleOffer();
    const Offer twoUnits = ruleOffer([](Offer::Fields &f) { f.quantity = 2; });
    const Offer revision = ruleOffer([](Offer::Fields &f) { f.isRevision = true; });
    const Offer legacy = ruleOffer([](Offer::Fields &f) { f.hasModuleConfiguration = false; });
    // The ids tie the request to people: m-owner may cancel it, while m-manager may fulfil or
    // reject it. The row with manager m-m2 shows that being a manager is not enough for those two.
    const DiscountRequest pending = ruleRequest("m-owner", "m-manager");
    // In both lists o1 is cancelled and takes no unit. In the second, o2 still waits for approval
    // but already holds one, so the plain offer loses createOrder while the offer with quantity 2
    // keeps it.
    const std::vector<Order> cancelledOnly{ruleOrder("o1", 1, OrderStatus::cancelled), ruleOrder("o2", 1, OrderStatus::cancelled)};
    const std::vector<Order> unitOneTaken{ruleOrder("o1", 1, OrderStatus::cancelled), ruleOrder("o2", 1, OrderStatus::pendingApproval)};

    const struct {
        const char *name;
        std::vector<Order> orders;
        // A revision cannot become an order, and the salesperson also loses pricing and request on
        // it while the manager keeps pricing. Without a module configuration pricing is gone even
        // for root, but createOrder stays.
        Offer offer;
        // A pending request takes away pricing, request and pdf, and turns createOrder from
        // enabled to deferred. A rejected one leaves the row equal to having no request.
        std::optional<DiscountRequest> request;
        // Without a user the rights to change anything are gone, but active orders are still
        // reported, and so is the pdf unless a request is pending.
        std::optional<AppUser> user;
        const char *capabilities;
        // The primary action is createOrder if present, else editPricing, else requestDiscount,
        // and the chosen one is left out of the sheet. viewPdf stays on top even in rows without
        // the pdf capability. Fulfil, reject and cancel do not appear in the layout.
        const char *layout;
    } cases[] = {
        {"salesperson on an own offer", {}, plain, std::nullopt, salesperson,
         "createOrder enabled pricing request access pdf []", "viewPdf|createOrder|recordAccess,editPricing,requestDiscount"},
        {"root on the same offer", {}, plain, std::nullopt, root,
         "delete createOrder enabled pricing customer access pdf []", "viewPdf|createOrder|recordAccess,editCustomerInfo,editPricing,delete"},
        {"quoter without createOrders", {}, plain, std::nullopt, quoter,
         "pricing request access pdf []", "viewPdf|editPricing|recordAccess,requestDiscount"},
        {"revision offer, salesperson", {}, revision, std::nullopt, salesperson,
         "access pdf []", "viewPdf||recordAccess"},
        {"revision offer, manager", {}, revision, std::nullopt, manager,
         "delete pricing customer access pdf []", "viewPdf|editPricing|recordAccess,editCustomerInfo,delete"},
        {"revision offer, manager, pending request", {}, revision, pending, manager,
         "delete fulfil customer reject access []", "viewPdf||recordAccess,editCustomerInfo,delete"},
        {"legacy offer, root", {}, legacy, std::nullopt, root,
         "delete createOrder enabled customer access pdf []", "viewPdf|createOrder|recordAccess,editCustomerInfo,delete"},
        {"legacy offer, quoter", {}, legacy, std::nullopt, quoter, "access pdf []", "viewPdf||recordAccess"},
        {"cancelled orders free every unit", cancelledOnly, plain, std::nullopt, salesperson,
         "createOrder enabled pricing request access pdf []", "viewPdf|createOrder|recordAccess,editPricing,requestDiscount"},
        {"every unit taken: edit pricing is primary", unitOneTaken, plain, std::nullopt, root,
         "delete activeOrder pricing customer access pdf [o2]", "viewPdf,viewLinkedOrders|editPricing|recordAccess,editCustomerInfo,delete"},
        {"every unit taken: request discount is primary", unitOneTaken, plain, std::nullopt, salesperson,
         "activeOrder request access pdf [o2]", "viewPdf,viewLinkedOrders|requestDiscount|recordAccess"},
        {"one of two units taken", unitOneTaken, twoUnits, std::nullopt, orderMaker,
         "createOrder enabled activeOrder pdf [o2]", "viewPdf,viewLinkedOrders|createOrder|"},
        {"pending request, salesperson", {}, plain, pending, salesperson,
         "createOrder deferred cancel access []", "viewPdf|createOrder|recordAccess"},
        {"pending request, assigned manager", {}, plain, pending, manager,
         "delete createOrder deferred fulfil customer reject access []", "viewPdf|createOrder|recordAccess,editCustomerInfo,delete"},
        {"pending request, another manager", {}, plain, pending, ruleMember("m-m2", {.isManager = true}),
         "delete createOrder deferred customer access []", "viewPdf|createOrder|recordAccess,editCustomerInfo,delete"},
        {"a resolved request defers nothing", {}, plain, ruleRequest("m-owner", "m-manager", DiscountRequestStatus::rejected), salesperson,
         "createOrder enabled pricing request access pdf []", "viewPdf|createOrder|recordAccess,editPricing,requestDiscount"},
        {"nobody signed in", unitOneTaken, plain, std::nullopt, std::nullopt, "activeOrder pdf [o2]", "viewPdf,viewLinkedOrders||"},
        {"nobody signed in, pending request", {}, plain, pending, std::nullopt, "[]", "viewPdf||"},
    };
    for (const auto &c : cases) {
        // Both screen flags are true here, so the top actions depend on the capabilities and not
        // on the screen.
        const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(c.orders, c.offer, c.request, c.user);
        EXPECT_EQ(capabilityLine(caps), QString::fromLatin1(c.capabilities)) << c.name;
        EXPECT_EQ(layoutLine(OfferDetailActionLayout::resolve(caps, true, true)), QString::fromLatin1(c.layout)) << c.name;
    }
}

TEST(OfferDetailCapabilitiesTest, theScreensFlagsHideTheShortcutsAndNothingLeftMeansNoActionArea)
{
    const std::vector<Order> active{ruleOrder("o1", 1)};
    // The order takes the unit of this offer, so root gets editPricing as the primary action and
    // has a linked order to show.
    const OfferDetailCapabilities root =
        OfferDetailCapabilities::resolve(active, ruleOffer(), std::nullopt, ruleMember("m-root", {.isRoot = true}));
    const OfferDetailActionLayout noShortcuts = OfferDetailActionLayout::resolve(root, false, false);
    EXPECT_TRUE(noShortcuts.topActions.empty());
    EXPECT_TRUE(noShortcuts.hasSheet());
    EXPECT_FALSE(noShortcuts.isEmpty());
    // The first flag governs viewPdf and the second viewLinkedOrders: with true and false the
    // linked orders disappear although an active one exists.
    EXPECT_EQ(layoutLine(OfferDetailActionLayout::resolve(root, true, false)),
              QStringLiteral("viewPdf|editPricing|recordAccess,editCustomerInfo,delete"));

    // With no user, no orders and the pdf shortcut off, no group has an entry. The second flag is
    // true but adds nothing, since there is no active order to show.
    const OfferDetailCapabilities nobody = OfferDetailCapabilities::resolve({}, ruleOffer(), std::nullopt, std::nullopt);
    const OfferDetailActionLayout empty = OfferDetailActionLayout::resolve(nobody, false, true);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.hasSheet());
}

TEST(OfferDetailCapabilitiesTest, actionsHaveTheirNamesAsText)
{
    const struct {
        Id id;
        const char *name;
    } cases[] = {
        {Id::ViewPdf, "viewPdf"},         {Id::ViewLinkedOrders, "viewLinkedOrders"}, {Id::EditPricing, "editPricing"},
        {Id::EditCustomerInfo, "editCustomerInfo"}, {Id::RequestDiscount, "requestDiscount"}, {Id::CreateOrder, "createOrder"},
        {Id::RecordAccess, "recordAccess"}, {Id::Delete, "delete"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferDetailActionIdNames::debugText(c.id), QStringLiteral("OfferDetailActionId.") + QString::fromLatin1(c.name));
}
