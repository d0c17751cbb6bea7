/*
 * Puts AppErrorSuppression through tables of failures and session states and checks which are kept
 * off the screen. A failure is turned into an AppErrorReport, either from an exception or from
 * plain text, and judged together with three session flags. The order of the rules matters: a
 * missing plugin is recognised first, whatever the session and whatever exception carries the
 * text. Two further parts check that only the missing plugin leaves a log line, and that the texts
 * for layout overflow and build-phase errors are told apart.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/app_error_suppression.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "platform/cloud/cloud_exception.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>

using namespace quorvalin;

namespace {

using Session = AppErrorSuppression::SessionState;

// Gives back a function that builds the report when called, so the report is made inside the test
// and not while the table is set up. The error is held by its own type E, so the exception keeps
// that type and can be recognised by it; passing it as a base class would lose that.
template <typename E> std::function<AppErrorReport()> suppressionCaseThrowing(E error)
{
    return [error] { return AppErrorReport::fromException(std::make_exception_ptr(error)); };
}

// The flags are, in order: cloud on, signed in, session closing.
constexpr Session kSignedOutCloudOn{true, false, false};
constexpr Session kSignedInCloudOn{true, true, false};
constexpr Session kSignedOutCloudOff{false, false, false};
constexpr Session kSignedInCloudOff{false, true, false};
// Still signed in, so whatever is suppressed here but not in kSignedInCloudOn is suppressed
// because of the closing session.
constexpr Session kClosingSignedIn{true, true, true};
constexpr Session kClosingCloudOff{false, true, true};

struct SuppressionCase {
    const char *name;
    // Builds a new report on each call.
    std::function<AppErrorReport()> report;
    Session session;
    // What shouldSuppress must answer for this report in this session.
    bool suppressed;
};

class AppErrorSuppressionTest : public ::testing::TestWithParam<SuppressionCase> {};

TEST_P(AppErrorSuppressionTest, FollowsTheRulesInTheirOrder)
{
    const SuppressionCase &c = GetParam();
    EXPECT_EQ(AppErrorSuppression::shouldSuppress(c.report(), c.session), c.suppressed) << c.name;
}

// The sign-in errors are suppressed only when signed out with the cloud on, and blocked
// connectivity in both sessions tried. A denied permission is suppressed in a closing session, or
// when signed out with the cloud on. So with {true, false, false} it is hidden, with {true, true,
// false} shown, and with {false, true, true} hidden again, because closing counts even with the
// cloud off.
INSTANTIATE_TEST_SUITE_P(
    Rules, AppErrorSuppressionTest,
    ::testing::Values(
        SuppressionCase{"missing plugin type name", [] { return AppErrorReport::fromText("MissingPluginException(channel x)"); }, kSignedInCloudOn, true},
        SuppressionCase{"missing plugin method", suppressionCaseThrowing(std::runtime_error("No implementation found for method getAll")), kSignedInCloudOff, true},
        // The missing-plugin rule comes before the session rules.
        SuppressionCase{"missing plugin inside a cloud error", suppressionCaseThrowing(CloudException::permissionDenied("MissingPluginException")), kSignedInCloudOn, true},
        SuppressionCase{"sign-in refused, signed out, cloud on", suppressionCaseThrowing(AuthFirestorePermissionDeniedException()), kSignedOutCloudOn, true},
        SuppressionCase{"sign-in refused, signed in", suppressionCaseThrowing(AuthFirestorePermissionDeniedException()), kSignedInCloudOn, false},
        SuppressionCase{"sign-in refused, cloud off", suppressionCaseThrowing(AuthFirestorePermissionDeniedException()), kSignedOutCloudOff, false},
        SuppressionCase{"sign-in unreachable, signed out, cloud on", suppressionCaseThrowing(AuthFirestoreUnavailableException()), kSignedOutCloudOn, true},
        SuppressionCase{"sign-in unreachable, signed in", suppressionCaseThrowing(AuthFirestoreUnavailableException()), kSignedInCloudOn, false},
        // The sign-in errors do not depend on a closing session.
        SuppressionCase{"sign-in refused while closing", suppressionCaseThrowing(AuthFirestorePermissionDeniedException()), kClosingSignedIn, false},
        SuppressionCase{"connectivity blocked, signed in", suppressionCaseThrowing(FirebaseConnectivityBlockedException()), kSignedInCloudOn, true},
        SuppressionCase{"connectivity blocked, cloud off", suppressionCaseThrowing(FirebaseConnectivityBlockedException()), kSignedInCloudOff, true},
        SuppressionCase{"permission denied while closing", suppressionCaseThrowing(CloudException::permissionDenied()), kClosingSignedIn, true},
        SuppressionCase{"permission denied while closing, cloud off", suppressionCaseThrowing(CloudException::permissionDenied()), kClosingCloudOff, true},
        SuppressionCase{"permission denied after sign-out", suppressionCaseThrowing(CloudException::permissionDenied()), kSignedOutCloudOn, true},
        SuppressionCase{"permission denied, signed in", suppressionCaseThrowing(CloudException::permissionDenied()), kSignedInCloudOn, false},
        SuppressionCase{"permission denied, cloud off, signed out", suppressionCaseThrowing(CloudException::permissionDenied()), kSignedOutCloudOff, false},
        SuppressionCase{"permission denied, cloud off, signed in", suppressionCaseThrowing(CloudException::permissionDenied()), kSignedInCloudOff, false},
        SuppressionCase{"other cloud code after sign-out", suppressionCaseThrowing(CloudException::unavailable()), kSignedOutCloudOn, false},
        SuppressionCase{"other cloud code while closing", suppressionCaseThrowing(CloudException::notFound()), kClosingSignedIn, false},
        SuppressionCase{"plain failure", suppressionCaseThrowing(std::runtime_error("boom")), kSignedOutCloudOn, false},
        // Only a C++ cloud failure has the code; a QML text that mentions it is shown.
        SuppressionCase{"text naming the code", [] { return AppErrorReport::fromText("permission-denied"); }, kSignedOutCloudOn, false}),
    [](const ::testing::TestParamInfo<SuppressionCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "plain
        // failure" becomes "plain_failure". Two rows must not differ in punctuation alone, or
        // their names would clash. The cast keeps negative char values away from isalnum, which is
        // undefined for them.
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(AppErrorSuppressionLogTest, AMissingPluginLeavesOneLineAndOtherSuppressionsNone)
{
    test::DebugLogCapture log;
    EXPECT_TRUE(AppErrorSuppression::shouldSuppress(AppErrorReport::fromText("MissingPluginException(x)"), kSignedInCloudOn));
    EXPECT_TRUE(AppErrorSuppression::shouldSuppress(AppErrorReport::fromException(std::make_exception_ptr(FirebaseConnectivityBlockedException())),
                                                    kSignedInCloudOn));
    // The list is compared as a whole, so a line for the blocked connectivity, suppressed just
    // before, would fail the test too.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Suppressed missing plugin: MissingPluginException(x)")});
}

struct TextRuleCase {
    const char *name;
    const char *text;
    // Expected answer of the overflow rule, which judges the bare text.
    bool overflow;
    // Expected answer of the build-phase rule, which takes a whole report.
    bool buildPhase;
};

class AppErrorTextRuleTest : public ::testing::TestWithParam<TextRuleCase> {};

// Both rules are asked about every text, so a rule that also matched the other's wording would be
// noticed.
TEST_P(AppErrorTextRuleTest, RecognisesTheEngineReports)
{
    const TextRuleCase &c = GetParam();
    EXPECT_EQ(AppErrorSuppression::isLayoutOverflow(QString::fromUtf8(c.text)), c.overflow) << c.text;
    EXPECT_EQ(AppErrorSuppression::isBuildPhaseMarkNeedsBuild(AppErrorReport::fromText(QString::fromUtf8(c.text))), c.buildPhase) << c.text;
}

// The build-phase rule has to know two wordings, one naming markNeedsBuild() and one speaking of
// "needing to build". An ordinary script error matches neither rule.
INSTANTIATE_TEST_SUITE_P(Texts, AppErrorTextRuleTest,
                         ::testing::Values(TextRuleCase{"overflow", "A RenderFlex overflowed by 12 pixels on the right.", true, false},
                                           TextRuleCase{"markNeedsBuild", "setState() or markNeedsBuild() called during build.", false, true},
                                           TextRuleCase{"needingToBuild", "This widget cannot be marked as needing to build", false, true},
                                           TextRuleCase{"scriptError", "file.qml:3: TypeError: Cannot read property 'x' of null", false, false}),
                         [](const ::testing::TestParamInfo<TextRuleCase> &info) { return std::string(info.param.name); });

} // namespace
