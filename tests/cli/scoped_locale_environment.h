// SPDX-License-Identifier: MIT
#pragma once

#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vertexcalc::cli {

// Sets the variables that choose the numeric locale for the lifetime of the
// object and puts back what was there before. A missing value unsets one.
class ScopedLocaleEnvironment {
public:
    ScopedLocaleEnvironment(std::optional<std::string> lcAll, std::optional<std::string> lcNumeric = {},
                            std::optional<std::string> lang = {}) {
        Set("LC_ALL", lcAll);
        Set("LC_NUMERIC", lcNumeric);
        Set("LANG", lang);
    }
    ~ScopedLocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            Assign(name, value);
        }
    }
    ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
    ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };

    static void Assign(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Assign(name, value);
    }

    std::vector<Saved> saved_;
};

// Whether the system has the named locale installed.
inline bool LocaleInstalled(const std::string& name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), locale_t{});
    if (locale == locale_t{}) {
        return false;
    }
    freelocale(locale);
    return true;
}

}  // namespace vertexcalc::cli
