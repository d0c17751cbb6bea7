/*
 * Keeps reservations in the cloud database and mirrors them into a local repository. A live query
 * decodes each document into an entry that records success or failure, and the delivery object
 * passes the readable reservations to the watcher, then stores the answer locally together with
 * the ids of all documents present. Saves and deletes run in a fixed order: connectivity guard,
 * path resolution, cloud write, local copy. The path resolver is called per operation instead of
 * being kept, so paths follow the scope in force at that moment.
 */
#include "features/assembly_plan/repositories/firestore_assembly_reservation_repository.h"

#include "core/firebase/cloud_record_watch.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/assembly_plan/repositories/assembly_reservation_cloud_form.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <exception>
#include <optional>
#include <utility>

namespace quorvalin {

namespace {

const QString kReservationStoreDate = QStringLiteral("reservationDate");

// One document of the live query as read: every document counts as present, whether its
// reservation reads or not (or is of a retired type).
struct ReservationStoreDocument {
    QString id;
    CloudTimestamp updateTime;
    // A value here means the document was read. Without one, a failure text marks an unreadable
    // document, and no failure text marks a retired type.
    std::optional<AssemblyReservation> reservation;
    QString failure;
};

using ReservationStoreWatch = CloudRecordWatch<ReservationStoreDocument>;

// Runs on a worker for large snapshots: no debug line here.
CloudDecodedDocument<ReservationStoreDocument> decodeReservationStoreDocument(const CloudDocumentSnapshot &document)
{
    ReservationStoreDocument read{document.id, document.updateTime, std::nullopt, QString()};
    // Catching here confines a bad document to its own entry, so the rest of the snapshot still
    // reaches the watcher.
    try {
        read.reservation = AssemblyReservationCloudForm::tryMapDocument(document.id, document.data);
    } catch (const std::exception &error) {
        read.failure = QString::fromUtf8(error.what());
    }
    return CloudDecodedDocument<ReservationStoreDocument>{document.id, document.updateTime, std::move(read), QString()};
}

QString reservationStoreDocumentPath(const FirestorePathResolver &scope, const QString &id)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(id);
    return scope.assemblyReservationsCollection() + QLatin1Char('/') + id;
}

// What one watch delivers and copies. Each unreadable document is named once per version.
struct ReservationStoreDelivery {
    // The same bounds the query was built with; the local store needs them to know which range the
    // answer speaks for.
    QString startKey;
    QString endKey;
    std::shared_ptr<LocalAssemblyReservationRepository> local;
    AssemblyReservationRepository::ReservationsWatcher onReservations;
    // Unreadable documents of the previous answer, each with the version that was reported.
    QHash<QString, CloudTimestamp> reported;

    void handle(const std::vector<ReservationStoreDocument> &documents)
    {
        std::vector<AssemblyReservation> reservations;
        reservations.reserve(documents.size());
        QSet<QString> present;
        present.reserve(qsizetype(documents.size()));
        QHash<QString, CloudTimestamp> unreadable;
        for (const ReservationStoreDocument &document : documents) {
            // Added before the reservation is looked at, so unreadable and retired documents count
            // too. Leaving them out would make the local store treat them as deleted in the cloud.
            present.insert(document.id);
            if (document.reservation) {
                reservations.push_back(*document.reservation);
            } else if (!document.failure.isEmpty()) {
                unreadable.insert(document.id, document.updateTime);
                const auto seen = reported.constFind(document.id);
                // A document unreadable at version 1 is logged in the first answer and stays quiet
                // in later ones still at version 1; an update to version 2 that is also unreadable
                // is logged again.
                if (seen == reported.cend() || *seen != document.updateTime)
                    qDebug().noquote() << QStringLiteral("Skipped an assembly reservation document that cannot be read: %1 (%2)")
                                              .arg(document.id, document.failure);
            }
        }
        // Replaced, not merged: a document that became readable or left the range is forgotten,
        // and is logged anew if it later comes back unreadable.
        reported = std::move(unreadable);
        // Copies: the watcher may end the watch, and this with it.
        const AssemblyReservationRepository::ReservationsWatcher watcher = onReservations;
        const std::shared_ptr<LocalAssemblyReservationRepository> copy = local;
        const QString start = startKey;
        const QString end = endKey;
        // The watcher gets the list before the local write, so a failing copy cannot hold it back.
        // The call stands outside the try block: an exception from the watcher leaves this method
        // and skips the copy.
        if (watcher)
            watcher(reservations);
        try {
            copy->storeAnswer(reservations, start, end, present);
        } catch (const std::exception &error) {
            // The list stands without its copy: a local entry that does not read is never
            // written over, and the next answer tries again.
            qDebug().noquote() << QStringLiteral("Assembly reservations not saved locally: ") + QString::fromUtf8(error.what());
        }
    }
};

} // namespace

