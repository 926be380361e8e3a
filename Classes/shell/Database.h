#pragma once

#include <string>
#include <vector>

#include "shell/DataHero.h"
#include "shell/DataItem.h"
#include "shell/DataMap.h"
#include "shell/DataSkill.h"

struct sqlite3;

// The game's database "db.db" in the writable folder: heroes, skills, items, maps and the team.
//
// Every use is one unit: OpenDBWithFileName, the statements, CloseDB. A unit is one transaction,
// begun by the outermost open and committed by the outermost close, so a crash keeps all of a unit
// or none of it. Opens nest: an open while the database is open, and its close, only count.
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
    // Ends the unit opened last: the outermost close commits and closes the connection.
    void CloseDB();
    bool IsOpen() const { return pDB != nullptr; }
    // Whether a statement of the open unit failed; a unit that must be whole then abandons itself.
    bool UnitFailed() const { return unitFailed; }
    // Rolls the open unit back: nothing of it is written, its close commits nothing. Inside a
    // nested open this abandons the caller's unit as well.
    void AbandonUnit();

    // One whole unit of statements on "db.db": opened, run, committed. False when the file cannot
    // be opened or a statement fails; then nothing of it is written and `whyNot` says why, in a few
    // words for the player. Inside a unit already open it joins that unit (and a failure abandons
    // it).
    bool WriteUnit(const std::vector<std::string>& statements, std::string& whyNot);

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
    Database() = default;
    enum class OpenResult { Ok, NotADatabase, WrongTables, ReadOnly, Failed };
    // Opens the file and begins its unit; on WrongTables `badTable` names the first table that is
    // not the game's.
    OpenResult OpenUnit(const std::string& path, std::string& badTable);
    // The first of the game's table names that something other than the game's table holds.
    std::string ForeignTable();
    bool HasEveryTable();
    void Drop();
    bool Run(const std::string& sql);
    int Count(const std::string& sql);
    bool PrepareTable(const char* table, const char* createSql);

    sqlite3* pDB = nullptr;
    int openDepth = 0;        // opens not yet closed
    bool unitBroken = false;  // the unit's transaction ended early; nothing more of it is written
    bool unitFailed = false;  // a statement of the unit failed
    std::string whyNotOpened;
};
