/*
 * Exercises the local reservation store, which keeps all reservations as one JSON object in a
 * single preference entry, keyed by id. Tests either save through the repository or plant raw
 * text, then look at both the answers and the stored text. That second look matters because a
 * write rewrites the shared text and must carry along entries it could not read. Watches deliver
 * through the event loop, so the tests turn it before counting lists. A separate key records the
 * company the copy belongs to.
 */
#include "features/assembly_plan/repositories/local_assembly_reservation_repository.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/assembly_reservation_store_samples.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

using LocalReservations = LocalAssemblyReservationRepository;

// Member order matters: the repository is built last from a pointer to preferences and a lambda
// reading company. The lambda looks at company on each call, so a test switches companies by
// assigning the field.
class LocalAssemblyReservationRepositoryTest : public ::testing::Test {
protected:
    QString storedText() const { return preferences.getString(LocalReservations::kPreferenceKey).value_or(QString()); }
    // Replaces the whole entry without going through the repository and sets no company key. A
    // copy without that key is still read, as the tests that plant entries rely on.
    void store(const nlohmann::ordered_json &object) { preferences.setString(LocalReservations::kPreferenceKey, QString::fromStdString(object.dump())); }
    static nlohmann::ordered_json stored(const AssemblyReservation &reservation) { return reservation.toJson().toJson(); }
    // Needs an entry to be present: a missing one gives empty text, which the JSON parser rejects
    // with an exception.
    nlohmann::json storedObject() const { return nlohmann::json::parse(storedText().toStdString()); }
    static void turn()
    {
        // Several rounds give work posted during one round a chance to run in the next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    QString company = QStringLiteral("c1");
    LocalReservations repository{&preferences, [this] { return std::optional<QString>(company); }};
};

} // namespace

TEST_F(LocalAssemblyReservationRepositoryTest, AMissingOrEmptyEntryIsNoReservation)
{
    EXPECT_TRUE(repository.readAll().empty());
    // Empty text counts as nothing stored, unlike malformed text, which fails every operation.
    preferences.setString(LocalReservations::kPreferenceKey, QString());
    EXPECT_TRUE(run(repository.getReservationsInRange("2000-01-01", "2099-12-31")).empty());
}

TEST_F(LocalAssemblyReservationRepositoryTest, SavedReservationsAreStoredByIdAndReplacedWhole)
{
    const AssemblyReservation first = storeSampleReservation("r1", "2025-03-03", [](AssemblyReservation::Fields &f) {
        f.customerName = QStringLiteral("Işık");
        f.sortAt = LocalDateTime(2025, 3, 3, 7, 0, 0, 0, 0, true);
    });
    run(repository.saveReservation(first));
    run(repository.saveReservation(storeSampleReservation("r2", "2025-03-04")));
    const nlohmann::json object = storedObject();
    ASSERT_TRUE(object.contains("r1"));
    EXPECT_EQ(object["r1"]["id"], "r1");
    EXPECT_EQ(object["r1"]["customerName"], "Işık");
    // The fraction .125007 shows that microseconds survive in the stored text.
    EXPECT_EQ(object["r1"]["createdAt"], "2025-02-20T08:30:00.125007Z");
    EXPECT_EQ(repository.readAll(), (std::vector<AssemblyReservation>{first, storeSampleReservation("r2", "2025-03-04")}));

    // The new date 2025-03-05 is later than that of "r2", yet "r1" still comes first below,
    // because readAll orders by id and not by date. The vanished customerName shows that fields of
    // the old entry are not merged in.
    const AssemblyReservation second = storeSampleReservation("r1", "2025-03-05");
    run(repository.saveReservation(second));
    EXPECT_FALSE(storedObject()["r1"].contains("customerName"));
    EXPECT_EQ(storeReservationIds(repository.readAll()), (QStringList{"r1", "r2"}));
    EXPECT_EQ(repository.readAll().front(), second);
}

