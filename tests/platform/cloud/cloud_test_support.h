#pragma once

#include "platform/clock/virtual_clock.h"
#include "platform/cloud/embedded_cloud_database.h"
#include "support/coroutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace quorvalin::test {

// Tests keep the secret key beside the database file (the helper process does the same).
inline QString secretKeyPathFor(const QString &databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("cloud-secret.key"));
}

// QCoro::waitFor never returns when the task throws, so cloud calls are wrapped: the error code
// is captured and the value, if any, kept.
template <typename T> struct CloudOutcome {
    std::optional<T> value;
    QString code;
};

template <typename T> QCoro::Task<CloudOutcome<T>> captureOutcome(QCoro::Task<T> task)
{
    CloudOutcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (const CloudException &error) {
        outcome.code = error.code();
    } catch (const std::exception &error) {
        outcome.code = QStringLiteral("unexpected: ") + QString::fromUtf8(error.what());
    }
    co_return outcome;
}

inline QCoro::Task<QString> captureCode(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (const CloudException &error) {
        co_return error.code();
    } catch (const std::exception &error) {
        co_return QStringLiteral("unexpected: ") + QString::fromUtf8(error.what());
    }
    co_return QString();
}

// The error code of a call, empty when it succeeded.
inline QString codeOf(QCoro::Task<void> &&task)
{
    return run(captureCode(std::move(task)));
}

template <typename T> T valueOf(QCoro::Task<T> &&task)
{
    CloudOutcome<T> outcome = run(captureOutcome(std::move(task)));
    if (!outcome.value) {
        ADD_FAILURE() << "cloud call failed: " << outcome.code.toStdString();
        return T();
    }
    return *outcome.value;
}

// A fresh database in a temporary folder, on virtual time.
class CloudDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        clock = std::make_shared<VirtualClock>();
        previousClock = Clock::setInstance(clock);
        database = valueOf(EmbeddedCloudDatabase::open(filePath(), keyPath()));
        ASSERT_TRUE(database);
        admin = database->administratorView();
    }

    void TearDown() override
    {
        admin.reset();
        database.reset();
        Clock::setInstance(previousClock);
    }

    QString filePath() const { return directory.filePath(QStringLiteral("cloud.sqlite")); }
    QString keyPath() const { return secretKeyPathFor(filePath()); }

    static void processEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Work of the writer thread (a trigger's own commit, say) finishes in real time.
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

    QTemporaryDir directory;
    std::shared_ptr<VirtualClock> clock;
    std::shared_ptr<Clock> previousClock;
    std::shared_ptr<EmbeddedCloudDatabase> database;
    std::shared_ptr<EmbeddedCloudDatabase> admin;
};

} // namespace quorvalin::test
