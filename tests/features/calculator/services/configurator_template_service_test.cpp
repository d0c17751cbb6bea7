/*
 * Exercises creating, watching and removing configurator templates against a test database. The
 * tests write and read through the administrator's handle as well as through the service, so
 * stored documents are checked independently of the service's own decoding. The service gets its
 * company path from two resolvers, and the tests vary these to imitate a signed-out scope and a
 * local-only start. Creation is limited to 50 templates, with one per tank layout.
 */
#include "features/calculator/models/configurator_template_exception.h"
#include "features/calculator/services/configurator_template_service.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/attempt.h"
#include "platform/errors/coded_exception.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <QCoroTask>

#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kTemplatesPath = QStringLiteral("companies/c1/modular_tank/root/configurator_templates");

ConfiguratorTemplate serviceTemplate(int aFull, const QString &description = {})
{
    ConfiguratorTemplate::Fields fields;
    fields.aFull = aFull;
    fields.bFull = 2;
    fields.hFull = 2;
    fields.description = description;
    return ConfiguratorTemplate(fields);
}

// The service on the administrator's handle of a fresh database (the access rules have their
// own tests), for company c1.
class ConfiguratorTemplateServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // The first resolver may answer that there is no company, which watch() turns into an
        // empty list. The second must give a path or throw, and create() and remove() go through
        // it; that is why removal still works below while companyResolved is false.
        service = std::make_unique<ConfiguratorTemplateService>(
            [this]() -> std::optional<FirestorePathResolver> {
                if (!companyResolved)
                    return std::nullopt;
                return FirestorePathResolver(admin, QStringLiteral("c1"), QStringLiteral("modular_tank"));
            },
            [this] { return FirestorePathResolver(admin, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }
    void TearDown() override
    {
        // The service goes before the base class tears the database down, since its resolvers
        // reach the database through this fixture.
        service.reset();
        CloudDatabaseTest::TearDown();
    }

    void storeTemplates(int count)
    {
        // Writes straight to the database in one batch, passing by the service's duplicate and
        // limit checks.
        CloudWriteBatch batch;
        for (int i = 1; i <= count; ++i) {
            // The remainder and the quotient of i by 20 together give each i its own layout, so no
            // document overwrites another: i = 19 gives a20 b1, i = 20 gives a1 b2 and i = 21
            // gives a2 b2.
            const ConfiguratorTemplate value = serviceTemplate(i % 20 + 1, QStringLiteral("t%1").arg(i)).copyWith({.bFull = i / 20 + 1});
            batch.set(kTemplatesPath + QLatin1Char('/') + value.geometryIdValue(), value.toCreateFirestore(QStringLiteral("seed")));
        }
        run(admin->commit(batch));
    }
    size_t storedCount() { return run(admin->query(CloudQuery(kTemplatesPath))).documents.size(); }
    // Gives the error code of a failed create, or an empty string when it succeeded.
    QString createCode(const ConfiguratorTemplate &value) { return outcomeOf(service->create(value, QStringLiteral("u1"))).code; }

    bool companyResolved = true;
    std::unique_ptr<ConfiguratorTemplateService> service;
};

} // namespace

TEST_F(ConfiguratorTemplateServiceTest, CreateWritesUnderTheLayoutKeyAndRefusesDuplicatesAndThe51st)
{
    // The blanks around the description are there to show that it is trimmed before it is stored.
    EXPECT_EQ(createCode(serviceTemplate(3, QStringLiteral(" Farm "))), QString());
    const CloudDocumentSnapshot stored = run(admin->get(kTemplatesPath + QStringLiteral("/a3_0_b2_0_h2_0")));
    ASSERT_TRUE(stored.exists);
    EXPECT_EQ(stored.get("description").toText(), "Farm");
    EXPECT_EQ(stored.get("createdBy").toText(), "u1");
    // Equality with the document's update time shows that the creation time is the server's commit
    // time, not a reading of the local clock.
    EXPECT_EQ(stored.get("createdAt").toTimestamp(), stored.updateTime);

    // Another description of the same layout is the same template.
    EXPECT_EQ(createCode(serviceTemplate(3, QStringLiteral("Other"))), "duplicate");
    EXPECT_EQ(run(admin->get(kTemplatesPath + QStringLiteral("/a3_0_b2_0_h2_0"))).get("description").toText(), "Farm");

    // 50 stored: every further one is refused as the limit, an existing layout too.
    run(admin->remove(kTemplatesPath + QStringLiteral("/a3_0_b2_0_h2_0")));
    storeTemplates(49);
    // A height of 3 keeps this layout apart from the seeded ones, which all have a height of 2, so
    // it is accepted as number 50.
    EXPECT_EQ(createCode(serviceTemplate(5, QStringLiteral("fiftieth")).copyWith({.hFull = 3})), QString());
    EXPECT_EQ(storedCount(), 50u);
    EXPECT_EQ(createCode(serviceTemplate(5).copyWith({.hFull = 4})), "limitReached");
    EXPECT_EQ(createCode(serviceTemplate(2)), "limitReached"); // a2_0_b2_0_h2_0 exists already
    EXPECT_EQ(storedCount(), 50u);
}

