#pragma once

#include <QFuture>
#include <QImage>

namespace quorvalin {

// The frost tile of the process, made once on the UI thread. Callers before it exists share the
// one creation in progress; later callers get the stored image at once.
class AppFrostNoiseCache {
public:
    // A finished future when the tile exists; otherwise the creation in progress, started by the
    // first caller (it runs from the event loop, so callers can wait for it).
    static QFuture<QImage> tile();

    // Forgets the tile (tests), so that the next call makes it anew.
    static void resetForTests();
};

} // namespace quorvalin
