#pragma once

#include <memory>

namespace quorvalin {

class AppConfigPersistenceService;
class AssemblyReservationRepository;
class DiscountRequestRepository;
class FinancialRecordRepository;
class GlobalUserRepository;
class OfferRepository;
class OrderRepository;
class OrderRevisionRepository;
class OrderRevisionWorkflowStore;
class OrganizationSettingsPersistenceService;
class SessionRepository;
class UserRepository;

// The one place where the repositories and the two settings services are made and kept. Whether
// a record kind lives in the cloud (with a local copy) or only locally follows the
// cloud-available flag as it is at the first initialisation; the choice, and every instance,
// then stays for the life of the process. Each getter initialises first.
//
// A repository whose record kind is not built yet is null.
class AppRepositoryRegistry {
public:
    static void ensureInitialized();

    static UserRepository *userRepository();
    static OfferRepository *offerRepository();
    static OrderRepository *orderRepository();
    static FinancialRecordRepository *financialRecordRepository();
    static OrderRevisionRepository *orderRevisionRepository();
    // The revision workflow's transactions over the stores above.
    static OrderRevisionWorkflowStore *orderRevisionWorkflowStore();
    static DiscountRequestRepository *discountRequestRepository();
    static AssemblyReservationRepository *assemblyReservationRepository();
    // Null in local-only mode.
    static GlobalUserRepository *globalUserRepository();
    // Null in local-only mode.
    static SessionRepository *sessionRepository();
    static OrganizationSettingsPersistenceService &organizationSettings();
    static AppConfigPersistenceService &appConfig();

    static bool isInitialized();
    // Forgets every instance (tests); the next getter initialises again.
    static void resetForTests();
};

} // namespace quorvalin
