// The e-mail links end to end: the program's own start-up in a temporary home (its data and
// configuration folders, its embedded cloud and outbox), its pages driven by object name, and
// the program itself started a second time to hand a mailed link over. Its own executable, so
// that the application's process-wide services start once, as they do in the program.

#include "core/app/app_bootstrap.h"
#include "core/app/app_entry_point.h"
#include "core/app/cloud_server_side.h"
#include "core/app/deployment_settings.h"
#include "core/services/navigation_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_action_link_router.h"
#include "features/auth/controllers/auth_controller.h"
#include "host/main_app_window.h"
#include "host/single_instance_server.h"
#include "platform/clock/virtual_clock.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/cloud_service.h"
#include "platform/preferences/preference_store.h"
#include "support/fake_network.h"
#include "support/qml_warning_guard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// The program as it starts: the start-up steps, the window, the hand-over server and the link
// router, on a virtual clock that follows the real one while the test waits (password hashing
// runs on worker threads in real time) and that the test may move on at once.
class ActionLinksEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<VirtualClock>();
        Clock::setInstance(clock);
        CloudService::instance().setServerModule(cloudServerSide(DeploymentSettings::instance().rootUserEmail));
        bool prepared = false;
        auto preparing = [&]() -> QCoro::Task<void> {
            auto starting = AppBootstrap::initializeBeforeRunApp();
            co_await starting;
            prepared = true;
        };
        auto running = preparing();
        ASSERT_TRUE(waitUntil([&] { return prepared; }));
        ASSERT_TRUE(CloudService::instance().isAvailable());

        engine = std::make_unique<QQmlEngine>();
        const std::unique_ptr<QQmlComponent> rootTypes = prepareApplicationEngine(*engine);
        window = std::make_unique<MainAppWindow>(PreferenceStore::instance(), *engine);
        window->awakeFromNib();
        window->show();
        handOvers = std::make_unique<host::SingleInstanceServer>(
            host::SingleInstanceServer::nameFor(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        QObject::connect(handOvers.get(), &host::SingleInstanceServer::linkReceived, &AuthActionLinkRouter::instance(),
                         &AuthActionLinkRouter::open);
        ASSERT_TRUE(handOvers->listen());
    }
    void TearDown() override
    {
        handOvers.reset();
        window.reset();
        engine.reset();
        // The pages' waits for a frame end once their window is gone; let them end before the
        // process does, so that no coroutine is left suspended at exit.
        waitUntil([] { return false; }, 250);
        PreferenceStore::replaceInstance(nullptr);
    }

    // Turns the event loop, moving the virtual clock with the real one, until `done`.
    bool waitUntil(const std::function<bool()> &done, int turns = 30000)
    {
        for (int turn = 0; turn < turns; ++turn) {
            if (done())
                return true;
            QTest::qWait(2);
            clock->advance(2ms);
        }
        return done();
    }

    QQuickItem *currentPage() const
    {
        QObject *navigator = NavigationService::instance().navigator();
        return navigator ? qobject_cast<QQuickItem *>(navigator->property("currentItem").value<QObject *>()) : nullptr;
    }
    bool showsPage(const QString &name) const
    {
        QObject *navigator = NavigationService::instance().navigator();
        return currentPage() && currentPage()->objectName() == name && navigator && !navigator->property("busy").toBool();
    }
    // Items a Repeater made are children of their parent item only, not QObject children.
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *find(const QString &name) const { return findIn(currentPage(), name); }
    static QString shownSnackBarText()
    {
        QObject *view = AppSnackBar::instance().currentView();
        return view ? view->property("message").toString() : QString();
    }
    // Types into a labelled field as the user does.
    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = find(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        auto *input = field->property("inputItem").value<QQuickItem *>();
        ASSERT_TRUE(input) << fieldName.toStdString();
        field->setProperty("text", QString());
        // A page may give its first field the focus a turn or two after it shows (later still
        // under the sanitizers): typing starts once this field has kept the focus a while.
        int steadyTurns = 0;
        ASSERT_TRUE(waitUntil([&] {
            if (!input->hasActiveFocus()) {
                input->forceActiveFocus();
                steadyTurns = 0;
                return false;
            }
            return ++steadyTurns >= 10;
        })) << fieldName.toStdString();
        for (const QChar character : text)
            QTest::keyClick(window.get(), character.toLatin1());
        EXPECT_EQ(field->property("text").toString(), text) << fieldName.toStdString();
    }
    void press(const QString &buttonName)
    {
        QQuickItem *button = find(buttonName);
        ASSERT_TRUE(button) << buttonName.toStdString();
        ASSERT_TRUE(waitUntil([&] { return button->isVisible() && button->isEnabled(); })) << buttonName.toStdString();
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    // The link of the newest mail in the outbox.
    static QString lastMailedLink()
    {
        const QDir outbox(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("outbox")));
        const QStringList mails = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
        if (mails.isEmpty())
            return {};
        QFile mail(outbox.filePath(mails.constLast()));
        if (!mail.open(QIODevice::ReadOnly))
            return {};
        static const QRegularExpression link(QStringLiteral(R"(quorvalin://auth/action\?\S+)"));
        return link.match(QString::fromUtf8(mail.readAll())).captured(0);
    }
    static int mailCount()
    {
        const QDir outbox(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("outbox")));
        return int(outbox.entryList({QStringLiteral("*.eml")}, QDir::Files).size());
    }

    // Starts the program a second time with the link, in the same home, and waits for it to end.
    int handOverFromSecondStart(const QString &link)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUORVALIN_HOST_PROGRAM), {link});
        EXPECT_TRUE(program.waitForStarted());
        EXPECT_TRUE(waitUntil([&] { return program.state() == QProcess::NotRunning; }));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return program.exitCode();
    }

    std::shared_ptr<VirtualClock> clock;
    // Outlives the window.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<MainAppWindow> window;
    std::unique_ptr<host::SingleInstanceServer> handOvers;
};

} // namespace

