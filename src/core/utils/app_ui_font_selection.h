#pragma once

#include "core/utils/app_ui_font_choice.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// The typeface the user picked for the whole interface; nothing (the system font) until the
// settings store has loaded it. The root view rebuilds its themes when it changes.
class AppUiFontSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The stored name of the choice; empty while there is none.
    Q_PROPERTY(QString choiceName READ choiceName NOTIFY choiceNameChanged BINDABLE bindableChoiceName)

public:
    static AppUiFontSelection &instance();
    static AppUiFontSelection *create(QQmlEngine *, QJSEngine *);
    // Forgets the choice (tests).
    static void resetForTests();

    std::optional<AppUiFontChoice> choice() const { return m_choice.value(); }
    void setChoice(std::optional<AppUiFontChoice> choice) { m_choice = choice; }
    QBindable<std::optional<AppUiFontChoice>> bindableChoice() { return &m_choice; }
    // The choice, or the system font when there is none.
    AppUiFontChoice effective() const { return m_choice.value().value_or(AppUiFontChoice::System); }

    QString choiceName() const { return m_choiceName.value(); }
    QBindable<QString> bindableChoiceName() { return &m_choiceName; }

Q_SIGNALS:
    void choiceChanged();
    void choiceNameChanged();

private:
    AppUiFontSelection();

    Q_OBJECT_BINDABLE_PROPERTY(AppUiFontSelection, std::optional<AppUiFontChoice>, m_choice,
                               &AppUiFontSelection::choiceChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppUiFontSelection, QString, m_choiceName, &AppUiFontSelection::choiceNameChanged)
};

} // namespace quorvalin
