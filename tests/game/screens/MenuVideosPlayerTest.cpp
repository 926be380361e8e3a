// A random player of the menus with their rewarded videos, run by hand (it is disabled, so CI
// never runs it):
//   build/debug/tests/game_screens_tests --gtest_also_run_disabled_tests
//       --gtest_filter='*MenuVideosRandomPlayer*'
// TARVOLIN_PLAYER_RUNS (default 12) and TARVOLIN_PLAYER_STEPS (default 600) set its size. Each run
// starts on the home screen of a rich save, on a normal save folder, on a full disk or on a
// read-only settings file, and taps at random points and on live buttons (a quarter of the taps
// within two frames of the one before), the videos playing through the desktop host. It checks
// that no gem skip is paid while the speed-up video plays, that no video is shown while the store
// already says it cannot save, that no message box is replaced while it is up, that every video's
// coins, energy and speed-up seconds are paid in full (a reward that left its inbox shows its
// amount and reaches the balance or the unlock; none vanishes under another), and that the coins,
// gems and chests balance against the saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/save/SaveTesting.h"
#include "screens/home/HomeMenu.h"
#include "screens/hero/SelectMenu.h"
#include "screens/inventory/Inventory.h"
#include "screens/map/Maps.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using harness::FaultyDisk;
using harness::Harness;

enum class Disk { Normal, Full, ReadOnly };

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// What one run found, one line a fault (and the counts it played).
struct Found {
    std::vector<std::string> faults;
    std::map<std::string, int> counts;
    void Fault(const std::string& what) {
        if (faults.size() < 20) faults.push_back(what);
        ++counts["faults"];
    }
};

// A rich save: the tutorials over, coins and gems, chests in the slots (one unlocking), a free
// chest waiting, today's videos at a random count.
void RichSave(Harness& h, std::mt19937& rng) {
    eng::Store& s = h.store();
    s.setInteger(kUserUpdate, 1);
    s.setInteger(kUserTutorial, 0);
    s.setInteger(kUserTutChest, 0);
    s.setInteger(kUserTutHero, 0);
    s.setInteger(kUserCoins, 5000);
    s.setInteger(kUserGems, static_cast<int>(rng() % 60));  // sometimes short of a skip
    s.setString(kUserLastHero, "Lee");
    s.setString(kUserEnergy, "4;2000");
    s.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
    s.setString(kUserChest,
                "SilverChest,BronzeChest,GoldChest,NoChest,NoChest;2,1,3,0,0;False,False,False,False,False;0;3000");
    s.setString(kUserFreeChest, "7200;1");
    s.setInteger(kMissionVideo, static_cast<int>(rng() % 14));
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();
}

