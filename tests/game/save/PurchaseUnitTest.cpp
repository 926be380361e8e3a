#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Store.h"
#include "save/Database.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using harness::FaultyDisk;

constexpr int kKilled = 77;

// A payment without rows whose save fails is taken back whole, so nothing of it waits in memory
// for the next unit of the database to keep half of. 200 gems buy 10 points on a disk that fails
// that once; then a chest is paid with 50 gems, and the program dies at each of the chest's write
// points in turn: a start finds nothing paid or the chest alone, never the gems without the points.
TEST(PurchaseUnitTest, ARowlessPaymentWhoseSaveFailsLeavesNothingForTheNextUnit) {
    FaultyDisk::Install();
    const std::string folder = (fs::temp_directory_path() / ("tarvolin-purchase-" + std::to_string(::getpid()) + "/")).string();
    struct Removed {
        std::string path;
        ~Removed() { fs::remove_all(path); }
    } removed{folder};
    harness::Harness::Options options;
    options.dataDir = folder;
    int at = 1;
    for (;; ++at) {
        SCOPED_TRACE("killed at the chest's write point " + std::to_string(at));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (const int devNull = ::open("/dev/null", O_WRONLY); devNull >= 0) ::dup2(devNull, STDERR_FILENO);
            harness::Harness h(options);
            h.store().setInteger(kUserGems, 1000);
            h.store().setInteger(kUserPoints, 0);
            Database* db = Database::sharedDB();
            if (db->OpenDBWithFileName("db.db")) db->CloseDB();
            h.store().flush();
            std::string whyNot;
            FaultyDisk::Arm(h.dataDir(), FaultyDisk::Fault::FailOnce, 1, SQLITE_IOERR);
            PurchaseUnit::StoreNow(
                [](eng::Store& s) {
                    s.setInteger(kUserGems, s.getInteger(kUserGems) - 200);
                    s.setInteger(kUserPoints, s.getInteger(kUserPoints) + 10);
                },
                whyNot);
            FaultyDisk::Arm(h.dataDir(), FaultyDisk::Fault::Kill, at, SQLITE_FULL, kKilled);
            db->RunUnit(
                [](Database& unit, std::string&) {
                    return unit.InsertDataItem(2, "Silver", 0, 1, 1, 1, 1, "Helms", "Unknow", "00:00:00;00:00:00");
                },
                [](eng::Store& s) { s.setInteger(kUserGems, s.getInteger(kUserGems) - 50); }, whyNot);
            _exit(0);  // past the chest's last write point
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) break;
        ASSERT_EQ(WEXITSTATUS(status), kKilled);
        // The start: the settings of a unit the store never saved are put in first.
        harness::Harness h(options);
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        db->TakePendingSettings();
        db->CloseDB();
        const int gems = h.store().getInteger(kUserGems), points = h.store().getInteger(kUserPoints);
        EXPECT_TRUE((gems == 1000 || gems == 950) && points == 0) << gems << " gems, " << points << " points";
    }
    EXPECT_GT(at, 1);  // the chest had write points to die at
}

}  // namespace
