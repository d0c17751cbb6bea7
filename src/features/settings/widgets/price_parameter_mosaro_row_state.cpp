#include "features/settings/widgets/price_parameter_mosaro_row_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/locale_number_helper.h"
#include "features/settings/utils/price_parameter_value_validator.h"

namespace quorvalin {

PriceParameterMosaroRowState::PriceParameterMosaroRowState(QObject *parent)
    : PriceParameterMosaroRowState(AppSettings::instance(), parent)
{
}

PriceParameterMosaroRowState::PriceParameterMosaroRowState(AppSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_controller(new TextFieldController({}, this)),
      m_numberLang(settings.numberLangCode())
{
    m_localeCleanup = m_settings.bindableNumberLangCode().addNotifier([this] { followNumberLang(); });
}

void PriceParameterMosaroRowState::start(double value, const QString &currencyCode)
{
    start(value, priceCurrencyFromDisplayCode(currencyCode));
}

void PriceParameterMosaroRowState::start(double value, PriceCurrency currency)
{
    m_numberLang = m_settings.numberLangCode();
    m_controller->setText(LocaleNumberHelper::format(m_numberLang, value));
    if (m_currency != currency) {
        m_currency = currency;
        Q_EMIT currencyChanged();
    }
    Q_EMIT numberLangChanged();
}

void PriceParameterMosaroRowState::editText(const QString &text)
{
    m_controller->setText(text);
    update();
}

void PriceParameterMosaroRowState::chooseCurrency(const QString &currencyCode)
{
    const PriceCurrency currency = priceCurrencyFromDisplayCode(currencyCode);
    if (currency == m_currency)
        return;
    m_currency = currency;
    Q_EMIT currencyChanged();
    update();
}

QVariant PriceParameterMosaroRowState::validate(const QString &text) const
{
    const std::optional<QString> key = PriceParameterValueValidator::validateKey(text, m_settings.numberLangCode());
    return key ? QVariant(*key) : QVariant::fromValue(nullptr);
}

void PriceParameterMosaroRowState::update()
{
    const std::optional<double> value = LocaleNumberHelper::tryParse(m_controller->text(), m_settings.numberLangCode());
    const bool isValid = value && *value >= 0;
    Q_EMIT changed(value.value_or(0), currencyCode(), isValid);
}

void PriceParameterMosaroRowState::followNumberLang()
{
    const QString lang = m_settings.numberLangCode();
    if (lang == m_numberLang)
        return;
    const QString text = LocaleNumberHelper::reformat(m_controller->text(), m_numberLang, lang);
    m_numberLang = lang;
    m_controller->setText(text);
    Q_EMIT numberLangChanged();
}

} // namespace quorvalin
