#pragma once

#include "core/firebase/firebase_bootstrap.h"
#include "core/services/firebase_reachability_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "support/coroutines.h"
#include "support/fake_network.h"
#include "support/probe_recording_database.h"

#include <memory>
#include <vector>

namespace quorvalin::test {

inline QCoro::Task<bool> connectivityCloudStarts()
{
    co_return true;
}

// A device network, a resolver and a cloud database, all under the test's control, on virtual
// time. The cloud flag is off until cloudOn().
class ConnectivityFixture : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        FirebaseBootstrap::resetForTests();
        recording = std::make_shared<ProbeRecordingDatabase>(database);
        FirebaseReachabilityService::setDatabaseSource([this] { return std::shared_ptr<CloudDatabase>(recording); });
    }
    void TearDown() override
    {
        FirebaseBootstrap::resetForTests();
        network.reset();
        CloudDatabaseTest::TearDown();
    }

    void cloudOn() { run(FirebaseBootstrap::initialize(&connectivityCloudStarts)); }
    void failProbes(const QString &code, int times) { backend->faults().failNext(QStringLiteral("companies"), code, times); }
    // Milliseconds between the probes.
    std::vector<qint64> probeGapsMs() const
    {
        std::vector<qint64> gaps;
        for (size_t i = 0; i < recording->probeTimes.size(); ++i)
            gaps.push_back((recording->probeTimes[i] - (i == 0 ? start : recording->probeTimes[i - 1])) / 1000);
        return gaps;
    }
    FakeDeviceNetworkMonitor &device() { return *network->monitor; }
    FakeHostLookup &lookup() { return *network->lookup; }

    std::unique_ptr<FakeNetworkScope> network = std::make_unique<FakeNetworkScope>();
    std::shared_ptr<ProbeRecordingDatabase> recording;
};

} // namespace quorvalin::test
