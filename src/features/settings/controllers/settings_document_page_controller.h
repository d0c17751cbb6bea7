#pragma once

#include "common/utils/page_presence.h"
#include "features/settings/controllers/settings_save_flow.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

namespace quorvalin {

// What every settings page that edits one stored document shares: the page it belongs to (its
// results are dropped once the page has gone), the loading and loaded flags, the save flow, and
// whether the draft differs from the baseline. A page controller fills in its own load, save and
// comparison.
class SettingsDocumentPageController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY draftStateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftStateChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY draftStateChanged)

public:
    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    // The navigator removed the page: results that arrive later are dropped without a message.
    Q_INVOKABLE void markGone() { m_presence.markGone(); }
    bool isPageShown() const { return m_presence.isShown(); }

    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }
    bool isSaving() const { return m_saveFlow->isSaving(); }
    virtual bool hasChanges() const = 0;
    // Every field of the draft valid.
    virtual bool isFormValid() const = 0;
    bool canSave() const { return m_loaded && hasChanges(); }
    bool hasUnsavedChanges() const { return hasChanges() && !isSaving(); }

    // The page's load, with its messages; true when loaded.
    virtual QCoro::Task<bool> loadSettings() = 0;
    // Starts loadSettings() once.
    Q_INVOKABLE void startLoading();
    // The page's save, with its messages; true when written while the page was shown.
    virtual QCoro::Task<bool> savePage() = 0;
    // Starts savePage(); saveFinished() tells its end.
    Q_INVOKABLE void startSaving();

Q_SIGNALS:
    void viewChanged();
    void isLoadingChanged();
    void isLoadedChanged();
    void isSavingChanged();
    void draftStateChanged();
    // The fields should show their errors and the form its failure feedback.
    void validationFailed();
    void saveFinished(bool saved);

protected:
    SettingsDocumentPageController(SettingsSaveFlow::Effects effects, QObject *parent);

    void setLoading(bool loading);
    // The first load has ended well: from now on the page can be saved.
    void markLoaded();
    // A request for the save flow that reports to this page: the written draft becomes the
    // baseline through commit, and the saved message shows while the page is shown.
    SettingsSaveFlow::Request saveRequest(std::function<QCoro::Task<void>()> write, std::function<void()> commit,
                                          QString savedMessageKey);
    // Runs the document's load with the loading flag on. Nothing when the controller went
    // meanwhile (touch nothing of it then); else the load's failure, null when it loaded.
    QCoro::Task<std::optional<std::exception_ptr>> loadFlagged(QCoro::Task<void> load);
    // Whether a save may start: loaded, none running, and a valid form (else validationFailed).
    bool mayStartSave();
    // Replaces the text when it differs; true when it did.
    static bool setText(QString &field, const QString &text);

    SettingsSaveFlow *m_saveFlow = nullptr;
    PagePresence m_presence;

private:
    // A page shows its loading state from the start.
    bool m_loading = true;
    bool m_loaded = false;
    bool m_loadStarted = false;
};

} // namespace quorvalin
