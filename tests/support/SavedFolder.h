#pragma once

#include <filesystem>
#include <memory>

#include "support/Harness.h"

namespace harness {

// The saves of a running engine (the store flushed first), kept aside so a test can start the
// game again on them: a new engine whose writable folder holds the same files, as after a quit.
class SavedFolder {
public:
    explicit SavedFolder(Harness& h);
    ~SavedFolder();
    SavedFolder(const SavedFolder&) = delete;
    SavedFolder& operator=(const SavedFolder&) = delete;

    // A new engine whose writable folder holds the saved files (the broken database folder, when
    // there was one, only with `keepBrokenDatabase`).
    std::unique_ptr<Harness> Start(bool keepBrokenDatabase = true) const;

private:
    std::filesystem::path dir_;
};

}  // namespace harness
