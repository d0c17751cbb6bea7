/*
 * These tests drive the discount request controller through creating, completing, rejecting and
 * cancelling a request, with an in-memory repository in place of the store. The fixture gives the
 * controller callbacks that write into its own counters, so a test can read afterwards what was
 * saved, how often the badges were refreshed and which offers were synced. A refused call must
 * leave those counters untouched, while a stale request must sync its offer before the exception
 * arrives. The last fixture adds an embedded cloud sign-in, whose process-wide state has to be
 * reset around its test.
 */
#include "core/firebase/firebase_bootstrap.h"
#include "features/offers/controllers/discount_request_controller.h"
#include "features/offers/models/discount_request_stale_state_exception.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/coroutines.h"
#include "support/offer_repository_fakes.h"
#include "support/virtual_time_test.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <ostream>

#include <exception>
#include <optional>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

// Requests in memory whose next save can fail with a chosen failure.
class ControllerTestRequests : public test::InMemoryDiscountRequestRepository {
public:
    // Holds for one save. While it is null, saving goes through to the in-memory store.
    std::exception_ptr nextSaveFailure;
    // Counts attempts, including those that end in nextSaveFailure, so zero proves that the
    // controller refused before it reached the repository.
    int saves = 0;

    QCoro::Task<void> saveRequest(DiscountRequest request) override
    {
        ++saves;
        // The exchange empties the slot before throwing, so the save after a failed one works
        // again unless a test arms it anew.
        if (nextSaveFailure)
            std::rethrow_exception(std::exchange(nextSaveFailure, nullptr));
        auto saving = test::InMemoryDiscountRequestRepository::saveRequest(request);
        co_await saving;
    }
};

// A fixed moment lets the tests compare the timestamps the controller writes for equality.
const QDateTime kControllerNow(QDate(2024, 3, 5), QTime(9, 7));

AppUser controllerMember(const char *id, AppUserChanges flags)
{
    return AppUser(QLatin1String(id), QLatin1String(id), QLatin1String(id) + QStringLiteral("@firma.test")).copyWith(flags);
}

Offer controllerOffer()
{
    Offer::Fields fields;
    // pendingRequest() names the same offer id, which is why a stored pending request blocks a new
    // one for this offer.
    fields.id = QStringLiteral("o1");
    fields.offerNumber = QStringLiteral("18E2F0A1B2C");
    fields.customerTitle = QStringLiteral("Akdeniz Su");
    fields.createdByUserId = QStringLiteral("staff");
    return Offer(std::move(fields));
}

class DiscountRequestControllerTest : public test::VirtualTimeTest {
protected:
    // The callbacks capture the fixture, so the controller must not outlive it. The repository is
    // handed out by pointer, so whatever a test puts into requests after this call is still seen
    // by the controller.
    DiscountRequestController makeController()
    {
        DiscountRequestController::Dependencies dependencies;
        dependencies.repository = [this] { return &requests; };
        dependencies.newRequestId = [] { return QStringLiteral("new-id"); };
        dependencies.now = [] { return kControllerNow; };
        // The lambda is no coroutine itself but passes the fixture on as an argument. A coroutine
        // copies its parameters into its frame, while the captures of a coroutine lambda would
        // stay in the closure and could be gone by the time it resumes.
        dependencies.refreshListBadges = [this]() -> QCoro::Task<void> { return countRefresh(this); };
        dependencies.syncListFromNotification = [this](std::optional<QString> offerId) { return recordSync(this, offerId); };
        return DiscountRequestController(dependencies);
    }
    static QCoro::Task<void> countRefresh(DiscountRequestControllerTest *self)
    {
        ++self->refreshes;
        co_return;
    }
    static QCoro::Task<void> recordSync(DiscountRequestControllerTest *self, std::optional<QString> offerId)
    {
        self->syncs.append(offerId.value_or(QStringLiteral("<none>")));
        co_return;
    }
    // Builds an equal value on each call with the same arguments, so a test can store one copy and
    // hand the controller another. The status is left at its default, which the controller treats
    // as pending.
    DiscountRequest pendingRequest(const char *requester = "staff", const char *manager = "boss")
    {
        DiscountRequest::Fields fields;
        fields.id = QStringLiteral("r1");
        fields.offerId = QStringLiteral("o1");
        fields.requestedByUserId = QLatin1String(requester);
        fields.assignedManagerUserId = QLatin1String(manager);
        fields.reason = QStringLiteral("Rakip");
        fields.requestedAt = kControllerNow.addDays(-1);
        return DiscountRequest(std::move(fields));
    }