// Unlike the cloud watch, which goes by the anchor alone, this read takes a reservation when one
// of its days is in the range. The anchor then only sets the order.
TEST_F(LocalAssemblyReservationRepositoryTest, TheRangeReadTakesEveryReservationWithADayInTheRangeByAnchor)
{
    const auto spread = [](const QStringList &keys) {
        return [keys](AssemblyReservation::Fields &f) { f.reservationDateKeys = keys; };
    };
    run(repository.saveReservation(storeSampleReservation("late", "2025-03-05")));
    run(repository.saveReservation(storeSampleReservation("spread", "2025-03-01", spread({"2025-03-01", "2025-03-02", "2025-03-03"}))));
    run(repository.saveReservation(storeSampleReservation("before", "2025-02-27", spread({"2025-02-27", "2025-03-01"}))));
    run(repository.saveReservation(storeSampleReservation("after", "2025-03-06")));
    run(repository.saveReservation(storeSampleReservation("first", "2025-03-02")));
    // "spread" is taken for its days 2025-03-02 and 2025-03-03 and comes first, since its anchor
    // is 2025-03-01. "before" has days on 2025-02-27 and 2025-03-01, both ahead of the range, and
    // is left out.
    EXPECT_EQ(storeReservationIds(run(repository.getReservationsInRange("2025-03-02", "2025-03-05"))), (QStringList{"spread", "first", "late"}));
    EXPECT_EQ(storeReservationIds(repository.readInRange("2025-03-06", "2025-03-06")), QStringList{"after"});
    EXPECT_TRUE(repository.readInRange("2025-03-07", "2025-03-31").empty());
}

TEST_F(LocalAssemblyReservationRepositoryTest, DeletingAnUnknownIdLeavesTheCopyAsItIs)
{
    run(repository.saveReservation(storeSampleReservation("r1")));
    const QString before = storedText();
    run(repository.deleteReservation("missing"));
    // The comparison is on the raw text, so a delete that finds nothing must leave it identical.
    EXPECT_EQ(storedText(), before);
    run(repository.deleteReservation("r1"));
    EXPECT_TRUE(repository.readAll().empty());
}

TEST_F(LocalAssemblyReservationRepositoryTest, AnUnreadableEntryIsNamedOnceSkippedAndKeptAsItIs)
{
    nlohmann::ordered_json broken = stored(storeSampleReservation("broken"));
    broken.erase("createdAt");
    nlohmann::ordered_json crew = stored(storeSampleReservation("crew"));
    crew["type"] = "crew";
    // Beside one good entry stand a reservation lacking createdAt, a plain number and a retired
    // type. The first two are each logged, which gives exactly two lines; the retired one is
    // passed over silently.
    store({{"good", stored(storeSampleReservation("good"))}, {"broken", broken}, {"notAMap", 17}, {"crew", crew}});
    DebugLogCapture log;
    EXPECT_EQ(storeReservationIds(repository.readAll()), QStringList{"good"});
    ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().filter("broken").size() == 1 && log.lines().filter("notAMap").size() == 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().filter("crew").isEmpty());

    // A write keeps the unreadable entries untouched and drops the retired one.
    run(repository.saveReservation(storeSampleReservation("new")));
    const nlohmann::json object = storedObject();
    // Comparing as nlohmann::json ignores the order of keys, so the entry may be written back in
    // another order but with the same content.
    EXPECT_EQ(object["broken"], nlohmann::json(broken));
    EXPECT_EQ(object["notAMap"], 17);
    EXPECT_FALSE(object.contains("crew"));
    EXPECT_EQ(storeReservationIds(repository.readAll()), (QStringList{"good", "new"}));
}

TEST_F(LocalAssemblyReservationRepositoryTest, AnEntryIdIsTheKeyOfItsMember)
{
    // The entry's own id field says "somebody" while its key is "r1"; the key wins when they
    // differ.
    nlohmann::ordered_json other = stored(storeSampleReservation("somebody"));
    store({{"r1", other}});
    EXPECT_EQ(storeReservationIds(repository.readAll()), QStringList{"r1"});
}

