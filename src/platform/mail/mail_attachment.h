#pragma once

#include <QByteArray>
#include <QString>

namespace quorvalin {

// One file attached to a mail: its file name, its media type ("application/pdf") and content.
struct MailAttachment {
    QString name;
    QString type;
    QByteArray bytes;
};

} // namespace quorvalin
