/*
 * Checks how trigger events stored beside a commit are run, retried, claimed and handed on between
 * backends that share one database file. A test opens a backend with a module, commits an
 * announcement and moves the test clock, then waits until the outbox rows reach the expected
 * state. Those rows are read straight from the file, so they show what is stored, whichever
 * backend or process wrote it. The handler notes its runs in the fixture, while its lasting effect
 * is a delivery document written through the database.
 */
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/trigger_outbox.h"
#include "platform/cloud/helper/announcement_trigger.h"
#include "support/debug_log_capture.h"

#include <QProcess>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Announcements delivered by AnnouncementTrigger; the handler here records each run and fails
// while failuresLeft says so, after it has written its delivery.
class TriggerOutboxTest : public CloudDatabaseTest {
protected:
    // The handler captures the fixture, so the modules made here share runs and failuresLeft, and
    // none of their handlers may run after the fixture is gone.
    std::shared_ptr<const CloudServerModule> announcementModule()
    {
        auto module = std::make_shared<CloudServerModule>();
        module->addTrigger(AnnouncementTrigger::name(), AnnouncementTrigger::pattern(), [this](CloudTriggerEvent event) -> QCoro::Task<void> {
            // Kept without its database: a kept handle would keep the engine, and its outbox, alive.
            CloudTriggerEvent seen = event;
            seen.database.reset();
            runs.push_back(seen);
            auto delivering = AnnouncementTrigger::deliver(event);
            co_await delivering;
            // The countdown comes after the delivery is stored, so a failed run has already had
            // its effect. With failuresLeft = 3 the first three runs throw and the fourth
            // succeeds.
            if (failuresLeft > 0) {
                --failuresLeft;
                throw CloudException::unavailable(QStringLiteral("the mail server is away"));
            }
        });
        return module;
    }

    // The outbox rows: trigger name, path, claimed by, claimed until, failed runs.
    std::vector<QStringList> pendingRows() const
    {
        // Callers index the columns by position: 2 is claimed_by, 3 is claimed_until and 4 is
        // failed_runs. A change to the select list must be carried over to them.
        return fileRows(filePath(), "SELECT trigger_name, path, claimed_by, claimed_until, failed_runs FROM cloud_trigger_events ORDER BY id");
    }
    bool nothingPending() const { return pendingRows().empty(); }
    // Gives -1 when there is no row or more than one, so a wait for a count such as 1 cannot be
    // met by an outbox of the wrong size.
    int failedRunsOfTheOnlyRow() const
    {
        const std::vector<QStringList> rows = pendingRows();
        return rows.size() == 1 ? rows[0][4].toInt() : -1;
    }
    // Looks a commit up by its id together with its realm, and gives 0 when there is none, which
    // the check for a sequence above 0 then catches.
    qint64 sequenceOf(const QString &commitId, const QString &realm) const
    {
        const QByteArray sql = "SELECT sequence FROM cloud_commits WHERE commit_id = '" + commitId.toUtf8() + "' AND realm = '" + realm.toUtf8() + "'";
        const std::vector<QStringList> rows = fileRows(filePath(), sql.constData());
        return rows.empty() ? 0 : rows[0][0].toLongLong();
    }
    std::vector<CloudDocumentSnapshot> deliveries(const QString &companyId)
    {
        return valueOf(admin->query(CloudQuery(QStringLiteral("companies/%1/deliveries").arg(companyId)))).documents;
    }

    // Grows by one at the start of each run, failed ones included. Tests clear it when they want
    // to count from a later point.
    std::vector<CloudTriggerEvent> runs;
    int failuresLeft = 0;
};

// Reads the helper's output up to a line.
bool waitForLine(QProcess &process, const QByteArray &line, QByteArray &output)
{
    process.waitForStarted();
    // The newline is part of the match, so a line that has arrived only in part does not count. A
    // helper that exits early ends the loop too.
    while (!output.contains(line + '\n') && process.state() == QProcess::Running) {
        process.waitForReadyRead(10000);
        output += process.readAllStandardOutput();
    }
    // The loop also ends when the process stops, so the collected output decides the result.
    return output.contains(line + '\n');
}

} // namespace

