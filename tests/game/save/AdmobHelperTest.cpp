#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Store.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"

namespace {

using harness::FaultyDisk;

int Shows(const harness::Harness& h, const std::string& video) {
    int n = 0;
    for (const eng::Host::Call& call : h.hostCalls()) n += call.op == "showVideo" && call.video == video;
    return n;
}

// No rewarded video is shown whose reward could not be kept: while the store says it cannot save
// (no file to save to, or its last save failed on a full disk) each of the six is refused before
// the host is asked, with the banner's line; once a save works again they are shown.
TEST(AdmobHelperTest, EveryVideoIsRefusedBeforeItStartsWhileTheStoreCannotSave) {
    struct Video {
        bool (*show)(std::string& refusal);
        const char* name;
    };
    const Video videos[] = {
        {AdmobHelper::ShowRewardVideo, AdmobHelper::kVideoCoins},   {AdmobHelper::ShowVideoEnergy, AdmobHelper::kVideoEnergy},
        {AdmobHelper::ShowVideoSpeed, AdmobHelper::kVideoSpeed},    {AdmobHelper::ShowDoubleVideo, AdmobHelper::kVideoDouble},
        {AdmobHelper::ShowReplayVideo, AdmobHelper::kVideoReplay},  {AdmobHelper::ShowRecoverVideo, AdmobHelper::kVideoRecover},
    };
    enum class Disk { Saving, Full, FreedAgain, NoFile };
    struct Case {
        const char* name;
        Disk disk;
        const char* refusal;  // empty: shown
    };
    const Case cases[] = {
        {"a store that saves", Disk::Saving, ""},
        {"a full disk", Disk::Full,
         "The reward cannot be kept now: the settings cannot be saved: the save folder is full or cannot be written."},
        {"the disk freed and a save made", Disk::FreedAgain, ""},
        {"no settings file", Disk::NoFile,
         "The reward cannot be kept now: the settings cannot be saved: the settings file is not open."},
    };
    FaultyDisk::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Harness h;
        h.store().setInteger(kUserCoins, 10);
        ASSERT_TRUE(h.store().flush());
        if (c.disk == Disk::Full || c.disk == Disk::FreedAgain) {
            FaultyDisk::Arm(h.dataDir(), FaultyDisk::Fault::Full, 1);
            h.store().setInteger(kUserCoins, 20);
            EXPECT_FALSE(h.store().flush());
        }
        if (c.disk == Disk::FreedAgain) {
            FaultyDisk::Disarm();
            ASSERT_TRUE(h.store().flush());
        }
        if (c.disk == Disk::NoFile) h.store().close();
        for (const Video& v : videos) {
            SCOPED_TRACE(v.name);
            std::string refusal = "(unset)";
            EXPECT_EQ(v.show(refusal), *c.refusal == '\0');
            EXPECT_EQ(refusal, c.refusal);
            EXPECT_EQ(Shows(h, v.name), *c.refusal == '\0' ? 1 : 0);
        }
        FaultyDisk::Disarm();
    }
}

}  // namespace
