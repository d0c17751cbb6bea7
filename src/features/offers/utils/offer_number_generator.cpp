/*
 * Allocates offer numbers from a last-used millisecond that is kept in a cloud counter document
 * or, without the cloud, in a local preference. Both ways read that value, raise it through
 * nextMillis, store the result and encode it as the number. generate picks the way, and once the
 * cloud is chosen a failure there reaches the caller with no fall back to the local value.
 */
#include "features/offers/utils/offer_number_generator.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/unix_millis_hex.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/errors/type_error.h"
#include "platform/preferences/preference_store.h"

#include <limits>

namespace quorvalin::OfferNumberGenerator {

namespace {

qint64 nowMillis()
{
    const qint64 micros = Clock::instance().nowMicrosecondsSinceEpoch();
    qint64 millis = micros / 1000;
    // Division truncates towards zero, so times before 1970 need rounding down: -1500 microseconds
    // give -1 with remainder -500, corrected to -2.
    if (micros % 1000 < 0)
        --millis;
    return millis;
}

QCoro::Task<void> allocateInTransaction(CloudTransaction &transaction, QString path, std::shared_ptr<qint64> allocated)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    // Stays empty when the document, the field or its value is absent, and the numbering then
    // starts from the current time.
    std::optional<qint64> last;
    if (snapshot.exists) {
        const CloudValue stored = snapshot.get(QString::fromLatin1(kLastMillisField));
        if (stored.isInteger())
            last = stored.toInteger();
        else if (!stored.isNull())
            // Guessing here could hand out a number that was given before.
            throw TypeError(QStringLiteral("The offer number counter holds no integer lastMillis."));
    }
    // Read, raise and write belong to one transaction, so two devices cannot both build on the
    // same last value.
    const qint64 next = nextMillis(nowMillis(), last);
    transaction.merge(path, CloudMap{{QString::fromLatin1(kLastMillisField), CloudValue(next)}});
    *allocated = next;
}

} // namespace

qint64 nextMillis(qint64 now, std::optional<qint64> lastMillis)
{
    // With the last value at 1000, a clock at 5000 gives 5000, while a clock at 1000 or set back
    // to 900 gives 1001.
    if (!lastMillis || *lastMillis < now)
        return now;
    // Adding 1 to the largest value would overflow, which is undefined for signed integers.
    if (*lastMillis == std::numeric_limits<qint64>::max())
        throw TypeError(QStringLiteral("The last offer number cannot be raised."));
    return *lastMillis + 1;
}

QCoro::Task<QString> allocateInCloud(std::shared_ptr<CloudDatabase> database, QString counterPath)
{
    // Shared with the transaction's coroutine to carry the result out; it is read only after the
    // transaction has completed.
    auto allocated = std::make_shared<qint64>(0);
    auto allocating = database->runTransaction([counterPath, allocated](CloudTransaction &transaction) {
        return allocateInTransaction(transaction, counterPath, allocated);
    });
    co_await allocating;
    co_return UnixMillisHex::encodeMillis(*allocated);
}

QString allocateLocally(PreferenceStore &preferences)
{
    const QString key = QString::fromLatin1(kLastMillisPreference);
    const qint64 next = nextMillis(nowMillis(), preferences.getInt(key));
    preferences.setInt(key, next);
    return UnixMillisHex::encodeMillis(next);
}

QCoro::Task<QString> generate()
{
    if (!FirebaseBootstrap::isCloudAvailable())
        co_return allocateLocally(PreferenceStore::instance());
    auto passing = FirebaseConnectivityGuard::requireAccess();
    // Access is awaited before the scope is resolved, so a thrown refusal ends the call before the
    // counter is touched.
    co_await passing;
    const FirestorePathResolver scope = FirestoreScope::active();
    auto allocating = allocateInCloud(scope.database(), scope.offerNumberCounterDocument());
    const QString number = co_await allocating;
    co_return number;
}

} // namespace quorvalin::OfferNumberGenerator
