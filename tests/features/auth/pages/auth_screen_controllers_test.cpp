/*
 * Drives the controllers behind the login, sign-up, forgotten-password and new-password pages
 * against a fake backend. The driver can make a named operation fail, hold it until released, and
 * report its calls and arguments. Tests either run a controller's coroutine to its end and compare
 * the signals it sent, or start it, hold it halfway and act in between. Tables call install again
 * for each case so that failures and call counts start afresh, and a controller must drop its busy
 * flag however the operation ends.
 */
#include "features/auth/pages/forgot_password/forgot_password_controller.h"
#include "features/auth/pages/forgot_password/new_password_controller.h"
#include "features/auth/pages/login/login_controller.h"
#include "features/auth/pages/sign_up/sign_up_controller.h"
#include "support/auth_screen_test_driver.h"
#include "support/coroutines.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using quorvalin::test::AuthScreenTestDriver;

namespace {

// Installs the fake before each test and removes it afterwards, so controllers created in a test
// body find it in place from the start.
class AuthScreenControllersTest : public ::testing::Test {
protected:
    void SetUp() override { driver.install(); }
    void TearDown() override { driver.uninstall(); }

    // Lets a started operation reach the fake (after the page's frame yield).
    bool waitForCall(const QString &operation, int count = 1)
    {
        // qWaitFor keeps the event loop turning, which a started operation needs in order to move
        // on. It gives up after two seconds, so a call that never comes fails the test instead of
        // hanging it.
        return QTest::qWaitFor([&] { return driver.calls(operation) >= count; }, 2000);
    }

    AuthScreenTestDriver driver;
};

// What a controller said, kept outside it so that a test can delete it.
struct ScreenSignals {
    // One list holds every signal with a prefix for its kind, so a comparison checks which signals
    // came, their texts and their order.
    QStringList said;
    // Context object for the connections. It is declared after the list and so destroyed before
    // it, which cuts the connections before the list they write to is gone.
    QObject receiver;
};

// Connects all the outcomes the login tests look at, so an unexpected extra signal shows up in the
// list as well. The record must outlive any signal, since the lambdas hold a reference to it.
void recordLogin(LoginController &controller, ScreenSignals &record)
{
    QObject::connect(&controller, &LoginController::failed, &record.receiver,
                     [&record](const QString &message) { record.said << QStringLiteral("failed:") + message; });
    QObject::connect(&controller, &LoginController::emailVerificationRequired, &record.receiver,
                     [&record](const QString &email) { record.said << QStringLiteral("verify:") + email; });
    QObject::connect(&controller, &LoginController::signedIn, &record.receiver,
                     [&record] { record.said << QStringLiteral("signedIn"); });
}

// Works as for login. Alerts and infos get different prefixes, so a failure reported as a mere
// notice would not pass.
void recordSignUp(SignUpController &controller, ScreenSignals &record)
{
    QObject::connect(&controller, &SignUpController::alert, &record.receiver,
                     [&record](const QString &message) { record.said << QStringLiteral("alert:") + message; });
    QObject::connect(&controller, &SignUpController::info, &record.receiver,
                     [&record](const QString &message) { record.said << QStringLiteral("info:") + message; });
    QObject::connect(&controller, &SignUpController::registered, &record.receiver,
                     [&record](const QString &email) { record.said << QStringLiteral("registered:") + email; });
    QObject::connect(&controller, &SignUpController::continued, &record.receiver,
                     [&record] { record.said << QStringLiteral("continued"); });
}

} // namespace

