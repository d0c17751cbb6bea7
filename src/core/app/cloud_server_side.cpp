/*
 * Assembles the server module by passing one mutable CloudServerModule through each feature's
 * registration and returning it read-only. The calls are not freely interchangeable: where two
 * rules match the same documents, the more specific one is registered before the broader one. Each
 * call of cloudServerSide() builds a new module; nothing is cached here.
 */
#include "core/app/cloud_server_side.h"

#include "core/services/firestore_legacy_migration_presence_function.h"
#include "features/account_deletion/server/account_deletion_server_function.h"
#include "features/announcements/server/announcement_server_side.h"
#include "features/assembly_plan/server/assembly_reservation_access_rules.h"
#include "features/auth/server/auth_access_rules.h"
#include "features/auth/server/member_active_states_function.h"
#include "features/auth/server/tenant_server_functions.h"
#include "features/calculator/server/configurator_template_access_rules.h"
#include "features/notifications/server/notification_server_side.h"
#include "features/offers/server/offer_number_counter_access_rules.h"
#include "features/offers/server/offer_server_side.h"
#include "features/order_revisions/server/order_revision_access_rules.h"
#include "features/orders/server/financial_record_access_rules.h"
#include "features/orders/server/order_server_side.h"
#include "features/reporting/server/reporting_server_side.h"
#include "platform/cloud/security/company_settings_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

std::shared_ptr<const CloudServerModule> cloudServerSide(const QString &rootUserEmail)
{
    auto module = std::make_shared<CloudServerModule>();
    // The features' registrations follow here, each in one call.
    CompanySettingsRules::registerIn(*module, rootUserEmail);
    // Registers the member record rule that the next call's patterns overlap, so a new call that
    // touches those documents needs its place chosen with care.
    AuthAccessRules::registerIn(*module, rootUserEmail);
    // After the member record rule, whose documents its patterns also match.
    CompanySettingsRules::registerCompanyDocumentsIn(*module, rootUserEmail);
    // Takes no root e-mail, like the account deletion and migration presence registrations below,
    // so the address given here does not reach them through this call.
    TenantServerFunctions::registerIn(*module);
    MemberActiveStatesFunction::registerIn(*module, rootUserEmail);
    AccountDeletionServerFunction::registerIn(*module);
    FirestoreLegacyMigrationPresenceFunction::registerIn(*module);
    ConfiguratorTemplateAccessRules::registerIn(*module, rootUserEmail);
    OfferServerSide::registerIn(*module, rootUserEmail);
    // Must stay ahead of OrderServerSide, whose counter rule would otherwise come first for the
    // offer number counter too.
    OfferNumberCounterAccessRules::registerIn(*module, rootUserEmail);
    FinancialRecordAccessRules::registerIn(*module, rootUserEmail);
    // After the offer number counter: the order units counters' rule takes every other counter.
    OrderServerSide::registerIn(*module, rootUserEmail);
    OrderRevisionAccessRules::registerIn(*module, rootUserEmail);
    AssemblyReservationAccessRules::registerIn(*module, rootUserEmail);
    ReportingServerSide::registerIn(*module, rootUserEmail);
    AnnouncementServerSide::registerIn(*module, rootUserEmail);
    NotificationServerSide::registerIn(*module, rootUserEmail);
    // Becomes a pointer to const on return, so callers cannot add registrations through it.
    return module;
}

} // namespace quorvalin
