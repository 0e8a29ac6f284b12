// `--fresh`: the run starts from an empty store. An existing store file is moved aside with its
// journal and WAL companions (a WAL left behind would be replayed into the new file), never deleted.
#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Renames `store` (and "-wal", "-shm", "-journal" beside it) to "<store>.fresh-YYYYMMDD-HHMMSS[-N]"
// plus the same suffixes. Returns the new name of the store, or nothing when there was none.
// Throws std::filesystem::filesystem_error when a file exists but cannot be moved.
std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& store);

}  // namespace app
