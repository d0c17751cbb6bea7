#include "features/shell/controllers/app_shell_tab_pager_state.h"

#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace quorvalin {
namespace {

using namespace std::chrono_literals;

QCoro::Task<void> pagerTestFrameNow()
{
    co_return;
}

// An idle slot that comes 50 ms after it is asked for.
QCoro::Task<void> pagerTestIdleLater()
{
    auto waiting = Clock::instance().sleep(50ms);
    co_await waiting;
}

// Frames end at once, so that only the pager's own waits (on the virtual clock) take time.
class AppShellTabPagerStateTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        pager = std::make_unique<AppShellTabPagerState>();
        pager->setFrames({&pagerTestFrameNow, &pagerTestFrameNow, &pagerTestFrameNow});
    }
    void TearDown() override
    {
        // A warm-up still waiting finds its pager gone and ends.
        pager.reset();
        clock->advance(10s);
        VirtualTimeTest::TearDown();
    }

    std::unique_ptr<AppShellTabPagerState> pager;
};

TEST_F(AppShellTabPagerStateTest, WarmsUpOnePagePerSlotAfter700AndThen120Apart)
{
    pager->start(1, 5);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(pager->mountedIndices(), QList<int>{1});
    clock->advance(699ms);
    EXPECT_EQ(pager->mountedIndices(), QList<int>{1});
    clock->advance(1ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1}));
    clock->advance(119ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1}));
    clock->advance(1ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 2}));
    clock->advance(120ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(pager->isWarmUpScheduled());
    clock->advance(120ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 2, 3, 4}));
    clock->advance(120ms);
    EXPECT_FALSE(pager->isWarmUpScheduled());
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(AppShellTabPagerStateTest, EachPageWaitsForItsIdleSlot)
{
    pager->setFrames({&pagerTestFrameNow, &pagerTestIdleLater, &pagerTestFrameNow});
    pager->start(0, 3);
    clock->advance(749ms);
    EXPECT_EQ(pager->mountedIndices(), QList<int>{0});
    clock->advance(1ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1}));
    clock->advance(169ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1}));
    clock->advance(1ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 2}));
}

TEST_F(AppShellTabPagerStateTest, OnePageNeverWarmsUpOrSlides)
{
    QSignalSpy slides(pager.get(), &AppShellTabPagerState::slideStarted);
    pager->start(0, 1);
    EXPECT_FALSE(pager->isWarmUpScheduled());
    pager->update(0, 1);
    clock->advance(5s);
    EXPECT_EQ(pager->mountedIndices(), QList<int>{0});
    EXPECT_EQ(slides.count(), 0);
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(AppShellTabPagerStateTest, ASelectionOutsideThePageListChangesNothing)
{
    pager->start(0, 5);
    QSignalSpy slides(pager.get(), &AppShellTabPagerState::slideStarted);
    pager->update(5, 5);
    pager->update(-1, 5);
    EXPECT_EQ(pager->currentIndex(), 0);
    EXPECT_FALSE(pager->isSliding());
    EXPECT_EQ(pager->mountedIndices(), QList<int>{0});
    EXPECT_EQ(slides.count(), 0);
}

TEST_F(AppShellTabPagerStateTest, ASelectionDuringASlideDropsTheOutgoingPageAndSlidesFromTheCurrentOne)
{
    pager->start(0, 5);
    pager->update(1, 5);
    EXPECT_EQ(pager->previousIndex(), 0);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_TRUE(pager->forward());
    clock->advance(100ms);
    pager->update(3, 5);
    EXPECT_EQ(pager->previousIndex(), 1);
    EXPECT_EQ(pager->currentIndex(), 3);
    EXPECT_FALSE(pager->isActive(0));
    EXPECT_TRUE(pager->isActive(1));
    // The slide to 3 runs its full 280 ms; the cut one ends nothing early.
    clock->advance(279ms);
    EXPECT_EQ(pager->previousIndex(), 1);
    clock->advance(1ms);
    EXPECT_EQ(pager->previousIndex(), -1);
    EXPECT_FALSE(pager->isSliding());
}

TEST_F(AppShellTabPagerStateTest, SlidesEnterFromTheDirectionOfTravel)
{
    pager->start(2, 5);
    pager->update(3, 5);
    EXPECT_EQ(pager->incomingFrom(), QPointF(1, 0));
    EXPECT_EQ(pager->outgoingTo(), QPointF(-1, 0));
    pager->update(0, 5);
    EXPECT_FALSE(pager->forward());
    EXPECT_EQ(pager->incomingFrom(), QPointF(-1, 0));
    EXPECT_EQ(pager->outgoingTo(), QPointF(1, 0));
    pager->setVertical(true);
    EXPECT_EQ(pager->incomingFrom(), QPointF(0, -1));
    EXPECT_EQ(pager->outgoingTo(), QPointF(0, 1));
    pager->update(4, 5);
    EXPECT_EQ(pager->incomingFrom(), QPointF(0, 1));
    EXPECT_EQ(pager->outgoingTo(), QPointF(0, -1));
}

TEST_F(AppShellTabPagerStateTest, StackPutsTheOutgoingThenTheCurrentPageOnTop)
{
    pager->start(0, 5);
    clock->advance(2s);
    pager->update(2, 5);
    EXPECT_EQ(pager->stackOrder(1), 1);
    EXPECT_EQ(pager->stackOrder(4), 4);
    EXPECT_GT(pager->stackOrder(0), pager->stackOrder(4));
    EXPECT_GT(pager->stackOrder(2), pager->stackOrder(0));
}

TEST_F(AppShellTabPagerStateTest, AShrinkingListDropsGonePagesAndWarmsUpFromTheStart)
{
    pager->start(0, 5);
    clock->advance(700ms);
    pager->update(4, 5);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 4}));
    pager->update(4, 4);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1}));
    // The selection now lies outside the list: the page that showed stays current.
    EXPECT_EQ(pager->currentIndex(), 4);
    clock->advance(120ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 2}));
    clock->advance(120ms);
    EXPECT_EQ(pager->mountedIndices(), (QList<int>{0, 1, 2, 3}));
    clock->advance(2s);
    EXPECT_FALSE(pager->isMounted(4));
    EXPECT_FALSE(pager->isWarmUpScheduled());
}

TEST_F(AppShellTabPagerStateTest, AfterWarmUpSelectingOnlySlides)
{
    pager->start(0, 5);
    clock->advance(2s);
    ASSERT_EQ(pager->mountedIndices().size(), 5);
    QSignalSpy stack(pager.get(), &AppShellTabPagerState::stackChanged);
    pager->update(3, 5);
    EXPECT_EQ(pager->mountedIndices().size(), 5);
    EXPECT_EQ(pager->currentIndex(), 3);
    EXPECT_EQ(pager->previousIndex(), 0);
    EXPECT_EQ(stack.count(), 1);
}

TEST_F(AppShellTabPagerStateTest, APagerDestroyedDuringItsWarmUpIsLeftAlone)
{
    pager->start(0, 5);
    clock->advance(700ms);
    pager.reset();
    clock->advance(5s);
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

} // namespace
} // namespace quorvalin
