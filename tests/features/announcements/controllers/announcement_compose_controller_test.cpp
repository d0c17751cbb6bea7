/*
 * Checks the rules for composing an announcement and for pressing send. The controller takes the
 * users, their active state and the sender, and derives from the targeting mode and the selection
 * who will receive the message, how many they are and whether the form can be sent. The send
 * handler reads that controller: it ignores an invalid form or a send already running, reports an
 * empty audience, and otherwise asks for confirmation with the recipient count. Lambdas take the
 * place of the presenter and record what they are given, so no real sheet opens.
 */
#include "core/utils/label_translation.h"
#include "features/announcements/controllers/announcement_compose_controller.h"
#include "features/announcements/controllers/announcements_page_send_handler.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <optional>
#include <vector>

namespace quorvalin {
namespace {

// Id, name and address all come from the one id, and the rights are added as changes, so a test
// user has just the rights its line names.
AppUser composeUser(const QString &id, const AppUserChanges &changes = {})
{
    return AppUser(id, id, id + QStringLiteral("@x.test")).copyWith(changes);
}

class AnnouncementComposeControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four users are listed and the map marks "gone" as inactive. With "boss" as the sender,
        // u1 and u2 remain as possible recipients.
        compose.setUsers({composeUser("boss", {.isManager = true}), composeUser("u1", {.createOrders = true}), composeUser("u2"),
                          composeUser("gone")},
                         {{"gone", false}}, true, true);
        compose.setSenderUserId(QStringLiteral("boss"));
    }

    AnnouncementComposeController compose;
};

TEST_F(AnnouncementComposeControllerTest, LengthsAreTrimmedUtf16Units)
{
    struct Case {
        QString title;
        QString body;
        bool canSend;
    };
    // After trimming, a title needs 1 to 50 units and a body 1 to 500. The last title is 54 units
    // long as typed but 50 once trimmed, so it passes; text made of spaces counts as empty.
    const std::vector<Case> cases = {
        {" a ", "b", true},
        {QString(50, 'x'), QString(500, 'y'), true},
        {QString(51, 'x'), "b", false},
        {"a", QString(501, 'y'), false},
        {"a", "   ", false},
        {"   ", "b", false},
        {"  " + QString(50, 'x') + "  ", "  b  ", true},
    };
    for (const Case &c : cases) {
        compose.setTitleText(c.title);
        compose.setBodyText(c.body);
        EXPECT_EQ(compose.canSend(), c.canSend) << c.title.size() << "/" << c.body.size();
    }
    compose.setTitleText(" a ");
    EXPECT_EQ(compose.titleLength(), 1);
}

TEST_F(AnnouncementComposeControllerTest, ModesNeedASelectionAndForgetItWhenLeft)
{
    compose.setTitleText("T");
    compose.setBodyText("B");
    EXPECT_TRUE(compose.canSend());
    // Users and Permissions need at least one selection before the form can be sent; All, the
    // starting mode, needs none.
    compose.setTargetingMode(AnnouncementTargetingMode::Users);
    EXPECT_FALSE(compose.canSend());
    compose.toggleUser("u1");
    EXPECT_TRUE(compose.canSend());
    EXPECT_EQ(compose.estimatedRecipientCount(), 1);
    // Going to All and back is enough to lose u1: a selection does not survive leaving its mode.
    compose.setTargetingMode(AnnouncementTargetingMode::All);
    compose.setTargetingMode(AnnouncementTargetingMode::Users);
    EXPECT_TRUE(compose.selectedUserIds().isEmpty());
    compose.setTargetingMode(AnnouncementTargetingMode::Permissions);
    EXPECT_FALSE(compose.canSend());
    // Among the test users only u1 holds createOrders, hence an estimate of 1. Toggling the same
    // key again takes it out and blocks sending once more.
    compose.togglePermission("createOrders");
    EXPECT_TRUE(compose.canSend());
    EXPECT_EQ(compose.estimatedRecipientCount(), 1);
    compose.togglePermission("createOrders");
    EXPECT_FALSE(compose.canSend());
}

TEST_F(AnnouncementComposeControllerTest, TheSenderIsNeverSelected)
{
    compose.setTargetingMode(AnnouncementTargetingMode::Users);
    compose.toggleUser("boss");
    EXPECT_TRUE(compose.selectedUserIds().isEmpty());
    // Without a sender "boss" is a user like the others and can be selected. Setting the sender
    // afterwards must clear that selection, or the sender would end up among the chosen users.
    compose.setSenderUserId(std::nullopt);
    compose.toggleUser("boss");
    EXPECT_EQ(compose.selectedUserIds(), QStringList({"boss"}));
    compose.setSenderUserId(QStringLiteral("boss"));
    EXPECT_TRUE(compose.selectedUserIds().isEmpty()) << "setting the sender drops the selection";
}

