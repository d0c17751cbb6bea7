/*
 * Drives the page, detail and send controllers against the test cloud database, with a clock the
 * test moves by hand. Users come from lambdas with fixed answers, while the path resolvers share
 * one counter that reveals a query being made anew. In the send tests a press runs as a coroutine,
 * the test writes the final status through admin or lets the clock run out, and then looks at the
 * messages and the form. Results arrive asynchronously, so checks wait for a condition first.
 */
#include "features/announcements/controllers/announcement_detail_page_controller.h"
#include "core/utils/label_translation.h"
#include "features/announcements/controllers/announcements_page_controller.h"
#include "features/announcements/controllers/announcements_page_send_handler.h"
#include "platform/cloud/cloud_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

using namespace std::chrono_literals;

// Company c1 with the manager "boss" and the member u1 on the open company collections; every
// resolution of the tenant's paths is counted, so a test sees each live query being made.
class AnnouncementsPageControllerTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the seeding below uses its admin connection.
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // A member consists of two documents: the global_users entry names the company, and the
        // user document below that company carries the manager flag.
        seed.set("global_users/boss", {{"companyId", "c1"}, {"email", "boss@x.com"}, {"isActive", true}})
            .set("companies/c1/users/boss", {{"name", "Boss"}, {"email", "boss@x.com"}, {"isManager", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        signInAs("boss");
    }

    // Builds a resolver bound to c1 that raises the shared counter on each call. The lambda holds
    // copies of the shared pointers and not the fixture, so it stays valid however long a service
    // keeps it.
    AnnouncementService::ScopeResolver countedScope()
    {
        std::shared_ptr<CloudDatabase> connection = database;
        std::shared_ptr<int> counter = scopes;
        return [connection, counter]() -> std::optional<FirestorePathResolver> {
            ++*counter;
            return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
        };
    }

    // Both services get a resolver of their own, but these raise the same counter, so a new query
    // by either one shows in *scopes.
    AnnouncementsPageController::Dependencies pageDependencies(const AppUser &user)
    {
        AnnouncementsPageController::Dependencies dependencies;
        dependencies.service = AnnouncementService({[user] { return std::optional<AppUser>(user); }, countedScope()});
        dependencies.readService = AnnouncementReadService(countedScope());
        dependencies.currentUser = [user] { return std::optional<AppUser>(user); };
        // The captured user lives in the lambda object and not in the coroutine frame. A co_await
        // added to this body would therefore need the lambda to outlive the task.
        dependencies.loadUsers = [user]() -> QCoro::Task<AnnouncementsPageController::UsersCopy> {
            co_return AnnouncementsPageController::UsersCopy{{user, AppUser("u1", "Ayşe", "a@x.com")}, {{"u1", true}}, true};
        };
        return dependencies;
    }

    static AppUser boss() { return AppUser("boss", "Boss", "boss@x.com").copyWith({.isManager = true}); }

    std::shared_ptr<int> scopes = std::make_shared<int>(0);
};

// The announcement is created at the clock's present moment, so the manager's page opens with the
// whole pause still ahead.
TEST_F(AnnouncementsPageControllerTest, TheTickMovesOnlyTheClockAndThePauseFollowsIt)
{
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1",
                                {{"status", "sent"}, {"createdAt", CloudTimestamp(clock->nowMicrosecondsSinceEpoch())}})),
              QString());
    AnnouncementsPageController page(pageDependencies(boss()), nullptr);
    page.open();
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return page.isCoolingDown(); }));
    EXPECT_TRUE(page.mayCompose());
    EXPECT_EQ(page.historyController()->count(), 1);
    EXPECT_EQ(page.composeController()->users().size(), 2);
    EXPECT_EQ(page.composeController()->senderUserId(), "boss");
    // Taken only after loading and the start of the pause, so the queries of the opening itself
    // are not blamed on the tick.
    const int queriesAfterOpen = *scopes;
    const CloudTimestamp opened = page.cooldownNow();

    clock->advance(1s);
    // Whatever the tick posted to the event loop is delivered before the page is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.cooldownNow().microsecondsSinceEpoch() - opened.microsecondsSinceEpoch(), 1000000);
    const QString shown = page.cooldownRemainingText();
    EXPECT_FALSE(shown.isEmpty());

    // Second by second, so that the page lives through its ticks: 299 here and the one above make
    // 300 seconds, the five minutes of the pause.
    for (int second = 0; second < 299; ++second)
        clock->advance(1s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.isCoolingDown()) << "the pause ends by itself";
    EXPECT_EQ(page.cooldownRemainingText(), QString());
    EXPECT_EQ(*scopes, queriesAfterOpen) << "the tick re-creates no live query";
    EXPECT_EQ(page.historyController()->count(), 1) << "the list never emptied";

    // currentUser answers with an equal user each time, which the page has to recognise as no
    // change.
    page.refreshUser();
    EXPECT_EQ(*scopes, queriesAfterOpen) << "the same user keeps its queries";
    page.close();
    // Read after close(), so an update made while closing would not be mistaken for a later tick.
    const CloudTimestamp closedAt = page.cooldownNow();
    clock->advance(5s);
    EXPECT_EQ(page.cooldownNow(), closedAt) << "no tick after close";
}