TEST_F(AuthScreenControllersTest, SignInOutcomes)
{
    // An empty list in "said" is an expectation of its own: the controller must stay silent. The
    // "signIns" column shows how far the flow got, since a connectivity failure of either kind
    // stops it before the sign-in call.
    const struct {
        const char *name;
        QString connectivity;
        QString signIn;
        QStringList said;
        int signIns;
    } cases[] = {
        {"success", {}, {}, {QStringLiteral("signedIn")}, 1},
        {"blocked connectivity: the overlay tells", QStringLiteral("connectivity"), {}, {}, 0},
        {"other connectivity failure", QStringLiteral("boom"), {},
         {QStringLiteral("failed:Sign in failed. Please try again. (runtime_error)")}, 0},
        {"unverified address: trimmed to the verification page", {}, QStringLiteral("notVerified"),
         {QStringLiteral("verify:ayse@firma.com")}, 1},
        {"wrong password", {}, QStringLiteral("auth:wrong-password"), {QStringLiteral("failed:Invalid E-Mail or password")}, 1},
        {"member not registered", {}, QStringLiteral("notRegistered"),
         {QStringLiteral("failed:This account is not registered in the app. Contact your administrator.")}, 1},
    };
    for (const auto &c : cases) {
        // Clears the previous case, because the counts below are expected to be 0 or 1 for each
        // case and not running totals.
        driver.install();
        driver.fail(QStringLiteral("requireConnectivity"), c.connectivity);
        // A case with no failure text goes through the same calls, and the operation then
        // succeeds.
        driver.fail(QStringLiteral("signIn"), c.signIn);
        LoginController controller;
        ScreenSignals record;
        recordLogin(controller, record);
        test::run(controller.runSignIn(QStringLiteral("  ayse@firma.com "), QStringLiteral("pw")));
        EXPECT_EQ(record.said, c.said) << c.name;
        EXPECT_EQ(driver.calls(QStringLiteral("signIn")), c.signIns) << c.name;
        EXPECT_FALSE(controller.signingIn()) << c.name;
        // The scheduled work may start only after a complete sign-in, so the expected count is
        // derived from the outcome: 1 for "signedIn" alone, 0 for everything else.
        EXPECT_EQ(driver.calls(QStringLiteral("startScheduledPostSignInWork")), c.said == QStringList{QStringLiteral("signedIn")} ? 1 : 0)
            << c.name;
    }
}

TEST_F(AuthScreenControllersTest, ASecondSignInWhileOneRunsStartsNothingAndTheEmailGoesAsTyped)
{
    // Holding the operation keeps the first sign-in unfinished, so the later presses really do
    // meet a running one.
    driver.hold(QStringLiteral("signIn"));
    LoginController controller;
    controller.signIn(QStringLiteral(" ayse@firma.com"), QStringLiteral("pw"));
    // The second press comes before the event loop has turned, so the guard must already be set
    // when signIn returns and not only once the backend is reached.
    controller.signIn(QStringLiteral(" ayse@firma.com"), QStringLiteral("pw"));
    ASSERT_TRUE(waitForCall(QStringLiteral("signIn")));
    // A third press arrives while the backend call itself is pending, the other moment at which a
    // repeat could slip through.
    controller.signIn(QStringLiteral(" ayse@firma.com"), QStringLiteral("pw"));
    EXPECT_TRUE(controller.signingIn());
    driver.release(QStringLiteral("signIn"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.signingIn(); }, 2000));
    EXPECT_EQ(driver.calls(QStringLiteral("signIn")), 1);
    // Connectivity was checked only once too, so the ignored presses stopped before the first step
    // of the flow.
    EXPECT_EQ(driver.calls(QStringLiteral("requireConnectivity")), 1);
    // The backend gets the address with its leading blank; the trimming seen in the verification
    // signal is not applied to this argument.
    EXPECT_EQ(driver.arguments(QStringLiteral("signIn")), (QStringList{QStringLiteral(" ayse@firma.com"), QStringLiteral("pw")}));
}

