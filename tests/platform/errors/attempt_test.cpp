/*
 * Exercises attempt(), which turns a coroutine's exception into a stored failure so that the
 * caller can go on awaiting. Two small tasks, one with a value and one without, finish or throw on
 * request, and answerOrUndo() joins them into the sequence the second test drives.
 */
#include "platform/errors/attempt.h"

#include "platform/cloud/cloud_exception.h"
#include "support/coroutines.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

// Suspends once before it answers, as real cloud and storage calls do.
QCoro::Task<QString> answerLater(bool fail)
{
    auto waiting = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await waiting;
    // Thrown after the resumption, so attempt() has to catch it across a suspension and not just
    // from the first call.
    if (fail)
        throw CloudException::notFound(QStringLiteral("companies/a"));
    co_return QStringLiteral("answer");
}

QCoro::Task<void> finishLater(bool fail)
{
    auto answering = answerLater(fail);
    co_await answering;
}

// The pattern the helper exists for: undo after a failure, then pass the same failure on.
QCoro::Task<QString> answerOrUndo(bool fail, int &undone)
{
    // C++ allows no co_await inside a catch block. Holding the failure as a value lets the undo
    // below be awaited.
    auto answering = attempt(answerLater(fail));
    const Attempt<QString> answered = co_await answering;
    if (answered.failure) {
        auto undoing = finishLater(false);
        co_await undoing;
        // Counted only once the undo has been awaited, so a count of 1 means that it finished.
        ++undone;
        std::rethrow_exception(answered.failure);
    }
    co_return *answered.value;
}

} // namespace

TEST(AttemptTest, GivesTheValueOrTheFailureAsThrown)
{
    const Attempt<QString> answered = run(attempt(answerLater(false)));
    EXPECT_TRUE(answered.succeeded());
    EXPECT_EQ(answered.value, QStringLiteral("answer"));

    const Attempt<QString> refused = run(attempt(answerLater(true)));
    EXPECT_FALSE(refused.succeeded());
    EXPECT_FALSE(refused.value.has_value());
    EXPECT_EQ(codeOf<CloudException>(refused.failure), QStringLiteral("not-found"));

    // A task without a value leaves only success or the failure to check.
    EXPECT_TRUE(run(attempt(finishLater(false))).succeeded());
    EXPECT_EQ(codeOf<CloudException>(run(attempt(finishLater(true))).failure), QStringLiteral("not-found"));
}

TEST(AttemptTest, AwaitsAfterAFailureAndRethrowsTheSameFailure)
{
    int undone = 0;
    EXPECT_EQ(run(answerOrUndo(false, undone)), QStringLiteral("answer"));
    EXPECT_EQ(undone, 0);
    try {
        run(answerOrUndo(true, undone));
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const CloudException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("not-found"));
    }
    EXPECT_EQ(undone, 1);
}
