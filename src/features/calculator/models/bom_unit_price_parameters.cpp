/*
 * Supplies the default unit prices and keeps a set of price parameters in the order of a fixed
 * table. Lists given to fromList() or read from JSON pass through resolved(), which orders them,
 * drops unknown keys and fills gaps with defaults. A set holds its list through a shared pointer
 * to a const vector, so a change builds a new list and leaves the old one as it was.
 */
#include "features/calculator/models/bom_unit_price_parameters.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace quorvalin {

namespace {

struct DefaultPrice {
    const char *key;
    const char *name;
    double value;
    PriceCurrency currency;
};

// Row order fixes the order of the keys, of the resolved list and of its JSON. The two steel keys
// must match isSteelSheetPriceParameterKey(), or they get no thickness prices.
const std::vector<DefaultPrice> &defaultPrices()
{
    static const std::vector<DefaultPrice> table{
        {"steel_stainless", "Paslanmaz Sac", 3.3, PriceCurrency::Usd},
        {"steel_galvanized", "Galvaniz Sac", 1.2, PriceCurrency::Usd},
        {"bolt_stainless", "Paslanmaz Cıvata & Somun", 20, PriceCurrency::Tl},
        {"bolt_galvanized", "Galvaniz Cıvata & Somun", 10, PriceCurrency::Tl},
        {"epdm", "EPDM Lama 5x40 mm", 0.5, PriceCurrency::Eur},
        {"seal_18mm", "EPDM O-Ring 18 mm", 0.2, PriceCurrency::Eur},
        {"seal_30x30", "EPDM Profil 30x30 mm", 0.6, PriceCurrency::Eur},
        {"kaide", "Plastik Kaide", 40, PriceCurrency::Tl},
        {"plastic_cover", "Plastik Müdahale Kapağı", 200, PriceCurrency::Tl},
        {"ladder_base", "Tırmanma Merdiveni", 260, PriceCurrency::Tl},
        {"glue_502", "Conta Yapıştırıcı", 30, PriceCurrency::Tl},
        {"silicone", "Silikon", 80, PriceCurrency::Tl},
        {"fittings_stainless", "Armatürler Paslanmaz", 960, PriceCurrency::Tl},
        {"fittings_galvanized", "Armatürler Galvaniz", 450, PriceCurrency::Tl},
        {"level_hose", "Seviye Hortumu", 10, PriceCurrency::Tl},
        {"spray_paint", "Sprey Boya", 40, PriceCurrency::Tl},
        {"welding_wire", "Kaynak Teli", 30, PriceCurrency::Tl},
        {"electricity", "Elektrik", 100, PriceCurrency::Tl},
        {"labor", "Üretim İşçiliği", 500, PriceCurrency::Tl},
        {"transport", "Nakliye", 300, PriceCurrency::Tl},
        {"transport_base", "Nakliye İlave", 500, PriceCurrency::Tl},
        {"montage", "Montaj İşçiliği", 400, PriceCurrency::Tl},
        {"montage_bonus", "Montaj Primi", 100, PriceCurrency::Tl},
    };
    return table;
}

std::vector<BomPriceParameter> resolved(const std::vector<BomPriceParameter> &given)
{
    std::vector<BomPriceParameter> result;
    result.reserve(defaultPrices().size());
    // Walking the table's keys and not the given list yields one parameter per key. If "kaide" is
    // given with 40 and then with 45, the result has 45; a key outside the table is not looked up
    // and so drops out.
    for (const QString &key : bomUnitPriceParameterKeys()) {
        const BomPriceParameter *found = nullptr;
        for (const BomPriceParameter &parameter : given) {
            if (parameter.key() == key)
                found = &parameter; // the later entry of a key wins
        }
        result.push_back(found ? found->withThicknessPricesMigrated() : defaultBomPriceParameter(key));
    }
    return result;
}

} // namespace

const QStringList &bomUnitPriceParameterKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const DefaultPrice &entry : defaultPrices())
            list.append(QString::fromUtf8(entry.key));
        return list;
    }();
    return keys;
}

BomPriceParameter defaultBomPriceParameter(const QString &key)
{
    for (const DefaultPrice &entry : defaultPrices()) {
        // Keys must stay plain ASCII, since they are compared as Latin-1 here but decoded as UTF-8
        // in bomUnitPriceParameterKeys(). The names hold Turkish letters and need fromUtf8().
        if (key == QLatin1String(entry.key))
            return BomPriceParameter(key, QString::fromUtf8(entry.name), entry.value, entry.currency)
                .withThicknessPricesMigrated();
    }
    throw std::invalid_argument("unknown price parameter key: " + key.toStdString());
}

BomUnitPriceParameters::BomUnitPriceParameters()
{
    // Made once: the default set is every store's and every calculator's starting value.
    static const std::shared_ptr<const std::vector<BomPriceParameter>> defaults =
        std::make_shared<const std::vector<BomPriceParameter>>(resolved({}));
    m_parameters = defaults;
}

// Takes the list as it is, neither ordered nor completed; fromList() runs resolved() first for
// that.
BomUnitPriceParameters::BomUnitPriceParameters(std::vector<BomPriceParameter> parameters)
    : m_parameters(std::make_shared<const std::vector<BomPriceParameter>>(std::move(parameters)))
{
}

BomUnitPriceParameters BomUnitPriceParameters::fromList(const std::vector<BomPriceParameter> &parameters)
{
    return BomUnitPriceParameters(resolved(parameters));
}

// The reference points into the shared list and is valid only while some set still holds that
// list, so it must not outlive a temporary set.
const BomPriceParameter &BomUnitPriceParameters::byKey(const QString &key) const
{
    for (const BomPriceParameter &parameter : *m_parameters) {
        if (parameter.key() == key)
            return parameter;
    }
    throw std::invalid_argument("unknown price parameter key: " + key.toStdString());
}

BomUnitPriceParameters BomUnitPriceParameters::withParameter(const BomPriceParameter &parameter) const
{
    std::vector<BomPriceParameter> list = *m_parameters;
    // Appended last because resolved() lets the later entry win, so this one replaces the stored
    // one at its place in the table. An unknown key leaves the prices unchanged.
    list.push_back(parameter);
    return fromList(list);
}

nlohmann::ordered_json BomUnitPriceParameters::toJson() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BomPriceParameter &parameter : *m_parameters)
        list.push_back(parameter.toJson());
    return list;
}

BomUnitPriceParameters BomUnitPriceParameters::fromJsonList(const nlohmann::ordered_json &list)
{
    if (!list.is_array())
        return BomUnitPriceParameters();
    std::vector<BomPriceParameter> read;
    for (const nlohmann::ordered_json &element : list) {
        if (!element.is_object())
            continue;
        try {
            read.push_back(BomPriceParameter::fromJson(element));
        } catch (const InvalidBomPriceParameterException &) {
            // One broken entry must not cost the company its other prices.
        }
    }
    // With nothing readable, the shared default list is reused instead of an equal one being
    // built. Otherwise fromList() gives the keys still without an entry their default prices.
    if (read.empty())
        return BomUnitPriceParameters();
    return fromList(read);
}

} // namespace quorvalin