TEST_F(AuthScreenControllersTest, APageClosedDuringAWaitHearsNothing)
{
    // Three operations are made to fail and two succeed, so both error messages and success
    // signals have a chance to arrive after the page is gone.
    driver.fail(QStringLiteral("signIn"), QStringLiteral("auth:wrong-password"));
    driver.fail(QStringLiteral("registerNewTenant"), QStringLiteral("auth:email-already-in-use"));
    driver.fail(QStringLiteral("sendPasswordResetEmail"), QStringLiteral("boom"));
    const QString operations[] = {QStringLiteral("signIn"), QStringLiteral("registerNewTenant"), QStringLiteral("sendEmailVerification"),
                                  QStringLiteral("finalizeSessionAfterEmailVerification"), QStringLiteral("sendPasswordResetEmail")};
    for (const QString &operation : operations) {
        driver.hold(operation);
        ScreenSignals record;
        // Owns the controller as a plain QObject, whose virtual destructor lets one reset close
        // any of the three page types.
        std::unique_ptr<QObject> page;
        // The task lives outside the controller, so it can still be run to its end after the
        // controller has been deleted.
        std::optional<QCoro::Task<void>> running;
        if (operation == QLatin1String("signIn")) {
            auto controller = std::make_unique<LoginController>();
            recordLogin(*controller, record);
            // A QCoro task begins running when it is created, so it gets as far as the held
            // operation without being awaited here.
            running = controller->runSignIn(QStringLiteral("a@b.de"), QStringLiteral("pw"));
            page = std::move(controller);
        } else if (operation == QLatin1String("sendPasswordResetEmail")) {
            auto controller = std::make_unique<ForgotPasswordController>();
            QObject::connect(controller.get(), &ForgotPasswordController::failed, &record.receiver,
                             [&record](const QString &message) { record.said << message; });
            running = controller->runSubmit(QStringLiteral("a@b.de"));
            page = std::move(controller);
        } else {
            auto controller = std::make_unique<SignUpController>();
            recordSignUp(*controller, record);
            if (operation == QLatin1String("registerNewTenant"))
                running = controller->runSubmit(QStringLiteral("a@b.de"), QStringLiteral("secret1"));
            else if (operation == QLatin1String("sendEmailVerification"))
                running = controller->runResend();
            else
                running = controller->runContinue();
            page = std::move(controller);
        }
        // The order matters from here on: the operation must be pending before the page is
        // deleted, and deleted before it is released. Otherwise the coroutine would not resume
        // with its controller gone.
        ASSERT_TRUE(waitForCall(operation)) << operation.toStdString();
        page.reset();
        driver.release(operation);
        // Runs the rest of the coroutine. After its wait it has to notice that the controller no
        // longer exists, and neither touch it nor emit from it.
        test::run(std::move(*running));
        EXPECT_TRUE(record.said.isEmpty()) << operation.toStdString() << ": " << record.said.join(u'|').toStdString();
    }
    EXPECT_EQ(driver.calls(QStringLiteral("markPendingEmailVerification")), 0);
}

// The loading flag is cleared only if it was left set, while the scheduled work is started on each
// page start: one call after the first, two after the second.
TEST_F(AuthScreenControllersTest, ThePageStartClearsALeftLoadingFlagAndStartsTheScheduledWork)
{
    LoginController controller;
    controller.startPage();
    EXPECT_EQ(driver.calls(QStringLiteral("clearLoading")), 0);
    EXPECT_EQ(driver.calls(QStringLiteral("startScheduledPostSignInWork")), 1);
    // Imitates a flag left behind by an earlier operation; the first start above ran without it
    // and cleared nothing.
    driver.setLoading(true);
    controller.startPage();
    EXPECT_EQ(driver.calls(QStringLiteral("clearLoading")), 1);
    EXPECT_EQ(driver.calls(QStringLiteral("startScheduledPostSignInWork")), 2);
}

TEST_F(AuthScreenControllersTest, SignUpOutcomes)
{
    // Here "pendingMarks" tells whether the address was recorded as awaiting verification, which
    // may happen only after a successful registration.
    const struct {
        const char *name;
        QString connectivity;
        QString registration;
        QStringList said;
        int pendingMarks;
    } cases[] = {
        {"success: pending verification of the trimmed address", {}, {}, {QStringLiteral("registered:new@firma.com")}, 1},
        {"blocked connectivity: no message", QStringLiteral("connectivity"), {}, {}, 0},
        {"address in use", {}, QStringLiteral("auth:email-already-in-use"),
         {QStringLiteral("alert:This E-Mail address is already in use.")}, 0},
        {"registration failed", {}, QStringLiteral("boom"), {QStringLiteral("alert:Account creation failed. Please try again.")}, 0},
    };
    for (const auto &c : cases) {
        driver.install();
        driver.fail(QStringLiteral("requireConnectivity"), c.connectivity);
        driver.fail(QStringLiteral("registerNewTenant"), c.registration);
        SignUpController controller;
        ScreenSignals record;
        recordSignUp(controller, record);
        test::run(controller.runSubmit(QStringLiteral(" new@firma.com "), QStringLiteral("secret1")));
        EXPECT_EQ(record.said, c.said) << c.name;
        EXPECT_FALSE(controller.submitting()) << c.name;
        EXPECT_EQ(driver.calls(QStringLiteral("markPendingEmailVerification")), c.pendingMarks) << c.name;
        // Arguments exist only if the call was made, so they are compared just for the successful
        // case.
        if (c.pendingMarks > 0) {
            EXPECT_EQ(driver.arguments(QStringLiteral("markPendingEmailVerification")), QStringList{QStringLiteral("new@firma.com")});
        }
    }
}

