#include "features/calculator/controllers/configurator_template_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/company_context.h"
#include "core/stores/app_settings.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/models/configurator_template_limits.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/calculator/services/configurator_template_service.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"

#include <QJSEngine>

#include <algorithm>

namespace quorvalin {

namespace {

std::unique_ptr<ConfiguratorTemplateController> &sharedConfiguratorTemplateController()
{
    static std::unique_ptr<ConfiguratorTemplateController> controller;
    return controller;
}

std::optional<QString> templatesCompanyId()
{
    CompanyContext &context = CompanyContext::instance();
    if (!context.isResolved())
        return std::nullopt;
    return context.companyId();
}

QVariantMap templateEntryMap(const ConfiguratorTemplateController::Entry &entry)
{
    const ConfiguratorTemplate &value = entry.value;
    return QVariantMap{{QStringLiteral("id"), value.id()},
                       {QStringLiteral("description"), value.description()},
                       {QStringLiteral("volumeM3"), entry.volumeM3},
                       {QStringLiteral("aFull"), value.aFull()},
                       {QStringLiteral("aHalf"), value.aHalf()},
                       {QStringLiteral("bFull"), value.bFull()},
                       {QStringLiteral("bHalf"), value.bHalf()},
                       {QStringLiteral("hFull"), value.hFull()},
                       {QStringLiteral("hHalf"), value.hHalf()}};
}

QCoro::Task<void> stopConfiguratorTemplatesWatch()
{
    ConfiguratorTemplateController::instance().stopWatching();
    co_return;
}

} // namespace

ConfiguratorTemplateController::ConfiguratorTemplateController(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_service(dependencies.service ? std::move(dependencies.service) : std::make_shared<const ConfiguratorTemplateService>()),
      m_companyId(dependencies.companyId ? std::move(dependencies.companyId) : std::function<std::optional<QString>()>(&templatesCompanyId)),
      m_cloudAvailable(dependencies.cloudAvailable ? std::move(dependencies.cloudAvailable)
                                                   : std::function<bool()>(&FirebaseBootstrap::isCloudAvailable)),
      m_configurator(dependencies.configurator), m_settings(dependencies.settings)
{
    if (dependencies.currentUser) {
        m_currentUser = std::move(dependencies.currentUser);
    } else {
        m_currentUser = [] { return AuthController::instance().currentUser(); };
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this,
                &ConfiguratorTemplateController::canCreateTemplatesChanged);
    }
}

ConfiguratorTemplateController::~ConfiguratorTemplateController() = default;

ConfiguratorTemplateController &ConfiguratorTemplateController::instance()
{
    std::unique_ptr<ConfiguratorTemplateController> &controller = sharedConfiguratorTemplateController();
    if (!controller)
        controller = std::make_unique<ConfiguratorTemplateController>(Dependencies());
    return *controller;
}

ConfiguratorTemplateController *ConfiguratorTemplateController::create(QQmlEngine *, QJSEngine *)
{
    ConfiguratorTemplateController *controller = &instance();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void ConfiguratorTemplateController::replaceInstanceForTests(std::unique_ptr<ConfiguratorTemplateController> controller)
{
    sharedConfiguratorTemplateController() = std::move(controller);
}

void ConfiguratorTemplateController::registerSessionHooks(AuthSessionHooks &hooks)
{
    hooks.stopConfiguratorTemplatesWatch = &stopConfiguratorTemplatesWatch;
}

bool ConfiguratorTemplateController::canCreateTemplates() const
{
    return m_cloudAvailable() && UserEditPolicy::canShareConfiguratorPrice(m_currentUser());
}

void ConfiguratorTemplateController::startWatching()
{
    const std::optional<QString> companyId = m_companyId();
    if (!companyId || companyId->isEmpty()) {
        stopWatching();
        return;
    }
    if (m_subscription.isActive() && m_watchedCompanyId == companyId && !m_error)
        return;
    m_subscription.remove();
    m_watchedCompanyId = companyId;
    setTemplates({});
    setError(nullptr);
    if (!m_cloudAvailable()) {
        // Local-only mode: templates live in the cloud only, so the list stays empty.
        setIsLoading(false);
        return;
    }
    setIsLoading(true);
    const quint64 generation = ++m_subscriptionGeneration;
    try {
        m_subscription = m_service->watch(
            [this](const std::vector<ConfiguratorTemplate> &templates) {
                setTemplates(templates);
                setError(nullptr);
                setIsLoading(false);
            },
            [this, generation](const CloudException &failure) {
                setError(std::make_exception_ptr(failure));
                setIsLoading(false);
                // The listener has ended; the next startWatching subscribes again. Forgotten
                // later, since this call comes from inside the registration's listener, and only
                // when no new subscription has taken its place meanwhile.
                QMetaObject::invokeMethod(
                    this,
                    [this, generation] {
                        if (generation == m_subscriptionGeneration)
                            m_subscription.remove();
                    },
                    Qt::QueuedConnection);
            });
    } catch (...) {
        setError(std::current_exception());
        setIsLoading(false);
    }
}

void ConfiguratorTemplateController::stopWatching()
{
    ++m_subscriptionGeneration;
    m_subscription.remove();
    m_watchedCompanyId.reset();
    setTemplates({});
    setError(nullptr);
    setIsLoading(false);
}

void ConfiguratorTemplateController::validate(const ConfiguratorTemplate &value)
{
    if (!ConfiguratorTemplateLimits::isDescriptionWithin(value.description()))
        throw ArgumentError(QStringLiteral("description"), kDescriptionTooLong, value.description());
    if (!ConfiguratorTemplateLimits::isLayoutWithin(value.aFull(), value.aHalf(), value.bFull(), value.bHalf(), value.hFull(), value.hHalf()))
        throw ArgumentError(QStringLiteral("template"), kGeometryOutsideLimits, value.geometryIdValue());
}

QCoro::Task<void> ConfiguratorTemplateController::create(ConfiguratorTemplate value)
{
    validate(value);
    const std::optional<AppUser> user = m_currentUser();
    if (!user || user->id().isEmpty())
        throw StateError(kSignedInUserRequired);
    // The service outlives this call even when the controller is replaced meanwhile.
    const std::shared_ptr<const ConfiguratorTemplateService> service = m_service;
    auto creating = service->create(value, user->id());
    co_await creating;
}

QCoro::Task<void> ConfiguratorTemplateController::remove(ConfiguratorTemplate value)
{
    const std::shared_ptr<const ConfiguratorTemplateService> service = m_service;
    auto removing = service->remove(value);
    co_await removing;
}

void ConfiguratorTemplateController::apply(const ConfiguratorTemplate &value)
{
    TankConfiguratorController &configurator = m_configurator ? *m_configurator : TankConfiguratorController::instance();
    // One value at a time, in this order: each change runs the configurator's own resets.
    configurator.setAFull(value.aFull());
    configurator.setAHalf(value.aHalf());
    configurator.setBFull(value.bFull());
    configurator.setBHalf(value.bHalf());
    configurator.setHFull(value.hFull() > 0 ? value.hFull() : 1);
    configurator.setHHalf(value.hFull() > 0 ? value.hHalf() : false);
}

void ConfiguratorTemplateController::applyById(const QString &id)
{
    const auto found = std::find_if(m_templates.begin(), m_templates.end(), [&](const ConfiguratorTemplate &value) { return value.id() == id; });
    if (found != m_templates.end()) {
        const ConfiguratorTemplate chosen = *found;
        apply(chosen);
    }
}

double ConfiguratorTemplateController::volumeFor(const ConfiguratorTemplate &value) const
{
    const AppSettings &settings = m_settings ? *m_settings : AppSettings::instance();
    const TankParametersModel tank({.aFull = value.aFull(),
                                    .bFull = value.bFull(),
                                    .hFull = value.hFull(),
                                    .aHalf = value.aHalf() ? 1 : 0,
                                    .bHalf = value.bHalf() ? 1 : 0,
                                    .hHalf = value.hHalf() ? 1 : 0,
                                    .isOfficial = false,
                                    .isStainless = true});
    return BomCalculatorService(tank, settings.thicknessRules()).volumeM3();
}

ConfiguratorTemplateController::Dimensions ConfiguratorTemplateController::dimensionsFor(const ConfiguratorTemplate &value) const
{
    const AppSettings &settings = m_settings ? *m_settings : AppSettings::instance();
    const double fullWidth = settings.fullModuleWidth();
    const double fullLength = settings.fullModuleLength();
    const double halfWidth = settings.halfModuleWidth();
    Dimensions dimensions;
    dimensions.length = (value.aFull() * fullWidth + (value.aHalf() ? halfWidth : 0)) / 1000;
    dimensions.width = (value.bFull() * fullWidth + (value.bHalf() ? halfWidth : 0)) / 1000;
    dimensions.height = (value.hFull() * fullLength + (value.hHalf() ? halfWidth : 0)) / 1000;
    return dimensions;
}

QVariantMap ConfiguratorTemplateController::dimensionsOf(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf) const
{
    ConfiguratorTemplate::Fields fields;
    fields.aFull = aFull;
    fields.aHalf = aHalf;
    fields.bFull = bFull;
    fields.bHalf = bHalf;
    fields.hFull = hFull;
    fields.hHalf = hHalf;
    const Dimensions dimensions = dimensionsFor(ConfiguratorTemplate(fields));
    return QVariantMap{{QStringLiteral("height"), dimensions.height},
                       {QStringLiteral("length"), dimensions.length},
                       {QStringLiteral("width"), dimensions.width}};
}

std::vector<ConfiguratorTemplateController::Entry> ConfiguratorTemplateController::sortEntries(std::vector<Entry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.volumeM3 != b.volumeM3)
            return a.volumeM3 < b.volumeM3;
        // QString compares UTF-16 code units: no locale collation.
        return a.value.description().toLower() < b.value.description().toLower();
    });
    return entries;
}

void ConfiguratorTemplateController::setTemplates(std::vector<ConfiguratorTemplate> templates)
{
    if (templates.empty() && m_templates.empty())
        return;
    m_templates = std::move(templates);
    std::vector<Entry> entries;
    entries.reserve(m_templates.size());
    for (const ConfiguratorTemplate &value : m_templates)
        entries.push_back(Entry{value, volumeFor(value)});
    m_sortedEntries = sortEntries(std::move(entries));
    m_sortedEntryMaps.clear();
    for (const Entry &entry : m_sortedEntries)
        m_sortedEntryMaps.append(templateEntryMap(entry));
    emit templatesChanged();
}

void ConfiguratorTemplateController::setIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    emit isLoadingChanged();
}

void ConfiguratorTemplateController::setError(std::exception_ptr error)
{
    if (!error && !m_error)
        return;
    m_error = std::move(error);
    emit errorChanged();
}

} // namespace quorvalin