// Both cases bring the event to the same point, with its delivery stored and its outbox row still
// there, and then let it run a second time.
TEST_F(TriggerOutboxTest, ATriggerRunTwiceForOneEventLeavesOneEffect)
{
    struct Case {
        const char *name;
        QString companyId;
        bool firstRunInAKilledProcess; // otherwise the first run here fails after writing
    };
    const std::vector<Case> cases = {
        {"its first run failed after writing", "c1", false},
        {"its process was killed after writing", "c2", true},
    };
    for (const Case &c : cases) {
        runs.clear();
        const QString announcement = QStringLiteral("companies/%1/announcements/a1").arg(c.companyId);
        const QString realm = QStringLiteral("companies/") + c.companyId;
        qint64 sequence = 0;
        if (c.firstRunInAKilledProcess) {
            // No module is passed, so this process has no handler for the announcement and the
            // first run is left to the helper.
            reopen();
            QProcess helper;
            helper.start(QStringLiteral(QUORVALIN_CLOUD_COMMIT_HELPER), {QStringLiteral("trigger"), filePath(), announcement, QStringLiteral("deliver")});
            QByteArray output;
            // The helper prints this line after its write has been awaited, and its handler then
            // sleeps. At this point the delivery is stored and the event is unfinished.
            ASSERT_TRUE(waitForLine(helper, "delivered", output))
                << c.name << output.toStdString() << helper.exitCode() << helper.readAllStandardError().toStdString();
            helper.kill();
            // The helper must be gone before the backend is opened again, or its claim would still
            // belong to a running process.
            helper.waitForFinished();
            ASSERT_EQ(deliveries(c.companyId).size(), 1u) << c.name;
            ASSERT_EQ(pendingRows().size(), 1u) << c.name;
            // The commit was made in the other process and its id is not known here, so the
            // sequence is taken from the delivery that the first run wrote.
            sequence = deliveries(c.companyId)[0].get("sequence").toInteger();
            // The clock is not advanced: the event of the killed process is taken up on opening,
            // without waiting for a lease to end. The first run happened in the helper, so one run
            // is counted here.
            reopen(announcementModule());
            ASSERT_TRUE(waitUntil([&] { return nothingPending(); })) << c.name;
            ASSERT_EQ(runs.size(), 1u) << c.name;
        } else {
            reopen(announcementModule());
            failuresLeft = 1;
            CloudWriteBatch batch;
            batch.set(announcement, {{"title", "from here"}});
            ASSERT_EQ(codeOf(admin->commit(batch)), QString()) << c.name;
            sequence = sequenceOf(batch.commitId(), realm);
            // The failure has to be recorded before the clock moves, because the retry is timed
            // from it.
            ASSERT_TRUE(waitUntil([&] { return failedRunsOfTheOnlyRow() == 1; })) << c.name;
            ASSERT_EQ(deliveries(c.companyId).size(), 1u) << c.name;
            clock->advance(TriggerOutbox::kFirstRetry);
            ASSERT_TRUE(waitUntil([&] { return nothingPending(); })) << c.name;
            // One failed run and its retry, both in this process.
            ASSERT_EQ(runs.size(), 2u) << c.name;
        }
        // Every run here saw the same event, and the second run left the one delivery.
        EXPECT_GT(sequence, 0) << c.name;
        for (const CloudTriggerEvent &event : runs) {
            EXPECT_EQ(event.path, announcement) << c.name;
            EXPECT_EQ(event.realm, realm) << c.name;
            EXPECT_EQ(event.sequence, sequence) << c.name;
            // The announcement was created by the commit, so there is no earlier state, in the
            // second run either.
            EXPECT_FALSE(event.before) << c.name;
        }
        const std::vector<CloudDocumentSnapshot> delivered = deliveries(c.companyId);
        // The delivery path is built from the company and announcement ids, so the second run
        // wrote to the same document instead of adding one.
        ASSERT_EQ(delivered.size(), 1u) << c.name;
        EXPECT_EQ(delivered[0].get("announcement").toText(), announcement) << c.name;
        EXPECT_EQ(delivered[0].get("sequence").toInteger(), sequence) << c.name;
    }
}