TEST_F(ActionLinksEndToEnd, SignUpVerifyByAHandedOverLinkThenResetThePassword)
{
    const QString email = QStringLiteral("owner@example.com");
    const QString firstPassword = QStringLiteral("first secret");
    const QString newPassword = QStringLiteral("second secret");
    // An unknown code reads like a used one: the link cannot be used (again).
    const QString failedText = LabelTranslation::translate(QStringLiteral("auth_action_link_used"));
    ASSERT_FALSE(failedText.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("loginPage")); }));

    // A link with a code nobody made, handed over: the alert, nothing else.
    EXPECT_EQ(handOverFromSecondStart(QStringLiteral("quorvalin://auth/action?mode=resetPassword&oobCode=Unknown-Code")), 0);
    ASSERT_TRUE(waitUntil([&] { return shownSnackBarText() == failedText; }));
    EXPECT_TRUE(showsPage(QStringLiteral("loginPage")));
    clock->advance(5s);

    // Sign-up mails the verification link into the outbox.
    press(QStringLiteral("loginCreateAccountButton"));
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("signUpPage")); }));
    type(QStringLiteral("signUpEmailField"), email);
    type(QStringLiteral("signUpPasswordField"), firstPassword);
    type(QStringLiteral("signUpConfirmField"), firstPassword);
    press(QStringLiteral("signUpSubmitButton"));
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("verifyEmailPage")); }));
    ASSERT_EQ(mailCount(), 1);
    const QString verifyLink = lastMailedLink();
    ASSERT_TRUE(verifyLink.contains(QStringLiteral("mode=verifyEmail"))) << verifyLink.toStdString();

    // The link from a second start verifies the address; the user continues by hand.
    EXPECT_EQ(handOverFromSecondStart(verifyLink), 0);
    ASSERT_TRUE(waitUntil([&] { return CloudAuth::instance().isEmailVerified(); }));
    EXPECT_TRUE(showsPage(QStringLiteral("verifyEmailPage")));
    press(QStringLiteral("verifyEmailContinueButton"));
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("appShellPage")); }));

    // The used link again: the alert, and the shell stays.
    EXPECT_EQ(handOverFromSecondStart(verifyLink), 0);
    ASSERT_TRUE(waitUntil([&] { return shownSnackBarText() == failedText; }));
    EXPECT_TRUE(showsPage(QStringLiteral("appShellPage")));
    clock->advance(5s);

    // Signed out, the member asks for a reset (one mail per account and minute).
    bool signedOut = false;
    auto signingOut = [&]() -> QCoro::Task<void> {
        auto ending = AuthController::instance().signOut();
        co_await ending;
        signedOut = true;
    };
    auto ended = signingOut();
    ASSERT_TRUE(waitUntil([&] { return signedOut && showsPage(QStringLiteral("loginPage")); }));
    clock->advance(61s);
    press(QStringLiteral("loginForgotPasswordButton"));
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("forgotPasswordPage")); }));
    type(QStringLiteral("forgotPasswordEmailField"), email);
    press(QStringLiteral("forgotPasswordSubmitButton"));
    ASSERT_TRUE(waitUntil([&] { return mailCount() == 2 && showsPage(QStringLiteral("loginPage")); }));
    const QString resetLink = lastMailedLink();
    ASSERT_TRUE(resetLink.contains(QStringLiteral("mode=resetPassword"))) << resetLink.toStdString();
    clock->advance(5s);

    // The reset link opens the new-password page for the address.
    EXPECT_EQ(handOverFromSecondStart(resetLink), 0);
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("newPasswordPage")); }));
    EXPECT_EQ(currentPage()->property("email").toString(), email);
    type(QStringLiteral("newPasswordField"), newPassword);
    type(QStringLiteral("newPasswordConfirmField"), newPassword);
    press(QStringLiteral("newPasswordSubmitButton"));
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("loginPage")) && !shownSnackBarText().isEmpty(); }));
    EXPECT_EQ(shownSnackBarText(), LabelTranslation::translate(QStringLiteral("change_password_success")));
    EXPECT_EQ(NavigationService::instance().navigator()->property("depth").toInt(), 1);
    clock->advance(5s);

    // The old password fails, the new one opens the shell.
    type(QStringLiteral("loginEmailField"), email);
    type(QStringLiteral("loginPasswordField"), firstPassword);
    press(QStringLiteral("loginSubmitButton"));
    ASSERT_TRUE(waitUntil([&] { return !shownSnackBarText().isEmpty() && !AuthController::instance().isLoading(); }));
    EXPECT_TRUE(showsPage(QStringLiteral("loginPage")));
    EXPECT_FALSE(AuthController::instance().isSignedIn());
    clock->advance(5s);
    type(QStringLiteral("loginPasswordField"), newPassword);
    press(QStringLiteral("loginSubmitButton"));
    ASSERT_TRUE(waitUntil([&] { return showsPage(QStringLiteral("appShellPage")); }));
    EXPECT_TRUE(AuthController::instance().isSignedIn());
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A home of its own: the data and configuration folders, and with them the hand-over name.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toLocal8Bit());
    // The exchange-rate sources are not reached from a test.
    qputenv("QUORVALIN_SETTINGS", R"({"tcmbExchangeRatesBaseUrl": "http://127.0.0.1:9", "frankfurterExchangeRatesBaseUrl": "http://127.0.0.1:9"})");
    qputenv("QUORVALIN_CLOUD", "embedded");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvalin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmoradev.quorvalin"));
    quorvalin::test::FakeNetworkScope::installDefaultFakeNetwork();
    quorvalin::test::installQmlWarningGuard([](const QString &message) { ADD_FAILURE() << "QML problem: " << message.toStdString(); });
    return RUN_ALL_TESTS();
}
