/*
 * Shares one database file between this process and a helper program, to test what another
 * process's commit or its sudden death leaves behind. The helper commits in a loop, once, or with
 * a trigger that stalls, and the tests take each ack it prints as a promise that the data is kept.
 * After a kill the file is opened again here and checked against those promises. The live listener
 * test lets the helper finish and then advances the test clock.
 */
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/helper/announcement_trigger.h"

#include <QProcess>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Reads "ack N" lines; answers the highest N of complete lines.
qint64 lastAcknowledged(const QByteArray &output)
{
    // -1 means nothing was acknowledged yet, as the numbers start at 0.
    qint64 last = -1;
    for (const QByteArray &line : output.split('\n')) {
        // The last piece of the split may be a number cut short by the pipe, such as "ack 12" out
        // of "ack 123", so a line counts only if it is also found with its newline.
        if (line.startsWith("ack ") && output.contains(line + '\n'))
            last = std::max(last, line.mid(4).toLongLong());
    }
    return last;
}

class CloudTwoProcessTest : public CloudDatabaseTest {};

} // namespace

TEST(CloudDurabilityTest, AcknowledgedCommitsSurviveAKilledProcess)
{
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("cloud.sqlite"));
    QProcess child;
    child.start(QStringLiteral(QUORVALIN_CLOUD_COMMIT_HELPER), {QStringLiteral("loop"), file});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    // Also ends when the helper dies early, so that the check below fails instead of this loop
    // waiting forever.
    while (lastAcknowledged(output) < 60 && child.state() == QProcess::Running) {
        child.waitForReadyRead(10000);
        output += child.readAllStandardOutput();
    }
    child.kill(); // SIGKILL, in the middle of the next commit
    child.waitForFinished();
    // Lines already in the pipe at the kill are promises too, and they raise the number to check.
    output += child.readAllStandardOutput();
    const qint64 last = lastAcknowledged(output);
    ASSERT_GE(last, 60) << child.readAllStandardError().toStdString();

    std::shared_ptr<EmbeddedCloudBackend> backend = valueOf(EmbeddedCloudBackend::open(file, secretKeyPathFor(file)));
    ASSERT_TRUE(backend);
    auto admin = backend->administrator();
    const CloudQuerySnapshot documents = valueOf(admin->query(CloudQuery("crash")));
    // At least, not exactly: the kill can fall after a commit is stored but before its ack is
    // printed. With last = 60 there must be 61 documents, d0 to d60.
    EXPECT_GE(documents.size(), last + 1);
    for (qint64 i = 0; i <= last; ++i) {
        const CloudDocumentSnapshot document = valueOf(admin->get(QStringLiteral("crash/d%1").arg(i)));
        ASSERT_TRUE(document.exists) << "acknowledged commit " << i << " was lost";
        EXPECT_EQ(document.get("n").toInteger(), i);
    }
    EXPECT_EQ(valueOf(backend->integrityCheck()), "ok");
}

TEST_F(CloudTwoProcessTest, ACommitOfAnotherProcessReachesALiveListenerWithinASecond)
{
    std::vector<CloudDocumentSnapshot> seen;
    std::vector<CloudQuerySnapshot> querySeen;
    CloudListenerRegistration document = admin->listen("shared/x", [&](const CloudDocumentSnapshot &s) { seen.push_back(s); });
    CloudListenerRegistration query = admin->listen(CloudQuery("shared"), [&](const CloudQuerySnapshot &s) { querySeen.push_back(s); });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].exists);

    QProcess child;
    child.start(QStringLiteral(QUORVALIN_CLOUD_COMMIT_HELPER), {QStringLiteral("once"), filePath(), QStringLiteral("shared/x")});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    processEvents();
    // Handling events is not enough to see the other process's commit; that takes the test clock
    // moving on by a second.
    EXPECT_EQ(seen.size(), 1u);

    advance(1s);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].exists);
    EXPECT_EQ(seen[1].get("from").toText(), "helper");
    ASSERT_EQ(querySeen.size(), 2u);
    ASSERT_EQ(querySeen[1].changes.size(), 1u);
    EXPECT_EQ(querySeen[1].changes[0].type, CloudDocumentChange::Type::Added);

    // With no listener left the file is no longer watched.
    document.remove();
    query.remove();
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(CloudTwoProcessTest, ATriggerPendingWhenItsProcessIsKilledRunsAfterRestart)
{
    const QString announcement = QStringLiteral("companies/c1/announcements/a1");
    QProcess child;
    child.start(QStringLiteral(QUORVALIN_CLOUD_COMMIT_HELPER), {QStringLiteral("trigger"), filePath(), announcement, QStringLiteral("stall")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    while (!output.contains("ack\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(10000);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("ack\n")) << child.readAllStandardError().toStdString();
    // The acknowledged commit left its event claimed by the helper, whose handler never ends.
    const std::vector<QStringList> pending = fileRows(filePath(), "SELECT trigger_name, path, claimed_by FROM cloud_trigger_events");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0][0], AnnouncementTrigger::name());
    EXPECT_EQ(pending[0][1], announcement);
    // Has to be checked before the kill, since processId() gives 0 once the process has ended.
    EXPECT_TRUE(pending[0][2].contains(QString::number(child.processId()))) << pending[0][2].toStdString();
    child.kill();
    child.waitForFinished();

    std::vector<CloudTriggerEvent> events;
    auto module = std::make_shared<CloudServerModule>();
    module->addTrigger(AnnouncementTrigger::name(), AnnouncementTrigger::pattern(), [&events](CloudTriggerEvent event) -> QCoro::Task<void> {
        CloudTriggerEvent seen = event;
        // The recorded copy outlives the handler, so it gives up its database handle; deliver()
        // still gets the event with the handle set.
        seen.database.reset();
        events.push_back(seen);
        auto delivering = AnnouncementTrigger::deliver(event);
        co_await delivering;
    });
    reopen(module);
    const QString delivery = AnnouncementTrigger::deliveryPath("c1", "a1");
    ASSERT_TRUE(waitUntil([&] { return valueOf(admin->get(delivery)).exists; }));
    // The delivery can be visible before the event row is gone, so the row is waited for
    // separately before the runs are counted.
    ASSERT_TRUE(waitUntil([&] { return fileRows(filePath(), "SELECT id FROM cloud_trigger_events").empty(); }));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].path, announcement);
    // The helper's commit created the announcement, so there is no earlier state.
    EXPECT_FALSE(events[0].before);
    ASSERT_TRUE(events[0].after);
    EXPECT_EQ(events[0].after->value("title").toText(), "from helper");
    EXPECT_EQ(events[0].realm, "companies/c1");
    EXPECT_EQ(events[0].sequence, 1);
    EXPECT_EQ(valueOf(admin->get(delivery)).get("title").toText(), "from helper");
}
