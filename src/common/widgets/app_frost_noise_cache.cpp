/*
 * Builds the frost tile lazily and shares it through one process-wide state. The first request
 * stores a future and queues the work on the event loop, requests made meanwhile get that same
 * future, and once the image is stored a finished future is returned. The state has no lock, so
 * calls belong on the UI thread.
 */
#include "common/widgets/app_frost_noise_cache.h"

#include "common/widgets/app_frost_noise_tile.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTimer>

#include <memory>
#include <optional>

namespace quorvalin {

namespace {

struct FrostNoiseCacheState {
    std::optional<QImage> image;
    std::optional<QFuture<QImage>> creating;
    // Raised by a reset, so that a creation started before it does not store its tile after it.
    int generation = 0;
};

FrostNoiseCacheState &frostNoiseCacheState()
{
    static FrostNoiseCacheState state;
    return state;
}

} // namespace

QFuture<QImage> AppFrostNoiseCache::tile()
{
    FrostNoiseCacheState &state = frostNoiseCacheState();
    if (state.image)
        return QtFuture::makeReadyFuture(*state.image);
    if (state.creating)
        return *state.creating;

    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    state.creating = promise->future();
    const int generation = state.generation;
    QTimer::singleShot(0, QCoreApplication::instance(), [promise, generation] {
        const QImage image = AppFrostNoiseTile::image();
        FrostNoiseCacheState &current = frostNoiseCacheState();
        // After a reset the numbers differ and the state is left alone, but the promise below
        // still finishes, so earlier waiters get their image.
        if (current.generation == generation) {
            current.image = image;
            current.creating.reset();
        }
        promise->addResult(image);
        promise->finish();
    });
    return *state.creating;
}

void AppFrostNoiseCache::resetForTests()
{
    FrostNoiseCacheState &state = frostNoiseCacheState();
    state.image.reset();
    state.creating.reset();
    ++state.generation;
}

} // namespace quorvalin
