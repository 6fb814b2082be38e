// The one way files are saved: through a temporary beside the target and a
// rename, so a reader never sees half a file and a failure keeps the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace te {

// Writes the bytes to path + ".temp", flushes them to disk and renames the
// temporary over path. False, with path untouched and no temporary left
// behind, when any step fails (a write that makes no progress included).
bool writeFileAtomically(const std::string& path, const uint8_t* data, size_t size);
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// A full disk on demand, for tests: while a gate is set, a write whose target
// path it answers false for fails after its temporary was opened, as a disk
// that runs out of space does. Null removes the gate.
using WriteGate = std::function<bool(const std::string& path)>;
void setWriteGate(WriteGate gate);

} // namespace te
