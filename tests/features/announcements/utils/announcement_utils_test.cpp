/*
 * Checks the helpers behind the announcement pages with fixed input: who would receive an
 * announcement, how long the sending pause still lasts, and how names, previews, push lines and
 * targeting summaries are worded. The larger rule sets are tables of named cases fed to one
 * parameterized test each, so a new rule usually means a new row. The tests share no changing
 * state and can run in any order. Expected summary texts are built from the same translations the
 * formatter uses, so they do not depend on the wording.
 */
#include "core/utils/label_translation.h"
#include "features/announcements/constants/announcement_page_constants.h"
#include "features/announcements/utils/announcement_display_formatter.h"
#include "features/announcements/utils/announcement_push_formatter.h"
#include "features/announcements/utils/announcement_recipient_estimator.h"
#include "features/announcements/utils/announcement_send_cooldown.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

namespace quorvalin {
namespace {

using namespace std::chrono_literals;

// The id doubles as name and as the start of the email address, so a case only has to state the
// permission flags it cares about.
AppUser estimatorUser(const char *id, const AppUserChanges &changes = {})
{
    return AppUser(QString::fromUtf8(id), QString::fromUtf8(id), QStringLiteral("%1@x.test").arg(QString::fromUtf8(id))).copyWith(changes);
}

// Keeps the order of the users, so comparing ids also checks the order of the recipients.
QStringList recipientIds(const QList<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

struct EstimatorCase {
    const char *name;
    AnnouncementTargeting targeting;
    // Activity by user id. A user without an entry counts as active, which is why an empty map
    // leaves nobody out.
    QHash<QString, bool> active;
    // While false, the activity map is ignored, even an entry that says a user is inactive.
    bool loaded;
    // The user to leave out, such as the sender; nullopt leaves out nobody.
    std::optional<QString> exclude;
    QStringList expected;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const EstimatorCase &c, std::ostream *out)
{
    *out << c.name;
}

class AnnouncementRecipientEstimatorTest : public ::testing::TestWithParam<EstimatorCase> {};

TEST_P(AnnouncementRecipientEstimatorTest, CountsActiveCandidatesInListOrder)
{
    // Each user holds a different single flag, so a permission key can match no more than one of
    // them.
    const QList<AppUser> users = {
        estimatorUser("boss", {.isManager = true}),
        estimatorUser("root", {.isRoot = true}),
        estimatorUser("maker", {.createOrders = true}),
        estimatorUser("viewer", {.viewAllRecords = true}),
    };
    const EstimatorCase &c = GetParam();
    const QList<AppUser> recipients = AnnouncementRecipientEstimator::activeRecipients(users, c.targeting, c.active, c.loaded, c.exclude);
    EXPECT_EQ(recipientIds(recipients), c.expected);
    // The count is computed by a separate call and must agree with the length of the list for the
    // same arguments.
    EXPECT_EQ(AnnouncementRecipientEstimator::estimateActiveRecipients(users, c.targeting, c.active, c.loaded, c.exclude),
              c.expected.size());
}

// Targeted users come out in the order of the user list: viewer, ghost, boss gives boss, viewer,
// with the unknown id dropped. Permission keys are joined by "or", and an empty key list reaches
// nobody rather than everybody. The keys createOrders, isRoot and unknownKey reach only maker,
// because isRoot is not a key that can be targeted.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncementRecipientEstimatorTest,
    ::testing::Values(
        EstimatorCase{"AllWithoutFlags", AnnouncementTargeting::all(), {}, true, std::nullopt, {"boss", "root", "maker", "viewer"}},
        EstimatorCase{"AllWithoutTheSender", AnnouncementTargeting::all(), {}, true, QString("boss"), {"root", "maker", "viewer"}},
        EstimatorCase{"InactiveLeftOutWhenLoaded", AnnouncementTargeting::all(), {{"maker", false}, {"viewer", true}}, true, std::nullopt,
                      {"boss", "root", "viewer"}},
        EstimatorCase{"FlagsIgnoredWhenNotLoaded", AnnouncementTargeting::all(), {{"maker", false}}, false, std::nullopt,
                      {"boss", "root", "maker", "viewer"}},
        EstimatorCase{"UsersUnknownIdsCountForNothing", AnnouncementTargeting::users({"viewer", "ghost", "boss"}), {}, true, std::nullopt,
                      {"boss", "viewer"}},
        EstimatorCase{"PermissionsWithoutKeysReachNobody", AnnouncementTargeting::permissions({}), {}, true, std::nullopt, {}},
        EstimatorCase{"RootCountsOnlyByTheChosenFlags", AnnouncementTargeting::permissions({"createOrders", "isRoot", "unknownKey"}), {},
                      true, std::nullopt, {"maker"}},
        EstimatorCase{"AnyListedKey", AnnouncementTargeting::permissions({"viewAllRecords", "isManager"}), {}, true, std::nullopt,
                      {"boss", "viewer"}}));

// With the only user excluded the estimate is 0, not an error.
TEST(AnnouncementRecipientEstimator, ACompanyOfOnlyTheSenderHasNoRecipients)
{
    const QList<AppUser> users = {estimatorUser("boss", {.isManager = true})};
    EXPECT_EQ(AnnouncementRecipientEstimator::estimateActiveRecipients(users, AnnouncementTargeting::all(), {}, true, QString("boss")), 0);
}

struct CooldownCase {
    const char *name;
    // Negative values lie in the past; nullopt means that there is no announcement to count from.
    std::optional<qint64> startOffsetMicros; // start relative to now
    // Left empty when no pause remains and sending is possible again.
    std::optional<QString> shown;
};

void PrintTo(const CooldownCase &c, std::ostream *out)
{
    *out << c.name;
}

class AnnouncementSendCooldownTest : public ::testing::TestWithParam<CooldownCase> {};

// What remains is the start plus five minutes minus now, capped at five minutes, and nothing at
// all once that reaches zero.
TEST_P(AnnouncementSendCooldownTest, RemainingIsAtMostFiveMinutes)
{
    // A fixed moment in microseconds keeps the results independent of the real clock.
    const CloudTimestamp now(1700000000000000);
    const CooldownCase &c = GetParam();
    std::optional<CloudTimestamp> start;
    if (c.startOffsetMicros)
        start = CloudTimestamp(now.microsecondsSinceEpoch() + *c.startOffsetMicros);
    const std::optional<std::chrono::microseconds> left = AnnouncementSendCooldown::remaining(start, now);
    // Must stop the test on a mismatch, because the comparison below reads the expected text and
    // may do so only if there is one.
    ASSERT_EQ(left.has_value(), c.shown.has_value());
    if (left) {
        EXPECT_EQ(AnnouncementSendCooldown::formatRemaining(*left), *c.shown);
    }
}

// Started 270 s ago, 30 s of the 300 s remain, shown as 0:30; at exactly 300 s the pause is over
// and no 0:00 appears. The fraction case leaves 245.9 s, which becomes 4:05 because the part of a
// second is cut off, not rounded. A start 420 s ahead would leave 720 s and is capped to 5:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncementSendCooldownTest,
    ::testing::Values(CooldownCase{"NoAnnouncement", std::nullopt, std::nullopt},
                      CooldownCase{"FourMinutesThirtyAgo", -270000000, QString("0:30")},
                      CooldownCase{"ExactlyFiveMinutesAgo", -300000000, std::nullopt},
                      CooldownCase{"LongAgo", -86400000000LL, std::nullopt},
                      CooldownCase{"FractionsAreDropped", -(300000000 - 245900000), QString("4:05")},
                      CooldownCase{"JustNow", 0, QString("5:00")},
                      // A device clock ahead: the server counts commit times, so the form never
                      // shows more than the pause itself.
                      CooldownCase{"SevenMinutesAheadShowsFive", 420000000, QString("5:00")}));

// Both argument orders are tried, so the result depends on the times and not on their position. If
// one time is missing the other counts, and only two missing times give no start.
TEST(AnnouncementSendCooldown, ThePauseStartsAtTheEarlierOfBothTimes)
{
    const CloudTimestamp early(100);
    const CloudTimestamp late(200);
    EXPECT_EQ(AnnouncementSendCooldown::startOf(late, early), early);
    EXPECT_EQ(AnnouncementSendCooldown::startOf(early, late), early);
    EXPECT_EQ(AnnouncementSendCooldown::startOf(std::nullopt, late), late);
    EXPECT_EQ(AnnouncementSendCooldown::startOf(early, std::nullopt), early);
    EXPECT_EQ(AnnouncementSendCooldown::startOf(std::nullopt, std::nullopt), std::nullopt);
}

// Blank text counts as missing after trimming. A blank name falls back to the trimmed email, and
// the push line adds the colon only when both name and body have content, so no line starts or
// ends with a stray separator.
TEST(AnnouncementPushFormatter, NamesAndPushLines)
{
    EXPECT_EQ(AnnouncementPushFormatter::resolveSenderDisplayName("  Ada ", "a@x.test"), "Ada");
    EXPECT_EQ(AnnouncementPushFormatter::resolveSenderDisplayName("   ", " a@x.test "), "a@x.test");
    EXPECT_EQ(AnnouncementPushFormatter::formatPushBody("  ", "Ada"), "Ada");
    EXPECT_EQ(AnnouncementPushFormatter::formatPushBody(" Hello ", "  "), "Hello");
    EXPECT_EQ(AnnouncementPushFormatter::formatPushBody(" Hello ", " Ada "), "Ada: Hello");
    EXPECT_EQ(AnnouncementPushFormatter::formatPushBody("", ""), "");
}

TEST(AnnouncementPageConstants, PermissionLabels)
{
    // Stops the test on a wrong size, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(AnnouncementPageConstants::permissionOptions().size(), 8);
    EXPECT_EQ(AnnouncementPageConstants::permissionOptions().front().field, "isManager");
    EXPECT_EQ(AnnouncementPageConstants::permissionOptions().back().labelKey, "role_enter_assembly");
    EXPECT_EQ(AnnouncementPageConstants::permissionLabelKey("approveOrders"), "role_approve_orders");
    // A field that is not among the options comes back unchanged instead of as an empty label.
    EXPECT_EQ(AnnouncementPageConstants::permissionLabelKey("isRoot"), "isRoot");
    // A label equal to its own key would put the raw key on the page, so each option needs a
    // translation that differs from it.
    for (const AnnouncementPageConstants::PermissionOption &option : AnnouncementPageConstants::permissionOptions())
        EXPECT_NE(LabelTranslation::translate(option.labelKey), option.labelKey) << option.labelKey.toStdString();
}

// Fills in only the count; the other placeholders stay for the caller to replace.
QString summaryText(const char *key, const QString &count)
{
    return LabelTranslation::translate(QString::fromUtf8(key)).replace(QStringLiteral("{count}"), count);
}

TEST(AnnouncementDisplayFormatter, TargetingSummaries)
{
    EXPECT_EQ(AnnouncementDisplayFormatter::targetingSummaryLabel(3, AnnouncementTargeting::all()),
              summaryText("announcement_targeting_summary_all", "3"));
    // The two numbers are independent: 1 is the estimated number of recipients, 2 the number of
    // ids that were selected.
    EXPECT_EQ(AnnouncementDisplayFormatter::targetingSummaryLabel(1, AnnouncementTargeting::users({"a", "b"})),
              summaryText("announcement_targeting_summary_users", "1").replace("{selected}", "2"));
    // Labels are joined in the order of the targeting's keys, with a comma and a blank between
    // them.
    const QString labels = LabelTranslation::translate("role_manager") + ", " + LabelTranslation::translate("role_create_orders");
    EXPECT_EQ(AnnouncementDisplayFormatter::targetingSummaryLabel(4, AnnouncementTargeting::permissions({"isManager", "createOrders"})),
              summaryText("announcement_targeting_summary_permissions", "4").replace("{permissions}", labels));
    // Without keys there is nothing to list, so the plain recipients text is used instead of one
    // with an empty gap.
    EXPECT_EQ(AnnouncementDisplayFormatter::targetingSummaryLabel(4, AnnouncementTargeting::permissions({})),
              summaryText("announcement_targeting_summary_recipients", "4"));
}

// A name is trimmed first; if it is then blank, or the id has no entry, the id itself is shown so
// that the user stays identifiable.
TEST(AnnouncementDisplayFormatter, UserNamesFallBackToTheId)
{
    const QHash<QString, QString> names = {{"u1", " Ada "}, {"u2", "  "}};
    EXPECT_EQ(AnnouncementDisplayFormatter::resolveUserName("u1", names), "Ada");
    EXPECT_EQ(AnnouncementDisplayFormatter::resolveUserName("u2", names), "u2");
    EXPECT_EQ(AnnouncementDisplayFormatter::resolveUserName("u3", names), "u3");
}

struct PreviewCase {
    const char *name;
    QString body;
    QString expected;
};

void PrintTo(const PreviewCase &c, std::ostream *out)
{
    *out << c.name;
}

class AnnouncementBodyPreviewTest : public ::testing::TestWithParam<PreviewCase> {};

// The limit counts UTF-16 units, the same units as QString::size(), and the ellipsis comes on top
// of the eighty.
TEST_P(AnnouncementBodyPreviewTest, CutsAtEightyUnits)
{
    EXPECT_EQ(AnnouncementDisplayFormatter::bodyPreview(GetParam().body), GetParam().expected);
}

// Its two units allow a case to place the cut between the halves of a surrogate pair.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one code point, two UTF-16 units

// Outer blanks go before counting, so 84 units with four blanks around them are shown whole. In
// the trailing case the first 80 units are 75 letters and 5 blanks, and the blanks are dropped
// before the ellipsis. A pair starting at unit 79 would be split after its first half, so it is
// left out entirely and 79 letters remain; starting one unit earlier it ends exactly at 80 and
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncementBodyPreviewTest,
    ::testing::Values(PreviewCase{"ExactlyEightyShowsWhole", QString(80, 'a'), QString(80, 'a')},
                      PreviewCase{"EightyOneIsCut", QString(81, 'a'), QString(80, 'a') + QStringLiteral("…")},
                      PreviewCase{"SurroundingBlanksDoNotCount", "  " + QString(80, 'a') + "  ", QString(80, 'a')},
                      PreviewCase{"TrailingBlanksBeforeTheCutAreTrimmed", QString(75, 'a') + QString(10, ' ') + "b",
                                  QString(75, 'a') + QStringLiteral("…")},
                      PreviewCase{"APairAcrossTheCutIsLeftWhole", QString(79, 'a') + kEmoji + "b",
                                  QString(79, 'a') + QStringLiteral("…")},
                      PreviewCase{"APairBeforeTheCutStays", QString(78, 'a') + kEmoji + "bb", QString(78, 'a') + kEmoji + QStringLiteral("…")}));

} // namespace
} // namespace quorvalin
