#include "core/utils/ui_yield.h"
#include "support/coroutines.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

using namespace quorvalin;

namespace {

QCoro::Task<void> uiYieldRecordEnd(QCoro::Task<bool> waiting, std::optional<bool> &answer)
{
    const bool waited = co_await waiting;
    answer = waited;
}

} // namespace

// Work already queued on the event loop runs before the yield completes.
TEST(UiYieldTest, queuedEventsRunFirst)
{
    bool queuedRan = false;
    QTimer::singleShot(0, [&] { queuedRan = true; });
    auto yielded = yieldToUi();
    EXPECT_FALSE(yielded.isReady());
    test::run(std::move(yielded));
    EXPECT_TRUE(queuedRan);
}

TEST(UiYieldTest, detachingWithoutAWindowCompletes)
{
    EXPECT_NO_THROW(test::run(detachActiveTextInput()));
}

// An owner that goes away ends its waits at once: the waiting work is resumed inside the stop
// request, with false, and leaves nothing asleep behind the owner.
TEST(UiYieldTest, aStopRequestEndsTheWaitAtOnceWithFalse)
{
    using Wait = QCoro::Task<bool> (*)(std::stop_token);
    const std::vector<std::pair<const char *, Wait>> waits{
        {"yieldToUi", [](std::stop_token stop) { return yieldToUi(std::move(stop)); }},
        {"nextEventLoopTurn", [](std::stop_token stop) { return nextEventLoopTurn(std::move(stop)); }},
    };
    for (const auto &[name, wait] : waits) {
        SCOPED_TRACE(name);
        std::stop_source owner;
        std::optional<bool> answer;
        auto recording = uiYieldRecordEnd(wait(owner.get_token()), answer);
        EXPECT_FALSE(answer.has_value());
        owner.request_stop();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(*answer);
    }
}

TEST(UiYieldTest, aWaitNobodyStopsAnswersTrue)
{
    std::stop_source owner;
    EXPECT_TRUE(test::run(yieldToUi(owner.get_token())));
    EXPECT_TRUE(test::run(nextEventLoopTurn(owner.get_token())));
}
