#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/DataHero.h"
#include "records/DataItem.h"
#include "records/DataMap.h"
#include "records/DataSkill.h"

struct sqlite3;
namespace eng {
class Store;
class StoreCapture;
}  // namespace eng

// The game's database "db.db" in the writable folder: heroes, skills, items, maps and the team.
//
// Every use is one unit: OpenDBWithFileName, the statements, CloseDB. A unit is one transaction,
// begun by the outermost open and committed by the outermost close, so a crash keeps all of a unit
// or none of it. Opens nest: an open while the database is open, and its close, only count.
//
// A unit that pays keeps its stored settings with its commit (StoreWithUnit): they are written in
// the unit's own transaction to the table PendingSettings, with the unit's number, and the store is
// saved as soon as the commit stands, with that number in kUserSavedUnit; then the rows go. A start
// that finds rows of a unit after the stored number (the program died between the two files) puts
// them into the store once (TakePendingSettings), so each unit is in both files or in neither.
//
// Reads select all columns and take them by position, so the create statements fix every table
// to the column. Numbers are written into statement texts as "%d" and "%f"; text values always
// go between single quotes with any quote inside doubled.
class Database {
public:
    static Database* sharedDB();

    // Opens writablePath + name, begins the unit and makes sure the five tables exist and hold their
    // starting rows. A file that is not a database (damaged pages under a good header included), or
    // whose tables of the game's names are not the game's (other columns, a view or an index in a
    // table's place), is kept aside as NAME.corrupt-<unix time> (one notice) and a new one takes
    // its place. False when no usable database could be opened, and a database the game cannot
    // write to (a read-only file or folder, tables that cannot be made) is not usable; the caller
    // then skips its work (and does not close). WhyNotOpened says why.
    bool OpenDBWithFileName(const std::string& name);
    // Why the last outermost open failed, in a few words for the player ("it is read-only");
    // empty after one that succeeded.
    const std::string& WhyNotOpened() const { return whyNotOpened; }
    // Ends the unit opened last: the outermost close commits and closes the connection. False when
    // the unit was abandoned, its transaction ended early or its commit failed: then nothing of it
    // is kept (what StoreWithUnit set is undone) and WhyNotWritten says why. A nested close
    // answers whether the unit still stands; its outcome is its outermost close's.
    bool CloseDB();
    bool IsOpen() const { return pDB != nullptr; }
    // Whether a statement of the open unit failed; a unit that must be whole then abandons itself.
    bool UnitFailed() const { return unitFailed; }
    // Rolls the open unit back: nothing of it is written, its close commits nothing. Inside a
    // nested open this abandons the caller's unit as well.
    void AbandonUnit();

    // The stored settings of a unit: `stores` sets them on the store, and only there (a caller's
    // own copies follow once the unit stands, since a failed unit undoes the store alone).
    using Stores = std::function<void(eng::Store& store)>;
    // The rows of a unit, written inside it; false (saying why) refuses the unit.
    using Writes = std::function<bool(Database& db, std::string& whyNot)>;

    // Runs `stores` now, inside the open unit, so the settings it changes are kept with the unit's
    // commit, or undone when the unit fails. Nothing when no unit is open.
    void StoreWithUnit(const Stores& stores);
    // For the start, inside an open unit and before anything reads the store: the settings of
    // units whose commit the store never saved (numbered after its kUserSavedUnit) go into the
    // store, which is saved at once with the latest of their numbers, and every row goes; a row of
    // a unit the store has saved is only deleted. A row numbered as no unit can be (outside 1 to
    // INT_MAX, or not a whole number), or that cannot be put in, moves to PendingSettingsAside,
    // with one notice. When the store cannot save, the rows of units it has not saved stay.
    void TakePendingSettings();
    // For a first run's new settings, inside an open unit: the rows of earlier units go.
    void DropPendingSettings();
    // Why the last unit could not be written, in a few words for the player ("the save folder
    // is full").
    std::string WhyNotWritten() const;
    // Whether the store can save what a unit pays; `whyNot` says why not ("the settings cannot be
    // saved: the settings file is read-only").
    static bool SettingsSavable(std::string& whyNot);
    // How every refusal of a store that cannot save begins.
    static constexpr const char* kCannotSave = "the settings cannot be saved: ";

