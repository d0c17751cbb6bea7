/*
 * Feeds text from outside the program to AuthActionLinkRouter::route and checks the outcome it
 * returns, the page it opens, the snack bar it shows and the lines it logs. The fixture passes the
 * router a function that records the link in applied and returns answer, so a test picks the
 * outcome by setting answer before routing; the link itself only has to be accepted. showNavigator
 * builds the StackView that NavigationService hands out, and it must run before anything that
 * reads the stack. Snack bars live on the virtual clock, so they have to be timed out between
 * cases.
 */
#include "core/services/navigation_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_action_link_router.h"
#include "platform/cloud/auth/auth_exception.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

using RouterOutcome = AuthActionLinkHandler::Outcome;

// The result does not depend on which of the two links is routed, since answer decides it: the
// failure cases use this one, and the case without a window uses the reset link for a verified
// address.
constexpr char kRouterVerifyLink[] = "quorvalin://auth/action?mode=verifyEmail&oobCode=Verify-Code-1";
constexpr char kRouterResetLink[] = "quorvalin://auth/action?mode=resetPassword&oobCode=Reset-Code-2";

// The reset page's stand-in: the properties the router hands to the real page.
constexpr char kRouterResetPageQml[] = "import QtQuick\nItem { objectName: \"resetPageStandIn\"; property string email; property string oobCode }\n";

// A root navigator in a window, its first page chosen by the test, and a router whose link
// application answers what the test says.
class AuthActionLinkRouterTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        // The base goes first, because it prepares the clock that the tests and TearDown advance.
        VirtualTimeTest::SetUp();
        router = std::make_unique<AuthActionLinkRouter>(
            [this](QString link) -> QCoro::Task<AuthActionLinkHandler::Result> {
                // The link is recorded before answering, so an empty list proves that the router
                // refused the text by itself. The answer is copied out, which lets one setting
                // serve several routes in a row.
                applied.append(link);
                co_return answer;
            },
            QByteArray(kRouterResetPageQml));
    }
    void TearDown() override
    {
        clock->advance(5s); // a snack bar goes
        // The service gives up its navigator before the item is deleted. Then the item goes before
        // the window that shows it and the engine that created it, as QML objects must not outlive
        // their engine.
        NavigationService::instance().setNavigator(nullptr);
        root.reset();
        window.reset();
        engine.reset();
        VirtualTimeTest::TearDown();
    }

    // May be called repeatedly in one test: each call tears down the previous stack in the same
    // order as TearDown and starts again at depth 1.
    void showNavigator(const char *firstPageName)
    {
        NavigationService::instance().setNavigator(nullptr);
        root.reset();
        window.reset();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        // The page name is spliced into a QML string literal, so it must not contain quotes or
        // backslashes. leaveFirstPage replaces the current item rather than pushing over it, so
        // the depth stays 1.
        component.setData(QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                     "StackView {\n"
                                     "    id: stack\n"
                                     "    width: 600; height: 400\n"
                                     "    initialItem: Item { objectName: \"")
                              + firstPageName
                              + "\" }\n"
                                "    Component { id: signIn; Item { objectName: \"signInStandIn\" } }\n"
                                "    function leaveFirstPage() { stack.replace(stack.currentItem, signIn) }\n"
                                "}\n",
                          QUrl(QStringLiteral("qrc:/auth_action_link_router_root.qml")));
        // A QML error, or a root that is not an item, leaves root null, and the assertion then
        // prints the component's error text.
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(600, 400);
        // This places the item in the window's scene but does not pass ownership; root and window
        // remain two separate owners.
        root->setParentItem(window->contentItem());
        NavigationService::instance().setNavigator(root.get());
        ASSERT_TRUE(NavigationService::instance().mountedNavigator());
    }

    QQuickItem *currentPage() const { return qobject_cast<QQuickItem *>(root->property("currentItem").value<QObject *>()); }
    QString currentPageName() const { return currentPage() ? currentPage()->objectName() : QString(); }
    int depth() const { return root->property("depth").toInt(); }
    // An empty string means that no snack bar is showing, so a test can check for silence with
    // isEmpty.
    static QString shownSnackBarText()
    {
        QObject *view = AppSnackBar::instance().currentView();
        return view ? view->property("message").toString() : QString();
    }
    // Leaves failureCode unset; a test of a failure fills it in afterwards.
    static AuthActionLinkHandler::Result outcome(RouterOutcome outcome, QString email = {}, QString oobCode = {})
    {
        AuthActionLinkHandler::Result result;
        result.outcome = outcome;
        result.email = std::move(email);
        result.oobCode = std::move(oobCode);
        return result;
    }

    std::unique_ptr<AuthActionLinkRouter> router;
    AuthActionLinkHandler::Result answer;
    QStringList applied;
    // Declared ahead of window and root, so that destruction in reverse order also removes the
    // engine last.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
};

} // namespace

