#pragma once

#include <stdexcept>
#include <string>

namespace qingtan::driver {

// A step of a scenario that could not be taken or whose result was wrong; the message is UTF-8.
class DriverFailure : public std::runtime_error {
public:
    explicit DriverFailure(const std::string& message) : std::runtime_error(message) {}
};

} // namespace qingtan::driver
