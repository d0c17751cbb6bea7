#pragma once

#include <QVariant>

#include <optional>

namespace quorvalin {

// Values that may cross a channel: null, booleans, 64-bit integers, reals, texts, bytes, lists
// and text-keyed maps of these. copyChannelValue() rebuilds such a value from plain data, so the
// receiver shares nothing with the sender; anything else gives nothing.
std::optional<QVariant> copyChannelValue(const QVariant &value);

} // namespace quorvalin
