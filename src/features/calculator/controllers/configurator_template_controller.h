#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/models/configurator_template.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

class AppSettings;
class AuthSessionHooks;
class ConfiguratorTemplateService;
class TankConfiguratorController;

// The company's templates as one live list, ordered by volume, and what users do with them:
// create (checked against the configurator's limits), delete, and apply to the configurator.
// The list listens from startWatching() until stopWatching() (sign-out among others); in
// local-only mode it stays empty.
class ConfiguratorTemplateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(int count READ count NOTIFY templatesChanged)
    // {id, description, volumeM3, aFull, aHalf, bFull, bHalf, hFull, hHalf} per template, in order.
    Q_PROPERTY(QVariantList sortedEntries READ sortedEntryMaps NOTIFY templatesChanged)
    // A manager or the root user, with the cloud running.
    Q_PROPERTY(bool canCreateTemplates READ canCreateTemplates NOTIFY canCreateTemplatesChanged)

public:
    struct Entry {
        ConfiguratorTemplate value;
        double volumeM3 = 0;
    };
    struct Dimensions {
        double height = 0;
        double length = 0;
        double width = 0;
    };

    // Empty members take the process-wide objects.
    struct Dependencies {
        Dependencies() {}
        std::shared_ptr<const ConfiguratorTemplateService> service;
        // The resolved company id; nothing while none is resolved.
        std::function<std::optional<QString>()> companyId;
        std::function<std::optional<AppUser>()> currentUser;
        std::function<bool()> cloudAvailable;
        TankConfiguratorController *configurator = nullptr;
        AppSettings *settings = nullptr;
    };

    static inline const QString kDescriptionTooLong = QStringLiteral("must be within the configured length limit");
    static inline const QString kGeometryOutsideLimits = QStringLiteral("Template geometry is outside configurator limits.");
    static inline const QString kSignedInUserRequired = QStringLiteral("A signed-in user is required to manage templates.");

    // No default constructor: QML would make its own list with it instead of calling create().
    explicit ConfiguratorTemplateController(Dependencies dependencies, QObject *parent = nullptr);
    ~ConfiguratorTemplateController() override;

    static ConfiguratorTemplateController &instance();
    static ConfiguratorTemplateController *create(QQmlEngine *, QJSEngine *);
    // nullptr: the next instance() makes a new one (tests).
    static void replaceInstanceForTests(std::unique_ptr<ConfiguratorTemplateController> controller);
    // Sign-out ends the live list.
    static void registerSessionHooks(AuthSessionHooks &hooks);

    const std::vector<ConfiguratorTemplate> &templates() const { return m_templates; }
    bool isLoading() const { return m_isLoading; }
    std::exception_ptr error() const { return m_error; }
    bool hasError() const { return bool(m_error); }
    int count() const { return int(m_templates.size()); }
    const std::vector<Entry> &sortedEntries() const { return m_sortedEntries; }
    QVariantList sortedEntryMaps() const { return m_sortedEntryMaps; }
    bool canCreateTemplates() const;

    // Starts the live list for the current company, or keeps a healthy one of the same company;
    // no company: stopWatching(). The subscription is in place on return.
    Q_INVOKABLE void startWatching();
    Q_INVOKABLE void stopWatching();

    // Validates, then stores the template for the signed-in user. ArgumentError for a
    // description or layout outside the limits, StateError without a user; the service's
    // failures otherwise.
    QCoro::Task<void> create(ConfiguratorTemplate value);
    QCoro::Task<void> remove(ConfiguratorTemplate value);
    // Writes the layout into the configurator, one value after the other.
    void apply(const ConfiguratorTemplate &value);
    // Applies the listed template of that id; nothing for an unknown id.
    Q_INVOKABLE void applyById(const QString &id);

    double volumeFor(const ConfiguratorTemplate &value) const;
    Dimensions dimensionsFor(const ConfiguratorTemplate &value) const;
    // The same for QML: {height, length, width} in metres.
    Q_INVOKABLE QVariantMap dimensionsOf(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf) const;

    // Orders by volume, then by the lower-cased descriptions compared by character codes.
    static std::vector<Entry> sortEntries(std::vector<Entry> entries);

Q_SIGNALS:
    void templatesChanged();
    void isLoadingChanged();
    void errorChanged();
    void canCreateTemplatesChanged();

private:
    void setTemplates(std::vector<ConfiguratorTemplate> templates);
    void setIsLoading(bool value);
    void setError(std::exception_ptr error);
    static void validate(const ConfiguratorTemplate &value);

    std::shared_ptr<const ConfiguratorTemplateService> m_service;
    std::function<std::optional<QString>()> m_companyId;
    std::function<std::optional<AppUser>()> m_currentUser;
    std::function<bool()> m_cloudAvailable;
    TankConfiguratorController *m_configurator = nullptr;
    AppSettings *m_settings = nullptr;

    std::vector<ConfiguratorTemplate> m_templates;
    std::vector<Entry> m_sortedEntries;
    QVariantList m_sortedEntryMaps;
    bool m_isLoading = false;
    std::exception_ptr m_error;
    CloudListenerRegistration m_subscription;
    quint64 m_subscriptionGeneration = 0;
    std::optional<QString> m_watchedCompanyId;
};

} // namespace quorvalin
