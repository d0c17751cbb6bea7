/*
 * Checks which QML engine warnings AppErrorHandler writes to the message log and which it goes on
 * to present. One test lets a real engine raise a script error, the others hand over warnings
 * built by hand. No root view is set, so a presentation shows up as a debug message and one
 * recorder can observe both outcomes. Logging happens during the report and presentation only once
 * the event loop turns, so the tests settle the loop before they look for a presentation.
 */
#include "core/services/navigation_service.h"
#include "core/utils/app_error_handler.h"
#include "support/qml_warning_guard.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace quorvalin;

namespace {

// Every message written while it lives, kept from the handlers before it (the test's QML guard
// would take the warnings these tests cause on purpose as failures).
class EngineTestMessages {
public:
    struct Message {
        QtMsgType type;
        bool qmlProblem;
        QString text;
    };

    EngineTestMessages()
    {
        // Set before the handler is installed, so that the first message already finds its
        // recorder.
        current() = this;
        m_previous = qInstallMessageHandler(&EngineTestMessages::handle);
    }
    ~EngineTestMessages()
    {
        // The earlier handler comes back before the pointer is cleared, so later messages go there
        // again.
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    QList<Message> messages;

private:
    // Qt takes a plain function as message handler, with no room for an object, so the living
    // recorder is reached through this static pointer. It holds one recorder at a time: a second
    // one would take its place and leave null behind.
    static EngineTestMessages *&current()
    {
        static EngineTestMessages *messages = nullptr;
        return messages;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (EngineTestMessages *self = current())
            self->messages.append({type, test::isQmlProblem(type, context, text), text});
    }

    QtMessageHandler m_previous = nullptr;
};

void engineTestSettle()
{
    // Several turns, since work run in one may queue more for the next.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}

class AppErrorHandlerEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is shared by the whole process, so a navigator set elsewhere would otherwise
        // decide where failures are shown.
        NavigationService::instance().setNavigator(nullptr);
        AppErrorHandler::instance().attachEngine(engine.get());
    }

    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
};

// The engine's warnings still reach the message log as QML problems, with their file, and the
// failure is presented afterwards (here, without a root view, in the debug log).
TEST_F(AppErrorHandlerEngineTest, AScriptErrorIsLoggedAsBeforeAndPresented)
{
    EngineTestMessages log;
    QQmlComponent component(engine.get());
    // The call fails while create() completes the object. That is a warning and not a creation
    // error, so the object still exists.
    component.setData("import QtQml\nQtObject { Component.onCompleted: missingFunction() }", QUrl(QStringLiteral("file:///views/Broken.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object);
    // One message before the loop turns: logged, but not yet presented.
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_EQ(log.messages[0].type, QtWarningMsg);
    EXPECT_TRUE(log.messages[0].qmlProblem);
    EXPECT_TRUE(log.messages[0].text.contains(QLatin1String("missingFunction")));
    engineTestSettle();
    ASSERT_EQ(log.messages.size(), 2);
    EXPECT_EQ(log.messages[1].type, QtDebugMsg);
    EXPECT_EQ(log.messages[1].text, log.messages[0].text);
}

struct EngineWarningCase {
    const char *name;
    const char *description;
    QtMsgType type;
    bool logged;
    bool presented;
};

class AppErrorHandlerEngineRuleTest : public AppErrorHandlerEngineTest, public ::testing::WithParamInterface<EngineWarningCase> {};

TEST_P(AppErrorHandlerEngineRuleTest, FiltersBeforeLoggingAndPresenting)
{
    const EngineWarningCase &c = GetParam();
    EngineTestMessages log;
    QQmlError warning;
    warning.setUrl(QUrl(QStringLiteral("file:///views/Row.qml")));
    warning.setLine(3);
    warning.setDescription(QString::fromUtf8(c.description));
    warning.setMessageType(c.type);
    AppErrorHandler::instance().reportEngineWarnings({warning});
    engineTestSettle();
    int logged = 0;
    int presented = 0;
    for (const EngineTestMessages::Message &message : log.messages) {
        // Either mark counts as logged, since a plain note need not be a QML problem: the info row
        // is found by its type.
        if (message.qmlProblem || message.type == c.type)
            ++logged;
        // A presentation is known by its debug type and the full warning text, file and line
        // included. A warning that is itself of debug type could not be told apart from its own
        // log entry, so it is not counted.
        if (message.type == QtDebugMsg && message.text == warning.toString() && c.type != QtDebugMsg)
            ++presented;
    }
    EXPECT_EQ(logged > 0, c.logged) << c.description;
    EXPECT_EQ(presented > 0, c.presented) << c.description;
}

// The two expectations are independent: the overflow row expects neither, the build-phase row is
// logged but not presented, and only the script error gets both.
INSTANTIATE_TEST_SUITE_P(
    Warnings, AppErrorHandlerEngineRuleTest,
    ::testing::Values(EngineWarningCase{"scriptError", "TypeError: Cannot read property 'x' of null", QtWarningMsg, true, true},
                      EngineWarningCase{"overflow", "A row overflowed by 12 pixels", QtWarningMsg, false, false},
                      EngineWarningCase{"missingPlugin", "MissingPluginException(share)", QtWarningMsg, false, false},
                      EngineWarningCase{"buildPhase", "setState() or markNeedsBuild() called during build", QtWarningMsg, true, false},
                      EngineWarningCase{"info", "a note of the engine", QtInfoMsg, true, false}),
    [](const ::testing::TestParamInfo<EngineWarningCase> &info) { return std::string(info.param.name); });

} // namespace
