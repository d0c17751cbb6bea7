import QtQuick

// Stands in for PriceAdjustmentController in the gallery and the QML tests: the same names,
// plain values set by the caller, and actions that only record what they were asked.
QtObject {
    id: standIn

    // Mode: 0 create, 1 edit, 2 revision.
    property int mode: 0
    property real discountPercent: 0
    property real discountAmountInclVat: 0
    property real additionalMarginPercent: 0
    property real additionalAmountInclVat: 0
    property real manualPriceInclVat: 0
    property real paymentTypeAdjustmentPercent: 0
    property real manualPriceEntry: 0
    property bool isShippingExcluded: false
    property bool isAssemblyExcluded: false
    property string paymentType: ""

    property string discountAmountText: ""
    property string additionalAmountText: ""
    property string manualPriceText: ""
    property string numberLanguage: "en"

    property real previewExclVat: 125000
    property real previewInclVat: 150000
    property real previewFinalPriceTl: 125000
    property string currency: "TL"
    property string currencySymbol: "₺"
    property real priceExclVat: previewExclVat
    property real priceInclVat: previewInclVat
    property bool isBelowCost: false
    property real vatRate: 20
    property real displayUsdRate: 32.45
    property real displayEurRate: 35.1

    property real maxPercent: 20
    property real maxAmountInclVat: 30000
    property bool discountExceedsMax: false
    property bool discountHasError: false
    property string discountErrorText: ""

    property real minAllowedInclVat: 120000
    property real maxDiscountFraction: 0.2
    property bool manualIsBelowMin: false
    property bool manualHasError: false
    property string manualComparisonText: ""
    property bool manualIsActive: manualPriceInclVat > 0
    property string manualMinLabel: "Minimum allowed (maximum 20% discount): 120,000 TL"
    property string manualErrorText: ""

    property bool isDiscountAmountValid: true
    property bool isAmountValid: true
    property bool isManualPriceValid: true
    property bool isAllValid: isDiscountAmountValid && isAmountValid && isManualPriceValid

    property bool canDiscountPlus: discountPercent < maxPercent
    property bool canDiscountMinus: discountPercent > 0
    property bool canMarginMinus: additionalMarginPercent > 0

    property bool hasPaymentTypes: paymentTypeOptions.length > 0
    property var paymentTypeOptions: []
    property string paymentTypeBadgeText: ""
    property bool paymentTypeBadgeIsDiscount: false

    property bool isSavingEditedOffer: false
    property bool isSavingRevisionOffer: false
    property bool isSaving: isSavingEditedOffer || isSavingRevisionOffer
    property bool isManager: true
    property bool canSharePrice: true

    // What the page asked for last, for the tests.
    property var calls: []

    signal closeRequested(var offer)

    function record(name, value) { calls = calls.concat([{ name: name, value: value }]) }
    function isDiscountPresetOffered(preset) { return discountPercent + preset <= maxPercent }
    function discountPlus() { record("discountPlus"); discountPercent = Math.min(maxPercent, discountPercent + 1) }
    function discountMinus() { record("discountMinus"); discountPercent = Math.max(0, discountPercent - 1) }
    function applyDiscountPreset(preset) { record("applyDiscountPreset", preset); discountPercent += preset }
    function resetDiscountPercent() { record("resetDiscountPercent"); discountPercent = 0 }
    function marginPlus() { record("marginPlus"); additionalMarginPercent += 1 }
    function marginMinus() { record("marginMinus"); additionalMarginPercent = Math.max(0, additionalMarginPercent - 1) }
    function applyMarginPreset(preset) { record("applyMarginPreset", preset); additionalMarginPercent += preset }
    function resetMarginPercent() { record("resetMarginPercent"); additionalMarginPercent = 0 }
    function setShippingIncluded(included) { record("setShippingIncluded", included); isShippingExcluded = !included }
    function setAssemblyIncluded(included) { record("setAssemblyIncluded", included); isAssemblyExcluded = !included }
    function selectPaymentType(label) { record("selectPaymentType", label); paymentType = label }
    function selectDisplayCurrency(code) { record("selectDisplayCurrency", code); currency = code }
    function clearDiscountAmount() { record("clearDiscountAmount"); discountAmountText = ""; discountAmountInclVat = 0 }
    function clearAdditionalAmount() { record("clearAdditionalAmount"); additionalAmountText = ""; additionalAmountInclVat = 0 }
    function clearManualPrice() { record("clearManualPrice"); manualPriceText = ""; manualPriceInclVat = 0; manualPriceEntry = 0 }
    function sharePricingOverlay() { return { discountPercent: discountPercent } }
    function confirm(page) { record("confirm") }
}
