/*
 * Checks that a write batch carries an id of its own and that a commit sent again under the same
 * id changes nothing a second time. The fixture puts a trigger on the counters collection, and the
 * tests count what a repeat would disturb: the counter's value, listener snapshots, trigger
 * events, the realm's sequence number and the journal rows. Lost answers are injected through the
 * backend's faults, so a commit takes effect while its caller sees an error. Retry delays and the
 * age of journal rows run on the fixture's clock, which the tests advance themselves.
 */
#include "core/utils/firestore_retry.h"
#include "platform/errors/attempt.h"
#include "platform/cloud/cloud_test_support.h"

#include <QRegularExpression>

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// A counter with a trigger on it, so that a commit applied twice would show in the document, in
// a listener and in the trigger's events.
class CommitIdTest : public CloudDatabaseTest {
protected:
    // The trigger has to be in the module before the backend is reopened with it. Its callback
    // writes into a member of this fixture, one path for each event.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        auto module = std::make_shared<CloudServerModule>();
        module->addTrigger("noteCounters", "counters/{id}", [this](CloudTriggerEvent event) -> QCoro::Task<void> {
            triggered.push_back(event.path);
            co_return;
        });
        reopen(module);
    }

    // A document that was never written counts as 0 here, the same start an increment has.
    qint64 countOf(const QString &path) { return valueOf(admin->get(path)).get("n").toInteger(); }
    static CloudWriteBatch countingBatch(const QString &path, const QString &by)
    {
        // The increment shows how often the batch was applied, and the plain set shows whether a
        // late resend overwrote newer data. Each call builds a fresh batch and so a fresh id, even
        // for equal arguments.
        CloudWriteBatch batch;
        batch.merge(path, {{"n", CloudValue::increment(1)}}).set("counters/last", {{"by", by}});
        return batch;
    }
    int journalEntriesOf(const QString &commitId) const
    {
        // The id can be spliced into the SQL as it is because it consists of 32 hex digits. COUNT
        // gives one row even when nothing matches, so reading the first cell works for a forgotten
        // id too.
        const QByteArray sql = "SELECT COUNT(*) FROM cloud_commits WHERE commit_id = '" + commitId.toUtf8() + "'";
        return fileRows(filePath(), sql.constData()).at(0).at(0).toInt();
    }

    std::vector<QString> triggered;
};

} // namespace

TEST(CloudWriteBatchTest, ABatchKeepsItsIdInCopiesAndTakesANewOneWithEachWrite)
{
    CloudWriteBatch batch;
    const QString empty = batch.commitId();
    EXPECT_EQ(empty.size(), 32);
    EXPECT_NE(CloudWriteBatch().commitId(), empty);
    batch.set("a/b", {{"n", 1}});
    const QString withOne = batch.commitId();
    EXPECT_NE(withOne, empty);
    // The copy has to stay on the id it was taken with: adding a write to the original below gives
    // only the original a new one.
    const CloudWriteBatch copy = batch;
    EXPECT_EQ(copy.commitId(), withOne);
    batch.remove("a/c");
    EXPECT_NE(batch.commitId(), withOne);
    EXPECT_EQ(copy.commitId(), withOne);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(batch.commitId()).hasMatch());
}

