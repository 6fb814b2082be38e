// The engine's log: one line per call, to stderr unless the host sets a sink.
#pragma once

#include <functional>
#include <string>

namespace te {

// printf-style; a trailing newline is added when missing. Safe from any thread.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The host may route log lines elsewhere (a file, a test); null restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace te
