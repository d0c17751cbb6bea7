/*
 * Switches the app-wide display currency to the parent offer's and finishes once the setting has
 * been stored; an unknown currency only leaves a log line.
 */
#include "features/offers/utils/revision_offer_configurator_setup.h"

#include "core/stores/app_settings.h"

#include <QDebug>

namespace quorvalin::RevisionOfferConfiguratorSetup {

QCoro::Task<void> applyFromParentOffer(Offer parentOffer)
{
    const QString currency = parentOffer.currency();
    // Codes are compared exactly, so "usd" in lower case counts as unknown.
    if (currency != QLatin1String("TL") && currency != QLatin1String("USD") && currency != QLatin1String("EUR")) {
        qDebug().noquote() << QStringLiteral("Revision pricing keeps the display currency: the parent offer's currency is not one of TL, USD, EUR.");
        co_return;
    }
    auto setting = AppSettings::instance().setDisplayCurrency(currency);
    co_await setting;
}

} // namespace quorvalin::RevisionOfferConfiguratorSetup
