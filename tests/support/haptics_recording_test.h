#pragma once

#include "common/haptics/app_haptics.h"

#include "support/virtual_time_test.h"

#include <memory>
#include <vector>

namespace quorvalin::test {

// A virtual-time test whose haptics record what they would play, in `delivered`. Hand `haptics`
// to the element under test (elements default to the process-wide instance).
class HapticsRecordingTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        haptics = std::make_unique<AppHaptics>([this](AppHaptics::Feedback feedback) { delivered.push_back(feedback); });
    }
    void TearDown() override
    {
        haptics.reset();
        VirtualTimeTest::TearDown();
    }

    std::unique_ptr<AppHaptics> haptics;
    std::vector<AppHaptics::Feedback> delivered;
};

} // namespace quorvalin::test
