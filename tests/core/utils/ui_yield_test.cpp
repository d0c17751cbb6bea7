#include "core/utils/ui_yield.h"
#include "support/coroutines.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace quorvalin;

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
