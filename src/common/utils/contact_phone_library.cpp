/*
 * Opens the phone-number functions from a separate shared library on first use and gives out one
 * table of function pointers from then on. instance() runs open() once, which looks in this code's
 * own folder, resolves the exported entry and calls it. A failure at any of these steps yields
 * kUnreadable, whose entries can all be called, so callers need no check of their own.
 */
#include "common/utils/contact_phone_library.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace quorvalin {

namespace {

// Stands in for the library when it cannot be opened: every phone is unreadable.
const ContactPhoneLibrary kUnreadable{
    [](const QString &, const QString &) -> std::optional<ParsedContactPhone> { return std::nullopt; },
    [](const ParsedContactPhone &) { return false; },
    [](const ParsedContactPhone &number) { return number.nationalNumber; },
    [](const QString &) -> std::optional<ParsedContactPhone> { return std::nullopt; },
    [](const QString &stored) { return stored.trimmed(); },
    [](const QString &stored, const QString &) { return stored.trimmed(); },
    [](const QString &text, const QString &) { return text.trimmed(); },
    [](const QString &) { return QString(); },
};

// The folder of the library this code is in: the phone library is installed beside it.
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ContactPhoneLibrary::instance), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

const ContactPhoneLibrary &open()
{
    // QLibrary does not unload in its destructor, so the returned table stays usable after this
    // local object is gone.
    QLibrary library(ownFolder() + QStringLiteral("/libquorvalin_contact_phone.so"));
    using Entry = const ContactPhoneLibrary *(*)();
    const auto entry = library.load() ? reinterpret_cast<Entry>(library.resolve(kContactPhoneLibraryEntry)) : nullptr;
    if (const ContactPhoneLibrary *functions = entry ? entry() : nullptr)
        return *functions;
    qCritical().noquote() << "Phone numbers cannot be read: the phone library did not open:" << library.errorString();
    return kUnreadable;
}

} // namespace

const ContactPhoneLibrary &ContactPhoneLibrary::instance()
{
    // A static local is initialised once, even with several threads calling. A failed opening is
    // kept too and not tried again.
    static const ContactPhoneLibrary &functions = open();
    return functions;
}

} // namespace quorvalin