TEST_F(AuthActionLinkRouterTest, OutsideTextThatIsNoActionLinkIsNeverAppliedAndLeavesOneLineWithoutIt)
{
    showNavigator("signInStandIn");
    // Begins as a well-formed reset link of 63 characters and ends up 2111 long, so its excess
    // tail is what makes it unacceptable.
    const QString oversized = QString::fromLatin1(kRouterResetLink) + QString(2048, QLatin1Char('x'));
    const QString texts[] = {
        QString(),
        QStringLiteral("https://example.com/phish?oobCode=Secret-Code-9"),
        QStringLiteral("quorvalin://auth/action?mode=deleteAccount&oobCode=Secret-Code-9"),
        QStringLiteral("/usr/bin/xterm -e Secret-Code-9"),
        oversized,
    };
    for (const QString &text : texts) {
        // A fresh capture for each text makes the count of one line apply to that text alone.
        DebugLogCapture log;
        EXPECT_EQ(run(router->route(text)), RouterOutcome::NotALink) << text.left(80).toStdString();
        ASSERT_EQ(log.lines().size(), 1) << text.left(80).toStdString();
        // Three of the texts carry this code. The oversized one does not, so the check for a run
        // of x on the next line covers it.
        EXPECT_FALSE(log.lines().constFirst().contains(QStringLiteral("Secret-Code-9"))) << log.lines().constFirst().toStdString();
        EXPECT_FALSE(log.lines().constFirst().contains(QStringLiteral("xxxx"))) << log.lines().constFirst().toStdString();
    }
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(shownSnackBarText().isEmpty());
}

TEST_F(AuthActionLinkRouterTest, AResetCodeOpensTheNewPasswordPageWithItsAddressAndCode)
{
    showNavigator("signInStandIn");
    // The address appears nowhere in the link, so finding it on the page proves that it came from
    // the applied result.
    answer = outcome(RouterOutcome::PasswordResetReady, QStringLiteral("ayse@example.com"), QStringLiteral("Reset-Code-2"));
    DebugLogCapture log;
    EXPECT_EQ(run(router->route(QString::fromLatin1(kRouterResetLink))), RouterOutcome::PasswordResetReady);

    // The applying function receives the link exactly as it came in, and once.
    EXPECT_EQ(applied, QStringList{QString::fromLatin1(kRouterResetLink)});
    EXPECT_EQ(depth(), 2);
    ASSERT_EQ(currentPageName(), QStringLiteral("resetPageStandIn"));
    EXPECT_EQ(currentPage()->property("email").toString(), QStringLiteral("ayse@example.com"));
    EXPECT_EQ(currentPage()->property("oobCode").toString(), QStringLiteral("Reset-Code-2"));
    EXPECT_TRUE(shownSnackBarText().isEmpty());
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("Reset-Code-2"))) << line.toStdString();

    // A second link opens a second page over the first one; the page component is reused.
    EXPECT_EQ(run(router->route(QString::fromLatin1(kRouterResetLink))), RouterOutcome::PasswordResetReady);
    // The first page plus two reset pages: the router pushes again instead of reusing the page
    // already open.
    EXPECT_EQ(depth(), 3);
}