TEST_F(AnnouncementComposeControllerTest, SelectionLimits)
{
    compose.setTargetingMode(AnnouncementTargetingMode::Users);
    // The ids run from id0 to id100, one more than the limit of 100, so the last toggle is
    // ignored. None of them is in the user list, so toggling does not depend on it.
    for (int i = 0; i < 101; ++i)
        compose.toggleUser(QStringLiteral("id%1").arg(i));
    EXPECT_EQ(compose.selectedUserIds().size(), 100);
    EXPECT_FALSE(compose.selectedUserIds().contains("id100"));
    // At the limit a selected id can still be taken out, which leaves 99.
    compose.toggleUser("id5");
    EXPECT_EQ(compose.selectedUserIds().size(), 99);

    compose.setTargetingMode(AnnouncementTargetingMode::Permissions);
    // Nine keys are toggled and eight stay: isRoot is refused as a target.
    for (const char *key : {"isManager", "viewAllRecords", "viewFinancialRecords", "createQuotes", "createOrders", "approveOrders",
                               "enterProductionStages", "enterAssemblyAndDelivery", "isRoot"})
        compose.togglePermission(QString::fromUtf8(key));
    EXPECT_EQ(compose.selectedPermissionKeys().size(), 8);
    EXPECT_FALSE(compose.selectedPermissionKeys().contains("isRoot"));
}

