/*
 * Tests an offer repository that works on a cloud collection with a local store beside it. The
 * repository runs as user u1 through a recording wrapper that notes queries, listens and writes,
 * while the tests seed and check the cloud through an admin handle outside it. The viewer's rights
 * decide the path: a see-all member reads one query by date, another member gets a join of created
 * and shared offers. Failed reads end at the local store, but a refusal by the connectivity guard
 * goes to the caller, and watches report errors instead of falling back.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/network/controllers/network_controller.h"
#include "features/offers/repositories/firestore_offer_repository.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/blocked_cloud_store_fixture.h"
#include "support/coded_outcome.h"
#include "support/connectivity_fixture.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"
#include "support/recording_cloud_database.h"

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOfferStoreOffers = QStringLiteral("companies/c1/modular_tank/root/offers");

// Both viewers are u1, the user SetUp signs in, and differ only in their rights. createQuotes
// alone does not open other people's offers, so this viewer takes the path with two queries.
AppUser offerStoreMember()
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com")).copyWith({.createQuotes = true});
}

// isManager is enough for the viewer to count as a see-all member.
AppUser offerStoreManager()
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com")).copyWith({.isManager = true});
}

// By default the offer belongs to u1 and is shared with nobody. Creator and grants are the two
// fields the member queries match on.
Offer offerStoreOffer(const QString &id, const std::optional<QString> &creator = QStringLiteral("u1"), const QStringList &grants = {})
{
    Offer::Fields fields = sampleOffer(id).fields();
    fields.createdByUserId = creator;
    fields.visibleToUserIds = grants;
    return Offer(std::move(fields));
}

QStringList offerStoreIds(const std::vector<Offer> &offers)
{
    QStringList ids;
    for (const Offer &offer : offers)
        ids.append(offer.id());
    return ids;
}

class FirestoreOfferRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}})
            .set("companies/c1", {{"companyId", "c1"}});
        run(admin->commit(seed));
        signInAs("u1");
        preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        local = std::make_shared<LocalOfferRepository>(preferences.get(), [] { return std::optional<QString>(QStringLiteral("c1")); });
        // The repository is given this wrapper instead of the database itself, so a test can check
        // which queries ran and hold a listener back.
        holding = std::make_shared<RecordingCloudDatabase>(database);
        // The sign-in state is read through the fixture at the time of the call and not copied, so
        // a test can change signedIn after SetUp.
        repository = std::make_unique<FirestoreOfferRepository>(
            local, [db = holding] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); },
            [this] { return signedIn; });
    }
    void TearDown() override
    {
        // The repository's resolver shares ownership of the wrapper, so the repository has to go
        // first. Resetting holding then lets go of the wrapper before the base fixture tears down.
        repository.reset();
        holding.reset();
        CloudDatabaseTest::TearDown();
    }

    void storeOffers(const std::vector<Offer> &offers)
    {
        CloudWriteBatch batch;
        for (const Offer &offer : offers)
            batch.set(kOfferStoreOffers + QLatin1Char('/') + offer.id(), FirestoreOfferRepositoryMapping::encodeOffer(offer));
        run(admin->commit(batch));
    }
    // Takes a plain map, so a test can store a damaged document that encoding an Offer would not
    // produce.
    void storeDocument(const QString &id, const CloudMap &data) { run(admin->set(kOfferStoreOffers + QLatin1Char('/') + id, data)); }
    QStringList storedIds() const
    {
        QStringList ids;
        for (const CloudDocumentSnapshot &document : run(admin->query(CloudQuery(kOfferStoreOffers))).documents)
            ids.append(document.id);
        return ids;
    }

    bool signedIn = true;
    // The local store is given a plain pointer to this object, so it must stay declared before
    // local to be destroyed after it.
    std::unique_ptr<PreferenceStore> preferences;
    std::shared_ptr<LocalOfferRepository> local;
    std::shared_ptr<RecordingCloudDatabase> holding;
    std::unique_ptr<FirestoreOfferRepository> repository;
};

} // namespace

TEST_F(FirestoreOfferRepositoryTest, AMemberWithoutSeeAllGetsTheirOwnAndSharedOffersEachOnceNewestFirst)
{
    Offer::Fields revision = offerStoreOffer("18F2A3C4B13-R1").fields();
    revision.isRevision = true;
    // B12 is both created by u1 and shared with u1, so both queries return it and the join has to
    // drop one. B15 belongs to u9 without a grant and stays hidden. The revision has the right
    // creator but is still left out of the list.
    storeOffers({offerStoreOffer("18F2A3C4B10"), offerStoreOffer("18F2A3C4B12", QStringLiteral("u1"), {"u1"}),
                 offerStoreOffer("18F2A3C4B11"), offerStoreOffer("18F2A3C4B14", QStringLiteral("u9"), {"u1", "u3"}),
                 offerStoreOffer("18F2A3C4B15", QStringLiteral("u9")), Offer(revision)});

    const std::vector<Offer> offers = run(repository->getOffers(offerStoreMember()));
    EXPECT_EQ(offerStoreIds(offers), (QStringList{"18F2A3C4B14", "18F2A3C4B12", "18F2A3C4B11", "18F2A3C4B10"}));
    EXPECT_EQ(holding->queries, (QStringList{"createdByUserId ==", "visibleToUserIds array-contains"}));
    // A revision offer is reached by id only.
    EXPECT_TRUE(run(repository->getOfferById("18F2A3C4B13-R1"))->isRevision());

    // See-all members read the whole collection by date.
    holding->queries.clear();
    // Six offers are stored, and the revision is left out here too, which makes 5.
    EXPECT_EQ(run(repository->getOffers(offerStoreManager())).size(), 5u);
    EXPECT_EQ(holding->queries, (QStringList{"all by date"}));
    // Without a viewer nothing is read.
    holding->queries.clear();
    EXPECT_TRUE(run(repository->getOffers(std::nullopt)).empty());
    EXPECT_TRUE(holding->queries.isEmpty());
}

TEST_F(FirestoreOfferRepositoryTest, LocalOffersMoveIntoAnEmptyCompanyOnlyForASignedInSeeAllMemberOfThatCompany)
{
    run(local->saveOffer(offerStoreOffer("18F2A3C4B10")));
    run(local->saveOffer(offerStoreOffer("18F2A3C4B11", QStringLiteral("u9"))));
    struct Case {
        const char *name;
        std::optional<AppUser> viewer;
        bool signedIn;
        std::optional<QString> localOwner; // the company the local list belongs to
    };
    // The c2 case has to stay last: it clears the local list, and the cases before it need that
    // list filled to show that nothing moves.
    const Case refused[] = {
        {"no viewer", std::nullopt, true, QStringLiteral("c1")},
        {"a member without see-all", offerStoreMember(), true, QStringLiteral("c1")},
        {"a manager not signed in", offerStoreManager(), false, QStringLiteral("c1")},
        {"the local copy of another company", offerStoreManager(), true, QStringLiteral("c2")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        signedIn = c.signedIn;
        // The owner is set by hand, since the store's own company callback answers c1 and could
        // not produce the c2 case.
        preferences->setString(LocalOfferRepository::kCompanyKey, *c.localOwner);
        if (c.localOwner == QStringLiteral("c2")) {
            // The list of another company is cleared as soon as it is looked at.
            EXPECT_TRUE(run(repository->getOffers(c.viewer)).empty());
            EXPECT_TRUE(local->offersOfCompany("c1").empty());
        } else {
            EXPECT_TRUE(run(repository->getOffers(c.viewer)).empty());
        }
        // The wrapper shows that no write was tried, and the admin read shows that nothing was
        // stored by another way.
        EXPECT_TRUE(holding->writes.isEmpty());
        EXPECT_TRUE(storedIds().isEmpty());
    }

    // Again, with the local copy of this company and a signed-in manager.
    run(local->saveOffer(offerStoreOffer("18F2A3C4B10")));
    run(local->saveOffer(offerStoreOffer("18F2A3C4B11", QStringLiteral("u9"))));
    signedIn = true;
    // The call that moves the offers also returns them, so the viewer does not get an empty list
    // first.
    EXPECT_EQ(offerStoreIds(run(repository->getOffers(offerStoreManager()))), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
    EXPECT_EQ(holding->writes, (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
    EXPECT_EQ(storedIds(), (QStringList{"18F2A3C4B10", "18F2A3C4B11"}));
    // The next call reads them from the cloud and writes nothing.
    run(local->deleteOffer("18F2A3C4B10"));
    // B10 has just been deleted from the local store, so finding it here shows that the cloud
    // answered.
    EXPECT_EQ(offerStoreIds(run(repository->getOffers(offerStoreManager()))), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
    EXPECT_EQ(holding->writes.size(), 2);
}

TEST_F(FirestoreOfferRepositoryTest, FailedReadsFallBackToTheWholeCollectionThenToTheLocalStore)
{
    // The ids tell the sources apart: B10 is u1's offer in the cloud, B11 is u9's, and B0F exists
    // only in the local store.
    storeOffers({offerStoreOffer("18F2A3C4B10"), offerStoreOffer("18F2A3C4B11", QStringLiteral("u9"))});
    run(local->saveOffer(offerStoreOffer("18F2A3C4B0F")));
    struct Case {
        const char *name;
        int failures;
        QStringList ids;
        QStringList lines;
    };
    // With one failure the whole collection is read, yet B11 is still missing, so the fallback has
    // to apply the viewer's rights itself. With two failures the fallback must fail as well, which
    // works only if a member's regular read stops at its first failed query and uses up one fault,
    // not two.
    const Case cases[] = {
        {"none", 0, {"18F2A3C4B10"}, {}},
        {"the regular query", 1, {"18F2A3C4B10"}, {"Firestore offers query failed: permission-denied "}},
        {"the fallback too", 2, {"18F2A3C4B0F"},
         {"Firestore offers query failed: permission-denied ", "Firestore offers fallback query failed: permission-denied"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failures)
            backend->faults().failNext(kOfferStoreOffers, QStringLiteral("permission-denied"), c.failures);
        DebugLogCapture log;
        EXPECT_EQ(offerStoreIds(run(repository->getOffers(offerStoreMember()))), c.ids);
        ASSERT_EQ(log.lines().size(), c.lines.size()) << log.lines().join('\n').toStdString();
        for (int i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(log.lines()[i].startsWith(c.lines[i])) << log.lines()[i].toStdString();
    }
}

TEST_F(FirestoreOfferRepositoryTest, AnUnreadableDocumentIsLeftOutOfTheListWithOneLine)
{
    storeOffers({offerStoreOffer("18F2A3C4B10"), offerStoreOffer("18F2A3C4B11")});
    CloudMap noDate = FirestoreOfferRepositoryMapping::encodeOffer(offerStoreOffer("18F2A3C4B12"));
    noDate.remove("date");
    storeDocument("18F2A3C4B12", noDate);
    // A text where a number belongs makes a document unreadable too. This one keeps its date, so
    // the query ordered by date still returns it.
    CloudMap textCount = FirestoreOfferRepositoryMapping::encodeOffer(offerStoreOffer("18F2A3C4B13"));
    textCount.insert("quantity", "2");
    storeDocument("18F2A3C4B13", textCount);
    run(local->saveOffer(offerStoreOffer("LOCAL")));

    {
        DebugLogCapture log;
        // Both damaged documents belong to u1, so the query returns them and each costs one line.
        // LOCAL does not appear: single unreadable documents do not set off the fallback to the
        // local store.
        EXPECT_EQ(offerStoreIds(run(repository->getOffers(offerStoreMember()))), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
        ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains("18F2A3C4B12") && log.lines()[0].contains("Unsupported offer date value: null"));
        EXPECT_TRUE(log.lines()[1].contains("18F2A3C4B13") && log.lines()[1].contains("quantity"));
    }
    {
        // The see-all query is ordered by date, which leaves a document without one out.
        DebugLogCapture log;
        EXPECT_EQ(offerStoreIds(run(repository->getOffers(offerStoreManager()))), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines()[0].contains("18F2A3C4B13"));
    }
    // A single lookup of it falls back to the local store.
    DebugLogCapture log;
    // The local store has no offer under this id, so the fallback itself ends in an empty result.
    EXPECT_FALSE(run(repository->getOfferById("18F2A3C4B12")));
    EXPECT_TRUE(log.lines().last().startsWith("Firestore offer lookup failed: "));
}

TEST_F(FirestoreOfferRepositoryTest, LookupsFallBackToTheLocalStore)
{
    storeOffers({offerStoreOffer("A1")});
    run(local->saveOffer(offerStoreOffer("L1")));
    // The local A1 has another creator than the cloud's, so the creator shows which store
    // answered.
    run(local->saveOffer(offerStoreOffer("A1", QStringLiteral("u-local"))));
    EXPECT_EQ(run(repository->getOfferById("A1"))->createdByUserId(), "u1"); // the cloud's
    EXPECT_EQ(run(repository->getOfferById("L1"))->id(), "L1");                 // missing in the cloud
    EXPECT_FALSE(run(repository->getOfferById("none")));

    backend->faults().failNext(kOfferStoreOffers, QStringLiteral("unavailable"));
    DebugLogCapture log;
    EXPECT_EQ(run(repository->getOfferById("A1"))->createdByUserId(), "u-local");
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("Firestore offer lookup failed: unavailable"));
}

TEST_F(FirestoreOfferRepositoryTest, WritesGoToTheCloudAndDeletionsAndGrantsFollowInTheLocalCopy)
{
    run(local->saveOffer(offerStoreOffer("A1")));
    run(local->saveOffer(offerStoreOffer("A2")));
    // Keeps the raw stored strings, so the comparison after the save would show any rewrite of the
    // local list.
    const QStringList localBefore = preferences->getStringList(LocalOfferRepository::kPreferenceKey).value();

    Offer::Fields saved = offerStoreOffer("A1").fields();
    saved.customerTitle = QStringLiteral("Bulut");
    run(repository->saveOffer(Offer(saved)));
    EXPECT_EQ(run(admin->get(kOfferStoreOffers + "/A1")).data, FirestoreOfferRepositoryMapping::encodeOffer(Offer(saved)));
    EXPECT_EQ(preferences->getStringList(LocalOfferRepository::kPreferenceKey).value(), localBefore);

    // The cloud is updated first, and the local copy follows only when that succeeded. A2 below,
    // which only the local store holds, shows what happens when it does not.
    run(repository->updateVisibleToUserIds("A1", {"u4"}));
    EXPECT_EQ(run(admin->get(kOfferStoreOffers + "/A1")).data.value("visibleToUserIds"), CloudValue(CloudArray{"u4"}));
    EXPECT_EQ(run(local->getOfferById("A1"))->visibleToUserIds(), (QStringList{"u4"}));
    EXPECT_EQ(run(local->getOfferById("A1"))->customerTitle(), sampleOffer().customerTitle()); // only the grants follow

    // A grant change of an offer the cloud does not hold fails, and the local copy stays.
    EXPECT_EQ(codeOf(repository->updateVisibleToUserIds("A2", {"u4"})), "not-found");
    EXPECT_TRUE(run(local->getOfferById("A2"))->visibleToUserIds().isEmpty());

    run(repository->deleteOffer("A1"));
    EXPECT_FALSE(run(admin->get(kOfferStoreOffers + "/A1")).exists);
    EXPECT_FALSE(run(local->getOfferById("A1")));
    // A failed cloud deletion leaves the local copy.
    backend->faults().failNext(kOfferStoreOffers + "/A2", QStringLiteral("permission-denied"));
    EXPECT_EQ(codeOf(repository->deleteOffer("A2")), "permission-denied");
    EXPECT_TRUE(run(local->getOfferById("A2")));
    // An id is one path segment.
    EXPECT_EQ(codeOf(repository->saveOffer(offerStoreOffer("a/b"))), "invalid-argument");
}

TEST_F(FirestoreOfferRepositoryTest, ACreationWritesOnlyUnderAFreeIdAndLeavesATakenOneAsItWas)
{
    storeOffers({offerStoreOffer("A1")});
    const CloudMap before = run(admin->get(kOfferStoreOffers + "/A1")).data;

    // The different title makes an overwrite visible when the document is compared with its
    // earlier content.
    Offer::Fields other = offerStoreOffer("A1").fields();
    other.customerTitle = QStringLiteral("Başka");
    EXPECT_EQ(codeOf(repository->createOffer(Offer(other))), "already-exists");
    EXPECT_EQ(run(admin->get(kOfferStoreOffers + "/A1")).data, before);

    run(repository->createOffer(offerStoreOffer("B1")));
    EXPECT_EQ(run(admin->get(kOfferStoreOffers + "/B1")).data, FirestoreOfferRepositoryMapping::encodeOffer(offerStoreOffer("B1")));
    // Once stored, the next creation under the id is refused too.
    EXPECT_EQ(codeOf(repository->createOffer(offerStoreOffer("B1"))), "already-exists");
    EXPECT_EQ(codeOf(repository->createOffer(offerStoreOffer("a/b"))), "invalid-argument");
}

TEST_F(FirestoreOfferRepositoryTest, TheJoinedWatchDeliversOnlyOnceBothQueriesHaveAndDecodesOnlyWhatChanged)
{
    // Deliveries of the created query are held back until release(), so in the first half of the
    // test only the shared query has answered. This must be set before the watch starts.
    holding->heldField = QStringLiteral("createdByUserId");
    storeOffers({offerStoreOffer("18F2A3C4B10"), offerStoreOffer("18F2A3C4B11", QStringLiteral("u9"), {"u1"})});
    CloudMap noDate = FirestoreOfferRepositoryMapping::encodeOffer(offerStoreOffer("18F2A3C4B12"));
    noDate.remove("date");
    storeDocument("18F2A3C4B12", noDate);

    DebugLogCapture log;
    std::vector<std::vector<Offer>> lists;
    CloudListenerRegistration watching = repository->watchOffers(
        offerStoreMember(), [&](const std::vector<Offer> &offers) { lists.push_back(offers); },
        [](std::exception_ptr) { ADD_FAILURE() << "no error expected"; });
    // From here on a delivery of the held query is waiting, so the empty list below is due to the
    // hold and not to a slow query.
    ASSERT_TRUE(waitUntil([&] { return holding->hasWaiting(); }));
    EXPECT_EQ(holding->listens, (QStringList{"createdByUserId ==", "visibleToUserIds array-contains"}));
    // The shared query has delivered, and a shared offer changes: still nothing.
    storeOffers({offerStoreOffer("18F2A3C4B11", QStringLiteral("u9"), {"u1", "u5"})});
    processEvents();
    EXPECT_TRUE(lists.empty());

    holding->release();
    // The grants of B11 grew from one to two while the join was waiting. A count of 2 on the first
    // offer shows that the delivered list carries that change.
    ASSERT_TRUE(waitUntil([&] { return !lists.empty() && lists.back().front().visibleToUserIds().size() == 2; }));
    EXPECT_EQ(offerStoreIds(lists.front()), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("18F2A3C4B12"));

    // A change of one offer (in both queries): new lists, and the unreadable document is not
    // decoded again.
    storeOffers({offerStoreOffer("18F2A3C4B13", QStringLiteral("u1"), {"u1"})});
    const QStringList withNew = {"18F2A3C4B13", "18F2A3C4B11", "18F2A3C4B10"};
    ASSERT_TRUE(waitUntil([&] { return offerStoreIds(lists.back()) == withNew; }));
    // B13 matches both queries, and their snapshots may come one after the other. Running the
    // events lets the second one arrive before the list is checked again for a single B13.
    processEvents();
    EXPECT_EQ(offerStoreIds(lists.back()), withNew);
    EXPECT_EQ(log.lines().size(), 1);

    const size_t delivered = lists.size();
    watching.remove();
    storeOffers({offerStoreOffer("18F2A3C4B14")});
    processEvents();
    EXPECT_EQ(lists.size(), delivered);
}

TEST_F(FirestoreOfferRepositoryTest, ASeeAllWatchUsesOneQueryAndAWatchWithoutAUserDeliversOneEmptyList)
{
    storeOffers({offerStoreOffer("18F2A3C4B10", QStringLiteral("u9")), offerStoreOffer("18F2A3C4B11", QStringLiteral("u9"), {"u1"})});
    std::vector<std::vector<Offer>> lists;
    const auto collect = [&](const std::vector<Offer> &offers) { lists.push_back(offers); };
    const auto noError = [](std::exception_ptr) { ADD_FAILURE() << "no error expected"; };
    {
        // The registration lives only inside this block, while the lists and callbacks it uses are
        // declared outside and outlive it.
        CloudListenerRegistration watching = repository->watchOffers(offerStoreManager(), collect, noError);
        ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
        EXPECT_EQ(offerStoreIds(lists[0]), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
        storeOffers({offerStoreOffer("18F2A3C4B12", QStringLiteral("u9"))});
        ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
        EXPECT_EQ(lists[1].size(), 3u);
    }
    EXPECT_EQ(holding->listens, (QStringList{"all by date"}));

    lists.clear();
    CloudListenerRegistration nobody = repository->watchOffers(std::nullopt, collect, noError);
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
    EXPECT_TRUE(lists[0].empty());
    processEvents();
    EXPECT_EQ(lists.size(), 1u);
    // This is still the one listen of the see-all watch: without a user no query is opened.
    EXPECT_EQ(holding->listens.size(), 1);
}

TEST_F(FirestoreOfferRepositoryTest, ManyOffersAreDecodedOnAWorkerAndArriveWhole)
{
    std::vector<Offer> offers;
    // The ids run from 18F2A3C4100 to 18F2A3C413B, as 59 is 3B in hexadecimal. Three digits in
    // upper case keep the text order equal to the numeric order, so the last offer made is
    // expected first in the list.
    for (int i = 0; i < 60; ++i)
        offers.push_back(offerStoreOffer(QStringLiteral("18F2A3C4%1").arg(i + 0x100, 3, 16).toUpper(), QStringLiteral("u9")));
    storeOffers(offers);
    CloudMap textCount = FirestoreOfferRepositoryMapping::encodeOffer(offerStoreOffer("18F2A3C4FFF"));
    textCount.insert("quantity", "2");
    storeDocument("18F2A3C4FFF", textCount);

    DebugLogCapture log;
    const std::vector<Offer> listed = run(repository->getOffers(offerStoreManager()));
    // Of the 61 stored documents the damaged one is left out.
    ASSERT_EQ(listed.size(), 60u);
    EXPECT_EQ(listed.front().id(), "18F2A3C413B");
    EXPECT_EQ(log.lines().size(), 1);

    // The new watch decodes the documents afresh and names the damaged one once more, so the line
    // from getOffers is cleared to let the count of 1 hold at the end.
    log.clear();
    std::vector<std::vector<Offer>> lists;
    CloudListenerRegistration watching = repository->watchOffers(
        offerStoreManager(), [&](const std::vector<Offer> &delivered) { lists.push_back(delivered); },
        [](std::exception_ptr) { ADD_FAILURE() << "no error expected"; });
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
    // The first delivery already has the full 60, so no partial list may be sent while decoding is
    // under way.
    EXPECT_EQ(lists[0].size(), 60u);
    // A later snapshot decodes only the new document: the damaged one is not named again.
    storeOffers({offerStoreOffer("18F2A3C4200", QStringLiteral("u9"))});
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
    EXPECT_EQ(lists[1].size(), 61u);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("18F2A3C4FFF"));
}

TEST_F(FirestoreOfferRepositoryTest, AnotherCompanysOffersAreRefusedAndTheRefusalEndsTheWatch)
{
    // Uses the same local store and wrapper but a resolver for c2. SetUp ties u1 to c1 only, so
    // the cloud refuses the access.
    FirestoreOfferRepository elsewhere(
        local, [db = holding] { return FirestorePathResolver(db, QStringLiteral("c2"), QStringLiteral("modular_tank")); },
        [] { return true; });
    run(local->saveOffer(offerStoreOffer("18F2A3C4B10")));
    // Both reads are refused; the local copy answers.
    DebugLogCapture log;
    EXPECT_EQ(offerStoreIds(run(elsewhere.getOffers(offerStoreMember()))), (QStringList{"18F2A3C4B10"}));
    // One line comes from the regular query and one from the fallback over the whole collection.
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].startsWith("Firestore offers query failed: permission-denied"));

    // Runs with both viewers because one joins two queries and the other listens to a single one,
    // and the refusal must look the same from outside.
    for (const AppUser &user : {offerStoreMember(), offerStoreManager()}) {
        std::vector<std::vector<Offer>> lists;
        QStringList codes;
        CloudListenerRegistration watching = elsewhere.watchOffers(
            user, [&](const std::vector<Offer> &offers) { lists.push_back(offers); },
            [&](std::exception_ptr error) { codes.append(cloudErrorCodeOf(error).value_or(QStringLiteral("?"))); });
        ASSERT_TRUE(waitUntil([&] { return !codes.isEmpty(); }));
        processEvents();
        EXPECT_EQ(codes, (QStringList{"permission-denied"})); // once, though a joined watch has two queries
        // The local B10 is not delivered: unlike getOffers, a refused watch does not turn to the
        // local store.
        EXPECT_TRUE(lists.empty());
    }
}

namespace {

// The base fixture hands over the local store and the resolver, and this class only builds the
// repository from them. The sign-in callback answers true, so a missing sign-in cannot be what
// stops the calls.
class FirestoreOfferRepositoryBlockedTest : public BlockedCloudStoreFixture<LocalOfferRepository, FirestoreOfferRepository> {
protected:
    std::unique_ptr<FirestoreOfferRepository> makeStore(std::shared_ptr<LocalOfferRepository> localCopy,
                                                        std::function<FirestorePathResolver()> scope) override
    {
        return std::make_unique<FirestoreOfferRepository>(std::move(localCopy), std::move(scope), [] { return true; });
    }
};

} // namespace

TEST_F(FirestoreOfferRepositoryBlockedTest, TheGuardsRefusalReachesTheCallerWithoutAnyLocalFallback)
{
    // The offer asked for is present locally, so a fallback would return it and the expected
    // exceptions would not come.
    run(local->saveOffer(offerStoreOffer("18F2A3C4B10")));
    EXPECT_THROW(run(repository->getOffers(offerStoreManager())), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->getOfferById("18F2A3C4B10")), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->deleteOffer("18F2A3C4B10")), FirebaseConnectivityBlockedException);
    EXPECT_TRUE(run(local->getOfferById("18F2A3C4B10"))); // the local step after it did not run

    std::vector<std::vector<Offer>> lists;
    std::exception_ptr failure;
    CloudListenerRegistration watching = repository->watchOffers(
        offerStoreMember(), [&](const std::vector<Offer> &offers) { lists.push_back(offers); }, [&](std::exception_ptr error) { failure = error; });
    // The refusal comes through the error callback and is not thrown by watchOffers, so the test
    // waits for it and then rethrows it to check its type.
    ASSERT_TRUE(waitUntil([&] { return bool(failure); }));
    EXPECT_THROW(std::rethrow_exception(failure), FirebaseConnectivityBlockedException);
    processEvents();
    EXPECT_TRUE(lists.empty());
}
