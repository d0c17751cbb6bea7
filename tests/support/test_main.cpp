#include "support/fake_network.h"
#include "support/qml_warning_guard.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("QuorvalinTests"));
    // Every test runs on a device with a network where host names resolve; tests of the checks
    // put their own fakes in place.
    quorvalin::test::FakeNetworkScope::installDefaultFakeNetwork();
    quorvalin::test::installQmlWarningGuard([](const QString &message) {
        ADD_FAILURE() << "QML problem: " << message.toStdString();
    });
    return RUN_ALL_TESTS();
}
