#pragma once

#include "SystemProxy.h"

#include <map>
#include <string>

namespace qingtan::test {

// An environment holding these variables and no others.
inline EnvironmentFn FakeEnvironment(std::map<std::string, std::string> variables = {}) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

} // namespace qingtan::test