TEST_F(ConfiguratorTemplateServiceTest, TwoCreatesRacingForTheLastPlaceLeaveFiftyTemplates)
{
    storeTemplates(49);
    // Both count 49 before either commits; the count is part of each transaction, so the one
    // that commits second counts again and is refused.
    std::optional<QString> first;
    std::optional<QString> second;
    // The template is taken by value so that the coroutine frame owns it; a reference to the
    // temporary passed below would dangle once the coroutine suspends. The code is a reference, so
    // the optionals must outlive both tasks.
    auto racer = [this](ConfiguratorTemplate value, std::optional<QString> &code) -> QCoro::Task<void> {
        auto creating = attempt(service->create(value, QStringLiteral("u1")));
        const Attempt<void> created = co_await creating;
        code = created.failure ? codeOf<CodedException>(created.failure).value_or(QStringLiteral("?")) : QString();
    };
    // QCoro tasks start running when they are called, so both creates are under way before the
    // wait begins.
    auto racingA = racer(serviceTemplate(7).copyWith({.hFull = 4}), first);
    auto racingB = racer(serviceTemplate(8).copyWith({.hFull = 4}), second);
    ASSERT_TRUE(waitUntil([&] { return first && second; }));
    // Which create wins is left open, so the outcomes are counted instead of being tied to first
    // or second.
    EXPECT_EQ(QStringList({*first, *second}).count(QString()), 1);
    EXPECT_EQ(QStringList({*first, *second}).count(QStringLiteral("limitReached")), 1);
    EXPECT_EQ(storedCount(), 50u);
}

TEST_F(ConfiguratorTemplateServiceTest, WatchSkipsUndecodableDocumentsWithOneLineAndNoContents)
{
    storeTemplates(2);
    run(admin->set(kTemplatesPath + QStringLiteral("/broken"), {{"description", "secret words"}, {"aFull", "three"}}));
    std::vector<std::vector<ConfiguratorTemplate>> lists;
    // Capturing starts before watch(), so the line logged while the first list is decoded is not
    // missed.
    DebugLogCapture log;
    CloudListenerRegistration registration =
        service->watch([&](const std::vector<ConfiguratorTemplate> &list) { lists.push_back(list); }, [](const CloudException &) {});
    ASSERT_TRUE(waitUntil([&] { return !lists.empty(); }));
    EXPECT_EQ(lists.back().size(), 2u);
    // The one line names the document's id, which is enough to find it, but must not repeat stored
    // text.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("broken"));
    EXPECT_FALSE(log.lines()[0].contains("secret"));

    // Each change delivers the whole list again.
    run(admin->remove(kTemplatesPath + QStringLiteral("/broken")));
    run(service->create(serviceTemplate(9), QStringLiteral("u1")));
    // The undecodable document never counted towards the list, so removing it leaves 2 and the
    // create makes 3. The wait is needed because the lists arrive asynchronously.
    ASSERT_TRUE(waitUntil([&] { return lists.back().size() == 3u; }));
}

TEST_F(ConfiguratorTemplateServiceTest, WithoutACompanyWatchGivesOneEmptyListAndDeleteRemovesById)
{
    companyResolved = false;
    int deliveries = 0;
    {
        CloudListenerRegistration registration = service->watch(
            [&](const std::vector<ConfiguratorTemplate> &list) {
                EXPECT_TRUE(list.empty());
                ++deliveries;
            },
            {});
        EXPECT_EQ(deliveries, 0); // never inside watch()
        // The empty list is queued for the event loop, so the caller already holds its
        // registration when the callback runs.
        processEvents();
        EXPECT_EQ(deliveries, 1);
    }
    // A registration that goes before the list is delivered hears nothing.
    CloudListenerRegistration dropped = service->watch([&](const std::vector<ConfiguratorTemplate> &) { ++deliveries; }, {});
    dropped.remove();
    processEvents();
    EXPECT_EQ(deliveries, 1);

    storeTemplates(1);
    // The model is rebuilt from the stored data and document id, because remove() finds the
    // document by that id.
    const CloudDocumentSnapshot document = run(admin->query(CloudQuery(kTemplatesPath))).documents.front();
    const ConfiguratorTemplate stored = ConfiguratorTemplate::fromFirestore(document.data, document.id);
    run(service->remove(stored));
    EXPECT_EQ(storedCount(), 0u);
}

TEST_F(ConfiguratorTemplateServiceTest, LocalOnlyModeFailsCreateWithTheScopeError)
{
    ConfiguratorTemplateService localOnly([] { return std::nullopt; },
                                          []() -> FirestorePathResolver { throw StateError(QStringLiteral("Firebase is not initialized.")); });
    // The error of the throwing resolver must reach the caller unchanged, not be turned into a
    // template error code.
    EXPECT_THROW(run(localOnly.create(serviceTemplate(1), QStringLiteral("u1"))), StateError);
    EXPECT_EQ(storedCount(), 0u);
}
