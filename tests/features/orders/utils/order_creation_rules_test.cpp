/*
 * Pins the rules for turning an offer into orders: which units are still free, which contact
 * details must be asked for, how they are checked and merged, and what the creation screen shows.
 * Offers come from creationOfferWith and existing orders from unitOrder; both use the id T-1, so
 * the orders belong to the offer. The tests walk tables of cases and print the case name when a
 * check fails. Expected labels are looked up by key, so they follow the current language.
 */
#include "core/utils/label_translation.h"
#include "features/offers/utils/order_offer_unit_availability.h"
#include "features/orders/handlers/create_order_submit_handler.h"
#include "features/orders/utils/order_create_contact_policy.h"
#include "features/orders/utils/order_create_display.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace quorvalin {
namespace {

// Starts from the shared sample offer and sets the quantity first. The change runs last, so it can
// override any field, the quantity included.
Offer creationOfferWith(std::int64_t quantity, const std::function<void(Offer::Fields &)> &change = {})
{
    Offer::Fields fields = test::sampleOffer(QStringLiteral("T-1")).fields();
    fields.quantity = quantity;
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call.
    if (change)
        change(fields);
    return Offer(std::move(fields));
}

// The default status, pending approval, already occupies a unit, so the tables name a status only
// for approved or cancelled orders.
Order unitOrder(const QString &id, int unit, OrderStatus status = OrderStatus::pendingApproval)
{
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = QStringLiteral("T-1");
    fields.sourceOfferUnitIndex = unit;
    fields.status = status;
    return Order(std::move(fields));
}

QString creationText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

TEST(OrderOfferUnitAvailabilityTest, FreeUnitsFollowTheQuantityAndTheLiveOrders)
{
    struct Case {
        const char *name;
        std::int64_t quantity;
        std::vector<Order> orders;
        std::vector<int> free;
    };
    // Units are numbered from 1, and a quantity below 1 counts as one unit. Pending and approved
    // orders take their unit, while a cancelled one leaves it free: with quantity 3, a live order
    // on 2 and a cancelled one on 1, units 1 and 3 remain. When a cancelled and a live order share
    // a unit, the live one decides.
    const Case cases[] = {
        {"three units, no orders", 3, {}, {1, 2, 3}},
        {"a live order on 2 and a cancelled one on 1", 3,
         {unitOrder("a", 2), unitOrder("b", 1, OrderStatus::cancelled)}, {1, 3}},
        {"all three taken, approved ones too", 3,
         {unitOrder("a", 1, OrderStatus::approved), unitOrder("b", 2), unitOrder("c", 3)}, {}},
        {"quantity 0 is one unit", 0, {}, {1}},
        {"a negative quantity is one unit, taken", -2, {unitOrder("a", 1)}, {}},
        {"an occupied index beyond the count is ignored", 2, {unitOrder("a", 5)}, {1, 2}},
        {"a cancelled and a live order on one unit", 2,
         {unitOrder("a", 1, OrderStatus::cancelled), unitOrder("b", 1)}, {2}},
    };
    for (const Case &c : cases) {
        const Offer offer = creationOfferWith(c.quantity);
        EXPECT_EQ(OrderOfferUnitAvailability::availableUnitIndices(offer, c.orders), c.free) << c.name;
        // An offer can be ordered from exactly when its list of free units is not empty, so the
        // two answers must not drift apart.
        EXPECT_EQ(OrderOfferUnitAvailability::canCreateFromOffer(offer, c.orders), !c.free.empty()) << c.name;
    }
    // This call gets no offer and so has no upper bound: index 4 is reported as it stands. The
    // cancelled order on 2 drops out, and the std::set puts 1 before 4 whatever the order of the
    // input.
    EXPECT_EQ(OrderOfferUnitAvailability::occupiedUnitIndices(
                  {unitOrder("a", 4), unitOrder("b", 2, OrderStatus::cancelled), unitOrder("c", 1, OrderStatus::approved)}),
              (std::set<int>{1, 4}));
}

TEST(OrderOfferUnitAvailabilityTest, MergeByIdKeepsFirstPlacesAndTakesTheSecondVersion)
{
    // The unit index tells the versions of one id apart.
    struct Case {
        const char *name;
        std::vector<Order> first;
        std::vector<Order> second;
        std::vector<std::pair<QString, int>> merged;
    };
    // An id keeps the place where it first appears but takes its latest version. Merging a1, b1
    // with b2, c2 gives a1, b2, c2. The same holds inside one list, where a1 followed by a3 leaves
    // only a3.
    const Case cases[] = {
        {"both empty", {}, {}, {}},
        {"only the second", {}, {unitOrder("a", 1)}, {{"a", 1}}},
        {"an id in both keeps its first place", {unitOrder("a", 1), unitOrder("b", 1)}, {unitOrder("b", 2), unitOrder("c", 2)},
         {{"a", 1}, {"b", 2}, {"c", 2}}},
        {"a repeated id in one list appears once", {unitOrder("a", 1), unitOrder("a", 3)}, {},
         {{"a", 3}}},
    };
    for (const Case &c : cases) {
        // Pairs of id and unit index show both the place and the version that survived, which ids
        // alone would not.
        std::vector<std::pair<QString, int>> merged;
        for (const Order &order : OrderOfferUnitAvailability::mergeById(c.first, c.second))
            merged.emplace_back(order.id(), order.sourceOfferUnitIndex());
        EXPECT_EQ(merged, c.merged) << c.name;
    }
}

TEST(OrderCreateContactPolicyTest, CaptureIsNeededForABlankNameOrPhone)
{
    struct Case {
        const char *name;
        QString contactName;
        QString contactPhone;
        bool needsName;
        bool needsPhone;
    };
    // Blank means empty or whitespace only, so two spaces as a name and a space with a tab as a
    // phone both count as missing.
    const Case cases[] = {
        {"both present", "Ada", "+905321112233", false, false},
        {"name blank", "  ", "+905321112233", true, false},
        {"phone blank", "Ada", " \t", false, true},
        {"both empty", "", "", true, true},
    };
    for (const Case &c : cases) {
        const Offer offer = creationOfferWith(1, [&](Offer::Fields &f) {
            f.contactName = c.contactName;
            f.contactPhone = c.contactPhone;
        });
        EXPECT_EQ(OrderCreateContactPolicy::needsContactName(offer), c.needsName) << c.name;
        EXPECT_EQ(OrderCreateContactPolicy::needsContactPhone(offer), c.needsPhone) << c.name;
        // Capture is needed as soon as either detail is missing; the two checks above tell the
        // form which one to ask for.
        EXPECT_EQ(OrderCreateContactPolicy::needsContactCapture(offer), c.needsName || c.needsPhone) << c.name;
    }
}

TEST(OrderCreateContactPolicyTest, MergeFillsOnlyWhatTheOfferLacks)
{
    struct Case {
        const char *name;
        QString offerName;
        QString offerPhone;
        QString enteredName;
        QString enteredPhone;
        QString mergedName;
        QString mergedPhone;
    };
    // An entered name is tidied: the outer spaces go, inner runs shrink to one space and the words
    // are capitalised, so "  can   demir " becomes "Can Demir". A value the offer already has wins
    // over the entered one and is only trimmed, which is why the entered "999" is dropped in the
    // last row.
    const Case cases[] = {
        {"both missing", "", "", "  can   demir ", " +905321112233 ", "Can Demir", "+905321112233"},
        {"the name present stays, trimmed", " Ali Veli ", "", "someone else", "+905321112233", "Ali Veli", "+905321112233"},
        {"the phone present stays, trimmed", "", " +4915112345678 ", "can", "999", "Can", "+4915112345678"},
    };
    for (const Case &c : cases) {
        const Offer offer = creationOfferWith(2, [&](Offer::Fields &f) {
            f.contactName = c.offerName;
            f.contactPhone = c.offerPhone;
        });
        const Offer merged = OrderCreateContactPolicy::mergeContactDetails(c.enteredName, c.enteredPhone, offer);
        EXPECT_EQ(merged.contactName(), c.mergedName) << c.name;
        EXPECT_EQ(merged.contactPhone(), c.mergedPhone) << c.name;
        // Puts the offer's own contact values back into the merged copy. The two field sets must
        // then be equal, which shows that the merge touched nothing but name and phone, quantity 2
        // included.
        Offer::Fields rest = merged.fields();
        rest.contactName = offer.contactName();
        rest.contactPhone = offer.contactPhone();
        EXPECT_TRUE(rest == offer.fields()) << c.name << ": nothing else changes";
    }
}

TEST(CreateOrderSubmitHandlerTest, ContactInputIsCheckedOnlyWhereTheOfferLacksIt)
{
    struct Case {
        const char *name;
        QString offerName;
        QString offerPhone;
        QString enteredName;
        QString enteredPhone;
        bool valid;
    };
    // Only a detail the offer lacks is checked, so empty input passes when the offer has both.
    // With country TR the national form "532 123 45 67" is accepted and "12" is refused. When both
    // are missing, a blank name fails the whole input even though the phone is valid.
    const Case cases[] = {
        {"nothing missing, nothing entered", "Ada", "+905321112233", "", "", true},
        {"phone missing and empty", "Ada", "", "", "", false},
        {"phone missing, a valid number; the name is not asked", "Ada", "", "", "532 123 45 67", true},
        {"phone missing, not a number of the country", "Ada", "", "", "12", false},
        {"both missing, blank name", "", "", "  ", "532 123 45 67", false},
        {"both missing, both given", "", "", "Can", "532 123 45 67", true},
        {"name missing only, phone text ignored", "", "+905321112233", "Can", "", true},
    };
    for (const Case &c : cases) {
        const Offer offer = creationOfferWith(1, [&](Offer::Fields &f) {
            f.contactName = c.offerName;
            f.contactPhone = c.offerPhone;
        });
        const CreateOrderContactValidationResult result =
            CreateOrderSubmitHandler::validateContactInput(c.enteredName, c.enteredPhone, offer, QStringLiteral("TR"));
        EXPECT_EQ(result, c.valid ? CreateOrderContactValidationResult::valid() : CreateOrderContactValidationResult::invalid())
            << c.name;
    }
}

TEST(OrderCreateDisplayTest, UnitsHintTellsHowManyOrdersAreMade)
{
    // Builds the expected hint from the translated template, so the test does not depend on the
    // wording of one language.
    const auto allUnits = [](int count) {
        return creationText("order_create_units_hint").replace(QStringLiteral("{count}"), QString::number(count));
    };
    const auto remaining = [](int free, int total) {
        return creationText("order_create_remaining_units_hint")
            .replace(QStringLiteral("{remaining}"), QString::number(free))
            .replace(QStringLiteral("{total}"), QString::number(total));
    };
    struct Case {
        const char *name;
        std::int64_t quantity;
        std::vector<Order> orders;
        std::optional<QString> hint;
    };
    // No hint is given when the offer has a single unit, and quantity 0 counts as one. If all
    // units are free the hint names their count. Otherwise it names free and total: in a 3-unit
    // offer with a live order on 2 and a cancelled one on 1, that is 2 of 3. With nothing left it
    // still appears, as 0 of 3.
    const Case cases[] = {
        {"one unit", 1, {}, std::nullopt},
        {"quantity 0 counts as one", 0, {}, std::nullopt},
        {"three free", 3, {}, allUnits(3)},
        {"a cancelled order frees its unit", 3, {unitOrder("a", 2, OrderStatus::cancelled)}, allUnits(3)},
        {"2 of 3 left", 3, {unitOrder("a", 2), unitOrder("b", 1, OrderStatus::cancelled)}, remaining(2, 3)},
        {"none left", 3, {unitOrder("a", 1), unitOrder("b", 2), unitOrder("c", 3)}, remaining(0, 3)},
        {"twelve free, plain digits", 12, {}, allUnits(12)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderCreateDisplay::unitsHint(c.orders, creationOfferWith(c.quantity)), c.hint) << c.name;
    // Guards the expectation itself. If the translated text had no {count} placeholder, nothing
    // would be replaced and the rows above could match without any number being shown.
    EXPECT_TRUE(allUnits(3).contains(QLatin1Char('3')));
}

TEST(OrderCreateDisplayTest, TankRowsShowTheOfferAsStored)
{
    struct Case {
        const char *name;
        Offer offer;
        QString numberLanguage;
        QString moduleLayout;
        QString quantity;
        bool hasSize;
    };
    // Stands for a record with no module configuration and no full module counts, from which
    // neither a size nor a layout can be shown.
    const Offer legacy = creationOfferWith(2, [](Offer::Fields &f) {
        f.hasModuleConfiguration = false;
        f.aFull = 0;
        f.bFull = 0;
        f.hFull = 0;
    });
    // The quantity is shown as stored, so 0 stays "0" although the availability rules treat it as
    // one unit. The number language is given per case: 1234 in German becomes "1.234".
    const Case cases[] = {
        {"module offer", creationOfferWith(3), "en", "4 × 3 × 2", "3", true},
        {"quantity 0 shows 0", creationOfferWith(0), "en", "4 × 3 × 2", "0", true},
        {"grouped quantity in German", creationOfferWith(1234), "de", "4 × 3 × 2", "1.234", true},
        {"legacy record without sizes", legacy, "en", creationText("offer_order_legacy_configuration"), "2", false},
    };
    for (const Case &c : cases) {
        const std::vector<OfferDetailInfoRow> rows = OrderCreateDisplay::fromOffer(c.offer, c.numberLanguage).tankRows;
        // Has to be an ASSERT, because the lines below index rows 0 to 3 and would read past the
        // end of a shorter list.
        ASSERT_EQ(rows.size(), 4u) << c.name;
        EXPECT_EQ(rows[0].label(), creationText("offer_detail_dimensions")) << c.name;
        // A dash stands for a missing size. Only its presence or absence is checked here, not the
        // text of the dimensions.
        EXPECT_EQ(rows[0].value() != QStringLiteral("-"), c.hasSize) << c.name;
        EXPECT_EQ(rows[1].label(), creationText("offer_detail_material")) << c.name;
        EXPECT_EQ(rows[1].value(), creationText("material_galvanized")) << c.name;
        EXPECT_EQ(rows[2].label(), creationText("offer_detail_module_config")) << c.name;
        EXPECT_EQ(rows[2].value(), c.moduleLayout) << c.name;
        EXPECT_EQ(rows[3].label(), creationText("order_detail_quantity")) << c.name;
        EXPECT_EQ(rows[3].value(), c.quantity) << c.name;
    }
}

TEST(OrderCreateDisplayTest, CustomerRowsListTheContactOnlyWhenPresent)
{
    struct Case {
        const char *name;
        QString contactName;
        QString contactPhone;
        std::vector<std::pair<const char *, QString>> rows;
    };
    // Title and city are listed in each case, whereas a blank contact detail loses its row instead
    // of showing an empty one, giving 4, 3 or 2 rows. The phone is grouped for display, from
    // +905321112233 to "+90 532 111 22 33".
    const Case cases[] = {
        {"both present", "Ada Kaya", "+905321112233",
         {{"create_offer_customer_title", "Işık Su Deposu Ltd."},
          {"create_offer_city", "İzmir"},
          {"create_offer_contact_name", "Ada Kaya"},
          {"create_offer_contact_phone", "+90 532 111 22 33"}}},
        {"blank name", "  ", "+905321112233",
         {{"create_offer_customer_title", "Işık Su Deposu Ltd."},
          {"create_offer_city", "İzmir"},
          {"create_offer_contact_phone", "+90 532 111 22 33"}}},
        {"neither", "", " ", {{"create_offer_customer_title", "Işık Su Deposu Ltd."}, {"create_offer_city", "İzmir"}}},
    };
    for (const Case &c : cases) {
        const Offer offer = creationOfferWith(1, [&](Offer::Fields &f) {
            f.contactName = c.contactName;
            f.contactPhone = c.contactPhone;
        });
        const std::vector<OfferDetailInfoRow> rows = OrderCreateDisplay::customerPreviewRows(offer);
        // Stops the test when the counts differ, since the loop uses one index for both lists.
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].label(), creationText(c.rows[i].first)) << c.name << " row " << i;
            EXPECT_EQ(rows[i].value(), c.rows[i].second) << c.name << " row " << i;
        }
    }
}

} // namespace
} // namespace quorvalin
