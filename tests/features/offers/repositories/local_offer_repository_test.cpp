/*
 * Exercises the on-device list of offers, kept in the preferences as a string list with one JSON
 * text per offer. Tests write through the repository or place damaged texts in the list directly,
 * then compare what the repository returns with the raw entries. What a query shows depends on the
 * user passed in, and whose list it is depends on the company that the fixture's callback returns.
 * Writes change one shared list, so some tests start many of them before awaiting any.
 */
#include "features/offers/models/offer_json.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The id u1 is also the default creator in localOffer, so this member sees those offers unless a
// test names another creator.
const AppUser kLocalOfferMember(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com"));

AppUser localOfferManager()
{
    return AppUser(QStringLiteral("m1"), QStringLiteral("Mo"), QStringLiteral("mo@x.com")).copyWith({.isManager = true});
}

// Sets the two values that visibility rests on, the creator and the granted users; the remaining
// fields come from sampleOffer.
Offer localOffer(const QString &id, const std::optional<QString> &creator = QStringLiteral("u1"), const QStringList &grants = {})
{
    Offer::Fields fields = sampleOffer(id).fields();
    fields.createdByUserId = creator;
    fields.visibleToUserIds = grants;
    return Offer(std::move(fields));
}

QStringList localOfferIds(const std::vector<Offer> &offers)
{
    QStringList ids;
    for (const Offer &offer : offers)
        ids.append(offer.id());
    return ids;
}

// Gives the text of one list entry, so a test can place an offer without going through saveOffer.
QString localOfferText(const Offer &offer)
{
    return QString::fromStdString(OfferJson::toJson(offer).dump());
}

class LocalOfferRepositoryTest : public ::testing::Test {
protected:
    QStringList stored() const { return preferences.getStringList(LocalOfferRepository::kPreferenceKey).value_or(QStringList()); }
    // Parses the raw entries itself, so damaged ones that the repository skips in its results
    // still count here.
    QStringList storedIds() const
    {
        QStringList ids;
        for (const QString &text : stored()) {
            // The last argument turns parse exceptions off: broken text gives a discarded value,
            // which is no object and shows as "?". An object without an id shows the same way.
            const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
            ids.append(json.is_object() ? QString::fromStdString(json.value("id", "?")) : QStringLiteral("?"));
        }
        return ids;
    }

    // The callback reads this member through this, so assigning it switches the company for the
    // next repository call. It is declared first so that it exists before the repository does.
    std::optional<QString> company = QStringLiteral("c1");
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    LocalOfferRepository repository{&preferences, [this] { return company; }};
};

} // namespace