// Hands over the resolver function itself, not its result, so the scope is looked up at each call.
// The database check runs after the members are set, and a throw from it makes the construction
// fail. The constructor taking a resolver does no such check.
FirestoreAssemblyReservationRepository::FirestoreAssemblyReservationRepository(std::shared_ptr<LocalAssemblyReservationRepository> local)
    : FirestoreAssemblyReservationRepository(std::move(local), &FirestoreScope::active)
{
    FirebaseBootstrap::requireDatabase();
}

FirestoreAssemblyReservationRepository::FirestoreAssemblyReservationRepository(std::shared_ptr<LocalAssemblyReservationRepository> local,
                                                                               ScopeResolver scope)
    : m_local(std::move(local)), m_scope(std::move(scope))
{
}

CloudListenerRegistration FirestoreAssemblyReservationRepository::watchReservationsInRange(QString startKey, QString endKey,
                                                                                           ReservationsWatcher onReservations,
                                                                                           WatchErrorHandler onError)
{
    // Shared with the callback below, which keeps it alive and lets the reported versions last
    // from one answer to the next. No callback captures this repository; they work on copies of
    // its members.
    auto delivery = std::make_shared<ReservationStoreDelivery>();
    delivery->startKey = startKey;
    delivery->endKey = endKey;
    delivery->local = m_local;
    delivery->onReservations = std::move(onReservations);
    ReservationStoreWatch::Setup setup{
        m_scope,
        [startKey, endKey](const FirestorePathResolver &scope) {
            const CloudQuery query = CloudQuery(scope.assemblyReservationsCollection())
                                         .where(kReservationStoreDate, CloudFilterOperator::GreaterOrEqual, startKey)
                                         .where(kReservationStoreDate, CloudFilterOperator::LessOrEqual, endKey)
                                         .orderBy(kReservationStoreDate);
            // The combining function ignores its second list and returns the primary one
            // unchanged, so the query's order by reservation date reaches the watcher.
            return ReservationStoreWatch::Plan{query, std::nullopt,
                                               [](const std::vector<ReservationStoreDocument> &primary, const std::vector<ReservationStoreDocument> *) {
                                                   return primary;
                                               }};
        },
        &decodeReservationStoreDocument,
        // Every document decodes to an entry; the delivery names the unreadable ones.
        [](const CloudDecodedDocument<ReservationStoreDocument> &) {},
        ReservationStoreWatch::Cache::Reuse::KeepDecoded};
    return ReservationStoreWatch::start(
        std::move(setup), [delivery](const std::vector<ReservationStoreDocument> &documents) { delivery->handle(documents); },
        std::move(onError));
}

// The reservation is taken by value because the coroutine still reads it after suspending, when a
// caller's reference might no longer be valid.
QCoro::Task<void> FirestoreAssemblyReservationRepository::saveReservation(AssemblyReservation reservation)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // Resolved after the guard has finished, since the scope could change during that wait. The
    // one resolver then serves both the database and the path, keeping them in the same scope.
    const FirestorePathResolver paths = m_scope();
    auto writing = paths.database()->set(reservationStoreDocumentPath(paths, reservation.id()), AssemblyReservationCloudForm::encode(reservation));
    co_await writing;
    // Reached only once the cloud write has succeeded. An error from this step still reaches the
    // caller, although the cloud document is already written.
    auto copying = m_local->saveReservation(reservation);
    co_await copying;
}

QCoro::Task<void> FirestoreAssemblyReservationRepository::deleteReservation(QString id)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver paths = m_scope();
    // The path is built, and the id checked, before the removal starts. If the removal throws, the
    // local entry stays in place.
    auto removing = paths.database()->remove(reservationStoreDocumentPath(paths, id));
    co_await removing;
    auto copying = m_local->deleteReservation(id);
    co_await copying;
}

} // namespace quorvalin