TEST_F(AuthScreenControllersTest, EachVerificationActionRunsOnceAtATime)
{
    // All three operations are held, so each is still running when its action is pressed again.
    driver.hold(QStringLiteral("registerNewTenant"));
    driver.hold(QStringLiteral("sendEmailVerification"));
    driver.hold(QStringLiteral("finalizeSessionAfterEmailVerification"));
    SignUpController controller;
    ScreenSignals record;
    recordSignUp(controller, record);
    // The second round of presses comes before the event loop runs, so each action's own flag has
    // to block its repeat at once.
    for (int press = 0; press < 2; ++press) {
        controller.submit(QStringLiteral("a@b.de"), QStringLiteral("secret1"));
        controller.resend();
        controller.continueToApp();
    }
    // All three calls arrive while none has been released, which shows that the actions do not
    // wait for one another.
    ASSERT_TRUE(waitForCall(QStringLiteral("registerNewTenant")));
    ASSERT_TRUE(waitForCall(QStringLiteral("sendEmailVerification")));
    ASSERT_TRUE(waitForCall(QStringLiteral("finalizeSessionAfterEmailVerification")));
    // Resending and continuing may overlap.
    EXPECT_TRUE(controller.resending());
    EXPECT_TRUE(controller.continuing());
    // Pressed once more with the calls pending in the backend. The counts below must still be one
    // each.
    controller.resend();
    controller.continueToApp();
    driver.release(QStringLiteral("registerNewTenant"));
    driver.release(QStringLiteral("sendEmailVerification"));
    driver.release(QStringLiteral("finalizeSessionAfterEmailVerification"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.submitting() && !controller.resending() && !controller.continuing(); }, 2000));
    EXPECT_EQ(driver.calls(QStringLiteral("registerNewTenant")), 1);
    EXPECT_EQ(driver.calls(QStringLiteral("sendEmailVerification")), 1);
    EXPECT_EQ(driver.calls(QStringLiteral("finalizeSessionAfterEmailVerification")), 1);
    // Checks only that the text is present, because the order in which the three released
    // operations report is not part of the contract.
    EXPECT_TRUE(record.said.contains(QStringLiteral("info:Verification email sent.")));
}

TEST_F(AuthScreenControllersTest, VerificationOutcomes)
{
    const struct {
        const char *name;
        QString finalize;
        // Verification can succeed with no user signed in. The controller must then neither
        // continue nor complain, so this column decides between "continued" and silence.
        bool hasCurrentUser;
        QStringList said;
    } cases[] = {
        {"verified and signed in", {}, true, {QStringLiteral("continued")}},
        {"verified without a member: the page stays", {}, false, {}},
        {"not verified yet", QStringLiteral("notVerified"),
         true, {QStringLiteral("alert:Your email is not verified yet. Open the link in your inbox first.")}},
        {"anything else", QStringLiteral("boom"), true, {QStringLiteral("alert:Could not complete sign-in. Please try again.")}},
    };
    for (const auto &c : cases) {
        driver.install();
        driver.fail(QStringLiteral("finalizeSessionAfterEmailVerification"), c.finalize);
        driver.setHasCurrentUser(c.hasCurrentUser);
        SignUpController controller;
        ScreenSignals record;
        recordSignUp(controller, record);
        test::run(controller.runContinue());
        EXPECT_EQ(record.said, c.said) << c.name;
        EXPECT_FALSE(controller.continuing()) << c.name;
    }

    // A fresh controller and record keep the signals of the table's last case out of this
    // comparison. The driver is not reinstalled, but the two operations used here were given no
    // failure in the loop.
    SignUpController controller;
    ScreenSignals record;
    recordSignUp(controller, record);
    driver.fail(QStringLiteral("sendEmailVerification"), QStringLiteral("boom"));
    test::run(controller.runResend());
    driver.fail(QStringLiteral("signOutFromPendingEmailVerification"), QStringLiteral("boom"));
    test::run(controller.runSignOut());
    // One record covers both steps, so the list also shows that each failure gave exactly one
    // alert, in the order the steps ran.
    EXPECT_EQ(record.said, (QStringList{QStringLiteral("alert:Could not send the verification email. Please try again."),
                                        QStringLiteral("alert:Could not sign out. Please try again.")}));
    EXPECT_FALSE(controller.resending());
}