TEST_F(AuthActionLinkRouterTest, AResetCodeWaitsUntilTheStartPageHasOpenedWhatFollowsIt)
{
    // Pushed over the start page, the reset page would be replaced with it.
    showNavigator(AuthActionLinkRouter::kStartPageName);
    answer = outcome(RouterOutcome::PasswordResetReady, QStringLiteral("ayse@example.com"), QStringLiteral("Reset-Code-2"));
    // Started without waiting for its end, because the route can finish only after the test has
    // moved the stack on.
    TimedTask<RouterOutcome> routing(router->route(QString::fromLatin1(kRouterResetLink)));
    // Gives the router a chance to push too early; without it the two checks below could pass
    // merely because nothing had run yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(routing.finished());
    EXPECT_EQ(depth(), 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "leaveFirstPage"));
    // Waits in real time, up to ten seconds, as the virtual clock is not moved here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return routing.finished(); }, 10000));
    EXPECT_EQ(*routing.outcome->value, RouterOutcome::PasswordResetReady);
    // The sign-in page that replaced the start page, with the reset page on top of it.
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(currentPageName(), QStringLiteral("resetPageStandIn"));
}

TEST_F(AuthActionLinkRouterTest, AFailedCodeShowsWhatHappenedAndOpensNothing)
{
    // An expired or used link says so: trying the same link again cannot help.
    const struct {
        const char *failureCode;
        const char *textKey;
    } rows[] = {
        {AuthException::kExpiredActionCode, "auth_action_link_expired"},
        {AuthException::kInvalidActionCode, "auth_action_link_used"},
        {"network-request-failed", "forgot_password_error_generic"},
    };
    // Over the start page too: the alert lies above every page.
    for (const char *firstPage : {"signInStandIn", AuthActionLinkRouter::kStartPageName}) {
        for (const auto &row : rows) {
            showNavigator(firstPage);
            answer = outcome(RouterOutcome::Failed);
            answer.failureCode = QString::fromLatin1(row.failureCode);
            EXPECT_EQ(run(router->route(QString::fromLatin1(kRouterVerifyLink))), RouterOutcome::Failed) << firstPage;
            const QString text = LabelTranslation::translate(QString::fromLatin1(row.textKey));
            // Without this check an empty translation would equal the empty text of a snack bar
            // that never appeared.
            EXPECT_FALSE(text.isEmpty()) << row.textKey;
            EXPECT_EQ(shownSnackBarText(), text) << firstPage << " " << row.failureCode;
            EXPECT_EQ(AppSnackBar::instance().currentView()->property("snackType").toInt(), int(AppSnackBarType::Alert));
            EXPECT_EQ(depth(), 1) << firstPage;
            // Lets this snack bar run out, so that the next row cannot read the text of the
            // previous one.
            clock->advance(5s);
        }
    }
}

TEST_F(AuthActionLinkRouterTest, AVerifiedAddressBringsTheWindowForwardAndMovesNoPage)
{
    showNavigator("verifyEmailStandIn");
    // Minimized first, so that a window left untouched would fail the check of its state below.
    window->setWindowStates(Qt::WindowMinimized);
    answer = outcome(RouterOutcome::EmailVerified);
    EXPECT_EQ(run(router->route(QString::fromLatin1(kRouterVerifyLink))), RouterOutcome::EmailVerified);

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowStates().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(currentPageName(), QStringLiteral("verifyEmailStandIn"));
    EXPECT_TRUE(shownSnackBarText().isEmpty());
}

TEST_F(AuthActionLinkRouterTest, WithoutAWindowTheOutcomeIsOnlyLogged)
{
    // With no navigator shown, root is null, so depth and currentPage must not be called in this
    // test.
    NavigationService::instance().setNavigator(nullptr);
    for (const RouterOutcome kind : {RouterOutcome::PasswordResetReady, RouterOutcome::Failed, RouterOutcome::EmailVerified}) {
        answer = outcome(kind, QStringLiteral("ayse@example.com"), QStringLiteral("Reset-Code-2"));
        DebugLogCapture log;
        EXPECT_EQ(run(router->route(QString::fromLatin1(kRouterResetLink))), kind);
        // The outcome is still returned to the caller, and exactly one line is logged for each
        // kind.
        EXPECT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(shownSnackBarText().isEmpty());
    }
}
