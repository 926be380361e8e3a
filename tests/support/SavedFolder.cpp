/*
 * Copies a harness's save files into a folder of its own, from which Start can fill any number of
 * new engines until the destructor removes it.
 */
#include "support/SavedFolder.h"

#include <unistd.h>

#include <string>

#include "engine/platform/Store.h"

namespace fs = std::filesystem;

namespace harness {

namespace {

// The process id keeps parallel test runs apart, the counter the folders within one run.
std::string Unique() {
    static int n = 0;
    return std::to_string(::getpid()) + "-" + std::to_string(++n);
}

}  // namespace

SavedFolder::SavedFolder(Harness& h) : dir_(fs::temp_directory_path() / ("tarvolin-saved-" + Unique())) {
    h.store().flush();
    fs::create_directories(dir_);
    for (const char* name : {"prefs.db", "prefs.db-wal", "db.db", "db.db-journal", "db.db-wal"}) {
        const fs::path from = fs::path(h.dataDir()) / name;
        if (fs::is_regular_file(from)) fs::copy_file(from, dir_ / name);
        // A folder standing in a database's place is recreated empty; its contents are not copied.
        if (fs::is_directory(from)) fs::create_directory(dir_ / name);
    }
}

SavedFolder::~SavedFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::unique_ptr<Harness> SavedFolder::Start(bool keepBrokenDatabase) const {
    Harness::Options o;
    // The store must stay closed until the saved files are in place; it is opened after the
    // copying.
    o.openStore = false;
    auto h = std::make_unique<Harness>(o);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const fs::path to = fs::path(h->dataDir()) / entry.path().filename();
        if (entry.is_directory()) {
            if (keepBrokenDatabase) fs::create_directory(to);
        } else {
            fs::copy_file(entry.path(), to);
        }
    }
    h->store().open(h->prefsPath());
    return h;
}

}  // namespace harness
