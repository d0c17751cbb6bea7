#pragma once

#include "core/utils/app_snack_bar_type.h"
#include "features/settings/controllers/settings_save_flow.h"
#include "support/timed_task.h"

#include <QCoreApplication>

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// What the settings flows did on screen: snack bars, leaving, failures for the error handler.
struct SettingsEffectsRecord {
    struct SnackBar {
        QString text;
        AppSnackBarType type;
        QQuickItem *context;
    };
    std::vector<SnackBar> snackBars;
    std::vector<QQuickItem *> leaves;
    std::vector<std::exception_ptr> failures;
    int frames = 0;
};

inline QCoro::Task<void> recordedSettingsFrame(std::shared_ptr<SettingsEffectsRecord> record)
{
    ++record->frames;
    co_return;
}

inline SettingsSaveFlow::Effects recordingSettingsEffects(const std::shared_ptr<SettingsEffectsRecord> &record)
{
    SettingsSaveFlow::Effects effects;
    effects.yieldFrame = [record] { return recordedSettingsFrame(record); };
    effects.showSnackBar = [record](QQuickItem *context, const QString &text, AppSnackBarType type) {
        record->snackBars.push_back({text, type, context});
    };
    effects.leave = [record](QQuickItem *context) { record->leaves.push_back(context); };
    effects.reportFailure = [record](std::exception_ptr failure) { record->failures.push_back(std::move(failure)); };
    return effects;
}

// Lets the queued steps of a settings page run.
inline void settleSettingsPage()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Runs a page step (a load, a save) until the page settles: true when it ended with true.
inline bool settlesTrue(QCoro::Task<bool> step)
{
    TimedTask<bool> running(std::move(step));
    settleSettingsPage();
    return running.finished() && running.outcome->value == std::optional<bool>(true);
}

} // namespace quorvalin::test
