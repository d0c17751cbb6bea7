/*
 * Runs a record watch over the fixture's database, wrapped in a recording one, and checks what
 * reaches the caller: record lists, failures and log lines for unreadable notes. The fixture seeds
 * data as admin, signs in as "u1" and builds a setup whose decoder counts the notes it decodes on
 * another thread. A test picks a planner, calls start(), stores notes and waits until the
 * callbacks have filled `lists` or `failures`. Where nothing may arrive, it lets pending events
 * run before it looks, since an early look would prove nothing.
 */
#include "core/firebase/cloud_record_watch.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/debug_log_capture.h"
#include "support/recording_cloud_database.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <atomic>
#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Lies under the company and product that setup() gives its resolver; storeNote() and both
// planners use this one collection.
const QString kRecordWatchNotes = QStringLiteral("companies/c1/modular_tank/root/notes");

struct WatchNote {
    QString id;
    QString text;
};

using NoteWatch = CloudRecordWatch<WatchNote>;

// Keeps the order of the list, so one comparison checks which notes came and in what order.
QStringList recordWatchIds(const std::vector<WatchNote> &notes)
{
    QStringList ids;
    for (const WatchNote &note : notes)
        ids.append(note.id);
    return ids;
}

// The primary lane's notes, then the shared lane's: what the lanes delivered, in lane order.
std::vector<WatchNote> recordWatchConcatenate(const std::vector<WatchNote> &primary, const std::vector<WatchNote> *shared)
{
    // A null `shared` leaves the primary list as it is. Nothing here removes duplicates: a note
    // that both queries find would be listed twice.
    std::vector<WatchNote> all = primary;
    if (shared)
        all.insert(all.end(), shared->begin(), shared->end());
    return all;
}

class CloudRecordWatchTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        run(admin->commit(seed));
        signInAs("u1");
        // A new wrapper for each test, so the recorded listens and error listeners are that test's
        // own.
        recording = std::make_shared<RecordingCloudDatabase>(database);
    }
    void TearDown() override
    {
        // Let go before the base class tears down the database that the wrapper was made around.
        recording.reset();
        CloudDatabaseTest::TearDown();
    }

    // Notes have a text; one without is unreadable. Decodes away from the UI thread are counted.
    NoteWatch::Setup setup(NoteWatch::Planner plan, NoteWatch::Cache::Reuse reuse = NoteWatch::Cache::Reuse::KeepDecoded)
    {
        // The decoder holds its own share of the counter instead of `this`, so a decode still
        // running on a worker does not depend on the fixture. The counter is atomic because a
        // worker raises it while the test reads it.
        const std::shared_ptr<std::atomic<int>> offThread = decodedOffThread;
        return NoteWatch::Setup{
            [db = recording] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); },
            std::move(plan),
            [offThread](const CloudDocumentSnapshot &document) {
                // The application object belongs to the main thread, which also runs the test, so
                // any other current thread is a worker.
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    ++*offThread;
                // Either the record or the failure is filled below. The id is set in both cases,
                // because the report of an unreadable note names it. A number does not pass as
                // text: {"text": 7} ends as "no text".
                CloudDecodedDocument<WatchNote> decoded{document.id, document.updateTime, std::nullopt, QString()};
                const CloudValue *text = document.data.find("text");
                if (text && text->isText())
                    decoded.record = WatchNote{document.id, text->toText()};
                else
                    decoded.failure = QStringLiteral("no text");
                return decoded;
            },
            [](const CloudDecodedDocument<WatchNote> &decoded) { qDebug().noquote() << QStringLiteral("unreadable note ") + decoded.id; },
            reuse};
    }
    // The notes of "u1" joined with the notes shared with "u1"; none held unless the test says.
    static NoteWatch::Planner joinedPlanner()
    {
        return [](const FirestorePathResolver &) {
            const CloudQuery notes(kRecordWatchNotes);
            return NoteWatch::Plan{notes.where(QStringLiteral("owner"), CloudFilterOperator::Equal, "u1"),
                                   notes.where(QStringLiteral("sharedWith"), CloudFilterOperator::ArrayContains, "u1"), &recordWatchConcatenate};
        };
    }
    static NoteWatch::Planner allNotesPlanner()
    {
        // Without a second query there is one lane only. The same compose function fits, as it
        // accepts a null `shared`.
        return [](const FirestorePathResolver &) { return NoteWatch::Plan{CloudQuery(kRecordWatchNotes), std::nullopt, &recordWatchConcatenate}; };
    }

    // Written as admin, so a test can store notes that belong to "u9" while "u1" is signed in.
    void storeNote(const QString &id, const CloudMap &data) { run(admin->set(kRecordWatchNotes + QLatin1Char('/') + id, data)); }

    CloudListenerRegistration start(NoteWatch::Setup watchSetup)
    {
        // Each callback appends one entry, so the sizes of the two vectors tell how often the
        // watch delivered and failed.
        return NoteWatch::start(
            std::move(watchSetup), [this](const std::vector<WatchNote> &notes) { lists.push_back(notes); },
            [this](std::exception_ptr failure) { failures.push_back(failure); });
    }

    std::shared_ptr<RecordingCloudDatabase> recording;
    std::shared_ptr<std::atomic<int>> decodedOffThread = std::make_shared<std::atomic<int>>(0);
    std::vector<std::vector<WatchNote>> lists;
    std::vector<std::exception_ptr> failures;
};

} // namespace

