#include "features/settings/controllers/settings_document_page_controller.h"

#include "core/utils/detached_task.h"
#include "platform/errors/attempt.h"

#include <QPointer>

namespace quorvalin {

namespace {

QCoro::Task<void> runLoad(QPointer<SettingsDocumentPageController> controller)
{
    if (!controller)
        co_return;
    auto loading = controller->loadSettings();
    co_await loading;
}

QCoro::Task<void> runSave(QPointer<SettingsDocumentPageController> controller)
{
    if (!controller)
        co_return;
    auto saving = controller->savePage();
    const bool saved = co_await saving;
    if (controller)
        Q_EMIT controller->saveFinished(saved);
}

} // namespace

SettingsDocumentPageController::SettingsDocumentPageController(SettingsSaveFlow::Effects effects, QObject *parent)
    : QObject(parent), m_saveFlow(new SettingsSaveFlow(std::move(effects), this))
{
    connect(m_saveFlow, &SettingsSaveFlow::isSavingChanged, this, [this] {
        Q_EMIT isSavingChanged();
        Q_EMIT draftStateChanged();
    });
}

void SettingsDocumentPageController::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

void SettingsDocumentPageController::startLoading()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    DetachedTask::start(runLoad(this));
}

void SettingsDocumentPageController::startSaving()
{
    DetachedTask::start(runSave(this));
}

void SettingsDocumentPageController::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT isLoadingChanged();
}

void SettingsDocumentPageController::markLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    Q_EMIT isLoadedChanged();
    Q_EMIT draftStateChanged();
}

SettingsSaveFlow::Request SettingsDocumentPageController::saveRequest(std::function<QCoro::Task<void>()> write,
                                                                      std::function<void()> commit, QString savedMessageKey)
{
    SettingsSaveFlow::Request request;
    request.inputValid = true;
    request.write = std::move(write);
    // The flow calls back only while it, and so this controller, still lives.
    request.commit = std::move(commit);
    request.savedMessageKey = std::move(savedMessageKey);
    request.isPageShown = [this] { return m_presence.isShown(); };
    request.context = [this] { return m_presence.view(); };
    return request;
}

bool SettingsDocumentPageController::setText(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}

QCoro::Task<std::optional<std::exception_ptr>> SettingsDocumentPageController::loadFlagged(QCoro::Task<void> load)
{
    const QPointer<SettingsDocumentPageController> self(this);
    setLoading(true);
    auto loading = attempt(std::move(load));
    const Attempt<void> loaded = co_await loading;
    if (!self)
        co_return std::nullopt;
    setLoading(false);
    // Spelled out: a bare exception_ptr would be taken as the task's own failure.
    co_return std::optional<std::exception_ptr>(loaded.failure);
}

bool SettingsDocumentPageController::mayStartSave()
{
    if (isSaving() || !isLoaded())
        return false;
    if (!isFormValid()) {
        Q_EMIT validationFailed();
        return false;
    }
    return true;
}

} // namespace quorvalin