TEST_F(TriggerOutboxTest, AFailingTriggerIsRetriedAfterDoublingWaits)
{
    reopen(announcementModule());
    failuresLeft = 3;
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1", {{"title", "t"}})), QString());
    // The first run has begun by the time the commit is answered, so no waiting is needed here.
    ASSERT_EQ(runs.size(), 1u);
    int failed = 0;
    // Failures 1, 2 and 3 are followed by waits of 1000, 2000 and 4000 ms. The run after the third
    // wait finds failuresLeft at 0 and empties the outbox.
    for (const std::chrono::milliseconds wait : {1000ms, 2000ms, 4000ms}) {
        // The wait starts when the run has failed.
        ASSERT_TRUE(waitUntil([&] { return failedRunsOfTheOnlyRow() == failed + 1; }));
        ++failed;
        const size_t before = runs.size();
        // Stops 1 ms short, for example at 999 of 1000 ms. The events are then processed so that a
        // retry timed too early would show up.
        clock->advance(wait - 1ms);
        processEvents();
        EXPECT_EQ(runs.size(), before) << "ran before its wait of " << wait.count() << " ms";
        clock->advance(1ms);
        ASSERT_TRUE(waitUntil([&] { return runs.size() == before + 1; })) << "no run after " << wait.count() << " ms";
    }
    ASSERT_TRUE(waitUntil([&] { return nothingPending(); }));
    // Doubling from one second would reach about six days by the twentieth wait (2^19 seconds), so
    // the delay has to stop at its upper limit.
    EXPECT_EQ(TriggerOutbox::retryDelay(20), TriggerOutbox::kLongestRetry);
}

