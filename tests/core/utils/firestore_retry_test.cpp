/*
 * Checks that FirestoreRetry repeats an action after a transient cloud error, waiting 300 ms and
 * then 600 ms, and gives up after the third attempt. Time is virtual: nothing is waited for until
 * a test advances the clock, so the moment of each attempt can be checked exactly. The scripted
 * action notes when it was called and fails from a list before it succeeds. Errors without a
 * transient code must reach the caller at once.
 */
#include "core/utils/firestore_retry.h"

#include "support/virtual_time_test.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Stands for the cloud layer's exception: a code text behind the shared interface.
class FakeCloudError : public std::runtime_error, public CloudCodedError {
public:
    // The base class is initialised before the member, so the code is copied into the message
    // before it is moved from.
    explicit FakeCloudError(QString code) : std::runtime_error(code.toStdString()), m_code(std::move(code)) {}
    QString code() const override { return m_code; }

private:
    QString m_code;
};

class FirestoreRetryTest : public test::VirtualTimeTest {
protected:

    // An action that fails with the given errors in turn and then answers 42; it records the
    // virtual time of every attempt.
    auto scriptedAction(std::vector<std::exception_ptr> failures)
    {
        // The captures live in the lambda object and not in the coroutine's frame, so that object
        // has to last as long as the attempts do.
        return [this, failures = std::move(failures)]() -> QCoro::Task<int> {
            // Read before the new entry is added, so it is the index of this attempt. With two
            // failures, attempts 0 and 1 throw and attempt 2 answers.
            const std::size_t attempt = attempts.size();
            attempts.push_back(elapsedMs());
            if (attempt < failures.size())
                std::rethrow_exception(failures[attempt]);
            co_return 42;
        };
    }

    // Also decides which failure comes next, so a test that runs several actions must clear it in
    // between.
    std::vector<qint64> attempts;
};

std::exception_ptr cloudError(const char *code)
{
    return std::make_exception_ptr(FakeCloudError(QString::fromLatin1(code)));
}

} // namespace

TEST_F(FirestoreRetryTest, transientFailuresAreRetriedAfter300And600Ms)
{
    auto task = FirestoreRetry::run(scriptedAction({cloudError("unavailable"), cloudError("unavailable")}));
    // The first attempt runs inside run() itself, before the clock has moved.
    EXPECT_EQ(attempts, std::vector<qint64>{0});
    clock->advance(299ms);
    EXPECT_EQ(attempts.size(), 1u);
    clock->advance(1ms);
    EXPECT_EQ(attempts.size(), 2u);
    // The second wait starts at 300, so one step short of its end is 899 and the third attempt
    // falls on 900.
    clock->advance(599ms);
    EXPECT_FALSE(task.isReady());
    clock->advance(1ms);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(attempts, (std::vector<qint64>{0, 300, 900}));
    EXPECT_EQ(test::run(std::move(task)), 42);
}

TEST_F(FirestoreRetryTest, thirdTransientFailureReachesTheCaller)
{
    for (const char *code : {"deadline-exceeded", "resource-exhausted", "aborted", "unavailable"}) {
        attempts.clear();
        // Only the last error varies, so the code that arrives shows that the caller gets the
        // third failure and not an earlier one.
        auto task = FirestoreRetry::run(scriptedAction({cloudError("unavailable"), cloudError("aborted"), cloudError(code)}));
        // Well beyond the 900 ms both waits need, so a fourth attempt would have had time to show
        // up in the count.
        clock->advance(10s);
        ASSERT_TRUE(task.isReady());
        EXPECT_EQ(attempts.size(), 3u) << code;
        try {
            test::run(std::move(task));
            ADD_FAILURE() << "no error for " << code;
        } catch (const FakeCloudError &error) {
            EXPECT_EQ(error.code(), QLatin1String(code));
        }
    }
}

TEST_F(FirestoreRetryTest, otherErrorsReachTheCallerAfterOneAttempt)
{
    const std::exception_ptr errors[] = {cloudError("permission-denied"), cloudError("not-found"),
                                         cloudError("unauthenticated"),
                                         std::make_exception_ptr(std::logic_error("not a cloud error"))};
    for (const std::exception_ptr &error : errors) {
        attempts.clear();
        auto task = FirestoreRetry::run(scriptedAction({error}));
        // The clock has not been advanced, so a task that had begun to wait would not be ready.
        ASSERT_TRUE(task.isReady()); // no wait at all
        EXPECT_EQ(attempts.size(), 1u);
        EXPECT_ANY_THROW(test::run(std::move(task)));
    }
    // The very same exception object arrives, not a copy or a wrapper.
    attempts.clear();
    const std::exception_ptr original = cloudError("permission-denied");
    auto task = FirestoreRetry::run(scriptedAction({original}));
    try {
        test::run(std::move(task));
    } catch (const FakeCloudError &error) {
        try {
            std::rethrow_exception(original);
        } catch (const FakeCloudError &expected) {
            // Compares addresses, since a copy would carry the same code and pass a comparison by
            // value.
            EXPECT_EQ(&error, &expected);
        }
    }
}

TEST_F(FirestoreRetryTest, worksForActionsWithoutValue)
{
    // Captured by reference, so it has to outlive the task.
    int calls = 0;
    auto task = FirestoreRetry::run([&]() -> QCoro::Task<void> {
        if (++calls == 1)
            throw FakeCloudError(QStringLiteral("unavailable"));
        co_return;
    });
    clock->advance(300ms);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(calls, 2);
    EXPECT_NO_THROW(test::run(std::move(task)));
}

TEST(FirestoreRetryCodeTest, onlyFourCodesAreTransient)
{
    for (const char *code : {"unavailable", "deadline-exceeded", "resource-exhausted", "aborted"})
        EXPECT_TRUE(FirestoreRetry::isTransientCode(QLatin1String(code))) << code;
    // The match is exact: the upper-case spelling and the empty code are not transient.
    for (const char *code : {"permission-denied", "unauthenticated", "not-found", "internal", "", "UNAVAILABLE"})
        EXPECT_FALSE(FirestoreRetry::isTransientCode(QLatin1String(code))) << code;
    // Attempts are counted from 1 here, so there is a wait after the first and after the second.
    EXPECT_EQ(FirestoreRetry::delayAfterAttempt(1), 300ms);
    EXPECT_EQ(FirestoreRetry::delayAfterAttempt(2), 600ms);
}