TEST_F(AuthScreenControllersTest, ResetRequestOutcomes)
{
    const struct {
        const char *name;
        // An unavailable service has a message of its own. Other errors, even a specific one such
        // as too many requests, share the general text.
        QString failure;
        QString sent;
        QString failed;
    } cases[] = {
        {"sent", {}, QStringLiteral("A password reset link was sent to your email."), {}},
        {"without the cloud", QStringLiteral("unavailable"), {}, QStringLiteral("Password reset is currently unavailable.")},
        {"anything else", QStringLiteral("auth:too-many-requests"), {},
         QStringLiteral("The request could not be completed. Please try again.")},
    };
    for (const auto &c : cases) {
        driver.install();
        driver.fail(QStringLiteral("sendPasswordResetEmail"), c.failure);
        ForgotPasswordController controller;
        QSignalSpy sent(&controller, &ForgotPasswordController::sent);
        QSignalSpy failed(&controller, &ForgotPasswordController::failed);
        test::run(controller.runSubmit(QStringLiteral(" ayse@firma.com ")));
        // Takes the text of the first emission, or an empty text if there was none, so a single
        // column covers both the message and its absence. Exactly one of the two signals is
        // expected to carry text in each case.
        EXPECT_EQ(sent.isEmpty() ? QString() : sent.at(0).at(0).toString(), c.sent) << c.name;
        EXPECT_EQ(failed.isEmpty() ? QString() : failed.at(0).at(0).toString(), c.failed) << c.name;
        EXPECT_FALSE(controller.busy()) << c.name;
        // The address is passed on as typed, blanks included, and the call is made even in the
        // cases that fail.
        EXPECT_EQ(driver.arguments(QStringLiteral("sendPasswordResetEmail")), QStringList{QStringLiteral(" ayse@firma.com ")}) << c.name;
    }
}

TEST_F(AuthScreenControllersTest, ANewPasswordSignsOutOnlyTheSameAccount)
{
    const struct {
        const char *name;
        QString signedIn;
        QString reset;
        QString failure;
        int signOuts;
        bool completed;
        QString failed;
    } cases[] = {
        {"same account, other case and blanks", QStringLiteral("Ayse@Firma.com"), QStringLiteral(" ayse@firma.com "), {}, 1, true, {}},
        {"another account", QStringLiteral("mehmet@firma.com"), QStringLiteral("ayse@firma.com"), {}, 0, true, {}},
        {"nobody signed in", QString(), QStringLiteral("ayse@firma.com"), {}, 0, true, {}},
        {"address unknown", QString(), QString(), {}, 0, true, {}},
        {"used or expired code: nothing changes", QStringLiteral("ayse@firma.com"), QStringLiteral("ayse@firma.com"),
         QStringLiteral("auth:invalid-action-code"), 0, false, QStringLiteral("The request could not be completed. Please try again.")},
    };
    for (const auto &c : cases) {
        driver.install();
        // Sets who is signed in before the reset runs, since the controller compares that account
        // with the address given to runSubmit.
        driver.setSignedInEmail(c.signedIn);
        driver.fail(QStringLiteral("confirmPasswordReset"), c.failure);
        NewPasswordController controller;
        QSignalSpy completed(&controller, &NewPasswordController::completed);
        QSignalSpy failed(&controller, &NewPasswordController::failed);
        test::run(controller.runSubmit(QStringLiteral("code-1"), QStringLiteral("secret2"), c.reset));
        // The code and the new password reach the backend in each case, including the failing one;
        // the reset address only serves the comparison.
        EXPECT_EQ(driver.arguments(QStringLiteral("confirmPasswordReset")), (QStringList{QStringLiteral("code-1"), QStringLiteral("secret2")}))
            << c.name;
        // In the expired-code case the two addresses match, yet the count stays at zero: a
        // sign-out may follow only a confirmed password change.
        EXPECT_EQ(driver.calls(QStringLiteral("signOut")), c.signOuts) << c.name;
        EXPECT_EQ(completed.count(), c.completed ? 1 : 0) << c.name;
        EXPECT_EQ(failed.isEmpty() ? QString() : failed.at(0).at(0).toString(), c.failed) << c.name;
        EXPECT_FALSE(controller.busy()) << c.name;
    }
}