TEST_F(LocalOfferRepositoryTest, ListsHoldWhatTheViewerMaySeeNewestNumberFirst)
{
    // Saving in the order 10, 12, 11 leaves the stored list as 11, 12, 10, since new offers go to
    // the front. The manager's expected 12, 11, 10 therefore depends on sorting by number.
    run(repository.saveOffer(localOffer("18F2A3C4B10")));
    run(repository.saveOffer(localOffer("18F2A3C4B12", QStringLiteral("u9"))));
    run(repository.saveOffer(localOffer("18F2A3C4B11", QStringLiteral("u9"), {"u1"})));
    // Created by u1, this offer would pass the visibility check, so being a revision is what keeps
    // it out of the lists.
    Offer::Fields revision = localOffer("18F2A3C4B10-R1").fields();
    revision.isRevision = true;
    run(repository.saveOffer(Offer(revision)));

    // Without a viewer the answer is an empty list, not the full one.
    EXPECT_TRUE(run(repository.getOffers(std::nullopt)).empty());
    // Offer 10 is the member's own and 11 is granted; 12 belongs to u9 without a grant and stays
    // hidden.
    EXPECT_EQ(localOfferIds(run(repository.getOffers(kLocalOfferMember))), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
    EXPECT_EQ(localOfferIds(run(repository.getOffers(localOfferManager()))), (QStringList{"18F2A3C4B12", "18F2A3C4B11", "18F2A3C4B10"}));
    // A revision offer is reached by id only.
    EXPECT_TRUE(run(repository.getOfferById("18F2A3C4B10-R1")));
    EXPECT_FALSE(run(repository.getOfferById("nope")));

    std::vector<std::vector<Offer>> lists;
    CloudListenerRegistration watching = repository.watchOffers(kLocalOfferMember, [&](const std::vector<Offer> &offers) { lists.push_back(offers); }, {});
    EXPECT_TRUE(lists.empty()); // never inside the call
    // The second turn of the event loop would expose a repeated delivery.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(localOfferIds(lists[0]), (QStringList{"18F2A3C4B11", "18F2A3C4B10"}));
}

TEST_F(LocalOfferRepositoryTest, ANewOfferGoesFirstAResavedOneKeepsItsPlaceAndWritesFollowTheList)
{
    DebugLogCapture log;
    run(repository.saveOffer(localOffer("A")));
    run(repository.saveOffer(localOffer("B")));
    run(repository.saveOffer(localOffer("C")));
    EXPECT_EQ(storedIds(), (QStringList{"C", "B", "A"}));
    Offer::Fields renamed = localOffer("B").fields();
    renamed.customerTitle = QStringLiteral("Yeni");
    run(repository.saveOffer(Offer(renamed)));
    EXPECT_EQ(storedIds(), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(run(repository.getOfferById("B"))->customerTitle(), "Yeni");
    EXPECT_EQ(log.lines().last(), "Offer successfully saved locally: B");

    run(repository.updateVisibleToUserIds("A", {"u4", "u5"}));
    EXPECT_EQ(run(repository.getOfferById("A"))->visibleToUserIds(), (QStringList{"u4", "u5"}));
    // An unknown id is passed over quietly: no exception comes out and no entry is added.
    run(repository.updateVisibleToUserIds("missing", {"u4"}));
    EXPECT_EQ(storedIds(), (QStringList{"C", "B", "A"}));

    run(repository.deleteOffer("B"));
    EXPECT_EQ(storedIds(), (QStringList{"C", "A"}));
    EXPECT_EQ(log.lines().last(), "Offer successfully deleted locally: B");
}

TEST_F(LocalOfferRepositoryTest, ACreationRefusesATakenIdEvenOfAnEntryThatNoLongerReads)
{
    // Without its date D no longer reads as an offer, yet its id is still in the text. The check
    // for taken ids must therefore cover entries that the queries skip.
    CloudMap noDate = CloudMap::fromJson(OfferJson::toJson(localOffer("D")));
    noDate.remove("date");
    preferences.setStringList(LocalOfferRepository::kPreferenceKey, {QString::fromStdString(noDate.toJson().dump())});
    run(repository.saveOffer(localOffer("A")));
    const QStringList before = stored();

    // The new offers name u9 as creator, so an id counts as taken whoever made the stored offer.
    for (const char *taken : {"A", "D"})
        EXPECT_EQ(codeOf(repository.createOffer(localOffer(taken, QStringLiteral("u9")))), "already-exists") << taken;
    // Compares whole texts and not just ids, so a refused creation that altered A or D would be
    // noticed.
    EXPECT_EQ(stored(), before);

    run(repository.createOffer(localOffer("N")));
    EXPECT_EQ(storedIds(), (QStringList{"N", "A", "D"}));
}

TEST_F(LocalOfferRepositoryTest, OverlappingWritesLoseNone)
{
    // All started before any is awaited, as independent screens would.
    std::vector<QCoro::Task<void>> writes;
    // For i = 4, 9, 14 and 19 an update of offer i - 2 is started as well, which means O2, O7, O12
    // and O17. Each of them has had its save started by then.
    for (int i = 0; i < 20; ++i) {
        writes.push_back(repository.saveOffer(localOffer(QStringLiteral("O%1").arg(i))));
        if (i % 5 == 4)
            writes.push_back(repository.updateVisibleToUserIds(QStringLiteral("O%1").arg(i - 2), {"u7"}));
    }
    writes.push_back(repository.deleteOffer("O0"));
    // A QCoro task can be moved but not copied, hence the reference and the move.
    for (QCoro::Task<void> &write : writes)
        run(std::move(write));
    const QStringList ids = storedIds();
    EXPECT_EQ(ids.size(), 19);
    EXPECT_FALSE(ids.contains("O0"));
    for (int i = 1; i < 20; ++i)
        EXPECT_TRUE(ids.contains(QStringLiteral("O%1").arg(i))) << i;
    // Ten more saves were started after this update. If one of them wrote back a list read before
    // the update, the grant to u7 would be lost.
    EXPECT_EQ(run(repository.getOfferById("O7"))->visibleToUserIds(), (QStringList{"u7"}));
}

TEST_F(LocalOfferRepositoryTest, AnUnreadableEntryIsSkippedWithOneLineAndKeptByOtherWrites)
{
    CloudMap noDate = CloudMap::fromJson(OfferJson::toJson(localOffer("D")));
    noDate.remove("date");
    CloudMap textPrice = CloudMap::fromJson(OfferJson::toJson(localOffer("P")));
    textPrice.insert("priceExclVat", "100");
    // The positions matter, as the log names entries without a readable id by their zero-based
    // index: the broken text is entry 2 and the array is entry 4. D and P are named by id.
    preferences.setStringList(LocalOfferRepository::kPreferenceKey,
                              {localOfferText(localOffer("18F2A3C4B10")), QString::fromStdString(noDate.toJson().dump()), "{not json",
                               QString::fromStdString(textPrice.toJson().dump()), "[1,2]"});
    DebugLogCapture log;
    EXPECT_EQ(localOfferIds(run(repository.getOffers(kLocalOfferMember))), (QStringList{"18F2A3C4B10"}));
    // Stops the test here if the count differs, since the lines below index into the log.
    ASSERT_EQ(log.lines().size(), 4);
    EXPECT_TRUE(log.lines()[0].contains(": D ("));
    EXPECT_TRUE(log.lines()[1].contains("entry 2"));
    EXPECT_TRUE(log.lines()[2].contains(": P (") && log.lines()[2].contains("priceExclVat"));
    EXPECT_TRUE(log.lines()[3].contains("entry 4"));

    log.clear();
    // Looking up D logs its own entry and stays silent about the other three damaged ones.
    EXPECT_FALSE(run(repository.getOfferById("D")));
    EXPECT_EQ(log.lines().size(), 1);

    // Writes of other offers keep the damaged entries; saving one of them mends it.
    run(repository.saveOffer(localOffer("N")));
    EXPECT_EQ(stored().size(), 6);
    // The id still matches the damaged entry, so the save replaces it in place and the count stays
    // at 6.
    run(repository.saveOffer(localOffer("D")));
    EXPECT_EQ(stored().size(), 6);
    EXPECT_TRUE(run(repository.getOfferById("D")));
    run(repository.deleteOffer("P"));
    // Deleting P works by id although P never read as an offer. The two marks left are the broken
    // text and the array.
    EXPECT_EQ(storedIds(), (QStringList{"N", "18F2A3C4B10", "D", "?", "?"}));
}

TEST_F(LocalOfferRepositoryTest, TheLocalListBelongsToOneCompany)
{
    DebugLogCapture log;
    run(repository.saveOffer(localOffer("A")));
    EXPECT_EQ(preferences.getString(LocalOfferRepository::kCompanyKey), "c1");
    EXPECT_EQ(repository.offersOfCompany("c1").size(), 1u);
    // Asking for another company's offers gives nothing but clears nothing either, as A is still
    // listed just below.
    EXPECT_TRUE(repository.offersOfCompany("c2").empty());

    // Without a known company the list is left as it is.
    company.reset();
    EXPECT_EQ(localOfferIds(run(repository.getOffers(localOfferManager()))), (QStringList{"A"}));

    // Another company: the list is gone before anything reads it, and stays gone.
    company = QStringLiteral("c2");
    log.clear();
    EXPECT_TRUE(run(repository.getOffers(localOfferManager())).empty());
    EXPECT_FALSE(run(repository.getOfferById("A")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(preferences.getString(LocalOfferRepository::kCompanyKey), "c2");
    // One line covers the change of company; the second read finds c2 recorded and has nothing
    // left to clear.
    EXPECT_EQ(log.lines().size(), 1);
    run(repository.saveOffer(localOffer("B")));
    // Going back to c1 does not bring A back, and it clears B in turn, so c2 finds nothing
    // afterwards.
    company = QStringLiteral("c1");
    EXPECT_TRUE(run(repository.getOffers(localOfferManager())).empty());
    EXPECT_TRUE(repository.offersOfCompany("c2").empty());

    // A list kept before lists had owners belongs to the first company that uses it.
    preferences.remove(LocalOfferRepository::kCompanyKey);
    preferences.setStringList(LocalOfferRepository::kPreferenceKey, {localOfferText(localOffer("OLD"))});
    company = QStringLiteral("c3");
    // offersOfCompany is the first call to touch the list here, so it too records the owner.
    EXPECT_EQ(localOfferIds(repository.offersOfCompany("c3")), (QStringList{"OLD"}));
    EXPECT_EQ(preferences.getString(LocalOfferRepository::kCompanyKey), "c3");
}