TEST_F(TriggerOutboxTest, PendingEventsWaitForABackendWithTheirTriggerAndRunWhenItOpens)
{
    reopen(announcementModule());
    failuresLeft = 1;
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1", {{"title", "t"}})), QString());
    ASSERT_TRUE(waitUntil([&] { return failedRunsOfTheOnlyRow() == 1; }));

    // A module without the trigger leaves the event pending and says so once.
    {
        // Capturing starts before the backend opens, so a message logged while opening is counted
        // as well.
        DebugLogCapture log;
        auto other = std::make_shared<CloudServerModule>();
        other->addTrigger("somethingElse", "elsewhere/{id}", [](CloudTriggerEvent) -> QCoro::Task<void> { co_return; });
        reopen(other);
        ASSERT_TRUE(waitUntil([&] { return log.lines().join('\n').contains(AnnouncementTrigger::name()); }));
        // Three sweeps come across the same pending event, and none of them may log its trigger
        // name again.
        for (int i = 0; i < 3; ++i) {
            clock->advance(TriggerOutbox::kSweepInterval);
            processEvents();
        }
        EXPECT_EQ(log.lines().filter(AnnouncementTrigger::name()).size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_EQ(pendingRows().size(), 1u);
    }

    // With the trigger again, the failed event runs at once, without its wait.
    runs.clear();
    reopen(announcementModule());
    ASSERT_TRUE(waitUntil([&] { return nothingPending(); }));
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TriggerOutboxTest, AClaimHoldsWhileItsLeaseRunsAndIsTakenOverWhenItEnds)
{
    // One backend runs a slow handler; another on the same file stays off the event while the
    // first renews its claim.
    int slowRuns = 0;
    auto slowModule = std::make_shared<CloudServerModule>();
    slowModule->addTrigger(AnnouncementTrigger::name(), AnnouncementTrigger::pattern(), [&slowRuns](CloudTriggerEvent event) -> QCoro::Task<void> {
        ++slowRuns;
        // Sleeps on the shared clock, so the handler stays unfinished until the test has advanced
        // five minutes in total.
        auto working = Clock::instance().sleep(5min);
        co_await working;
        auto delivering = AnnouncementTrigger::deliver(event);
        co_await delivering;
    });
    reopen(slowModule);
    // This backend's handler writes to runs and the slow one does not, so an empty runs later
    // proves that it never took the event.
    auto other = valueOf(EmbeddedCloudBackend::open(filePath(), keyPath(), announcementModule()));
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1", {{"title", "t"}})), QString());
    ASSERT_EQ(slowRuns, 1);
    const qint64 start = clock->nowMicrosecondsSinceEpoch();
    for (std::chrono::milliseconds elapsed = TriggerOutbox::kRenewInterval; elapsed < 5min; elapsed += TriggerOutbox::kRenewInterval) {
        clock->advance(TriggerOutbox::kRenewInterval);
        // Each renewal moves the end of the claim to the current time plus one lease. The
        // durations are in milliseconds and the column in microseconds, hence the factor 1000.
        const qint64 renewedUntil = start + (elapsed + TriggerOutbox::kLease).count() * 1000;
        // Waiting for each renewal before the next step keeps the clock from jumping past several
        // of them at once.
        ASSERT_TRUE(waitUntil([&] { return !pendingRows().empty() && pendingRows()[0][3].toLongLong() == renewedUntil; }))
            << "not renewed after " << elapsed.count() << " ms";
    }
    // The loop stops short of five minutes. This step reaches or passes them, so the handler
    // wakes, delivers and the row goes away.
    clock->advance(TriggerOutbox::kRenewInterval);
    ASSERT_TRUE(waitUntil([&] { return nothingPending(); }));
    EXPECT_TRUE(runs.empty());

    // A claim of a process on another host that stopped: taken over once its lease ran out.
    failuresLeft = 1;
    ASSERT_EQ(codeOf(other->administrator()->set("companies/c1/announcements/a2", {{"title", "t"}})), QString());
    ASSERT_TRUE(waitUntil([&] { return failedRunsOfTheOnlyRow() == 1; }));
    // Closed before the row is changed, so that this backend cannot retry the event itself.
    other.reset();
    const qint64 leaseEnd = clock->nowMicrosecondsSinceEpoch() + qint64(TriggerOutbox::kLease.count()) * 1000;
    const QByteArray claim = "UPDATE cloud_trigger_events SET claimed_by = 'far-host 42 0123', claimed_until = " + QByteArray::number(leaseEnd);
    fileRows(filePath(), claim.constData());
    runs.clear();
    reopen(announcementModule());
    processEvents();
    // 1 ms before the lease ends the event must still be left alone; the last millisecond frees
    // it.
    clock->advance(TriggerOutbox::kLease - 1ms);
    processEvents();
    EXPECT_TRUE(runs.empty());
    clock->advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return nothingPending(); })) << pendingRows()[0].join(QStringLiteral(" | ")).toStdString() << " now " << clock->nowMicrosecondsSinceEpoch();
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(TriggerOutboxTest, HandlesKeptAfterTheirBackendCommitAndLeaveTheEventsToTheNextBackend)
{
    reopen(announcementModule());
    // The fixture's own handles are dropped next, which leaves this one as the way to commit after
    // the backend is gone.
    std::shared_ptr<CloudDatabase> kept = admin;
    admin.reset();
    database.reset();
    backend.reset();
    ASSERT_EQ(codeOf(kept->set("companies/c1/announcements/a1", {{"title", "t"}})), QString());
    processEvents();
    EXPECT_TRUE(runs.empty());
    const std::vector<QStringList> rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    // The commit stored the event without claiming it, so the next backend need not wait for a
    // lease.
    EXPECT_EQ(rows[0][2], QString()) << "claimed by " << rows[0][2].toStdString();
    // Released before reopening, so the event is picked up by a backend opened anew on the file.
    kept.reset();

    reopen(announcementModule());
    ASSERT_TRUE(waitUntil([&] { return nothingPending(); }));
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(deliveries("c1").size(), 1u);
}
