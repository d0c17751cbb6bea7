#include "platform/cloud/cloud_write_batch.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace quorvalin {

QString CloudWriteBatch::newCommitId()
{
    // The global generator is seeded from the system's entropy and cheap enough to renew an id
    // on every added write.
    std::array<quint32, 4> bits{};
    QRandomGenerator::global()->fillRange(bits.data(), qsizetype(bits.size()));
    const QByteArray bytes(reinterpret_cast<const char *>(bits.data()), qsizetype(sizeof(bits)));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace quorvalin