    // One whole unit of the game's work on "db.db": opened, `writes` run (refusing, or a statement
    // failing, abandons it), the stored settings of `stores` set with it, committed. False when
    // anything of it failed; then nothing is written or stored and `whyNot` says why, in a few
    // words for the player. With `stores`, a store that cannot save refuses the unit before
    // anything is written. Inside a unit already open it joins that unit (and a failure abandons
    // it).
    bool RunUnit(const Writes& writes, const Stores& stores, std::string& whyNot);
    // A unit of statements, with or without stored settings.
    bool WriteUnit(const std::vector<std::string>& statements, std::string& whyNot);
    bool WriteUnit(const std::vector<std::string>& statements, const Stores& stores, std::string& whyNot);

    // Runs one whole statement (a text holding more than one is refused), ignoring result rows.
    // Text values in `sql` must have been passed through EscapeText.
    bool Execute(const std::string& sql);
    bool CreateTable(const std::string& sql);
    bool IsTableExistedWithTableName(const std::string& name);

    // `text` with every single quote doubled, to stand between single quotes in a statement.
    static std::string EscapeText(const std::string& text);

    // Each creates its table when it is missing and puts in the table's starting rows when it
    // holds none, so calling them again adds nothing.
    void CreateDataMap();
    void CreateDataHero();
    void CreateDataItem();
    void CreateDataSkill();
    void CreateData2Player();

    bool InsertDataMap(const std::string& SagaName, int MapStar, const std::string& MapUnlock, int Quest);
    // The item slots come helm, armor, gloves, boots, pants, rings here (the table has gloves first).
    bool InsertDataHero(const std::string& HeroName, int HeroLv, int HeroNumber, int HeroPoint, int SkillPoint,
                        float Atk, float Def, float Hp, float Crit, float AtkAdd, float DefAdd, float HpAdd,
                        float CritAdd, int HelmsID, int ArmorID, int GlovesID, int BootsID, int PantsID,
                        int RingsID, int PointUsed);
    bool InsertDataItem(int ItemStar, const std::string& ItemLv, int UpLv, float AtkAdd, float DefAdd,
                        float HpAdd, float CritAdd, const std::string& ItemType, const std::string& HeroUsed,
                        const std::string& TimeUp);
    bool InsertDataSkill(const std::string& SkillName, int SkillLv, int AtkAdd, const std::string& Unlock,
                         const std::string& HeroUsed, int SkillType, const std::string& SkillImage);

    // Every row in table order; empty when the table cannot be read.
    std::vector<DataMap> GetDataMap();
    std::vector<DataHero> GetDataHero();
    std::vector<DataItem> GetDataItem();
    std::vector<DataSkill> GetDataSkill();
    // The team row as [Hero1Name, Hero2Name]; "Hero" marks an empty slot.
    std::vector<std::string> GetData2Player();

private:
    Database();
    ~Database();
    enum class OpenResult { Ok, NotADatabase, WrongTables, ReadOnly, Failed };
    // Opens the file and begins its unit; on WrongTables `badTable` names the first table that is
    // not the game's.
    OpenResult OpenUnit(const std::string& path, std::string& badTable);
    // The first of the game's table names that something other than the game's table holds.
    std::string ForeignTable();
    // Inside the open's transaction: what holds PendingSettings is kept under another name of the
    // same file, with one notice, so the rest of the save stays in play; false when it could not be.
    bool SetPendingTableAside();
    bool HasEveryTable();
    void Drop();
    bool Run(const std::string& sql);
    int Count(const std::string& sql);
    bool PrepareTable(const char* table, const char* createSql);
    // The changed settings of the unit's capture, as rows of PendingSettings under a new unit
    // number (`unit`), with the rows earlier units left that the store has not saved; false when
    // they could not be written.
    bool WritePendingSettings(int& unit);
    // The unit's commit. After an error past the commit point the unit's settings rows show it
    // was written all the same.
    bool Commit(int unit);
    // The capture's end: undone when the unit failed, otherwise the store saved with the unit's
    // number and, once that stands, the unit's rows deleted (the connection still open).
    void FinishSettings(bool kept, int unit);

    sqlite3* pDB = nullptr;
    int openDepth = 0;        // opens not yet closed
    bool unitBroken = false;  // the unit's transaction ended early; nothing more of it is written
    bool unitFailed = false;  // a statement of the unit failed
    int lastError = 0;        // SQLite's code of the unit's last failure
    std::string path;         // of the open file
    std::string whyNotOpened;
    std::unique_ptr<eng::StoreCapture> capture;  // the settings of the open unit
};
