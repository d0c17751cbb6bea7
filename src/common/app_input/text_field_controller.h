#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The text of one input field, held in C++ so that a controller can read, check and set it while
// the field shows it. Each field has its own object, and so its own change signal: QML bindings
// on one field never depend on another. A field binds `text: controller.text` and writes its
// edits back with `onChanged: text => controller.text = text`.
class TextFieldController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controllers that own the fields")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit TextFieldController(QString text = {}, QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    // Notifies only when the text changes.
    void setText(const QString &text);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

} // namespace quorvalin
