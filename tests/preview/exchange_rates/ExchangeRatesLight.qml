import QtQuick

ExchangeRatesPreview { dark: false }