TEST_F(CommitIdTest, AResentBatchIsAppliedOnce)
{
    std::vector<CloudDocumentSnapshot> seen;
    CloudListenerRegistration listening = admin->listen("counters/c", [&](const CloudDocumentSnapshot &snapshot) { seen.push_back(snapshot); });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);

    CloudWriteBatch batch = countingBatch("counters/c", "first");
    backend->faults().loseAnswerNext("counters");
    EXPECT_EQ(codeOf(admin->commit(batch)), "deadline-exceeded");
    // The answer was lost, not the commit.
    EXPECT_EQ(countOf("counters/c"), 1);
    processEvents();
    // One snapshot from the start of listening and one from the commit whose answer was lost.
    EXPECT_EQ(seen.size(), 2u);
    // The batch writes two documents that match the trigger's pattern, counters/c and
    // counters/last.
    EXPECT_EQ(triggered.size(), 2u);
    const auto sequences = fileRows(filePath(), "SELECT sequence FROM cloud_realms WHERE realm = 'top-level'");

    // Meanwhile another commit changes a document of the batch; the resend must not undo it.
    ASSERT_EQ(codeOf(admin->set("counters/last", {{"by", "other"}})), QString());
    processEvents();
    // Taken after the other commit's own event has arrived, so any growth from here on could only
    // come from the resends.
    const size_t triggeredBefore = triggered.size();
    const CloudWriteBatch copy = batch;
    EXPECT_EQ(codeOf(admin->commit(batch)), QString());
    EXPECT_EQ(codeOf(admin->commit(copy)), QString());
    processEvents();
    EXPECT_EQ(countOf("counters/c"), 1);
    EXPECT_EQ(valueOf(admin->get("counters/last")).get("by").toText(), "other");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(triggered.size(), triggeredBefore);
    // A resend takes no number in its realm either.
    const auto sequencesAfter = fileRows(filePath(), "SELECT sequence FROM cloud_realms WHERE realm = 'top-level'");
    // The one step is the set of counters/last by the other commit; the two resends add nothing to
    // it.
    EXPECT_EQ(sequencesAfter.at(0).at(0).toLongLong(), sequences.at(0).at(0).toLongLong() + 1);

    // The same writes in a batch built again are another commit, and so is the first batch once
    // a write was added to it.
    EXPECT_EQ(codeOf(admin->commit(countingBatch("counters/c", "again"))), QString());
    EXPECT_EQ(countOf("counters/c"), 2);
    // Adding a write gives the batch a new id, so its increment is no longer a resend and takes
    // the counter from 2 to 3.
    batch.set("counters/extra", {{"n", 1}});
    EXPECT_EQ(codeOf(admin->commit(batch)), QString());
    EXPECT_EQ(countOf("counters/c"), 3);
    processEvents();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CommitIdTest, RetryingWithTheSameBatchAppliesItOnce)
{
    struct Case {
        const char *name;
        bool sameBatch;
        qint64 count;
    };
    const std::vector<Case> cases = {
        {"the same batch resent", true, 1},
        {"a batch built for each attempt", false, 2},
    };
    for (const Case &c : cases) {
        const QString path = QStringLiteral("counters/%1").arg(c.sameBatch ? "same" : "rebuilt");
        const CloudWriteBatch batch = countingBatch(path, "retry");
        int answered = 0;
        const std::function<QCoro::Task<void>()> action = [&]() -> QCoro::Task<void> {
            // The failure is caught first so that the attempt is counted whether it failed or not,
            // and is then thrown on for the retry to see.
            auto committing = attempt(admin->commit(c.sameBatch ? batch : countingBatch(path, "retry")));
            const Attempt<void> outcome = co_await committing;
            ++answered;
            if (outcome.failure)
                std::rethrow_exception(outcome.failure);
        };
        backend->faults().loseAnswerNext(path);
        auto retrying = FirestoreRetry::run(action);
        // The first answer is lost; the retry waits its delay in virtual time.
        ASSERT_TRUE(waitUntil([&] { return answered == 1; })) << c.name;
        // The clock may move only after the first attempt was answered, since the delay starts
        // with that failure.
        clock->advance(FirestoreRetry::delayAfterAttempt(1));
        EXPECT_EQ(codeOf(std::move(retrying)), QString()) << c.name;
        // The attempt with the lost answer was applied as well. A rebuilt batch therefore counts 1
        // + 1 = 2, while the same batch stays at 1.
        EXPECT_EQ(countOf(path), c.count) << c.name;
    }
}

TEST_F(CommitIdTest, CommitIdsAreKeptForADay)
{
    struct Case {
        const char *name;
        std::chrono::hours later;
        bool remembered;
    };
    const std::vector<Case> cases = {
        {"a resend within the day", 23h, true},
        {"a resend after the day", 25h, false},
    };
    // Each case has its own counter, counters/23h and counters/25h, so the counts do not mix
    // although the clock runs on from one case to the next.
    for (const Case &c : cases) {
        const QString path = QStringLiteral("counters/%1h").arg(c.later.count());
        const CloudWriteBatch batch = countingBatch(path, c.name);
        ASSERT_EQ(codeOf(admin->commit(batch)), QString()) << c.name;
        clock->advance(c.later);
        // Old entries go when a later commit is made.
        ASSERT_EQ(codeOf(admin->set("other/x", {{"at", c.name}})), QString()) << c.name;
        EXPECT_EQ(journalEntriesOf(batch.commitId()) > 0, c.remembered) << c.name;
        EXPECT_EQ(codeOf(admin->commit(batch)), QString()) << c.name;
        // Once its journal row is gone, a resend looks like a new commit: after 25 hours the
        // increment runs again and the counter reads 2.
        EXPECT_EQ(countOf(path), c.remembered ? 1 : 2) << c.name;
    }
}
