// The service calls and effects a frame records, as the trace lists them.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// {"key":"text"} and {"key":number}, as the trace lists service calls.
std::string event_with(const char* key, std::string_view text);
std::string event_with(const char* key, double number);

} // namespace eng