TEST_F(AnnouncementComposeControllerTest, SelectableUsersAndEstimateFollowTheirInputs)
{
    const QVariantList selectable = compose.selectableUsers();
    ASSERT_EQ(selectable.size(), 2) << "neither the sender nor an inactive user";
    EXPECT_EQ(selectable.front().toMap().value("id").toString(), "u1");
    EXPECT_EQ(compose.estimatedRecipientCount(), 2);
    // Counted from here on, so signals sent while the fixture was set up do not matter.
    int changes = 0;
    QObject::connect(&compose, &AnnouncementComposeController::estimatedRecipientCountChanged, [&changes] { ++changes; });
    // Replaces the whole list: without "gone", u2 and the sender only u1 is left, so the estimate
    // drops from 2 to 1 and is signalled once.
    compose.setUsers({composeUser("boss"), composeUser("u1")}, {}, false, true);
    EXPECT_EQ(compose.estimatedRecipientCount(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(AnnouncementComposeControllerTest, RecipientsAreThePeopleTheEstimateCounts)
{
    // Asks the controller anew at each use, so the same helper shows the recipients before and
    // after a change.
    const auto ids = [this] {
        QStringList result;
        for (const QVariant &row : compose.recipients())
            result.append(row.toMap().value("id").toString());
        return result;
    };
    EXPECT_EQ(ids(), QStringList({"u1", "u2"}));
    int changes = 0;
    QObject::connect(&compose, &AnnouncementComposeController::recipientsChanged, [&changes] { ++changes; });
    compose.setTargetingMode(AnnouncementTargetingMode::Permissions);
    compose.togglePermission(QStringLiteral("createOrders"));
    EXPECT_EQ(ids(), QStringList({"u1"})) << "only holders of the chosen right";
    // One chosen right is enough to be a recipient: u1 does not hold isManager and still stays in
    // through createOrders.
    compose.togglePermission(QStringLiteral("isManager"));
    EXPECT_EQ(ids(), QStringList({"u1"})) << "the sender holds it, and stays out";
    EXPECT_GT(changes, 0);
    // Remembers the signals already caused by the toggles, so the later check proves that the new
    // user list sent one of its own.
    const int beforeUsers = changes;
    // The chosen rights outlive a new user list, which is why u3 joins at once through
    // createOrders.
    compose.setUsers({composeUser("boss", {.isManager = true}), composeUser("u1", {.createOrders = true}),
                      composeUser("u3", {.createOrders = true})},
                     {}, true, true);
    EXPECT_EQ(ids(), QStringList({"u1", "u3"}));
    EXPECT_GT(changes, beforeUsers);
    EXPECT_EQ(compose.recipients().size(), compose.estimatedRecipientCount());
}

TEST_F(AnnouncementComposeControllerTest, ResetKeepsUsersAndSender)
{
    compose.setTitleText("T");
    compose.setBodyText("B");
    compose.setTargetingMode(AnnouncementTargetingMode::Permissions);
    compose.togglePermission("isManager");
    // Clears what was typed and chosen but not what came from outside; the 4 users include the
    // sender and the inactive one.
    compose.resetForm();
    EXPECT_EQ(compose.titleText(), QString());
    EXPECT_EQ(compose.targetingMode(), AnnouncementTargetingMode::All);
    EXPECT_TRUE(compose.selectedPermissionKeys().isEmpty());
    EXPECT_EQ(compose.senderUserId(), "boss");
    EXPECT_EQ(compose.users().size(), 4);
}

// Builds the expected text from the same translation key with the number filled in, so the checks
// do not depend on the wording.
QString countText(const char *key, int count)
{
    return LabelTranslation::translate(QString::fromUtf8(key)).replace(QStringLiteral("{count}"), QString::number(count));
}

TEST(AnnouncementsPageSendHandler, ResultMessages)
{
    using AnnouncementsPageSendHandler::resultMessage;
    // A partial send appends a second sentence with the 3 filled in and is shown as an alert,
    // although 5 were reached by the first argument's count.
    const auto partial = resultMessage(5, std::nullopt, false, true, 3);
    EXPECT_EQ(partial.text, LabelTranslation::translate("announcement_send_partial") + " " +
                                countText("announcement_snackbar_no_token_summary", 3));
    EXPECT_TRUE(partial.alert);
    const auto sent = resultMessage(5, std::nullopt, false, false, 0);
    EXPECT_EQ(sent.text, countText("announcement_send_success", 5));
    EXPECT_FALSE(sent.alert);
    // The interval code has a text of its own. The no_recipients code further down falls back to
    // the general failure text, and its count of 2 does not show.
    const auto tooSoon = resultMessage(0, QString("send_interval_not_elapsed"), true, false, 0);
    EXPECT_EQ(tooSoon.text, LabelTranslation::translate("announcement_send_interval_not_elapsed"));
    EXPECT_TRUE(tooSoon.alert);
    EXPECT_EQ(resultMessage(0, QString("no_recipients"), true, false, 2).text, LabelTranslation::translate("announcement_send_failed"));
}

// Takes the inputs by value, so the coroutine holds its own copy until it ends. The test can
// therefore change its inputs between presses, and each press sees the state at that time.
QCoro::Task<void> pressSend(AnnouncementsPageSendHandler::Inputs inputs)
{
    auto pressing = AnnouncementsPageSendHandler::onSendPressed(std::move(inputs));
    co_await pressing;
}

TEST(AnnouncementsPageSendHandler, NoRecipientsAlertsWithoutASheet)
{
    AnnouncementComposeController compose;
    // The only user is the sender, so the form is valid while nobody is left to receive it. This
    // reaches the alert and not the silent stop for an invalid form.
    compose.setUsers({composeUser("boss", {.isManager = true})}, {}, true, true);
    compose.setSenderUserId(QStringLiteral("boss"));
    compose.setTitleText("T");
    compose.setBodyText("B");
    int sheets = 0;
    std::vector<std::pair<QString, bool>> messages;
    AnnouncementsPageSendHandler::Inputs inputs;
    inputs.compose = &compose;
    inputs.currentUser = [] { return std::optional<AppUser>(composeUser("boss", {.isManager = true})); };
    inputs.presenter.confirm = [&sheets](QQuickItem *, int) -> QCoro::Task<bool> {
        ++sheets;
        co_return false;
    };
    inputs.presenter.showMessage = [&messages](QQuickItem *, const QString &text, bool alert) { messages.emplace_back(text, alert); };
    bool sending = false;
    // Mirrors the handler's sending state, so the test can see that a cancelled sheet does not
    // leave it switched on.
    inputs.setSending = [&sending](bool value) { sending = value; };
    QCoro::waitFor(pressSend(inputs));
    EXPECT_EQ(sheets, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().first, LabelTranslation::translate("announcement_send_no_recipients"));
    EXPECT_TRUE(messages.front().second);

    // Another colleague: the sheet opens with the count; a cancel sends nothing.
    compose.setUsers({composeUser("boss", {.isManager = true}), composeUser("u1")}, {}, true, true);
    int askedCount = 0;
    // Answers false like a cancel and keeps the count it was asked with: 1 for u1, as the sender
    // is left out.
    inputs.presenter.confirm = [&askedCount](QQuickItem *, int count) -> QCoro::Task<bool> {
        askedCount = count;
        co_return false;
    };
    QCoro::waitFor(pressSend(inputs));
    EXPECT_EQ(askedCount, 1);
    EXPECT_FALSE(sending);
    // A cancel keeps the form, so the text is still there for another try.
    EXPECT_EQ(compose.titleText(), "T");

    // An invalid form or a send already running does nothing at all.
    askedCount = 0;
    inputs.isSending = true;
    QCoro::waitFor(pressSend(inputs));
    // Switched back so that the blank body is the only thing that can stop the next press. Neither
    // press opens the sheet or adds to the one message from the start.
    inputs.isSending = false;
    compose.setBodyText(" ");
    QCoro::waitFor(pressSend(inputs));
    EXPECT_EQ(askedCount, 0);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace
} // namespace quorvalin
