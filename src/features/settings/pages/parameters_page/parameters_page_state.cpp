/*
 * Backs the parameters page with state held elsewhere: form fields and saving in its own
 * ParametersController, counts from the settings and templates, and source captions from the
 * exchange rate controller. The getters read those objects on each call, while the constructor
 * forwards their change signals as draftStateChanged, ratesChanged and navValuesChanged. Saving
 * runs through the save flow, and a rate refresh ends by syncing the fields and, on a shown page,
 * a message. Dependencies can be passed in; otherwise the shared instances are used.
 */
#include "features/settings/pages/parameters_page/parameters_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/calculator/controllers/configurator_template_controller.h"
#include "features/exchange_rates/controllers/exchange_rate_controller.h"
#include "features/exchange_rates/utils/exchange_rate_metadata_formatter.h"
#include "features/settings/utils/parameters_form_validators.h"
#include "features/settings/utils/parameters_mosaro_nav_values.h"

namespace quorvalin {

namespace {

QVariant parametersValidatorResult(const std::optional<QString> &key)
{
    // QML gets null for an accepted text and the message key otherwise; a default QVariant would
    // arrive as undefined, not null.
    return key ? QVariant(*key) : QVariant::fromValue(nullptr);
}

QCoro::Task<void> runParametersRateRefresh(QPointer<ParametersPageState> state)
{
    if (!state)
        co_return;
    auto refreshing = state->refreshRates();
    co_await refreshing;
}

} // namespace

ParametersPageState::ParametersPageState(QObject *parent) : ParametersPageState(Dependencies(), parent) {}

ParametersPageState::ParametersPageState(Dependencies dependencies, QObject *parent)
    : SettingsDocumentPageController(std::move(dependencies.effects), parent),
      m_settings(dependencies.settings ? *dependencies.settings : AppSettings::instance()), m_rates(dependencies.rates),
      m_templates(dependencies.templates ? dependencies.templates : &ConfiguratorTemplateController::instance()),
      m_controller(new ParametersController(m_settings, this))
{
    // loadSettings has nothing to fetch, so the page counts as loaded from construction on.
    setLoading(false);
    markLoaded();
    connect(m_controller, &ParametersController::canSaveParametersChanged, this, &ParametersPageState::draftStateChanged);
    ExchangeRateController &exchange = rates();
    for (auto signal : {&ExchangeRateController::isRefreshingChanged, &ExchangeRateController::lastFetchedAtChanged,
                        &ExchangeRateController::usdSourceChanged, &ExchangeRateController::eurSourceChanged})
        m_connections.push_back(connect(&exchange, signal, this, &ParametersPageState::ratesChanged));
    for (auto signal : {&AppSettings::volumePricingTiersChanged, &AppSettings::paymentTypesChanged,
                        &AppSettings::productionStagesChanged, &AppSettings::priceParamsChanged})
        m_connections.push_back(connect(&m_settings, signal, this, &ParametersPageState::navValuesChanged));
    m_connections.push_back(
        connect(m_templates, &ConfiguratorTemplateController::templatesChanged, this, &ParametersPageState::navValuesChanged));
}

// Cutting these connections before the base destructors run keeps their signals from reaching a
// partly destroyed page.
ParametersPageState::~ParametersPageState()
{
    // The process-wide objects outlive the page.
    for (const QMetaObject::Connection &connection : m_connections)
        disconnect(connection);
}

ExchangeRateController &ParametersPageState::rates() const
{
    return m_rates ? *m_rates : ExchangeRateController::instance();
}

bool ParametersPageState::isRefreshingRates() const
{
    return rates().isRefreshing();
}

QString ParametersPageState::lastUpdatedLine() const
{
    return ExchangeRateMetadataFormatter::formatLastUpdatedLine(rates().lastFetchedAt());
}

QString ParametersPageState::usdSourceCaption() const
{
    return ExchangeRateMetadataFormatter::fieldSourceCaption(rates().usdSource()).value_or(QString());
}

QString ParametersPageState::eurSourceCaption() const
{
    return ExchangeRateMetadataFormatter::fieldSourceCaption(rates().eurSource()).value_or(QString());
}

QString ParametersPageState::tierCountLabel() const
{
    // The helper may give no label, and QML then gets an empty string. The same holds for the
    // counts below.
    return ParametersMosaroNavValues::tierCountLabel(m_settings.volumePricingTiers()).value_or(QString());
}

QString ParametersPageState::paymentTypesCountLabel() const
{
    return ParametersMosaroNavValues::paymentTypesCountLabel(m_settings.paymentTypes()).value_or(QString());
}

QString ParametersPageState::productionStagesCountLabel() const
{
    return ParametersMosaroNavValues::productionStagesCountLabel(m_settings.productionStages()).value_or(QString());
}

QString ParametersPageState::templateCountLabel() const
{
    return ParametersMosaroNavValues::templateCountLabel(int(m_templates->sortedEntries().size())).value_or(QString());
}

QString ParametersPageState::thicknessInventoryCountLabel() const
{
    return ParametersMosaroNavValues::thicknessInventoryCountLabel(m_settings.priceParams()).value_or(QString());
}

QVariant ParametersPageState::numericValidator(const QString &text) const
{
    // The text is read in the controller's number language, as in isFormValid, so a field's
    // message and the form's state agree.
    return parametersValidatorResult(ParametersFormValidators::positiveNumber(text, m_controller->numberLang()));
}

bool ParametersPageState::hasChanges() const
{
    return m_controller->canSaveParameters();
}

bool ParametersPageState::isFormValid() const
{
    const QString lang = m_controller->numberLang();
    // The half module length mirrors the full one and has no check of its own.
    for (const TextFieldController *field :
         {m_controller->fullModuleWidthController(), m_controller->fullModuleLengthController(),
          m_controller->halfModuleWidthController(), m_controller->kdvRateController(), m_controller->usdRateController(),
          m_controller->eurRateController()}) {
        // positiveNumber returns a message key for a bad text and nothing for a good one, so a
        // value here means failure; the first bad field ends the check.
        if (ParametersFormValidators::positiveNumber(field->text(), lang))
            return false;
    }
    return true;
}

QCoro::Task<bool> ParametersPageState::loadSettings()
{
    co_return true;
}

QCoro::Task<bool> ParametersPageState::savePage()
{
    // False covers both a save that may not start and one that the flow reports as not saved.
    if (!mayStartSave())
        co_return false;
    // The write may run after the page and its child controller are gone, so it holds a guarded
    // pointer; with no controller it finishes without writing and without an error.
    const QPointer<ParametersController> controller = m_controller;
    const auto write = [controller]() -> QCoro::Task<void> {
        if (!controller)
            co_return;
        auto saving = controller->saveParameters();
        co_await saving;
    };
    SettingsSaveFlow::Request request = saveRequest(write, {}, QStringLiteral("parameters_saved"));
    auto running = m_saveFlow->run(std::move(request));
    const bool saved = co_await running;
    // Nothing after the wait touches a member, since the page may be gone by then.
    co_return saved;
}

QCoro::Task<bool> ParametersPageState::refreshRates()
{
    // The code after the wait uses members, so the guard is made before it and tested right after;
    // a vanished page still yields the refresh result.
    const QPointer<ParametersPageState> self(this);
    auto refreshing = rates().refresh();
    const bool refreshed = co_await refreshing;
    if (!self)
        co_return refreshed;
    // The fields are synced whether or not the refresh succeeded, and on a hidden page too; only
    // the message depends on the page being shown.
    m_controller->syncExchangeRateFields();
    if (m_presence.isShown()) {
        m_saveFlow->effects().showSnackBar(
            m_presence.view(), LabelTranslation::translate(refreshed ? QStringLiteral("exchange_rates_refreshed") : QStringLiteral("exchange_rates_fetch_failed")),
            refreshed ? AppSnackBarType::Info : AppSnackBarType::Alert);
    }
    co_return refreshed;
}

void ParametersPageState::startRefreshingRates()
{
    // The coroutine takes a guarded pointer made from this, so a page destroyed before the body
    // runs is skipped; the refresh's bool result is dropped.
    DetachedTask::start(runParametersRateRefresh(this));
}

} // namespace quorvalin