// a1 was sent at 2000 and has no read mark, a2 was sent at 1000 and has one. Expecting row 0
// unread and row 1 read therefore checks the newest-first order and the matching of marks by
// announcement id together.
TEST_F(AnnouncementsPageControllerTest, AReaderGetsTheInboxWithUnreadMarks)
{
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1",
                                {{"status", "sent"}, {"sentAt", CloudTimestamp(2000)}, {"resolvedRecipientUids", CloudArray{"u1"}}})),
              QString());
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a2",
                                {{"status", "partial"}, {"sentAt", CloudTimestamp(1000)}, {"resolvedRecipientUids", CloudArray{"u1"}}})),
              QString());
    ASSERT_EQ(codeOf(admin->set("companies/c1/users/u1/announcement_reads/a2", {{"announcementId", "a2"}})), QString());
    signInAs("u1");
    AnnouncementsPageController page(pageDependencies(AppUser("u1", "Ayşe", "a@x.com")), nullptr);
    page.open();
    ASSERT_TRUE(waitUntil([&] { return !page.isLoading(); }));
    EXPECT_FALSE(page.mayCompose());
    AnnouncementListModel *inbox = page.inboxController();
    ASSERT_EQ(inbox->count(), 2);
    // The marks may arrive after the list. Once row 1 has turned read they are in, and only then
    // does an unread row 0 mean something.
    ASSERT_TRUE(waitUntil([&] { return !inbox->data(inbox->index(1), AnnouncementListModel::IsUnreadRole).toBool(); }));
    EXPECT_TRUE(inbox->data(inbox->index(0), AnnouncementListModel::IsUnreadRole).toBool());
    // The history stays empty for a member who may not compose, although two announcements are
    // stored.
    EXPECT_EQ(page.historyController()->count(), 0);
    page.close();
}

// Adds the detail page's dependencies to the page fixture. A read mark is only recorded here and
// not written to the cloud, so tests can count the calls.
class AnnouncementDetailPageControllerTest : public AnnouncementsPageControllerTest {
protected:
    AnnouncementDetailPageController::Dependencies detailDependencies(const AppUser &user)
    {
        AnnouncementDetailPageController::Dependencies dependencies;
        dependencies.service = AnnouncementService({[user] { return std::optional<AppUser>(user); }, countedScope()});
        dependencies.currentUser = [user] { return std::optional<AppUser>(user); };
        dependencies.loadUserNames = []() -> QCoro::Task<QHash<QString, QString>> { co_return QHash<QString, QString>{{"u1", "Ayşe"}}; };
        // Recorded as id and user, for example "a1/u1". The lambda holds the fixture, so a
        // controller must not outlive it.
        dependencies.markRead = [this](const QString &id, const QString &uid) { marks.append(id + "/" + uid); };
        return dependencies;
    }

