/*
 * Lists, creates and deletes the active company's configurator templates in the cloud database.
 * watch resolves the company at once and copes with there being none. create and remove first wait
 * for the connectivity guard and ask for the scope only afterwards, so they work on the company
 * that is active when the wait ends. create then runs its count check, duplicate check and write
 * in one transaction.
 */
#include "features/calculator/services/configurator_template_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/calculator/models/configurator_template_exception.h"
#include "features/calculator/models/configurator_template_limits.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_query.h"
#include "platform/errors/type_error.h"

#include <QDebug>
#include <QTimer>

#include <memory>

namespace quorvalin {

namespace {

std::vector<ConfiguratorTemplate> readTemplates(const CloudQuerySnapshot &snapshot)
{
    std::vector<ConfiguratorTemplate> templates;
    templates.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents) {
        // The try stands inside the loop so that a failure costs one document. Only TypeError
        // counts as damage; another exception would end the whole list.
        try {
            templates.push_back(ConfiguratorTemplate::fromFirestore(document.data, document.id));
        } catch (const TypeError &) {
            // One damaged document must not hide every template (and the page that would delete it).
            qDebug().noquote() << "Skipped a configurator template document that cannot be read:" << document.id;
        }
    }
    return templates;
}

// The strings and the map are taken by value because they must live in the coroutine's own frame
// across its waits. The transaction is a reference and has to outlive the run.
QCoro::Task<void> createTemplateInTransaction(CloudTransaction &transaction, QString collectionPath, QString documentPath, CloudMap document)
{
    // More than 49 stored: the new one would be the 51st.
    auto counting = transaction.query(CloudQuery(collectionPath).limit(ConfiguratorTemplateLimits::kMaxTemplates));
    // Both reads come before the write, as Firestore transactions require.
    const CloudQuerySnapshot stored = co_await counting;
    auto reading = transaction.get(documentPath);
    const CloudDocumentSnapshot existing = co_await reading;
    // The query's own limit caps the count, which is still enough to tell a full collection: with
    // a maximum of 50, 49 stored documents pass and 50 throw.
    if (int(stored.documents.size()) > ConfiguratorTemplateLimits::kMaxTemplates - 1)
        throw ConfiguratorTemplateException::limitReached();
    if (existing.exists)
        throw ConfiguratorTemplateException::duplicate();
    transaction.set(documentPath, document);
}

} // namespace

ConfiguratorTemplateService::ConfiguratorTemplateService()
    : ConfiguratorTemplateService(&FirestoreScope::tryActive, &FirestoreScope::active)
{
}

// An empty function is replaced by FirestoreScope's own, so the later calls do not meet an empty
// std::function.
ConfiguratorTemplateService::ConfiguratorTemplateService(WatchScope watchScope, ActiveScope activeScope)
    : m_watchScope(watchScope ? std::move(watchScope) : WatchScope(&FirestoreScope::tryActive)),
      m_activeScope(activeScope ? std::move(activeScope) : ActiveScope(&FirestoreScope::active))
{
}

CloudListenerRegistration ConfiguratorTemplateService::watch(ListListener onList, ErrorListener onError) const
{
    const std::optional<FirestorePathResolver> scope = m_watchScope();
    if (!scope) {
        // Delivered later, as a snapshot would be, and not after the registration went.
        auto alive = std::make_shared<bool>(true);
        // The event loop runs this, so the caller holds its registration before onList is called.
        // The timer and the registration share the flag; ending the registration first sets it to
        // false and the empty list is dropped.
        QTimer::singleShot(0, [alive, onList = std::move(onList)] {
            if (*alive)
                onList({});
        });
        return CloudListenerRegistration([alive] { *alive = false; });
    }
    return scope->database()->listen(
        CloudQuery(scope->configuratorTemplatesCollection()),
        [onList = std::move(onList)](const CloudQuerySnapshot &snapshot) { onList(readTemplates(snapshot)); }, std::move(onError));
}

QCoro::Task<void> ConfiguratorTemplateService::create(ConfiguratorTemplate value, QString userId) const
{
    // The service may go while the guard waits.
    const ActiveScope activeScope = m_activeScope;
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = activeScope();
    const QString collectionPath = scope.configuratorTemplatesCollection();
    const QString documentPath = collectionPath + QLatin1Char('/') + value.geometryIdValue();
    const CloudMap document = value.toCreateFirestore(userId);
    // The lambda holds copies of the paths and the document, so a repeated run of the transaction
    // would start from the same values.
    auto creating = scope.database()->runTransaction([collectionPath, documentPath, document](CloudTransaction &transaction) {
        return createTemplateInTransaction(transaction, collectionPath, documentPath, document);
    });
    co_await creating;
}

QCoro::Task<void> ConfiguratorTemplateService::remove(ConfiguratorTemplate value) const
{
    // Copied before the wait for the same reason as in create: nothing after it touches this
    // object.
    const ActiveScope activeScope = m_activeScope;
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = activeScope();
    // The path uses the template's id, not a freshly computed layout key, so a listed document can
    // be deleted even if the two differ.
    auto removing = scope.database()->remove(scope.configuratorTemplatesCollection() + QLatin1Char('/') + value.id());
    co_await removing;
}

} // namespace quorvalin
