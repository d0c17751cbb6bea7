// Delivering one announcement to a company of 1,000 members through the embedded cloud, as its
// trigger does: the interval check, the two member queries, the recipient list, two batches of
// inbox entries and the result; with the longest UI-thread stretch of it, which must stay under
// one frame (16 ms).
#include "core/models/global_user.h"
#include "features/announcements/server/announcement_delivery.h"
#include "features/auth/models/app_user.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/attempt.h"
#include "support/embedded_bench_cloud.h"
#include "support/ui_slice_meter.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace quorvalin;

namespace {

constexpr int kDeliveryBenchMembers = 1000;

// The company's members in an embedded cloud of its own.
struct DeliveryBenchCloud : bench::EmbeddedBenchCloud {
    DeliveryBenchCloud()
    {
        for (int i = 0; i < kDeliveryBenchMembers; ++i) {
            const QString id = QStringLiteral("member-%1").arg(i, 4, 10, QLatin1Char('0'));
            const QString email = id + QStringLiteral("@x.com");
            seed(QStringLiteral("global_users/") + id,
                 {{"companyId", "c1"}, {"email", email}, {"productId", GlobalUser::kDefaultProductId}, {"isActive", i % 50 != 0}});
            seed(QStringLiteral("companies/c1/users/") + id,
                 AppUser(id, QStringLiteral("Member %1").arg(i), email).copyWith({.isManager = i == 0, .createOrders = i % 3 == 0}).toJson());
        }
        commitSeed();
    }
};

CloudMap deliveryBenchAnnouncement(const QString &id)
{
    return {{"id", id},
            {"title", "Maintenance"},
            {"body", "The line stops on Friday for the yearly maintenance."},
            {"status", "pending"},
            {"sentByUserId", "member-0000"},
            {"sentByDisplayName", "Member 0"},
            {"createdAt", CloudTimestamp(1'780'000'000'000'000)},
            {"targeting", CloudMap{{"mode", "all"}, {"userIds", nullptr}, {"permissions", nullptr}}},
            {"schemaVersion", 1}};
}

QCoro::Task<std::optional<QString>> deliveryBenchRun(std::shared_ptr<CloudDatabase> admin, QString id)
{
    const QString path = QStringLiteral("companies/c1/announcements/") + id;
    CloudTriggerEvent event;
    event.path = path;
    event.parameters = {{QStringLiteral("companyId"), QStringLiteral("c1")}, {QStringLiteral("announcementId"), id}};
    event.after = deliveryBenchAnnouncement(id);
    event.database = admin;
    auto delivering = attempt(withTimeLimit(AnnouncementDelivery::handle(event), std::chrono::seconds(60)));
    const Attempt<std::optional<bool>> delivered = co_await delivering;
    if (delivered.failure)
        co_return QStringLiteral("the delivery failed");
    if (!delivered.value || !*delivered.value)
        co_return QStringLiteral("the delivery took longer than 60 s");
    auto reading = admin->get(path);
    const CloudDocumentSnapshot stored = co_await reading;
    if (stored.get(QStringLiteral("status")).toText() != QLatin1String("sent"))
        co_return QStringLiteral("the announcement was not sent");
    co_return std::nullopt;
}

void BM_AnnouncementDeliveryToAThousandMembers(benchmark::State &state)
{
    DeliveryBenchCloud cloud;
    std::vector<double> slices;
    int round = 0;
    QString previous;
    for (auto _ : state) {
        state.PauseTiming();
        // One announcement at a time: the one before would hold the next back for five minutes.
        const QString id = QStringLiteral("a%1").arg(round++);
        if (!previous.isEmpty())
            QCoro::waitFor(cloud.admin->remove(QStringLiteral("companies/c1/announcements/") + previous));
        QCoro::waitFor(cloud.admin->set(QStringLiteral("companies/c1/announcements/") + id, deliveryBenchAnnouncement(id)));
        previous = id;
        state.ResumeTiming();
        bench::UiSliceMeter meter;
        const std::optional<QString> failure = QCoro::waitFor(deliveryBenchRun(cloud.admin, id));
        slices.push_back(meter.longestMs());
        if (failure) {
            state.SkipWithError(failure->toStdString().c_str());
            return;
        }
    }
    if (slices.empty())
        return;
    // The longest stretch the UI thread's event loop was held, and the median of each delivery's
    // longest: on a loaded machine a single preemption shows in the first only.
    std::sort(slices.begin(), slices.end());
    state.counters["longest_ui_slice_ms"] = slices.back();
    state.counters["median_longest_ui_slice_ms"] = slices[slices.size() / 2];
}
BENCHMARK(BM_AnnouncementDeliveryToAThousandMembers)->Unit(benchmark::kMillisecond);

} // namespace
