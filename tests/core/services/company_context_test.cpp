/*
 * Exercises the shared CompanyContext, which holds the current tenant, and FirestoreScope, which
 * depends on it. Resolving a company writes two keys to the preference store, loading from the
 * cache reads them back into a new context, and clearing removes them. Context, store and Firebase
 * state are process-wide, so the fixture replaces or resets them before each test, and the tests
 * inspect the stored keys directly. Firebase stays uninitialized throughout, which is what the
 * scope test depends on.
 */
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firestore_scope.h"
#include "core/services/company_context.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

class CompanyContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The in-memory store starts empty, so tenant keys written by one test cannot be loaded by
        // the next.
        PreferenceStore::replaceInstance(std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>()));
        CompanyContext::resetInstanceForTests();
        FirebaseBootstrap::resetForTests();
    }
    void TearDown() override
    {
        CompanyContext::resetInstanceForTests();
        PreferenceStore::replaceInstance(nullptr);
    }

    static PreferenceStore &store() { return PreferenceStore::instance(); }

    // Returns the StateError's message, or an empty string when the call returns normally. Other
    // exception types pass through and fail the test.
    static QString stateErrorOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const StateError &error) {
            return error.message();
        }
        return QString();
    }
};

} // namespace

TEST_F(CompanyContextTest, ResolvesTrimmedAndRemembers)
{
    CompanyContext &context = CompanyContext::instance();
    QSignalSpy changed(&context, &CompanyContext::changed);
    // The company is trimmed to "acme". The product is blank after trimming, so it falls back to
    // "modular_tank", and the fallback is stored as well.
    run(context.resolve(QStringLiteral("  acme  "), QStringLiteral("  ")));
    EXPECT_EQ(context.companyId(), "acme");
    EXPECT_EQ(context.productId(), "modular_tank");
    EXPECT_EQ(store().getString("tenant_company_id"), "acme");
    EXPECT_EQ(store().getString("tenant_product_id"), "modular_tank");
    // One resolve sets two values and two keys but signals once.
    EXPECT_EQ(changed.count(), 1);

    // A blank company is refused and the tenant stays.
    try {
        // The product "p2" is valid by itself, so the unchanged product key further down shows
        // that nothing is stored before the company has been checked.
        run(context.resolve(QStringLiteral("   "), QStringLiteral("p2")));
        ADD_FAILURE() << "a blank company was resolved";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), "companyId");
        EXPECT_EQ(error.message(), "must not be empty");
        EXPECT_EQ(error.invalidValue(), "   ");
    }
    EXPECT_EQ(context.companyId(), "acme");
    EXPECT_EQ(store().getString("tenant_product_id"), "modular_tank");

    run(context.clear());
    EXPECT_FALSE(context.isResolved());
    // Without a tenant the product still has its default, whereas asking for the company throws.
    EXPECT_EQ(context.productId(), "modular_tank");
    EXPECT_FALSE(store().containsKey("tenant_company_id"));
    EXPECT_FALSE(store().containsKey("tenant_product_id"));
    EXPECT_EQ(stateErrorOf([&] { context.companyId(); }),
              "CompanyContext is not resolved. Authenticate before accessing tenant-scoped Firestore data.");
}

TEST_F(CompanyContextTest, LoadsWhatTheLastSignInLeft)
{
    const struct {
        const char *name;
        // nullopt leaves the key out of the store, a different case from a stored but empty
        // company.
        std::optional<PreferenceValue> company;
        std::optional<PreferenceValue> product;
        bool resolved;
        const char *productId;
    } cases[] = {
        {"company and product", PreferenceValue(QStringLiteral("c1")), PreferenceValue(QStringLiteral("p2")), true, "p2"},
        {"company without product", PreferenceValue(QStringLiteral("c1")), std::nullopt, true, "modular_tank"},
        {"empty company", PreferenceValue(QString()), PreferenceValue(QStringLiteral("p2")), false, "modular_tank"},
        {"no company", std::nullopt, PreferenceValue(QStringLiteral("p2")), false, "modular_tank"},
        {"company of another kind", PreferenceValue(qint64(7)), std::nullopt, false, "modular_tank"},
    };
    for (const auto &c : cases) {
        CompanyContext::resetInstanceForTests();
        // Both keys go first, or the second row would still find the "p2" stored by the first.
        store().remove("tenant_company_id");
        store().remove("tenant_product_id");
        if (c.company)
            store().set("tenant_company_id", *c.company);
        if (c.product)
            store().set("tenant_product_id", *c.product);
        CompanyContext &context = CompanyContext::instance();
        run(context.loadFromCache());
        EXPECT_EQ(context.isResolved(), c.resolved) << c.name;
        // A stored product counts only together with a usable company: "p2" without one yields
        // "modular_tank".
        EXPECT_EQ(context.productId(), c.productId) << c.name;
        if (c.resolved) {
            EXPECT_EQ(context.companyId(), "c1") << c.name;
        }
    }
}

// Path building needs the cloud first, and a company second; tryActive gives nothing without a
// company.
TEST_F(CompanyContextTest, ScopeNeedsTheCloudAndACompany)
{
    CompanyContext &context = CompanyContext::instance();
    // Firebase is missing here too, yet tryActive returns empty instead of throwing, while active
    // reports the missing Firebase in the same state.
    EXPECT_FALSE(FirestoreScope::tryActive());
    EXPECT_EQ(stateErrorOf([] { FirestoreScope::active(); }), "Firebase is not initialized. Call FirebaseBootstrap.initialize() first.");
    run(context.resolve(QStringLiteral("c1"), QString()));
    // With a company resolved, tryActive throws as well, so its empty result stands for a missing
    // company and does not hide missing Firebase.
    EXPECT_EQ(stateErrorOf([] { FirestoreScope::tryActive(); }),
              "Firebase is not initialized. Call FirebaseBootstrap.initialize() first.");
}
