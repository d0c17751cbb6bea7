/*
 * Fills one draft row per page key from the stored prices, then lets updateParameter change a
 * row's value, currency and validity flag. hasChanges and isValid judge that draft afresh at each
 * call, so draftStateChanged has to follow whatever could alter their answers. savePage hands save
 * to the save flow, and save merges the rows into the full price list.
 */
#include "features/settings/controllers/price_parameters_page_controller.h"

#include "core/stores/app_settings.h"
#include "core/stores/organization_settings_not_saved_exception.h"
#include "features/calculator/models/bom_unit_price_parameters.h"

#include <QVariantMap>

namespace quorvalin {

PriceParametersPageController::PriceParametersPageController(AppSettings &settings, QStringList pageKeys, QString savedMessageKey, SettingsSaveFlow::Effects effects,
                                                             QObject *parent)
    : SettingsDocumentPageController(std::move(effects), parent), m_settings(settings), m_pageKeys(std::move(pageKeys)),
      m_savedMessageKey(std::move(savedMessageKey))
{
    const BomUnitPriceParameters stored = m_settings.priceParams();
    for (const QString &key : std::as_const(m_pageKeys)) {
        m_parameters.push_back(stored.byKey(key).withThicknessPricesMigrated());
        m_validityByKey.insert(key, true);
    }
    // The working copy needs nothing loaded: the page can be saved from the start.
    setLoading(false);
    markLoaded();
    // Another device's prices change what counts as a change.
    m_storedChanged = connect(&m_settings, &AppSettings::priceParamsChanged, this, &PriceParametersPageController::draftStateChanged);
}

// Ends the connection before the rows and flags are destroyed; QObject's own destructor would drop
// it only after they are gone.
PriceParametersPageController::~PriceParametersPageController()
{
    disconnect(m_storedChanged);
}

QVariantList PriceParametersPageController::parameterMaps() const
{
    QVariantList maps;
    for (const BomPriceParameter &parameter : m_parameters) {
        maps.append(QVariantMap{{QStringLiteral("key"), parameter.key()},
                                {QStringLiteral("name"), parameter.name()},
                                {QStringLiteral("value"), parameter.value()},
                                {QStringLiteral("currencyCode"), priceCurrencyDisplayCode(parameter.currency())}});
    }
    return maps;
}

void PriceParametersPageController::updateParameter(const QString &key, double value, PriceCurrency currency, bool valid)
{
    for (BomPriceParameter &parameter : m_parameters) {
        if (parameter.key() != key)
            continue;
        // Flag and value are both in place before the signal, because its listeners read isValid
        // and hasChanges again. An invalid row still takes the new value.
        m_validityByKey.insert(key, valid);
        parameter = parameter.copyWith(value, currency);
        Q_EMIT draftStateChanged();
        return;
    }
}

void PriceParametersPageController::updateParameter(const QString &key, double value, const QString &currencyCode, bool valid)
{
    updateParameter(key, value, priceCurrencyFromDisplayCode(currencyCode), valid);
}

bool PriceParametersPageController::hasChanges() const
{
    // Only currency and value are compared, so other differences, such as migrated thickness
    // prices, do not count as a change. The same number in another currency does.
    const BomUnitPriceParameters stored = m_settings.priceParams();
    for (const BomPriceParameter &parameter : m_parameters) {
        const BomPriceParameter &current = stored.byKey(parameter.key());
        // Exactly equal: a value typed back to the stored number is no change.
        if (current.currency() != parameter.currency() || current.value() != parameter.value())
            return true;
    }
    return false;
}

bool PriceParametersPageController::isValid() const
{
    for (auto it = m_validityByKey.cbegin(); it != m_validityByKey.cend(); ++it) {
        if (!it.value())
            return false;
    }
    return true;
}

QCoro::Task<void> PriceParametersPageController::save()
{
    std::vector<BomPriceParameter> list = m_settings.priceParams().toList();
    // With A, B and C stored and A and B on the page, the result is the drafts of A and B plus C
    // as stored. A draft whose key is not in the stored list is not added. Validity flags are not
    // consulted here, so a direct caller checks isValid first.
    for (BomPriceParameter &entry : list) {
        for (const BomPriceParameter &draft : m_parameters) {
            if (draft.key() == entry.key())
                entry = draft;
        }
    }
    auto storing = m_settings.setPriceParams(BomUnitPriceParameters::fromList(list));
    const bool stored = co_await storing;
    if (!stored)
        throw OrganizationSettingsNotSavedException();
}

// The constructor has already filled the draft, so this succeeds at once, and calling it again
// leaves edits in place.
QCoro::Task<bool> PriceParametersPageController::loadSettings()
{
    co_return true;
}

QCoro::Task<bool> PriceParametersPageController::savePage()
{
    if (!mayStartSave())
        co_return false;
    // The lambda holds a bare this: the controller must stay alive until the run has finished.
    SettingsSaveFlow::Request request = saveRequest([this] { return save(); }, {}, m_savedMessageKey);
    auto running = m_saveFlow->run(std::move(request));
    const bool saved = co_await running;
    co_return saved;
}

} // namespace quorvalin
