/*
 * Keeps one table of keys, kinds and default texts that serves both the first run and later reads.
 * WriteFirstRunDefaults turns each text into a typed set on the store, while DefaultText hands the
 * same text to callers, who pass it to ReadPieces to fill gaps. The length of a list in the table
 * therefore decides how many pieces a reader may index without checking.
 */
#include "save/StoredSettings.h"

#include <cerrno>
#include <cstdlib>
#include <climits>

#include "engine/platform/Store.h"
#include "rules/Split.h"
#include "save/StoredKeys.h"

const std::vector<StoredSettings::Default>& StoredSettings::Defaults() {
    using K = Kind;
    static const std::vector<Default> table = {
        {kUserLastHero, K::String, "Lee"},
        {kUserChest, K::String, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;6;0"},
        {kUserFreeChest, K::String, "7200;1"},
        {kUserLogTimeChest, K::String, ""},
        {kUserRefreshShop, K::String, "0,0,0,0,0,0,0,True,True,True,True,True,True"},
        {kUserEnergy, K::String, "10;0"},
        {kUserChestShop, K::String, "1;1;1"},
        {kMissionClaimed, K::String, "No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No"},
        {kMissionReward, K::String, "No,No,No,No,No"},
        {kVideoClaim, K::String, "No,No,No,No,No"},
        {kUserMusic, K::Bool, "1"},
        {kUserShowAd, K::Bool, "1"},
        {kUserRefreshChest, K::Int, "0"},
        {kUserGemReward, K::Int, "0"},
        {kUserEnergyReward, K::Int, "0"},
        {kUserSpeedTime, K::Int, "0"},
        {kUserGems, K::Int, "10"},
        {kUserCoins, K::Int, "500"},
        {kUserIsContinue, K::Int, "0"},
        {kUserModeGame, K::Int, "0"},
        {kUserShopMode, K::Int, "0"},
        {kUserWinGame, K::Int, "0"},
        {kUserWinChest, K::Int, "0"},
        {kUserIdCraft, K::Int, "0"},
        {kUserPoints, K::Int, "0"},
        {kEventTime, K::Float, "0"},
        {kMissionDay, K::Int, ""},
        {kUserReplayReward, K::Int, "0"},
        {kUserRecoverReward, K::Int, "0"},
        {kUserVote, K::Int, "1"},
        {kUserTutorial, K::Int, "1"},
        {kUserTutorial2, K::Int, "1"},
        {kUserTutHero, K::Int, "1"},
        {kUserTutChest, K::Int, "1"},
        {kUserLastMap, K::Int, "1"},
        {kUserGameLevel, K::Int, "1"},
        {kUserUpdate, K::Int, "1"},
    };
    return table;
}

std::string StoredSettings::DefaultText(const char* key) {
    for (const Default& d : Defaults())
        if (std::string(d.key) == key) return d.value;
    return {};
}

void StoredSettings::WriteFirstRunDefaults(eng::Store& store, const std::string& stamp, int todayDay,
                                           bool withMarker) {
    for (const Default& d : Defaults()) {
        const std::string key = d.key;
        if (key == kUserUpdate && !withMarker) continue;
        if (key == kUserLogTimeChest) {
            store.setString(key, stamp);
        } else if (key == kMissionDay) {
            store.setInteger(key, todayDay);
        } else {
            // The setter has to match the kind, since readers ask for the same type later; a Bool
            // is true for any number but 0.
            switch (d.kind) {
                case Kind::Int: store.setInteger(key, ToInt(d.value)); break;
                case Kind::Float: store.setFloat(key, std::strtof(d.value, nullptr)); break;
                case Kind::Bool: store.setBool(key, ToInt(d.value) != 0); break;
                case Kind::String: store.setString(key, d.value); break;
            }
        }
    }
}

std::vector<std::string> StoredSettings::ReadPieces(const std::string& text, char separator,
                                                    const std::string& defaultText) {
    std::vector<std::string> pieces = split(text, separator);
    const std::vector<std::string> fallback = split(defaultText, separator);
    // The index goes on from the text's own length, so each default piece lands at its own
    // position: "5" read against "10;0" gives 5 and 0. Extra pieces in the text are kept.
    for (size_t i = pieces.size(); i < fallback.size(); ++i) pieces.push_back(fallback[i]);
    return pieces;
}

int StoredSettings::ToInt(const std::string& piece) {
    if (piece.empty()) return 0;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number read 0.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(piece.c_str(), &end, 10);
    // An end still at the start means no digits were read, and one short of the terminator means
    // text follows the number: "abc" and "12a" both read 0. The INT limits matter where long is
    // wider than int, as for 3000000000.
    if (end == piece.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}