    ControllerTestRequests requests;
    int refreshes = 0;
    QStringList syncs;
    const AppUser staff = controllerMember("staff", {.createQuotes = true});
    const AppUser boss = controllerMember("boss", {.isManager = true});
    // Has the same right as boss but is not the assigned manager, so a refusal shows that the
    // assignment counts and not just the manager flag.
    const AppUser otherManager = controllerMember("other", {.isManager = true});
    const AppUser root = controllerMember("root", {.isRoot = true});
};

TEST_F(DiscountRequestControllerTest, CreatesAPendingRequestWithTheTrimmedReasonAndRefreshesTheBadges)
{
    DiscountRequestController controller = makeController();
    // The raw text has 2 + 500 + 1 = 503 characters. It is accepted because the limit of 500
    // applies after trimming.
    const QString reason = QStringLiteral("  ") + QString(500, QLatin1Char('a')) + QStringLiteral("\n");
    const DiscountRequest created = run(controller.createRequest(boss, controllerOffer(), reason, true, staff));
    EXPECT_EQ(created.id(), QStringLiteral("new-id"));
    EXPECT_EQ(created.offerId(), QStringLiteral("o1"));
    EXPECT_EQ(created.offerNumber(), QStringLiteral("18E2F0A1B2C"));
    EXPECT_EQ(created.customerTitle(), QStringLiteral("Akdeniz Su"));
    // No cloud account is set up in this fixture, so the request carries the member id. The owner
    // test at the end covers the signed-in case.
    EXPECT_EQ(created.requestedByUserId(), QStringLiteral("staff"));
    EXPECT_EQ(created.assignedManagerUserId(), QStringLiteral("boss"));
    EXPECT_EQ(created.reason(), QString(500, QLatin1Char('a')));
    EXPECT_EQ(created.status(), DiscountRequestStatus::pending);
    EXPECT_EQ(created.requestedAt(), kControllerNow);
    EXPECT_TRUE(created.requestedFromExistingOfferDetail());
    EXPECT_EQ(created.schemaVersion(), 3);
    ASSERT_EQ(requests.requests.size(), 1u);
    EXPECT_EQ(requests.requests.front(), created);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DiscountRequestControllerTest, RefusesBadReasonsAndRefusedRightsWithoutStoring)
{
    DiscountRequestController controller = makeController();
    // Covers a null reason, one that is empty once trimmed, and one that is a single character
    // over the limit of 500.
    for (const QString &reason : {QString(), QStringLiteral(" \t "), QString(501, QLatin1Char('a'))})
        EXPECT_THROW(run(controller.createRequest(boss, controllerOffer(), reason, false, staff)), ArgumentError) << reason.size();
    // A manager may not ask; nor may anybody while a request is pending.
    EXPECT_THROW(run(controller.createRequest(boss, controllerOffer(), QStringLiteral("x"), false, otherManager)), StateError);
    // Stored directly instead of through saveRequest, so the count of saves stays at zero for the
    // check below.
    requests.requests.push_back(pendingRequest());
    EXPECT_THROW(run(controller.createRequest(boss, controllerOffer(), QStringLiteral("x"), false, staff)), StateError);
    EXPECT_EQ(requests.saves, 0);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(DiscountRequestControllerTest, OnlyTheAssignedManagerOrRootCompletesOrRejects)
{
    DiscountRequestController controller = makeController();
    requests.requests.push_back(pendingRequest());
    EXPECT_THROW(run(controller.completeRequest(otherManager, pendingRequest())), StateError);
    EXPECT_THROW(run(controller.rejectRequest(QStringLiteral("Hayır"), pendingRequest(), otherManager)), StateError);
    EXPECT_THROW(run(controller.completeRequest(staff, pendingRequest())), StateError);
    // The assigned manager has the right to reject, so the ArgumentError can only come from the
    // 501 characters.
    EXPECT_THROW(run(controller.rejectRequest(QString(501, QLatin1Char('a')), pendingRequest(), boss)), ArgumentError);
    EXPECT_EQ(requests.saves, 0);

    // Root is neither the requester nor the assigned manager, and the record names root as the one
    // who completed it.
    const DiscountRequest completed = run(controller.completeRequest(root, pendingRequest()));
    EXPECT_EQ(completed.status(), DiscountRequestStatus::completed);
    EXPECT_EQ(completed.completedAt(), kControllerNow);
    EXPECT_EQ(completed.completedByUserId(), QStringLiteral("root"));

    // The copy handed in is pending again although r1 was just completed. Rejecting goes by that
    // copy here, unlike cancelling, which looks at the stored request first.
    const DiscountRequest rejected = run(controller.rejectRequest(QStringLiteral("  Marj yok "), pendingRequest(), boss));
    EXPECT_EQ(rejected.status(), DiscountRequestStatus::rejected);
    EXPECT_EQ(rejected.rejectedAt(), kControllerNow);
    EXPECT_EQ(rejected.rejectedByUserId(), QStringLiteral("boss"));
    EXPECT_EQ(rejected.rejectionReason(), QStringLiteral("Marj yok"));
    // One refresh for the completion and one for the rejection. The four refused calls add none.
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(syncs.isEmpty());
}

TEST_F(DiscountRequestControllerTest, CancelWorksOnTheStoredCopyAndOnlyForTheRequester)
{
    DiscountRequestController controller = makeController();
    requests.requests.push_back(pendingRequest());
    // The assigned manager may reject the request but not withdraw it on behalf of the requester.
    EXPECT_THROW(run(controller.cancelRequest(pendingRequest(), boss)), StateError);
    // The caller's copy is older: the stored one is what gets cancelled.
    DiscountRequest::Fields newer = pendingRequest().fields();
    // The copy passed to cancelRequest still says "Rakip", so finding this text in the result
    // proves which of the two was used.
    newer.reason = QStringLiteral("stored reason");
    requests.requests.front() = DiscountRequest(newer);
    const DiscountRequest cancelled = run(controller.cancelRequest(pendingRequest(), staff));
    EXPECT_EQ(cancelled.status(), DiscountRequestStatus::cancelled);
    EXPECT_EQ(cancelled.reason(), QStringLiteral("stored reason"));
    EXPECT_EQ(requests.requests.front(), cancelled);
    EXPECT_EQ(refreshes, 1);
}

struct StaleCase {
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const StaleCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    // Which step meets the changed request, and how.
    std::function<void(ControllerTestRequests &)> arrange;
    // Receives the caller's copy, which is still pending whatever arrange did to the stored one.
    std::function<QCoro::Task<DiscountRequest>(DiscountRequestController &, const DiscountRequest &)> act;
};

class DiscountRequestControllerStale : public DiscountRequestControllerTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(DiscountRequestControllerStale, ResynchronisesTheOfferThenFailsStale)
{
    DiscountRequestController controller = makeController();
    requests.requests.push_back(pendingRequest());
    GetParam().arrange(requests);
    EXPECT_THROW(run(GetParam().act(controller, pendingRequest())), DiscountRequestStaleStateException);
    // Exactly one entry: the controller syncs the offer of the request once and then throws. The
    // badges are not refreshed on this path.
    EXPECT_EQ(syncs, QStringList{"o1"});
    EXPECT_EQ(refreshes, 0);
}

// The tests are named by index because GoogleTest allows only letters, digits and underscores in
// such names, and the case names contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscountRequestControllerStale,
    ::testing::Values(
        StaleCase{"cancel of a request already completed",
                  [](ControllerTestRequests &r) { r.requests.front() = r.requests.front().copyWith({.status = DiscountRequestStatus::completed}); },
                  [](DiscountRequestController &c, const DiscountRequest &request) {
                      // Here the stored status alone gives the conflict away: it says completed
                      // while the caller's copy says pending, and no save failure is armed.
                      return c.cancelRequest(request, controllerMember("staff", {.createQuotes = true}));
                  }},
        StaleCase{"cancel refused by the cloud",
                  [](ControllerTestRequests &r) { r.nextSaveFailure = std::make_exception_ptr(CloudException::permissionDenied()); },
                  [](DiscountRequestController &c, const DiscountRequest &request) {
                      // For a cancel, a denied permission is taken to mean that the request has
                      // changed, so the CloudException comes out as the stale state exception.
                      return c.cancelRequest(request, controllerMember("staff", {.createQuotes = true}));
                  }},
        StaleCase{"reject that finds the request changed in the cloud",
                  [](ControllerTestRequests &r) { r.nextSaveFailure = std::make_exception_ptr(DiscountRequestStaleStateException()); },
                  [](DiscountRequestController &c, const DiscountRequest &request) {
                      // The save itself reports the stale state. The exception keeps its type, but
                      // the offer is still synced before it reaches the caller.
                      return c.rejectRequest(QStringLiteral("Hayır"), request, controllerMember("boss", {.isManager = true}));
                  }},
        StaleCase{"complete that finds the request changed in the cloud",
                  [](ControllerTestRequests &r) { r.nextSaveFailure = std::make_exception_ptr(DiscountRequestStaleStateException()); },
                  [](DiscountRequestController &c, const DiscountRequest &request) {
                      return c.completeRequest(controllerMember("boss", {.isManager = true}), request);
                  }}),
    [](const auto &info) { return std::to_string(info.index); });