    QStringList marks;
};

// Opens the page in turn as a recipient, as a manager who is no recipient, as a member who is
// neither, and for an id that is not stored. Each block has its own controller, while marks keeps
// its content across the blocks.
TEST_F(AnnouncementDetailPageControllerTest, RecipientsMarkOnceAdministratorsSeeFiguresOthersAreDenied)
{
    ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1",
                                {{"status", "sent"}, {"title", "Hi"}, {"resolvedRecipientUids", CloudArray{"u1"}},
                                 {"skippedNoTokenUserIds", CloudArray{"u1", "u7"}}, {"skippedNoTokenCount", 2}})),
              QString());
    {
        AnnouncementDetailPageController detail(detailDependencies(AppUser("u1", "Ayşe", "a@x.com")), nullptr);
        detail.setAnnouncementId("a1");
        detail.open();
        ASSERT_TRUE(waitUntil([&] { return detail.viewState() == AnnouncementDetailPageController::Shown; }));
        ASSERT_TRUE(waitUntil([&] { return detail.announcement().value("title").toString() == "Hi"; }));
        // set() replaces the whole document, so the fields are repeated. The changed title lets
        // the test see that a second snapshot reached the open page.
        ASSERT_EQ(codeOf(admin->set("companies/c1/announcements/a1",
                                    {{"status", "sent"}, {"title", "Hi again"}, {"resolvedRecipientUids", CloudArray{"u1"}},
                                     {"skippedNoTokenUserIds", CloudArray{"u1", "u7"}}, {"skippedNoTokenCount", 2}})),
                  QString());
        ASSERT_TRUE(waitUntil([&] { return detail.announcement().value("title").toString() == "Hi again"; }));
        // That something does not happen cannot be awaited by a condition, so a second mark gets a
        // fixed time to appear.
        QTest::qWait(50);
        EXPECT_EQ(marks, QStringList({"a1/u1"})) << "one mark per opening";
        EXPECT_FALSE(detail.showsDeliveryFigures());
    }
    {
        AnnouncementDetailPageController detail(detailDependencies(boss()), nullptr);
        detail.setAnnouncementId("a1");
        detail.open();
        ASSERT_TRUE(waitUntil([&] { return detail.viewState() == AnnouncementDetailPageController::Shown; }));
        EXPECT_TRUE(detail.showsDeliveryFigures());
        // The name map knows only u1, so u7 is shown by its bare id.
        ASSERT_TRUE(waitUntil([&] { return detail.noTokenUserNames() == QStringList({"Ayşe", "u7"}); }));
        EXPECT_EQ(marks.size(), 1) << "a manager who was no recipient writes no mark";
    }
    {
        // The connection is still signed in as boss, who could read a1 just before, so the denial
        // follows from the user handed to the controller.
        AnnouncementDetailPageController detail(detailDependencies(AppUser("u5", "Other", "o@x.com")), nullptr);
        detail.setAnnouncementId("a1");
        detail.open();
        ASSERT_TRUE(waitUntil([&] { return detail.viewState() == AnnouncementDetailPageController::AccessDenied; }));
    }
    {
        AnnouncementDetailPageController detail(detailDependencies(boss()), nullptr);
        detail.setAnnouncementId("missing");
        detail.open();
        // NotFound can already be the state before the stream answers, so waiting for it would
        // prove nothing. The pause gives the answer time to arrive.
        QTest::qWait(50);
        EXPECT_EQ(detail.viewState(), AnnouncementDetailPageController::NotFound);
    }
}

