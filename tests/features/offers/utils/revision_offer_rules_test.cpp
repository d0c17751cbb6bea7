/*
 * Checks the rules for a revision offer made for an order: its number, the fields it takes over,
 * whether it may overwrite a stored record, and how its operational cost is billed. The number is
 * built on the root number of the chain, which is looked up in an offer repository, and the
 * factory then uses the finished number as id and offer number. The guard and the pricing
 * functions work on plain offers. Without a given rate, pricing reads the process-wide
 * AppSettings, which is also where the parent offer's currency is applied, so the tests that
 * change those settings have a fixture of their own.
 */
#include "features/offers/utils/offer_revision_factory.h"
#include "features/offers/utils/revision_offer_conflict_exception.h"
#include "features/offers/utils/revision_offer_number.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/offers/utils/revision_offer_write_guard.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/offers/utils/offer_rules_test_support.h"
#include "features/offers/utils/revision_offer_configurator_setup.h"
#include "support/coroutines.h"
#include "support/offer_repository_fakes.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Sets only what the chain lookup reads, so a case can combine a missing, empty, own or foreign
// root id with a number.
Offer revisionOfChain(const QString &id, const std::optional<QString> &rootId, const QString &number)
{
    return ruleOffer([&](Offer::Fields &f) {
        f.id = id;
        f.offerNumber = number;
        f.isRevision = true;
        f.rootOfferId = rootId;
    });
}

// A repository whose reads fail, as a cloud read that the connectivity check stops.
class FailingReadOfferRepository : public InMemoryOfferRepository {
public:
    QCoro::Task<std::optional<Offer>> getOfferById(QString) override
    {
        // Thrown inside the coroutine, so the error reaches the caller when the task is awaited,
        // as that of a real asynchronous read would.
        throw std::runtime_error("read failed");
        // Never reached, but it makes this function a coroutine; without it the throw would happen
        // at the call itself, before there is a task.
        co_return std::nullopt;
    }
};

} // namespace