TEST_F(LocalAssemblyReservationRepositoryTest, TextThatIsNoJsonObjectFailsEveryOperationAndIsNeverOverwritten)
{
    // The first text is malformed, while the other two are valid JSON of the wrong kind. Each
    // operation has to throw before it writes, or a save would replace data that could not be
    // read.
    for (const char *text : {"{not json", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(text);
        preferences.setString(LocalReservations::kPreferenceKey, QString::fromLatin1(text));
        EXPECT_THROW(repository.readAll(), FormatError);
        EXPECT_THROW(run(repository.getReservationsInRange("2025-01-01", "2025-12-31")), FormatError);
        EXPECT_THROW(run(repository.saveReservation(storeSampleReservation("r1"))), FormatError);
        EXPECT_THROW(run(repository.deleteReservation("r1")), FormatError);
        EXPECT_THROW(repository.storeAnswer({storeSampleReservation("r1")}, "2025-01-01", "2025-12-31", {"r1"}), FormatError);
        EXPECT_EQ(storedText(), QString::fromLatin1(text));
    }
}

TEST_F(LocalAssemblyReservationRepositoryTest, AnotherCompanysCopyIsClearedBeforeUse)
{
    run(repository.saveReservation(storeSampleReservation("r1")));
    company = QStringLiteral("c2");
    // Capturing starts after the switch, so the one expected line comes from the readAll that
    // notices the other company.
    DebugLogCapture log;
    EXPECT_TRUE(repository.readAll().empty());
    EXPECT_EQ(log.lines().filter("Cleared the assembly reservations saved locally for another company").size(), 1);
    run(repository.saveReservation(storeSampleReservation("r2")));
    EXPECT_EQ(preferences.getString(LocalReservations::kCompanyKey), QStringLiteral("c2"));
    // Returning to "c1" finds nothing: its reservation was erased on the switch, not set aside,
    // and the copy now belongs to "c2".
    company = QStringLiteral("c1");
    EXPECT_TRUE(repository.readAll().empty());
}

TEST_F(LocalAssemblyReservationRepositoryTest, OverlappingSavesAllArrive)
{
    // All fifty tasks are created before the first is awaited. Because the saves share one text, a
    // save working from an outdated read would drop another's entry and the count would fall below
    // 50.
    std::vector<QCoro::Task<void>> saves;
    for (int i = 0; i < 50; ++i)
        saves.push_back(repository.saveReservation(storeSampleReservation(QStringLiteral("r%1").arg(i))));
    for (QCoro::Task<void> &save : saves)
        run(std::move(save));
    EXPECT_EQ(repository.readAll().size(), 50u);
}

TEST_F(LocalAssemblyReservationRepositoryTest, TheWatchDeliversLaterAndAgainAfterEachSaveOrDelete)
{
    run(repository.saveReservation(storeSampleReservation("r1", "2025-03-03")));
    std::vector<QStringList> lists;
    CloudListenerRegistration watching = repository.watchReservationsInRange(
        "2025-03-01", "2025-03-07", [&](const std::vector<AssemblyReservation> &reservations) { lists.push_back(storeReservationIds(reservations)); },
        [](std::exception_ptr) { ADD_FAILURE() << "error"; });
    // The first list is not delivered inside the call, so the caller already holds the
    // registration when the callback runs.
    EXPECT_TRUE(lists.empty());
    turn();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.back(), QStringList{"r1"});

    run(repository.saveReservation(storeSampleReservation("r2", "2025-03-04")));
    turn();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists.back(), (QStringList{"r1", "r2"}));
    // Outside the range: delivered again all the same, unchanged.
    run(repository.saveReservation(storeSampleReservation("r3", "2025-04-01")));
    // This delete and the save before it happen within one turn and produce a single list: the
    // count goes from 2 to 3, not to 4. "r3" is absent from it because 2025-04-01 is past the
    // range.
    run(repository.deleteReservation("r1"));
    turn();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists.back(), QStringList{"r2"});

    watching.remove();
    // The new reservation lies inside the watched range, so an unchanged count can only come from
    // the removal.
    run(repository.saveReservation(storeSampleReservation("r4", "2025-03-05")));
    turn();
    EXPECT_EQ(lists.size(), 3u);
}