// The copy from the list names u1 as recipient and is shown before open(). The stream's refusal
// must then win over that copy.
TEST_F(AnnouncementDetailPageControllerTest, ADeniedStreamShowsAccessDeniedEvenWithTheAnnouncementHandedIn)
{
    CompanyAnnouncement::Fields fields;
    fields.id = QStringLiteral("a1");
    fields.title = QStringLiteral("From the list");
    fields.resolvedRecipientUids = {QStringLiteral("u1")};
    AnnouncementDetailPageController detail(detailDependencies(AppUser("u1", "Ayşe", "a@x.com")), nullptr);
    detail.setInitialAnnouncement(QVariant::fromValue(CompanyAnnouncement(fields)));
    EXPECT_EQ(detail.announcementId(), "a1");
    EXPECT_EQ(detail.viewState(), AnnouncementDetailPageController::Shown) << "the handed-in announcement at once";
    // Armed before open(), because the next access to this path is the one that fails.
    backend->faults().failNext(QStringLiteral("companies/c1/announcements/a1"), QStringLiteral("permission-denied"));
    detail.open();
    ASSERT_TRUE(waitUntil([&] { return detail.viewState() == AnnouncementDetailPageController::AccessDenied; }));
}

} // namespace

namespace {

// Takes its arguments by value so that they live in the coroutine frame while the send is
// suspended. The flag is set only after the handler has finished, and the test can poll it because
// both share it.
QCoro::Task<void> pressAnnouncementSend(AnnouncementsPageSendHandler::Inputs inputs, std::shared_ptr<bool> done)
{
    auto pressing = AnnouncementsPageSendHandler::onSendPressed(std::move(inputs));
    co_await pressing;
    *done = true;
}

// The send sequence against the cloud: the test plays the server side by writing the status.
class AnnouncementSendSequenceTest : public AnnouncementsPageControllerTest {
protected:
    void SetUp() override
    {
        AnnouncementsPageControllerTest::SetUp();
        compose = std::make_unique<AnnouncementComposeController>(
            AnnouncementService({[] { return std::optional<AppUser>(boss()); }, countedScope()}));
        // Fills the form so that it can be sent as it stands; the targeting is left at its
        // default.
        compose->setUsers({boss(), AppUser("u1", "Ayşe", "a@x.com")}, {}, true, true);
        compose->setSenderUserId(QStringLiteral("boss"));
        compose->setTitleText("Title");
        compose->setBodyText("Body");
    }

    // Starts a send and returns at once with a flag that turns true when the send has ended. The
    // confirmation is answered with yes. The inputs hold a plain pointer to compose and the
    // lambdas hold the fixture, so compose must not be replaced while a send is running.
    std::shared_ptr<bool> press(const AppUser &sender = boss())
    {
        AnnouncementsPageSendHandler::Inputs inputs;
        inputs.compose = compose.get();
        inputs.isShown = [this] { return shown; };
        inputs.afterSuccess = [this] { ++successes; };
        inputs.setSending = [this](bool value) { sending = value; };
        inputs.currentUser = [sender] { return std::optional<AppUser>(sender); };
        inputs.presenter.confirm = [](QQuickItem *, int) -> QCoro::Task<bool> { co_return true; };
        inputs.presenter.showMessage = [this](QQuickItem *, const QString &text, bool alert) { messages.emplace_back(text, alert); };
        auto done = std::make_shared<bool>(false);
        tasks.push_back(pressAnnouncementSend(std::move(inputs), done));
        return done;
    }

    // The id of the one announcement written.
    QString writtenId()
    {
        // Stays empty if no document turns up in time, which the first call in a test checks.
        QString id;
        waitUntil([&] {
            const std::vector<CloudDocumentSnapshot> docs =
                valueOf(admin->query(CloudQuery(QStringLiteral("companies/c1/announcements")))).documents;
            if (docs.empty())
                return false;
            id = docs.front().id;
            return true;
        });
        // The document can be visible before the send has begun to wait for its result. The pause
        // lets it get there before the test writes a status or moves the clock.
        QTest::qWait(30);
        return id;
    }

    // Merges, so the title, body and targeting that the send wrote stay in the document.
    void serve(const QString &id, const CloudMap &results)
    {
        ASSERT_EQ(codeOf(admin->merge(QStringLiteral("companies/c1/announcements/") + id, results)), QString());
    }

