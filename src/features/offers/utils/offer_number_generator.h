#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvalin {

class CloudDatabase;
class PreferenceStore;

// New offer numbers: the upper-case hexadecimal of a millisecond time that no earlier number of
// the company used. The next time is the later of now and the last one allocated plus 1 ms, so
// numbers stay unique across devices and within one millisecond, and still read as the time of
// creation.
namespace OfferNumberGenerator {

// The preference that holds the last allocated millisecond without the cloud.
inline constexpr const char *kLastMillisPreference = "offer_number_last_millis";
// The integer field of the cloud counter document.
inline constexpr const char *kLastMillisField = "lastMillis";

// max(now, last + 1).
qint64 nextMillis(qint64 nowMillis, std::optional<qint64> lastMillis);

// In the cloud: one transaction on the company's counter (its failure fails the caller; no
// number is made up locally). Without the cloud: the same rule on the installation's preference.
QCoro::Task<QString> generate();

// The cloud allocation on the given counter document.
QCoro::Task<QString> allocateInCloud(std::shared_ptr<CloudDatabase> database, QString counterPath);
// The local allocation: read and written without a wait in between, so calls never interleave.
QString allocateLocally(PreferenceStore &preferences);

} // namespace OfferNumberGenerator

} // namespace quorvalin
