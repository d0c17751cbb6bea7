#pragma once

#include "core/utils/app_snack_bar_type.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace quorvalin {

// The save of a settings page that edits one stored document: nothing while a save runs, nothing
// for invalid input, then the busy flag, one painted frame, the write, the new baseline, an info
// snack bar and leaving the page. A failed write clears the flag, keeps the draft and goes to the
// application's error handler, even when the page has gone meanwhile; only the success message
// and the navigation need the page. Owned by the page's controller: when the controller goes
// during the write, nothing of it is touched afterwards.
class SettingsSaveFlow : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)

public:
    // What the flow does on screen. The defaults are the application's own; tests record them.
    struct Effects {
        Effects() {}
        // One frame for the busy state to be painted (yieldToUi).
        std::function<QCoro::Task<void>()> yieldFrame;
        // AppSnackBar, the text already translated.
        std::function<void(QQuickItem *context, const QString &text, AppSnackBarType type)> showSnackBar;
        // SettingsPaneController::leave: pops a pushed page, else closes the settings pane.
        std::function<void(QQuickItem *context)> leave;
        // AppErrorHandler, which leaves out the expected failures (the connectivity overlay's).
        std::function<void(std::exception_ptr failure)> reportFailure;

        static Effects application();
        // Every unset member taken from application().
        Effects completed() const;
    };

    // One save of one page.
    struct Request {
        Request() {}
        // The form's check with feedback has passed (the page has shaken and shown its errors
        // otherwise).
        bool inputValid = false;
        // Writes the draft; its failure keeps everything as it was.
        std::function<QCoro::Task<void>()> write;
        // Read once the write has ended: the key of a message why the draft was not written (a
        // validator's), shown as an alert while the page stays; nothing when it was written.
        std::function<std::optional<QString>()> refusal;
        // Makes the written draft the baseline.
        std::function<void()> commit;
        // Text key of the info snack bar after a successful save.
        QString savedMessageKey;
        // Whether the page is still shown; the context is its item (snack bar, leaving).
        std::function<bool()> isPageShown;
        std::function<QQuickItem *()> context;
    };

    explicit SettingsSaveFlow(QObject *parent = nullptr);
    explicit SettingsSaveFlow(Effects effects, QObject *parent = nullptr);

    bool isSaving() const { return m_saving; }
    const Effects &effects() const { return m_effects; }

    // True when the draft was written while the page was still shown (it has then been left).
    QCoro::Task<bool> run(Request request);

Q_SIGNALS:
    void isSavingChanged();

private:
    void setSaving(bool saving);

    Effects m_effects;
    bool m_saving = false;
};

} // namespace quorvalin
