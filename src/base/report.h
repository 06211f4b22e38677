// Error reports: each sets `trackTitle`, `track` and `trackValue` of
// `userTemp` and hands them to the sender of the request `track`.
#pragma once

#include <optional>
#include <string>

namespace gq {

// "ERROR_" followed by the client version.
std::string error_title();
// Sets the fields that are given (a report may leave text and value as the
// previous one left them) and sends.
void report(const std::string& title, const std::optional<std::string>& text = {},
            std::optional<double> value = {});
// The unhandled-error report: the question key on screen, "#", the trace.
void report_error(const std::string& trace);

}  // namespace gq
