/*
 * Carries one of three template failures as a thrown error, pairing the enum value for code that
 * branches on it with a text code for the base class. The static factories are the way to make
 * one, since the constructor is private, and messageKey maps a failure to its text key without
 * needing an exception.
 */
#pragma once

#include "features/calculator/models/configurator_template_failure.h"
#include "platform/errors/coded_exception.h"

namespace quorvalin {

// A template failure the sheets explain to the user; the code is the failure's name.
class ConfiguratorTemplateException : public CodedException {
public:
    // The braced return calls the private constructor implicitly, so marking that constructor
    // explicit would break all three factories.
    static ConfiguratorTemplateException duplicate() { return {ConfiguratorTemplateFailure::Duplicate, QStringLiteral("duplicate")}; }
    static ConfiguratorTemplateException limitReached() { return {ConfiguratorTemplateFailure::LimitReached, QStringLiteral("limitReached")}; }
    static ConfiguratorTemplateException notFound() { return {ConfiguratorTemplateFailure::NotFound, QStringLiteral("notFound")}; }

    ConfiguratorTemplateFailure failure() const { return m_failure; }
    // The text key that explains the failure.
    static QString messageKey(ConfiguratorTemplateFailure failure)
    {
        switch (failure) {
        case ConfiguratorTemplateFailure::Duplicate:
            return QStringLiteral("configurator_template_duplicate");
        case ConfiguratorTemplateFailure::LimitReached:
            return QStringLiteral("configurator_template_limit_reached");
        case ConfiguratorTemplateFailure::NotFound:
            return QStringLiteral("configurator_template_not_found");
        }
        // Reached only for a value outside the three enumerators; a new failure needs its own case
        // above or its key is empty.
        return {};
    }

private:
    ConfiguratorTemplateException(ConfiguratorTemplateFailure failure, const QString &code) : CodedException(code), m_failure(failure) {}

    ConfiguratorTemplateFailure m_failure;
};

} // namespace quorvalin
