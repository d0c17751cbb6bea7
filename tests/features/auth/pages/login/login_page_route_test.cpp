/*
 * Runs the sign-in route against a real QML StackView to check that a sign-out leaves the login
 * page as the only route. The fixture builds a stack of two pages, and the test then goes through
 * the hook that registerSessionHooks installs, as a session would. Depth and the current item's
 * objectName are read before and after to prove the replacement.
 */
#include "core/hooks/auth_session_hooks.h"
#include "features/auth/pages/login/login_page_route.h"
#include "support/auth_screen_test_driver.h"
#include "support/coroutines.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

// A root navigator with two pages, as the shell leaves it when the member signs out.
class LoginPageRouteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.install();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // StackView.Immediate skips the transitions, so both pages are in place when create()
        // returns and the tests can read the depth at once.
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "StackView { width: 800; height: 600\n"
                          "  Component { id: plain; Item {} }\n"
                          "  Component.onCompleted: { push(plain, { objectName: \"shell\" }, StackView.Immediate);"
                          "    push(plain, { objectName: \"detail\" }, StackView.Immediate) } }",
                          QUrl());
        navigator.reset(qobject_cast<QQuickItem *>(component.create()));
        // A failed assertion here skips the test body, which would otherwise use a null navigator;
        // TearDown still runs.
        ASSERT_TRUE(navigator) << component.errorString().toStdString();
    }
    void TearDown() override
    {
        // The pages go first, while the driver is still installed. The engine, declared before the
        // navigator, is destroyed after it.
        navigator.reset();
        driver.uninstall();
    }

    QString currentName() const
    {
        const auto *current = navigator->property("currentItem").value<QObject *>();
        return current ? current->objectName() : QString();
    }

    test::AuthScreenTestDriver driver;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> navigator;
};

} // namespace

TEST_F(LoginPageRouteTest, ASignOutReplacesEveryRouteByTheSignInPage)
{
    ASSERT_EQ(navigator->property("depth").toInt(), 2);
    ASSERT_EQ(currentName(), QStringLiteral("detail"));
    EXPECT_FALSE(LoginPageRoute::showsLoginAlone(navigator.get()));
    AuthSessionHooks hooks;
    LoginPageRoute::registerSessionHooks(hooks);
    // Must stop the test on failure, because the next step calls the hook.
    ASSERT_TRUE(hooks.openLoginPage);
    test::run(hooks.openLoginPage(navigator.get()));
    EXPECT_EQ(navigator->property("depth").toInt(), 1);
    EXPECT_EQ(currentName(), QStringLiteral("loginPage"));
    EXPECT_TRUE(LoginPageRoute::showsLoginAlone(navigator.get()));
}

TEST_F(LoginPageRouteTest, WithoutANavigatorNothingHappens)
{
    LoginPageRoute::openReplacingAll(nullptr);
    QObject plain;
    // A QObject that is no stack view has to be ignored just like null; the fixture's own stack
    // keeps its two pages.
    LoginPageRoute::openReplacingAll(&plain);
    EXPECT_FALSE(LoginPageRoute::showsLoginAlone(nullptr));
    EXPECT_EQ(navigator->property("depth").toInt(), 2);
}
