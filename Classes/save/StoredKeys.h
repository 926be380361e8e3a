#pragma once

// The names of the stored settings. Each key is stored under its own name.

// Keys the first run writes, in the order it writes them (kUserUpdate last).
inline constexpr const char* kUserLastHero = "kUserLastHero";
inline constexpr const char* kUserChest = "kUserChest";
inline constexpr const char* kUserFreeChest = "kUserFreeChest";
inline constexpr const char* kUserLogTimeChest = "kUserLogTimeChest";
inline constexpr const char* kUserRefreshShop = "kUserRefreshShop";
inline constexpr const char* kUserEnergy = "kUserEnergy";
inline constexpr const char* kUserChestShop = "kUserChestShop";
inline constexpr const char* kMissionClaimed = "kMissionClaimed";
inline constexpr const char* kMissionReward = "kMissionReward";
inline constexpr const char* kVideoClaim = "kVideoClaim";
inline constexpr const char* kUserMusic = "kUserMusic";
inline constexpr const char* kUserShowAd = "kUserShowAd";
inline constexpr const char* kUserRefreshChest = "kUserRefreshChest";
inline constexpr const char* kUserGemReward = "kUserGemReward";
inline constexpr const char* kUserEnergyReward = "kUserEnergyReward";
inline constexpr const char* kUserSpeedTime = "kUserSpeedTime";
inline constexpr const char* kUserGems = "kUserGems";
inline constexpr const char* kUserCoins = "kUserCoins";
inline constexpr const char* kUserIsContinue = "kUserIsContinue";
inline constexpr const char* kUserModeGame = "kUserModeGame";
inline constexpr const char* kUserShopMode = "kUserShopMode";
inline constexpr const char* kUserWinGame = "kUserWinGame";
inline constexpr const char* kUserWinChest = "kUserWinChest";
inline constexpr const char* kUserIdCraft = "kUserIdCraft";
inline constexpr const char* kUserPoints = "kUserPoints";
inline constexpr const char* kEventTime = "kEventTime";
inline constexpr const char* kMissionDay = "kMissionDay";
inline constexpr const char* kUserReplayReward = "kUserReplayReward";
inline constexpr const char* kUserRecoverReward = "kUserRecoverReward";
inline constexpr const char* kUserVote = "kUserVote";
inline constexpr const char* kUserTutorial = "kUserTutorial";
inline constexpr const char* kUserTutorial2 = "kUserTutorial2";
inline constexpr const char* kUserTutHero = "kUserTutHero";
inline constexpr const char* kUserTutChest = "kUserTutChest";
inline constexpr const char* kUserLastMap = "kUserLastMap";
inline constexpr const char* kUserGameLevel = "kUserGameLevel";
inline constexpr const char* kUserUpdate = "kUserUpdate";

// Keys that read 0 until something first writes them.
// The rewarded coin video's inbox (its call-back adds, the home screen takes).
inline constexpr const char* kUserCoinReward = "kUserCoinReward";
// The coins picked up in the event fight just ended, for its result screen (a hand-off, like
// kUserWinGame): kept apart from the coin video's inbox, whose call-back may land at any moment.
inline constexpr const char* kUserEventCoins = "kUserEventCoins";
inline constexpr const char* kUserDoubleReward = "kUserDoubleReward";
inline constexpr const char* kUserSkillPoints = "kUserSkillPoints";
inline constexpr const char* kUserTimeBuyPoint = "kUserTimeBuyPoint";
inline constexpr const char* kUserTimeBuySkill = "kUserTimeBuySkill";
inline constexpr const char* kUserTutEvent = "kUserTutEvent";
inline constexpr const char* kMissionProcess = "kMissionProcess";
inline constexpr const char* kMissionGame = "kMissionGame";
inline constexpr const char* kMissionWin = "kMissionWin";
inline constexpr const char* kMission3Event = "kMission3Event";
inline constexpr const char* kMissionVip = "kMissionVip";
inline constexpr const char* kMissionBoss = "kMissionBoss";
inline constexpr const char* kMissionHero = "kMissionHero";
inline constexpr const char* kMissionSkill = "kMissionSkill";
inline constexpr const char* kMissionItem = "kMissionItem";
inline constexpr const char* kMissionChest = "kMissionChest";
inline constexpr const char* kMissionVideo = "kMissionVideo";
inline constexpr const char* kMissionGems = "kMissionGems";
inline constexpr const char* kMissionShare = "kMissionShare";
// The whole date (yyyymmdd) of the last daily mission reset, beside its day of the month in
// kMissionDay.
inline constexpr const char* kMissionDate = "kMissionDate";

// The number of the last database unit whose stored settings the store has saved (see Database).
inline constexpr const char* kUserSavedUnit = "kUserSavedUnit";
