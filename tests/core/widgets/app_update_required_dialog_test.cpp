/*
 * Runs the update dialog step as a coroutine and checks when it ends: it stays pending while the
 * dialog's window exists, and it finishes when the window is destroyed or when the navigator
 * cannot show anything. The fixture fills the step table through the service and the tests start
 * the step from there. The navigator is set on a process-wide service before the step starts and
 * cleared after each test.
 */
#include "core/hooks/auth_post_gate_steps.h"
#include "core/services/app_version_gate_service.h"
#include "core/services/navigation_service.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

// Handling one event may queue another, so a single pass is not enough for a chain of them. The
// number of passes is fixed because the first test also has to show that something does not
// happen.
void updateDialogSettle()
{
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

// The flag turns true only after the step has completed. It is written through a pointer, so the
// caller's variable must outlive the returned task.
QCoro::Task<void> showUpdateDialogAndMark(AuthPostGateSteps::Step step, bool *finished)
{
    auto showing = step();
    co_await showing;
    *finished = true;
}

class AppUpdateRequiredDialogTest : public ::testing::Test {
protected:
    void SetUp() override { AppVersionGateService::registerPostGateSteps(steps); }
    // The navigators are locals of the tests and are gone by now, so the shared service must not
    // keep one for the next test.
    void TearDown() override { NavigationService::instance().setNavigator(nullptr); }

    AuthPostGateSteps steps;
};

} // namespace

// The post-sign-in work waits on the dialog for as long as the window shows it: nothing after
// the gate runs.
TEST_F(AppUpdateRequiredDialogTest, TheStepShowsTheDialogOverTheRootNavigatorUntilTheWindowGoes)
{
    // Declared before the window so that it is destroyed after the objects created with it.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 800; height: 600; visible: true\n"
                      "    Item { objectName: \"rootNavigator\"; anchors.fill: parent } }",
                      QUrl(QStringLiteral("file:///views/RootView.qml")));
    std::unique_ptr<QObject> window(component.create());
    ASSERT_TRUE(window) << component.errorString().toStdString();
    auto *navigator = window->findChild<QQuickItem *>(QStringLiteral("rootNavigator"));
    ASSERT_TRUE(navigator);
    NavigationService::instance().setNavigator(navigator);

    bool finished = false;
    auto showing = showUpdateDialogAndMark(steps.showUpdateRequiredDialog, &finished);
    updateDialogSettle();
    QObject *dialog = navigator->findChild<QObject *>(QStringLiteral("appUpdateRequiredDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->property("opened").toBool() || dialog->property("visible").toBool());
    EXPECT_FALSE(finished);

    // Takes the navigator and the dialog with it. The step has to end here, or its waiter would
    // hang for good.
    window.reset();
    updateDialogSettle();
    EXPECT_TRUE(finished);
}

TEST_F(AppUpdateRequiredDialogTest, WithoutAShownNavigatorTheStepGivesUp)
{
    // A plain QObject is neither an item nor part of a window, so there is nowhere to put a
    // dialog.
    QObject notShown;
    NavigationService::instance().setNavigator(&notShown);
    bool finished = false;
    auto showing = showUpdateDialogAndMark(steps.showUpdateRequiredDialog, &finished);
    // Allows up to 200 passes, as the step may try for a while before it gives up, and stops as
    // soon as it has.
    for (int turn = 0; turn < 10 && !finished; ++turn)
        updateDialogSettle();
    EXPECT_TRUE(finished);
}
