/*
 * Times how long the animated list model takes to move between two lists of 10,000 offers that
 * differ in three records. Both lists are made before the timing starts, the model is filled with
 * the first, and the loop then hands it the other one in turn. A virtual clock is the shared clock
 * instance for as long as the model lives, so time moves only where the benchmark advances it.
 */
#include "common/widgets/app_animated_item_list_model.h"
#include "platform/clock/clock.h"
#include "platform/clock/virtual_clock.h"

#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace quorvalin;

namespace {

QVariant benchListRecord(int number, const QString &customer)
{
    return QVariantMap{{QStringLiteral("id"), QStringLiteral("offer-%1").arg(number)},
                       {QStringLiteral("customerName"), customer},
                       {QStringLiteral("offerNumber"), QStringLiteral("Q-%1").arg(number)},
                       {QStringLiteral("totalPrice"), 1000.0 + number},
                       {QStringLiteral("status"), QStringLiteral("sent")}};
}

// A list of offers updated by the cloud: between the two lists one record is added, one removed
// and one changed; each iteration syncs to the other list.
void BM_AnimatedListSyncOneInsertRemoveChange(benchmark::State &state)
{
    const int rows = int(state.range(0));
    auto clock = std::make_shared<VirtualClock>();
    Clock::setInstance(clock);
    QVariantList before;
    before.reserve(rows);
    for (int i = 0; i < rows; ++i)
        before.append(benchListRecord(i, QStringLiteral("Müşteri %1").arg(i)));
    QVariantList after = before;
    after.removeAt(rows / 2);
    after.insert(rows / 5, benchListRecord(rows + 1, QStringLiteral("Yeni müşteri")));
    // Removing at 5,000 moves the later records down by one and inserting at 2,000 moves them up
    // again, so offer-7000 is back at index 7,000 and only its customer differs.
    after[rows * 7 / 10] = benchListRecord(rows * 7 / 10, QStringLiteral("Renamed")); // same place as before

    {
        // The inner scope destroys the model before the clock instance is reset below.
        AppAnimatedItemListModel model;
        model.setItems(before);
        clock->advance(std::chrono::seconds(1)); // the first fill
        bool toAfter = true;
        for (auto _ : state) {
            model.setItems(toAfter ? after : before);
            clock->advance(std::chrono::milliseconds(0));
            toAfter = !toAfter;
        }
        // With one record out and one in, either list has 10,000 records, so the count fits
        // whichever sync came last.
        if (model.rowCount() != rows && model.rowCount() != after.size())
            state.SkipWithError("the rows do not follow the records");
    }
    Clock::setInstance(nullptr);
}
BENCHMARK(BM_AnimatedListSyncOneInsertRemoveChange)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
