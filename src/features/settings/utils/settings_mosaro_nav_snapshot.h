#pragma once

#include "core/stores/app_settings.h"
#include "features/calculator/models/bom_price_parameter.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The value texts at the right of the settings menu's rows, made anew on every rebuild of the menu.
struct SettingsMosaroNavSnapshot {
    std::optional<QString> parametersSummary;
    std::optional<QString> rawMaterials;
    std::optional<QString> services;
    std::optional<QString> users;
    std::optional<QString> notifications;
    QString theme;
    QString language;

    struct Inputs {
        std::vector<BomPriceParameter> priceParameters;
        int activeUserCount = 0;
        // The notifications row's value, from the feature that registers it; none: no value.
        std::optional<QString> notifications;
        AppSettings::ThemeMode themeMode = AppSettings::ThemeMode::System;
        // The interface language's code ("tr", "en", "de", ...).
        QString languageCode;
    };

    static SettingsMosaroNavSnapshot resolve(const Inputs &inputs);

    // "labor", "electricity", "transport", "transport_base", "montage", "montage_bonus".
    static bool isServiceParameterKey(const QString &key);
    // Neither a service nor a steel sheet priced per thickness.
    static bool isRawMaterialParameterKey(const QString &key);
    static QString themeLabelKey(AppSettings::ThemeMode mode);
    // The language's own name for tr, en and de; any other language shows its code. Deprecated
    // codes ("iw", "in", ...) are replaced first.
    static QString languageLabel(const QString &languageCode);
    // "{count}" replaced in the translated text.
    static QString countText(const QString &key, int count);
};

} // namespace quorvalin