bool Shown(eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void LiveButtons(eng::Node* n, std::vector<eng::MenuItemImage*>& out) {
    for (eng::Node* c : n->getChildren()) {
        if (auto* b = dynamic_cast<eng::MenuItemImage*>(c)) {
            auto* menu = dynamic_cast<eng::Menu*>(b->getParent());
            if (b->isEnabled() && Shown(b) && (!menu || menu->isEnabled()) && !b->getName().empty()) out.push_back(b);
        }
        LiveButtons(c, out);
    }
}

eng::Layer* Screen(Harness& h) {
    eng::Scene* s = h.scene();
    return s && !s->getChildren().empty() ? dynamic_cast<eng::Layer*>(s->getChildren().front()) : nullptr;
}

ScreenKit* KitOf(eng::Layer* l) {
    if (auto* x = dynamic_cast<HomeMenu*>(l)) return &x->Kit;
    if (auto* x = dynamic_cast<Maps*>(l)) return &x->Kit;
    if (auto* x = dynamic_cast<SelectMenu*>(l)) return &x->Kit;
    if (auto* x = dynamic_cast<Inventory*>(l)) return &x->Kit;
    if (auto* x = dynamic_cast<Shops*>(l)) return &x->Kit;
    return nullptr;
}

// The unlocking chest's seconds in a stored chest text (its last field), and whether one unlocks.
int UnlockLeft(const std::string& chests) {
    const size_t last = chests.rfind(';');
    return last == std::string::npos ? 0 : std::atoi(chests.c_str() + last + 1);
}
bool Unlocking(const std::string& chests) {
    const size_t last = chests.rfind(';');
    const size_t before = last == std::string::npos ? std::string::npos : chests.rfind(';', last - 1);
    return before != std::string::npos && std::atoi(chests.c_str() + before + 1) < StoredTimers::kSlots;
}

// A video inbox in one frame: what it held, what the host delivered into it, what it holds after.
// What left it was taken up, and must have been paid.
struct Inbox {
    const char* key;
    const char* video;
    int before = 0, delivered = 0;
    int Taken(eng::Store& s) const { return before + delivered - s.getInteger(key); }
};

// One run of the player on `folder`; its faults and counts.
Found Play(const std::string& folder, Disk disk, uint32_t seed, int steps) {
    Found found;
    std::mt19937 rng(seed);
    Harness::Options options;
    options.dataDir = folder;
    options.seed = seed;
    Harness h(options);
    auto host = std::make_unique<eng::DesktopHost>(h.engine().notices());
    eng::DesktopHost& desk = *host;
    h.engine().setHost(std::move(host));
    AdmobHelper::InstallRewardHandlers();
    if (disk != Disk::ReadOnly) RichSave(h, rng);
    h.store().flush();
    const int coins0 = h.store().getInteger(kUserCoins), gems0 = h.store().getInteger(kUserGems);
    if (disk == Disk::Full) FaultyDisk::Arm(folder, FaultyDisk::Fault::Full, 1);
    h.runScene(HomeMenu::createScene());
    h.frame();

    size_t calls = 0;
    std::string speedPlaying;  // the gems when the speed-up video was shown
    int gemsAtSpeed = -1;
    std::string lastAmount;
    bool rewardOpen = false, questionOpen = false;
    std::string questionText;
    int delivered = 0, overWaiting = 0;
    std::string lastButton;
    bool closed = false;  // the box was closed in this frame (a new message may follow it)
    eng::Layer* watched = nullptr;
    for (int step = 0; step < steps; ++step) {
        eng::Layer* layer = Screen(h);
        ScreenKit* kit = KitOf(layer);
        if (!kit || (!dynamic_cast<HomeMenu*>(layer) && rng() % 10 == 0)) {  // back home now and then
            h.runScene(HomeMenu::createScene());
            h.frame();
            ++found.counts["back home"];
            gemsAtSpeed = -1;  // the player's own jump: a speed-up video still playing holds no popup now
            rewardOpen = questionOpen = false;  // nor is the last screen's box up on this one
            continue;
        }
        // The action: a live button, a random point, or nothing.
        const unsigned pick = rng() % 10;
        bool touching = false;
        eng::Vec2 at;
        if (pick < 5) {
            std::vector<eng::MenuItemImage*> live;
            LiveButtons(h.scene(), live);
            // The videos' buttons and what leads to them come up more often.
            std::vector<eng::MenuItemImage*> weighted;
            for (eng::MenuItemImage* b : live) {
                const std::string& n = b->getName();
                const bool video = n.find("Video") != std::string::npos || n.find("Watch") != std::string::npos ||
                                   n.find("Speed") != std::string::npos || n == "RewardButton" ||
                                   n.find("ChestSlot") != std::string::npos || n.find("Energy") != std::string::npos ||
                                   n == "OkButton" || n == "DoubleButton";
                for (int w = video ? 4 : 1; w > 0; --w) weighted.push_back(b);
            }
            live = std::move(weighted);
            if (!live.empty()) {
                eng::MenuItemImage* b = live[rng() % live.size()];
                lastButton = b->getName();
                at = eng::NodeNames::tapPoint(*b);
                touching = true;
                ++found.counts["button taps"];
                if (std::getenv("TARVOLIN_PLAYER_TRACE")) std::printf("tap %s\n", b->getName().c_str());
            }
        } else if (pick < 9) {
            at = {static_cast<float>(rng() % 1334), static_cast<float>(rng() % 768)};
            touching = true;
            ++found.counts["point taps"];
        }
        // The touch goes down in the next frame and up in the one after.
        if (touching) h.queueTouch(eng::EventDispatcher::TouchPhase::Began, 0, at.x, at.y);
        // The store says it cannot save: no file to save to, or its last save failed.
        const bool couldKeep = h.store().canSave() && h.store().whyNotFlushed().empty();
        const int frames = rng() % 4 == 0 ? 2 : 3 + static_cast<int>(rng() % 60);
        for (int f = 0; f < frames; ++f) {
            const int gemsBefore = h.store().getInteger(kUserGems);
            const int coinsBefore = h.store().getInteger(kUserCoins);
            const std::string chestsBefore = h.store().getString(kUserChest);
            Inbox inboxes[] = {{kUserCoinReward, AdmobHelper::kVideoCoins},
                               {kUserEnergyReward, AdmobHelper::kVideoEnergy},
                               {kUserSpeedTime, AdmobHelper::kVideoSpeed}};
            for (Inbox& in : inboxes) in.before = std::max(0, h.store().getInteger(in.key));
            const int coinInboxBefore = inboxes[0].before;
            closed = false;
            if (touching && f == 1) h.queueTouch(eng::EventDispatcher::TouchPhase::Ended, 0, at.x, at.y);
            h.frame();
            eng::Layer* now = Screen(h);
            ScreenKit* k = KitOf(now);
            if (k && now != watched) {
                watched = now;
                k->OnMessageClosing = [prev = k->OnMessageClosing, &closed] {
                    closed = true;
                    if (prev) prev();
                };
            }
            // What the host was asked and paid in this frame.
            const auto& all = desk.calls();
            for (; calls < all.size(); ++calls) {
                const eng::Host::Call& c = all[calls];
                if (c.op == "showVideo") {
                    ++found.counts[std::string("shown ") + c.video];
                    if (!couldKeep) found.Fault("a " + c.video + " video was shown while the store could not save");
                    if (c.video == AdmobHelper::kVideoSpeed && desk.isPlaying()) gemsAtSpeed = gemsBefore;
                } else if (c.op == "reward") {
                    ++found.counts[std::string("paid ") + c.video];
                    if (c.video == AdmobHelper::kVideoSpeed) gemsAtSpeed = -1;
                    if (c.video == AdmobHelper::kVideoCoins) {
                        ++delivered;
                        if (coinInboxBefore > 0) ++overWaiting;
                    }
                    for (Inbox& in : inboxes)
                        if (c.video == in.video) in.delivered += desk.rewardFor(c.video);
                }
            }
            // The ledger of the videos' rewards: whatever left an inbox in this frame was paid in
            // full, and said so, in this frame.
            for (const Inbox& in : inboxes) {
                const int taken = in.Taken(h.store());
                found.counts[std::string("delivered ") + in.video] += in.delivered;
                if (taken == 0) continue;
                found.counts[std::string("taken ") + in.video] += taken;
                const std::string what = std::to_string(taken) + " of the " + in.video + " videos' reward in " + in.key;
                if (taken < 0) {
                    found.Fault(what + " came from nowhere");
                    continue;
                }
                const bool stayed = k && now == layer;
                const std::string shown = stayed && k->Message.Amount ? k->Message.Amount->getString() : "";
                if (in.video == AdmobHelper::kVideoSpeed) {
                    const int was = UnlockLeft(chestsBefore), left = UnlockLeft(h.store().getString(kUserChest));
                    const int expected = std::max(0, was - taken);
                    if (Unlocking(chestsBefore) && was >= 1 && std::abs(left - expected) > 1)
                        found.Fault(what + " took the unlock from " + std::to_string(was) + " s to " +
                                    std::to_string(left) + " s");
                    continue;
                }
                if (stayed && (!k->Message.IsOpen() || (k->Message.Amount && shown != "+" + std::to_string(taken))))
                    found.Fault(what + " was taken, and the message says \"" + shown + "\"");
                const bool quiet = !touching || f >= 2;  // no tap of the player's in this frame
                if (in.video == AdmobHelper::kVideoCoins && quiet &&
                    h.store().getInteger(kUserCoins) != coinsBefore + taken)
                    found.Fault(what + " was taken, and the coins went " + std::to_string(coinsBefore) +
                                " -> " + std::to_string(h.store().getInteger(kUserCoins)));
            }
            if (gemsAtSpeed >= 0 && h.store().getInteger(kUserGems) < gemsBefore)
                found.Fault("gems were spent while the speed-up video played (last button " + lastButton + ")");
            if (!k || now != layer) {
                rewardOpen = questionOpen = false;
                break;
            }
            // A message box is never replaced while it is up.
            const MessageBox& m = k->Message;
            const bool open = m.IsOpen();
            const std::string amount = m.Amount ? m.Amount->getString() : "";
            if (!closed && open && rewardOpen && m.Shown() == MessageBox::Kind::Reward && amount != lastAmount)
                found.Fault("a reward message changed from " + lastAmount + " to " + amount + " while up");
            if (!closed && open && questionOpen && m.Shown() == MessageBox::Kind::Reward)
                found.Fault("the question \"" + questionText + "\" was replaced by a reward message");
            rewardOpen = open && m.Shown() == MessageBox::Kind::Reward;
            questionOpen = open && m.Shown() != MessageBox::Kind::Reward;
            questionText = m.Text1 ? m.Text1->getString() : "";
            lastAmount = amount;
            // The home screen shows what the store holds once its reward messages are closed.
            if (auto* home = dynamic_cast<HomeMenu*>(now); home && !open && !home->IsOpeningChest) {
                if (home->UserCoins != h.store().getInteger(kUserCoins))
                    found.Fault("home shows " + std::to_string(home->UserCoins) + " coins, the store holds " +
                                std::to_string(h.store().getInteger(kUserCoins)));
                if (home->UserGems != h.store().getInteger(kUserGems))
                    found.Fault("home shows " + std::to_string(home->UserGems) + " gems, the store holds " +
                                std::to_string(h.store().getInteger(kUserGems)));
            }
        }
    }
    found.counts["coin videos paid"] = delivered;
    found.counts["coin videos paid while coins waited in the inbox"] = overWaiting;
    // The ledger against the saves.
    h.store().flush();
    const int coins = h.store().getInteger(kUserCoins), gems = h.store().getInteger(kUserGems);
    const std::string chests = h.store().getString(kUserChest);
    FaultyDisk::Disarm();
    if (disk == Disk::Normal) {
        eng::Store file(h.engine().notices());
        if (!file.open(folder + "prefs.db")) {
            found.Fault("the settings file cannot be read back");
        } else {
            if (file.getInteger(kUserCoins) != coins) found.Fault("coins in memory and in the file differ");
            if (file.getInteger(kUserGems) != gems) found.Fault("gems in memory and in the file differ");
            if (file.getString(kUserChest).substr(0, 40) != chests.substr(0, 40))
                found.Fault("chests in memory and in the file differ");
        }
        found.counts["coins gained"] = coins - coins0;
    } else if (coins != coins0 || gems != gems0) {
        // Nothing can be kept: nothing may be paid, not even in memory.
        found.Fault("with nothing saved, coins went " + std::to_string(coins0) + " -> " + std::to_string(coins) +
                    " and gems " + std::to_string(gems0) + " -> " + std::to_string(gems));
    }
    return found;
}

std::string Report(const Found& f) {
    std::string out;
    for (const auto& [k, v] : f.counts) out += k + " " + std::to_string(v) + "; ";
    for (const std::string& fault : f.faults) out += "\n  FAULT " + fault;
    return out;
}

TEST(MenuVideosRandomPlayer, DISABLED_FindsNoneOfTheVideoFaults) {
    const int runs = EnvInt("TARVOLIN_PLAYER_RUNS", 12);
    const int steps = EnvInt("TARVOLIN_PLAYER_STEPS", 600);
    FaultyDisk::Install();
    const std::string root = (fs::temp_directory_path() / ("tarvolin-player-" + std::to_string(::getpid()))).string();
    int faults = 0;
    for (int run = 0; run < runs; ++run) {
        const Disk disk = static_cast<Disk>(run % 3);
        const std::string folder = root + "-" + std::to_string(run) + "/";
        fs::remove_all(folder);
        fs::create_directories(folder);
        Found found;
        if (disk == Disk::ReadOnly) {
            // A first run's rich save, then a settings file the game may not write, played by a
            // user who may not write it (root ignores the file's mode).
            if (!savetest::CanDropRootPowers()) {
                std::printf("run %d: read-only skipped (root cannot become another user)\n", run);
                continue;
            }
            {
                Harness::Options o;
                o.dataDir = folder;
                Harness h(o);
                std::mt19937 rng(static_cast<uint32_t>(run));
                RichSave(h, rng);
            }
            ::chmod((folder + "prefs.db").c_str(), 0444);
            ::chmod((folder + "db.db").c_str(), 0666);
            ::chmod(folder.c_str(), 0777);
            const savetest::ChildRun child = savetest::RunInChild([&](int out) {
                if (!savetest::DropRootPowers(folder)) _exit(9);
                const Found f = Play(folder, disk, static_cast<uint32_t>(1000 + run), steps);
                const std::string text =
                    std::to_string(f.counts.count("faults") ? f.counts.at("faults") : 0) + " " + Report(f);
                if (::write(out, text.data(), text.size()) < 0) _exit(5);
            });
            const std::string& text = child.text;
            const int n = text.empty() ? 1 : std::atoi(text.c_str());
            faults += n;
            std::printf("run %d (read-only): %s\n", run, text.empty() ? "the child died" : text.c_str());
        } else {
            found = Play(folder, disk, static_cast<uint32_t>(1000 + run), steps);
            faults += found.counts["faults"];
            std::printf("run %d (%s): %s\n", run, disk == Disk::Normal ? "normal" : "full disk", Report(found).c_str());
        }
        fs::remove_all(folder);
    }
    EXPECT_EQ(faults, 0);
}

}  // namespace