    // Declared before tasks, so the tasks are destroyed first and the form outlives them.
    std::unique_ptr<AnnouncementComposeController> compose;
    std::vector<QCoro::Task<void>> tasks;
    std::vector<std::pair<QString, bool>> messages;
    // What isShown answers; false plays a page the user has left.
    bool shown = true;
    bool sending = false;
    int successes = 0;
};

// Takes the expected wording from the application's own translations, so the tests do not depend
// on the language. A negative count leaves the text as it is; a count of 3 puts "3" in place of
// {count}.
QString sequenceText(const char *key, int count = -1)
{
    QString text = LabelTranslation::translate(QString::fromUtf8(key));
    return count < 0 ? text : text.replace(QStringLiteral("{count}"), QString::number(count));
}

// A partial delivery counts as a success for the form, which is cleared and followed by
// afterSuccess, but its message is an alert. The three members without a token add a second
// sentence, joined by a space.
TEST_F(AnnouncementSendSequenceTest, APartialDeliveryResetsTheFormAndAlerts)
{
    const std::shared_ptr<bool> done = press();
    const QString id = writtenId();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(sending);
    serve(id, {{"status", "partial"}, {"deliveredDeviceCount", 5}, {"skippedNoTokenCount", 3}});
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().first,
              sequenceText("announcement_send_partial") + " " + sequenceText("announcement_snackbar_no_token_summary", 3));
    EXPECT_TRUE(messages.front().second);
    EXPECT_EQ(compose->titleText(), QString());
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(sending);
}

TEST_F(AnnouncementSendSequenceTest, NoFinalStatusWithinNinetySecondsIsATimeoutThatKeepsTheForm)
{
    const std::shared_ptr<bool> done = press();
    ASSERT_FALSE(writtenId().isEmpty());
    // No status was written, so only the clock can end the wait.
    clock->advance(90s);
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().first, sequenceText("announcement_send_timeout"));
    EXPECT_EQ(compose->titleText(), "Title");
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(sending);
}

TEST_F(AnnouncementSendSequenceTest, AFailureAfterThePageWasLeftStillAlertsASuccessIsDropped)
{
    std::shared_ptr<bool> done = press();
    ASSERT_FALSE(writtenId().isEmpty());
    // The page is left while the send still waits for its result.
    shown = false;
    clock->advance(90s);
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    ASSERT_EQ(messages.size(), 1u) << "the timeout alert survives the page";
    EXPECT_EQ(messages.front().first, sequenceText("announcement_send_timeout"));
    EXPECT_TRUE(sending) << "the flag of a page that has gone is left alone";

    shown = true;
    // The first send left the flag set, so it is reset by hand before the second.
    sending = false;
    messages.clear();
    // writtenId() takes the first document it finds, so the old announcement has to go or the
    // second send would get its id. The form needs no refilling, since the timeout kept it.
    ASSERT_EQ(codeOf(admin->remove(QStringLiteral("companies/c1/announcements/") + writtenId())), QString());
    done = press();
    const QString id = writtenId();
    shown = false;
    serve(id, {{"status", "sent"}, {"deliveredDeviceCount", 2}});
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(compose->titleText(), "Title") << "a success after leaving changes nothing";
    EXPECT_EQ(successes, 0);
}

// The service now acts for u1, who is no manager, while the sign-in and the sender passed to
// press() are still boss. The test writes no status and moves no clock, so the failure can only
// come from the create.
TEST_F(AnnouncementSendSequenceTest, ARefusedCreateIsAFailedSend)
{
    compose = std::make_unique<AnnouncementComposeController>(
        AnnouncementService({[] { return std::optional<AppUser>(AppUser("u1", "Ayşe", "a@x.com")); }, countedScope()}));
    compose->setUsers({boss(), AppUser("u1", "Ayşe", "a@x.com")}, {}, true, true);
    compose->setTitleText("Title");
    compose->setBodyText("Body");
    const std::shared_ptr<bool> done = press();
    ASSERT_TRUE(waitUntil([&] { return *done; }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().first, sequenceText("announcement_send_failed"));
    EXPECT_TRUE(messages.front().second);
}

} // namespace
