#pragma once

#include <sqlite3.h>

#include <string>

namespace harness {

// A file system for SQLite over the default one, for making the disk fail on purpose: it counts
// the write points into one folder (a write, a sync or a truncation of a file in it, the removal
// of one, the making or growth of a -shm) and, at a chosen one, fails it as a full disk or an I/O
// error would, or ends the program there as a crash would. Installed once as SQLite's default:
// files opened after Install go through it; nothing changes until Arm.
class FaultyDisk {
public:
    enum class Fault {
        None,     // count only
        FailOnce, // the chosen write point fails, the ones after it work (a moment's shortage)
        Full,     // the chosen one and every one after fail, and no -shm can grow (a full disk)
        Kill,     // the program ends at the chosen one, before it is carried out
        FailAfter,// the chosen one is carried out, then answers as failed (a removal made whose
                  // folder's sync then fails: an error past the point)
        FullAfter,// the chosen one is carried out and answers an I/O error, then every one after it
                  // fails as Full (a write that lands as the disk fills up, and it stays full)
    };

    static void Install();
    // Counts from 0 the write points into `folder` (a path ending in '/'; or a file's path, for
    // the file and its journals alone); the `at`-th (from 1)
    // brings `fault`. A failure answers SQLite `failCode` (SQLITE_FULL, or SQLITE_IOERR for the
    // I/O error of that kind of write point; FullAfter answers the I/O error, then SQLITE_FULL);
    // a kill ends the program with `exitCode`.
    static void Arm(const std::string& folder, Fault fault, int at = 0, int failCode = SQLITE_FULL, int exitCode = 77);
    static void Disarm();
    // The write points counted since Arm.
    static int Count();
    // Whether the fault has come.
    static bool Struck();
};

}  // namespace harness
