/*
 * Builds the whole set of repositories and settings services on the first request and then hands
 * out plain pointers and references into that set. The getters go through registry(), which calls
 * ensureInitialized() before reading the shared holder, so callers need no setup call. The cloud
 * flag is read once per build and decides whether a record kind gets a cloud store, usually over a
 * device store, or a device store alone. The revision workflow store is made after the four stores
 * it works on, because it takes their addresses.
 */
#include "core/app/app_repository_registry.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/services/app_config_persistence_service.h"
#include "core/services/organization_settings_persistence_service.h"
#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/assembly_plan/repositories/firestore_assembly_reservation_repository.h"
#include "features/assembly_plan/repositories/local_assembly_reservation_repository.h"
#include "features/auth/repositories/firestore_global_user_repository.h"
#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/repositories/firestore_user_repository.h"
#include "features/auth/repositories/local_user_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/firestore_discount_request_repository.h"
#include "features/offers/repositories/firestore_offer_repository.h"
#include "features/offers/repositories/local_discount_request_repository.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/order_revisions/repositories/firestore_order_revision_repository.h"
#include "features/order_revisions/repositories/firestore_order_revision_workflow_store.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/order_revisions/repositories/local_order_revision_workflow_store.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/firestore_financial_record_repository.h"
#include "features/orders/repositories/local_financial_record_repository.h"
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/local_order_repository.h"
#include "features/orders/repositories/order_repository.h"