TEST_F(DiscountRequestControllerTest, OtherSaveFailuresReachTheCallerAsTheyAre)
{
    DiscountRequestController controller = makeController();
    requests.requests.push_back(pendingRequest());
    // An unavailable cloud says nothing about the state of the request, so even a cancel passes
    // this one on without a sync.
    requests.nextSaveFailure = std::make_exception_ptr(CloudException::unavailable());
    EXPECT_THROW(run(controller.cancelRequest(pendingRequest(), staff)), CloudException);
    // Refused rejections are a rights question, not a stale request.
    requests.nextSaveFailure = std::make_exception_ptr(CloudException::permissionDenied());
    // The same denial that makes a cancel stale stays a CloudException for a rejection, so the two
    // paths must not share one translation.
    EXPECT_THROW(run(controller.rejectRequest(QStringLiteral("Hayır"), pendingRequest(), boss)), CloudException);
    EXPECT_TRUE(syncs.isEmpty());
    EXPECT_EQ(refreshes, 0);
}

// Stands in for the real cloud start and reports success at once, which lets the bootstrap finish
// without a network.
QCoro::Task<bool> controllerCloudStarts()
{
    co_return true;
}

// Signed in to the cloud under a uid that is not the member id, as after a real sign-in.
class DiscountRequestControllerOwnerTest : public DiscountRequestControllerTest {
protected:
    // The order matters: the backend and the storage go into the options, configure takes them
    // over, and only then may instance() create the account. The bootstrap is initialised last,
    // when the account already exists.
    void SetUp() override
    {
        DiscountRequestControllerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        FirebaseBootstrap::resetForTests();
        auto store = std::make_shared<AuthAccountStore>(dir.filePath(QStringLiteral("cloud.sqlite")), PasswordHasher::minimumLimits());
        auto outbox = std::make_shared<OutboxMailTransport>(dir.filePath(QStringLiteral("outbox")));
        CloudAuthOptions options;
        options.secureStorage = std::make_shared<MemorySecureStorage>();
        options.backend = std::make_shared<EmbeddedAuthBackend>(store, outbox, QStringLiteral("q@firma.test"));
        CloudAuth::configure(std::move(options));
        uid = run(CloudAuth::instance().createUserWithEmailAndPassword(QStringLiteral("staff@firma.test"), QStringLiteral("secret 123"))).uid;
        run(FirebaseBootstrap::initialize(&controllerCloudStarts));
        // If both ids were equal, the test below would pass whichever of them the controller used.
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(uid, staff.id());
    }
    // Both resets clear process-wide state, so no later test finds this account signed in.
    void TearDown() override
    {
        CloudAuth::resetInstances();
        FirebaseBootstrap::resetForTests();
        DiscountRequestControllerTest::TearDown();
    }

    // Holds the account database and the outbox. It is deleted with the fixture, after TearDown
    // has reset the cloud instances.
    QTemporaryDir dir;
    QString uid;
};

TEST_F(DiscountRequestControllerOwnerTest, TheRequesterIsKnownByTheOwnerIdTheRequestCarries)
{
    DiscountRequestController controller = makeController();
    const DiscountRequest created = run(controller.createRequest(boss, controllerOffer(), QStringLiteral("Rakip"), false, staff));
    EXPECT_EQ(created.requestedByUserId(), uid);
    // The member's own id is "staff" while the request carries the uid, so comparing the member id
    // alone would refuse the requester here.
    const DiscountRequest cancelled = run(controller.cancelRequest(created, staff));
    EXPECT_EQ(cancelled.status(), DiscountRequestStatus::cancelled);
}

} // namespace