TEST_F(LocalAssemblyReservationRepositoryTest, AWatchRemovedBeforeItsFirstListOrAFailingReadDeliversNoList)
{
    // The registration goes out of scope before the loop turns, and its destruction is enough to
    // cancel the pending first list.
    bool delivered = false;
    {
        CloudListenerRegistration watching = repository.watchReservationsInRange(
            "2025-03-01", "2025-03-07", [&](const std::vector<AssemblyReservation> &) { delivered = true; }, {});
    }
    turn();
    EXPECT_FALSE(delivered);

    preferences.setString(LocalReservations::kPreferenceKey, QStringLiteral("{broken"));
    std::exception_ptr failure;
    // The unreadable text does not make the call throw; the error goes to the callback as an
    // exception pointer and takes the place of the list.
    CloudListenerRegistration failing = repository.watchReservationsInRange(
        "2025-03-01", "2025-03-07", [&](const std::vector<AssemblyReservation> &) { delivered = true; },
        [&](std::exception_ptr error) { failure = error; });
    turn();
    EXPECT_FALSE(delivered);
    EXPECT_THROW(std::rethrow_exception(failure), FormatError);
}

TEST_F(LocalAssemblyReservationRepositoryTest, ACloudAnswerReplacesWhatItHoldsAndRemovesWhatItLacksInsideItsRange)
{
    nlohmann::ordered_json unreadable = stored(storeSampleReservation("unreadable", "2025-03-04"));
    // A number where the user id belongs makes the entry unreadable, so it has to stay even though
    // the answer does not name it.
    unreadable["createdByUserId"] = 5;
    store({{"gone", stored(storeSampleReservation("gone", "2025-03-03"))},
           {"skipped", stored(storeSampleReservation("skipped", "2025-03-04"))},
           {"unreadable", unreadable},
           // Its later days reach the range, its anchor does not: the query never answers for it.
           {"earlier", stored(storeSampleReservation("earlier", "2025-02-28", [](AssemblyReservation::Fields &f) {
                f.reservationDateKeys = QStringList{"2025-02-28", "2025-03-01", "2025-03-02"};
            }))},
           {"edgeEnd", stored(storeSampleReservation("edgeEnd", "2025-03-07"))},
           {"later", stored(storeSampleReservation("later", "2025-03-08"))},
           {"kept", stored(storeSampleReservation("kept", "2025-03-02"))}});
    // The cloud moved "kept" from 2025-03-02 to 2025-03-05, and the check at the end finds the new
    // version under the later day.
    const AssemblyReservation changed = storeSampleReservation("kept", "2025-03-05");
    // "skipped" is a document of the answer that did not read.
    repository.storeAnswer({changed, storeSampleReservation("fresh", "2025-03-06")}, "2025-03-01", "2025-03-07", {"kept", "fresh", "skipped"});
    const nlohmann::json object = storedObject();
    // "edgeEnd" sits exactly on the end key 2025-03-07 and goes, so the end belongs to the range;
    // "later", one day on, stays.
    for (const char *gone : {"gone", "edgeEnd"})
        EXPECT_FALSE(object.contains(gone)) << gone;
    for (const char *kept : {"skipped", "unreadable", "earlier", "later", "kept", "fresh"})
        EXPECT_TRUE(object.contains(kept)) << kept;
    EXPECT_EQ(object["unreadable"], nlohmann::json(unreadable));
    EXPECT_EQ(repository.readInRange("2025-03-05", "2025-03-05"), std::vector<AssemblyReservation>{changed});
}