namespace quorvalin {

namespace {

// Owns what the getters return, so those pointers are valid only as long as this object. Members
// are destroyed in reverse order of declaration: orderRevisionWorkflow must stay below offers,
// orders, financialRecords and orderRevisions, whose raw addresses it is given in local-only mode,
// so that it goes before them.
struct RepositoryInstances {
    std::unique_ptr<GlobalUserRepository> globalUsers;
    std::unique_ptr<UserRepository> users;
    std::unique_ptr<OfferRepository> offers;
    std::unique_ptr<OrderRepository> orders;
    std::unique_ptr<FinancialRecordRepository> financialRecords;
    std::unique_ptr<OrderRevisionRepository> orderRevisions;
    std::unique_ptr<OrderRevisionWorkflowStore> orderRevisionWorkflow;
    // Held beside the cloud stores that also hold them.
    std::shared_ptr<LocalOfferRepository> localOffers;
    std::shared_ptr<LocalOrderRepository> localOrders;
    std::shared_ptr<LocalFinancialRecordRepository> localFinancialRecords;
    std::shared_ptr<LocalOrderRevisionRepository> localOrderRevisions;
    std::unique_ptr<DiscountRequestRepository> discountRequests;
    std::unique_ptr<AssemblyReservationRepository> assemblyReservations;
    std::unique_ptr<SessionRepository> sessions;
    std::unique_ptr<OrganizationSettingsPersistenceService> organizationSettings;
    std::unique_ptr<AppConfigPersistenceService> appConfig;
};

// A function-local static, so the holder exists from the first call, whatever order other static
// objects are built in. It starts null, which is what ensureInitialized() and isInitialized()
// test.
std::unique_ptr<RepositoryInstances> &sharedRegistry()
{
    static std::unique_ptr<RepositoryInstances> registry;
    return registry;
}

// The dereference relies on ensureInitialized() having filled the holder; getters should read the
// set through here, not through sharedRegistry().
RepositoryInstances &registry()
{
    AppRepositoryRegistry::ensureInitialized();
    return *sharedRegistry();
}

} // namespace

// Does nothing once a set exists, so the cloud flag must be decided before the first call: a set
// built in local-only mode is not rebuilt when the flag changes later.
void AppRepositoryRegistry::ensureInitialized()
{
    std::unique_ptr<RepositoryInstances> &shared = sharedRegistry();
    if (shared)
        return;
    // The holder stays null until the last statement, so no constructor below may call one of the
    // registry's getters: that would start a second build inside this one. If a constructor
    // throws, the partial set is freed here and the next call starts over.
    auto made = std::make_unique<RepositoryInstances>();
    // The order below is the order of creation; record kinds join it at their place as they
    // are built. Cloud-only kinds stay null in local-only mode.
    const bool cloud = FirebaseBootstrap::isCloudAvailable();
    if (cloud)
        made->globalUsers = std::make_unique<FirestoreGlobalUserRepository>();
    // The device store is handed straight to the cloud store and not kept here, unlike the four
    // device copies that the revision workflow needs as well.
    if (cloud)
        made->users = std::make_unique<FirestoreUserRepository>(std::make_shared<LocalUserRepository>());
    else
        made->users = std::make_unique<LocalUserRepository>();
    // The device copies of offers, orders and financial records: the cloud stores write through
    // them, and the revision workflow's commits are copied into them.
    const std::shared_ptr<LocalOfferRepository> localOffers = cloud ? std::make_shared<LocalOfferRepository>() : nullptr;
    if (cloud)
        made->offers = std::make_unique<FirestoreOfferRepository>(localOffers);
    else
        made->offers = std::make_unique<LocalOfferRepository>();
    if (cloud)
        made->discountRequests = std::make_unique<FirestoreDiscountRequestRepository>(std::make_shared<LocalDiscountRequestRepository>());
    else
        made->discountRequests = std::make_unique<LocalDiscountRequestRepository>();
    // With the cloud on, one LocalOrderRepository is made here, shared with the cloud store, kept
    // in the set, and its raw address given to the workflow store. With it off, this pointer is
    // null and the set's orders member owns the only store.
    const std::shared_ptr<LocalOrderRepository> localOrders = cloud ? std::make_shared<LocalOrderRepository>() : nullptr;
    if (cloud)
        made->orders = std::make_unique<FirestoreOrderRepository>(localOrders);
    else
        made->orders = std::make_unique<LocalOrderRepository>();
    const std::shared_ptr<LocalFinancialRecordRepository> localFinancialRecords = cloud ? std::make_shared<LocalFinancialRecordRepository>() : nullptr;
    if (cloud)
        made->financialRecords = std::make_unique<FirestoreFinancialRecordRepository>(localFinancialRecords);
    else
        made->financialRecords = std::make_unique<LocalFinancialRecordRepository>();
    const std::shared_ptr<LocalOrderRevisionRepository> localOrderRevisions = cloud ? std::make_shared<LocalOrderRevisionRepository>() : nullptr;
    if (cloud)
        made->orderRevisions = std::make_unique<FirestoreOrderRevisionRepository>(localOrderRevisions);
    else
        made->orderRevisions = std::make_unique<LocalOrderRevisionRepository>();
    // Keeps the four device copies in the set beyond this function, where the local shared
    // pointers end; the workflow store receives only raw addresses and keeps nothing alive through
    // them.
    if (cloud) {
        made->localOffers = localOffers;
        made->localOrders = localOrders;
        made->localFinancialRecords = localFinancialRecords;
        made->localOrderRevisions = localOrderRevisions;
        made->orderRevisionWorkflow = std::make_unique<FirestoreOrderRevisionWorkflowStore>(LocalOrderRevisionWorkflowStore::Stores{
            localOrderRevisions.get(), localOrders.get(), localOffers.get(), localFinancialRecords.get()});
    } else {
        // Here the main repositories are themselves the device stores, so their own addresses go
        // in. All four must be made by now, or the workflow store would be given a null pointer.
        made->orderRevisionWorkflow = std::make_unique<LocalOrderRevisionWorkflowStore>(LocalOrderRevisionWorkflowStore::Stores{
            made->orderRevisions.get(), made->orders.get(), made->offers.get(), made->financialRecords.get()});
    }
    if (cloud)
        made->assemblyReservations = std::make_unique<FirestoreAssemblyReservationRepository>(std::make_shared<LocalAssemblyReservationRepository>());
    else
        made->assemblyReservations = std::make_unique<LocalAssemblyReservationRepository>();
    // With the cloud off this stays null, as globalUsers does, so callers of those two getters
    // must test the pointer.
    if (cloud)
        made->sessions = std::make_unique<FirestoreSessionRepository>();
    made->organizationSettings = std::make_unique<OrganizationSettingsPersistenceService>();
    made->appConfig = std::make_unique<AppConfigPersistenceService>();
    shared = std::move(made);
}

// Only looks: unlike the getters it does not build the set, so asking does not settle the choice
// between cloud and local.
bool AppRepositoryRegistry::isInitialized()
{
    return bool(sharedRegistry());
}

// Destroys the set, so pointers and references handed out earlier dangle and must be fetched
// again. The next build reads the cloud flag afresh, which lets a test change modes.
void AppRepositoryRegistry::resetForTests()
{
    sharedRegistry().reset();
}

// The set keeps ownership of what this and the other pointer getters return; callers must not
// delete it.
UserRepository *AppRepositoryRegistry::userRepository()
{
    return registry().users.get();
}

OfferRepository *AppRepositoryRegistry::offerRepository()
{
    return registry().offers.get();
}

OrderRepository *AppRepositoryRegistry::orderRepository()
{
    return registry().orders.get();
}

FinancialRecordRepository *AppRepositoryRegistry::financialRecordRepository()
{
    return registry().financialRecords.get();
}

OrderRevisionRepository *AppRepositoryRegistry::orderRevisionRepository()
{
    return registry().orderRevisions.get();
}

OrderRevisionWorkflowStore *AppRepositoryRegistry::orderRevisionWorkflowStore()
{
    return registry().orderRevisionWorkflow.get();
}

DiscountRequestRepository *AppRepositoryRegistry::discountRequestRepository()
{
    return registry().discountRequests.get();
}

AssemblyReservationRepository *AppRepositoryRegistry::assemblyReservationRepository()
{
    return registry().assemblyReservations.get();
}

GlobalUserRepository *AppRepositoryRegistry::globalUserRepository()
{
    return registry().globalUsers.get();
}

SessionRepository *AppRepositoryRegistry::sessionRepository()
{
    return registry().sessions.get();
}

// Returned by reference, as in appConfig(), because both services are made in either mode and
// exist once ensureInitialized() has returned.
OrganizationSettingsPersistenceService &AppRepositoryRegistry::organizationSettings()
{
    return *registry().organizationSettings;
}

AppConfigPersistenceService &AppRepositoryRegistry::appConfig()
{
    return *registry().appConfig;
}

} // namespace quorvalin
