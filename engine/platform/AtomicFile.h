// The one way files are saved: through a temporary beside the target and a
// rename, so a reader never sees half a file and a failure keeps the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace te {

// Durable: the bytes reach the disk before the rename, and the rename itself
// is synced. Cache: for files the game can fetch again, the temporary and the
// rename still keep readers from half a file, but nothing waits for the disk.
enum class Durability { Durable, Cache };

// Writes the bytes to path + ".temp" and renames the temporary over path.
// False, with path untouched and no temporary left behind, when any step
// fails (a write that makes no progress included).
bool writeFileAtomically(const std::string& path, const uint8_t* data, size_t size,
                         Durability durability = Durability::Durable);
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         Durability durability = Durability::Durable);

// A full disk on demand, for tests: while a gate is set, a write whose target
// path it answers false for fails after its temporary was opened, as a disk
// that runs out of space does. Null removes the gate.
using WriteGate = std::function<bool(const std::string& path)>;
void setWriteGate(WriteGate gate);

} // namespace te
