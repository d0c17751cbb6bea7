#pragma once

namespace quorvalin {

// The price the page shows for one tank: excluding and including VAT in the display currency,
// and excluding VAT in TL. Never rounded.
struct PriceAdjustmentPreview {
    double exclVat = 0;
    double inclVat = 0;
    double finalPriceTl = 0;

    bool operator==(const PriceAdjustmentPreview &) const = default;
};

} // namespace quorvalin