TEST(RevisionOfferRulesTest, revisionNumbersAreTheRootNumberWithUnitAndRevisionSuffixes)
{
    // The unit appears only when the number is unit-scoped: unit 3 is ignored in A1B2-R2 and used
    // in A1B2-3-R2. A revision below 1 counts as 1, so 0 and -3 both end in -R1.
    const struct {
        bool unitScoped;
        std::int64_t revision;
        const char *root;
        std::int64_t unit;
        const char *number;
    } cases[] = {
        {false, 2, "A1B2", 3, "A1B2-R2"},
        {true, 2, "A1B2", 3, "A1B2-3-R2"},
        {false, 0, "A1B2", 1, "A1B2-R1"},
        {false, -3, "A1B2", 1, "A1B2-R1"},
        {true, 12, "18F2A3C4B10", 10, "18F2A3C4B10-10-R12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RevisionOfferNumber::build(c.unitScoped, c.revision, QString::fromLatin1(c.root), c.unit), QString::fromLatin1(c.number));

    // Only suffixes at the very end are removed, repeatedly, and each needs an upper-case R and at
    // least one ASCII digit. A1B2-R1-R2 loses both, while A1B2-R1-3 stays whole because a unit
    // follows the revision. A unit suffix is kept, and a number that is nothing but a suffix
    // becomes empty.
    const struct {
        const char *number;
        const char *stripped;
    } strips[] = {
        {"A1B2-R1-R2", "A1B2"}, {"A1B2-r1", "A1B2-r1"}, {"A1B2-R", "A1B2-R"}, {"18F2A3C4B10-3-R2", "18F2A3C4B10-3"},
        {"A1B2-R2x", "A1B2-R2x"}, {"A1B2-R1-3", "A1B2-R1-3"}, {"-R1", ""}, {"A1B2", "A1B2"},
        {"A1B2-R٣", "A1B2-R٣"},
    };
    // Read as UTF-8 because one case holds a digit outside Latin-1, which the other conversion
    // would turn into different characters.
    for (const auto &c : strips)
        EXPECT_EQ(RevisionOfferNumber::stripRevisionSuffixes(QString::fromUtf8(c.number)), QString::fromUtf8(c.stripped)) << c.number;
}

TEST(RevisionOfferRulesTest, theRootNumberComesFromTheChainsFirstOfferOrTheOwnNumberStripped)
{
    InMemoryOfferRepository repository;
    repository.offers.push_back(ruleOffer([](Offer::Fields &f) {
        f.id = QStringLiteral("root-1");
        f.offerNumber = QStringLiteral("1AAA");
    }));
    // This root exists but has no number, which must lead to the same fallback as a deleted root.
    repository.offers.push_back(ruleOffer([](Offer::Fields &f) {
        f.id = QStringLiteral("root-blank");
        f.offerNumber.clear();
    }));
    // An ordinary offer, and a revision whose root id is missing, empty or its own id, keep their
    // number as it stands, even with a revision suffix. The "self" rows are not in the repository,
    // so a lookup would have led to the stripped 3CCC. Otherwise the stored root's number wins,
    // and if the root is gone or has no number the own one is stripped: 4DDD-2-R1-R2 gives 4DDD-2,
    // with the unit left in.
    const struct {
        const char *name;
        Offer offer;
        const char *root;
    } cases[] = {
        {"an ordinary offer", ruleOffer([](Offer::Fields &f) { f.offerNumber = QStringLiteral("2BBB-R4"); }), "2BBB-R4"},
        {"the chain's first", revisionOfChain("self", QStringLiteral("self"), "3CCC-R1"), "3CCC-R1"},
        {"no root id", revisionOfChain("self", std::nullopt, "3CCC-R1"), "3CCC-R1"},
        {"an empty root id", revisionOfChain("self", QStringLiteral(""), "3CCC-R1"), "3CCC-R1"},
        {"a stored root", revisionOfChain("x-R2", QStringLiteral("root-1"), "9999-2-R2"), "1AAA"},
        {"a deleted root", revisionOfChain("x-R2", QStringLiteral("gone"), "4DDD-2-R1-R2"), "4DDD-2"},
        {"a root without a number", revisionOfChain("x-R2", QStringLiteral("root-blank"), "5EEE-R3"), "5EEE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(RevisionOfferNumber::resolveRootOfferNumber(c.offer, repository)), QString::fromLatin1(c.root)) << c.name;

    // A failed read is not the same as a deleted root. The error must come through, because
    // falling back to the stripped number "1" could start a number that does not belong to the
    // chain.
    FailingReadOfferRepository failing;
    EXPECT_THROW(run(RevisionOfferNumber::resolveRootOfferNumber(revisionOfChain("x", QStringLiteral("root-1"), "1-R1"), failing)),
                 std::runtime_error);
}

TEST(RevisionOfferRulesTest, theRevisionOfferTakesThePricedOfferUnderItsNumberLinkedToOrderAndChain)
{
    // Filled with values that have to survive, such as city and prices, and with values that must
    // be replaced or cleared, such as the grants, the edit trace and its own root id. A field left
    // at its default would not show whether the factory touched it.
    const Offer priced = ruleOffer([](Offer::Fields &f) {
        f.id = QStringLiteral("priced");
        f.offerNumber = QStringLiteral("PRICED");
        f.city = QStringLiteral("Ankara");
        f.priceExclVat = 1000;
        f.priceInclVat = 1200;
        f.aHalf = 1;
        f.quantity = 3;
        f.discountPercent = 5;
        f.revisionOperationalCostInclVat = 500;
        f.revisionOperationalCostBearer = QStringLiteral("customer");
        f.visibleToUserIds = {QStringLiteral("priced-grant")};
        f.lastEditedAt = QDateTime(QDate(2024, 1, 1), QTime(1, 0), Qt::LocalTime);
        f.lastEditedByUserId = QStringLiteral("editor");
        f.lastEditReason = QStringLiteral("why");
        f.archiveEmailSentAt = QDateTime(QDate(2024, 1, 2), QTime(1, 0), Qt::LocalTime);
        f.rootOfferId = QStringLiteral("priced-root");
    });
    // Has no root id set here, so it is the start of the chain and its own id becomes the root of
    // the revision.
    const Offer firstParent = ruleOffer([](Offer::Fields &f) { f.id = QStringLiteral("parent"); });
    const Offer chainedParent = revisionOfChain("parent-R1", QStringLiteral("chain-root"), "P-R1");

    const Offer revision = OfferRevisionFactory::decorateRevisionOffer(priced, QStringLiteral("order-7"), firstParent, 2,
                                                                      QStringLiteral("ROOT-3-R2"), {QStringLiteral("a"), QStringLiteral("b")});
    // Starts from all fields of the priced offer and changes only the expected ones, so the
    // comparison also fails when the factory alters a field not named here.
    Offer::Fields expected = priced.fields();
    expected.id = QStringLiteral("ROOT-3-R2");
    expected.offerNumber = QStringLiteral("ROOT-3-R2");
    expected.isRevision = true;
    expected.revisionNumber = 2;
    expected.rootOfferId = QStringLiteral("parent");
    expected.parentOfferId = QStringLiteral("parent");
    expected.linkedOrderId = QStringLiteral("order-7");
    // The operational cost, the edit trace and the time of the archive mail belong to the priced
    // offer and must not be carried into the new record.
    expected.revisionOperationalCostInclVat = 0;
    expected.revisionOperationalCostBearer = std::nullopt;
    expected.visibleToUserIds = {QStringLiteral("a"), QStringLiteral("b")};
    expected.lastEditedAt = std::nullopt;
    expected.lastEditedByUserId = std::nullopt;
    expected.lastEditReason = std::nullopt;
    expected.archiveEmailSentAt = std::nullopt;
    EXPECT_EQ(revision.fields(), expected);

    // With a parent that is itself a revision, the root id is taken over from it while the parent
    // id names the direct predecessor. Using the parent's id for both would split the chain.
    const Offer chained = OfferRevisionFactory::decorateRevisionOffer(priced, QStringLiteral("order-7"), chainedParent, 3,
                                                                     QStringLiteral("ROOT-R3"), {});
    EXPECT_EQ(chained.rootOfferId(), QStringLiteral("chain-root"));
    EXPECT_EQ(chained.parentOfferId(), QStringLiteral("parent-R1"));
}

TEST(RevisionOfferRulesTest, aStoredRecordBlocksTheWriteUnlessItIsARevisionOfThisOrderOrItsGroup)
{
    const auto stored = [](bool isRevision, const std::optional<QString> &linkedOrder) {
        return ruleOffer([&](Offer::Fields &f) {
            f.isRevision = isRevision;
            f.linkedOrderId = linkedOrder;
        });
    };
    const QStringList group{QStringLiteral("order-1"), QStringLiteral("order-2")};
    // An ordinary offer blocks the write even when it is linked to this order. A revision blocks
    // it only when it names an order outside the group; one with no order or an empty one may be
    // overwritten.
    const struct {
        const char *name;
        std::optional<Offer> stored;
        bool passes;
    } cases[] = {
        {"nothing stored", std::nullopt, true},
        {"an ordinary offer", stored(false, QStringLiteral("order-1")), false},
        {"an ordinary offer without order", stored(false, std::nullopt), false},
        {"a revision of no order", stored(true, std::nullopt), true},
        {"a revision with an empty order", stored(true, QStringLiteral("")), true},
        {"a revision of this order", stored(true, QStringLiteral("order-1")), true},
        {"a revision of the group", stored(true, QStringLiteral("order-2")), true},
        {"a revision of another order", stored(true, QStringLiteral("order-9")), false},
    };
    for (const auto &c : cases) {
        // Only the conflict exception counts as a refusal; another exception type leaves the loop
        // and fails the test.
        bool passed = true;
        try {
            RevisionOfferWriteGuard::assertCompatible(c.stored, group, QStringLiteral("order-1"));
        } catch (const RevisionOfferConflictException &) {
            passed = false;
        }
        EXPECT_EQ(passed, c.passes) << c.name;
    }
    // With an empty group the order's own id is enough, so a caller need not put the order into
    // its group.
    EXPECT_NO_THROW(RevisionOfferWriteGuard::assertCompatible(stored(true, QStringLiteral("order-1")), {}, QStringLiteral("order-1")));
}

TEST(RevisionOfferRulesTest, aCustomerBorneOperationalCostIsBilledOnTheRevisionOffer)
{
    const auto offer = [](bool isRevision, bool vatFree, double cost, const std::optional<QString> &bearer) {
        return ruleOffer([&](Offer::Fields &f) {
            f.isRevision = isRevision;
            f.isVatFree = vatFree;
            f.priceExclVat = 10000;
            f.priceInclVat = 12000;
            f.revisionOperationalCostInclVat = cost;
            f.revisionOperationalCostBearer = bearer;
        });
    };
    const QString customer = QStringLiteral("customer");
    // The cost includes VAT, so the net price adds 1200 / 1.2 = 1000 at rate 20 and gives 11000.
    // At rate 0, or on a VAT-free offer even without a given rate, the full 1200 is added. The
    // last column does not depend on who bears the cost: it is 1000 for the manufacturer too,
    // though nothing is billed. A negative cost counts as 0 and does not lower the price.
    const struct {
        const char *name;
        Offer offer;
        std::optional<double> rate;
        bool included;
        double inclVat;
        double exclVat;
        double costExclVat;
    } cases[] = {
        {"VAT-free, customer, 1200", offer(true, true, 1200, customer), std::nullopt, true, 13200, 11200, 1200},
        {"rate 20, customer, 1200", offer(true, false, 1200, customer), 20.0, true, 13200, 11000, 1000},
        {"rate 0, customer, 1200", offer(true, false, 1200, customer), 0.0, true, 13200, 11200, 1200},
        {"manufacturer bears it", offer(true, false, 1200, QStringLiteral("manufacturer")), 20.0, false, 12000, 10000, 1000},
        {"no bearer", offer(true, false, 1200, std::nullopt), 20.0, false, 12000, 10000, 1000},
        {"not a revision offer", offer(false, false, 1200, customer), 20.0, false, 12000, 10000, 1000},
        {"no cost", offer(true, false, 0, customer), 20.0, false, 12000, 10000, 0},
        {"a negative cost", offer(true, false, -50, customer), 20.0, false, 12000, 10000, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RevisionOfferPricing::includesOperationalCostOnOffer(c.offer), c.included) << c.name;
        EXPECT_DOUBLE_EQ(RevisionOfferPricing::billablePriceInclVat(c.offer), c.inclVat) << c.name;
        // The net amounts come from a division, so they are compared with a tolerance.
        EXPECT_NEAR(RevisionOfferPricing::billablePriceExclVat(c.offer, c.rate), c.exclVat, 1e-9) << c.name;
        EXPECT_NEAR(RevisionOfferPricing::operationalCostExclVat(c.offer, c.rate), c.costExclVat, 1e-9) << c.name;
    }
}

class RevisionOfferSettingsTest : public ProcessWideSettingsTest {};

TEST_F(RevisionOfferSettingsTest, withoutAGivenRateTheSettingsVatRateApplies)
{
    const Offer revision = ruleOffer([](Offer::Fields &f) {
        f.isRevision = true;
        f.priceExclVat = 10000;
        f.revisionOperationalCostInclVat = 1200;
        f.revisionOperationalCostBearer = QStringLiteral("customer");
    });
    // No rate is passed, so 1200 / 1.2 = 1000 is added to 10000.
    EXPECT_NEAR(RevisionOfferPricing::billablePriceExclVat(revision), 11000, 1e-9) << "the default rate of 20";
    AppSettings &settings = AppSettings::instance();
    // The 10 becomes the VAT rate. The next check uses the same offer and expects 1200 / 1.1,
    // about 1090.91, so the rate is read at each call and not kept from the first one.
    run(settings.saveDimensionAndRateParameters({1080, 1080, 540, 540, 10, 46, 53}));
    EXPECT_NEAR(RevisionOfferPricing::operationalCostExclVat(revision), 1200 / 1.1, 1e-9);
}

TEST_F(RevisionOfferSettingsTest, pricingARevisionShowsTheParentOffersCurrencyAndKeepsItAsTheDevicesChoice)
{
    const auto parentIn = [](const char *currency) {
        return ruleOffer([&](Offer::Fields &f) { f.currency = QString::fromLatin1(currency); });
    };
    run(RevisionOfferConfiguratorSetup::applyFromParentOffer(parentIn("EUR")));
    EXPECT_EQ(AppSettings::instance().displayCurrency(), QStringLiteral("EUR"));
    // The choice has to reach the stored preferences as well, not just the settings object in
    // memory.
    EXPECT_EQ(m_installation.preferences->getString(QStringLiteral("param_display_currency")), QStringLiteral("EUR"));

    // Relies on the EUR set by the step before: an unsupported currency leaves the last valid
    // choice in place instead of resetting it.
    run(RevisionOfferConfiguratorSetup::applyFromParentOffer(parentIn("GBP")));
    EXPECT_EQ(AppSettings::instance().displayCurrency(), QStringLiteral("EUR")) << "an unknown currency changes nothing";
    run(RevisionOfferConfiguratorSetup::applyFromParentOffer(parentIn("TL")));
    EXPECT_EQ(AppSettings::instance().displayCurrency(), QStringLiteral("TL"));
}
