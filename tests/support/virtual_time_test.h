#pragma once

#include "platform/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin::test {

// A test whose process-wide clock is virtual: time moves only when the test advances it.
class VirtualTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<VirtualClock>();
        Clock::setInstance(clock);
        start = clock->nowMicrosecondsSinceEpoch();
    }
    void TearDown() override { Clock::setInstance(nullptr); }

    qint64 elapsedMs() const { return (clock->nowMicrosecondsSinceEpoch() - start) / 1000; }

    std::shared_ptr<VirtualClock> clock;
    qint64 start = 0;
};

} // namespace quorvalin::test