TEST_F(CloudRecordWatchTest, JoinedLanesDeliverNothingBeforeBothHaveAnsweredThenTheComposedList)
{
    // Holds back the answer of the query on `owner`, the primary lane. It is set before start() so
    // that the first snapshot is already caught.
    recording->heldField = QStringLiteral("owner");
    storeNote("a", {{"owner", "u1"}, {"text", "mine"}});
    storeNote("b", {{"owner", "u9"}, {"sharedWith", CloudArray{CloudValue("u1")}}, {"text", "shared"}});
    storeNote("bad", {{"owner", "u1"}});

    DebugLogCapture log;
    CloudListenerRegistration watching = start(setup(joinedPlanner()));
    ASSERT_TRUE(waitUntil([&] { return recording->hasWaiting(); }));
    EXPECT_EQ(recording->listens, (QStringList{"owner ==", "sharedWith array-contains"}));
    // Gives the shared lane's answer time to arrive; otherwise the empty list could simply mean
    // that it was still on its way.
    processEvents();
    EXPECT_TRUE(lists.empty()); // the shared lane alone has answered

    recording->release();
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
    EXPECT_EQ(recordWatchIds(lists[0]), (QStringList{"a", "b"}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines()[0], "unreadable note bad");

    // A change in one lane delivers the composition again with the other lane's latest list;
    // the unreadable note is not decoded again.
    storeNote("c", {{"owner", "u9"}, {"sharedWith", CloudArray{CloudValue("u1")}}, {"text", "more"}});
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
    EXPECT_EQ(recordWatchIds(lists[1]), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(CloudRecordWatchTest, AListenerFailureEndsBothLanesAndReachesTheCallerOnce)
{
    storeNote("a", {{"owner", "u1"}, {"text", "mine"}});
    CloudListenerRegistration watching = start(setup(joinedPlanner()));
    // Both lanes have answered once this list is there, so the failure below hits a watch that is
    // fully running.
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
    ASSERT_EQ(recording->errorListeners.size(), 2u);

    // Called directly on this thread, so the failure is expected on the next line without any
    // waiting.
    recording->errorListeners[1](CloudException::unavailable(QStringLiteral("gone")));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(cloudErrorCodeOf(failures[0]), QStringLiteral("unavailable"));
    // The partner lane went with it: its failure and its snapshots reach nobody.
    recording->errorListeners[0](CloudException::internal());
    // This note matches the `owner` query, so a primary lane that was still alive would deliver a
    // second list.
    storeNote("b", {{"owner", "u1"}, {"text", "later"}});
    processEvents();
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(lists.size(), 1u);
}

TEST_F(CloudRecordWatchTest, BeforeListeningAFailureOfThePathsEndsTheWatchAndNoPlanDeliversOneEmptyList)
{
    NoteWatch::Setup failingPaths = setup(allNotesPlanner());
    // The exception has to reach the failure callback with its type intact, which the rethrow
    // below checks.
    failingPaths.scope = []() -> FirestorePathResolver { throw std::runtime_error("no tenant"); };
    CloudListenerRegistration failing = start(std::move(failingPaths));
    ASSERT_TRUE(waitUntil([&] { return !failures.empty(); }));
    EXPECT_THROW(std::rethrow_exception(failures[0]), std::runtime_error);

    // An empty planner means that there is nothing to watch: one empty list, and no listen on the
    // database.
    CloudListenerRegistration nothing = start(setup({}));
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
    EXPECT_TRUE(lists[0].empty());
    storeNote("a", {{"owner", "u1"}, {"text", "mine"}});
    processEvents();
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(recording->listens.isEmpty());
}

TEST_F(CloudRecordWatchTest, StoppingDropsAWaitingSnapshotAndEveryLaterOne)
{
    recording->heldField = QStringLiteral("owner");
    storeNote("a", {{"owner", "u1"}, {"text", "mine"}});
    CloudListenerRegistration watching = start(setup(joinedPlanner()));
    ASSERT_TRUE(waitUntil([&] { return recording->hasWaiting(); }));
    // The stop falls between the arrival of the held snapshot and its delivery, which release()
    // then attempts on a stopped watch.
    watching.remove();
    recording->release();
    storeNote("b", {{"owner", "u1"}, {"text", "later"}});
    processEvents();
    EXPECT_TRUE(lists.empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(CloudRecordWatchTest, ManyDocumentsToDecodeGoToAWorkerAndAFewAreDecodedHere)
{
    struct Case {
        const char *name;
        NoteWatch::Cache::Reuse reuse;
        int offThreadAfterOneChange; // 40 notes and one unreadable, then one note changes
        int linesAfterOneChange;
    };
    // The first snapshot has 40 + 1 = 41 documents, all decoded on a worker. With kept records the
    // change costs one decode on this thread, so the count stays at 41. Without them all are
    // decoded again, 41 + 41 = 82, and the unreadable note is logged a second time.
    const Case cases[] = {
        {"kept decoded: only the changed note, here", NoteWatch::Cache::Reuse::KeepDecoded, 41, 1},
        {"decoded every time: all of them again, on a worker", NoteWatch::Cache::Reuse::DecodeEverySnapshot, 82, 2},
    };
    CloudWriteBatch batch;
    // Padding to two digits gives n00 to n39, so the order by id is also the order by number, and
    // lists[1][7] below is n07. The unreadable "zz" sorts behind them.
    for (int i = 0; i < 40; ++i)
        batch.set(kRecordWatchNotes + QStringLiteral("/n%1").arg(i, 2, 10, QLatin1Char('0')), {{"text", "note"}});
    batch.set(kRecordWatchNotes + QStringLiteral("/zz"), {{"text", 7}});
    run(admin->commit(batch));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // List and counter belong to the fixture and would otherwise carry over from the case
        // before.
        lists.clear();
        *decodedOffThread = 0;
        DebugLogCapture log;
        CloudListenerRegistration watching = start(setup(allNotesPlanner(), c.reuse));
        ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
        EXPECT_EQ(lists[0].size(), 40u);
        EXPECT_EQ(*decodedOffThread, 41);
        EXPECT_EQ(log.lines().size(), 1);

        // The text differs between the cases, so the second one really changes the note that the
        // first one left behind.
        storeNote("n07", {{"text", QStringLiteral("changed %1").arg(int(c.reuse))}});
        ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
        EXPECT_EQ(lists[1][7].text, QStringLiteral("changed %1").arg(int(c.reuse)));
        EXPECT_EQ(*decodedOffThread, c.offThreadAfterOneChange);
        EXPECT_EQ(log.lines().size(), c.linesAfterOneChange);
    }
}
