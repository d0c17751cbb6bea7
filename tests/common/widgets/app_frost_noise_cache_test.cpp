#include "common/widgets/app_frost_noise_cache.h"

#include "common/widgets/app_frost_noise_tile.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

class AppFrostNoiseCacheTest : public ::testing::Test {
protected:
    void SetUp() override { AppFrostNoiseCache::resetForTests(); }
    void TearDown() override { AppFrostNoiseCache::resetForTests(); }

    static void waitFor(const QFuture<QImage> &future)
    {
        for (int round = 0; round < 100 && !future.isFinished(); ++round)
            QCoreApplication::processEvents();
    }
};

TEST_F(AppFrostNoiseCacheTest, CallersBeforeTheTileShareOneCreation)
{
    const QFuture<QImage> first = AppFrostNoiseCache::tile();
    const QFuture<QImage> second = AppFrostNoiseCache::tile();
    // Made from the event loop, not inside the call.
    EXPECT_FALSE(first.isFinished());
    waitFor(first);
    ASSERT_TRUE(first.isFinished());
    ASSERT_TRUE(second.isFinished());
    // One image: the second caller got the same creation's result, not a tile of its own.
    EXPECT_EQ(first.result().cacheKey(), second.result().cacheKey());
    EXPECT_EQ(first.result(), AppFrostNoiseTile::image());
}

TEST_F(AppFrostNoiseCacheTest, LaterCallersGetTheStoredTileAtOnce)
{
    const QFuture<QImage> creating = AppFrostNoiseCache::tile();
    waitFor(creating);
    const QFuture<QImage> later = AppFrostNoiseCache::tile();
    ASSERT_TRUE(later.isFinished());
    EXPECT_EQ(later.result().cacheKey(), creating.result().cacheKey());
}

} // namespace
} // namespace quorvalin
