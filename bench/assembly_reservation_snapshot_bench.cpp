// One answer of the plan's reservation query at 600 documents: every document mapped (the
// timestamps back to text, then the stored form), then the answer written into a local copy
// that already holds it, in one rewrite of the entry, as the watch does on the UI thread.
#include "features/assembly_plan/repositories/assembly_reservation_cloud_form.h"
#include "features/assembly_plan/repositories/local_assembly_reservation_repository.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <optional>
#include <vector>

using namespace quorvalin;

namespace {

// Reservation i of a fixed set, the same on every run. All its days lie between 1 and 28 March
// 2025, inside the range both benchmarks pass to storeAnswer.
AssemblyReservation reservationBenchSample(int i)
{
    AssemblyReservation::Fields fields;
    fields.id = QStringLiteral("reservation-%1").arg(i);
    const int day = 1 + i % 28;
    fields.reservationDate = QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0'));
    // Every third reservation takes the next day as well: number 0 covers 1 and 2 March. Number 27
    // falls on the 28th and stays at one day, which keeps the second day from going past 28.
    if (i % 3 == 0 && day < 28)
        fields.reservationDateKeys = QStringList{fields.reservationDate, QStringLiteral("2025-03-%1").arg(day + 1, 2, 10, QLatin1Char('0'))};
    fields.type = i % 5 == 0 ? AssemblyReservationType::DayBlock : AssemblyReservationType::Placeholder;
    fields.customerName = QStringLiteral("Işık Su Deposu Ltd. %1").arg(i);
    fields.note = QStringLiteral("Crane needed at the site.");
    fields.tankInfoText = QStringLiteral("4 x 3 x 2, 24 m³");
    // The odd step gives each reservation its own sort time with a microsecond part: number 1 is
    // at 08:00:01.000003. The qint64 matters once i passes 2147, where the product no longer fits
    // a 32-bit int.
    fields.sortAt = LocalDateTime(2025, 2, 20, 8, 0, 0, 0, 0, true).addMicroseconds(qint64(i) * 1000003);
    fields.createdByUserId = QStringLiteral("planner");
    fields.createdAt = LocalDateTime(2025, 2, 20, 8, 30, 0, 125, 7, true);
    fields.updatedAt = LocalDateTime(2025, 2, 21, 9, 45, 10, 0, 0, true);
    return AssemblyReservation(std::move(fields));
}

// The documents are encoded once before the timing, so the loop pays for mapping them back and for
// the local write, not for encoding.
void BM_AssemblyReservationSnapshotMappedAndCopied(benchmark::State &state)
{
    const int count = int(state.range(0));
    std::vector<CloudDocumentSnapshot> documents;
    for (int i = 0; i < count; ++i) {
        const AssemblyReservation reservation = reservationBenchSample(i);
        CloudDocumentSnapshot document;
        document.id = reservation.id();
        document.exists = true;
        document.data = AssemblyReservationCloudForm::encode(reservation);
        documents.push_back(std::move(document));
    }
    // Preferences kept in memory leave the disk out of the measurement.
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    const LocalAssemblyReservationRepository local(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
    for (auto _ : state) {
        std::vector<AssemblyReservation> reservations;
        reservations.reserve(documents.size());
        QSet<QString> present;
        for (const CloudDocumentSnapshot &document : documents) {
            // The id goes in before the mapping is tried, so a document that can't be mapped still
            // counts as present in the answer though it adds no reservation.
            present.insert(document.id);
            if (std::optional<AssemblyReservation> reservation = AssemblyReservationCloudForm::tryMapDocument(document.id, document.data))
                reservations.push_back(std::move(*reservation));
        }
        // The first iteration writes into an empty copy; each later one writes the same answer
        // over what is already there.
        local.storeAnswer(reservations, QStringLiteral("2025-02-16"), QStringLiteral("2025-03-31"), present);
        benchmark::DoNotOptimize(reservations);
    }
    // The ids are all different, so after any number of rewrites the copy must hold exactly one
    // reservation per document.
    if (local.readAll().size() != size_t(count))
        state.SkipWithError("the local copy lost reservations");
}
BENCHMARK(BM_AssemblyReservationSnapshotMappedAndCopied)->Arg(600)->Unit(benchmark::kMillisecond);

// The local write alone, the part that runs on the UI thread.
void BM_AssemblyReservationAnswerWrittenLocally(benchmark::State &state)
{
    // Reservations and their ids are made before the loop, which leaves storeAnswer as the only
    // timed call. Set against the benchmark above at the same count, the difference is roughly the
    // cost of the mapping.
    const int count = int(state.range(0));
    std::vector<AssemblyReservation> reservations;
    QSet<QString> present;
    for (int i = 0; i < count; ++i) {
        reservations.push_back(reservationBenchSample(i));
        present.insert(reservations.back().id());
    }
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    const LocalAssemblyReservationRepository local(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
    for (auto _ : state)
        local.storeAnswer(reservations, QStringLiteral("2025-02-16"), QStringLiteral("2025-03-31"), present);
}
BENCHMARK(BM_AssemblyReservationAnswerWrittenLocally)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace
