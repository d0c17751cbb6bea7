import QtQuick

ExchangeRatesPreview { dark: true }
