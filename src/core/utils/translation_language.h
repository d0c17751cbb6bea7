#pragma once

#include <QString>

#include <functional>

namespace quorvalin {

// The process-wide language of the user interface that text lookups read at every call.
// "en" until something sets it. The settings store either sets the language whenever its
// locale changes or installs itself as the source, so that each lookup reads it afresh.
namespace TranslationLanguage {

// The language code of the current locale; a region ("de_CH", "tr-TR") is ignored.
QString current();
// Sets the locale by name ("tr", "de_DE"); an empty name puts "en" back.
void set(const QString &localeName);
// Reads the locale name from the source at every call instead; nullptr drops the source.
void setSource(std::function<QString()> source);

// The language part of a locale name.
QString languageOf(const QString &localeName);

} // namespace TranslationLanguage

} // namespace quorvalin
