#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

// A photo argument of AppUser::copyWith. Left out it keeps the current photo; given as
// std::nullopt it clears it; given as a text it sets it. The default value is the "not given"
// marker, which callers cannot produce any other way.
class AppUserPhotoChange {
public:
    AppUserPhotoChange() = default;
    AppUserPhotoChange(std::nullopt_t) : m_given(true) {}
    AppUserPhotoChange(QString value) : m_given(true), m_value(std::move(value)) {}
    AppUserPhotoChange(const char *utf8) : m_given(true), m_value(QString::fromUtf8(utf8)) {}
    AppUserPhotoChange(std::optional<QString> value) : m_given(true), m_value(std::move(value)) {}

    bool isGiven() const { return m_given; }
    const std::optional<QString> &value() const { return m_value; }

private:
    bool m_given = false;
    std::optional<QString> m_value;
};

// The arguments of AppUser::copyWith, meant for designated initialisers:
// user.copyWith({.name = QStringLiteral("Ada"), .isManager = true}). A name, e-mail or flag left
// out (or given as std::nullopt) keeps its value; photos follow AppUserPhotoChange.
struct AppUserChanges {
    std::optional<QString> name = {};
    std::optional<QString> email = {};
    AppUserPhotoChange profilePhotoUrl = {};
    AppUserPhotoChange profilePhotoBase64 = {};
    std::optional<bool> isRoot = {};
    std::optional<bool> isManager = {};
    std::optional<bool> viewAllRecords = {};
    std::optional<bool> viewFinancialRecords = {};
    std::optional<bool> createQuotes = {};
    std::optional<bool> createOrders = {};
    std::optional<bool> approveOrders = {};
    std::optional<bool> enterProductionStages = {};
    std::optional<bool> enterAssemblyAndDelivery = {};
    std::optional<bool> mustChangePassword = {};
};

// One member of one company: who the person is and what the person may do. Immutable: changes
// are copies. There is deliberately no operator==; rules that compare members name the fields.
class AppUser {
public:
    // Longest Base64 photo text accepted from a stored map; a larger one reads as no photo, so a
    // damaged or hostile record cannot make every list of members huge.
    static constexpr qsizetype kMaxPhotoBase64Bytes = 750000;

    AppUser(QString id, QString name, QString email);

    // "id", "name" and "email" must be texts, the photos texts or null, the flags booleans or
    // null; anything else fails with TypeError. An address that is not https reads as none.
    static AppUser fromJson(const CloudMap &data);
    // All fifteen keys in field order; absent photos as null.
    CloudMap toJson() const;

    // Keeps the id, which never changes.
    AppUser copyWith(const AppUserChanges &changes = {}) const;

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QString &email() const { return m_email; }
    const std::optional<QString> &profilePhotoUrl() const { return m_profilePhotoUrl; }
    const std::optional<QString> &profilePhotoBase64() const { return m_profilePhotoBase64; }
    bool isRoot() const { return m_isRoot; }
    bool isManager() const { return m_isManager; }
    bool viewAllRecords() const { return m_viewAllRecords; }
    bool viewFinancialRecords() const { return m_viewFinancialRecords; }
    bool createQuotes() const { return m_createQuotes; }
    bool createOrders() const { return m_createOrders; }
    bool approveOrders() const { return m_approveOrders; }
    bool enterProductionStages() const { return m_enterProductionStages; }
    bool enterAssemblyAndDelivery() const { return m_enterAssemblyAndDelivery; }
    bool mustChangePassword() const { return m_mustChangePassword; }

    // Photo addresses are shown by a network image loader: only https addresses are kept.
    static std::optional<QString> safePhotoUrl(const std::optional<QString> &url);

private:
    QString m_id;
    QString m_name;
    QString m_email;
    std::optional<QString> m_profilePhotoUrl;
    std::optional<QString> m_profilePhotoBase64;
    bool m_isRoot = false;
    bool m_isManager = false;
    bool m_viewAllRecords = false;
    bool m_viewFinancialRecords = false;
    bool m_createQuotes = false;
    bool m_createOrders = false;
    bool m_approveOrders = false;
    bool m_enterProductionStages = false;
    bool m_enterAssemblyAndDelivery = false;
    bool m_mustChangePassword = false;
};

} // namespace quorvalin
